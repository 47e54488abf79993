// One photo of the results sweep: the envelope's photo of a family under a factor's step, its
// pads painted at levels drawn for it (or its test line drawn), through the request pass the
// app makes and the reading chain.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/envelope/EnvelopeShot.h"
#include "tools/results/KnownResult.h"

struct ResultShot {
  EnvelopeShot shot;   // family, factor, the step's value, size and photo index: the camera
  int step = 0;        // the step's index among the factor's steps
  bool inside = true;  // the step lies inside the family's location envelope

  // Drawn from a seed of the shot's own, apart from the camera's draws: the photo is the
  // envelope's with other pads. A colloidal-gold card under a camera factor is negative or
  // positive by a coin, a positive one's line among the test-line steps the eye sees; under
  // the test-line factor it shows the step's line.
  KnownResult Truth() const;
  // The command that renders this photo again and prints what it shows and what was read.
  std::string ReproduceCommand() const;
};

struct PadOutcome {
  std::optional<int> item;   // as the chain's item table gives it
  std::optional<int> level;  // nothing when the chain could not grade the pad
  std::string error;
  std::optional<int> localLevel;  // against the white beside the pad
  std::string localError;
  bool refused = false;  // the local reading refused the pad (localError says why)
};

struct ShotOutcome {
  PassJudgement location;        // the request pass as the envelope judges where it read
  std::vector<PadOutcome> pads;  // read and graded when located correctly
  bool readPositive = false;     // colloidal gold located correctly: the test line read as shown
};

// Renders the shot's photo painted as truth and runs the request pass on it, from the colloidal-
// gold sharpness limits of a fresh process; the photo is written to photoPath unless empty.
ShotOutcome RunResultShot(const ResultShot& shot, const KnownResult& truth, const std::string& photoPath = "");

// Where a request pass on the family's photo read and, located correctly, what it read: the
// pads graded through the reading chain, or a colloidal-gold card's polarity.
ShotOutcome JudgeResultPass(const EnvelopeFamily& family, const RenderedPhoto& photo, const CameraSettings& camera,
                            const PositionPassResult& pass, const ImageLocation& located);
