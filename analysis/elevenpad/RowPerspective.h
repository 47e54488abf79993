// How the card's perspective spaces the pads along the row, measured on the pads themselves.
#pragma once

#include <opencv2/core.hpp>

#include "analysis/core/ContourGf.h"
#include "analysis/elevenpad/PadGeometry.h"

// The far scale (PadRow::farScale) under which the pads' boxes cover the darkest parts of the
// row: a printed pad is darker than the white strip between pads, dry or reacted. 1 unless
// another scale covers the pads clearly better, so a card photographed square keeps its even
// row. regionBgr is the region whose top-left corner lies at origin in the marks' coordinates.
double MeasureFarScale(const cv::Mat& regionBgr, cv::Point origin, const PadRow& row, const ContourGf& first,
                       const ContourGf& last, int padCount);
