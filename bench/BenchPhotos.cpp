/*
 * Supplies the benchmarks with rendered card photos. The full list is built on the first call that
 * needs it and then kept, so lookups and registered benchmarks share the same pixels. A single
 * photo can also be rendered without building that list.
 */
#include "bench/BenchPhotos.h"

#include <stdexcept>

#include "tools/render/SampleAtSize.h"
#include "tools/render/SampleCards.h"

namespace {

// The card across 0.6 of the photo's width, as in the end-to-end photos of phone size.
constexpr double CARD_FILL = 0.6;

}  // namespace

const std::vector<cv::Size>& BenchSizes() {
  // Order matters: the capture benchmarks take front() as the preview's source and back() as the
  // size the ratio target applies to.
  static const std::vector<cv::Size> sizes = {{1920, 1080}, {4032, 3024}};
  return sizes;
}

std::string SizeName(cv::Size size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

BenchPhoto RenderBenchPhoto(const std::string& card, cv::Size size) {
  const SampleCard sample = FindSampleCard(card);
  BenchPhoto photo;
  photo.card = card;
  photo.requestType = sample.drawing.expectedPaperType;
  photo.size = size;
  photo.rendered = RenderSampleAt(sample, size, CARD_FILL);
  photo.rgba = ToRgba(photo.rendered.bgr);
  photo.roi = photo.rendered.roi;
  return photo;
}

const std::vector<BenchPhoto>& BenchPhotos() {
  // Never changed once built, so pointers and references to its elements stay valid while
  // benchmarks run.
  static const std::vector<BenchPhoto> photos = [] {
    std::vector<BenchPhoto> all;
    for (const SampleCard& sample : SampleCards())
      for (cv::Size size : BenchSizes()) all.push_back(RenderBenchPhoto(sample.name, size));
    return all;
  }();
  return photos;
}

const BenchPhoto& FindBenchPhoto(const std::string& card, cv::Size size) {
  for (const BenchPhoto& p : BenchPhotos())
    if (p.card == card && p.size == size) return p;
  throw std::invalid_argument("no bench photo " + card + " " + SizeName(size));
}
