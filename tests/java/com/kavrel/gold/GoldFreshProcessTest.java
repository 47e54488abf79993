package com.kavrel.gold;

import static org.junit.jupiter.api.Assertions.assertEquals;

import com.kavrel.QorvexInterface;
import com.kavrel.testing.Pass;

import java.io.IOException;

import org.junit.jupiter.api.Test;

/**
 * A process that has made no colloidal-gold request: its automatic passes never report a gold
 * paper type, until a request names a colour. One test only, so that nothing runs before it in
 * this JVM.
 */
class GoldFreshProcessTest {
    @Test
    void automaticPassesFindGoldCardsOnlyAfterARequest() throws IOException {
        String[] names = {"gold_colours_green-positive-bigright", "gold_colours_blue-negative-bigleft",
                "gold_colours_yellow-positive-bigleft", "gold_sizes_640x480-negative"};
        for (String name : names) {
            try (GoldResultsTest.Photo photo = new GoldResultsTest.Photo(name); Pass pass = photo.pass(0)) {
                assertEquals(0, pass.run().code, name);
                assertEquals(0, QorvexInterface.GetPaperType(), name);
            }
        }
        try (GoldResultsTest.Photo yellow = new GoldResultsTest.Photo("gold_colours_yellow-positive-bigleft");
                Pass request = yellow.pass(5);
                Pass automatic = yellow.pass(0)) {
            assertEquals(0, request.run().code);
            assertEquals(5, QorvexInterface.GetPaperType());
            assertEquals(0, automatic.run().code);
            assertEquals(5, QorvexInterface.GetPaperType(), "yellow found by the automatic pass");
        }
        try (GoldResultsTest.Photo green = new GoldResultsTest.Photo("gold_colours_green-positive-bigright");
                Pass automatic = green.pass(0)) {
            assertEquals(0, automatic.run().code);
            assertEquals(0, QorvexInterface.GetPaperType(), "only yellow is expected now");
        }
    }
}
