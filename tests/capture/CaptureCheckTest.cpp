// The capture check on rendered photos: the sample of every family passes, each one pushed past
// what its locator reads along one factor is refused with that factor, and bad input is named.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/capture/CaptureCheck.h"
#include "analysis/jni/PositionPass.h"
#include "tools/envelope/EnvelopeShot.h"
#include "tools/render/SampleAtSize.h"
#include "tools/render/SampleCards.h"

namespace {

PaperType requestOf(const SampleCard& s) {
  if (s.requestType == "eleven-pad") return PAPER_ELEVEN_PAD;
  if (s.requestType == "gold-green") return PAPER_GOLD_GREEN;
  if (s.requestType == "gold-yellow") return PAPER_GOLD_YELLOW;
  if (s.requestType == "gold-blue") return PAPER_GOLD_BLUE_REQUEST;
  return PAPER_ANY;
}

CaptureVerdict check(const SampleCard& sample, const std::function<void(CameraSettings&)>& push,
                     CaptureCheck::Speed speed = CaptureCheck::Speed::Full) {
  const cv::Rect roi = RenderPhoto(sample.drawing, sample.camera).roi;  // the framing guide stays put
  CameraSettings camera = sample.camera;
  push(camera);
  const RenderedPhoto photo = RenderPhoto(sample.drawing, camera);
  return CaptureCheck::Run(ToRgba(photo.bgr), roi, requestOf(sample), speed);
}

std::string describe(const CaptureVerdict& v) {
  std::string text = v.Name();
  for (const CaptureReason& r : v.reasons)
    text += std::string(" ") + FactorName(r.factor) + "=" + std::to_string(r.value) + "/" + std::to_string(r.limit);
  return text;
}

// The full check of one of the envelope sweep's photos, with the sweep's region and request.
CaptureVerdict checkShot(const EnvelopeShot& shot) {
  const RenderedPhoto photo = RenderPhoto(shot.family->drawing, shot.Camera());
  return CaptureCheck::Run(ToRgba(photo.bgr), photo.roi, shot.family->requestType, CaptureCheck::Speed::Full);
}

bool names(const CaptureVerdict& v, CaptureFactor factor) {
  return std::any_of(v.reasons.begin(), v.reasons.end(), [&](const CaptureReason& r) { return r.factor == factor; });
}

}  // namespace

TEST(CaptureCheck, EverySampleAsTheAppFramesItIsOkAndTheBlankPhotoHasNoStrip) {
  for (const SampleCard& sample : SampleCards(11)) {
    for (auto speed : {CaptureCheck::Speed::Full, CaptureCheck::Speed::Preview}) {
      const CaptureVerdict v = check(
          sample, [](CameraSettings&) {}, speed);
      if (sample.drawing.expectedPaperType == PAPER_ANY) {
        ASSERT_FALSE(v.Ok()) << sample.name;
        EXPECT_EQ(CaptureFactor::NotFound, v.reasons[0].factor) << describe(v);
        EXPECT_EQ(0, v.reasons[0].value);
      } else {
        EXPECT_TRUE(v.Ok()) << sample.name << (speed == CaptureCheck::Speed::Full ? " full: " : " preview: ")
                            << describe(v);
      }
    }
  }
}

TEST(CaptureCheck, PushedPastTheLocatorsEnvelopeInOneFactorIsRefusedForIt) {
  // Each push lies beyond where a request of the family still locates the card (docs/envelope.md).
  const struct {
    const char* card;
    CaptureFactor factor;
    std::function<void(CameraSettings&)> push;
  } cases[] = {
      // Too far for the marks' pixels the locator needs; the region's margin is the app's choice.
      {"dry-chemistry-green", CaptureFactor::Size, [](CameraSettings& c) { c.cardScale *= 0.45; }},
      {"gold-green-positive", CaptureFactor::Size, [](CameraSettings& c) { c.cardScale *= 0.2; }},
      {"gold-blue-positive", CaptureFactor::Position, [](CameraSettings& c) { c.centre.x += 0.2; }},
      {"dry-chemistry-blue", CaptureFactor::Position, [](CameraSettings& c) { c.centre.x += 0.15; }},
      {"gold-yellow-negative", CaptureFactor::Tilt, [](CameraSettings& c) { c.tiltDegrees += 12; }},
      {"dry-chemistry-red", CaptureFactor::Blur, [](CameraSettings& c) { c.blurSigma = 5; }},
      {"gold-blue-positive", CaptureFactor::Blur, [](CameraSettings& c) { c.blurSigma = 6; }},
      {"gold-green-positive", CaptureFactor::Exposure,
       [](CameraSettings& c) {
         c.tint = {0.3, 0.3, 0.3};
       }},
      {"dry-chemistry-green", CaptureFactor::Exposure,
       [](CameraSettings& c) {
         c.tint = {1.3, 1.3, 1.3};
       }},
      {"gold-green-positive", CaptureFactor::ColourCast,
       [](CameraSettings& c) {
         c.tint = {0.4, 0.75, 1.0};
       }},
  };
  for (const auto& c : cases) {
    const CaptureVerdict v = check(FindSampleCard(c.card, 12), c.push);
    ASSERT_FALSE(v.Ok()) << c.card << " " << FactorName(c.factor);
    EXPECT_EQ(c.factor, v.reasons[0].factor) << c.card << ": " << describe(v);
    EXPECT_FALSE(v.reasons[0].hint.empty());
  }
}

TEST(CaptureCheck, UnevenLightIsNotTakenForTheCameraAngle) {
  // The bright part of a card in shadow or under light falling off is no outline of the card:
  // its sides must not be read as perspective. The card lies flat in every case; light falling
  // off along the card's short side is mild enough to pass, and so is a shadow taking 0.8 of the
  // light from either side, under which the locator still finds and compares its marks.
  std::vector<std::function<void(CameraSettings&)>> pushes;
  for (const double degrees : {0.0, 90.0, 180.0, 270.0})
    pushes.emplace_back([degrees](CameraSettings& c) {
      c.lightFalloff = 2.5;
      c.lightFalloffDegrees = degrees;
    });
  const size_t shadows = pushes.size();
  for (const bool fromLeft : {true, false})
    pushes.emplace_back([fromLeft](CameraSettings& c) {
      c.shadow.darkness = 0.8;
      const double edge = fromLeft ? 0.4 : 0.6, outside = fromLeft ? -0.2 : 1.2;
      c.shadow.polygon = {{outside, -0.2}, {edge, -0.2}, {edge, 1.2}, {outside, 1.2}};
    });
  for (size_t i = 0; i < pushes.size(); ++i) {
    const CaptureVerdict v = check(FindSampleCard("eleven-pad", 15), pushes[i]);
    EXPECT_FALSE(names(v, CaptureFactor::Perspective)) << "case " << i << ": " << describe(v);
    if (i >= shadows) {
      EXPECT_TRUE(v.Ok()) << "case " << i << ": " << describe(v);
    }
  }
  // The gold card lies wholly inside the region: a side of its bright shape that only fades is
  // where the light, not the card, ends. Photos of the envelope's sweep that read as turned by
  // 14 to 67 degrees.
  for (const auto& [family, value, index] :
       {std::tuple{"gold-green", 2.0, 300}, std::tuple{"gold-green", 2.5, 301}, std::tuple{"gold-blue", 2.5, 302}}) {
    const CaptureVerdict v = checkShot(
        {&FindEnvelopeFamily(family), &FindEnvelopeFactor("light-falloff"), value, cv::Size(1920, 1080), index});
    EXPECT_FALSE(names(v, CaptureFactor::Perspective)) << family << " " << value << ": " << describe(v);
  }
}

TEST(CaptureCheck, ADryChemistryStripIsJudgedForTheCameraAngleByItsMarksNotByTheFramesCut) {
  // Photos of the envelope's sweep. Strips turned past what their request reads lose a mark,
  // and a strip turned 15 degrees that is read right passes; the card of a strip moved across
  // its region shows one long side of its own, which the region's frame opposes, and read as
  // turned by 4.5 to 5.2 degrees before the marks were measured.
  const struct {
    const char* family;
    const char* factor;
    double value;
    int index;
    bool turned;
  } cases[] = {
      {"dry-chemistry-red", "perspective", 15, 300, true},     // a mark lost
      {"dry-chemistry-red", "perspective", 20, 302, true},     // a mark lost
      {"dry-chemistry-green", "perspective", 25, 300, true},   // a mark lost
      {"dry-chemistry-green", "perspective", 15, 301, false},  // read right
      {"dry-chemistry-green", "position", 0.04, 300, false},
      {"dry-chemistry-red", "position", 0.04, 101, false},
      {"dry-chemistry-red", "position", 0.04, 104, false},
      {"dry-chemistry-green", "shadow", 0.8, 301, false},  // one mark half in the shadow, read 90 degrees
  };
  for (const auto& c : cases) {
    const CaptureVerdict v = checkShot(
        {&FindEnvelopeFamily(c.family), &FindEnvelopeFactor(c.factor), c.value, cv::Size(1920, 1080), c.index});
    EXPECT_EQ(c.turned, names(v, CaptureFactor::Perspective))
        << c.family << " " << c.factor << " " << c.value << " #" << c.index << ": " << describe(v);
  }
}

TEST(CaptureCheck, MarksUnderADeepShadowAreStillFound) {
  // Photos of the envelope's sweep under a shadow that takes 0.8 of the light, in which the check
  // found no marks before: the shadow is named first where the family's request misses, and the
  // eleven-pad cards and the dry-chemistry strip, which their requests read under such a shadow,
  // pass.
  const struct {
    const char* family;
    int index;
    bool ok;
  } cases[] = {
      {"eleven-pad-colour-blob", 300, true}, {"eleven-pad", 301, true},          {"gold-green", 300, false},
      {"dry-chemistry-green", 300, true},    {"dry-chemistry-green", 302, true},
  };
  for (const auto& c : cases) {
    const CaptureVerdict v =
        checkShot({&FindEnvelopeFamily(c.family), &FindEnvelopeFactor("shadow"), 0.8, cv::Size(1920, 1080), c.index});
    ASSERT_EQ(c.ok, v.Ok()) << c.family << " #" << c.index << ": " << describe(v);
    if (!c.ok) {
      EXPECT_EQ(CaptureFactor::Shadow, v.reasons[0].factor) << c.family << " #" << c.index << ": " << describe(v);
    }
  }
}

TEST(CaptureCheck, AGoldCardIsRefusedForADeepShadowNotForAShadowsEdgeAcrossItsWindow) {
  // The locator takes uneven light out of a blank test patch: a shadow's edge across the window
  // between the marks, or light falling off along the card, no longer spoils a negative test.
  // A shadow taking 0.8 of the light is past what the request reads.
  const auto shadowEdgeAt = [](double edge, double darkness) {
    return [edge, darkness](CameraSettings& c) {
      c.shadow.darkness = darkness;
      c.shadow.polygon = {{-0.2, -0.2}, {edge, -0.2}, {edge, 1.2}, {-0.2, 1.2}};
    };
  };
  const struct {
    std::function<void(CameraSettings&)> push;
    bool shadow;
  } cases[] = {
      {[](CameraSettings& c) { c.lightFalloff = 2; }, false},
      {shadowEdgeAt(0.1, 0.4), false},
      {shadowEdgeAt(0.4, 0.4), false},
      {shadowEdgeAt(0.45, 0.4), false},
      {shadowEdgeAt(0.45, 0.8), true},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const CaptureVerdict v = check(FindSampleCard("gold-yellow-negative", 12), cases[i].push);
    EXPECT_EQ(cases[i].shadow, names(v, CaptureFactor::Shadow)) << "case " << i << ": " << describe(v);
  }
}

TEST(CaptureCheck, TheMarksTellWhichCardOfTheRequestedTypeItIs) {
  const struct {
    const char* card;
    PaperType type;
    CardKind kind;
  } cases[] = {
      {"eleven-pad", PAPER_ELEVEN_PAD, CardKind::PrintedMarks},
      {"eleven-pad-colour-blob", PAPER_ELEVEN_PAD, CardKind::ColourBlobs},
      {"dry-chemistry-green", PAPER_DRY_CHEMISTRY, CardKind::GreenStrip},
      {"dry-chemistry-red", PAPER_DRY_CHEMISTRY, CardKind::RedStrip},
      {"dry-chemistry-blue", PAPER_DRY_CHEMISTRY, CardKind::BlueStrip},
      {"gold-green-positive", PAPER_GOLD_GREEN, CardKind::Unknown},
      {"eleven-pad", PAPER_ANY, CardKind::Unknown},
  };
  for (const auto& c : cases) {
    const SampleCard& sample = FindSampleCard(c.card, 16);
    const RenderedPhoto photo = RenderPhoto(sample.drawing, sample.camera);
    EXPECT_EQ(c.kind, CaptureCheck::Measure(ToRgba(photo.bgr), photo.roi, c.type, CaptureCheck::Speed::Full).kind)
        << c.card << " as type " << c.type;
  }
}

TEST(CaptureCheck, EachElevenPadCardIsJudgedByItsOwnEnvelope) {
  // The printed-mark card is read up to 5 degrees of tilt, the colour-blob card up to 30.
  const struct {
    const char* card;
    double tilt;
    bool ok;
  } cases[] = {
      {"eleven-pad", 20, false},
      {"eleven-pad-colour-blob", 20, true},
      {"eleven-pad-colour-blob", 40, false},
  };
  for (const auto& c : cases) {
    const SampleCard& sample = FindSampleCard(c.card, 16);
    CameraSettings camera = sample.camera;
    camera.tiltDegrees = c.tilt;
    const RenderedPhoto photo = RenderPhoto(sample.drawing, camera);
    const CaptureVerdict v =
        CaptureCheck::Run(ToRgba(photo.bgr), photo.roi, PAPER_ELEVEN_PAD, CaptureCheck::Speed::Full);
    EXPECT_EQ(c.ok, !names(v, CaptureFactor::Tilt)) << c.card << " at " << c.tilt << ": " << describe(v);
    if (!c.ok) {
      EXPECT_EQ(CaptureFactor::Tilt, v.reasons.at(0).factor) << describe(v);
    }
  }
}

TEST(CaptureCheck, UnderWarmLightTheYellowGoldCardIsReadWhereTheGreenIsNot) {
  // At 2,700 K with the white balance locked at daylight the green card's sharpness test fails;
  // the yellow card is read.
  const struct {
    const char* card;
    bool ok;
  } cases[] = {{"gold-yellow-negative", true}, {"gold-green-positive", false}};
  for (const auto& c : cases) {
    const CaptureVerdict v =
        check(FindSampleCard(c.card, 16), [](CameraSettings& camera) { camera.colourTemperature = 2700; });
    EXPECT_EQ(c.ok, !names(v, CaptureFactor::ColourCast)) << c.card << ": " << describe(v);
  }
}

TEST(CaptureCheck, ReasonsCarryTheMeasuredValueAndTheLimitCrossed) {
  const CaptureVerdict v = check(FindSampleCard("eleven-pad", 13), [](CameraSettings& c) { c.tiltDegrees = 12; });
  ASSERT_TRUE(names(v, CaptureFactor::Tilt)) << describe(v);
  const CaptureReason& tilt = *std::find_if(v.reasons.begin(), v.reasons.end(),
                                            [](const CaptureReason& r) { return r.factor == CaptureFactor::Tilt; });
  EXPECT_NEAR(12, tilt.value, 1.0);
  // Any family: the stricter of the dry-chemistry and eleven-pad limits, the eleven-pad locator's
  // 10 degrees less half a degree for how differently the two measure the turn.
  EXPECT_EQ(9.5, tilt.limit);
  EXPECT_EQ("Turn the phone until the strip lies level in the frame", tilt.hint);
}

TEST(CaptureCheck, ReasonsComeInTheOrderOfWhatToFixFirst) {
  const CaptureVerdict v = check(FindSampleCard("gold-green-positive", 14), [](CameraSettings& c) {
    c.tiltDegrees = 13;
    c.blurSigma = 5;
    c.tint = {0.25, 0.3, 0.4};
  });
  ASSERT_GE(v.reasons.size(), 3u) << describe(v);
  for (size_t i = 1; i < v.reasons.size(); ++i)
    EXPECT_LT(static_cast<int>(v.reasons[i - 1].factor), static_cast<int>(v.reasons[i].factor)) << describe(v);
  EXPECT_TRUE(names(v, CaptureFactor::Tilt) && names(v, CaptureFactor::Blur) && names(v, CaptureFactor::Exposure))
      << describe(v);
}

TEST(CaptureCheck, BadInputIsRefusedWithAMessage) {
  const cv::Mat rgba(120, 160, CV_8UC4, cv::Scalar(200, 205, 210, 255));
  const cv::Rect whole(0, 0, 160, 120);
  const struct {
    const char* what;
    cv::Mat photo;
    cv::Rect roi;
    int type;
    const char* message;
  } cases[] = {
      {"empty", cv::Mat(), whole, 0, "the photo is empty"},
      {"three channels", cv::Mat(120, 160, CV_8UC3), whole, 0, "8-bit with 4 channels"},
      {"16-bit", cv::Mat(120, 160, CV_16UC4), whole, 0, "8-bit with 4 channels"},
      {"region past the right edge", rgba, cv::Rect(100, 0, 100, 120), 0, "region 100,0,100,120 is not inside"},
      {"negative region", rgba, cv::Rect(-1, 0, 10, 10), 0, "is not inside"},
      {"empty region", rgba, cv::Rect(0, 0, 0, 10), 0, "is not inside"},
      {"type 4", rgba, whole, PAPER_GOLD_BLUE, "unknown strip type 4"},
      {"type 7", rgba, whole, 7, "unknown strip type 7"},
      {"type -1", rgba, whole, -1, "unknown strip type -1"},
  };
  for (const auto& c : cases) {
    for (auto speed : {CaptureCheck::Speed::Full, CaptureCheck::Speed::Preview}) {
      try {
        CaptureCheck::Run(c.photo, c.roi, static_cast<PaperType>(c.type), speed);
        ADD_FAILURE() << c.what << ": accepted";
      } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string::npos, std::string(e.what()).find(c.message)) << c.what << ": " << e.what();
      }
    }
  }
}

TEST(CaptureCheck, ARegionThinnerThanAWorkingPixelFindsNoStrip) {
  // Long regions a pixel or two across: the working image keeps at least one pixel across.
  const cv::Mat rgba(1000, 1400, CV_8UC4, cv::Scalar(200, 205, 210, 255));
  for (const cv::Rect& roi :
       {cv::Rect(0, 0, 1300, 1), cv::Rect(50, 3, 1300, 2), cv::Rect(7, 0, 1, 990), cv::Rect(1399, 999, 1, 1)}) {
    for (auto speed : {CaptureCheck::Speed::Full, CaptureCheck::Speed::Preview}) {
      const CaptureVerdict v = CaptureCheck::Run(rgba, roi, PAPER_ANY, speed);
      ASSERT_FALSE(v.reasons.empty()) << roi;
      EXPECT_EQ(CaptureFactor::NotFound, v.reasons.front().factor) << roi << " " << describe(v);
    }
  }
}

TEST(CaptureCheck, EverySampleRenderedFlatAtBothPhotoSizesIsOkWithItsPassWhenItsTypeIsNamed) {
  // As `qorvex render CARD --size WxH` then `qorvex check --type T` has it: the check, the pass
  // of the named type and the confirmation of its pads.
  for (const cv::Size size : {cv::Size(1920, 1080), cv::Size(4032, 3024)}) {
    for (const SampleCard& sample : SampleCards(1)) {
      if (sample.drawing.expectedPaperType == PAPER_ANY) continue;
      const int type =
          sample.requestType == "any" ? sample.drawing.expectedPaperType : RequestTypeFromName(sample.requestType);
      const RenderedPhoto photo = RenderPhoto(sample.drawing, CameraAtSize(sample.camera, size));
      const cv::Mat rgba = ToRgba(photo.bgr);
      const CaptureVerdict before =
          CaptureCheck::Run(rgba, photo.roi, static_cast<PaperType>(type), CaptureCheck::Speed::Full);
      ImageLocation loc;
      const PositionPassResult pass = RunPositionPass(loc, rgba, photo.roi, type, false);
      const CaptureVerdict v = before.With(CaptureCheck::ConfirmPass(
          pass.region, pass.points, loc.paperType != PAPER_ANY, static_cast<int>(pass.colour[3])));
      EXPECT_TRUE(v.Ok()) << sample.name << " at " << size << ": " << describe(v);
    }
  }
}

TEST(CaptureCheck, APassIsJudgedByWhatItLocatedAndByItsPadsConfirmation) {
  // A pass that located nothing is refused with its code; a clipped white reference is an
  // exposure to change; pads off their places a retake of their own, after every other reason.
  const CaptureVerdict missed = CaptureCheck::ConfirmPass(cv::Mat(), {}, false, DRY_CHEMISTRY_NO_MARK_PAIR);
  ASSERT_EQ(1u, missed.reasons.size());
  EXPECT_EQ(CaptureFactor::NotLocated, missed.reasons[0].factor);
  EXPECT_EQ(DRY_CHEMISTRY_NO_MARK_PAIR, missed.reasons[0].value);

  cv::Mat region(100, 200, CV_8UC4, cv::Scalar(235, 238, 240, 255));
  cv::rectangle(region, cv::Rect(20, 35, 30, 30), cv::Scalar(180, 220, 235, 255), cv::FILLED);
  cv::rectangle(region, cv::Rect(80, 35, 30, 30), cv::Scalar(200, 200, 235, 255), cv::FILLED);
  cv::rectangle(region, cv::Rect(140, 30, 50, 40), cv::Scalar::all(255), cv::FILLED);
  const std::vector<cv::Point> points = {{35, 50}, {95, 50}, {165, 50}};
  const CaptureVerdict clipped = CaptureCheck::ConfirmPass(region, points, true, RESULT_LOCATED);
  ASSERT_EQ(1u, clipped.reasons.size()) << describe(clipped);
  EXPECT_EQ(CaptureFactor::Exposure, clipped.reasons[0].factor);
  EXPECT_EQ("Use softer light: the white of the card is burnt out", clipped.reasons[0].hint);

  const std::vector<cv::Point> between = {{65, 50}, {95, 50}, {165, 50}};
  const CaptureVerdict off = CaptureCheck::ConfirmPass(region, between, true, RESULT_LOCATED);
  ASSERT_EQ(1u, off.reasons.size()) << describe(off);
  EXPECT_EQ(CaptureFactor::Pads, off.reasons[0].factor);
  CaptureVerdict tilted;
  tilted.reasons.push_back({CaptureFactor::Tilt, 9, 7.5, "turn", "degrees"});
  const CaptureVerdict both = off.With(tilted);
  ASSERT_EQ(2u, both.reasons.size());
  EXPECT_EQ(CaptureFactor::Tilt, both.reasons[0].factor);
  EXPECT_EQ(CaptureFactor::Pads, both.reasons[1].factor);

  EXPECT_THROW(CaptureCheck::ConfirmPass(cv::Mat(10, 10, CV_8UC3), points, true, RESULT_LOCATED),
               std::invalid_argument);
}
