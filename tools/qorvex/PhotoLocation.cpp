/*
 * Takes a photo from its path to a finished position pass. ReadPhoto judges format, size and
 * completeness from the file's bytes and decodes only what passes; LocatePhoto then checks the
 * region, runs the pass and gathers its results with those the dispatcher holds. OpenCV exceptions
 * from decoding and from the pass are turned into PhotoError, so a caller can report one photo and
 * go on with the next.
 */
#include "tools/qorvex/PhotoLocation.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <chrono>

#include "analysis/core/ImageLibCompat.h"
#include "tools/qorvex/PhotoFile.h"

cv::Mat ReadPhoto(const std::string& path, double maxMegapixels) {
  const PhotoFile file = PhotoFile::Load(path);
  const std::string cannot = "cannot read " + path + ": ";
  if (file.format == PhotoFile::Format::Unknown) throw PhotoError(cannot + "not a readable PNG or JPEG image");
  if (file.size.empty())
    throw PhotoError(cannot + "not a readable PNG or JPEG image (its " + file.FormatName() + " header is damaged)");
  // The product is taken in double because it can exceed an int: 50000 x 50000 is 2.5e9 pixels, or
  // 2500 megapixels.
  const double megapixels = double(file.size.width) * file.size.height / 1e6;
  if (megapixels > maxMegapixels)
    throw PhotoError(cannot + cv::format("%d x %d pixels (%.1f megapixels) is more than the limit of %g megapixels "
                                         "(--max-megapixels)",
                                         file.size.width, file.size.height, megapixels, maxMegapixels));
  if (!file.complete)
    throw PhotoError(cannot + "the " + file.FormatName() + " file is cut short (truncated: " +
                     (file.format == PhotoFile::Format::Png ? "no IEND chunk" : "no end-of-image marker") + ")");
  cv::Mat bgr;
  try {
    bgr = cv::imdecode(file.bytes, compat::imreadFlags(cv::IMREAD_COLOR));
  } catch (const cv::Exception&) {
    // A decoder that throws ends like one that returns an empty image, in the one error below.
    bgr.release();
  }
  if (bgr.empty())
    throw PhotoError(cannot + "not a readable PNG or JPEG image (its " + file.FormatName() + " data is damaged)");
  return bgr;
}

LocatedPhoto LocatePhoto(ImageLocation& dispatcher, const std::string& path, const std::optional<cv::Rect>& roi,
                         int requestType, bool draw, double maxMegapixels) {
  LocatedPhoto photo;
  photo.path = path;
  photo.bgr = ReadPhoto(path, maxMegapixels);
  photo.requestType = requestType;
  const cv::Rect whole(0, 0, photo.bgr.cols, photo.bgr.rows);
  photo.roi = roi.value_or(whole);
  // A region reaching outside shrinks when cut to the photo: in one 4000 wide, 3900,0,200,100
  // becomes 3900,0,100,100 and is refused. The size tests are needed as well, since 0,0,0,0 equals
  // its own cut.
  if (photo.roi.width <= 0 || photo.roi.height <= 0 || (photo.roi & whole) != photo.roi) {
    throw PhotoError(cv::format("region %d,%d,%d,%d lies outside the photo %s (%dx%d)", photo.roi.x, photo.roi.y,
                                photo.roi.width, photo.roi.height, path.c_str(), photo.bgr.cols, photo.bgr.rows));
  }
  cv::Mat rgba;
  cv::cvtColor(photo.bgr, rgba, cv::COLOR_BGR2RGBA);
  const auto start = std::chrono::steady_clock::now();
  try {
    photo.pass = RunPositionPass(dispatcher, rgba, photo.roi, requestType, draw);
  } catch (const cv::Exception& e) {
    std::string text = compat::describe(e);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    throw PhotoError("analysis of " + path + " failed: " + text);
  }
  photo.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // These live in the dispatcher, which the caller may use for another photo, so they are copied
  // right after the pass.
  photo.paperType = dispatcher.paperType;
  photo.paperHeight = dispatcher.paperHeight;
  photo.score = dispatcher.score;
  photo.definition = dispatcher.GetDefinition();
  photo.paperColor = dispatcher.GetPaperColor();
  photo.negative = dispatcher.IsNegative();
  return photo;
}
