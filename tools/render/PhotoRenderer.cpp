#include "tools/render/PhotoRenderer.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

#include "tools/render/CameraPipeline.h"

cv::Point2d MapPoint(const cv::Matx33d& h, const cv::Point2d& p) {
  const double w = h(2, 0) * p.x + h(2, 1) * p.y + h(2, 2);
  return {(h(0, 0) * p.x + h(0, 1) * p.y + h(0, 2)) / w, (h(1, 0) * p.x + h(1, 1) * p.y + h(1, 2)) / w};
}

cv::Vec3d ColourTemperatureGains(double kelvin) {
  // Black-body colour in 8-bit sRGB (a fit good from 1,000 K to 40,000 K), against that of the
  // daylight the camera is balanced for.
  const auto blackBody = [](double k) {
    const double t = k / 100.0;
    const double r = t <= 66 ? 255 : 329.698727446 * std::pow(t - 60, -0.1332047592);
    const double g =
        t <= 66 ? 99.4708025861 * std::log(t) - 161.1195681661 : 288.1221695283 * std::pow(t - 60, -0.0755148492);
    const double b = t >= 66 ? 255 : t <= 19 ? 0 : 138.5177312231 * std::log(t - 10) - 305.0447927307;
    return cv::Vec3d(b, g, r);
  };
  constexpr double DAYLIGHT = 5500;
  const cv::Vec3d light = blackBody(kelvin), balanced = blackBody(DAYLIGHT);
  cv::Vec3d gains;
  for (int c = 0; c < 3; ++c) gains[c] = std::max(0.0, light[c]) / balanced[c];
  const double largest = std::max({gains[0], gains[1], gains[2]});
  return gains / largest;
}

namespace {

cv::Matx33d cardTransform(const cv::Size& card, const CameraSettings& camera) {
  // Turn about the card centre (a quarter turn for upright cards plus the tilt), scale, then
  // move the centre to its place in the photo.
  const double degrees = camera.tiltDegrees - (camera.upright ? 90.0 : 0.0);
  const double r = degrees * CV_PI / 180.0;
  const double c = std::cos(r) * camera.cardScale, s = std::sin(r) * camera.cardScale;
  const cv::Point2d from(card.width * 0.5, card.height * 0.5);
  const cv::Point2d to(camera.centre.x * camera.photoSize.width, camera.centre.y * camera.photoSize.height);
  // Image y points down, so a counter-clockwise turn on screen is (c, s; -s, c).
  cv::Matx33d inPlane(c, s, to.x - (c * from.x + s * from.y), -s, c, to.y - (-s * from.x + c * from.y), 0, 0, 1);
  if (camera.cardStretch != 1) inPlane = inPlane * StretchAbout(from, camera.cardStretch);
  if (camera.pitchDegrees == 0 && camera.yawDegrees == 0) return inPlane;

  // The card plane turned about its centre and seen by a phone's wide lens (focal length 0.75
  // of the photo's longer side) from the distance at which it keeps its size at the centre.
  const double f =
      (camera.focalShare > 0 ? camera.focalShare : 0.75) * std::max(camera.photoSize.width, camera.photoSize.height);
  const double p = camera.pitchDegrees * CV_PI / 180.0, y = camera.yawDegrees * CV_PI / 180.0;
  const cv::Matx33d pitch(1, 0, 0, 0, std::cos(p), -std::sin(p), 0, std::sin(p), std::cos(p));
  const cv::Matx33d yaw(std::cos(y), 0, std::sin(y), 0, 1, 0, -std::sin(y), 0, std::cos(y));
  const cv::Matx33d turn = yaw * pitch;
  const cv::Matx33d plane(turn(0, 0), turn(0, 1), 0, turn(1, 0), turn(1, 1), 0, turn(2, 0), turn(2, 1), f);
  const cv::Matx33d lens(f, 0, 0, 0, f, 0, 0, 0, 1);
  const cv::Matx33d toCentre(1, 0, -to.x, 0, 1, -to.y, 0, 0, 1), back(1, 0, to.x, 0, 1, to.y, 0, 0, 1);
  const cv::Matx33d h = back * lens * plane * toCentre * inPlane;
  return h * (1.0 / h(2, 2));
}

// The card's bounding box in the photo.
cv::Rect cardBox(const cv::Size& card, const cv::Matx33d& t) {
  std::vector<cv::Point2f> corners;
  for (cv::Point2d p : {cv::Point2d(0, 0), cv::Point2d(card.width, 0), cv::Point2d(card.width, card.height),
                        cv::Point2d(0, card.height)}) {
    const cv::Point2d q = MapPoint(t, p);
    corners.emplace_back(static_cast<float>(q.x), static_cast<float>(q.y));
  }
  return cv::boundingRect(corners);
}

cv::Rect regionAround(const cv::Size& card, const cv::Matx33d& t, const CameraSettings& camera) {
  cv::Rect box = cardBox(card, t);
  const int dx = static_cast<int>(box.width * camera.roiMargin), dy = static_cast<int>(box.height * camera.roiMargin);
  const cv::Point shift(static_cast<int>(std::lround(box.width * camera.roiShift.x)),
                        static_cast<int>(std::lround(box.height * camera.roiShift.y)));
  box = cv::Rect(box.x - dx + shift.x, box.y - dy + shift.y, box.width + 2 * dx, box.height + 2 * dy);
  return box & cv::Rect(cv::Point(0, 0), camera.photoSize);
}

// Where the camera's effects are rendered: the whole photo, or with onlyNearCard the card's box
// grown by a quarter and by the reach of the blur kernels.
cv::Rect workArea(const cv::Size& card, const cv::Matx33d& t, const CameraSettings& camera) {
  const cv::Rect photo(cv::Point(0, 0), camera.photoSize);
  if (!camera.onlyNearCard) return photo;
  const cv::Rect box = cardBox(card, t);
  const double reach = 3 * camera.blurSigma + camera.motionBlurLength + camera.defocusRadius + 2;
  const int dx = static_cast<int>(box.width / 4 + reach), dy = static_cast<int>(box.height / 4 + reach);
  return cv::Rect(box.x - dx, box.y - dy, box.width + 2 * dx, box.height + 2 * dy) & photo;
}

// Light on the card itself: a fall-off across it and a soft shadow over part of it.
cv::Mat lightCard(const cv::Mat& card, const CameraSettings& camera) {
  if (camera.lightFalloff == 1 && camera.shadow.darkness == 0) return card;
  cv::Mat gain(card.size(), CV_32F, cv::Scalar(1));
  if (camera.lightFalloff != 1) {
    // Linear along the direction, from 1 at the brightest corner to 1 / ratio at the darkest.
    const double r = camera.lightFalloffDegrees * CV_PI / 180.0, ux = std::cos(r), uy = std::sin(r);
    double lowest = 1e300, highest = -1e300;
    for (const double x : {0.0, card.cols - 1.0})
      for (const double y : {0.0, card.rows - 1.0})
        lowest = std::min(lowest, x * ux + y * uy), highest = std::max(highest, x * ux + y * uy);
    const double drop = (1 - 1 / camera.lightFalloff) / std::max(highest - lowest, 1.0);
    for (int y = 0; y < card.rows; ++y) {
      float* row = gain.ptr<float>(y);
      for (int x = 0; x < card.cols; ++x) row[x] = static_cast<float>(1 - drop * (x * ux + y * uy - lowest));
    }
  }
  if (camera.shadow.darkness > 0 && camera.shadow.polygon.size() >= 3) {
    std::vector<cv::Point> polygon;
    for (const cv::Point2d& p : camera.shadow.polygon)
      polygon.emplace_back(static_cast<int>(std::lround(p.x * card.cols)),
                           static_cast<int>(std::lround(p.y * card.rows)));
    cv::Mat cover(card.size(), CV_32F, cv::Scalar(0));
    cv::fillPoly(cover, std::vector<std::vector<cv::Point>>{polygon}, cv::Scalar(1));
    const double sigma = camera.shadow.softness * card.rows / 2;
    if (sigma > 0) cv::GaussianBlur(cover, cover, cv::Size(0, 0), sigma);
    gain = gain.mul(1 - camera.shadow.darkness * cover);
  }
  cv::Mat lit;
  card.convertTo(lit, CV_32FC3);
  cv::Mat gain3;
  cv::merge(std::vector<cv::Mat>{gain, gain, gain}, gain3);
  lit = lit.mul(gain3);
  lit.convertTo(lit, CV_8UC3);
  return lit;
}

void addGlare(cv::Mat& lit, const CameraSettings& camera, const cv::Matx33d& cardToPhoto, int cardRows) {
  const GlareSettings& g = camera.glare;
  if (g.peak <= 0 || g.centre.x < 0) return;
  const cv::Point2d centre = MapPoint(cardToPhoto, g.centre);
  const double along = g.size * cardRows * camera.cardScale, across = along * g.aspect;
  // The ellipse's semi-axes are two standard deviations of the highlight.
  const double r = g.degrees * CV_PI / 180.0, c = std::cos(r), s = std::sin(r);
  const double added = g.peak * 255;
  const cv::Rect box =
      cv::Rect(cv::Point(static_cast<int>(centre.x - 2 * along), static_cast<int>(centre.y - 2 * along)),
               cv::Point(static_cast<int>(centre.x + 2 * along) + 1, static_cast<int>(centre.y + 2 * along) + 1)) &
      cv::Rect(0, 0, lit.cols, lit.rows);
  for (int y = box.y; y < box.y + box.height; ++y) {
    cv::Vec3f* row = lit.ptr<cv::Vec3f>(y);
    for (int x = box.x; x < box.x + box.width; ++x) {
      const double dx = x - centre.x, dy = y - centre.y;
      const double u = (c * dx - s * dy) / (along / 2), v = (s * dx + c * dy) / (across / 2);
      const float light = static_cast<float>(added * std::exp(-0.5 * (u * u + v * v)));
      row[x] += cv::Vec3f(light, light, light);
    }
  }
}

void vignette(cv::Mat& lit, double loss, const cv::Rect& work, const cv::Size& photo) {
  if (loss <= 0) return;
  const double cx = (photo.width - 1) / 2.0 - work.x, cy = (photo.height - 1) / 2.0 - work.y;
  const double corner =
      ((photo.width - 1) / 2.0) * ((photo.width - 1) / 2.0) + ((photo.height - 1) / 2.0) * ((photo.height - 1) / 2.0);
  for (int y = 0; y < lit.rows; ++y) {
    cv::Vec3f* row = lit.ptr<cv::Vec3f>(y);
    for (int x = 0; x < lit.cols; ++x)
      row[x] *= static_cast<float>(1 - loss * ((x - cx) * (x - cx) + (y - cy) * (y - cy)) / corner);
  }
}

// Kernels sampled 8 x 8 times per pixel, summing to 1.
cv::Mat lineKernel(double length, double degrees) {
  const int half = static_cast<int>(std::ceil(length / 2)) + 1;
  cv::Mat kernel(2 * half + 1, 2 * half + 1, CV_32F, cv::Scalar(0));
  const double r = degrees * CV_PI / 180.0, ux = std::cos(r), uy = -std::sin(r);
  const int samples = 8 * (static_cast<int>(std::ceil(length)) + 1);
  for (int i = 0; i < samples; ++i) {
    const double t = length * ((i + 0.5) / samples - 0.5);
    kernel.at<float>(cvRound(half + t * uy), cvRound(half + t * ux)) += 1.0f;
  }
  return kernel / cv::sum(kernel)[0];
}

cv::Mat discKernel(double radius) {
  const int half = static_cast<int>(std::ceil(radius));
  cv::Mat kernel(2 * half + 1, 2 * half + 1, CV_32F, cv::Scalar(0));
  for (int y = -half; y <= half; ++y)
    for (int x = -half; x <= half; ++x)
      for (int sy = 0; sy < 8; ++sy)
        for (int sx = 0; sx < 8; ++sx) {
          const double px = x + (sx + 0.5) / 8 - 0.5, py = y + (sy + 0.5) / 8 - 0.5;
          if (px * px + py * py <= radius * radius) kernel.at<float>(y + half, x + half) += 1.0f;
        }
  return kernel / cv::sum(kernel)[0];
}

// Gaussian read noise, and shot noise whose deviation grows with the square root of the signal.
void addNoise(cv::Mat& lit, const CameraSettings& camera) {
  if (camera.noiseSigma <= 0 && camera.shotNoise <= 0) return;
  cv::RNG rng(camera.seed);
  cv::Mat noise(lit.size(), CV_32FC3);
  if (camera.shotNoise <= 0) {
    rng.fill(noise, cv::RNG::NORMAL, 0.0, camera.noiseSigma);
    if (camera.noiseGrain > 0) CorrelateNoise(noise, camera.noiseGrain);
    lit += noise;
    return;
  }
  rng.fill(noise, cv::RNG::NORMAL, 0.0, 1.0);
  if (camera.noiseGrain > 0) CorrelateNoise(noise, camera.noiseGrain);
  cv::Mat variance = cv::max(lit, cv::Scalar::all(0));
  variance.convertTo(variance, CV_32FC3, camera.shotNoise * camera.shotNoise / 255.0,
                     camera.noiseSigma * camera.noiseSigma);
  cv::sqrt(variance, variance);
  lit += noise.mul(variance);
}

}  // namespace

RenderedPhoto RenderPhoto(const CardDrawing& drawing, const CameraSettings& camera) {
  RenderedPhoto photo;
  photo.cardToPhoto = cardTransform(drawing.card.size(), camera);
  const cv::Rect work = workArea(drawing.card.size(), photo.cardToPhoto, camera);
  const cv::Matx33d toWork = cv::Matx33d(1, 0, -work.x, 0, 1, -work.y, 0, 0, 1) * photo.cardToPhoto;

  // One pass over the work area: a sweep renders thousands of large photos.
  cv::Mat scene = DrawDesk(camera.desk, camera.background, work, camera.photoSize, camera.seed);

  const cv::Mat card = lightCard(drawing.card, camera);
  if (toWork(2, 0) == 0 && toWork(2, 1) == 0)
    cv::warpAffine(card, scene,
                   cv::Matx23d(toWork(0, 0), toWork(0, 1), toWork(0, 2), toWork(1, 0), toWork(1, 1), toWork(1, 2)),
                   work.size(), cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
  else
    cv::warpPerspective(card, scene, toWork, work.size(), cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);

  cv::Vec3d gains = camera.tint;
  if (camera.colourTemperature > 0) gains = gains.mul(ColourTemperatureGains(camera.colourTemperature));
  // In double, rounded to float, as the image library multiplied by the gains: the same photos.
  cv::Mat lit(scene.size(), CV_32FC3);
  for (int y = 0; y < scene.rows; ++y) {
    const cv::Vec3b* from = scene.ptr<cv::Vec3b>(y);
    cv::Vec3f* to = lit.ptr<cv::Vec3f>(y);
    for (int x = 0; x < scene.cols; ++x)
      for (int c = 0; c < 3; ++c) to[x][c] = static_cast<float>(from[x][c] * gains[c]);
  }
  addGlare(lit, camera, toWork, drawing.card.rows);
  vignette(lit, camera.vignetting, work, camera.photoSize);
  if (camera.blurSigma > 0) cv::GaussianBlur(lit, lit, cv::Size(0, 0), camera.blurSigma);
  if (camera.motionBlurLength > 0)
    cv::filter2D(lit, lit, -1, lineKernel(camera.motionBlurLength, camera.motionBlurDegrees));
  if (camera.defocusRadius > 0) cv::filter2D(lit, lit, -1, discKernel(camera.defocusRadius));
  addNoise(lit, camera);
  if (camera.sharpenAmount > 0) Sharpen(lit, camera.sharpenAmount);
  lit.convertTo(lit, CV_8UC3);
  // The bare background around the work area, filled row by row (a fill pixel by pixel of a
  // large photo costs as much as the rendering).
  cv::copyMakeBorder(lit, photo.bgr, work.y, camera.photoSize.height - work.br().y, work.x,
                     camera.photoSize.width - work.br().x, cv::BORDER_CONSTANT,
                     DeskColour(camera.desk, camera.background));
  if (camera.jpegQuality > 0) photo.bgr = JpegRoundTrip(photo.bgr, camera.jpegQuality);
  if (camera.secondJpegQuality > 0) photo.bgr = JpegRoundTrip(photo.bgr, camera.secondJpegQuality);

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
