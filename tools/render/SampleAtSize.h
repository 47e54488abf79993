// A sample card photographed at another photo size.
#pragma once

#include <opencv2/core.hpp>

#include "tools/render/PhotoRenderer.h"
#include "tools/render/SampleCards.h"

// The camera with the photo resized to `photoSize`; the card keeps its share of the photo
// (scaled by the smaller of the two side ratios).
CameraSettings CameraAtSize(const CameraSettings& camera, cv::Size photoSize);

// The sample at `photoSize`. With `cardFill` 0 as CameraAtSize; otherwise the card spans that
// fraction of the photo's width. The region of interest keeps the sample's margin.
RenderedPhoto RenderSampleAt(const SampleCard& sample, cv::Size photoSize, double cardFill = 0);
