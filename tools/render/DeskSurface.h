// What the card lies on: a plain table in the camera's background colour, or a surface with a
// texture of its own (wood grain, a woven cloth, a check pattern) that is as dark, as bright or
// as saturated as the marks a locator looks for.
#pragma once

#include <opencv2/core.hpp>

#include <cstdint>

enum class DeskSurface { Plain, Beige, LightWood, DarkWood, RedCloth, Checks };

// The desk as the photo sees it over `area` (photo pixels) of a photo that size, before the
// light's colour and noise; the plain desk in `plain` with a soft fall-off of light across
// the photo. The texture's scale follows the photo's width, its details follow `seed`.
cv::Mat DrawDesk(DeskSurface desk, const cv::Scalar& plain, const cv::Rect& area, const cv::Size& photo, uint64_t seed);

// The desk's average colour: what lies beyond the area a photo renders.
cv::Scalar DeskColour(DeskSurface desk, const cv::Scalar& plain);
