// The photos the benchmarks run on: every sample card at the two photo sizes of phone cameras,
// the card across 0.6 of the photo's width, the region of interest around it.
#pragma once

#include <opencv2/core.hpp>

#include <string>
#include <vector>

#include "analysis/core/StripVocabulary.h"
#include "tools/render/PhotoRenderer.h"

struct BenchPhoto {
  std::string card;             // sample card name
  int requestType = PAPER_ANY;  // the card's own paper type (0: no strip on it)
  cv::Size size;
  cv::Mat rgba;
  cv::Rect roi;
  RenderedPhoto rendered;  // ground truth (pads, white reference)
};

const std::vector<cv::Size>& BenchSizes();
std::string SizeName(cv::Size size);

// Every sample card at every size; rendered once.
const std::vector<BenchPhoto>& BenchPhotos();
const BenchPhoto& FindBenchPhoto(const std::string& card, cv::Size size);

// The same photo rendered alone (for a fresh process that measures memory).
BenchPhoto RenderBenchPhoto(const std::string& card, cv::Size size);
