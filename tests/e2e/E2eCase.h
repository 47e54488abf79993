// End-to-end cases: synthetic photos with known pads, grouped by condition, each with its
// expected result beside it. Families register their groups and cases from their own files.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "analysis/dispatch/ImageLocation.h"
#include "analysis/jni/PositionPass.h"
#include "tools/render/PhotoRenderer.h"
#include "tools/render/SampleSquare.h"

enum class Outcome { Pass, Miss, Wrong };

struct CaseVerdict {
  Outcome outcome;
  std::string detail;
};

struct E2eCase;
using CaseCheck =
    std::function<CaseVerdict(const E2eCase&, const RenderedPhoto&, const PositionPassResult&, ImageLocation&)>;

struct E2eCase {
  std::string group;
  std::string name;
  CardDrawing drawing;
  CameraSettings camera;
  int requestType = PAPER_ANY;        // paperType of the request
  int expectedPaperType = PAPER_ANY;  // 0: nothing may be located
  int expectedCode = RESULT_LOCATED;  // wbAvgRgb[3] after the pass; checked when expectedPaperType is 0
  bool checkCode = false;
  double padTolerance = 3.0;      // pixels, for the default point check
  double padToleranceGrowth = 0;  // extra pixels allowed per pad along the row
  bool writeForJvm = false;       // also rendered into the test data the Java tests read
  std::function<void()> prepare;  // sets process-wide state the case is written for, before its pass
  CaseCheck check;                // empty: the default check below
};

struct E2eGroup {
  std::string name;
  int minPass;   // raise when more pass; never lower
  int maxWrong;  // located with wrong results (worse than a miss)
};

// A function that makes the cases of the groups it was registered with.
struct E2eMaker {
  std::vector<std::string> groups;
  std::function<std::vector<E2eCase>()> make;
};

// Registration, from static initialisers of the family files.
struct E2eRegistry {
  static std::vector<E2eGroup>& Groups();
  static std::vector<E2eMaker>& Makers();
};

struct E2eRegistration {
  E2eRegistration(std::vector<E2eGroup> groups, std::function<std::vector<E2eCase>()> maker);
};

// Paper type as expected, points equal in count to pads plus the white reference and each
// within the case's tolerance (region coordinates); nothing located when none is expected.
CaseVerdict DefaultCheck(const E2eCase& c, const RenderedPhoto& photo, const PositionPassResult& pass,
                         ImageLocation& loc);

// Every reported pad's sample square inside its printed pad, the white reference's inside the
// white area; the card's paper type located.
CaseVerdict SampleSquaresCheck(const E2eCase& c, const RenderedPhoto& photo, const PositionPassResult& pass,
                               ImageLocation& loc, bool turnedRegion);

std::vector<E2eCase> AllCases();
// The cases of one group, made by the makers registered with it only; throws when such a maker
// makes a case of a group it did not register.
std::vector<E2eCase> GroupCases(const std::string& group);
const E2eGroup& GroupRow(const std::string& group);

// True when both cases render the same photo (they may differ in the request and the check).
bool SamePhoto(const E2eCase& a, const E2eCase& b);

// What a pass returned, on one line without its end: label, paper type, result code, white
// colour and points; two builds that write the same lines returned the same.
void WritePassResult(std::FILE* out, const std::string& label, const ImageLocation& loc,
                     const PositionPassResult& pass);
