/*
 * Paints the surface a card lies on, for one rectangle of a photo. Each pattern is computed from a
 * pixel's position in the whole photo, and its random draws depend on the seed and the photo's
 * size but not on the rectangle, so separately drawn areas of one photo fit together. DrawDesk
 * seeds the generator and picks the painter; the painters work out a shade per pixel and leave
 * rounding to put. DeskColour gives one flat colour for the same surfaces.
 */
#include "tools/render/DeskSurface.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <vector>

namespace {

// Blue, green, red.
const cv::Scalar BEIGE{168, 196, 214};
const cv::Scalar LIGHT_WOOD{96, 150, 196};
const cv::Scalar DARK_WOOD{38, 60, 92};
const cv::Scalar RED_CLOTH{48, 46, 172};
const cv::Scalar CHECK_DARK{112, 62, 34}, CHECK_MID{176, 146, 124}, CHECK_LIGHT{212, 226, 234};

// A shade of a colour at a pixel, rounded as the plain table always was.
void put(cv::Vec3b& pixel, const cv::Scalar& colour, float shade) {
  // Shades can exceed 1, and saturate_cast clamps as well as rounds: 250 at shade 1.04 becomes
  // 255, where a plain conversion would wrap to a dark value.
  for (int c = 0; c < 3; ++c) pixel[c] = cv::saturate_cast<uchar>(shade * static_cast<float>(colour[c]));
}

// The plain table: a soft light fall-off keeps it from being a flat colour.
cv::Mat plainTable(const cv::Scalar& colour, const cv::Rect& area, const cv::Size& photo) {
  cv::Mat desk(area.size(), CV_8UC3);
  // Width plus height makes the shade run from 0.85 at the photo's top left corner to almost 1 at
  // the bottom right. In a 1920 x 1080 photo the pixel (1500, 0) is halfway, at 0.925.
  const float diagonal = static_cast<float>(photo.width + photo.height);
  for (int y = 0; y < desk.rows; ++y) {
    cv::Vec3b* row = desk.ptr<cv::Vec3b>(y);
    for (int x = 0; x < desk.cols; ++x)
      put(row[x], colour, 0.85f + 0.15f * static_cast<float>(x + area.x + y + area.y) / diagonal);
  }
  return desk;
}

// Wood: growth rings that wander across the board, and fine streaks that follow them.
cv::Mat wood(const cv::Scalar& colour, const cv::Rect& area, const cv::Size& photo, cv::RNG& rng) {
  // Lengths are written for a photo 1920 pixels wide and scaled from there, so the grain looks
  // alike at any size: at 960 wide a ring takes 35 pixels instead of 70.
  const double scale = photo.width / 1920.0;
  const double turn = rng.uniform(0.0, CV_PI), c = std::cos(turn), s = std::sin(turn);
  const double phase1 = rng.uniform(0.0, 2 * CV_PI), phase2 = rng.uniform(0.0, 2 * CV_PI);
  const double ring = 70 * scale;
  // Streaks along the grain: noise over the distance across it, smoothed over two pixels.
  const int reach = photo.width + photo.height + static_cast<int>(80 * scale) + 2;
  // The distance across the grain may be negative, so the table covers both sides of zero and
  // reach is the index of zero. Inside the photo that distance is at most width plus height, and
  // the two waves below add at most 33 * scale, which the 80 * scale in reach covers. The area
  // must therefore stay within the photo, or the lookup leaves the table.
  cv::Mat streaks(1, 2 * reach, CV_32F);
  rng.fill(streaks, cv::RNG::NORMAL, 0.0, 1.0);
  cv::GaussianBlur(streaks, streaks, cv::Size(0, 0), 2 * scale, 0.1);
  const float* streak = streaks.ptr<float>(0);
  cv::Mat desk(area.size(), CV_8UC3);
  for (int y = 0; y < desk.rows; ++y) {
    cv::Vec3b* row = desk.ptr<cv::Vec3b>(y);
    for (int x = 0; x < desk.cols; ++x) {
      const double px = x + area.x, py = y + area.y;
      // Rotates the pixel into the board's own axes, along the grain and across it.
      const double along = c * px + s * py, across = -s * px + c * py;
      const double t = across + 24 * scale * std::sin(along / (290 * scale) + phase1) +
                       9 * scale * std::sin(along / (93 * scale) + phase2);
      // The sine is brought to 0..1 and cubed below, which narrows the bright part of each ring:
      // halfway, 0.5 becomes 0.125 and the shade is about 0.85, against 1.04 at the peak, before
      // the streaks.
      const double rings = 0.5 + 0.5 * std::sin(2 * CV_PI * t / ring + 2.5 * std::sin(along / (410 * scale)));
      const double fine = streak[static_cast<int>(t) + reach];
      put(row[x], colour, static_cast<float>(0.82 + 0.22 * rings * rings * rings + 0.06 * fine));
    }
  }
  return desk;
}

// A saturated cloth: a fine weave and soft folds.
cv::Mat cloth(const cv::Scalar& colour, const cv::Rect& area, const cv::Size& photo, cv::RNG& rng) {
  const double scale = photo.width / 1920.0;
  const double phase = rng.uniform(0.0, 2 * CV_PI);
  cv::Mat desk(area.size(), CV_8UC3);
  for (int y = 0; y < desk.rows; ++y) {
    cv::Vec3b* row = desk.ptr<cv::Vec3b>(y);
    for (int x = 0; x < desk.cols; ++x) {
      const int px = x + area.x, py = y + area.y;
      // Alternates from pixel to pixel like a chessboard. Unlike the folds it is not scaled, so a
      // thread is one pixel wide in any photo.
      const double weave = ((px + py) & 1) ? 0.06 : -0.06;
      const double folds = 0.12 * std::sin((px * 0.8 + py) / (160 * scale) + phase);
      // The shade stays between 0.77 and 1.13.
      put(row[x], colour, static_cast<float>(0.95 + weave + folds));
    }
  }
  return desk;
}

// A gingham: bands of a dark colour across and along, light where neither runs, mid where one.
cv::Mat checks(const cv::Rect& area, const cv::Size& photo, cv::RNG& rng) {
  const double cell = 40 * photo.width / 1920.0;
  const double turn = rng.uniform(0.0, CV_PI / 2), c = std::cos(turn), s = std::sin(turn);
  const cv::Scalar shades[] = {CHECK_LIGHT, CHECK_MID, CHECK_DARK};
  cv::Mat desk(area.size(), CV_8UC3);
  for (int y = 0; y < desk.rows; ++y) {
    cv::Vec3b* row = desk.ptr<cv::Vec3b>(y);
    for (int x = 0; x < desk.cols; ++x) {
      const double px = x + area.x, py = y + area.y;
      // Rotated coordinates can be negative, and floor keeps the bands even there. A bare cast
      // would send both -0.5 and 0.5 to 0 and make the band at zero twice as wide.
      const int u = static_cast<int>(std::floor((c * px + s * py) / cell));
      const int v = static_cast<int>(std::floor((-s * px + c * py) / cell));
      // The sum counts the dark bands that cross here: u = 3 and v = 4 give 1, the mid shade. The
      // parity test holds for negative bands too.
      put(row[x], shades[(u & 1) + (v & 1)], 1.0f);
    }
  }
  return desk;
}

}  // namespace

cv::Mat DrawDesk(DeskSurface desk, const cv::Scalar& plain, const cv::Rect& area, const cv::Size& photo,
                 uint64_t seed) {
  // A new generator for each call makes a seed repeat its pattern exactly. The order of the draws
  // inside a painter matters as well: an added or moved draw changes the surface for every seed.
  cv::RNG rng(seed ^ 0x5eed0de5c5ULL);
  switch (desk) {
    case DeskSurface::Plain: return plainTable(plain, area, photo);
    case DeskSurface::Beige: return plainTable(BEIGE, area, photo);
    case DeskSurface::LightWood: return wood(LIGHT_WOOD, area, photo, rng);
    case DeskSurface::DarkWood: return wood(DARK_WOOD, area, photo, rng);
    case DeskSurface::RedCloth: return cloth(RED_CLOTH, area, photo, rng);
    case DeskSurface::Checks: return checks(area, photo, rng);
  }
  // Reached only by a value outside the enumerators above, which is painted as the plain table.
  return plainTable(plain, area, photo);
}

// The base colour without any shading. For the checks it is the mid shade, which covers about half
// the cloth, the light and the dark taking a quarter each.
cv::Scalar DeskColour(DeskSurface desk, const cv::Scalar& plain) {
  switch (desk) {
    case DeskSurface::Plain: return plain;
    case DeskSurface::Beige: return BEIGE;
    case DeskSurface::LightWood: return LIGHT_WOOD;
    case DeskSurface::DarkWood: return DARK_WOOD;
    case DeskSurface::RedCloth: return RED_CLOTH;
    case DeskSurface::Checks: return CHECK_MID;
  }
  return plain;
}
