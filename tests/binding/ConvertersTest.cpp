/*
 * Checks the converters that turn C++ vectors into one-column matrices and back, one row per
 * element. Plain element kinds are stored directly in the rows, while lists of matrices and lists
 * of lists store 64-bit handles to heap-allocated cv::Mat headers, split over two ints. Whoever
 * receives such a handle list has to free its headers, so the tests call deleteHandles once they
 * have finished reading it. Other tests cover inputs of the wrong type or shape, non-contiguous
 * columns, and whether a converter replaces or extends its target vector.
 */
#include <gtest/gtest.h>

#include "binding/Converters.h"
#include "binding/MatHandle.h"

namespace {

// Frees the handles a handle list hands out.
void deleteHandles(const cv::Mat& list) {
  // Deleting a header drops its reference to the elements; a matrix elsewhere that shares them
  // keeps them alive. The list itself still holds the old handles afterwards and must not be
  // unpacked again.
  for (int i = 0; i < list.rows; ++i) delete binding::matOf(binding::handleOfRow(list.at<cv::Vec2i>(i, 0)));
}

// Packs the values, checks the matrix layout, then unpacks and compares. The target vector starts
// with one default element, so a converter that appended instead of replacing would fail the
// comparison, even for an empty input.
template <typename T>
void expectRoundTrip(std::vector<T> values, int typeCode, void (*pack)(std::vector<T>&, cv::Mat&),
                     void (*unpack)(cv::Mat&, std::vector<T>&)) {
  cv::Mat packed;
  pack(values, packed);
  EXPECT_EQ(typeCode, packed.type());
  EXPECT_EQ(static_cast<int>(values.size()), packed.rows);
  EXPECT_EQ(1, packed.cols);
  std::vector<T> back{T()};
  unpack(packed, back);
  EXPECT_EQ(values, back);
}

}  // namespace

// The expected codes follow OpenCV's type formula, depth + 8 * (channels - 1). A Point is two
// 32-bit ints, 4 + 8 * 1 = 12; a Rect is four of them, 4 + 8 * 3 = 28; a Rect2d is four doubles, 6
// + 8 * 3 = 30.
TEST(Converters, EveryElementKindRoundTrips) {
  expectRoundTrip<int>({1, -2, 1 << 30}, 4, vector_int_to_Mat, Mat_to_vector_int);
  expectRoundTrip<float>({0.5f, -3.25f}, 5, vector_float_to_Mat, Mat_to_vector_float);
  expectRoundTrip<double>({1e300, -0.1}, 6, vector_double_to_Mat, Mat_to_vector_double);
  expectRoundTrip<uchar>({0, 255, 7}, 0, vector_uchar_to_Mat, Mat_to_vector_uchar);
  expectRoundTrip<char>({'a', static_cast<char>(-5)}, 1, vector_char_to_Mat, Mat_to_vector_char);
  expectRoundTrip<cv::Point>({{1, 2}, {-3, 4}, {5, 6}}, 12, vector_Point_to_Mat, Mat_to_vector_Point);
  expectRoundTrip<cv::Point2f>({{1.5f, 2}}, 13, vector_Point2f_to_Mat, Mat_to_vector_Point2f);
  expectRoundTrip<cv::Point2d>({{1.5, 2}, {0, -1}}, 14, vector_Point2d_to_Mat, Mat_to_vector_Point2d);
  expectRoundTrip<cv::Point3i>({{1, 2, 3}}, 20, vector_Point3i_to_Mat, Mat_to_vector_Point3i);
  expectRoundTrip<cv::Point3f>({{1, 2, 3.5f}}, 21, vector_Point3f_to_Mat, Mat_to_vector_Point3f);
  expectRoundTrip<cv::Point3d>({{1, 2, 3.25}}, 22, vector_Point3d_to_Mat, Mat_to_vector_Point3d);
  expectRoundTrip<cv::Rect>({{1, 2, 3, 4}, {5, 6, 7, 8}}, 28, vector_Rect_to_Mat, Mat_to_vector_Rect);
  expectRoundTrip<cv::Rect2d>({{1, 2, 3.5, 4}}, 30, vector_Rect2d_to_Mat, Mat_to_vector_Rect2d);
  // An empty vector must still give a matrix with the int type and one column, only with no rows.
  expectRoundTrip<int>({}, 4, vector_int_to_Mat, Mat_to_vector_int);
}

// These kinds are checked by reading the matrix directly instead of unpacking it. The six floats
// of a Vec6f become six channels, so the type is 5 + 8 * 5 = 45.
TEST(Converters, PackOnlyKinds) {
  std::vector<cv::Vec4i> hierarchy{{1, -1, -1, 2}};
  std::vector<cv::Vec4f> quads{{1, 2, 3, 4}, {5, 6, 7, 8}};
  std::vector<cv::Vec6f> sixes{{1, 2, 3, 4, 5, 6}};
  cv::Mat a, b, c;
  vector_Vec4i_to_Mat(hierarchy, a);
  vector_Vec4f_to_Mat(quads, b);
  vector_Vec6f_to_Mat(sixes, c);
  EXPECT_EQ(28, a.type());
  EXPECT_EQ(cv::Vec4i(1, -1, -1, 2), a.at<cv::Vec4i>(0, 0));
  EXPECT_EQ(29, b.type());
  EXPECT_EQ(2, b.rows);
  EXPECT_EQ(cv::Vec4f(5, 6, 7, 8), b.at<cv::Vec4f>(1, 0));
  EXPECT_EQ(45, c.type());
  EXPECT_EQ(6.0f, c.at<cv::Vec6f>(0, 0)[5]);
}

// The target holds something before each refused conversion, so an empty result proves that the
// converter cleared it and did not merely leave it alone.
TEST(Converters, WrongTypeOrShapeGivesAnEmptyList) {
  cv::Mat column = (cv::Mat_<int>(5, 1) << 1, 2, 3, 4, 5);
  std::vector<int> ints{9, 9};
  Mat_to_vector_int(column, ints);
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), ints);

  // The transpose has the same type and values in one row of five, so the shape alone is the
  // reason for the refusal.
  cv::Mat row = column.t();
  Mat_to_vector_int(row, ints);
  EXPECT_TRUE(ints.empty());

  cv::Mat floats(5, 1, CV_32FC1, cv::Scalar(1));
  // The refusal above emptied the vector, so it is filled again to make the next check meaningful.
  ints = {9};
  Mat_to_vector_int(floats, ints);
  EXPECT_TRUE(ints.empty());

  std::vector<cv::Point> points{{1, 1}};
  Mat_to_vector_Point(column, points);  // one channel, not two
  EXPECT_TRUE(points.empty());

  std::vector<cv::Mat> mats{cv::Mat()};
  Mat_to_vector_Mat(column, mats);
  EXPECT_TRUE(mats.empty());
}

TEST(Converters, ColumnsOfALargerMatrixAreReadByRow) {
  cv::Mat grid = (cv::Mat_<int>(3, 2) << 1, 2, 3, 4, 5, 6);
  // The column is a view into the grid, whose successive elements lie two ints apart. Reading it
  // as one contiguous block would give 2, 3, 4 instead of 2, 4, 6.
  cv::Mat second = grid.col(1);
  ASSERT_FALSE(second.isContinuous());
  std::vector<int> values;
  Mat_to_vector_int(second, values);
  EXPECT_EQ((std::vector<int>{2, 4, 6}), values);
}

TEST(Converters, HandleListsShareTheMatricesData) {
  std::vector<cv::Mat> mats{cv::Mat(2, 2, CV_8UC1, cv::Scalar(3)), cv::Mat(1, 4, CV_32FC1, cv::Scalar(0.5))};
  cv::Mat list;
  vector_Mat_to_Mat(mats, list);
  ASSERT_EQ(CV_32SC2, list.type());
  ASSERT_EQ(2, list.rows);
  ASSERT_EQ(1, list.cols);

  std::vector<cv::Mat> back;
  Mat_to_vector_Mat(list, back);
  ASSERT_EQ(2u, back.size());
  // Equal data pointers show that only headers were created and no elements copied, which is why
  // the write through back[1] below shows up in mats[1].
  EXPECT_EQ(mats[0].data, back[0].data);
  EXPECT_EQ(mats[1].data, back[1].data);
  back[1].at<float>(0, 3) = 7;
  EXPECT_EQ(7.0f, mats[1].at<float>(0, 3));
  // Each row names a new header, not the list entry itself.
  EXPECT_NE(static_cast<void*>(&mats[0]), binding::matOf(binding::handleOfRow(list.at<cv::Vec2i>(0, 0))));
  // This frees the headers made by the packing; mats and back have their own and stay valid.
  deleteHandles(list);

  std::vector<cv::Mat> none;
  // list still holds the two rows of freed handles, so this also checks that packing an empty
  // vector discards them.
  vector_Mat_to_Mat(none, list);
  EXPECT_EQ(0, list.rows);
  EXPECT_TRUE(list.empty());
}

TEST(Converters, HandleRowsKeepAllSixtyFourBits) {
  // The lower half has its top bit set and so becomes a negative int in row[1]. Joining the halves
  // with sign extension would fill the upper half with ones and lose 0x7f12.
  const jlong handle = static_cast<jlong>(0x00007f12'9abcdef0LL);
  const cv::Vec2i row = binding::handleRow(handle);
  EXPECT_EQ(0x7f12, row[0]);
  EXPECT_EQ(static_cast<int>(0x9abcdef0u), row[1]);
  EXPECT_EQ(handle, binding::handleOfRow(row));
  // On a 32-bit system the upper half is 0 and the lower half, read unsigned, is the address.
  EXPECT_EQ(static_cast<jlong>(0xfffff000u), binding::handleOfRow(cv::Vec2i(0, static_cast<int>(0xfffff000u))));

  // Here the handle names a matrix on the stack, so this list must not go to deleteHandles.
  cv::Mat target(1, 1, CV_8UC1, cv::Scalar(42));
  cv::Mat list(1, 1, CV_32SC2);
  list.at<cv::Vec2i>(0, 0) = binding::handleRow(static_cast<jlong>(reinterpret_cast<intptr_t>(&target)));
  std::vector<cv::Mat> named;
  Mat_to_vector_Mat(list, named);
  ASSERT_EQ(1u, named.size());
  EXPECT_EQ(target.data, named[0].data);
}

TEST(Converters, ListsOfListsRoundTripAndAppend) {
  // The empty contour in the middle must keep its place, as an empty list between the other two.
  std::vector<std::vector<cv::Point>> contours{{{0, 0}, {4, 0}, {4, 3}}, {}, {{7, 7}}};
  cv::Mat list;
  vector_vector_Point_to_Mat(contours, list);
  ASSERT_EQ(3, list.rows);
  // Unlike the flat converters, this one appends: the contour already present stays first, and the
  // three unpacked ones follow, which makes four.
  std::vector<std::vector<cv::Point>> back{{{9, 9}}};
  Mat_to_vector_vector_Point(list, back);
  ASSERT_EQ(4u, back.size());
  EXPECT_EQ((std::vector<cv::Point>{{9, 9}}), back[0]);
  EXPECT_EQ(contours, std::vector<std::vector<cv::Point>>(back.begin() + 1, back.end()));
  deleteHandles(list);

  std::vector<std::vector<cv::Point2f>> floats{{{0.5f, 1}}, {{2, 3}, {4, 5}}};
  std::vector<std::vector<cv::Point3f>> spatial{{{1, 2, 3}}};
  std::vector<std::vector<char>> texts{{'a', 'b'}, {'c'}};
  cv::Mat floatList, spatialList, textList;
  vector_vector_Point2f_to_Mat(floats, floatList);
  vector_vector_Point3f_to_Mat(spatial, spatialList);
  vector_vector_char_to_Mat(texts, textList);
  std::vector<std::vector<cv::Point2f>> floatsBack;
  std::vector<std::vector<cv::Point3f>> spatialBack;
  std::vector<std::vector<char>> textsBack;
  Mat_to_vector_vector_Point2f(floatList, floatsBack);
  Mat_to_vector_vector_Point3f(spatialList, spatialBack);
  Mat_to_vector_vector_char(textList, textsBack);
  EXPECT_EQ(floats, floatsBack);
  EXPECT_EQ(spatial, spatialBack);
  EXPECT_EQ(texts, textsBack);
  // The handles can be freed only after unpacking, because the rows refer to the matrices that
  // hold the inner lists.
  deleteHandles(floatList);
  deleteHandles(spatialList);
  deleteHandles(textList);
}
