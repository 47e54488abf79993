// The one call of the results sweep into the reading chain: a located pass's pads read and
// graded as `qorvex read` reads a photo, with the item table it takes for the card found.
#pragma once

#include "analysis/dispatch/ImageLocation.h"
#include "analysis/jni/PositionPass.h"
#include "tools/qorvex/StripGrading.h"

// Throws PadReadError when a pad's square does not lie inside the region.
StripGrading ReadLocatedPads(const PositionPassResult& pass, const ImageLocation& located);
