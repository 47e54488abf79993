#include "tools/render/SampleAtSize.h"

#include <algorithm>

CameraSettings CameraAtSize(const CameraSettings& camera, cv::Size photoSize) {
  CameraSettings resized = camera;
  resized.photoSize = photoSize;
  resized.cardScale *= std::min(static_cast<double>(photoSize.width) / camera.photoSize.width,
                                static_cast<double>(photoSize.height) / camera.photoSize.height);
  return resized;
}

RenderedPhoto RenderSampleAt(const SampleCard& sample, cv::Size photoSize) {
  return RenderPhoto(sample.drawing, CameraAtSize(sample.camera, photoSize));
}
