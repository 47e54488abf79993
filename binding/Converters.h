// Lists crossing the Java boundary: packed into N x 1 matrices (one element per row, its
// components in the channels), lists of matrices as handle lists (row i: the upper and lower
// 32 bits of a matrix handle), lists of strings as java.util.ArrayList. Exported for native
// code loaded beside the library.
#pragma once

#include <jni.h>

#include <opencv2/core.hpp>

#include <string>
#include <vector>

// Packed matrix to list: the list is cleared, then filled only when the matrix has exactly
// the element's type and one column.
JNIEXPORT void Mat_to_vector_int(cv::Mat& mat, std::vector<int>& v_int);
JNIEXPORT void Mat_to_vector_float(cv::Mat& mat, std::vector<float>& v_float);
JNIEXPORT void Mat_to_vector_double(cv::Mat& mat, std::vector<double>& v_double);
JNIEXPORT void Mat_to_vector_uchar(cv::Mat& mat, std::vector<uchar>& v_uchar);
JNIEXPORT void Mat_to_vector_char(cv::Mat& mat, std::vector<char>& v_char);
JNIEXPORT void Mat_to_vector_Point(cv::Mat& mat, std::vector<cv::Point>& v_point);
JNIEXPORT void Mat_to_vector_Point2f(cv::Mat& mat, std::vector<cv::Point2f>& v_point);
JNIEXPORT void Mat_to_vector_Point2d(cv::Mat& mat, std::vector<cv::Point2d>& v_point);
JNIEXPORT void Mat_to_vector_Point3i(cv::Mat& mat, std::vector<cv::Point3i>& v_point);
JNIEXPORT void Mat_to_vector_Point3f(cv::Mat& mat, std::vector<cv::Point3f>& v_point);
JNIEXPORT void Mat_to_vector_Point3d(cv::Mat& mat, std::vector<cv::Point3d>& v_point);
JNIEXPORT void Mat_to_vector_Rect(cv::Mat& mat, std::vector<cv::Rect>& v_rect);
JNIEXPORT void Mat_to_vector_Rect2d(cv::Mat& mat, std::vector<cv::Rect2d>& v_rect);

// List to packed matrix: the matrix is replaced by a new N x 1 matrix holding a copy.
JNIEXPORT void vector_int_to_Mat(std::vector<int>& v_int, cv::Mat& mat);
JNIEXPORT void vector_float_to_Mat(std::vector<float>& v_float, cv::Mat& mat);
JNIEXPORT void vector_double_to_Mat(std::vector<double>& v_double, cv::Mat& mat);
JNIEXPORT void vector_uchar_to_Mat(std::vector<uchar>& v_uchar, cv::Mat& mat);
JNIEXPORT void vector_char_to_Mat(std::vector<char>& v_char, cv::Mat& mat);
JNIEXPORT void vector_Point_to_Mat(std::vector<cv::Point>& v_point, cv::Mat& mat);
JNIEXPORT void vector_Point2f_to_Mat(std::vector<cv::Point2f>& v_point, cv::Mat& mat);
JNIEXPORT void vector_Point2d_to_Mat(std::vector<cv::Point2d>& v_point, cv::Mat& mat);
JNIEXPORT void vector_Point3i_to_Mat(std::vector<cv::Point3i>& v_point, cv::Mat& mat);
JNIEXPORT void vector_Point3f_to_Mat(std::vector<cv::Point3f>& v_point, cv::Mat& mat);
JNIEXPORT void vector_Point3d_to_Mat(std::vector<cv::Point3d>& v_point, cv::Mat& mat);
JNIEXPORT void vector_Rect_to_Mat(std::vector<cv::Rect>& v_rect, cv::Mat& mat);
JNIEXPORT void vector_Rect2d_to_Mat(std::vector<cv::Rect2d>& v_rect, cv::Mat& mat);
JNIEXPORT void vector_Vec4i_to_Mat(std::vector<cv::Vec4i>& v_vec, cv::Mat& mat);
JNIEXPORT void vector_Vec4f_to_Mat(std::vector<cv::Vec4f>& v_vec, cv::Mat& mat);
JNIEXPORT void vector_Vec6f_to_Mat(std::vector<cv::Vec6f>& v_vec, cv::Mat& mat);

// Matrices and handle lists. vector_Mat_to_Mat hands out one new handle per matrix (a header
// sharing its data), which the receiver owns; Mat_to_vector_Mat appends headers sharing the
// data of the matrices the rows name.
JNIEXPORT void Mat_to_vector_Mat(cv::Mat& mat, std::vector<cv::Mat>& v_mat);
JNIEXPORT void vector_Mat_to_Mat(std::vector<cv::Mat>& v_mat, cv::Mat& mat);

// Lists of lists: a handle list naming one packed matrix per inner list. The Mat_to_… forms
// append the inner lists to `vv`.
JNIEXPORT void Mat_to_vector_vector_Point(cv::Mat& mat, std::vector<std::vector<cv::Point>>& vv_pt);
JNIEXPORT void Mat_to_vector_vector_Point2f(cv::Mat& mat, std::vector<std::vector<cv::Point2f>>& vv_pt);
JNIEXPORT void Mat_to_vector_vector_Point3f(cv::Mat& mat, std::vector<std::vector<cv::Point3f>>& vv_pt);
JNIEXPORT void Mat_to_vector_vector_char(cv::Mat& mat, std::vector<std::vector<char>>& vv_ch);
JNIEXPORT void vector_vector_Point_to_Mat(std::vector<std::vector<cv::Point>>& vv_pt, cv::Mat& mat);
JNIEXPORT void vector_vector_Point2f_to_Mat(std::vector<std::vector<cv::Point2f>>& vv_pt, cv::Mat& mat);
JNIEXPORT void vector_vector_Point3f_to_Mat(std::vector<std::vector<cv::Point3f>>& vv_pt, cv::Mat& mat);
JNIEXPORT void vector_vector_char_to_Mat(std::vector<std::vector<char>>& vv_ch, cv::Mat& mat);

// Java string lists (java.util.ArrayList).
JNIEXPORT jobject vector_String_to_List(JNIEnv* env, std::vector<std::string>& vs);
JNIEXPORT void List_to_vector_String(JNIEnv* env, jobject list, std::vector<std::string>& vs);
JNIEXPORT void Copy_vector_String_to_List(JNIEnv* env, std::vector<std::string>& vs, jobject list);

namespace binding {

// The handle-list row of a matrix handle and back.
cv::Vec2i handleRow(jlong handle);
jlong handleOfRow(const cv::Vec2i& row);

}  // namespace binding
