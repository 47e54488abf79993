/*
 * Turns contours into heap-allocated feature records, then narrows lists of them by one feature's
 * range. CalContoursGf measures each contour and drops those too small or too near the right or
 * bottom border for the colour sample. SelectContour copies only pointer pairs, so one record can
 * sit in several lists yet must be deleted once. The pairs also point into the caller's contour
 * vector, which must stay alive and unresized while a list is in use.
 */
#include "analysis/core/ContourSelector.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

#include "analysis/core/ImageLibCompat.h"

void ContourSelector::CalContoursGf(cv::Mat& image, std::vector<std::vector<cv::Point>>& contours, ContourGfList& out) {
  for (size_t i = 0; i < contours.size(); ++i) {
    std::vector<cv::Point>& contour = contours[i];
    auto* record = new ContourGfExtend();
    const cv::Rect box = cv::boundingRect(contour);
    const cv::RotatedRect rotRect = compat::minAreaRect(contour);
    record->area = static_cast<int>(cv::contourArea(contour));
    record->perimeter = static_cast<int>(cv::arcLength(contour, true));
    record->rotRect = rotRect;
    record->index = static_cast<int>(i);
    record->width = box.width;
    record->height = box.height;
    record->centerX = static_cast<int>(rotRect.center.x);
    record->centerY = static_cast<int>(rotRect.center.y);
    // Sides are cut to whole pixels before the ratios: 10.9 by 20.9 gives 10 / 20 = 0.5. A zero
    // side yields infinity or NaN in double division, and the size check below drops that record.
    const int shorter = static_cast<int>(std::min(rotRect.size.width, rotRect.size.height));
    const int longer = static_cast<int>(std::max(rotRect.size.width, rotRect.size.height));
    record->sideRatio = static_cast<double>(shorter) / longer;
    record->fillRatio = static_cast<double>(record->area) / (shorter * longer);
    record->left = box.x;
    record->top = box.y;
    record->right = box.x + box.width;
    record->bottom = box.y + box.height;

    // The colour patch starts at the centre and is 5 pixels wide: it must fit inside.
    if (record->centerX + 5 >= image.cols || shorter < 5 || longer < 5 || record->centerY + 5 >= image.rows) {
      delete record;
      continue;
    }
    const cv::Scalar mean = cv::mean(image(cv::Rect(record->centerX, record->centerY, 5, 5)));
    const double sum = mean[0] + mean[1] + mean[2];
    record->brightness = static_cast<int>(sum / 3);
    record->redRatio = mean[2] / sum;
    record->greenRatio = mean[1] / sum;
    record->blueRatio = mean[0] / sum;
    out.emplace_back(&contour, record);
  }
}

void ContourSelector::SelectContour(ContourGfList& in, ContourGfList& out, double low, double high, GF_FLAG flag) {
  for (const ContourGfPair& pair : in) {
    const double value = pair.second->Feature(flag);
    if (low <= value && value <= high) out.push_back(pair);
  }
}
