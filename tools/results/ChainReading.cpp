#include "tools/results/ChainReading.h"

#include "tools/qorvex/ItemTable.h"
#include "tools/qorvex/PhotoLocation.h"

StripGrading ReadLocatedPads(const PositionPassResult& pass, const ImageLocation& located) {
  LocatedPhoto photo;
  photo.pass = pass;
  photo.paperType = located.paperType;
  photo.paperColor = located.GetPaperColor();
  return StripGrading::OfPhoto(photo, ItemTable::DefaultFor(photo.paperType, photo.paperColor));
}
