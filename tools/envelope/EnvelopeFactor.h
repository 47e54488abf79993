// The camera factors the envelope sweeps, each alone: names as the reports use them, the
// steps from mild to severe, and how a step sets the camera.
#pragma once

#include <opencv2/core.hpp>

#include <string>
#include <vector>

#include "tools/render/PhotoRenderer.h"

struct EnvelopeFactor {
  std::string name;  // e.g. "perspective"
  std::string arm;   // the direction swept, where a factor has two ("warm", "cool"); else empty
  std::string unit;
  std::vector<double> steps;  // at 1920 pixels wide; pixel steps grow with the photo
  // The first step leaves the photo as it is: the photos of that step are the same for every
  // such factor, so a sweep renders and passes them once.
  bool neutralFirst = false;

  std::string Label() const { return arm.empty() ? name : name + " (" + arm + ")"; }
  // The steps for a photo of that width.
  std::vector<double> StepsAt(cv::Size photo) const;
  // Sets the factor to value on a camera already framed for the card; what a step leaves
  // open (directions, sides, which pad) is drawn from rng.
  void Apply(double value, const CardDrawing& drawing, cv::RNG& rng, CameraSettings& camera) const;
};

const std::vector<EnvelopeFactor>& EnvelopeFactors();

// No factor at all ("unchanged", one step of value 0): the photos the factors with a neutral
// first step share.
const EnvelopeFactor& UnchangedFactor();

// The factor of that label (name, or "name (arm)"; "unchanged" too); throws std::invalid_argument.
const EnvelopeFactor& FindEnvelopeFactor(const std::string& label);
