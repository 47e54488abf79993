// A sample card photographed at another photo size: the card keeps its share of the photo.
#pragma once

#include <opencv2/core.hpp>

#include "tools/render/PhotoRenderer.h"
#include "tools/render/SampleCards.h"

// The sample's camera with the photo resized to `photoSize` and the card scaled by the smaller
// of the two side ratios.
CameraSettings CameraAtSize(const CameraSettings& camera, cv::Size photoSize);

RenderedPhoto RenderSampleAt(const SampleCard& sample, cv::Size photoSize);
