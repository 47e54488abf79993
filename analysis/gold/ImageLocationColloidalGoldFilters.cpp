// The mark searches and the geometry, sharpness and colour filters of the colloidal-gold locator.
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

#include "analysis/core/Comparer.h"
#include "analysis/core/ImageLibCompat.h"
#include "analysis/gold/GoldSharpnessThresholds.h"
#include "analysis/gold/ImageLocationColloidalGold.h"
#include "analysis/gold/MarkTaper.h"

namespace {

// A row is flatter than this slope, a column steeper than kColumnSlope.
constexpr double kRowSlope = ImageLocationColloidalGold::ROW_SLOPE_LIMIT;
constexpr double kColumnSlope = 5.0;

// The hue ranges of the classes do not overlap, so the order of the tests does not matter.
int classify(double b, double g, double r, double h) {
  if (g > b && g > r && h >= 30.5 && h <= 85) return GOLD_MARK_GREEN;
  if (b > g && b > r && h >= 95 && h <= 139.5) return GOLD_MARK_BLUE;
  if (r > b && g > b && h >= 14 && h <= 29) return GOLD_MARK_YELLOW;
  return GOLD_MARK_NONE;
}

// The end marks differ in size by a factor of two to four; equal marks pass as well.
bool endMarksInProportion(double a, double b) {
  if (a > b) return 2 * b <= a && a <= 4 * b;
  if (b > a) return 2 * a <= b && b <= 4 * a;
  return true;
}

// The marks are printed equally wide across the row. Turned toward the camera, the card shows
// the nearer one larger in both directions: its area over the other's is the printed proportion
// times the square of their widths' ratio, which is taken out before the proportion is judged.
bool endMarksInProportion(const ContourGfExtend& a, const ContourGfExtend& b) {
  if (endMarksInProportion(a.area, b.area)) return true;
  const double acrossA = std::min(a.rotRect.size.width, a.rotRect.size.height);
  const double acrossB = std::min(b.rotRect.size.width, b.rotRect.size.height);
  if (acrossA <= 0 || acrossB <= 0) return false;
  const double nearer = (acrossA / acrossB) * (acrossA / acrossB);
  return endMarksInProportion(a.area / nearer, static_cast<double>(b.area));
}

// How tall a mark of a row is, or how wide a mark of a column, across the line (vx, vy, x0, y0)
// the marks lie on. A turned card turns each mark's box against the picture's rows, and a long
// mark's upright extent grows with its length: its rotated rectangle's extent across the line is
// what the card shows square. Marks within MIN_STRAIGHTENED_TURN of square keep their boxes'.
double acrossLine(const ContourGfExtend& mark, const cv::Vec4f& line) {
  const double vx = std::fabs(line[0]), vy = std::fabs(line[1]);
  const bool column = vy > vx;
  if (std::atan2(std::min(vx, vy), std::max(vx, vy)) * 180 / CV_PI < ImageLocationColloidalGold::MIN_STRAIGHTENED_TURN)
    return column ? mark.width : mark.height;
  const double t = mark.rotRect.angle * CV_PI / 180, c = std::cos(t), s = std::sin(t);
  const double nx = -line[1], ny = line[0];  // across the line
  return mark.rotRect.size.width * std::fabs(c * nx + s * ny) + mark.rotRect.size.height * std::fabs(c * ny - s * nx);
}

}  // namespace

int ImageLocationColloidalGold::_filterAndJudgeVertical(cv::Mat crop, cv::Mat bin, ContourGfList& marks,
                                                        bool& vertical) {
  vertical = false;
  ContourGfList found;
  std::vector<cv::Point> centres;
  if (_findColouredMarks(crop, bin, found, centres) != GOLD_LOCATED) return GOLD_MARKS_NOT_FOUND;

  cv::Vec4f line;
  cv::fitLine(centres, line, cv::DIST_L2, 0, 0.01, 0.01);
  const double slope = std::fabs(line[1] / (line[0] + 0.000001));
  if (slope > kRowSlope && slope < kColumnSlope) return GOLD_MARKS_NOT_FOUND;

  if (_selectEndMarks(found, line, marks, !(slope < kRowSlope)) != GOLD_LOCATED) return GOLD_MARKS_NOT_FOUND;
  if (slope > kColumnSlope) {
    vertical = true;
    return GOLD_LOCATED;
  }
  flipped = marks.front().second->area > marks.back().second->area;
  return GOLD_LOCATED;
}

int ImageLocationColloidalGold::_filterHorizonPaperByContours(cv::Mat crop, cv::Mat bin, ContourGfList& marks) {
  ContourGfList found;
  std::vector<cv::Point> centres;
  if (_findColouredMarks(crop, bin, found, centres) != GOLD_LOCATED) return GOLD_MARKS_NOT_FOUND;
  cv::Vec4f line;
  cv::fitLine(centres, line, cv::DIST_L2, 0, 0.01, 0.01);
  if (_selectEndMarks(found, line, marks, false) != GOLD_LOCATED) return GOLD_MARKS_NOT_FOUND;
  flipped = marks.front().second->area > marks.back().second->area;
  return GOLD_LOCATED;
}

int ImageLocationColloidalGold::_findColouredMarks(cv::Mat& crop, cv::Mat& bin, ContourGfList& found,
                                                   std::vector<cv::Point>& centres) {
  std::vector<std::vector<cv::Point>> contours;
  std::vector<cv::Vec4i> hierarchy;
  compat::findContours(bin, contours, hierarchy, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE, cv::Point(0, 0));
  selector.CalContoursGf(crop, contours, markCandidates);
  ContourGfList filled;
  selector.SelectContour(markCandidates, filled, 0.55, 1.1, GF_FILL_RATIO);
  if (contours.empty() || markCandidates.size() < 2 || filled.size() < 2) return GOLD_MARKS_NOT_FOUND;

  for (ContourGfPair& pair : filled) {
    if (_readPaperColor(pair.second) != expectedColor) continue;
    centres.emplace_back(pair.second->centerX, pair.second->centerY);
    found.push_back(pair);
  }
  return found.size() < 2 ? GOLD_MARKS_NOT_FOUND : GOLD_LOCATED;
}

int ImageLocationColloidalGold::_selectEndMarks(ContourGfList& found, const cv::Vec4f& line, ContourGfList& marks,
                                                bool column) {
  // Marks of a row are about as tall as the tallest, marks of a column about as wide as the
  // widest, each measured across the line they lie on.
  const auto across = [&line](const ContourGfPair& p) { return acrossLine(*p.second, line); };
  std::sort(found.begin(), found.end(),
            [&across](const ContourGfPair& a, const ContourGfPair& b) { return across(a) > across(b); });
  const double most = across(found.front());
  for (const ContourGfPair& p : found)
    if (0.725 * most <= across(p) && across(p) <= most) marks.push_back(p);
  if (marks.size() < 2) return GOLD_MARKS_NOT_FOUND;
  if (column)
    std::sort(marks.begin(), marks.end(), Comparer<GF_CENTER_Y, false>());
  else
    std::sort(marks.begin(), marks.end(), Comparer<GF_CENTER_X, false>());
  return endMarksInProportion(*marks.front().second, *marks.back().second) ? GOLD_LOCATED : GOLD_MARKS_NOT_FOUND;
}

int ImageLocationColloidalGold::_readPaperColor(ContourGfExtend* record) {
  if (record->centerX < 10 || record->centerY < 10) return GOLD_MARK_NONE;
  const cv::Rect r(record->centerX - 5, record->centerY - 5, 10, 10);
  const cv::Mat box = cropImg(r);
  const cv::Scalar bgr = cv::mean(box);
  // Each pixel converts on its own: the box's conversion is the whole crop's, there.
  cv::Mat hsv;
  cv::cvtColor(box, hsv, cv::COLOR_BGR2HSV);
  cv::Scalar hue, deviation;
  cv::meanStdDev(hsv, hue, deviation);
  return classify(bgr[0], bgr[1], bgr[2], hue[0]);
}

int ImageLocationColloidalGold::_readPaperColor(cv::Mat& patch) {
  cv::blur(patch, patch, cv::Size(3, 3), cv::Point(-1, -1), cv::BORDER_DEFAULT);
  const cv::Scalar bgr = cv::mean(patch);
  cv::cvtColor(patch, patch, cv::COLOR_BGR2HSV);
  std::vector<cv::Mat> channels;
  cv::split(patch, channels);
  cv::Scalar hue, deviation;
  cv::meanStdDev(channels[0], hue, deviation);
  // A patch of mixed hues is no mark.
  if (deviation[0] >= 35.0) return GOLD_MARK_NONE;
  return classify(bgr[0], bgr[1], bgr[2], hue[0]);
}

int ImageLocationColloidalGold::_filterAndSaveLocatorsInfo(cv::Mat sat, ContourGfList marks) {
  const ContourGfExtend& big = *(flipped ? marks.front() : marks.back()).second;
  const ContourGfExtend& small = *(flipped ? marks.back() : marks.front()).second;

  bigRect = big.rotRect;
  bigWidth = static_cast<int>(bigRect.size.width);
  bigHeight = static_cast<int>(bigRect.size.height);
  bigHalfLong = static_cast<int>(std::max(bigWidth, bigHeight) * 0.5);
  bigHalfShort = static_cast<int>(std::min(bigWidth, bigHeight) * 0.5);
  bigRect.points(bigCorners);
  smallRect = small.rotRect;
  smallWidth = static_cast<int>(smallRect.size.width);
  smallHeight = static_cast<int>(smallRect.size.height);
  smallHalfLong = static_cast<int>(std::max(smallWidth, smallHeight) * 0.5);
  smallHalfShort = static_cast<int>(std::min(smallWidth, smallHeight) * 0.5);
  smallRect.points(smallCorners);

  const cv::Point2f between = bigRect.center - smallRect.center;
  const float distance = std::sqrt(between.x * between.x + between.y * between.y);
  distanceRatio = distance / (2.0 * bigHalfLong);
  if (distanceRatio < 1.0 || distanceRatio > 1.7) return GOLD_MARKS_NOT_FOUND;

  // The small mark is a bar, and both marks are equally wide across.
  const int a = smallHalfShort, e = bigHalfShort;
  const double d = a + 0.01;
  if (smallHalfLong / d > 5 || smallHalfLong / d < 1.4 || !_equallyWide(e, a)) return GOLD_MARKS_NOT_FOUND;

  const cv::Point2f bc = bigRect.center, sc = smallRect.center;
  const cv::Rect r1(static_cast<int>(bc.x - e), static_cast<int>(bc.y - 1.8 * e), 2 * e, static_cast<int>(3.6 * e));
  const cv::Rect r2(static_cast<int>(sc.x - a), static_cast<int>(sc.y - 1.8 * a), 2 * a, static_cast<int>(3.6 * a));
  // Beside the small mark, on the side of the big one: the patch crosses the mark's inner end.
  const double sideX = bc.x > sc.x ? sc.x + 0.75 * smallHalfLong : sc.x - 1.25 * smallHalfLong;
  const cv::Rect r3(static_cast<int>(sideX), static_cast<int>(sc.y - 0.5 * a), 2 * a, a);

  const int cols = cropImg.cols, rows = cropImg.rows;
  if (!(r1.x >= 1 && r1.x + 2 * e < cols && r1.y >= 1 && r2.x >= 1 && r1.y + r1.height < rows && r2.x + 2 * a < cols &&
        r2.y >= 1 && r2.y + r2.height < rows && r3.x >= 1 && r3.x + 2 * a < cols && r3.y >= 1 && r3.y + a < rows))
    return GOLD_MARKS_NOT_FOUND;

  // A turned card turns its marks' edges against the patches' rows, which spreads every edge
  // over several rows: the patches are then cut from the picture straightened by each mark's
  // own angle. Marks that lie square keep the plain crops.
  const double bigTurn = _squareDeviation(bigRect.angle), smallTurn = _squareDeviation(smallRect.angle);
  if ((std::abs(bigTurn) < MIN_STRAIGHTENED_TURN && std::abs(smallTurn) < MIN_STRAIGHTENED_TURN)) {
    sidePatch = sat(r3).t();
    bigPatch = sat(r1);
    smallPatch = sat(r2);
    return GOLD_LOCATED;
  }
  bigPatch = _straightenedPatch(sat, bc, r1 - cv::Point(cvFloor(bc.x), cvFloor(bc.y)), bigTurn);
  smallPatch = _straightenedPatch(sat, sc, r2 - cv::Point(cvFloor(sc.x), cvFloor(sc.y)), smallTurn);
  sidePatch = _straightenedPatch(sat, sc, r3 - cv::Point(cvFloor(sc.x), cvFloor(sc.y)), smallTurn).t();
  return GOLD_LOCATED;
}

bool ImageLocationColloidalGold::_equallyWide(int bigHalf, int smallHalf) const {
  const double d = smallHalf + 0.01;
  if (std::abs(bigHalf - smallHalf) / d <= MOST_WIDTH_DIFFERENCE) return true;
  // Held further off square, the nearer end shows wider still, and the big mark narrows along its
  // length as much: its width carried to the small mark's place is what the small mark should
  // show, as a square card shows it.
  const double carried = MarkWidthCarried(binImg, bigRect, smallRect.center);
  if (carried < 1 / MOST_CARRIED_WIDTH || carried > MOST_CARRIED_WIDTH) return false;
  return std::abs(bigHalf * carried - smallHalf) / d <= MOST_CARRIED_WIDTH_DIFFERENCE;
}

double ImageLocationColloidalGold::_squareDeviation(double degrees) {
  // Rectangles come with angles in [-90, 0): -90 and 0 both lie square.
  return degrees < -45 ? degrees + 90 : degrees;
}

cv::Mat ImageLocationColloidalGold::_straightenedPatch(const cv::Mat& plane, cv::Point2f centre, const cv::Rect& offset,
                                                       double degrees) {
  // Patch pixel (x, y) reads the plane at centre + R(degrees) (offset + (x, y)).
  const double t = degrees * CV_PI / 180, c = std::cos(t), s = std::sin(t);
  const double ox = offset.x, oy = offset.y;
  const cv::Matx23d patchToPlane(c, -s, centre.x + c * ox - s * oy, s, c, centre.y + s * ox + c * oy);
  cv::Mat patch;
  cv::warpAffine(plane, patch, patchToPlane, offset.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                 cv::BORDER_REPLICATE);
  return patch;
}

int ImageLocationColloidalGold::_filterByDefinition() {
  if (_sharpEnough(bigPatch, smallPatch, sidePatch, definition)) return GOLD_LOCATED;
  // A phone's JPEG keeps colour at half the resolution (4:2:0), and the saturation these patches
  // hold then spreads every edge over twice the rows: a photo that fails at full resolution is
  // judged again at that half resolution, where the same limits hold for a sharp mark.
  for (const cv::Mat* patch : {&bigPatch, &smallPatch, &sidePatch})
    if (patch->rows < 2 || patch->cols < 2) return GOLD_NOT_SHARP;
  cv::Mat big, small, side;
  for (auto [from, to] :
       {std::make_pair(&bigPatch, &big), std::make_pair(&smallPatch, &small), std::make_pair(&sidePatch, &side)})
    cv::resize(*from, *to, cv::Size(), 0.5, 0.5, cv::INTER_AREA);
  double halfDefinition = 0.0;
  if (!_sharpEnough(big, small, side, halfDefinition)) return GOLD_NOT_SHARP;
  return GOLD_LOCATED;
}

bool ImageLocationColloidalGold::_sharpEnough(cv::Mat& big, cv::Mat& small, cv::Mat& side, double& bigRatio) {
  double jumpBig, jumpSmall, jumpSide;
  int aboveBig, aboveSmall, aboveSide, brightBig, brightSmall, brightSide;
  bigRatio = _calImgDefinition(big, jumpBig, aboveBig, brightBig);
  const double ratioSmall = _calImgDefinition(small, jumpSmall, aboveSmall, brightSmall);
  const double ratioSide = _calImgDefinition(side, jumpSide, aboveSide, brightSide);

  const GoldSharpnessThresholds& limits = GoldSharpnessThresholds::Shared();
  return !(std::max({bigRatio, ratioSmall, ratioSide}) < limits.minEdgeRatio ||
           std::max({jumpBig, jumpSmall, jumpSide}) < limits.minEdgeJump ||
           std::min({aboveBig, aboveSmall, aboveSide}) > limits.maxRowsAboveMean ||
           std::max({brightBig, brightSmall, brightSide}) < 3);
}

double ImageLocationColloidalGold::_calImgDefinition(cv::Mat& img, double& maxJump, int& rowsAboveMean,
                                                     int& brightRows) {
  maxJump = 0.0;
  rowsAboveMean = 0;
  brightRows = 0;
  if (img.empty()) return 0.0;

  cv::Mat gx, gy, g;
  cv::Scharr(img, gx, CV_16S, 1, 0, 1.0, 0.0, cv::BORDER_DEFAULT);
  cv::Scharr(img, gy, CV_16S, 0, 1, 1.0, 0.0, cv::BORDER_DEFAULT);
  cv::absdiff(gx, cv::Scalar::all(0), gx);
  cv::absdiff(gy, cv::Scalar::all(0), gy);
  cv::add(gx, gy, g);
  g.convertTo(g, CV_8U, 0.25, 0.0);
  const double mean = cv::sum(g)[0] / (g.rows * g.cols + 0.001);

  double ratio = 0.0, prev = 0.0, v = 0.0;
  for (int y = 0; y < g.rows; ++y) {
    // The profile carries the previous row's value, divided by the width, into each row.
    v = (v + cv::sum(g.row(y))[0]) / g.cols;
    if (prev == 0.0 || v < 10.0) {
      prev = v + 0.00001;
      continue;
    }
    if (v > mean) rowsAboveMean += 1;
    if (v > 185.0) brightRows += 1;
    const double jump = std::fabs(v - prev);
    if (jump > maxJump) {
      maxJump = jump;
      ratio = std::max(prev, v) / (std::min(prev, v) + 0.0001);
    }
    prev = v;
  }
  return ratio;
}

int ImageLocationColloidalGold::_filterByLocatorColor() {
  const int s = bigHalfShort, t = smallHalfShort;
  const cv::Rect big(static_cast<int>(bigRect.center.x - s), static_cast<int>(bigRect.center.y - s / 2), 2 * s, s);
  const cv::Rect small(static_cast<int>(smallRect.center.x - t / 2), static_cast<int>(smallRect.center.y - t / 2), t,
                       t);
  // Of the balanced crop only the two patches are read, each blurred with the pixel around it,
  // and the balance works pixel by pixel: the box around both with that pixel is balanced
  // alone, the patches read in it as in the whole balanced crop.
  const auto withRing = [](const cv::Rect& r) { return cv::Rect(r.x - 1, r.y - 1, r.width + 2, r.height + 2); };
  const cv::Rect box = (withRing(big) | withRing(small)) & cv::Rect(0, 0, cropImg.cols, cropImg.rows);
  cv::Mat& balanced = balancedImg;
  _autoWhitebalance(cropImg, box, balanced);
  const int code = _judgeMarkColor(balanced, big - box.tl());
  if (code != GOLD_LOCATED) return code;
  return _judgeMarkColor(balanced, small - box.tl());
}

int ImageLocationColloidalGold::_judgeMarkColor(const cv::Mat& balanced, const cv::Rect& patch) {
  cv::Mat view = balanced(patch);
  locatorColor = _readPaperColor(view);
  if (locatorColor == GOLD_MARK_NONE) return GOLD_COLOUR_UNKNOWN;
  if (locatorColor == expectedColor) return GOLD_LOCATED;
  return locatorColor == GOLD_MARK_GREEN    ? GOLD_GREEN_UNEXPECTED
         : locatorColor == GOLD_MARK_YELLOW ? GOLD_YELLOW_UNEXPECTED
                                            : GOLD_BLUE_UNEXPECTED;
}

void ImageLocationColloidalGold::_autoWhitebalance(const cv::Mat& src, const cv::Rect& box, cv::Mat& dst) {
  const cv::Scalar m = cv::mean(src);
  const double k = (m[0] + m[1] + m[2]) / 3;
  if (box.empty()) {
    dst.release();  // nothing to read: a patch read in it is refused as outside the crop
    return;
  }
  cv::split(src(box), balancePlanes);
  for (int i = 0; i < 3; ++i) cv::convertScaleAbs(balancePlanes[i], balancePlanes[i], k / m[i], 0);
  cv::merge(balancePlanes, dst);
}
