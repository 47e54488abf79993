// A mark's contour filled and cut into columns across its length, in the mark's own axes (its
// turn as TurnedMark takes it): how thick the mark is along its length, what the photo shows in
// each column, and the part of the contour on one side of a column.
#pragma once

#include <opencv2/core.hpp>

#include <vector>

class MarkColumns {
 public:
  explicit MarkColumns(const std::vector<cv::Point>& contour);

  // Columns from the mark's left end (in its own axes) to its right end, one pixel wide each.
  int Count() const { return static_cast<int>(columns.size()); }
  // The pixels across the mark in a column.
  int Thickness(int column) const { return static_cast<int>(columns[static_cast<size_t>(column)].size()); }
  // The median thickness over that share of the columns at one end.
  double EndThickness(bool rightEnd, double share) const;

  // A stretch across the mark, from its top in its own axes.
  struct Band {
    double from = 0, to = 0;
  };
  // Where across the mark that share of the columns at one end lies: the medians of their first
  // and last pixels across.
  Band EndBand(bool rightEnd, double share) const;
  // Each column's mean of an 8-bit plane over its pixels within the band; the plane's pixel
  // (0, 0) lies at planeOrigin in the contour's coordinates. -1 for a column with no such pixel
  // on the plane.
  std::vector<double> Means(const cv::Mat& plane, cv::Point planeOrigin, const Band& band) const;

  // The outline of the columns beyond `column` towards one end (the right end with towardsRight),
  // in the contour's coordinates; its largest piece.
  std::vector<cv::Point> PartBeyond(int column, bool towardsRight) const;

 private:
  struct Pixel {
    cv::Point at;   // in the contour's coordinates
    double across;  // from the mark's top, in its own axes
  };
  // The columns at one end, the outermost first.
  std::vector<const std::vector<Pixel>*> EndColumns(bool rightEnd, double share) const;

  std::vector<std::vector<Pixel>> columns;  // the filled contour's pixels, column by column
  cv::Rect box;                             // the contour's bounding box
};
