// The colloidal-gold test line's strength as a factor of its own: the unchanged photo of a
// card whose test line carries that share of its ink, from none to full.
#pragma once

#include <string>

#include "tools/envelope/EnvelopeFactor.h"

// Steps in shares of the ink; the camera is left as the family frames its card.
const EnvelopeFactor& TestLineFactor();

// The faintest line the results count as one the eye sees: a tenth of the ink darkens the
// membrane by 5 % in green, a colour difference (CIE76) of about 5, twice what the eye just
// tells apart on a flat field; lines are thin, so the least one is not enough.
constexpr double VISIBLE_TEST_LINE = 0.1;

// The envelope's factor of that label, or the test line's ("test-line"); throws
// std::invalid_argument for another.
const EnvelopeFactor& FindResultFactor(const std::string& label);
