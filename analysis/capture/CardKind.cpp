#include "analysis/capture/CardKind.h"

#include <algorithm>
#include <iterator>

namespace {

// Half of the printed large mark is yellow, none of the colour-blob bars: yellow beyond this
// share of the mark pixels is the printed card; red bars (a third of the colour-blob marks)
// beyond the other with hardly any yellow, the colour-blob card. Thin mixtures at bar edges stay
// below both.
constexpr double PRINTED_YELLOW_SHARE = 0.25;
constexpr double BLOB_RED_SHARE = 0.15;
constexpr double BLOB_MAX_YELLOW_SHARE = 0.25;
// A dry-chemistry strip's marks are of one ink: its class holds most of their pixels.
constexpr double STRIP_HUE_SHARE = 0.5;

}  // namespace

CardKind CardKindOf(PaperType paperType, const MarkEvidence& marks) {
  if (marks.boxes.empty()) return CardKind::Unknown;
  const auto& share = marks.hueShares;
  if (paperType == PAPER_ELEVEN_PAD) {
    if (share[MarkEvidence::YELLOW_HUES] >= PRINTED_YELLOW_SHARE) return CardKind::PrintedMarks;
    if (share[MarkEvidence::RED_HUES] >= BLOB_RED_SHARE && share[MarkEvidence::YELLOW_HUES] < BLOB_MAX_YELLOW_SHARE)
      return CardKind::ColourBlobs;
    return CardKind::Unknown;
  }
  if (paperType == PAPER_DRY_CHEMISTRY) {
    const auto most = std::max_element(share.begin(), share.end());
    if (*most < STRIP_HUE_SHARE) return CardKind::Unknown;
    switch (std::distance(share.begin(), most)) {
      case MarkEvidence::GREEN_HUES: return CardKind::GreenStrip;
      case MarkEvidence::RED_HUES: return CardKind::RedStrip;
      case MarkEvidence::BLUE_HUES: return CardKind::BlueStrip;
      default: return CardKind::Unknown;
    }
  }
  return CardKind::Unknown;
}
