#include "tools/render/PhotoRenderer.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

cv::Point2d MapPoint(const cv::Matx23d& t, const cv::Point2d& p) {
  return {t(0, 0) * p.x + t(0, 1) * p.y + t(0, 2), t(1, 0) * p.x + t(1, 1) * p.y + t(1, 2)};
}

namespace {

cv::Matx23d cardTransform(const cv::Size& card, const CameraSettings& camera) {
  // Turn about the card centre (a quarter turn for upright cards plus the tilt), scale, then
  // move the centre to its place in the photo.
  const double degrees = camera.tiltDegrees - (camera.upright ? 90.0 : 0.0);
  const double r = degrees * CV_PI / 180.0;
  const double c = std::cos(r) * camera.cardScale, s = std::sin(r) * camera.cardScale;
  const cv::Point2d from(card.width * 0.5, card.height * 0.5);
  const cv::Point2d to(camera.centre.x * camera.photoSize.width, camera.centre.y * camera.photoSize.height);
  // Image y points down, so a counter-clockwise turn on screen is (c, s; -s, c).
  return {c, s, to.x - (c * from.x + s * from.y), -s, c, to.y - (-s * from.x + c * from.y)};
}

cv::Rect regionAround(const cv::Size& card, const cv::Matx23d& t, const CameraSettings& camera) {
  std::vector<cv::Point2f> corners;
  for (cv::Point2d p : {cv::Point2d(0, 0), cv::Point2d(card.width, 0), cv::Point2d(card.width, card.height),
                        cv::Point2d(0, card.height)}) {
    const cv::Point2d q = MapPoint(t, p);
    corners.emplace_back(static_cast<float>(q.x), static_cast<float>(q.y));
  }
  cv::Rect box = cv::boundingRect(corners);
  const int dx = static_cast<int>(box.width * camera.roiMargin), dy = static_cast<int>(box.height * camera.roiMargin);
  box = cv::Rect(box.x - dx, box.y - dy, box.width + 2 * dx, box.height + 2 * dy);
  return box & cv::Rect(cv::Point(0, 0), camera.photoSize);
}

}  // namespace

RenderedPhoto RenderPhoto(const CardDrawing& drawing, const CameraSettings& camera) {
  RenderedPhoto photo;
  photo.cardToPhoto = cardTransform(drawing.card.size(), camera);

  cv::Mat scene(camera.photoSize, CV_8UC3, camera.background);
  // A soft light fall-off over the background keeps it from being a flat colour.
  cv::Mat shade(camera.photoSize, CV_32F);
  for (int y = 0; y < shade.rows; ++y) {
    float* row = shade.ptr<float>(y);
    for (int x = 0; x < shade.cols; ++x)
      row[x] = 0.85f + 0.15f * static_cast<float>(x + y) / static_cast<float>(shade.cols + shade.rows);
  }
  cv::Mat shade3;
  cv::merge(std::vector<cv::Mat>{shade, shade, shade}, shade3);
  scene.convertTo(scene, CV_32FC3);
  cv::multiply(scene, shade3, scene);
  scene.convertTo(scene, CV_8UC3);

  cv::warpAffine(drawing.card, scene, photo.cardToPhoto, camera.photoSize, cv::INTER_LINEAR,
                 cv::BORDER_TRANSPARENT);

  cv::Mat lit;
  scene.convertTo(lit, CV_32FC3);
  cv::multiply(lit, cv::Scalar(camera.tint[0], camera.tint[1], camera.tint[2]), lit);
  if (camera.blurSigma > 0) cv::GaussianBlur(lit, lit, cv::Size(0, 0), camera.blurSigma);
  if (camera.noiseSigma > 0) {
    cv::Mat noise(lit.size(), CV_32FC3);
    cv::RNG rng(camera.seed);
    rng.fill(noise, cv::RNG::NORMAL, 0.0, camera.noiseSigma);
    lit += noise;
  }
  lit.convertTo(photo.bgr, CV_8UC3);
  if (camera.jpegQuality > 0) {
    std::vector<uchar> bytes;
    cv::imencode(".jpg", photo.bgr, bytes, {cv::IMWRITE_JPEG_QUALITY, camera.jpegQuality});
    photo.bgr = cv::imdecode(bytes, cv::IMREAD_COLOR);
  }

  photo.roi = regionAround(drawing.card.size(), photo.cardToPhoto, camera);
  for (const cv::Point2d& p : drawing.pads) photo.pads.push_back(MapPoint(photo.cardToPhoto, p));
  if (drawing.whiteReference.x >= 0) photo.whiteReference = MapPoint(photo.cardToPhoto, drawing.whiteReference);
  const auto mapArea = [&](const std::vector<cv::Point2d>& area) {
    std::vector<cv::Point2d> mapped;
    mapped.reserve(area.size());
    for (const cv::Point2d& p : area) mapped.push_back(MapPoint(photo.cardToPhoto, p));
    return mapped;
  };
  for (const auto& area : drawing.padAreas) photo.padAreas.push_back(mapArea(area));
  photo.whiteArea = mapArea(drawing.whiteArea);
  return photo;
}

std::vector<cv::Point2d> FilledArea(const cv::Rect& r) {
  const double left = r.x - 0.5, top = r.y - 0.5, right = r.x + r.width - 0.5, bottom = r.y + r.height - 0.5;
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

cv::Mat ToRgba(const cv::Mat& bgr) {
  cv::Mat rgba;
  cv::cvtColor(bgr, rgba, cv::COLOR_BGR2RGBA);
  return rgba;
}

CardDrawing BlankCard(cv::Size size) {
  CardDrawing drawing;
  drawing.card = cv::Mat(size, CV_8UC3, cv::Scalar(235, 238, 240));
  drawing.family = "none";
  return drawing;
}
