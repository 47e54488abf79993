#include "analysis/elevenpad/ImageLocation11i.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <utility>

#include "analysis/core/CardArea.h"
#include "analysis/core/ImageLibCompat.h"
#include "analysis/elevenpad/ImageRotation.h"
#include "analysis/elevenpad/MarkColumns.h"
#include "analysis/elevenpad/MarkLight.h"
#include "analysis/elevenpad/MarkSeparation.h"
#include "analysis/elevenpad/PadBlobs.h"
#include "analysis/elevenpad/PadGeometry.h"
#include "analysis/elevenpad/TurnedMark.h"

const float* ImageLocation11i::RANGES = ImageLocation11i::RANG;
const cv::Scalar ImageLocation11i::RED(0, 0, 255, 255);
const cv::Scalar ImageLocation11i::GREEN(0, 255, 0, 255);

namespace {

// Marks must keep this far from the region's border.
constexpr int BORDER_MARGIN = 5;

// One mark-colour test: a vertical slice of a mark (from and width as fractions of its width)
// whose pixels must mostly have a hue in [low, high].
struct MarkSlice {
  bool lastMark;
  double from;
  double width;
  int low, high;
};

using Loc = ImageLocation11i;
// Right way round: the small mark on the left is blue then green, the large one yellow then
// green. Upside down the photo shows both turned.
const MarkSlice UPRIGHT_SLICES[] = {
    {false, 0, 0.275, Loc::H_B_MIN_VALUE, Loc::H_B_MAX_VALUE},
    {false, 0.725, 0.275, Loc::H_G_MIN_VALUE, Loc::H_G_MAX_VALUE},
    {true, 0, 0.225, Loc::H_Y_MIN_VALUE, Loc::H_Y_MAX_VALUE},
    {true, 0.75, 0.25, Loc::H_G_MIN_VALUE, Loc::H_G_MAX_VALUE},
};
const MarkSlice TURNED_SLICES[] = {
    {false, 0, 0.24, Loc::H_G_MIN_VALUE, Loc::H_G_MAX_VALUE},
    {false, 0.725, 0.275, Loc::H_Y_MIN_VALUE, Loc::H_Y_MAX_VALUE},
    {true, 0, 0.29, Loc::H_G_MIN_VALUE, Loc::H_G_MAX_VALUE},
    {true, 0.71, 0.29000000000000004, Loc::H_B_MIN_VALUE, Loc::H_B_MAX_VALUE},
};

cv::Rect shifted(const cv::Rect& r, const cv::Rect& roi) { return r - roi.tl(); }

// Failures that something saturated on the table around the card explains: a table contour
// taken for a mark, or the table's margin swallowing the marks.
bool mayLieOnTable(int code) {
  return code == ELEVEN_PAD_TOO_FEW_MARKS || code == ELEVEN_PAD_OUT_OF_REGION ||
         code == ELEVEN_PAD_BRIGHTNESS_DIFFERS || code == ELEVEN_PAD_NOT_LEVEL || code == ELEVEN_PAD_WRONG_MARK_COLOUR;
}

// Every pixel of a blue-green-red-alpha picture made opaque, in place.
void makeOpaque(cv::Mat& picture) {
  CV_Assert(picture.type() == CV_8UC4);
  for (int y = 0; y < picture.rows; ++y) {
    cv::Vec4b* pixel = picture.ptr<cv::Vec4b>(y);
    for (int x = 0; x < picture.cols; ++x) pixel[x][3] = 255;
  }
}

// Red and blue exchanged in place, as the library's conversion between the two orders does;
// the library converts a fresh copy of the image when asked to convert in place.
void swapRedAndBlue(cv::Mat& image) {
  if (image.type() != CV_8UC3) {
    cv::cvtColor(image, image, cv::COLOR_BGR2RGB);
    return;
  }
  for (int y = 0; y < image.rows; ++y) {
    cv::Vec3b* pixel = image.ptr<cv::Vec3b>(y);
    for (int x = 0; x < image.cols; ++x) std::swap(pixel[x][0], pixel[x][2]);
  }
}

}  // namespace

ImageLocation11i::ImageLocation11i() : roiRect(0, 0, 0, 0), padGapRatio(0.33) {}

ImageLocation11i::~ImageLocation11i() { ReleaseMat(); }

cv::Mat& ImageLocation11i::LocationProc(cv::Mat& image, cv::Rect& roi, bool bDraw, cv::Scalar& scalar,
                                        std::vector<cv::Rect>& markerRects, std::vector<cv::Rect>& stripRects,
                                        cv::Mat& region, bool pictureOnFailure) {
  SetRoi(roi);
  // The colour-blob fallback below makes its picture itself.
  LocationProc0(image, bDraw, scalar, markerRects, stripRects, region, false);
  if (static_cast<int>(scalar[3]) != ELEVEN_PAD_WRONG_MARK_COLOUR) {
    if (!pictureMade && pictureOnFailure) MakePicture(image, bDraw, false);
    return image;
  }

  // The marks are there but not in their colours: try the colour-blob markers. The detector
  // works on red-green-blue regions. The whole picture is not turned into red-green-blue and
  // back: that round trip through three channels only makes it opaque, so it is made opaque
  // here, and the detector's pads are circled on it when it draws.
  image(roi).copyTo(region);
  swapRedAndBlue(regionImg);
  cv::Rect detectorRoi = roi;
  const bool found = CallClrDtctrMethord(regionImg, detectorRoi, markerRects, stripRects, region) == DETECTOR_FOUND;
  if (found) {
    const cv::Scalar reference = DetectorReferenceColour(stripRects);
    scalar = cv::Scalar(reference[0], reference[1], reference[2], ELEVEN_PAD_LOCATED);
  }
  swapRedAndBlue(regionImg);
  // Marks of other colours seen only on the card's own area: without colour blobs either, the
  // failure is what the whole region showed.
  if (!found) scalar[3] = wholeRegionCode;
  if (found || pictureOnFailure) MakePicture(image, bDraw, true);
  if (found && bDraw) {
    for (const cv::Point& centre : detectorCircles)
      cv::circle(image, roi.tl() + centre, detectorCircleRadius, RED, 3, cv::LINE_8, 0);
  }
  return image;
}

cv::Scalar ImageLocation11i::DetectorReferenceColour(const std::vector<cv::Rect>& stripRects) {
  cv::Rect patch = stripRects.back();
  // For a reversed strip the positions were rewritten for the turned region; regionImg is not
  // turned, so the patch is found at the point-mirrored place.
  if (!colorDetector.IsLeftRightOK(colorDetector.workImg, colorDetector.blobSize))
    patch = cv::Rect(regionImg.cols - patch.x - patch.width, regionImg.rows - patch.y - patch.height, patch.width,
                     patch.height);
  // regionImg is red-green-blue here; callers expect blue, green, red.
  const cv::Scalar rgb = cv::mean(regionImg(patch));
  return {rgb[2], rgb[1], rgb[0], 0};
}

cv::Mat& ImageLocation11i::LocationProc0(cv::Mat& image, bool bDraw, cv::Scalar& scalar,
                                         std::vector<cv::Rect>& markerRects, std::vector<cv::Rect>& stripRects,
                                         cv::Mat& region, bool pictureOnFailure) {
  // Every exit frees the contour records, also when the image library raises.
  struct RecordsFreed {
    ImageLocation11i& owner;
    ~RecordsFreed() { owner.ClearTreeMap(owner.contourMap); }
  } recordsFreed{*this};
  markerRects.clear();
  pictureMade = false;
  scalar[3] = Locate(image, bDraw, scalar, markerRects, stripRects, region);
  if (!pictureMade && pictureOnFailure) MakePicture(image, bDraw, false);
  return image;
}

void ImageLocation11i::MakePicture(cv::Mat& image, bool bDraw, bool opaque) {
  if (opaque) makeOpaque(image);
  if (bDraw) DrawFrame(image, cv::Point());
  pictureMade = true;
}

void ImageLocation11i::DrawFrame(cv::Mat& target, const cv::Point& origin) const {
  cv::rectangle(target, roiRect.tl() - origin, roiRect.br() - origin, GREEN, 3, cv::LINE_8, 0);
}

int ImageLocation11i::Locate(cv::Mat& image, bool bDraw, cv::Scalar& scalar, std::vector<cv::Rect>& markerRects,
                             std::vector<cv::Rect>& stripRects, cv::Mat& region) {
  cv::cvtColor(image(roiRect), regionImg, cv::COLOR_BGRA2BGR);
  saturationBands.Convert(regionImg, saturationPlane);
  whiteBalanced = IsNeedAutoWb(saturationPlane, cv::Mat());
  if (whiteBalanced) {
    AutoWhitebalance(regionImg);
    saturationBands.Convert(regionImg, saturationPlane);
  }
  const int code = LocateMarks(saturationPlane, saturationMask, image, bDraw, scalar, markerRects, stripRects, region);
  wholeRegionCode = code;
  if (!mayLieOnTable(code)) return code;
  // The table around the card can be as saturated as the marks: the marks again, on the card's
  // own area only.
  const cv::Mat card = CardAreaBesideTable(regionImg, saturationPlane, saturationMask);
  if (card.empty()) return code;
  cv::Mat onCard(saturationPlane.size(), CV_8UC1, cv::Scalar(0));
  saturationPlane.copyTo(onCard, card);
  ClearTreeMap(contourMap);
  // The whole region's mask stays: an automatic pass hands it on to the colloidal-gold locator.
  cv::Mat onCardMask;
  const int onCardCode = LocateMarks(onCard, onCardMask, image, bDraw, scalar, markerRects, stripRects, region);
  // Marks found on the card but in other colours send the colour-blob card on; any other
  // failure keeps what the whole region showed.
  return onCardCode == ELEVEN_PAD_LOCATED || onCardCode == ELEVEN_PAD_WRONG_MARK_COLOUR ? onCardCode : code;
}

int ImageLocation11i::LocateMarks(const cv::Mat& sat, cv::Mat& mask, cv::Mat& image, bool bDraw, cv::Scalar& scalar,
                                  std::vector<cv::Rect>& markerRects, std::vector<cv::Rect>& stripRects,
                                  cv::Mat& region) {
  // The marks are the most saturated things on the card.
  cv::threshold(sat, mask, 128, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
  const cv::Scalar border = cv::morphologyDefaultBorderValue();
  cv::erode(mask, binImg, cv::Mat(), cv::Point(-1, -1), ERODE_TIME_VALUE, cv::BORDER_CONSTANT, border);
  cv::dilate(binImg, binImg, cv::Mat(), cv::Point(-1, -1), DILATE_TIME_VALUE, cv::BORDER_CONSTANT, border);
  compat::findContours(binImg, contourList, contourHierarchy, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE, roiRect.tl());

  ClearTreeMap(contourMap);
  GetContoursGf(contourList, contourMap, GF_LEFT);
  if (contourMap.size() < 2) return ELEVEN_PAD_TOO_FEW_MARKS;
  PartLargeMarkFromPad(mask, sat);
  const int code = ReadMarks(image, bDraw, scalar, markerRects, stripRects, region);
  // A row that misses a pad the mask shows may come from a mark that took in the pad beside it:
  // read again with the marks parted from their neighbours, if any was.
  if (code != ROW_MISSES_PADS) return code;
  if (!SeparateEndMarks(mask)) return ELEVEN_PAD_BRIGHTNESS_DIFFERS;
  ClearTreeMap(contourMap);
  GetContoursGf(contourList, contourMap, GF_LEFT);
  const int parted = ReadMarks(image, bDraw, scalar, markerRects, stripRects, region);
  return parted == ROW_MISSES_PADS ? ELEVEN_PAD_BRIGHTNESS_DIFFERS : parted;
}

int ImageLocation11i::ReadMarks(cv::Mat& image, bool bDraw, cv::Scalar& scalar, std::vector<cv::Rect>& markerRects,
                                std::vector<cv::Rect>& stripRects, cv::Mat& region) {
  const ContourGf& first = *contourMap.begin()->second.second;
  const ContourGf& last = *contourMap.rbegin()->second.second;
  const cv::Rect fb = cv::boundingRect(*contourMap.begin()->second.first);
  const cv::Rect lb = cv::boundingRect(*contourMap.rbegin()->second.first);
  const cv::Rect fr = shifted(fb, roiRect), lr = shifted(lb, roiRect);
  // The small mark is on the left when the card lies the right way round.
  const bool upright = first.area < last.area;
  const std::vector<cv::Point>& firstMark = *contourMap.begin()->second.first;
  const std::vector<cv::Point>& lastMark = *contourMap.rbegin()->second.first;

  // Only the card's own marks are held to each other's brightness: blobs of other colours (the
  // colour-blob card's markers) go on to the colour-blob search.
  if (!MarksAlikeInBrightness(fr, lr))
    return MarksHaveTheirColours(upright, firstMark, lastMark) ? ELEVEN_PAD_BRIGHTNESS_DIFFERS
                                                               : ELEVEN_PAD_WRONG_MARK_COLOUR;

  const int top = roiRect.y + BORDER_MARGIN, bottom = roiRect.y + roiRect.height - BORDER_MARGIN;
  if (!(fb.x >= roiRect.x + BORDER_MARGIN && fb.y >= top && fb.y + fb.height <= bottom && lb.y >= top &&
        lb.x + lb.width <= roiRect.x + roiRect.width - BORDER_MARGIN && lb.y + lb.height <= bottom))
    return ELEVEN_PAD_OUT_OF_REGION;

  padGapRatio = upright ? 0.3 : 0.085;
  if (!MarksHaveTheirColours(upright, firstMark, lastMark)) return ELEVEN_PAD_WRONG_MARK_COLOUR;
  // A highlight or shadow that cuts a mark short would move every point placed from its box, as
  // would a pad the large mark took in that could not be parted from it.
  if (!MarksInProportion(upright ? firstMark : lastMark, upright ? lastMark : firstMark, upright,
                         DILATE_TIME_VALUE - ERODE_TIME_VALUE))
    return ELEVEN_PAD_BRIGHTNESS_DIFFERS;

  cv::Rect patch;
  if (!(upright ? WhitePatchRightOf(lb, roiRect, regionImg.cols, patch) : WhitePatchLeftOf(fb, roiRect, patch)))
    return ELEVEN_PAD_OUT_OF_REGION;
  scalar = cv::mean(regionImg(patch));
  // The region as the picture shows it, its frame drawn, while the image itself stays untouched
  // until the strip is known to be located: a failed automatic run hands it on as it was.
  image(roiRect).copyTo(region);
  if (bDraw) DrawFrame(region, roiRect.tl());
  if (!upright) cv::flip(region, region, -1);

  // Each erosion of the mask took a pixel off every side of a mark, each dilation added one.
  PadRow row = MeasurePadRow(first, last, fb.width, padGapRatio, COUNT, DILATE_TIME_VALUE - ERODE_TIME_VALUE);
  if (!IsLevel(row, ATAN10)) return ELEVEN_PAD_NOT_LEVEL;
  row.farScale =
      MeasureFarScale(regionImg, RowBetweenMarks(row, first, last, roiRect.tl()), EvenPadCentres(row, COUNT));

  if (!PadsAgreeWithMask(row, first)) return ROW_MISSES_PADS;

  MakePicture(image, bDraw, false);
  markerRects.push_back(fb);
  markerRects.push_back(lb);
  for (int i = 1; i <= COUNT; ++i) {
    const cv::Rect pad = PadRect(row, first, i);
    markerRects.push_back(pad);
    if (bDraw)
      cv::circle(image, cv::Point((2 * pad.x + pad.width) / 2, (2 * pad.y + pad.height) / 2), PadCircleRadius(row), RED,
                 3, cv::LINE_8, 0);
  }
  markerRects.push_back(patch + roiRect.tl());

  stripRects.clear();
  if (upright) {
    for (const cv::Rect& r : markerRects) stripRects.push_back(shifted(r, roiRect));
  } else {
    // The turned region shows the large mark first and the pads from the other end.
    stripRects.push_back(MirrorIntoTurnedRegion(markerRects[1], roiRect));
    stripRects.push_back(MirrorIntoTurnedRegion(markerRects[0], roiRect));
    for (int i = COUNT + 1; i >= 2; --i) stripRects.push_back(MirrorIntoTurnedRegion(markerRects[i], roiRect));
    stripRects.push_back(MirrorIntoTurnedRegion(markerRects.back(), roiRect));
  }
  return ELEVEN_PAD_LOCATED;
}

bool ImageLocation11i::MarksAlikeInBrightness(const cv::Rect& first, const cv::Rect& last) {
  cv::Mat firstValue = HsvPlaneOf(first, 2), lastValue = HsvPlaneOf(last, 2);
  // The card around a mark, out to half the small mark's box height: mostly paper, with at most
  // a sliver of the last pad beside the large mark (saturated pads are masked out).
  const int margin = std::max(1, std::min(first.height, last.height) / 2);
  const double firstLight = LightAround(regionImg, binImg, first, margin);
  const double lastLight = LightAround(regionImg, binImg, last, margin);
  if (firstLight > 0 && lastLight > 0) {
    // Each mark as it would look lit like the better lit one; under even light both are as seen.
    const double light = std::max(firstLight, lastLight);
    firstValue.convertTo(firstValue, CV_64F, light / firstLight);
    lastValue.convertTo(lastValue, CV_64F, light / lastLight);
  }
  return IsInIntensityDiffR(firstValue, lastValue);
}

cv::Mat ImageLocation11i::HsvPlaneOf(const cv::Rect& box, int channel) const {
  const cv::Mat part = regionImg(box);
  cv::Mat hsv, plane;
  if (part.empty()) return plane;
  // Each pixel converts on its own: the box's conversion is the whole region's, there.
  cv::cvtColor(part, hsv, cv::COLOR_BGR2HSV);
  cv::extractChannel(hsv, plane, channel);
  return plane;
}

bool ImageLocation11i::MarksHaveTheirColours(bool upright, const std::vector<cv::Point>& first,
                                             const std::vector<cv::Point>& last) {
  const cv::Rect inRegion(0, 0, regionImg.cols, regionImg.rows);
  for (const MarkSlice& test : upright ? UPRIGHT_SLICES : TURNED_SLICES) {
    // Across the mark along its own turn: a card turned in the photo reads as it does square.
    const TurnedMark mark(test.lastMark ? last : first, -roiRect.tl());
    const cv::Rect reach = mark.Reach() & inRegion;
    cv::Mat hue = mark.SliceHues(HsvPlaneOf(reach, 0), reach.tl(), test.from, test.width);
    if (!IsMarkRgn(hue, test.low, test.high, AREA_RATIO)) return false;
  }
  return true;
}

bool ImageLocation11i::PadsAgreeWithMask(const PadRow& row, const ContourGf& first) const {
  std::vector<std::vector<cv::Point>> between;
  for (auto it = std::next(contourMap.begin()); it != std::prev(contourMap.end()); ++it)
    between.push_back(*it->second.first);
  std::vector<cv::Point> centres;
  for (int i = 1; i <= COUNT; ++i) {
    const cv::Rect pad = PadRect(row, first, i);
    centres.emplace_back(static_cast<int>(pad.x + pad.width * 0.5), static_cast<int>(pad.y + pad.height * 0.5));
  }
  return RowAgreesWithPadBlobs(between, centres, cv::Point2d(first.centerX, first.centerY), row.slope,
                               row.pitch + row.markGap, DILATE_TIME_VALUE - ERODE_TIME_VALUE, SAMPLE_SIDE);
}

void ImageLocation11i::PartLargeMarkFromPad(const cv::Mat& mask, const cv::Mat& sat) {
  // The orientation ReadMarks takes: the small mark's area is the smaller.
  const bool upright = contourMap.begin()->second.second->area < contourMap.rbegin()->second.second->area;
  std::vector<cv::Point>& large = upright ? *contourMap.rbegin()->second.first : *contourMap.begin()->second.first;
  const int growth = DILATE_TIME_VALUE - ERODE_TIME_VALUE;
  if (!TakesInPad(MarkColumns(large), upright, growth)) return;
  std::vector<cv::Point> alone = MarkAlone(mask, large, roiRect.tl(), upright, ERODE_TIME_VALUE, DILATE_TIME_VALUE);
  // Blurred, the paper between them may not part them in the mask; it still shows in sat. A mark
  // left whole is refused as out of its proportions.
  if (alone == large) alone = MarkCutFromPad(sat, large, roiRect.tl(), upright, growth);
  if (alone.empty()) return;
  large = std::move(alone);
  ClearTreeMap(contourMap);
  GetContoursGf(contourList, contourMap, GF_LEFT);
}

bool ImageLocation11i::SeparateEndMarks(const cv::Mat& mask) {
  bool separated = false;
  for (const bool last : {false, true}) {
    std::vector<cv::Point>& contour = last ? *contourMap.rbegin()->second.first : *contourMap.begin()->second.first;
    std::vector<cv::Point> alone = MarkAlone(mask, contour, roiRect.tl(), last, ERODE_TIME_VALUE, DILATE_TIME_VALUE);
    if (alone == contour) continue;
    contour = std::move(alone);
    separated = true;
  }
  return separated;
}

void ImageLocation11i::GetContoursGf(std::vector<std::vector<cv::Point>>& contours, ContourMap& map, GF_FLAG flag) {
  for (std::vector<cv::Point>& contour : contours) {
    auto* gf = new ContourGf;
    const cv::Rect box = cv::boundingRect(contour);
    gf->perimeter = static_cast<int>(cv::arcLength(contour, true));
    gf->area = static_cast<int>(cv::contourArea(contour));
    gf->centerX = box.x + box.width / 2;
    gf->centerY = box.y + box.height / 2;
    gf->left = box.x;
    gf->top = box.y;
    gf->right = box.x + box.width;
    gf->bottom = box.y + box.height;
    const int fields[] = {gf->perimeter, gf->area, gf->centerX, gf->centerY, gf->left, gf->top, gf->right, gf->bottom};
    const int key = flag >= GF_PERIMETER && flag <= GF_BOTTOM ? fields[flag] : 0;
    // Of several contours with one key the first stays.
    if (!map.emplace(key, std::make_pair(&contour, gf)).second) delete gf;
  }
}

bool ImageLocation11i::IsMarkRgn(cv::Mat& img, int low, int high, double ratio) {
  if (img.empty()) return false;
  int count = 0;
  for (int y = 0; y < img.rows; ++y) {
    const uchar* row = img.ptr<uchar>(y);
    for (int x = 0; x < img.cols; ++x)
      if (low <= row[x] && row[x] <= high) ++count;
  }
  return static_cast<double>(count) / (static_cast<double>(img.rows) * img.cols) >= ratio;
}

void ImageLocation11i::ClearTreeMap(ContourMap& map) {
  for (auto& entry : map) {
    delete entry.second.second;
    entry.second.second = nullptr;
  }
  map.clear();
}

void ImageLocation11i::ReleaseObj(ContourMap& map) { ClearTreeMap(map); }

void ImageLocation11i::ReleaseMat() {
  regionImg.release();
  binImg.release();
  saturationMask.release();
  contourList.clear();
  contourList.shrink_to_fit();
  contourHierarchy.clear();
  contourHierarchy.shrink_to_fit();
  saturationPlane.release();
}

void ImageLocation11i::SetRoi(const cv::Rect& roi) { roiRect = roi; }

bool ImageLocation11i::IsNeedAutoWb(cv::Mat sat, cv::Mat mask) {
  cv::Mat hist;
  cv::calcHist(&sat, 1, &CHANNELS, mask, hist, 1, &HIST_SIZ, &RANGES, true, false);
  cv::Point modal;
  cv::minMaxLoc(hist, nullptr, nullptr, nullptr, &modal);
  // A tinted light makes the white card itself look saturated.
  return modal.y > AUTO_WHITE_BLANCE_THRESHOLD_VALUE;
}

void ImageLocation11i::AutoWhitebalance(cv::Mat img) {
  const cv::Scalar means = cv::mean(img);
  cv::extractChannel(img, bluePlane, 0);
  cv::extractChannel(img, greenPlane, 1);
  cv::extractChannel(img, redPlane, 2);
  const double grey = (means[0] + means[1] + means[2]) / 3;
  cv::Mat* planes[] = {&bluePlane, &greenPlane, &redPlane};
  for (int c = 0; c < 3; ++c) {
    // A channel that is 0 everywhere has nothing to scale and stays 0.
    if (means[c] > 0) cv::convertScaleAbs(*planes[c], *planes[c], grey / means[c], 0);
  }
  cv::merge(std::vector<cv::Mat>{bluePlane, greenPlane, redPlane}, img);
}

bool ImageLocation11i::IsInIntensityDiffR(cv::Mat& a, cv::Mat& b) {
  return std::fabs(cv::mean(a)[0] - cv::mean(b)[0]) <= static_cast<double>(V_MIN_THREAD_VALUE);
}

void ImageLocation11i::RotImg(cv::Mat& src, cv::Mat& dst, double angle, cv::Point center, cv::Scalar border) {
  ::RotImg(src, dst, angle, center, border);
}

int ImageLocation11i::CallClrDtctrMethord(cv::Mat& roiImg, cv::Rect& roi, std::vector<cv::Rect>& markerRects,
                                          std::vector<cv::Rect>& stripRects, cv::Mat& region) {
  cv::Scalar found = cv::Scalar::all(0);
  if (!colorDetector.Process(roiImg, found) || colorDetector.padPositions.empty()) return 0;
  // The detector searched a portrait region turned; its positions are wanted in the region.
  colorDetector.MapPositionsToInput(roiImg);
  const std::vector<cv::Point> positions = colorDetector.padPositions;

  std::vector<cv::Point>& reported = colorDetector.padPositions;
  if (static_cast<int>(found[0]) == -1) {
    // Reversed: the region is turned by 180 degrees and the pads listed from the other end.
    cv::flip(region, region, -1);
    const auto mirrored = [&](const cv::Point& q) { return cv::Point(roiImg.cols - q.x, roiImg.rows - q.y); };
    const size_t n = positions.size();
    for (size_t i = 0; i + 1 < n; ++i) reported[i] = mirrored(positions[n - 2 - i]);
    reported[n - 1] = mirrored(positions[n - 1]);
  }

  const double d = colorDetector.blobSize;
  const cv::Rect markStandIn(0, 0, static_cast<int>(d), static_cast<int>(d));
  markerRects.clear();
  stripRects.clear();
  for (int i = 0; i < 2; ++i) {
    markerRects.push_back(markStandIn);
    stripRects.push_back(markStandIn);
  }
  const int half = static_cast<int>(d * 0.3);
  for (const cv::Point& q : reported) {
    const cv::Rect patch(q.x - half, q.y - half, 2 * half, 2 * half);
    stripRects.push_back(patch);
    markerRects.push_back(patch + roi.tl());
  }
  // The pads as the detector found them, on the unturned region; the white reference is not circled.
  detectorCircles.assign(positions.begin(), positions.end() - 1);
  detectorCircleRadius = half;
  return DETECTOR_FOUND;
}

double ImageLocation11i::TenegradImageDefinition(cv::Mat img) {
  cv::Mat gx, gy, total;
  cv::Sobel(img, gx, -1, 1, 0, 3, 1.0, 0.0, cv::BORDER_DEFAULT);
  cv::Sobel(img, gy, -1, 0, 1, 3, 1.0, 0.0, cv::BORDER_DEFAULT);
  cv::absdiff(gx, cv::Scalar::all(0), gx);
  cv::absdiff(gy, cv::Scalar::all(0), gy);
  cv::add(gx, gy, total);
  return cv::sum(total)[0] / (static_cast<double>(img.rows) * img.cols);
}

double ImageLocation11i::GetThresholdValue(cv::Mat img, cv::Mat mask) {
  cv::Mat hist;
  cv::calcHist(&img, 1, &CHANNELS, mask, hist, 1, &HIST_SIZ, &RANGES, true, false);
  double maxValue = 0;
  cv::minMaxLoc(img, nullptr, &maxValue);
  cv::Point modal;
  cv::minMaxLoc(hist, nullptr, nullptr, nullptr, &modal);
  return 0.33 * maxValue + modal.y + 1.0;
}
