// One photo of the sweep: a family's card under one factor at one step, rendered from a seed
// of its own, and the two passes the app can make on it.
#pragma once

#include <opencv2/core.hpp>

#include <string>

#include "tools/envelope/EnvelopeFactor.h"
#include "tools/envelope/EnvelopeFamily.h"

struct EnvelopeShot {
  const EnvelopeFamily* family;
  const EnvelopeFactor* factor;
  double value;
  cv::Size size;
  int index;  // which photo of the step

  // The same shot renders the same photo in any process and any order.
  uint64_t Seed() const;
  CameraSettings Camera() const;
  // The command that renders this photo again and prints both judgements.
  std::string ReproduceCommand() const;
};

struct ShotResult {
  PassJudgement request;    // a request of the family's type in a fresh process
  PassJudgement automatic;  // an automatic pass (for colloidal gold: after that request, as in the app)
};

// The passes run as GetPosition runs them; the photo is written to photoPath unless empty.
ShotResult RunShot(const EnvelopeShot& shot, const std::string& photoPath = "");
