#include "analysis/drychem/ImgLocateDryChemistry.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/core/CardArea.h"
#include "analysis/core/Comparer.h"
#include "analysis/core/ImageLibCompat.h"
#include "analysis/core/RowPerspective.h"
#include "analysis/drychem/MarkRows.h"
#include "analysis/drychem/MarkSearchArea.h"

ImgLocateDryChemistry::ImgLocateDryChemistry() { initPaperConfig(); }

// The contour records and the configurations are held by raw pointers and belong to this object.
ImgLocateDryChemistry::~ImgLocateDryChemistry() {
  releaseContoursGf(contoursGf);
  for (auto& entry : paperConfigs) delete entry.second;
}

// The key is the mark colour. Contours whose colour has no entry here are dropped before the marks
// are chosen, so a new colour needs an entry as well as a rule in readLocatorColor.
void ImgLocateDryChemistry::initPaperConfig() {
  paperConfigs[LOCATOR_GREEN] = new PaperConfig(LOCATOR_GREEN, 15, 46, 2.0, 3.0, 20.7, 2.0, 0.6);
  paperConfigs[LOCATOR_RED] = new PaperConfig(LOCATOR_RED, 14, 50, 2.25, 3.5, 21.3, 2.0, 0.6);
  paperConfigs[LOCATOR_BLUE] = new PaperConfig(LOCATOR_BLUE, 4, 13, 2.0, 3.0, 8.4, 2.4, 1.2);
}

cv::Mat& ImgLocateDryChemistry::GetPosition(cv::Mat& image, cv::Rect& roi, bool bDraw, cv::Scalar& scalar,
                                            std::vector<cv::Point>& points, cv::Mat& region, bool pictureOnFailure) {
  // A view into the image, not a copy, so nothing may be drawn on the image until locating is
  // over. The library refuses a roi that reaches outside the image.
  const cv::Mat source = image(roi);
  // A second run is worth its time only if some contour was too large to be a mark and the region
  // is longer than the limit; otherwise the scale would not be below 1.
  if (locateIn(source, scalar, points) == DRY_CHEMISTRY_NO_MARK_PAIR && oversizedMarks > 0 &&
      std::max(roi.width, roi.height) > LIMITS_REGION_LENGTH)
    locateReduced(source, scalar, points);

  // The picture is the image itself, drawn on once nothing reads it any more: the region is
  // taken first, and a failed automatic pass leaves the image to the next locator untouched.
  if (errorCode == DRY_CHEMISTRY_LOCATED) image(roi).copyTo(region);
  if (errorCode == DRY_CHEMISTRY_LOCATED || pictureOnFailure)
    cv::rectangle(image, cv::Point(roi.x, roi.y), cv::Point(roi.x + roi.width, roi.y + roi.height),
                  cv::Scalar(0, 255, 0, 255), 2, cv::LINE_8, 0);
  if (errorCode == DRY_CHEMISTRY_LOCATED && bDraw) {
    // By now pitch is in pixels of the full region, even after a reduced run.
    const int radius = static_cast<int>(pitch * 0.5);
    // Every point but the last, the white sample.
    for (size_t i = 0; i + 1 < points.size(); ++i)
      cv::circle(image, cv::Point(roi.x + points[i].x, roi.y + points[i].y), radius, cv::Scalar(0, 0, 255, 255), 3,
                 cv::LINE_8, 0);
  }
  // Freed once, after either run: a second run has already replaced the records of the first.
  releaseContoursGf(contoursGf);
  // The marks pointed into the records just deleted.
  leftMark = rightMark = ContourGfPair(nullptr, nullptr);
  return image;
}

int ImgLocateDryChemistry::locateIn(const cv::Mat& region, cv::Scalar& scalar, std::vector<cv::Point>& points) {
  medianOfRegion(region);
  saturationBands.Convert(bgrImg, saturationImg);
  cv::Mat unread;
  cv::Rect whole(0, 0, region.cols, region.rows);
  searchArea.release();
  const int code = processImage(saturationImg, unread, unread, whole, false, false, scalar, points);
  if (code == DRY_CHEMISTRY_LOCATED) return code;
  // A table around the strip's card as saturated as the marks takes the region's threshold:
  // the marks again, on the card's own area only. A miss there leaves what the whole region
  // showed, but marks too large on the card still send the region to be reduced.
  const int oversizedInRegion = oversizedMarks;
  // The search turns the plane once it has a pair of marks the right distance apart.
  if (code != DRY_CHEMISTRY_NO_MARK_PAIR && code != DRY_CHEMISTRY_WRONG_DISTANCE)
    saturationBands.Convert(bgrImg, saturationImg);
  cv::threshold(saturationImg, binImg, 128, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
  const cv::Mat card = CardAreaBesideTable(bgrImg, saturationImg, binImg);
  if (!card.empty()) {
    // The card's bright paper alone leaves out its part in a shadow, and a mark there. The
    // marks are then told at the level the lit card shows them at.
    searchLevel = OtsuLevelUnder(saturationImg, card);
    searchArea = CardWithShade(card, bgrImg, saturationImg, searchLevel);
    cv::Scalar onCardScalar = scalar;
    std::vector<cv::Point> onCardPoints;
    const int onCard = processImage(saturationImg, unread, unread, whole, false, false, onCardScalar, onCardPoints);
    searchArea.release();
    if (onCard == DRY_CHEMISTRY_LOCATED) {
      scalar = onCardScalar;
      points = std::move(onCardPoints);
      return errorCode;
    }
  }
  oversizedMarks = std::max(oversizedMarks, oversizedInRegion);
  return errorCode = code;
}

int ImgLocateDryChemistry::locateReduced(const cv::Mat& region, cv::Scalar& scalar, std::vector<cv::Point>& points) {
  const double scale = static_cast<double>(LIMITS_REGION_LENGTH) / std::max(region.cols, region.rows);
  // At this smaller size the working images no longer match the lent ones, so create gives this
  // locator matrices of its own and the shared set stays as it is.
  cv::Mat reduced;
  cv::resize(region, reduced, cv::Size(), scale, scale, cv::INTER_AREA);
  if (locateIn(reduced, scalar, points) != DRY_CHEMISTRY_LOCATED) return errorCode;
  // A reduced pixel's centre lies at (p + 0.5) / scale in the region.
  for (cv::Point& p : points)
    p = cv::Point(static_cast<int>((p.x + 0.5) / scale), static_cast<int>((p.y + 0.5) / scale));
  // Besides the points, pitch and paperHeight are the pixel lengths the caller reads, so they are
  // scaled back too. The white mean and the sharpness are not lengths and stay as measured.
  pitch /= scale;
  paperHeight = static_cast<int>(paperHeight / scale);
  return errorCode;
}

void ImgLocateDryChemistry::medianOfRegion(const cv::Mat& region) {
  // A band of rows at a time, read with the filter's reach of rows around it: the filter repeats
  // the edge rows of what it is given, which are the region's own only at the region's edges,
  // so the rows kept of each band come out as in the whole region. Nothing region-sized is made
  // but bgrImg (the library would also filter a fresh copy of a region filtered in place).
  const int reach = MEDIAN_BLUR_SIZE / 2;
  bgrImg.create(region.size(), CV_8UC3);
  // The rows read around a band count towards its byte budget. A region 1000 pixels wide allows
  // 524288 / 3000 = 174 rows, less the reach above and below.
  const int band = std::max(1, std::min(region.rows, SaturationBands::BandRows(region.cols, 3) - 2 * reach));
  bandIn.create(band + 2 * reach, region.cols, CV_8UC3);
  bandOut.create(bandIn.size(), CV_8UC3);
  // The first band is converted even when the region is empty: the conversion refuses it.
  for (int y = 0; y == 0 || y < region.rows; y += band) {
    const int n = std::min(band, region.rows - y);
    // Clamped to the region, so the first band has no extra rows above it and the last none below.
    const int from = std::max(0, y - reach), to = std::min(region.rows, y + n + reach);
    // Cut to the rows really read; otherwise the filter would also see rows left over from the
    // band before.
    cv::Mat in = bandIn.rowRange(0, to - from), out = bandOut.rowRange(0, to - from);
    cv::cvtColor(region.rowRange(from, to), in, cv::COLOR_BGRA2BGR);
    cv::medianBlur(in, out, MEDIAN_BLUR_SIZE);
    // Skips the extra rows above the band. With a reach of 2 and y = 170, reading began at row 168
    // and the kept rows begin at row 2 of out.
    out.rowRange(y - from, y - from + n).copyTo(bgrImg.rowRange(y, y + n));
  }
}

int ImgLocateDryChemistry::processImage(cv::Mat& sat, cv::Mat&, cv::Mat&, cv::Rect& roi, bool, bool, cv::Scalar& scalar,
                                        std::vector<cv::Point>& points) {
  errorCode = DRY_CHEMISTRY_LOCATED;
  double slope = 0;
  if (analyseLocatorColor(sat, slope) == LOCATOR_NONE) return errorCode = DRY_CHEMISTRY_NO_MARK_PAIR;
  if (!verifyDistance()) return errorCode = DRY_CHEMISTRY_WRONG_DISTANCE;
  sat = warpAffineImg(sat);
  if (!analyseDefinition(sat, roi)) return errorCode = DRY_CHEMISTRY_NOT_SHARP;
  paperHeight = static_cast<int>((leftAcross + rightAcross) * 0.5);

  // The strip line runs through the mark centres; start and end are the marks' inner edges.
  const cv::Point2f left = leftRot.center;
  const cv::Point2f right = rightRot.center;
  const int dx = static_cast<int>(right.x - left.x);
  const int dy = static_cast<int>(right.y - left.y);
  const int halfLeft = static_cast<int>(leftAlong * 0.5);
  const int halfRight = static_cast<int>(rightAlong * 0.5);
  cv::Point start, end;
  double slopeOfLine = 0;
  if (std::abs(dy) <= LEVEL_DY) {
    start = cv::Point(static_cast<int>(left.x + halfLeft), static_cast<int>(left.y));
    end = cv::Point(static_cast<int>(right.x - halfRight), static_cast<int>(right.y));
  } else {
    const double squares = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
    const double share = static_cast<double>(dy) * dy / squares;
    const double s = std::sqrt(share);
    const double c = std::sqrt(1 - share);
    slopeOfLine = static_cast<double>(dy) / dx;
    // Rising (u < 0) or falling (u > 0) to the right: the inner edges lie up or down the line.
    const double sign = slopeOfLine < 0 ? -1.0 : 1.0;
    start = cv::Point(static_cast<int>(left.x + c * halfLeft), static_cast<int>(left.y + sign * s * halfLeft));
    end = cv::Point(static_cast<int>(right.x - c * halfRight), static_cast<int>(right.y - sign * s * halfRight));
  }
  const double u = slopeOfLine;
  pitch = static_cast<double>(end.x - start.x) / curConfig->stripUnits;

  points.clear();
  const double firstPad = pitch * curConfig->firstPadUnits;
  const cv::Point first(static_cast<int>(start.x + firstPad), static_cast<int>(start.y + u * firstPad));
  points.push_back(first);
  const double step = pitch * curConfig->padStepUnits;
  double along = 0;
  for (int i = 1; i < curConfig->padCount; ++i) {
    along += step;
    points.emplace_back(static_cast<int>(first.x + along), static_cast<int>(first.y + u * along));
  }
  const double farScale = placeThroughPerspective(first, step, u, points);

  // The white sample lies beyond the big mark.
  const int k = static_cast<int>(firstPad * SAMPLE_DISTANCE);
  cv::Point sample = leftIsBig ? cv::Point(start.x - k, static_cast<int>(start.y - u * k))
                               : cv::Point(end.x + k, static_cast<int>(end.y + u * k));
  if (farScale != 1.0) {
    // Beyond the big mark the same perspective holds.
    const cv::Point2f left = leftRot.center;
    const int span = static_cast<int>(rightRot.center.x - left.x);
    const double along = PerspectiveAlong(sample.x - left.x, span, farScale) + left.x - sample.x;
    sample = cv::Point(static_cast<int>(sample.x + along), static_cast<int>(sample.y + u * along));
  }
  if (sample.x < SAMPLE_MARGIN || sample.x + SAMPLE_HALF >= roi.width - 1 || sample.y < SAMPLE_MARGIN ||
      sample.y + SAMPLE_HALF >= roi.height - 1)
    return errorCode = DRY_CHEMISTRY_NOT_SHARP;
  // Pads too narrow for the square the app reads around each point are refused as a sample
  // point outside the region is: their colours would be read partly off the pads.
  if (padSide() < MIN_PAD_SIDE) return errorCode = DRY_CHEMISTRY_NOT_SHARP;
  scalar = cv::mean(bgrImg(cv::Rect(sample.x - SAMPLE_HALF, sample.y - SAMPLE_HALF, 2 * SAMPLE_HALF, 2 * SAMPLE_HALF)));

  // Pads are listed from the small mark's end.
  if (leftIsBig) std::reverse(points.begin(), points.end());
  points.push_back(sample);
  score = SCORE_LOCATED;
  savePaperImg();
  errorCode = DRY_CHEMISTRY_LOCATED;
  return errorCode;
}

double ImgLocateDryChemistry::padSide() const {
  // The strip's height in units: the marks' centres lie markDistance heights apart, their inner
  // edges stripUnits units, and between the two lie the marks' halves along the strip.
  const PaperConfig& c = *curConfig;
  const double heightUnits = c.stripUnits / (c.markDistance - (c.bigMarkRatio + c.smallMarkRatio) / 2);
  return PAD_SHARE_OF_HEIGHT * heightUnits * pitch;
}

// Measures the distance in mark sizes, which makes the check independent of the photo's scale.
// With a mark size of 20 and a configured distance of 20.7, the ideal is 414 pixels.
bool ImgLocateDryChemistry::verifyDistance() {
  const cv::Point2f& left = leftRot.center;
  const cv::Point2f& right = rightRot.center;
  const float dx = right.x - left.x;
  const float dy = right.y - left.y;
  const double distance = std::sqrt(static_cast<double>(static_cast<int>(dx * dx)) + static_cast<int>(dy * dy));
  // The shorter side of each mark is taken, then the larger of the two.
  const int markSize = std::max(static_cast<int>(std::min(leftRot.size.width, leftRot.size.height)),
                                static_cast<int>(std::min(rightRot.size.width, rightRot.size.height)));
  return std::abs(distance - curConfig->markDistance * markSize) <= DISTANCE_TOLERANCE * markSize;
}

int ImgLocateDryChemistry::analyseLocatorColor(cv::Mat& sat, double& slope) {
  oversizedMarks = 0;
  cv::Mat& bin = binImg;
  if (searchArea.empty()) {
    cv::threshold(sat, bin, 128, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
  } else {
    cv::threshold(sat, bin, searchLevel, 255, cv::THRESH_BINARY);
    bin &= searchArea;
  }
  cv::morphologyEx(bin, bin, cv::MORPH_OPEN,
                   cv::getStructuringElement(cv::MORPH_RECT, cv::Size(OPEN_KERNEL_SIZE, OPEN_KERNEL_SIZE)),
                   cv::Point(-1, -1), 1);
  // Only the records are used after this call; their contour pointers are not followed.
  std::vector<std::vector<cv::Point>> contours;
  std::vector<cv::Vec4i> hierarchy;
  compat::findContours(bin, contours, hierarchy, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  releaseContoursGf(contoursGf);
  selector.CalContoursGf(bgrImg, contours, contoursGf);
  if (contoursGf.size() < 2) return LOCATOR_NONE;

  const double width = sat.cols;
  ContourGfList insideRight, inside, sized, shaped, filled, coloured, comparable;
  selector.SelectContour(contoursGf, insideRight, EDGE_MARGIN * width, (1 - EDGE_MARGIN) * width, GF_RIGHT);
  selector.SelectContour(insideRight, inside, EDGE_MARGIN * width, (1 - EDGE_MARGIN) * width, GF_LEFT);
  oversizedMarks = static_cast<int>(std::count_if(
      inside.begin(), inside.end(), [](const ContourGfPair& pair) { return pair.second->area > MAX_MARK_AREA; }));
  selector.SelectContour(inside, sized, MIN_MARK_AREA, MAX_MARK_AREA, GF_AREA);
  if (sized.size() < 2) return LOCATOR_NONE;
  selector.SelectContour(sized, shaped, MIN_SIDE_RATIO, MAX_SIDE_RATIO, GF_SIDE_RATIO);
  if (shaped.size() < 2) return LOCATOR_NONE;
  selector.SelectContour(shaped, filled, MIN_FILL_RATIO, MAX_FILL_RATIO, GF_FILL_RATIO);
  if (filled.size() < 2) return LOCATOR_NONE;
  for (const ContourGfPair& pair : filled)
    if (paperConfigs.count(static_cast<LocatorColor>(readLocatorColor(*pair.second)))) coloured.push_back(pair);
  if (coloured.size() < 2) return LOCATOR_NONE;

  std::sort(coloured.begin(), coloured.end(), Comparer<GF_AREA, true>());
  const double largest = coloured.front().second->area;
  // The marks are printed equally wide across the strip; under perspective the nearer one looks
  // larger both ways, so a mark's area also counts with the square of the widths' ratio taken
  // out, for ratios a card turned up to about 20 degrees shows. The widths are taken across the
  // row as the largest mark lies, so that turning the strip in the photo adds nothing.
  const cv::Point2d across = RowNormal(coloured.front().second->rotRect);
  const double largestAcross = RowsAcross(*coloured.front().first, across);
  const auto comparableArea = [largest](double a) {
    return MIN_AREA_SHARE * largest <= a && a <= MAX_AREA_SHARE * largest;
  };
  for (const ContourGfPair& pair : coloured) {
    const double area = pair.second->area, rows = RowsAcross(*pair.first, across);
    const double nearer = rows > 0 ? largestAcross / rows : 0;
    const bool seenNearer = nearer > 1 && nearer <= MOST_PERSPECTIVE_WIDTHS && comparableArea(area * nearer * nearer);
    if (comparableArea(area) || seenNearer) comparable.push_back(pair);
  }
  if (comparable.size() < 2) return LOCATOR_NONE;

  std::vector<cv::Point> centres;
  for (const ContourGfPair& pair : comparable) centres.emplace_back(pair.second->centerX, pair.second->centerY);
  cv::Vec4f line;
  cv::fitLine(centres, line, cv::DIST_L2, 0, 0.01, 0.01);
  slope = std::abs(line[1] / (line[0] + 1e-06));
  if (slope > MAX_SLOPE) return LOCATOR_NONE;

  // Only the outermost two are the strip's marks; any between them only steady the line.
  std::sort(comparable.begin(), comparable.end(), Comparer<GF_CENTER_X, false>());
  leftMark = comparable.front();
  rightMark = comparable.back();
  leftRot = leftMark.second->rotRect;
  rightRot = rightMark.second->rotRect;
  const int leftColor = readLocatorColor(*leftMark.second);
  const int rightColor = readLocatorColor(*rightMark.second);
  if (leftColor == LOCATOR_NONE || leftColor != rightColor) return LOCATOR_NONE;
  paperColor = leftColor;
  curConfig = paperConfigs.at(static_cast<LocatorColor>(leftColor));
  return leftColor;
}

// The largest share wins, but only strictly. Ties fall through to the last test, which accepts
// green if red is low, blue high enough and green to blue within its limits.
int ImgLocateDryChemistry::readLocatorColor(const ContourGfExtend& record) {
  const double r = record.redRatio, g = record.greenRatio, b = record.blueRatio;
  if (g > r && g > b) return LOCATOR_GREEN;
  if (r > g && r > b) return LOCATOR_RED;
  if (b > r && b > g) return LOCATOR_BLUE;
  const double greenToBlue = g / (b + 1e-05);
  if (r < TIE_MAX_RED && b > TIE_MIN_BLUE && greenToBlue >= TIE_MIN_GREEN_BLUE && greenToBlue <= TIE_MAX_GREEN_BLUE)
    return LOCATOR_GREEN;
  return LOCATOR_NONE;
}

// Deletes the records and empties the list, so a second call on the same list does nothing.
void ImgLocateDryChemistry::releaseContoursGf(ContourGfList& list, int) {
  for (ContourGfPair& pair : list) delete pair.second;
  list.clear();
}

cv::Mat ImgLocateDryChemistry::levelTurn(cv::Size image) const {
  // Ties take the right mark, as the big-mark decision does.
  double angle = leftMark.second->area > rightMark.second->area ? leftRot.angle : rightRot.angle;
  if (angle < -45) angle += 90;
  const cv::Point2f centre(static_cast<float>(static_cast<int>(image.width * 0.5)),
                           static_cast<float>(static_cast<int>(image.height * 0.5)));
  return cv::getRotationMatrix2D(centre, angle, 1.0);
}

cv::Mat& ImgLocateDryChemistry::warpAffineImg(cv::Mat& img) {
  cv::warpAffine(img, turnedImg, levelTurn(img.size()), img.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                 cv::Scalar(0));
  turnedImg.copyTo(img);
  return img;
}

namespace {

// Halves go to the even neighbour in the default rounding mode: 22.5 gives 22 and 23.5 gives 24.
int nearest(float v) { return static_cast<int>(std::nearbyint(v)); }

// Keeps at least one pixel free on each side. Patch A stays a view into the plane, so the gradient
// filter finds real neighbours around it.
bool insideRegion(const cv::Rect& patch, const cv::Rect& roi) {
  return patch.x >= 1 && patch.y >= 1 && patch.x + patch.width < roi.width - 1 &&
         patch.y + patch.height < roi.height - 1;
}

}  // namespace

bool ImgLocateDryChemistry::analyseDefinition(cv::Mat& sat, cv::Rect& roi) {
  const int leftW = nearest(leftRot.size.width), leftH = nearest(leftRot.size.height);
  const int rightW = nearest(rightRot.size.width), rightH = nearest(rightRot.size.height);
  leftIsBig = leftMark.second->area > rightMark.second->area;
  const int bigW = leftIsBig ? leftW : rightW, bigH = leftIsBig ? leftH : rightH;
  const int smallW = leftIsBig ? rightW : leftW, smallH = leftIsBig ? rightH : leftH;
  const int bigAlong = std::max(bigW, bigH), bigAcross = std::min(bigW, bigH);
  // A small mark narrower than it is tall has its short side along the strip.
  const bool smallIsNarrow = curConfig->smallMarkRatio < 1;
  const int smallAlong = smallIsNarrow ? std::min(smallW, smallH) : std::max(smallW, smallH);
  const int smallAcross = smallIsNarrow ? std::max(smallW, smallH) : std::min(smallW, smallH);
  leftAlong = leftIsBig ? bigAlong : smallAlong;
  leftAcross = leftIsBig ? bigAcross : smallAcross;
  rightAlong = leftIsBig ? smallAlong : bigAlong;
  rightAcross = leftIsBig ? smallAcross : bigAcross;

  const double bigRatio = curConfig->bigMarkRatio, smallRatio = curConfig->smallMarkRatio;
  if (std::abs(static_cast<double>(bigAlong) / bigAcross - bigRatio) / bigRatio > BIG_RATIO_TOLERANCE) return false;
  if (std::abs(static_cast<double>(smallAlong) / smallAcross - smallRatio) / smallRatio > SMALL_RATIO_TOLERANCE)
    return false;

  // A: across the big mark's long edges; B: its outer end; C: the small mark's outer half. The
  // plane was turned level about its centre, and the marks with it: the patches are cut where
  // the turn took them, so that each patch's rows run along the edges it judges.
  std::vector<cv::Point2f> centres{leftIsBig ? leftRot.center : rightRot.center,
                                   leftIsBig ? rightRot.center : leftRot.center};
  cv::transform(centres, centres, levelTurn(sat.size()));
  const cv::Point2f big = centres[0], small = centres[1];
  const cv::Rect patchA(static_cast<int>(big.x - 0.25 * bigAlong), static_cast<int>(big.y - bigAcross),
                        static_cast<int>(0.5 * bigAlong), 2 * bigAcross);
  const cv::Rect patchB(static_cast<int>(leftIsBig ? big.x - 0.75 * bigAlong : big.x + 0.25 * bigAlong),
                        static_cast<int>(big.y - 0.25 * bigAcross), static_cast<int>(0.5 * bigAlong),
                        static_cast<int>(0.5 * bigAcross));
  const int side = static_cast<int>(0.5 * smallAcross);
  const cv::Rect patchC(static_cast<int>(leftIsBig ? small.x : small.x - 0.5 * smallAcross),
                        static_cast<int>(small.y - 0.25 * smallAcross), side, side);

  if (leftAcross < MIN_ACROSS || rightAcross < MIN_ACROSS) return false;
  // Printed equally wide: as wide as the nearer mark of a strip turned toward the camera looks.
  if (std::max(leftAcross, rightAcross) > MOST_PERSPECTIVE_WIDTHS * std::min(leftAcross, rightAcross)) return false;
  if (!insideRegion(patchA, roi) || !insideRegion(patchB, roi) || !insideRegion(patchC, roi)) return false;

  // B and C are turned so that their rows run across the end edges.
  const cv::Mat patches[3] = {sat(patchA), sat(patchB).t(), sat(patchC).t()};
  double largestJump = 0;
  int fewestAbove = 0, mostBright = 0;
  definition = 0;
  for (int i = 0; i < 3; ++i) {
    double jump = 0, meanGrad = 0;
    int above = 0, bright = 0;
    const double value = calImgDefinition(patches[i], jump, meanGrad, above, bright);
    definition = i == 0 ? value : std::max(definition, value);
    largestJump = i == 0 ? jump : std::max(largestJump, jump);
    fewestAbove = i == 0 ? above : std::min(fewestAbove, above);
    mostBright = i == 0 ? bright : std::max(mostBright, bright);
  }
  return largestJump >= MIN_JUMP && definition >= MIN_DEFINITION && fewestAbove < MAX_ABOVE_MEAN &&
         mostBright > MIN_BRIGHT_ROWS;
}

// Returns how many times larger one row's gradient is than its neighbour's at the greatest step
// between rows. Values of 10 and then 40 make a step of 30 and a result of about 4, whereas a
// blurred edge spreads over several rows and gives less.
double ImgLocateDryChemistry::calImgDefinition(const cv::Mat& img, double& jump, double& meanGrad, int& aboveMean,
                                               int& bright) {
  cv::Mat gradX, gradY;
  // Signed 16-bit output is needed: on 8-bit pixels this filter reaches 16 * 255 = 4080 either
  // way, and even the sum of both directions fits.
  cv::Scharr(img, gradX, CV_16S, 1, 0, 1, 0, cv::BORDER_DEFAULT);
  cv::Scharr(img, gradY, CV_16S, 0, 1, 1, 0, cv::BORDER_DEFAULT);
  cv::absdiff(gradX, cv::Scalar::all(0), gradX);
  cv::absdiff(gradY, cv::Scalar::all(0), gradY);
  cv::Mat gradient;
  cv::add(gradX, gradY, gradient);
  // Values above 255 after scaling are held at 255.
  gradient.convertTo(gradient, CV_8U, GRADIENT_SCALE, 0);

  meanGrad = cv::sum(gradient)[0] / (gradient.rows * gradient.cols + 0.001);
  jump = 0;
  aboveMean = 0;
  bright = 0;
  double result = 0, largestStep = 0, previous = 0, running = 0;
  for (int y = 0; y < gradient.rows; ++y) {
    // Carried from row to row: the row mean plus the previous value over the width.
    running = (running + cv::sum(gradient.row(y))[0]) / gradient.cols;
    // The first row and rows below the floor only set the value to compare with and are not
    // counted. The small addend keeps previous above 0, so that 0 goes on meaning that no row has
    // been read.
    if (previous == 0 || running < ROW_FLOOR) {
      previous = running + 1e-05;
      continue;
    }
    if (running > meanGrad) ++aboveMean;
    if (running > BRIGHT_ROW) ++bright;
    const double step = std::abs(running - previous);
    if (step > largestStep) {
      largestStep = step;
      jump = step;
      result = std::max(previous, running) / (std::min(previous, running) + 0.0001);
    }
    previous = running;
  }
  return result;
}

// Returns 1.0 when the evenly spaced points stay as they are; otherwise it overwrites the first
// padCount points and returns the measured scale for the white sample.
double ImgLocateDryChemistry::placeThroughPerspective(cv::Point first, double step, double slope,
                                                      std::vector<cv::Point>& points) {
  const cv::Point2f left = leftRot.center, right = rightRot.center;
  MarkedRow row;
  row.span = static_cast<int>(right.x - left.x);
  // Without a positive distance between the centres there is nothing to measure against.
  if (row.span <= 0) return 1.0;
  row.firstCentre = left;
  row.slope = static_cast<double>(right.y - left.y) / (right.x - left.x);
  // Bounds the part between the marks, counted from the left centre. With a span of 500 and marks
  // 40 and 20 long, it runs from 20 to 490.
  row.clearFrom = static_cast<int>(leftAlong * 0.5);
  row.clearTo = row.span - static_cast<int>(rightAlong * 0.5);
  // Pads are about as wide as the strip.
  row.padSize = static_cast<int>(std::min(PAD_SHARE_OF_HEIGHT * paperHeight, 0.9 * step));
  row.padPitch = step;
  std::vector<double> even;
  even.reserve(static_cast<size_t>(curConfig->padCount));
  // Offsets from the left mark's centre, the origin the perspective functions work with, not from
  // the first pad.
  for (int i = 0; i < curConfig->padCount; ++i) even.push_back(first.x + i * step - left.x);
  const double farScale = MeasureFarScale(bgrImg, row, even);
  if (farScale == 1.0) return farScale;
  for (int i = 0; i < curConfig->padCount; ++i) {
    // Turned back into a distance from the first pad, because the slope is applied from there.
    const double along = PerspectiveAlong(even[static_cast<size_t>(i)], row.span, farScale) + left.x - first.x;
    points[static_cast<size_t>(i)] =
        cv::Point(static_cast<int>(first.x + along), static_cast<int>(first.y + slope * along));
  }
  return farScale;
}

// Keeps the upright box around both marks, which takes in the strip between them.
void ImgLocateDryChemistry::savePaperImg() {
  cv::Point2f corners[8];
  rightRot.points(corners);
  leftRot.points(corners + 4);
  cv::Rect box = cv::boundingRect(std::vector<cv::Point2f>(corners, corners + 8));
  // Row and column 0 are left out, as the contour search never reaches them.
  if (box.x <= 0) box.x = 1;
  if (box.y <= 0) box.y = 1;
  // The corners of a turned mark can lie outside the region, so the box is cut to fit before it is
  // used on bgrImg.
  if (box.x + box.width >= bgrImg.cols) box.width = bgrImg.cols - box.x;
  if (box.y + box.height >= bgrImg.rows) box.height = bgrImg.rows - box.y;
  // A real copy, since bgrImg may be a lent image that the next pass writes over.
  bgrImg(box).copyTo(paperImg);
  // Code 3 on three channels swaps blue and red.
  cv::cvtColor(paperImg, paperImg, cv::COLOR_BGRA2RGB);
}
