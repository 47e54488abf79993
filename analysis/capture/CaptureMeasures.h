// What a capture check measured on one photo; the limits turn it into a verdict.
#pragma once

#include "analysis/capture/CardKind.h"

struct CaptureMeasures {
  bool found = false;                 // the requested family's marks are in the region
  int marks = 0;                      // mark blobs of the family
  CardKind kind = CardKind::Unknown;  // by the marks' hues
  bool markAtEdge = false;            // one of them touches the region's edge
  double stripLength = 0;             // photo pixels, from end to end of the marks
  double stripShare = 0;              // strip length over the region's longer side
  double markShare = 0;               // longer side of the largest mark over the region's longer side
  double edgeMargin = 0;              // nearest mark to a region edge, share of its longer side; 0 touching
  double marginX = 0, marginY = 0;    // nearest mark to the region's left or right, top or bottom edge, photo pixels
  double marginShareX = 0;            // marginX over the region's width
  double endRoom = 0;  // from the largest mark's outer end to the region's edge along the strip, photo px
  double bigLength = 0, bigAcross = 0;  // the largest mark's long and short side, photo pixels
  double locatorScale = 1;              // the locator's pixels per photo pixel: it reads a long region reduced
  double markContrast = 0;              // saturation of the marks over the rest's, 0..255
  double locatorMinJump = 0;            // the locator's own edge-jump limit when checked (0: it has none)
  double tiltDegrees = 0;               // in-plane angle of the strip axis, folded to [-90, 90]
  double perspectiveDegrees = 0;        // turn about the axis across the strip, from its end marks; 0 unknown
  double blurSigma = 0;                 // edge spread of the marks, photo pixels
  double sharperBlur = 0;               // the edge spread in the direction the marks are sharper, photo pixels
  bool motionBlur = false;              // the spread differs strongly between the two directions
  double noiseSigma = 0;                // grain of the grey level at full resolution, 0..255
  double paperLevel = 0;                // median brightest channel of the card's paper, 0..255
  double clippedShare = 0;              // share of paper pixels with a channel at 255
  double glareShare = 0;                // largest clipped spot, share of the card's area
  double shadowDepth = 0;               // 1 - darkest / brightest paper cell
  double patchStep = 0;                 // paper level's change across a gold test patch, 0..255
  double colourCast = 0;                // brightest / dimmest channel of the paper, minus 1
};
