// Which card of a request type's family the marks show: a request type serves several cards
// whose locators hold over different envelopes, so each kind has limits of its own.
#pragma once

#include "analysis/capture/MarkEvidence.h"
#include "analysis/core/StripVocabulary.h"

enum class CardKind {
  Unknown,       // the marks tell no kind apart: the stricter limits of the type's kinds
  PrintedMarks,  // eleven-pad card with its blue-green and yellow-green locator marks
  ColourBlobs,   // eleven-pad card with blue, red and green bars at both ends
  GreenStrip,    // dry-chemistry strips by the colour of their marks
  RedStrip,
  BlueStrip,
};

// The kind of card of request type paperType (eleven-pad, dry chemistry) whose marks were
// found; Unknown for other types and when the hues are ambiguous.
CardKind CardKindOf(PaperType paperType, const MarkEvidence& marks);
