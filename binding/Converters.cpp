/*
 * Moves lists between C++ vectors and the matrices that carry them across the Java boundary.
 * Simple element types go through one pair of templates, which the exported functions instantiate.
 * Lists of matrices travel as handles, split into two 32-bit halves per row. Lists of lists
 * combine both: each inner list is packed into its own matrix, whose handle goes into the outer
 * one. Reading leaves the handles alive, while writing creates new ones.
 */
#include "binding/Converters.h"

#include "binding/MatHandle.h"

namespace {

// Reads through at<T>, which follows the matrix's row step, so a column cut from a wider matrix
// works too. A mismatch leaves the list empty without raising an error: a CV_32FC2 matrix gives no
// cv::Point, whose type is CV_32SC2.
template <typename T>
void packedToList(const cv::Mat& mat, std::vector<T>& list) {
  list.clear();
  if (mat.type() != cv::traits::Type<T>::value || mat.cols != 1) return;
  list.reserve(static_cast<size_t>(mat.rows));
  for (int i = 0; i < mat.rows; ++i) list.push_back(mat.at<T>(i, 0));
}

template <typename T>
void listToPacked(const std::vector<T>& list, cv::Mat& mat) {
  // The flag asks for a deep copy; without it the matrix would point into the vector's storage and
  // dangle once the list is gone.
  mat = cv::Mat(list, true);
}

// Appends the inner lists that the handle list `mat` names, each read with `unpack`.
template <typename T>
void handleListToLists(cv::Mat& mat, std::vector<std::vector<T>>& lists, void (*unpack)(cv::Mat&, std::vector<T>&)) {
  std::vector<cv::Mat> packed;
  Mat_to_vector_Mat(mat, packed);
  for (cv::Mat& m : packed) {
    // A matrix that `unpack` rejects still adds an empty inner list, so the appended lists keep
    // the order and number of the rows.
    std::vector<T> list;
    unpack(m, list);
    lists.push_back(std::move(list));
  }
}

// The packed matrices are locals, but the handles made from them share their data, which therefore
// outlives this call.
template <typename T>
void listsToHandleList(std::vector<std::vector<T>>& lists, cv::Mat& mat, void (*pack)(std::vector<T>&, cv::Mat&)) {
  std::vector<cv::Mat> packed(lists.size());
  for (size_t i = 0; i < lists.size(); ++i) pack(lists[i], packed[i]);
  vector_Mat_to_Mat(packed, mat);
}

}  // namespace

namespace binding {

// The upper half goes first: handle 0x0000000A80000001 becomes the row (10, -2147483647), its
// lower half reread as a signed int.
cv::Vec2i handleRow(jlong handle) {
  const auto bits = static_cast<uint64_t>(handle);
  return cv::Vec2i(static_cast<int>(static_cast<uint32_t>(bits >> 32)), static_cast<int>(static_cast<uint32_t>(bits)));
}

jlong handleOfRow(const cv::Vec2i& row) {
  // Each half passes through uint32_t before widening; a negative row[1] would otherwise
  // sign-extend and set all the upper bits. The row (10, -2147483647) thus gives back
  // 0x0000000A80000001.
  const uint64_t bits = (static_cast<uint64_t>(static_cast<uint32_t>(row[0])) << 32) | static_cast<uint32_t>(row[1]);
  return static_cast<jlong>(bits);
}

}  // namespace binding

// The vector's element type decides which matrix type is accepted: int needs CV_32SC1, cv::Point
// CV_32SC2 and cv::Rect CV_32SC4.
void Mat_to_vector_int(cv::Mat& mat, std::vector<int>& v_int) { packedToList(mat, v_int); }
void Mat_to_vector_float(cv::Mat& mat, std::vector<float>& v_float) { packedToList(mat, v_float); }
void Mat_to_vector_double(cv::Mat& mat, std::vector<double>& v_double) { packedToList(mat, v_double); }
void Mat_to_vector_uchar(cv::Mat& mat, std::vector<uchar>& v_uchar) { packedToList(mat, v_uchar); }
void Mat_to_vector_char(cv::Mat& mat, std::vector<char>& v_char) { packedToList(mat, v_char); }
void Mat_to_vector_Point(cv::Mat& mat, std::vector<cv::Point>& v_point) { packedToList(mat, v_point); }
void Mat_to_vector_Point2f(cv::Mat& mat, std::vector<cv::Point2f>& v_point) { packedToList(mat, v_point); }
void Mat_to_vector_Point2d(cv::Mat& mat, std::vector<cv::Point2d>& v_point) { packedToList(mat, v_point); }
void Mat_to_vector_Point3i(cv::Mat& mat, std::vector<cv::Point3i>& v_point) { packedToList(mat, v_point); }
void Mat_to_vector_Point3f(cv::Mat& mat, std::vector<cv::Point3f>& v_point) { packedToList(mat, v_point); }
void Mat_to_vector_Point3d(cv::Mat& mat, std::vector<cv::Point3d>& v_point) { packedToList(mat, v_point); }
void Mat_to_vector_Rect(cv::Mat& mat, std::vector<cv::Rect>& v_rect) { packedToList(mat, v_rect); }
void Mat_to_vector_Rect2d(cv::Mat& mat, std::vector<cv::Rect2d>& v_rect) { packedToList(mat, v_rect); }

void vector_int_to_Mat(std::vector<int>& v_int, cv::Mat& mat) { listToPacked(v_int, mat); }
void vector_float_to_Mat(std::vector<float>& v_float, cv::Mat& mat) { listToPacked(v_float, mat); }
void vector_double_to_Mat(std::vector<double>& v_double, cv::Mat& mat) { listToPacked(v_double, mat); }
void vector_uchar_to_Mat(std::vector<uchar>& v_uchar, cv::Mat& mat) { listToPacked(v_uchar, mat); }
void vector_char_to_Mat(std::vector<char>& v_char, cv::Mat& mat) { listToPacked(v_char, mat); }
void vector_Point_to_Mat(std::vector<cv::Point>& v_point, cv::Mat& mat) { listToPacked(v_point, mat); }
void vector_Point2f_to_Mat(std::vector<cv::Point2f>& v_point, cv::Mat& mat) { listToPacked(v_point, mat); }
void vector_Point2d_to_Mat(std::vector<cv::Point2d>& v_point, cv::Mat& mat) { listToPacked(v_point, mat); }
void vector_Point3i_to_Mat(std::vector<cv::Point3i>& v_point, cv::Mat& mat) { listToPacked(v_point, mat); }
void vector_Point3f_to_Mat(std::vector<cv::Point3f>& v_point, cv::Mat& mat) { listToPacked(v_point, mat); }
void vector_Point3d_to_Mat(std::vector<cv::Point3d>& v_point, cv::Mat& mat) { listToPacked(v_point, mat); }
void vector_Rect_to_Mat(std::vector<cv::Rect>& v_rect, cv::Mat& mat) { listToPacked(v_rect, mat); }
void vector_Rect2d_to_Mat(std::vector<cv::Rect2d>& v_rect, cv::Mat& mat) { listToPacked(v_rect, mat); }
void vector_Vec4i_to_Mat(std::vector<cv::Vec4i>& v_vec, cv::Mat& mat) { listToPacked(v_vec, mat); }
void vector_Vec4f_to_Mat(std::vector<cv::Vec4f>& v_vec, cv::Mat& mat) { listToPacked(v_vec, mat); }
void vector_Vec6f_to_Mat(std::vector<cv::Vec6f>& v_vec, cv::Mat& mat) { listToPacked(v_vec, mat); }

// Clears the list first, so a matrix that is not a handle list gives an empty one. Each row must
// name a live matrix: it is dereferenced here, and the handle stays with its owner.
void Mat_to_vector_Mat(cv::Mat& mat, std::vector<cv::Mat>& v_mat) {
  v_mat.clear();
  if (mat.type() != CV_32SC2 || mat.cols != 1) return;
  v_mat.reserve(static_cast<size_t>(mat.rows));
  for (int i = 0; i < mat.rows; ++i) v_mat.push_back(*binding::matOf(binding::handleOfRow(mat.at<cv::Vec2i>(i, 0))));
}

void vector_Mat_to_Mat(std::vector<cv::Mat>& v_mat, cv::Mat& mat) {
  // An existing buffer of the same size and type is kept, so its old rows are overwritten in
  // place.
  mat.create(static_cast<int>(v_mat.size()), 1, CV_32SC2);
  for (size_t i = 0; i < v_mat.size(); ++i)
    mat.at<cv::Vec2i>(static_cast<int>(i), 0) = binding::handleRow(binding::newHandle(v_mat[i]));
}

void Mat_to_vector_vector_Point(cv::Mat& mat, std::vector<std::vector<cv::Point>>& vv_pt) {
  handleListToLists(mat, vv_pt, Mat_to_vector_Point);
}

void Mat_to_vector_vector_Point2f(cv::Mat& mat, std::vector<std::vector<cv::Point2f>>& vv_pt) {
  handleListToLists(mat, vv_pt, Mat_to_vector_Point2f);
}

void Mat_to_vector_vector_Point3f(cv::Mat& mat, std::vector<std::vector<cv::Point3f>>& vv_pt) {
  handleListToLists(mat, vv_pt, Mat_to_vector_Point3f);
}

void Mat_to_vector_vector_char(cv::Mat& mat, std::vector<std::vector<char>>& vv_ch) {
  handleListToLists(mat, vv_ch, Mat_to_vector_char);
}

// An empty inner list still gets a handle of its own, naming a matrix without elements.
void vector_vector_Point_to_Mat(std::vector<std::vector<cv::Point>>& vv_pt, cv::Mat& mat) {
  listsToHandleList(vv_pt, mat, vector_Point_to_Mat);
}

void vector_vector_Point2f_to_Mat(std::vector<std::vector<cv::Point2f>>& vv_pt, cv::Mat& mat) {
  listsToHandleList(vv_pt, mat, vector_Point2f_to_Mat);
}

void vector_vector_Point3f_to_Mat(std::vector<std::vector<cv::Point3f>>& vv_pt, cv::Mat& mat) {
  listsToHandleList(vv_pt, mat, vector_Point3f_to_Mat);
}

void vector_vector_char_to_Mat(std::vector<std::vector<char>>& vv_ch, cv::Mat& mat) {
  listsToHandleList(vv_ch, mat, vector_char_to_Mat);
}
