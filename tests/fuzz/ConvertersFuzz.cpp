// The container converters on fuzzed matrices: any type, channel count, size and row stride.
// A packed matrix of the element's type and one column must give exactly its rows, anything
// else an empty list, and every list must survive the way back; handle lists must name
// headers sharing the packed data (the handles are freed here, as the Java side would).
#include <opencv2/core.hpp>

#include <cstdint>
#include <cstring>
#include <vector>

#include "binding/Converters.h"
#include "binding/MatHandle.h"
#include "tests/fuzz/ConvertersInput.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

template <typename T>
bool sameBits(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

template <typename T>
void checkPacked(cv::Mat& mat, void (*unpack)(cv::Mat&, std::vector<T>&), void (*pack)(std::vector<T>&, cv::Mat&)) {
  std::vector<T> list(3);  // stale contents must go
  unpack(mat, list);
  if (mat.type() == cv::traits::Type<T>::value && mat.dims == 2 && mat.cols == 1) {
    FUZZ_CHECK(list.size() == static_cast<size_t>(mat.rows));
    // Bit for bit on purpose: not-a-number payloads and negative zeros must come through as they are.
    for (int i = 0; i < mat.rows; ++i)
      // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
      FUZZ_CHECK(std::memcmp(&list[static_cast<size_t>(i)], mat.ptr(i), sizeof(T)) == 0);
  } else {
    FUZZ_CHECK(list.empty());
  }
  cv::Mat packed;
  pack(list, packed);
  FUZZ_CHECK(list.empty() ? packed.empty() : packed.type() == cv::traits::Type<T>::value && packed.cols == 1);
  std::vector<T> back;
  unpack(packed, back);
  FUZZ_CHECK(sameBits(list, back));
}

// Only the direction to a matrix exists for these.
template <typename T>
void checkPackOnly(const cv::Mat& mat, void (*pack)(std::vector<T>&, cv::Mat&)) {
  std::vector<T> list;
  const size_t bytes = mat.isContinuous() ? mat.total() * mat.elemSize() : 0;
  list.resize(bytes / sizeof(T));
  if (!list.empty()) std::memcpy(static_cast<void*>(list.data()), mat.data, list.size() * sizeof(T));
  cv::Mat packed;
  pack(list, packed);
  FUZZ_CHECK(packed.rows == static_cast<int>(list.size()) &&
             (list.empty() || packed.type() == cv::traits::Type<T>::value));
  FUZZ_CHECK(list.empty() || std::memcmp(packed.data, list.data(), list.size() * sizeof(T)) == 0);
}

void freeHandles(cv::Mat& handleList) {
  for (int i = 0; i < handleList.rows; ++i) delete binding::matOf(binding::handleOfRow(handleList.at<cv::Vec2i>(i, 0)));
}

// Rows of the matrix (or the whole of a 3-D one) split into a few matrices, packed into a handle list and read back.
void checkHandleList(const cv::Mat& mat, int parts) {
  std::vector<cv::Mat> matrices;
  matrices.reserve(static_cast<size_t>(parts));
  for (int i = 0; i < parts; ++i)
    matrices.push_back(mat.dims == 2 ? mat.rowRange(mat.rows * i / parts, mat.rows * (i + 1) / parts) : mat);
  cv::Mat handles;
  vector_Mat_to_Mat(matrices, handles);
  FUZZ_CHECK(handles.rows == parts && (parts == 0 || handles.type() == CV_32SC2));
  std::vector<cv::Mat> back;
  Mat_to_vector_Mat(handles, back);
  FUZZ_CHECK(back.size() == matrices.size());
  for (size_t i = 0; i < back.size(); ++i)
    FUZZ_CHECK(back[i].data == matrices[i].data && back[i].size == matrices[i].size);

  std::vector<std::vector<cv::Point>> lists(1);  // appended to, not replaced
  Mat_to_vector_vector_Point(handles, lists);
  FUZZ_CHECK(lists.size() == matrices.size() + 1);
  for (size_t i = 0; i < matrices.size(); ++i) {
    std::vector<cv::Point> direct;
    Mat_to_vector_Point(matrices[i], direct);
    FUZZ_CHECK(lists[i + 1] == direct);
  }
  freeHandles(handles);

  cv::Mat repacked;
  vector_vector_Point_to_Mat(lists, repacked);
  std::vector<std::vector<cv::Point>> again;
  Mat_to_vector_vector_Point(repacked, again);
  FUZZ_CHECK(again == lists);
  freeHandles(repacked);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  ConvertersCase c = ReadConvertersCase(in);
  cv::Mat& mat = c.matrix;
  checkPacked(mat, Mat_to_vector_int, vector_int_to_Mat);
  checkPacked(mat, Mat_to_vector_float, vector_float_to_Mat);
  checkPacked(mat, Mat_to_vector_double, vector_double_to_Mat);
  checkPacked(mat, Mat_to_vector_uchar, vector_uchar_to_Mat);
  checkPacked(mat, Mat_to_vector_char, vector_char_to_Mat);
  checkPacked(mat, Mat_to_vector_Point, vector_Point_to_Mat);
  checkPacked(mat, Mat_to_vector_Point2f, vector_Point2f_to_Mat);
  checkPacked(mat, Mat_to_vector_Point2d, vector_Point2d_to_Mat);
  checkPacked(mat, Mat_to_vector_Point3i, vector_Point3i_to_Mat);
  checkPacked(mat, Mat_to_vector_Point3f, vector_Point3f_to_Mat);
  checkPacked(mat, Mat_to_vector_Point3d, vector_Point3d_to_Mat);
  checkPacked(mat, Mat_to_vector_Rect, vector_Rect_to_Mat);
  checkPacked(mat, Mat_to_vector_Rect2d, vector_Rect2d_to_Mat);
  checkPackOnly(mat, vector_Vec4i_to_Mat);
  checkPackOnly(mat, vector_Vec4f_to_Mat);
  checkPackOnly(mat, vector_Vec6f_to_Mat);
  // A matrix of any other shape is no handle list: nothing may be read through its rows.
  if (mat.type() != CV_32SC2 || mat.cols != 1) {
    std::vector<cv::Mat> none(2);
    Mat_to_vector_Mat(mat, none);
    FUZZ_CHECK(none.empty());
  }
  checkHandleList(mat, c.parts);
  return 0;
}
