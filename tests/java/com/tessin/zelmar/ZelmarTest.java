package com.tessin.zelmar;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.Arrays;
import org.junit.jupiter.api.Test;

class ZelmarTest {
    private static final double[] WATER_BLUE = {113.4546436, 186.261121, 191.8139169, 188.096083, 113.0834866,
        115.5615961, 75.78760256, 35.79451346, 156.7351392, 181.8184492, 177.253155, 191.7610941};
    private static final double[] WATER_GREEN = {122.4792436, 187.198147, 189.1587647, 189.4890776, 185.8187667,
        175.455202, 168.97376, 118.0254644, 170.6578686, 185.3379143, 189.8762491, 187.3963109};
    private static final double[] WATER_RED = {67.36276533, 187.9552587, 189.1511008, 189.5781324, 189.1700545,
        163.8003334, 196.9851873, 85.1377623, 179.2122602, 187.2157359, 191.0802232, 187.9851783};

    /** Main-model row of item 4, level 3 as pad ratios over a reference area of all ones. */
    private static double[] proteinLevel3Input() {
        double[] row = {0.482364888341994, 0.798675113615636, 0.747211509552318, 0.790601490355475,
            0.891497377417248, 1.23494950046571, 0.974074921480126, 1.27672530260381};
        double[] input = new double[16];
        System.arraycopy(row, 0, input, 0, 8);
        Arrays.fill(input, 8, 16, 1.0);
        return input;
    }

    /** Pad and reference area of all ones, except the pad's red ratio N2. */
    private static double[] newCalInput(double n2) {
        double[] input = new double[22];
        Arrays.fill(input, 1.0);
        input[2] = n2;
        return input;
    }

    @Test
    void addIsFour() {
        assertEquals(4, Zelmar.Add());
        assertEquals(4, new Zelmar().Add());
    }

    @Test
    void calGradesAgainstTheMainModel() {
        double[] input = proteinLevel3Input();
        double[] before = input.clone();
        assertEquals(3, Zelmar.Cal(input, 4));
        assertEquals(0, Zelmar.Cal(input, 11));
        assertEquals(0, Zelmar.Cal(input, -1));
        assertArrayEquals(before, input, "the native never writes into the array");
        // Values past the sixteenth are not read.
        assertEquals(3, Zelmar.Cal(Arrays.copyOf(input, 20), 4));
    }

    @Test
    void calTComparesWithFourColours() {
        double[] colour = {200, 120, 60};
        assertEquals(0.97, Zelmar.CalT(colour, 1), 0.005);
        assertEquals(0.0, Zelmar.CalT(colour, 0));
        assertEquals(0.0, Zelmar.CalT(colour, 5));
        for (int k = 1; k <= 4; k++) {
            assertEquals(0.0, Zelmar.CalT(new double[] {100, 100, 100}, k));
        }
    }

    @Test
    void isWaterFollowsTheProfile() {
        assertTrue(Zelmar.IsWater(WATER_BLUE, WATER_GREEN, WATER_RED));
        double[] constant = new double[12];
        Arrays.fill(constant, 123.0);
        assertFalse(Zelmar.IsWater(constant, WATER_GREEN, WATER_RED));
        assertFalse(Zelmar.IsWater(WATER_BLUE, WATER_GREEN, WATER_BLUE));
    }

    @Test
    void newCalAppliesTheItemRules() {
        assertEquals(5, Zelmar.NewCal(newCalInput(0.2), 10));
        assertEquals(4, Zelmar.NewCal(newCalInput(0.216690645), 10));
        assertEquals(0, Zelmar.NewCal(newCalInput(0.9), 10));
        assertEquals(0, Zelmar.NewCal(newCalInput(0.6), 0));
        assertEquals(4, Zelmar.NewCal(newCalInput(0.94), 0));
        assertEquals(0, Zelmar.NewCal(newCalInput(0.2), 11));
    }

    private static void assertRejected(Class<? extends RuntimeException> type, String expectedText, Runnable call) {
        RuntimeException e = assertThrows(type, call::run);
        assertTrue(e.getMessage().contains(expectedText), e.getMessage());
    }

    @Test
    void shortArraysRaiseIllegalArgumentException() {
        double[] twelve = new double[12];
        assertRejected(IllegalArgumentException.class, "at least 16 values, has 15",
            () -> Zelmar.Cal(new double[15], 4));
        assertRejected(IllegalArgumentException.class, "at least 3 values, has 2",
            () -> Zelmar.CalT(new double[] {200, 120}, 1));
        assertRejected(IllegalArgumentException.class, "at least 12 values, has 11",
            () -> Zelmar.IsWater(twelve, twelve, new double[11]));
        assertRejected(IllegalArgumentException.class, "at least 12 values, has 0",
            () -> Zelmar.IsWater(new double[0], twelve, twelve));
        assertRejected(IllegalArgumentException.class, "at least 22 values, has 21",
            () -> Zelmar.NewCal(new double[21], 10));
        // The library stays usable after a rejected call.
        assertEquals(3, Zelmar.Cal(proteinLevel3Input(), 4));
    }

    @Test
    void nullArraysRaiseNullPointerException() {
        double[] twelve = new double[12];
        assertRejected(NullPointerException.class, "input", () -> Zelmar.Cal(null, 4));
        assertRejected(NullPointerException.class, "colour", () -> Zelmar.CalT(null, 1));
        assertRejected(NullPointerException.class, "green", () -> Zelmar.IsWater(twelve, null, twelve));
        assertRejected(NullPointerException.class, "input", () -> Zelmar.NewCal(null, 1));
    }
}
