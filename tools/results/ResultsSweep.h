// The results sweep: every family at each photo size, the flat, evenly lit photos and every
// camera factor's steps inside the family's location envelope (the request's steps that hold,
// docs/envelope/edges.tsv), colloidal gold also along its test line's strength; random levels
// per pad. One job a family and size, each writing one line per pad or card.
#pragma once

#include <opencv2/core.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/capture/EnvelopeEdges.h"
#include "tools/envelope/EnvelopeFactor.h"
#include "tools/envelope/EnvelopeFamily.h"

struct ResultsOptions {
  // Per step of a factor, and flat, evenly lit photos per family and size: a whole sweep in
  // about 17 minutes of processor time.
  int photos = 12;
  int unchangedPhotos = 48;
  int seed = 1;                       // which photos: seed s takes the envelope's photos from index (s - 1) * 1000
  std::vector<std::string> families;  // empty: all
  std::vector<cv::Size> sizes{{1920, 1080}, {4032, 3024}};
};

struct ResultsJob {
  const EnvelopeFamily* family;
  cv::Size size;
};

// The jobs in the order to run them in parallel: the large photos, which take longest, first.
std::vector<ResultsJob> ResultsJobs(const ResultsOptions& options);

// The factors a family is swept along: the envelope's, and for colloidal gold its test line.
std::vector<const EnvelopeFactor*> ResultFactors(const EnvelopeFamily& family);

// The step indices of a factor swept for a family and size: those inside the envelope, without
// a first step that leaves the photo unchanged (the unchanged photos stand for it); every step
// of the test line. None when the edges have no line for the series.
std::vector<int> StepsToSweep(const EnvelopeEdges& edges, const EnvelopeFamily& family, cv::Size size,
                              const EnvelopeFactor& factor);

// Steps beyond the envelope that the targets name all the same: light falling off up to 3:1 and
// a shadow taking up to 0.6 of the light, for every family.
std::vector<int> TargetStepsBeyond(const EnvelopeEdges& edges, const EnvelopeFamily& family, cv::Size size,
                                   const EnvelopeFactor& factor);

void RunResultsJob(const ResultsJob& job, const ResultsOptions& options, const EnvelopeEdges& edges, std::FILE* out);
