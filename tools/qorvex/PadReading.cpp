/*
 * Turns the points a located photo carries into pad colours. ReadPadColours packs the points into
 * a matrix, x in row 0 and y in row 1, has ReadHsvLabVals fill one output row for each pad, and
 * pairs each row with its point again. PadSwatch takes one such pad back to blue-green-red.
 */
#include "tools/qorvex/PadReading.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

#include "analysis/core/StripVocabulary.h"
#include "analysis/jni/PadColours.h"

bool HasPadsToRead(const LocatedPhoto& photo) { return photo.paperType != PAPER_ANY && photo.pass.points.size() >= 2; }

PadReading ReadPadColours(const LocatedPhoto& photo) {
  PadReading reading;
  // Two points at least make count - 1 below at least 1, so the output matrix has a row.
  if (!HasPadsToRead(photo)) return reading;
  // The points are in the region's coordinates; the region comes back blue first.
  cv::Mat regionRgba;
  cv::cvtColor(photo.pass.region, regionRgba, cv::COLOR_BGRA2RGBA);
  cv::Mat points = cv::Mat::zeros(2, MAX_READ_POINTS, CV_32SC1);
  const int count = std::min<int>(MAX_READ_POINTS, static_cast<int>(photo.pass.points.size()));
  // The white reference is always the last point, also when the pads are more than 15.
  for (int i = 0; i < count; ++i) {
    // With 20 points count is 16: columns 0 to 14 take points 0 to 14, and column 15 takes point
    // 19.
    const cv::Point& p = i + 1 == count ? photo.pass.points.back() : photo.pass.points[i];
    points.at<int>(0, i) = p.x;
    points.at<int>(1, i) = p.y;
  }
  cv::Mat output = cv::Mat::zeros(count - 1, 6, CV_32FC1);
  try {
    ReadHsvLabVals(points, regionRgba, output);
  } catch (const cv::Exception&) {
    throw PadReadError("a pad lies too close to the region's edge to be read");
  }
  for (int i = 0; i < count - 1; ++i) {
    const float* row = output.ptr<float>(i);
    reading.pads.push_back(
        {{points.at<int>(0, i), points.at<int>(1, i)}, row[0], row[1], row[2], row[3], row[4], row[5]});
  }
  reading.whiteReference = {points.at<int>(0, count - 1), points.at<int>(1, count - 1)};
  return reading;
}

cv::Vec3b PadSwatch(const PadColour& pad) {
  // cvtColor works on images, so the pad becomes a single pixel; saturate_cast rounds each float
  // and clamps it to 0-255.
  const cv::Mat lab(1, 1, CV_8UC3,
                    cv::Scalar(cv::saturate_cast<uchar>(pad.lightness), cv::saturate_cast<uchar>(pad.a),
                               cv::saturate_cast<uchar>(pad.b)));
  cv::Mat bgr;
  cv::cvtColor(lab, bgr, cv::COLOR_Lab2BGR);
  return bgr.at<cv::Vec3b>(0, 0);
}
