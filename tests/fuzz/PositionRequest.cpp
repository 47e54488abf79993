/*
 * Reads a location request from fuzz bytes and writes seed requests in the same byte order. The
 * region stays four raw 16-bit numbers until RequestRoi knows the photo size and takes them as
 * fractions or as signed pixels, or ignores them for the whole photo.
 */
#include "tests/fuzz/PositionRequest.h"

#include <algorithm>
#include <iterator>

namespace {

// Every accepted type and a few that are not.
constexpr int PAPER_TYPES[] = {
    PAPER_ANY,         PAPER_ELEVEN_PAD,        PAPER_DRY_CHEMISTRY, PAPER_GOLD_GREEN,
    PAPER_GOLD_YELLOW, PAPER_GOLD_BLUE_REQUEST, PAPER_GOLD_BLUE,     PAPER_GOLD_BLUE_REQUEST + 1,
    PAPER_ANY - 1};
enum RoiForm : uint8_t { WHOLE, INSIDE, ANY, ROI_FORMS };

// Rounds down and stays below a positive length: 65535 of 640 gives 639.
int scaled(uint16_t fraction, int length) { return static_cast<int>(int64_t{fraction} * length / 65536); }

uint16_t fractionOf(int value, int length) {
  // Rounds up so that `scaled` returns the same value: 100 of 641 is stored as 10225 and comes
  // back as 100, where 10224 would give 99.
  return static_cast<uint16_t>(std::clamp<int64_t>((int64_t{value} * 65536 + length - 1) / length, 0, 65535));
}

}  // namespace

int RequestPaperType(uint8_t choice) { return PAPER_TYPES[choice % std::size(PAPER_TYPES)]; }

FuzzRequest ReadRequest(FuzzInput& in) {
  FuzzRequest request;
  request.paperType = RequestPaperType(in.Byte());
  request.draw = in.Byte() & 1;
  request.roiForm = in.Byte() % ROI_FORMS;
  for (uint16_t& v : request.roi) v = in.U16();
  return request;
}

cv::Rect RequestRoi(const FuzzRequest& request, cv::Size photo) {
  const uint16_t* r = request.roi;
  switch (request.roiForm) {
    case WHOLE: return cv::Rect(0, 0, photo.width, photo.height);
    case INSIDE: {
      const int x = scaled(r[0], photo.width), y = scaled(r[1], photo.height);
      // The + 1 lets the region reach the photo's far edge, as `scaled` never returns the full
      // length.
      return cv::Rect(x, y, scaled(r[2], photo.width - x + 1), scaled(r[3], photo.height - y + 1));
    }
    default:
      return cv::Rect(static_cast<int16_t>(r[0]), static_cast<int16_t>(r[1]), static_cast<int16_t>(r[2]),
                      static_cast<int16_t>(r[3]));
  }
}

void AppendRequest(std::vector<uint8_t>& out, int paperType, bool draw, const cv::Rect& roi, cv::Size photo) {
  const auto type = std::find(std::begin(PAPER_TYPES), std::end(PAPER_TYPES), paperType);
  out.push_back(static_cast<uint8_t>(type - std::begin(PAPER_TYPES)));
  out.push_back(draw ? 1 : 0);
  out.push_back(INSIDE);
  AppendU16(out, fractionOf(roi.x, photo.width));
  AppendU16(out, fractionOf(roi.y, photo.height));
  AppendU16(out, fractionOf(roi.width, photo.width - roi.x + 1));
  AppendU16(out, fractionOf(roi.height, photo.height - roi.y + 1));
}
