// The capture check's figures over a sweep: precision (of the photos it accepts, the share a
// request locates correctly), recall (of those located correctly, the share it accepts) and
// cause (of the photos pushed past the envelope along one factor, the share refused for it,
// and for it first), overall, per factor, family and photo size. Each twice: the check alone,
// before the pass, and with the pass's pad confirmation, as the app uses both.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/capture/EnvelopeEdges.h"
#include "tools/capture/SweepRow.h"

struct SweepCount {
  int photos = 0, located = 0, accepted = 0, acceptedLocated = 0;
  int acceptedWrong = 0;  // accepted, pads reported off their pads (or a gold test line misread)
  // With the pass: accepted by the check, located and its pads confirmed.
  int confirmed = 0, confirmedLocated = 0, confirmedWrong = 0;
  int past = 0, named = 0, first = 0;  // pushed past the family's envelope along a factor the check has
  int pastLocated = 0;                 // of those, located correctly all the same

  void Add(const SweepCount& other);
  double Precision() const;
  double Recall() const;
  double PrecisionWithPass() const;
  double RecallWithPass() const;
  double Named() const;
  double First() const;
  // The highest recall a check can reach while it refuses the named share of the photos past the
  // envelope: the photos past it that are located correctly count for recall when accepted and
  // against the cause when refused.
  double RecallBoundAtNamed(double named) const;
};

struct SweepFigures {
  SweepCount total;
  std::map<std::string, SweepCount> byFactor;  // envelope factor label; of a validation photo, each of its factors
  std::map<std::string, SweepCount> byFamily;
  std::map<std::string, SweepCount> bySize;  // "1920x1080"
  std::map<int, SweepCount> byFactorCount;   // validation photos by how many factors act at once
  std::vector<std::string> acceptedMisses;   // accepted, not located correctly: what to look at
  std::vector<std::string> confirmedMisses;  // the same with the pass
  std::vector<std::string> refusedLocated;
  std::vector<std::string> pastUnnamed;  // past the envelope, the factor not among the reasons

  bool fromEnvelopeEdges = false;  // past the envelope by its own edges, not by the sweep's photos

  // Judges every row's measures with the limits of its family's request type. A tuning photo
  // lies past the envelope when its step lies outside the steps that hold for its family, size
  // and factor (a series the edges lack throws std::invalid_argument); without edges, by the
  // sweep's own photos. Validation photos have no such step.
  static SweepFigures Of(const std::vector<SweepRow>& rows, const std::optional<EnvelopeEdges>& edges);

  // The page: the validation photos' figures beside the tuning photos', and their targets.
  static std::string Markdown(const SweepFigures& tuning, const SweepFigures& validation, const std::string& howRun);

 private:
  std::string pastRule() const;  // how "past the envelope" was decided, for the page
  void add(const std::string& key, const SweepCount& c, const SweepRow& r);
};
