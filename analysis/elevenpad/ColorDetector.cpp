#include "analysis/elevenpad/ColorDetector.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

#include "analysis/core/ImageLibCompat.h"
#include "analysis/core/RowPerspective.h"
#include "analysis/elevenpad/ImageRotation.h"
#include "analysis/elevenpad/MarkerPerspective.h"

namespace {

// Portrait regions are searched turned a quarter turn onto a landscape canvas, white around.
constexpr double QUARTER_TURN = -270;
const cv::Scalar TURN_FILL(255, 255, 255, 0);

cv::Point turnCentre(const cv::Mat& img) { return {img.cols / 2, img.rows / 2}; }

// The adaptive threshold needs a block of at least 3 pixels, half the window width.
constexpr int MIN_BAR_WINDOW_COLS = 6;

bool hasMoreRowsThanColumns(const cv::Mat& img) { return img.rows > img.cols; }

double longerSide(const cv::RotatedRect& r) { return std::max(r.size.width, r.size.height); }

// The span between the outer marker ends is 97 units; the pads are 7 units apart, their
// centres 9 units from one end and 11 from the other.
constexpr double SPAN_UNITS = 97;
constexpr int PAD_STEP_UNITS = 7;
constexpr int NEAR_END_UNITS = 9;
constexpr int FAR_END_UNITS = 11;
constexpr double REFERENCE_UNITS = 100;
// The markers cover the row up to 4 units from either end.
constexpr double CLEAR_FROM_UNITS = 4, CLEAR_TO_UNITS = 93;

// The twelve pads from firstUnits on, at 7-unit steps, and the reference just beyond b; under
// perspective (a far scale other than 1) spaced as the card's projective map spaces them.
void placePads(cv::Point a, cv::Point b, int firstUnits, double farScale, std::vector<cv::Point>& out) {
  const int span = b.x - a.x;
  const auto at = [&](double f) {
    if (farScale == 1.0 || span <= 0)
      return cv::Point(static_cast<int>(a.x + f * (b.x - a.x) / SPAN_UNITS),
                       static_cast<int>(a.y + f * (b.y - a.y) / SPAN_UNITS));
    const double share = PerspectiveAlong(f * span / SPAN_UNITS, span, farScale) / span;
    return cv::Point(static_cast<int>(a.x + share * (b.x - a.x)), static_cast<int>(a.y + share * (b.y - a.y)));
  };
  for (int i = 0; i < 12; ++i) out[i] = at(firstUnits + PAD_STEP_UNITS * i);
  out[12] = at(REFERENCE_UNITS);
}

// The far scale the pads of the row between the markers' outer ends show; the pads' windows are
// the square the detector reports a pad as, 0.6 of a marker's size.
double measureFarScale(const cv::Mat& img, cv::Point a, cv::Point b, int firstUnits, double markerSize) {
  const int span = b.x - a.x;
  if (span <= 0) return 1.0;
  const double unit = span / SPAN_UNITS;
  MarkedRow row;
  row.firstCentre = a;
  row.slope = static_cast<double>(b.y - a.y) / span;
  row.span = span;
  row.clearFrom = static_cast<int>(CLEAR_FROM_UNITS * unit);
  row.clearTo = static_cast<int>(CLEAR_TO_UNITS * unit);
  row.padSize = static_cast<int>(0.6 * markerSize);
  row.padPitch = PAD_STEP_UNITS * unit;
  std::vector<double> even(12);
  for (int i = 0; i < 12; ++i) even[i] = (firstUnits + PAD_STEP_UNITS * i) * unit;
  return MeasureFarScale(img, row, even);
}

// A marker's points: its first bar's centre, their midpoint, its second bar's centre.
double barSpacing(const std::vector<cv::Point>& markPts) { return cv::norm(markPts[2] - markPts[0]); }

}  // namespace

bool ColorDetector::Process(cv::Mat& img, cv::Scalar& result) {
  ResetMemVar();
  // Only read: a landscape region is searched where it is, not in a copy.
  if (hasMoreRowsThanColumns(img))
    RotImg(img, workImg, QUARTER_TURN, turnCentre(img), TURN_FILL);
  else
    workImg = img;
  leftBlobs.clear();
  rightBlobs.clear();

  bool located = false;
  for (int colorIdx = 1; colorIdx <= 3 && !located; ++colorIdx) {
    FindColorBlob(colorIdx, workImg);
    // The two markers may come from different colours: nothing resets the flags in between.
    if (!leftFound || !rightFound) continue;
    padPositions.clear();
    padPositions.resize(13);
    located = GetPositions(leftEnd, rightEnd, padPositions);
    if (!located) ForgetBlobs();
  }
  if (!located) return false;

  double leftSum = 0, rightSum = 0;
  for (const cv::RotatedRect& r : leftBlobs) leftSum += longerSide(r);
  for (const cv::RotatedRect& r : rightBlobs) rightSum += longerSide(r);
  blobSize = (leftSum + rightSum) / static_cast<double>(leftBlobs.size() + rightBlobs.size());

  const bool reversed = !IsLeftRightOK(workImg, blobSize);
  if (padPositions.size() >= 13) {
    // Under perspective the pads crowd towards the far end, as the pads themselves show it, and
    // the far marker looks smaller.
    const int firstUnits = reversed ? FAR_END_UNITS : NEAR_END_UNITS;
    MarkerPerspective seen;
    seen.leftSpacing = barSpacing(leftMarkPts);
    seen.rightSpacing = barSpacing(rightMarkPts);
    seen.leftSize = leftSum / static_cast<double>(leftBlobs.size());
    seen.rightSize = rightSum / static_cast<double>(rightBlobs.size());
    seen.padsScale = measureFarScale(workImg, leftEnd, rightEnd, firstUnits, blobSize);
    const std::optional<double> farScale = FarScaleToPlace(seen);
    if (!farScale) {
      ForgetBlobs();
      return false;
    }
    if (reversed || *farScale != 1.0) placePads(leftEnd, rightEnd, firstUnits, *farScale, padPositions);
  }
  if (reversed) {
    if (padPositions.size() >= 13) {
      // Reversed: the pads lie where a strip turned by 180 degrees has them, 11 units from the
      // left end, and the reference two pad pitches beyond the first pad, on the other side,
      // along the row: a card turned in the photo rises or falls over those pitches too (at 10
      // degrees level with the first pad would leave the reference patch). A rise of less than
      // a quarter of a marker keeps the level place, well inside the patch, as it always was.
      const cv::Point p0 = padPositions[0], p1 = padPositions[1];
      const int x = p0.x - 2 * (p1.x - p0.x);
      if (x < 5) {
        ForgetBlobs();
        return false;
      }
      const int rise = 2 * (p0.y - p1.y);
      padPositions.back() = cv::Point(x, std::abs(rise) < blobSize / 4 ? p0.y : p0.y + rise);
    }
    result[0] = -1.0;
  }

  if (padPositions.empty()) return true;
  const int m = static_cast<int>(blobSize * 0.325);
  const cv::Point q = padPositions.back();
  if (q.x > m && q.y > m && q.x + m < workImg.cols && q.y + m < workImg.rows) return true;
  ForgetBlobs();
  return false;
}

void ColorDetector::FindColorBlob(int colorIdx, cv::Mat& img) {
  cv::cvtColor(img, hsvImg, cv::COLOR_RGB2HSV_FULL);
  cv::Scalar* colours[] = {&color0, &color1, &color2, &color3};
  if (colorIdx >= 0 && colorIdx <= 3) {
    colorRadius = defaultRadius;
    SetHsvColor(*colours[colorIdx]);
  }

  if (hsvLower[0] < hsvUpper[0]) {
    cv::inRange(hsvImg, hsvLower, hsvUpper, colorMask);
  } else {
    // The hue range wraps around 0.
    cv::Scalar lowUpper = hsvUpper, highLower = hsvLower, lowLower = hsvLower, highUpper = hsvUpper;
    lowLower[0] = 0;
    highUpper[0] = 255;
    cv::inRange(hsvImg, lowLower, lowUpper, maskLow);
    cv::inRange(hsvImg, highLower, highUpper, maskHigh);
    cv::bitwise_or(maskLow, maskHigh, colorMask);
  }
  const cv::Scalar border = cv::morphologyDefaultBorderValue();
  cv::dilate(colorMask, colorMask, kernel, kernelAnchor, 3, cv::BORDER_CONSTANT, border);
  cv::erode(colorMask, colorMask, kernel, kernelAnchor, 3, cv::BORDER_CONSTANT, border);

  std::vector<std::vector<cv::Point>> contours;
  compat::findContours(colorMask, contours, contourHierarchy, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE,
                       cv::Point(0, 0));

  // A marker covers about 0.0515 x 0.01545 of the region's diagonal.
  const double rows = colorMask.rows, cols = colorMask.cols;
  const double diagonal = std::sqrt(rows * rows + cols * cols);
  const double expected = (0.0515 * diagonal) * (0.01545 * diagonal) / (rows * cols);
  const int half = colorMask.cols >> 1;

  for (const std::vector<cv::Point>& contour : contours) {
    const double fraction = cv::contourArea(contour) / (rows * cols);
    cv::RotatedRect rr = compat::minAreaRect(contour);
    // Vertical over horizontal extent.
    const float aspect = std::fabs(rr.angle) < 45 ? rr.size.height / rr.size.width : rr.size.width / rr.size.height;
    if (!(fraction < expected && fraction > 0.05 * expected && aspect > 2.0f && aspect < 6.5f)) continue;
    cv::Point p0, p1, p2, p3, p4;
    if (!IsBlobIsTrue(rr, img, colorIdx, p0, p1, p2, p3, p4)) continue;
    if (p0.x > half) {
      rightFound = true;
      rightEnd = p1;
      rightMarkPts = {p2, p3, p4};
      rightBlobs.push_back(rr);
    }
    if (p1.x < half) {
      leftFound = true;
      leftEnd = p0;
      leftMarkPts = {p2, p3, p4};
      leftBlobs.push_back(rr);
    }
  }
}

bool ColorDetector::IsBlobIsTrue(cv::RotatedRect& blob, cv::Mat& img, int colorIdx, cv::Point& p0, cv::Point& p1,
                                 cv::Point& p2, cv::Point& p3, cv::Point& p4) {
  if (blob.size.width < 2.0f || blob.size.height < 2.0f) return false;

  // The window reaches from the left bar to the right bar whichever of the marker's colours
  // the blob has.
  const int l = std::max(static_cast<int>(blob.size.width), static_cast<int>(blob.size.height));
  const int cx = static_cast<int>(blob.center.x), cy = static_cast<int>(blob.center.y);
  cv::Rect window(0, 0, 0, 0);
  if (colorIdx >= 0 && colorIdx <= 3) {
    int x = 0;
    if (colorIdx == 0) {
      x = l / 2 > cx ? 0 : cx - l / 2;
    } else {
      const double reach[] = {0, 0.8, 1.1, 1.4};
      x = std::max(static_cast<int>(cx - reach[colorIdx] * l), 0);
    }
    window = cv::Rect(x, cy - (l >> 2), 2 * l, l >> 1);
  }
  IsRoiInRange(window, img);
  if (window.width < MIN_BAR_WINDOW_COLS) return false;

  cv::split(img(window), windowPlanes);
  const int halfCols = window.width / 2;
  const int block = halfCols % 2 == 1 ? halfCols : halfCols - 1;
  // Bars clearly darker in red than their surroundings.
  cv::adaptiveThreshold(windowPlanes[0], barMask, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY_INV, block, 7.0);
  const cv::Scalar border = cv::morphologyDefaultBorderValue();
  const int k = barMask.rows / 6;
  cv::dilate(barMask, barMask, kernel, kernelAnchor, 1, cv::BORDER_CONSTANT, border);
  cv::erode(barMask, barMask, kernel, kernelAnchor, 1, cv::BORDER_CONSTANT, border);
  cv::erode(barMask, barMask, kernel, kernelAnchor, k, cv::BORDER_CONSTANT, border);
  cv::dilate(barMask, barMask, kernel, kernelAnchor, k, cv::BORDER_CONSTANT, border);

  std::vector<std::vector<cv::Point>> contours;
  compat::findContours(barMask, contours, contourHierarchy, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  const int rows = barMask.rows, cols = barMask.cols;
  std::vector<cv::RotatedRect> bars;
  for (const std::vector<cv::Point>& contour : contours) {
    const cv::Rect box = cv::boundingRect(contour);
    if (box.height > rows - 4 && box.x >= 3 && box.x + box.width < cols - 2)
      bars.push_back(compat::minAreaRect(contour));
  }
  if (bars.size() != 2 && bars.size() != 3) return false;
  if (bars.size() == 3 && (colorIdx == 1 || colorIdx == 3)) {
    const auto byCentreX = [](const cv::RotatedRect& a, const cv::RotatedRect& b) { return a.center.x < b.center.x; };
    const auto drop = colorIdx == 1 ? std::min_element(bars.begin(), bars.end(), byCentreX)
                                    : std::max_element(bars.begin(), bars.end(), byCentreX);
    bars.erase(drop);
  }

  const cv::RotatedRect& a = bars[0];
  const cv::RotatedRect& b = bars[1];
  const auto horizontal = [](const cv::RotatedRect& r) {
    return std::fabs(r.angle) < 45 ? r.size.width : r.size.height;
  };
  const auto vertical = [](const cv::RotatedRect& r) { return std::fabs(r.angle) < 45 ? r.size.height : r.size.width; };
  const double ea = horizontal(a), eb = horizontal(b);
  const double spacing = std::fabs(a.center.x - b.center.x);
  if (0.5 * (ea + eb) >= spacing) return false;  // the bars overlap
  const double widthRatio = ea / eb;
  if (widthRatio <= 0.555 || widthRatio >= 1.8) return false;
  if (1.5 * (ea + eb) <= spacing) return false;  // too far apart for one marker
  if (vertical(a) / (rows - 3) <= 0.85 || vertical(b) / (rows - 3) <= 0.85) return false;

  const cv::Point origin = window.tl();
  const cv::RotatedRect& lb = a.center.x < b.center.x ? a : b;
  const cv::RotatedRect& rb = a.center.x < b.center.x ? b : a;
  cv::Point2f pl[4], pr[4];
  lb.points(pl);
  rb.points(pr);
  const bool lbLevel = std::fabs(lb.angle) < 45, rbLevel = std::fabs(rb.angle) < 45;
  const cv::Point2f& l0 = lbLevel ? pl[0] : pl[1];
  const cv::Point2f& l1 = lbLevel ? pl[1] : pl[2];
  const cv::Point2f& r0 = rbLevel ? pr[2] : pr[0];
  const cv::Point2f& r1 = pr[3];
  p0 = origin + cv::Point(static_cast<int>(l0.x + l1.x) >> 1, static_cast<int>(l0.y + l1.y) >> 1);
  p1 = origin + cv::Point(static_cast<int>(r0.x + r1.x) >> 1, static_cast<int>(r0.y + r1.y) >> 1);
  p2 = origin + cv::Point(static_cast<int>(lb.center.x), static_cast<int>(lb.center.y));
  p4 = origin + cv::Point(static_cast<int>(rb.center.x), static_cast<int>(rb.center.y));
  p3 = origin + cv::Point(static_cast<int>(a.center.x + b.center.x) / 2, static_cast<int>(a.center.y + b.center.y) / 2);
  return CheckColor(img, p2, p3, p4) || CheckColor(img, p4, p3, p2);
}

bool ColorDetector::CheckColor(cv::Mat& img, cv::Point a, cv::Point b, cv::Point c) {
  const double ha = MeanHue(img, cv::Rect(a.x - 1, a.y - 1, 3, 3), sampleA);
  const double hb = MeanHue(img, cv::Rect(b.x - 1, b.y - 1, 3, 3), sampleB);
  const double hc = MeanHue(img, cv::Rect(c.x - 1, c.y - 1, 3, 3), sampleC);
  const double r = colorRadius[0];
  int count = 0;
  if (std::fabs(ha - color1[0]) < r) ++count;
  if (std::fabs(hc - color3[0]) < r) ++count;
  // Between the bars: near the top of the hue circle, or anything below the middle.
  if (hb >= 128 ? 255 - hb < r : hb - color3[0] < r) ++count;
  return count >= 2;
}

bool ColorDetector::IsLeftRightOK(cv::Mat& img, double) {
  const cv::Point big(2, 2), small(1, 1);
  const double leftFirst = MeanHue(img, cv::Rect(leftMarkPts[0] - big, cv::Size(5, 5)), patchA);
  const double leftThird = MeanHue(img, cv::Rect(leftMarkPts[2] - big, cv::Size(5, 5)), patchB);
  const double rightFirst = MeanHue(img, cv::Rect(rightMarkPts[0] - small, cv::Size(3, 3)), patchA);
  const double rightThird = MeanHue(img, cv::Rect(rightMarkPts[2] - small, cv::Size(3, 3)), patchB);
  return leftFirst > leftThird || rightFirst > rightThird;
}

void ColorDetector::IsRoiInRange(cv::Rect& rect, cv::Mat& img) {
  const int cols = img.cols, rows = img.rows;
  if (rect.x >= cols) rect.x = cols - 10;
  if (rect.x <= 0) rect.x = 0;
  if (rect.x + rect.width > cols) rect.width = cols - rect.x;
  if (rect.y >= rows) rect.y = rows - 10;
  if (rect.y <= 0) rect.y = 0;
  if (rect.y + rect.height > rows) rect.height = rows - rect.y;
}

bool ColorDetector::GetPositions(cv::Point a, cv::Point b, std::vector<cv::Point>& out) {
  if (leftBlobs.empty() || rightBlobs.empty()) return false;
  placePads(a, b, NEAR_END_UNITS, 1.0, out);
  return true;
}

void ColorDetector::SetHsvColor(cv::Scalar& hsv) {
  const double h = hsv[0], r = colorRadius[0];
  const double low = h - r > 0 ? h - r : h + 255 - r;
  const double high = h + r <= 255 ? h + r : h + r - 255;
  hsvLower = cv::Scalar(low, 50, 0, 0);
  hsvUpper = cv::Scalar(high, 255, 255, 255);
}

void ColorDetector::SetColorRadius(cv::Scalar& radius) { colorRadius = radius; }

void ColorDetector::ResetMemVar() {
  leftMarkPts.clear();
  rightMarkPts.clear();
  padPositions.clear();
  leftBlobs.clear();
  rightBlobs.clear();
  windowPlanes.clear();
  blobSize = 0;
  leftEnd = cv::Point(0, 0);
  rightEnd = cv::Point(0, 0);
  leftFound = false;
  rightFound = false;
}

void ColorDetector::MapPositionsToInput(const cv::Mat& img) {
  if (!hasMoreRowsThanColumns(img)) return;
  cv::Size canvas;
  const cv::Matx23d toTurned = RotImgMatrix(img.size(), QUARTER_TURN, turnCentre(img), canvas);
  cv::Matx23d back;
  cv::invertAffineTransform(toTurned, back);
  for (cv::Point& p : padPositions) {
    const cv::Vec2d q = back * cv::Vec3d(p.x, p.y, 1.0);
    p = cv::Point(cvRound(q[0]), cvRound(q[1]));
  }
}

void ColorDetector::Adjustposition(cv::Mat& img, std::vector<cv::Point>& points, double size) {
  cv::medianBlur(img, blurImg, 5);
  const double lo = 0.5 * size, hi = 1.5 * size;
  std::vector<int> moved;
  std::vector<cv::Point2d> shifts;
  const cv::Scalar border = cv::morphologyDefaultBorderValue();
  const int n = static_cast<int>(points.size());
  for (int i = 0; i + 1 < n; ++i) {
    blurImg.copyTo(fillImg);
    cv::Point& p = points[i];
    if (p.x < 1 || p.y < 1 || p.x >= fillImg.cols || p.y >= fillImg.rows) {
      points.clear();
      return;
    }
    cv::floodFill(fillImg, p, fillValue, nullptr, fillLoDiff, fillUpDiff, 4);
    cv::inRange(fillImg, rangeLow, rangeHigh, fillMask);
    cv::erode(fillMask, fillMask, kernel, kernelAnchor, 5, cv::BORDER_CONSTANT, border);
    cv::dilate(fillMask, fillMask, kernel, kernelAnchor, 10, cv::BORDER_CONSTANT, border);
    cv::erode(fillMask, fillMask, kernel, kernelAnchor, 5, cv::BORDER_CONSTANT, border);
    std::vector<std::vector<cv::Point>> contours;
    compat::findContours(fillMask, contours, contourHierarchy, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);

    double best = 10000;
    bool found = false;
    cv::Point2f centre;
    for (const std::vector<cv::Point>& contour : contours) {
      const cv::RotatedRect rr = compat::minAreaRect(contour);
      const float w = rr.size.width, h = rr.size.height;
      const double f = cv::contourArea(contour) / (static_cast<double>(fillImg.rows) * fillImg.cols);
      const bool level = std::fabs(rr.angle) < 45;
      const double ratio = level ? h / w : w / h;
      const float dx = std::fabs(static_cast<float>(p.x) - rr.center.x);
      const float dy = std::fabs(static_cast<float>(p.y) - rr.center.y);
      const bool near =
          level ? dx < (static_cast<int>(w) >> 1) && dy < (static_cast<int>(h) >> 2)
                : dx < (static_cast<int>(h) >> 1) && dy < (static_cast<int>(w) >> 1) && dy < (img.rows >> 2);
      if (lo <= w && w <= hi && lo <= h && h <= hi && ratio > 0.85 && ratio < 1.5 && f > 0.001203125 && f < 0.077 &&
          near && ratio < best) {
        best = ratio;
        centre = rr.center;
        found = true;
      }
    }
    if (!found) continue;
    const cv::Point to(static_cast<int>(centre.x), static_cast<int>(centre.y));
    moved.push_back(i);
    shifts.emplace_back(to.x - p.x, to.y - p.y);
    p = to;
  }
  if (moved.size() < 2) return;
  // Points that found no patch follow their nearest moved neighbour, less the farther they are.
  for (int j = 0; j < n; ++j) {
    size_t nearest = 0;
    for (size_t k = 1; k < moved.size(); ++k)
      if (std::abs(j - moved[k]) < std::abs(j - moved[nearest])) nearest = k;
    const int distance = std::abs(j - moved[nearest]);
    if (distance == 0) continue;
    points[j] += cv::Point(static_cast<int>(shifts[nearest].x * (1.0 / distance)),
                           static_cast<int>(shifts[nearest].y * (1.0 / distance)));
  }
}

double ColorDetector::MeanHue(cv::Mat& img, cv::Rect rect, cv::Mat& sample) {
  IsRoiInRange(rect, img);
  cv::cvtColor(img(rect), sample, cv::COLOR_RGB2HSV_FULL);
  return cv::mean(sample)[0];
}

void ColorDetector::ForgetBlobs() {
  leftBlobs.clear();
  rightBlobs.clear();
}
