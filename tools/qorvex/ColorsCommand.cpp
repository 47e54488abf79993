// Locates, then reads the pad colours at the located points as GetHsvLabVals does.
#include <cstdio>
#include <iostream>

#include "analysis/core/StripVocabulary.h"
#include "tools/qorvex/CommandLine.h"
#include "tools/qorvex/Commands.h"
#include "tools/qorvex/PadReading.h"
#include "tools/qorvex/PhotoLocation.h"

// Each stage ends the command early when there is nothing to read further on: failure to load or
// locate and failure to read the pads give EXIT_SOME_FAILED, while a colloidal-gold card is a
// handled photo and gives 0.
int RunColors(const std::vector<std::string>& words) {
  const CommandLine line = CommandLine::Parse(words, {}, {"roi", "type", "max-megapixels"});
  if (line.positional.size() != 1) throw UsageError("colors needs one photo");
  ImageLocation dispatcher;
  LocatedPhoto photo;
  try {
    // The options are parsed inside the try, but a UsageError is no PhotoError and passes on to
    // the caller. The false is the argument that locate fills from --draw.
    photo = LocatePhoto(dispatcher, line.positional[0], ParseRoiOption(line), ParseTypeOption(line), false,
                        ParseMaxMegapixelsOption(line));
  } catch (const PhotoError& e) {
    std::cerr << "qorvex: " << e.what() << "\n";
    return EXIT_SOME_FAILED;
  }
  // The result code is the fourth element of the pass's colour; here it serves only the message
  // for a photo that was not located.
  const int code = static_cast<int>(photo.pass.colour[3]);
  // Tested before HasPadsToRead, so that a card without pads is not reported as a failure.
  if (IsColloidalGold(photo.paperType)) {  // colloidal gold: its result is a line in a window, not pad colours
    std::cout << photo.path << ": " << FamilyName(photo.paperType) << " located, "
              << (photo.negative ? "negative (no test line)" : "positive (test line drawn)")
              << "; a colloidal-gold card has no pads to read\n";
    return 0;
  }
  if (!HasPadsToRead(photo)) {
    std::cerr << "qorvex: " << photo.path << ": not located (code " << code << ": "
              << DescribeResultCode(photo.requestType, photo.paperType, code) << "), no pads to read\n";
    return EXIT_SOME_FAILED;
  }
  PadReading reading;
  try {
    reading = ReadPadColours(photo);
  } catch (const PadReadError& e) {
    std::cerr << "qorvex: " << photo.path << ": " << e.what() << "\n";
    return EXIT_SOME_FAILED;
  }
  std::cout << photo.path << ": " << FamilyName(photo.paperType) << ", " << reading.pads.size()
            << " pads, white reference at (" << reading.whiteReference.x << ", " << reading.whiteReference.y << ")\n";
  // The heading above goes through cout and the table through printf; they come out in order as
  // long as the C++ streams stay synchronised with stdio, which is their default.
  std::printf("(8-bit encodings: hue 0-179, L* scaled to 0-255, a* and b* plus 128)\n");
  std::printf("%4s %6s %6s %6s %7s %7s %7s %10s\n", "pad", "hue", "sat", "value", "L", "a", "b", "at");
  for (size_t i = 0; i < reading.pads.size(); ++i) {
    const PadColour& pad = reading.pads[i];
    // Pads are numbered from 1, so reading.pads[0] is printed as pad 1.
    std::printf("%4zu %6.0f %6.1f %6.1f %7.1f %7.1f %7.1f %4d,%-5d\n", i + 1, pad.hue, pad.saturation, pad.value,
                pad.lightness, pad.a, pad.b, pad.at.x, pad.at.y);
  }
  return 0;
}
