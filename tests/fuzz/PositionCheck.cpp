#include "tests/fuzz/PositionCheck.h"

#include "analysis/dispatch/ImageLocation.h"
#include "analysis/jni/PositionPass.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// The accessors copy what the last pass left, as the natives do.
void readResults(ImageLocation& dispatcher) {
  (void)dispatcher.IsNegative();
  (void)dispatcher.GetDefinition();
  (void)dispatcher.GetPaperColor();
  cv::Mat copy;
  for (cv::Mat* image :
       {&dispatcher.GetLeftImg(), &dispatcher.GetRightImg(), &dispatcher.GetWbImg(), &dispatcher.GetPaperImg()})
    if (!image->empty()) image->copyTo(copy);
}

}  // namespace

bool CheckedPositionPass(const cv::Mat& rgbaPhoto, const cv::Rect& roi, int paperType, bool draw) {
  static ImageLocation dispatcher;
  bool refused = false;
  try {
    RunPositionPass(dispatcher, rgbaPhoto, roi, paperType, draw);
  } catch (const cv::Exception&) {
    // GetPosition returns -5: the image library refused the photo, the region or the type.
    refused = true;
  }
  const int found = dispatcher.paperType;
  FUZZ_CHECK(found >= PAPER_ANY && found <= PAPER_GOLD_BLUE_REQUEST);
  readResults(dispatcher);
  if (refused) return false;
  // A request names the one family it may report; the automatic pass reports the family
  // found (4 for a blue colloidal-gold card), never the blue request's 6.
  if (paperType != PAPER_ANY && found != PAPER_ANY) FUZZ_CHECK(found == paperType);
  if (paperType == PAPER_ANY) FUZZ_CHECK(found != PAPER_GOLD_BLUE_REQUEST);
  return found != PAPER_ANY;
}
