// The request part of a position-pass input: paper type, draw flag and region of interest,
// followed by the photo (FuzzPhoto.h).
#pragma once

#include <opencv2/core.hpp>

#include <cstdint>
#include <vector>

#include "analysis/core/StripVocabulary.h"
#include "tests/fuzz/FuzzInput.h"

struct FuzzRequest {
  int paperType = PAPER_ANY;
  bool draw = false;
  // The region: the whole photo, a part of it, or any rectangle at all (mostly outside).
  uint8_t roiForm = 0;
  uint16_t roi[4] = {0, 0, 0, 0};
};

// Every accepted paper type and a few that are not, chosen by a byte.
int RequestPaperType(uint8_t choice);

FuzzRequest ReadRequest(FuzzInput& in);
cv::Rect RequestRoi(const FuzzRequest& request, cv::Size photo);

// Seed form of a request for a region inside a photo of the given size.
void AppendRequest(std::vector<uint8_t>& out, int paperType, bool draw, const cv::Rect& roi, cv::Size photo);
