// The result window of the colloidal-gold locator: its outline, the lines in it, the white
// reference and the output images.
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <climits>
#include <cmath>

#include "analysis/core/Comparer.h"
#include "analysis/core/ImageLibCompat.h"
#include "analysis/gold/BlankTestWindow.h"
#include "analysis/gold/ImageLocationColloidalGold.h"
#include "analysis/gold/LineProfile.h"
#include "analysis/gold/TestSideReading.h"

namespace {

constexpr double kPi = 3.141592653;

// Keeps a rectangle that starts inside an image from running past its last column or row.
void clipToSize(cv::Rect& r, int cols, int rows) {
  if (r.x + r.width >= cols) r.width = cols - r.x - 1;
  if (r.y + r.height >= rows) r.height = rows - r.y - 1;
}

void keepOffTheEdge(cv::Rect& r) {
  if (r.x <= 0) r.x = 1;
  if (r.y <= 0) r.y = 1;
}

// Axis angle of a mark in radians, from its rotated rectangle.
double axisAngle(int height, int width, float angle) {
  const float base = height < width ? 0.f : -90.f;
  return (base - angle) * kPi / 180;
}

bool anyBelow(const cv::Scalar& deviation, double limit) {
  return deviation[0] < limit || deviation[1] < limit || deviation[2] < limit;
}

bool anyAbove(const cv::Scalar& deviation, double limit) {
  return deviation[0] > limit || deviation[1] > limit || deviation[2] > limit;
}

cv::Scalar deviationOf(const cv::Mat& patch) {
  cv::Scalar mean, deviation;
  cv::meanStdDev(patch, mean, deviation);
  return deviation;
}

// The white reference is uniform when its pixels vary little, or, on a grainy photo, when what
// varies is only the sensor's pixel-to-pixel noise: a stain or a line is wider than a pixel and
// survives the smoothing that takes most of that noise out. Grain beyond a phone's (shot noise 8
// at white leaves a deviation up to 8.2) is not forgiven: the lines are misread under it.
bool uniformWhite(const cv::Mat& patch) {
  constexpr double kMostDeviation = 3.0, kMostGrain = 9.0;
  const cv::Scalar deviation = deviationOf(patch);
  if (!anyAbove(deviation, kMostDeviation)) return true;
  if (anyAbove(deviation, kMostGrain)) return false;
  cv::Mat smoothed;
  cv::GaussianBlur(patch, smoothed, cv::Size(5, 5), 1.5, 1.5, cv::BORDER_REPLICATE);
  return !anyAbove(deviationOf(smoothed), kMostDeviation);
}

// The columns around the test patch where a test line could lie: two line widths either side,
// inside the window and off the control line (the patch itself always included).
cv::Rect testLineStretch(const cv::Rect& test, const cv::Rect& control, int windowWidth, bool flipped) {
  const int reach = 2 * control.width;
  int from = std::max(0, test.x - reach), to = std::min(windowWidth, test.x + test.width + reach);
  if (flipped)
    from = std::max(from, control.x + control.width);
  else
    to = std::min(to, control.x);
  from = std::min(from, test.x);
  to = std::max(to, test.x + test.width);
  return cv::Rect(from, test.y, to - from, test.height);
}

// The window's columns from its end on the small mark's side to one line width short of the
// control line, whose soft edge reaches past its box.
cv::Rect testSide(const cv::Rect& control, int windowWidth, bool flipped) {
  if (flipped) {
    const int from = std::min(windowWidth, control.x + 2 * control.width);
    return cv::Rect(from, control.y, windowWidth - from, control.height);
  }
  return cv::Rect(0, control.y, std::max(0, control.x - control.width), control.height);
}

}  // namespace

int ImageLocationColloidalGold::_retrieveCtAreaInfo() {
  const double tb = axisAngle(bigHeight, bigWidth, bigRect.angle);
  const double ts = axisAngle(smallHeight, smallWidth, smallRect.angle);
  const double sb = std::sin(tb), cb = std::cos(tb), ss = std::sin(ts), cs = std::cos(ts);
  // The further apart the marks, the further the window keeps from the big one.
  const double m = distanceRatio > 1.4 ? 1.25 : distanceRatio > 1.3 ? 1.2 : distanceRatio > 1.2 ? 1.15 : 1.1;
  const cv::Point2f big = bigRect.center, small = smallRect.center;
  if (big.x > small.x) {
    windowLeftEnd = cv::Point(static_cast<int>(small.x + cs * 1.7 * smallHalfLong),
                              static_cast<int>(small.y - ss * 1.7 * smallHalfLong));
    windowRightEnd =
        cv::Point(static_cast<int>(big.x - cb * m * bigHalfLong), static_cast<int>(big.y + sb * m * bigHalfLong));
  } else {
    windowLeftEnd =
        cv::Point(static_cast<int>(big.x + cb * m * bigHalfLong), static_cast<int>(big.y - sb * m * bigHalfLong));
    windowRightEnd = cv::Point(static_cast<int>(small.x - cs * 1.7 * smallHalfLong),
                               static_cast<int>(small.y + ss * 1.7 * smallHalfLong));
  }
  const int cols = cropImg.cols, rows = cropImg.rows;
  for (const cv::Point& p : {windowLeftEnd, windowRightEnd})
    if (p.x < 1 || p.x > cols - 2 || p.y < 1 || p.y > rows - 2) return GOLD_MARKS_NOT_FOUND;

  const cv::Point l = windowLeftEnd, r = windowRightEnd;
  const int length = static_cast<int>(std::sqrt((l.x - r.x) * (l.x - r.x) + (l.y - r.y) * (l.y - r.y)));
  const int thickness = static_cast<int>(1.5 * bigHalfShort);
  const cv::Size2f size = bigHeight < bigWidth ? cv::Size2f(length, thickness) : cv::Size2f(thickness, length);
  const cv::RotatedRect window(cv::Point2f(static_cast<int>((l.x + r.x) * 0.5), static_cast<int>((l.y + r.y) * 0.5)),
                               size, bigRect.angle);
  cv::Point2f corners[4];
  window.points(corners);
  std::vector<cv::Point> polygon;
  for (const cv::Point2f& c : corners) polygon.emplace_back(cvRound(c.x), cvRound(c.y));
  windowPolygon.clear();
  windowPolygon.push_back(polygon);

  cv::Rect br = cv::boundingRect(polygon);
  keepOffTheEdge(br);
  if (!(br.x < cols && br.y < rows && br.width < cols && br.height < rows)) return GOLD_OUT_OF_RANGE;
  clipToSize(br, cols, rows);
  // A window squeezed to nothing at the crop's edge has no lines to read.
  if (br.width <= 0 || br.height <= 0) return GOLD_OUT_OF_RANGE;

  // Only the window's box of the crop is read: the mask covers that box, not the whole crop.
  maskImg.create(br.size(), CV_8UC3);
  maskImg.setTo(clearColor);
  cv::drawContours(maskImg, windowPolygon, 0, fillColor, cv::FILLED, cv::LINE_8, cv::noArray(), INT_MAX, -br.tl());
  cv::bitwise_and(cropImg(br), maskImg, maskedImg);

  const cv::Mat& patch = maskedImg;
  const cv::Point2f c(static_cast<int>(patch.cols * 0.5), static_cast<int>(patch.rows * 0.5));
  cv::Mat rotated;
  cv::warpAffine(patch, rotated, cv::getRotationMatrix2D(c, _squareDeviation(bigRect.angle), 1.0), patch.size(),
                 cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(0));

  windowLongSide = static_cast<int>(std::max(window.size.width, window.size.height));
  windowShortSide = static_cast<int>(std::min(window.size.width, window.size.height));
  cv::Rect inner(static_cast<int>(c.x - 0.45 * windowLongSide), static_cast<int>(c.y - 0.45 * windowShortSide),
                 static_cast<int>(0.9 * windowLongSide), static_cast<int>(0.9 * windowShortSide));
  keepOffTheEdge(inner);
  if (rotated.cols < inner.width || rotated.rows < inner.height || inner.x > rotated.cols || inner.y > rotated.rows)
    return GOLD_OUT_OF_RANGE;
  clipToSize(inner, rotated.cols, rotated.rows);
  if (inner.width <= 0 || inner.height <= 0) return GOLD_OUT_OF_RANGE;
  ctWindow = rotated(inner);
  return GOLD_LOCATED;
}

int ImageLocationColloidalGold::_analyseLines() {
  std::vector<cv::Mat> channels;
  cv::split(ctWindow, channels);
  cv::Mat green = channels[1];
  cv::medianBlur(green, green, 3);
  cv::GaussianBlur(green, green, cv::Size(5, 5), 0, 0, cv::BORDER_DEFAULT);
  // Lines absorb green: they are darker in it than the membrane around them.
  cv::Mat lineMask;
  cv::adaptiveThreshold(green, lineMask, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY_INV, 37, 4.0);
  std::vector<std::vector<cv::Point>> contours;
  compat::findContours(lineMask, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE, cv::Point(0, 0));
  selector.CalContoursGf(cropImg, contours, lineCandidates);

  const double w = ctWindow.cols, h = ctWindow.rows;
  ContourGfList right, left, filled, tall, lines;
  selector.SelectContour(lineCandidates, right, 0.15 * w, 0.95 * w, GF_RIGHT);
  selector.SelectContour(right, left, 0.05 * w, 0.9 * w, GF_LEFT);
  selector.SelectContour(left, filled, 0.3, 1.15, GF_FILL_RATIO);
  selector.SelectContour(filled, tall, 0.7 * h, 1.1 * h, GF_HEIGHT);
  selector.SelectContour(tall, lines, 0.045 * w, 0.2 * w, GF_WIDTH);
  std::sort(lines.begin(), lines.end(), Comparer<GF_CENTER_X, false>());
  // A shadow's edge across the window passes the threshold on its dark side; a line is darker
  // than the window on both of its sides.
  lines.erase(std::remove_if(lines.begin(), lines.end(),
                             [&green](const ContourGfPair& p) {
                               return !DarkerThanBothSides(green, p.second->rotRect.boundingRect());
                             }),
              lines.end());

  if (lines.empty()) return GOLD_OUT_OF_RANGE;
  if (lines.size() >= 2) {
    // At most one line counts in each half: the one nearest the middle.
    const int half = ctWindow.cols / 2;
    const auto inLeftHalf = [half](const ContourGfPair& p) { return p.second->centerX <= half; };
    if (std::count_if(lines.begin(), lines.end(), inLeftHalf) >= 2) lines.erase(lines.begin());
    if (lines.size() - std::count_if(lines.begin(), lines.end(), inLeftHalf) >= 2) lines.pop_back();
  }
  if (lines.size() == 1) return _oneLineCase(*lines[0].second);
  if (lines.size() == 2) return _twoLineCase(*lines[0].second, *lines[1].second);
  return GOLD_NO_CONTROL_LINE;
}

int ImageLocationColloidalGold::_twoLineCase(const ContourGfExtend& left, const ContourGfExtend& right) {
  const int w = ctWindow.cols, h = ctWindow.rows;
  cv::Rect a = left.rotRect.boundingRect(), b = right.rotRect.boundingRect();
  // The white reference is a square midway between the lines.
  const int m = static_cast<int>(0.2 * (a.width + b.width));
  cv::Rect white(static_cast<int>(0.5 * (left.rotRect.center.x + right.rotRect.center.x)) - m,
                 static_cast<int>(0.5 * (left.rotRect.center.y + right.rotRect.center.y)) - m, 2 * m, 2 * m);
  keepOffTheEdge(a);
  keepOffTheEdge(b);
  keepOffTheEdge(white);
  clipToSize(a, w, h);
  clipToSize(b, w, h);
  if (white.x + 2 * m > w || white.y + 2 * m > h || 2 * m < minWindowSide) return GOLD_OUT_OF_RANGE;

  wbImg = ctWindow(white).clone();
  // leftImg is always the test line, the one nearer the small mark.
  (flipped ? rightImg : leftImg) = ctWindow(a).clone();
  (flipped ? leftImg : rightImg) = ctWindow(b).clone();

  // Only the control line must show gold's grain: a faint test line is as even as the membrane
  // in the red it hardly absorbs, and a region read reduced has little grain left.
  if (anyBelow(deviationOf(ctWindow(flipped ? a : b)), 1.0)) return GOLD_NO_CONTROL_LINE;
  if (!uniformWhite(wbImg)) return GOLD_WHITE_NOT_UNIFORM;
  return _savePaperImg();
}

int ImageLocationColloidalGold::_oneLineCase(const ContourGfExtend& line) {
  const int w = ctWindow.cols, h = ctWindow.rows;
  cv::Rect a = line.rotRect.boundingRect();
  keepOffTheEdge(a);
  if (a.y + a.height >= h) a.height = h - a.y - 1;
  if (a.x + a.width > w || a.y + a.height > h) return GOLD_OUT_OF_RANGE;

  // The control line lies on the side of the big mark.
  const int half = static_cast<int>(w * 0.5);
  const float c = line.rotRect.center.x;
  if (flipped ? !(c < half) : !(c > half)) return GOLD_NO_CONTROL_LINE;

  const int r = static_cast<int>(0.15 * windowShortSide);
  const cv::Point mid(static_cast<int>(0.5 * (windowLeftEnd.x + windowRightEnd.x)),
                      static_cast<int>(0.5 * (windowLeftEnd.y + windowRightEnd.y)));
  wbImg = srcImg(cv::Rect(roi.x + mid.x - r, roi.y + mid.y - r, 2 * r, 2 * r)).clone();

  // Where the test line would be: two or three line widths towards the small mark.
  int x;
  if (!flipped) {
    const int q = a.x / a.width;
    x = q >= 4 ? a.x - 3 * a.width : q == 3 ? a.x - 2 * a.width : 1;
  } else {
    const int q = (w - a.x) / a.width;
    x = q > 4 ? a.x + 3 * a.width : q == 4 ? a.x + 2 * a.width : a.x + a.width;
  }
  if (x + a.width > w) x = w - a.width;
  const cv::Rect test(x, a.y, a.width, a.height);

  if (anyBelow(deviationOf(ctWindow(a)), 3.0)) return GOLD_NO_CONTROL_LINE;
  if (!uniformWhite(wbImg)) return GOLD_WHITE_NOT_UNIFORM;

  // The card prints its lines at 30 % and 70 % of the window: the test line mirrors the control.
  const int testCentre = w - (a.x + a.width / 2);
  switch (ReadTestSide(ctWindow, testSide(a, w, flipped), a.width, testCentre)) {
    case TestSideReading::Line: negative = false; break;
    case TestSideReading::Undecided: return GOLD_WHITE_NOT_UNIFORM;
    case TestSideReading::Blank: negative = BlankTestPatch(ctWindow, test, testLineStretch(test, a, w, flipped)); break;
  }
  rightImg = ctWindow(a).clone();
  leftImg = ctWindow(test).clone();
  return _savePaperImg();
}

int ImageLocationColloidalGold::_savePaperImg() {
  const cv::Point2f big = bigRect.center, small = smallRect.center;
  // One point beyond the small mark, away from the big one, so the card's far end is included.
  float px = big.x > small.x ? small.x - 0.5f * (big.x - small.x) : small.x + 0.5f * (small.x - big.x);
  px = std::fabs(px);
  if (px < 1) px = 0;
  if (px > cropImg.cols) px = static_cast<float>(cropImg.cols);
  std::vector<cv::Point2f> points(bigCorners, bigCorners + 4);
  points.insert(points.end(), smallCorners, smallCorners + 4);
  points.emplace_back(px, small.y);

  cv::Rect br = cv::boundingRect(points);
  if (br.x <= 0) br.x = 0;
  if (br.y <= 0) br.y = 0;
  if (br.x > cropImg.cols || br.y > cropImg.rows) return GOLD_OUT_OF_RANGE;
  clipToSize(br, cropImg.cols, cropImg.rows);

  paperImg.release();
  paperImg = cropImg(br).clone();
  if (flipped) cv::flip(paperImg, paperImg, -1);
  cv::cvtColor(paperImg, paperImg, cv::COLOR_BGR2RGB);
  return GOLD_LOCATED;
}

void ImageLocationColloidalGold::DrawRect(bool bDraw) {
  if (srcImg.empty() || windowPolygon.empty() || !bDraw) return;
  cv::drawContours(srcImg, windowPolygon, 0, windowColor, 3, 1, cv::noArray(), 0, cv::Point(roi.x, roi.y));
}

void ImageLocationColloidalGold::_warpAffineImg(cv::Mat& img) {
  const cv::Point2f centre(static_cast<int>(img.cols * 0.5), static_cast<int>(img.rows * 0.5));
  cv::warpAffine(img, img, cv::getRotationMatrix2D(centre, _squareDeviation(bigRect.angle), 1.0), img.size(),
                 cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(0));
}
