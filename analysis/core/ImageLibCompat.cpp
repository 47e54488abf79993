/*
 * Wraps OpenCV calls so that callers get the older release's results. The rotated rectangle takes
 * most of the code: both minAreaRect overloads go through one template that finds the convex hull,
 * and rectangleOfHull then uses rotatingCalipers for three or more hull points and direct formulas
 * for fewer. The other functions adapt contour search, error text, colour conversion, read flags
 * and alpha handling. No state is kept between calls, but the contour searches change the image
 * passed in.
 */
#include "analysis/core/ImageLibCompat.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cfloat>
#include <cmath>

namespace compat {
namespace {

// 3.0 converted radians to degrees with a float product and a double division.
float degreesFromRadians(float radians) { return static_cast<float>(radians * 180 / CV_PI); }

// Corner, first side vector and second side vector of the smallest rectangle around a
// convex polygon, by rotating calipers, in 3.0's single-precision arithmetic.
void rotatingCalipers(const std::vector<cv::Point2f>& p, cv::Point2f out[3]) {
  // Needs at least three points in hull order with no equal neighbours: a zero-length edge would
  // make its inverse length infinite.
  const int n = static_cast<int>(p.size());
  std::vector<cv::Point2f> edge(n);
  std::vector<float> invLength(n);

  // Here top is the largest y and bottom the smallest, the reverse of how an image is seen. Of
  // equal extremes the first stays.
  int left = 0, bottom = 0, right = 0, top = 0;
  float leftX = p[0].x, rightX = p[0].x, topY = p[0].y, bottomY = p[0].y;
  for (int i = 0; i < n; ++i) {
    const cv::Point2f& q = p[i];
    if (q.x < leftX) leftX = q.x, left = i;
    if (q.x > rightX) rightX = q.x, right = i;
    if (q.y > topY) topY = q.y, top = i;
    if (q.y < bottomY) bottomY = q.y, bottom = i;
    const cv::Point2f& next = p[i + 1 < n ? i + 1 : 0];
    // The subtraction runs in float and only the length in double. Changing either can alter the
    // last bits and so a centre that is later truncated to whole pixels.
    double dx = next.x - q.x;
    double dy = next.y - q.y;
    edge[i] = cv::Point2f(static_cast<float>(dx), static_cast<float>(dy));
    invLength[i] = static_cast<float>(1.0 / std::sqrt(dx * dx + dy * dy));
  }

  // The sign of the first turn that is not straight gives the hull's direction: edges (1,0) then
  // (0,1) give 1, the reverse turn -1.
  float orientation = 0;
  {
    double ax = edge[n - 1].x, ay = edge[n - 1].y;
    for (int i = 0; i < n; ++i) {
      double bx = edge[i].x, by = edge[i].y;
      double convexity = ax * by - ay * bx;
      if (convexity != 0) {
        orientation = convexity > 0 ? 1.f : -1.f;
        break;
      }
      ax = bx;
      ay = by;
    }
  }

  float baseA = orientation, baseB = 0.f;
  int seq[4] = {bottom, right, top, left};
  float minArea = FLT_MAX;
  int bestLeft = 0, bestBottom = 0;
  float bestA = 0, bestB = 0, bestWidth = 0, bestHeight = 0;

  for (int k = 0; k < n; ++k) {
    // Each entry projects the edge leaving a support point onto that side's direction, the four
    // directions being quarter turns of (baseA, baseB). Divided by the edge length it is a cosine,
    // so the largest marks the side that meets its edge after the smallest turn.
    float dp[4] = {
        +baseA * edge[seq[0]].x + baseB * edge[seq[0]].y,
        -baseB * edge[seq[1]].x + baseA * edge[seq[1]].y,
        -baseA * edge[seq[2]].x - baseB * edge[seq[2]].y,
        +baseB * edge[seq[3]].x - baseA * edge[seq[3]].y,
    };
    float maxCos = dp[0] * invLength[seq[0]];
    int mainSide = 0;
    for (int i = 1; i < 4; ++i) {
      float cosAlpha = dp[i] * invLength[seq[i]];
      if (cosAlpha > maxCos) {
        mainSide = i;
        maxCos = cosAlpha;
      }
    }

    const int lead = seq[mainSide];
    const float leadX = edge[lead].x * invLength[lead];
    const float leadY = edge[lead].y * invLength[lead];
    // The leading edge gives the direction of its own side; each case turns it back by quarter
    // turns to the direction of side 0.
    switch (mainSide) {
      case 0:
        baseA = leadX;
        baseB = leadY;
        break;
      case 1:
        baseA = leadY;
        baseB = -leadX;
        break;
      case 2:
        baseA = -leadX;
        baseB = -leadY;
        break;
      default:
        baseA = -leadY;
        baseB = leadX;
        break;
    }
    // Only the side now lying on an edge moves to its next point, wrapping at the end; the other
    // supports still touch the rectangle.
    seq[mainSide] = seq[mainSide] + 1 == n ? 0 : seq[mainSide] + 1;

    float dx = p[seq[1]].x - p[seq[3]].x;
    float dy = p[seq[1]].y - p[seq[3]].y;
    const float width = dx * baseA + dy * baseB;
    dx = p[seq[2]].x - p[seq[0]].x;
    dy = p[seq[2]].y - p[seq[0]].y;
    const float height = -dx * baseB + dy * baseA;
    const float area = width * height;
    // "<=": of equal areas the last one wins, as in 3.0.
    if (area <= minArea) {
      minArea = area;
      bestLeft = seq[3];
      bestBottom = seq[0];
      bestA = baseA;
      bestB = baseB;
      bestWidth = width;
      bestHeight = height;
    }
  }

  // The corner is where the side through the left point meets the side through the bottom point.
  // With base (1,0), left (2,5) and bottom (4,1), c1 is 2 and c2 is 1, so the corner is (2,1).
  const float a1 = bestA, b1 = bestB, a2 = -bestB, b2 = bestA;
  const float c1 = a1 * p[bestLeft].x + p[bestLeft].y * b1;
  const float c2 = a2 * p[bestBottom].x + p[bestBottom].y * b2;
  const float inverseDet = 1.f / (a1 * b2 - a2 * b1);
  out[0] = cv::Point2f((c1 * b2 - c2 * b1) * inverseDet, (a1 * c2 - a2 * c1) * inverseDet);
  out[1] = cv::Point2f(a1 * bestWidth, b1 * bestWidth);
  out[2] = cv::Point2f(a2 * bestHeight, b2 * bestHeight);
}

cv::RotatedRect rectangleOfHull(const std::vector<cv::Point2f>& hull) {
  cv::RotatedRect box;
  const size_t n = hull.size();
  if (n > 2) {
    cv::Point2f out[3];
    rotatingCalipers(hull, out);
    // Half of both side vectors leads from the corner to the centre: (2,1) with sides (6,0) and
    // (0,4) gives (5,3).
    box.center.x = out[0].x + (out[1].x + out[2].x) * 0.5f;
    box.center.y = out[0].y + (out[1].y + out[2].y) * 0.5f;
    box.size.width = static_cast<float>(
        std::sqrt(static_cast<double>(out[1].x) * out[1].x + static_cast<double>(out[1].y) * out[1].y));
    box.size.height = static_cast<float>(
        std::sqrt(static_cast<double>(out[2].x) * out[2].x + static_cast<double>(out[2].y) * out[2].y));
    box.angle = degreesFromRadians(
        static_cast<float>(std::atan2(static_cast<double>(out[1].y), static_cast<double>(out[1].x))));
  } else if (n == 2) {
    // The angle runs from the first hull point to the second, so swapping them would turn it by
    // 180 degrees.
    box.center.x = (hull[0].x + hull[1].x) * 0.5f;
    box.center.y = (hull[0].y + hull[1].y) * 0.5f;
    const double dx = hull[1].x - hull[0].x;
    const double dy = hull[1].y - hull[0].y;
    box.size.width = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    box.size.height = 0;
    box.angle = degreesFromRadians(static_cast<float>(std::atan2(dy, dx)));
  } else if (n == 1) {
    box.center = hull[0];
    box.size = cv::Size2f(0, 0);
    box.angle = 0;
  } else {
    box = cv::RotatedRect(cv::Point2f(0, 0), cv::Size2f(0, 0), 0);
  }
  return box;
}

template <typename PointT>
cv::RotatedRect minAreaRectOf(const std::vector<PointT>& points) {
  if (points.empty()) return rectangleOfHull({});
  std::vector<PointT> hull;
  // The hull is found in the points' own type, exact integers for pixels, and converted to float
  // afterwards. Its order feeds the calipers' start and the choice between equal areas.
  cv::convexHull(points, hull, /*clockwise=*/true, /*returnPoints=*/true);
  std::vector<cv::Point2f> hullF(hull.begin(), hull.end());
  return rectangleOfHull(hullF);
}

}  // namespace

cv::RotatedRect minAreaRect(const std::vector<cv::Point>& points) { return minAreaRectOf(points); }

cv::RotatedRect minAreaRect(const std::vector<cv::Point2f>& points) { return minAreaRectOf(points); }

void clearFrame(cv::Mat& image) {
  if (image.empty()) return;
  // Row and column headers share the image's data, so these writes reach the caller's pixels. In a
  // one-row image both row writes hit the same row.
  image.row(0).setTo(cv::Scalar::all(0));
  image.row(image.rows - 1).setTo(cv::Scalar::all(0));
  image.col(0).setTo(cv::Scalar::all(0));
  image.col(image.cols - 1).setTo(cv::Scalar::all(0));
}

void findContours(cv::Mat& image, std::vector<std::vector<cv::Point>>& contours, std::vector<cv::Vec4i>& hierarchy,
                  int mode, int method, cv::Point offset) {
  clearFrame(image);
  cv::findContours(image, contours, hierarchy, mode, method, offset);
}

void findContours(cv::Mat& image, std::vector<std::vector<cv::Point>>& contours, int mode, int method,
                  cv::Point offset) {
  clearFrame(image);
  cv::findContours(image, contours, mode, method, offset);
}

std::string describe(const cv::Exception& e) {
  // Without a function name the "in function" part is left out, but the line break stays.
  if (e.func.empty()) return cv::format("%s:%d: error: (%d) %s\n", e.file.c_str(), e.line, e.code, e.err.c_str());
  return cv::format("%s:%d: error: (%d) %s in function %s\n", e.file.c_str(), e.line, e.code, e.err.c_str(),
                    e.func.c_str());
}

void cvtColor(const cv::Mat& src, cv::Mat& dst, int code, int dstChannels) {
  if (code >= cv::COLOR_BGR2BGRA && code <= cv::COLOR_RGBA2BGRA) CV_Assert(src.channels() == 3 || src.channels() == 4);
  cv::cvtColor(src, dst, code, dstChannels);
}

// IMREAD_UNCHANGED is -1, with every bit already set, and ignores orientation by itself.
// IMREAD_COLOR, 1, becomes 129.
int imreadFlags(int flags) { return flags == cv::IMREAD_UNCHANGED ? flags : flags | cv::IMREAD_IGNORE_ORIENTATION; }

void premultipliedToStraight(const cv::Mat& src, cv::Mat& dst) {
  CV_Assert(src.type() == CV_8UC4);
  // A separate result lets src and dst be the same image.
  cv::Mat result(src.size(), CV_8UC4);
  for (int y = 0; y < src.rows; ++y) {
    const uchar* in = src.ptr<uchar>(y);
    uchar* out = result.ptr<uchar>(y);
    for (int x = 0; x < src.cols; ++x, in += 4, out += 4) {
      const unsigned alpha = in[3];
      // Adding half of alpha rounds to nearest: colour 50 at alpha 100 gives 12800 / 100 = 128.
      // Colour 200 gives 510, which the cast wraps to 254.
      for (int c = 0; c < 3; ++c) out[c] = alpha ? static_cast<uchar>((in[c] * 255u + alpha / 2) / alpha) : 0;
      out[3] = in[3];
    }
  }
  dst = result;
}

}  // namespace compat
