// A whole location pass, as GetPosition runs it, then every accessor the app reads after a
// pass; the position targets share it.
#pragma once

#include <opencv2/core.hpp>

// Runs the pass on one dispatcher for the whole process, as the app's process keeps one:
// results of one pass must not trip the next. Returns whether the strip was located.
bool CheckedPositionPass(const cv::Mat& rgbaPhoto, const cv::Rect& roi, int paperType, bool draw);
