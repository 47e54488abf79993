/*
 * Takes the shapes of a point matrix and an output matrix from fuzz bytes and builds the matrices
 * from them. Reading stores only coordinates and reduced choices, which the two builders later
 * turn into OpenCV matrices. From a built point matrix, CountedPads works out how many output rows
 * may be written. The seed writer emits its bytes in the order the reader takes them.
 */
#include "tests/fuzz/PadColoursInput.h"

namespace {

enum PointForm : uint8_t { APP, LARGER, ONE_ROW, FIFTEEN_COLUMNS, FLOATS, STRIDED, POINT_FORMS };

struct OutputShape {
  int type;
  int cols;
};
// The app's shape first, then shapes the reading must refuse or handle.
constexpr OutputShape OUTPUT_SHAPES[] = {{CV_32FC1, 6}, {CV_32FC1, 8}, {CV_32FC1, 5}, {CV_32FC(6), 1},
                                         {CV_32FC3, 2}, {CV_64FC1, 6}, {CV_8UC1, 6},  {CV_32FC1, 0}};
constexpr int OUTPUT_SHAPE_COUNT = sizeof OUTPUT_SHAPES / sizeof OUTPUT_SHAPES[0];

}  // namespace

PadColoursShapes ReadPadColoursShapes(FuzzInput& in) {
  PadColoursShapes shapes;
  shapes.pointForm = in.Byte() % POINT_FORMS;
  for (int i = 0; i < PAD_POINT_COLUMNS; ++i) {
    shapes.x[i] = in.I16();
    shapes.y[i] = in.I16();
  }
  shapes.outputRows = in.Byte() % 20;
  // Reduced here because OutputMatrix indexes its table without a check.
  shapes.outputType = in.Byte() % OUTPUT_SHAPE_COUNT;
  return shapes;
}

cv::Mat PointMatrix(const PadColoursShapes& shapes) {
  cv::Mat app(2, PAD_POINT_COLUMNS, CV_32SC1);
  for (int i = 0; i < PAD_POINT_COLUMNS; ++i) {
    app.at<int>(0, i) = shapes.x[i];
    app.at<int>(1, i) = shapes.y[i];
  }
  switch (shapes.pointForm) {
    case LARGER: {
      // The additional row and column hold 7, not 0, so a reading that strayed into the 17th
      // column would meet a point that counts.
      cv::Mat larger(3, PAD_POINT_COLUMNS + 1, CV_32SC1, cv::Scalar(7));
      app.copyTo(larger(cv::Rect(0, 0, PAD_POINT_COLUMNS, 2)));
      return larger;
    }
    case ONE_ROW: return app.row(0).clone();
    case FIFTEEN_COLUMNS: return app.colRange(0, PAD_POINT_COLUMNS - 1).clone();
    case FLOATS: {
      cv::Mat floats;
      app.convertTo(floats, CV_32F);
      return floats;
    }
    case STRIDED: {
      // A view into a larger matrix: rows are not contiguous.
      cv::Mat parent(4, PAD_POINT_COLUMNS + 4, CV_32SC1, cv::Scalar(9));
      cv::Mat view = parent(cv::Rect(2, 1, PAD_POINT_COLUMNS, 2));
      app.copyTo(view);
      // The pixels outlive `parent`, since the view shares their reference count.
      return view;
    }
    default: return app;
  }
}

cv::Mat OutputMatrix(const PadColoursShapes& shapes) {
  const OutputShape& shape = OUTPUT_SHAPES[shapes.outputType];
  return cv::Mat(shapes.outputRows, shape.cols, shape.type, cv::Scalar::all(0));
}

int CountedPads(const cv::Mat& points) {
  // The one-row, fifteen-column and float forms stop here.
  if (points.type() != CV_32SC1 || points.rows < 2 || points.cols < PAD_POINT_COLUMNS) return 0;
  int counted = 0;
  for (int i = 0; i < PAD_POINT_COLUMNS; ++i)
    if (points.at<int>(0, i) != 0 && points.at<int>(1, i) != 0) ++counted;
  // Twelve points with both coordinates non-zero give 11 pads; none gives 0, not -1.
  return counted > 0 ? counted - 1 : 0;
}

void AppendPadColoursShapes(std::vector<uint8_t>& out, const std::vector<cv::Point>& points) {
  out.push_back(APP);
  for (int i = 0; i < PAD_POINT_COLUMNS; ++i) {
    // Missing points become (0, 0), which CountedPads skips.
    const cv::Point p = i < static_cast<int>(points.size()) ? points[i] : cv::Point();
    AppendI16(out, static_cast<int16_t>(p.x));
    AppendI16(out, static_cast<int16_t>(p.y));
  }
  out.push_back(static_cast<uint8_t>(points.empty() ? 0 : points.size() - 1));
  out.push_back(0);
}
