// Lines across the colloidal-gold result window, told from the light's ramps and shadows' edges
// by their column profile: a line is darker than the window on both of its sides.
#pragma once

#include <opencv2/core.hpp>

#include <vector>

// The mean of each column of an 8-bit plane, one value per column.
std::vector<double> ColumnProfile(const cv::Mat& plane);

// How far the profile falls, between from and to (exclusive), below the lower of its highest
// values on either side. A ramp or a step traps nothing.
double DipBetween(const std::vector<double>& profile, size_t from, size_t to);

// Whether a line candidate (its box in the plane) is darker than the plane on both sides, seen
// up to one candidate's width beyond each of its sides, as far as the plane reaches; never when
// the candidate touches the plane's end.
bool DarkerThanBothSides(const cv::Mat& plane, const cv::Rect& candidate);
