// The table of generated families the oracle test and tools/geomcheck run:
// each family with the fault class it exposes (0: none known) and whether it
// holds today. A family marked knownFailure runs and reports its failures
// without failing the test; when the mend of its class lands, its state
// becomes pass and every seed must hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Families.h"
#include "Oracles.h"

namespace qxoracle {

enum class Expect { pass, knownFailure };

struct FamilyRow {
  const char* name;
  int faultClass;
  Family make;
  Expect expect;
};

const std::vector<FamilyRow>& familyTable();

// Runs the geometry on one case and checks every result by the oracles.
Verdict runCase(const Case& c, std::uint32_t seed);

struct Tally {
  int cases = 0;
  int failures = 0;
  std::uint32_t firstFailingSeed = 0;
  std::string firstFailure;  // label and verdict of the first failing seed
};
// Seeds 1 to `seeds` of the family.
Tally runFamily(const FamilyRow& row, int seeds);

}  // namespace qxoracle
