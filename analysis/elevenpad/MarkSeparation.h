// A pad as saturated as the marks, printed within the grown mask's reach of a mark, joins the
// mark in that mask: the mark's box then takes in the pad, and every pad placed from the box
// moves. The pieces the mask showed before it grew tell the mark from the pad.
#pragma once

#include <opencv2/core.hpp>

#include <vector>

// The contour the end mark would have in the grown mask without its neighbours: the outermost
// piece (rightmost with outerIsRight, else leftmost) of mask eroded by erosions inside contour,
// grown by dilations as the mask was; contour itself when it holds one piece. The contour is in
// the coordinates of mask shifted by origin.
std::vector<cv::Point> MarkAlone(const cv::Mat& mask, const std::vector<cv::Point>& contour, cv::Point origin,
                                 bool outerIsRight, int erosions, int dilations);

// The large mark's contour (in the grown mask, the coordinates of saturation shifted by origin)
// cut from the pad joined to its inner end where the paper printed between the two shows: the
// column, within the reach of the mark's printed length from its outer end, where the photo is
// least saturated, when clearly less than both the mark and the pad. Empty when no column is.
std::vector<cv::Point> MarkCutFromPad(const cv::Mat& saturation, const std::vector<cv::Point>& contour,
                                      cv::Point origin, bool outerIsRight, int markGrowth);
