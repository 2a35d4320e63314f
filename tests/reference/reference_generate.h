// A straightforward scalar transcription of the generator, one point and one
// random draw at a time with the rejection loop as written: the baseline the
// project's generate() is measured and checked against, bit for bit.
#pragma once
#include <cstdint>

struct GalaxyCloud;

// Does what GalaxyCloud::generate() does to the record: sets count and
// writes the points. Returns the random source's state where the draws ended.
uint32_t referenceGenerate(GalaxyCloud& galaxy);
