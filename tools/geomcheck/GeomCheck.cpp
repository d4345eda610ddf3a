// geomcheck: runs the oracle harness's families at a large count.
//
//   geomcheck [--seeds N] [--class C] [--family TEXT] [--seed S] [--list 1]
//
// Prints one line per family: its class, expected state, failing seeds and
// the first failure; --list 1 prints every failing seed with its failure
// first. --seed runs one seed of the chosen families and prints its case and
// verdict. Exits 1 when a family expected to pass fails.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FamilyTable.h"

using namespace qxoracle;

int main(int argc, char** argv) {
  // A thousand seeds per family: the count the fault classes are held to.
  int seeds = 1000;
  int onlyClass = -1;
  long oneSeed = -1;
  std::string family;
  bool list = false;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string opt = argv[i];
    if (opt == "--seeds") seeds = std::atoi(argv[i + 1]);
    else if (opt == "--class") onlyClass = std::atoi(argv[i + 1]);
    else if (opt == "--family") family = argv[i + 1];
    else if (opt == "--seed") oneSeed = std::atol(argv[i + 1]);
    else if (opt == "--list") list = std::atoi(argv[i + 1]) != 0;
    else {
      std::fprintf(
          stderr,
          "usage: geomcheck [--seeds N] [--class C] [--family TEXT] [--seed S] [--list 1]\n");
      return 2;
    }
  }
  bool unexpected = false;
  for (const FamilyRow& row : familyTable()) {
    if (onlyClass >= 0 && row.faultClass != onlyClass) continue;
    if (!family.empty() && std::string(row.name).find(family) == std::string::npos) continue;
    const char* state = row.expect == Expect::pass ? "pass" : "known failure";
    if (oneSeed >= 0) {
      const auto seed = static_cast<std::uint32_t>(oneSeed);
      const Case c = row.make(seed);
      const Verdict v = runCase(c, seed);
      std::printf("%s seed %ld: %s: %s\n", row.name, oneSeed, c.label.c_str(),
                  v.ok() ? "holds" : v.failure.c_str());
      continue;
    }
    if (list)
      for (int s = 1; s <= seeds; ++s) {
        const auto seed = static_cast<std::uint32_t>(s);
        const Case c = row.make(seed);
        const Verdict v = runCase(c, seed);
        if (!v.ok())
          std::printf("  %s seed %d: %s: %s\n", row.name, s, c.label.c_str(), v.failure.c_str());
      }
    const Tally t = runFamily(row, seeds);
    std::printf("class %d  %-45s %-13s %4d / %4d fail", row.faultClass, row.name, state, t.failures,
                t.cases);
    if (t.failures) std::printf("  first seed %u: %s", t.firstFailingSeed, t.firstFailure.c_str());
    std::printf("\n");
    std::fflush(stdout);
    if (t.failures && row.expect == Expect::pass) unexpected = true;
  }
  return unexpected ? 1 : 0;
}
