// The exact results of the Boolean operations on the path-operations
// benchmark's operand pairs, pinned by a hash of every coordinate's bits. Work
// that makes the operations faster must leave every result as it was; a
// change that mends a wrong result updates the hash here together with a
// test of the case it mends.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BenchInputs.h"
#include "qxgeom/Boolean.h"

using namespace qxgeom;

namespace {
// Union then intersection of each pair, as the benchmark hashes them.
std::uint32_t resultHash(const std::vector<qxbench::BooleanCase>& cases) {
  std::uint32_t h = 2166136261u;
  for (const qxbench::BooleanCase& c : cases) {
    CompoundPath u, i;
    static_cast<void>(booleanPaths(u, c.a, c.b, BooleanOperation::unite, 2));
    static_cast<void>(booleanPaths(i, c.a, c.b, BooleanOperation::intersect, 2));
    h = qxbench::hashPath(i, qxbench::hashPath(u, h));
  }
  return h;
}

std::vector<qxbench::BooleanCase> blobPair(int n) {
  CompoundPath a, b;
  a.subpaths.push_back(qxbench::randomBlob(n, 1000 + n, 0, 0, 100));
  b.subpaths.push_back(qxbench::randomBlob(n, 2000 + n, 30, 20, 100));
  return {{"blob", a, b}};
}
}  // namespace

TEST(BooleanOutput, BlobsAndGlyphsGiveThePinnedResults) {
  const struct Row {
    const char* name;
    std::vector<qxbench::BooleanCase> cases;
    std::uint32_t hash;
  } rows[] = {
      {"blobs of 16 segments", blobPair(16), 535138588u},
      {"blobs of 64 segments", blobPair(64), 1645318183u},
      {"blobs of 256 segments", blobPair(256), 1146141002u},
      {"blobs of 1024 segments", blobPair(1024), 616401801u},
      {"glyphs", qxbench::glyphCases(), 1905609078u},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(resultHash(r.cases), r.hash);
  }
}

TEST(BooleanOutput, DegenerateCasesGiveThePinnedResults) {
  const struct Row {
    const char* name;
    std::uint32_t hash;
  } rows[] = {
      {"shared-edge", 3305268354u},
      {"shared-part-edge", 3188565826u},
      {"identical", 3261778389u},
      {"reversed", 3261778389u},
      {"tangent-circles", 1665092135u},
      {"inner-tangent-circles", 4215379421u},
      // The hole's edge on the outline once left a ring of no area along it
      // in the union (BooleanStackedEdges); the closest points on straight
      // segments in closed form then moved a corner by a rounding.
      {"hole-touching-outline", 1875933780u},
      {"axis-aligned", 1881291327u},
      {"corner-on-edge", 624183214u},
      {"near-1e5", 2117209144u},
      {"near-1e-3", 3470045464u},
  };
  const std::vector<qxbench::BooleanCase> cases = qxbench::degenerateCases();
  ASSERT_EQ(cases.size(), std::size(rows));
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(cases[k].name);
    EXPECT_EQ(cases[k].name, rows[k].name);
    EXPECT_EQ(resultHash({cases[k]}), rows[k].hash);
  }
}
