// Image-operation natives of com.kavrel.core.Utils: statistics, histograms and contours.
#include <opencv2/imgproc.hpp>

#include <vector>

#include "analysis/core/ImageLibCompat.h"
#include "binding/Converters.h"
#include "binding/JavaArrays.h"
#include "binding/NativeSupport.h"

using binding::mat;

namespace {

// Gives four values whatever the channel count; those of channels the image lacks are 0.
jdoubleArray scalarArray(JNIEnv* env, const cv::Scalar& s) { return binding::newDoubleArray(env, s.val, 4); }

}  // namespace

UTILS_NATIVE(jdoubleArray, mean0)(JNIEnv* env, jclass, jlong src) {
  return UTILS_GUARD("mean0", jdoubleArray(nullptr), { return scalarArray(env, cv::mean(mat(src))); });
}

UTILS_NATIVE(jdoubleArray, sumElems0)(JNIEnv* env, jclass, jlong src) {
  return UTILS_GUARD("sumElems", jdoubleArray(nullptr), { return scalarArray(env, cv::sum(mat(src))); });
}

// Writes into the two given matrices, with one entry per channel.
UTILS_NATIVE(void, meanStdDev0)(JNIEnv* env, jclass, jlong src, jlong mean, jlong stddev) {
  UTILS_CALL("meanStdDev", { cv::meanStdDev(mat(src), mat(mean), mat(stddev)); });
}

// Returns minimum, maximum, then x and y of each. A minimum of 3 at column 5, row 2 and a maximum
// of 250 at column 7, row 1 give 3, 250, 5, 2, 7, 1. A mask handle of 0 means no mask and must not
// reach mat(), which would dereference it.
UTILS_NATIVE(jdoubleArray, minMaxLocResult0)(JNIEnv* env, jclass, jlong src, jlong mask) {
  return UTILS_GUARD("minMaxLocResult", jdoubleArray(nullptr), {
    double low = 0, high = 0;
    cv::Point lowAt, highAt;
    cv::minMaxLoc(mat(src), &low, &high, &lowAt, &highAt, mask ? mat(mask) : cv::Mat());
    const jdouble values[6] = {low, high, double(lowAt.x), double(lowAt.y), double(highAt.x), double(highAt.y)};
    return binding::newDoubleArray(env, values, 6);
  });
}

// The lists arrive packed in matrices and are unpacked first. Ranges hold a pair per channel with
// the upper end excluded, such as 0 and 256 for all 8-bit values. For no mask pass an empty
// matrix, not 0 as in minMaxLocResult0. The histogram is rebuilt on each call, not accumulated.
UTILS_NATIVE(void, calcHist0)
(JNIEnv* env, jclass, jlong images, jlong channels, jlong mask, jlong hist, jlong histSize, jlong ranges) {
  UTILS_CALL("calcHist", {
    std::vector<cv::Mat> imageList;
    std::vector<int> channelList, sizeList;
    std::vector<float> rangeList;
    Mat_to_vector_Mat(mat(images), imageList);
    Mat_to_vector_int(mat(channels), channelList);
    Mat_to_vector_int(mat(histSize), sizeList);
    Mat_to_vector_float(mat(ranges), rangeList);
    cv::calcHist(imageList, channelList, mat(mask), mat(hist), sizeList, rangeList, false);
  });
}

// The area is unsigned, so the direction of the points does not matter: the corners (0,0), (10,0),
// (10,10), (0,10) give 100 either way round.
UTILS_NATIVE(jdouble, contourArea0)(JNIEnv* env, jclass, jlong points) {
  return UTILS_GUARD("contourArea", jdouble(0), {
    std::vector<cv::Point> contour;
    Mat_to_vector_Point(mat(points), contour);
    // The library refuses an empty list, which has no area.
    return contour.empty() ? 0.0 : cv::contourArea(contour, false);
  });
}

// Returns centre x, centre y, width, height and angle. A point (2.7, -1.7) enters the calculation
// as (2, -1).
UTILS_NATIVE(jdoubleArray, minAreaRect0)(JNIEnv* env, jclass, jlong points) {
  return UTILS_GUARD("minAreaRect", jdoubleArray(nullptr), {
    std::vector<cv::Point2f> given;
    Mat_to_vector_Point2f(mat(points), given);
    // Integer points, truncated toward zero (cv::Point of a Point2f would round).
    std::vector<cv::Point> truncated;
    truncated.reserve(given.size());
    for (const cv::Point2f& p : given) truncated.emplace_back(static_cast<int>(p.x), static_cast<int>(p.y));
    const cv::RotatedRect box = compat::minAreaRect(truncated);
    const jdouble values[5] = {box.center.x, box.center.y, box.size.width, box.size.height, box.angle};
    return binding::newDoubleArray(env, values, 5);
  });
}

// The offset is truncated to whole pixels and passed to the search. Binarising follows the search
// and changes the caller's matrix: a pixel of 200 becomes 1 and zeros stay.
UTILS_NATIVE(void, findContours0)
(JNIEnv* env, jclass, jlong image, jlong contours, jlong hierarchy, jint mode, jint method, jdouble offsetX,
 jdouble offsetY) {
  // The hierarchy is a column of N four-int entries over the local vector, turned into one row by
  // reshape. It has to be copied out, because that vector ends with the body.
  UTILS_CALL("findContours", {
    cv::Mat& picture = mat(image);
    std::vector<std::vector<cv::Point>> found;
    std::vector<cv::Vec4i> links;
    compat::findContours(picture, found, links, mode, method,
                         cv::Point(static_cast<int>(offsetX), static_cast<int>(offsetY)));
    // The caller sees the image binarised, as the contour search used to leave it.
    picture.setTo(1, picture != 0);
    vector_vector_Point_to_Mat(found, mat(contours));
    // The library's hierarchy output: one row of N entries, released when nothing was found.
    if (links.empty())
      mat(hierarchy).release();
    else
      cv::Mat(links).reshape(4, 1).copyTo(mat(hierarchy));
  });
}
