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

// The profile less its least-squares quadratic across all of it: light falling off, vignetting and
// a glare's broad highlight are smooth over the window, a line is not.
std::vector<double> WithoutSmoothTrend(const std::vector<double>& profile);

// How far the profile falls below both of its values one line width either side, at the deepest
// column between from and to (exclusive) with a line width on each side: a line dips between
// brighter sides at its own width, a ramp or a step is darker on one side.
double DeepestLineDip(const std::vector<double>& profile, int lineWidth, size_t from, size_t to);

// Whether a line candidate (its box in the plane) is darker than the plane on both sides, seen
// up to one candidate's width beyond each of its sides, as far as the plane reaches; never when
// the candidate touches the plane's end.
bool DarkerThanBothSides(const cv::Mat& plane, const cv::Rect& candidate);
