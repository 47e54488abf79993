/*
 * Refits a sample's camera to the requested photo size, then renders its drawing with it.
 */
#include "tools/render/SampleAtSize.h"

#include <algorithm>

CameraSettings CameraAtSize(const CameraSettings& camera, cv::Size photoSize) {
  CameraSettings resized = camera;
  resized.photoSize = photoSize;
  // Without the casts, shrinking would truncate to 0; 1600x1200 to 800x900 gives min(0.5, 0.75).
  resized.cardScale *= std::min(static_cast<double>(photoSize.width) / camera.photoSize.width,
                                static_cast<double>(photoSize.height) / camera.photoSize.height);
  return resized;
}

RenderedPhoto RenderSampleAt(const SampleCard& sample, cv::Size photoSize, double cardFill) {
  CameraSettings camera = CameraAtSize(sample.camera, photoSize);
  // Replaces the scale just computed: 0.5 of 1600 pixels over 1000 card columns gives 0.8.
  if (cardFill > 0) camera.cardScale = cardFill * photoSize.width / sample.drawing.card.cols;
  return RenderPhoto(sample.drawing, camera);
}
