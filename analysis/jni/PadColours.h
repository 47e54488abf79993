// Pad colours of a located strip: the dominant hue, mean saturation and value and mean
// L*a*b* of each pad, after white-balancing the strip against its reference patch.
#pragma once

#include <opencv2/core.hpp>

#include <vector>

// The square, its filters, the balance and the hue mode, which the colour features share.
#include "analysis/reading/PadSquare.h"

// Scales each channel of the 8-bit 3-channel image (in place: the header shares the caller's
// pixels) so that the 10 x 10 patch around `reference` comes out grey.
void Whitebalance(cv::Mat image, cv::Point reference);

// Whether a point matrix has the shape GetHsvLabVals reads: at least 2 x 16 32-bit ints.
bool PointMatrixFits(const cv::Mat& points);
// Its counted points, in column order: the columns among the first 16 whose x and y are both
// non-zero. The matrix must fit.
std::vector<cv::Point> CountedPoints(const cv::Mat& points);

// The reading behind GetHsvLabVals. `points`: 2 x 16 ints, x in row 0 and y in row 1, pad
// centres first and the white reference last (a column counts when both are non-zero).
// `image`: 8-bit RGBA. `output`: one row of 6 floats per pad (hue mode, S, V, L*, a*, b*).
// Matrices too small for what would be read or written are left alone. Throws the image
// library's exception for a sample outside the image; rows written before stay written.
// The filters and the balance run over the few pixels around each sample only.
void ReadHsvLabVals(const cv::Mat& points, const cv::Mat& image, cv::Mat& output);

// The same reading with every pixel of the image filtered and balanced: what ReadHsvLabVals
// equals bit for bit, and its path for images that are not 8-bit colour.
void ReadHsvLabValsWholePhoto(const cv::Mat& points, const cv::Mat& image, cv::Mat& output);
