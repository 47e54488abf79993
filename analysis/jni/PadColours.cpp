/*
 * Reads the colours of strip pads from a photo, balanced against a white reference. Both readings
 * first let pointsToRead check the matrices, then filter, balance and measure, in that order, and
 * readSquare fills one output row per pad. One filters the whole photo, the other just the squares
 * around the points.
 */
#include "analysis/jni/PadColours.h"

#include <opencv2/imgproc.hpp>

#include <vector>

#include "analysis/core/ImageLibCompat.h"

namespace {

constexpr int POINT_COLUMNS = 16;
constexpr int OUTPUT_COLUMNS = 6;

}  // namespace

bool PointMatrixFits(const cv::Mat& points) {
  return !points.empty() && points.type() == CV_32SC1 && points.dims == 2 && points.rows >= 2 &&
         points.cols >= POINT_COLUMNS;
}

std::vector<cv::Point> CountedPoints(const cv::Mat& points) {
  std::vector<cv::Point> counted;
  for (int i = 0; i < POINT_COLUMNS; ++i) {
    const int x = points.at<int>(0, i), y = points.at<int>(1, i);
    // Skipped columns leave no gap: if columns 0, 2 and 3 count, their points become 0, 1 and 2,
    // and output rows follow that numbering.
    if (x != 0 && y != 0) counted.emplace_back(x, y);
  }
  return counted;
}

void Whitebalance(cv::Mat image, cv::Point reference) {
  // The mean is taken before any pixel is scaled, as the patch itself lies in the image being
  // changed.
  BalanceTowardsGrey(image, cv::mean(image(SampleAround(reference))));
}

namespace {

// The counted points when the matrices fit what is read and written; empty otherwise (nothing
// to do: without a reference point there is nothing to balance against).
std::vector<cv::Point> pointsToRead(const cv::Mat& points, const cv::Mat& image, const cv::Mat& output) {
  if (points.empty() || image.empty() || output.empty()) return {};
  if (!PointMatrixFits(points)) return {};
  std::vector<cv::Point> counted = CountedPoints(points);
  if (counted.empty()) return {};
  // The last point is the reference and gets no row, so 5 counted points need 4 rows.
  const int pads = static_cast<int>(counted.size()) - 1;
  // Columns times channels counts the floats in a row, so 6 columns of 1 channel fit as well as 2
  // columns of 3.
  if (output.depth() != CV_32F || output.dims != 2 || output.rows < pads ||
      output.cols * output.channels() < OUTPUT_COLUMNS)
    return {};
  return counted;
}

// One output row from a filtered, balanced red-green-blue square.
void readSquare(const cv::Mat& sample, float* row) {
  cv::Mat hsv, lab;
  cv::cvtColor(sample, hsv, cv::COLOR_RGB2HSV);
  cv::cvtColor(sample, lab, cv::COLOR_RGB2Lab);
  std::vector<cv::Mat> hsvPlanes;
  cv::split(hsv, hsvPlanes);
  // Hue is circular, 0 to 179 in 8 bits: reds at 2 and 178 would average to 90, a cyan. The mode
  // avoids that.
  const int hueMode = GetHModal(hsvPlanes[0]);
  const cv::Scalar hsvMean = cv::mean(hsv), labMean = cv::mean(lab);
  row[0] = static_cast<float>(hueMode);
  row[1] = static_cast<float>(hsvMean[1]);
  row[2] = static_cast<float>(hsvMean[2]);
  row[3] = static_cast<float>(labMean[0]);
  row[4] = static_cast<float>(labMean[1]);
  row[5] = static_cast<float>(labMean[2]);
}

}  // namespace

void ReadHsvLabValsWholePhoto(const cv::Mat& points, const cv::Mat& image, cv::Mat& output) {
  const std::vector<cv::Point> counted = pointsToRead(points, image, output);
  if (counted.empty()) return;
  cv::Mat rgb, median, balanced;
  compat::cvtColor(image, rgb, cv::COLOR_RGBA2RGB);
  cv::medianBlur(rgb, median, 3);
  cv::blur(median, balanced, cv::Size(3, 3), cv::Point(-1, -1), cv::BORDER_DEFAULT);
  // Balancing follows the filters so that the reference mean comes from filtered pixels, as in
  // ReadHsvLabVals.
  Whitebalance(balanced, counted.back());
  for (size_t i = 0; i + 1 < counted.size(); ++i)
    readSquare(balanced(SampleAround(counted[i])), output.ptr<float>(static_cast<int>(i)));
}

void ReadHsvLabVals(const cv::Mat& points, const cv::Mat& image, cv::Mat& output) {
  // Other depths and channel counts take the whole-photo reading's exact path, the library's
  // checks and refusals included.
  if (image.depth() != CV_8U || (image.channels() != 3 && image.channels() != 4))
    return ReadHsvLabValsWholePhoto(points, image, output);
  const std::vector<cv::Point> counted = pointsToRead(points, image, output);
  if (counted.empty()) return;
  // Measured once, before the loop, so that all pads are balanced by the same reference.
  const cv::Scalar referenceMean = cv::mean(FilteredSquare(image, counted.back()));
  for (size_t i = 0; i + 1 < counted.size(); ++i) {
    const cv::Mat square = FilteredSquare(image, counted[i]);
    BalanceTowardsGrey(square, referenceMean);
    readSquare(square, output.ptr<float>(static_cast<int>(i)));
  }
}
