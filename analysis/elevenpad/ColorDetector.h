// Colour-blob detector: the eleven-pad locator's second way to find the strip. Finds a marker in
// each half of the region (a coloured blob between two dark bars of the marker hues) and
// interpolates the pads and a reference position between their outer ends. Images are
// red-green-blue; hues are full-range (0 ... 255).
#pragma once

#include <opencv2/core.hpp>

#include <vector>

class ColorDetector {
 public:
  // Locates the markers in img; result[0] becomes -1 when the strip lies reversed. The
  // positions (twelve pads, then the reference) are left in padPositions, in the coordinates of
  // workImg (turned a quarter turn when img is taller than wide).
  bool Process(cv::Mat& img, cv::Scalar& result);
  void FindColorBlob(int colorIdx, cv::Mat& img);
  bool IsBlobIsTrue(cv::RotatedRect& blob, cv::Mat& img, int colorIdx, cv::Point& p0, cv::Point& p1, cv::Point& p2,
                    cv::Point& p3, cv::Point& p4);
  bool CheckColor(cv::Mat& img, cv::Point a, cv::Point b, cv::Point c);
  // True when the markers lie the right way round (left bar of the blue hue on the left).
  bool IsLeftRightOK(cv::Mat& img, double size);
  void IsRoiInRange(cv::Rect& rect, cv::Mat& img);
  bool GetPositions(cv::Point a, cv::Point b, std::vector<cv::Point>& out);
  void SetHsvColor(cv::Scalar& hsv);
  void SetColorRadius(cv::Scalar& radius);
  void ResetMemVar();
  // Moves points onto the centres of the flat patches around them (not used by the pass).
  void Adjustposition(cv::Mat& img, std::vector<cv::Point>& points, double size);

  // Maps padPositions from workImg back to the pixels of img, the image Process was given.
  void MapPositionsToInput(const cv::Mat& img);

  std::vector<cv::Point> leftMarkPts;
  std::vector<cv::Point> rightMarkPts;
  double blobSize = 0.0;
  std::vector<cv::Point> padPositions;
  cv::Scalar defaultRadius{30, 60, 120, 200};
  cv::Scalar color1{170, 150, 100, 0};
  cv::Scalar color3{104, 167.5, 113, 0};
  cv::Scalar color2{0, 175, 160, 0};
  cv::Scalar color0{38.5, 170, 170, 0};
  cv::Scalar hsvLower{0, 0, 0, 0};
  cv::Scalar hsvUpper{0, 0, 0, 0};
  cv::Scalar colorRadius{25, 50, 50, 0};
  cv::Point leftEnd{0, 0};
  cv::Point rightEnd{0, 0};
  bool leftFound = false;
  bool rightFound = false;
  std::vector<cv::RotatedRect> leftBlobs;
  std::vector<cv::RotatedRect> rightBlobs;
  cv::Mat hsvImg;
  cv::Mat colorMask;
  cv::Mat maskLow, maskHigh;
  std::vector<cv::Mat> windowPlanes;
  cv::Mat barMask;
  cv::Mat blurImg, fillImg, fillMask;
  cv::Scalar fillValue{255, 255, 255, 0};
  cv::Scalar fillLoDiff{3, 3, 3, 0};
  cv::Scalar fillUpDiff{1, 1, 1, 0};
  cv::Scalar rangeLow{255, 255, 255, 0};
  cv::Scalar rangeHigh{255, 255, 255, 0};
  cv::Mat patchA, patchB;
  cv::Mat sampleA, sampleB, sampleC;
  std::vector<cv::Vec4i> contourHierarchy;
  cv::Mat kernel;
  cv::Point kernelAnchor{-1, -1};
  cv::Mat workImg;  // the image Process was given, or that image turned

 private:
  // Mean full-range hue of the patch of img at rect (clamped first), converted into sample.
  double MeanHue(cv::Mat& img, cv::Rect rect, cv::Mat& sample);
  void ForgetBlobs();
};
