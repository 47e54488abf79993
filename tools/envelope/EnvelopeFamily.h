// The strip families the envelope is measured for: each card as the app's user holds it, the
// request that names its family, and how a pass on its photo is judged.
#pragma once

#include <opencv2/core.hpp>

#include <functional>
#include <string>
#include <vector>

#include "analysis/dispatch/ImageLocation.h"
#include "analysis/jni/PositionPass.h"
#include "tools/render/PhotoRenderer.h"

enum class Verdict { Correct, Miss, Wrong };

struct PassJudgement {
  Verdict verdict = Verdict::Miss;
  int code = RESULT_LOCATED;  // the pass's result code
  int paperType = PAPER_ANY;
  std::string detail;  // what was wrong
};

struct EnvelopeFamily {
  std::string name;  // "eleven-pad", "eleven-pad-colour-blob", "dry-chemistry-green", "gold-blue", ...
  CardDrawing drawing;
  PaperType requestType = PAPER_ANY;  // the request that names the family
  double fill = 0.85;                 // card width over photo width
  double roiMargin = 0.08;
  cv::Scalar background{110, 112, 113};
  bool gold = false;
  bool testLine = false;  // gold: the card shows a test line
  // The family's card again with its pads painted in these colours (blue, green, red, in the
  // order reported; empty: the design's own) or, for colloidal gold, with a test line of this
  // strength (0: none); the same geometry as drawing.
  std::function<CardDrawing(const std::vector<cv::Scalar>& padColours, double testLine)> paint{};

  // The camera of photo `index` before any factor: the card framed as the app asks, turned
  // and placed a little differently from photo to photo, with a phone's read noise.
  CameraSettings CameraFor(cv::Size photo, cv::RNG& rng) const;

  // Correct: the family's paper type with every pad's sample square inside its printed pad
  // (the white reference's inside the white area); for colloidal-gold cards, which report no
  // points, the colour's paper type with the test line read as drawn. Wrong: another family,
  // a pad off its area or a test line misread. Miss: nothing located.
  PassJudgement Judge(const RenderedPhoto& photo, const CameraSettings& camera, const PositionPassResult& pass,
                      const ImageLocation& loc) const;
};

const std::vector<EnvelopeFamily>& EnvelopeFamilies();

// Throws std::invalid_argument for an unknown name.
const EnvelopeFamily& FindEnvelopeFamily(const std::string& name);

const char* VerdictName(Verdict v);
