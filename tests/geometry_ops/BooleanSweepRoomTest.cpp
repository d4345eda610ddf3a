// Booleans one after the other on one thread, of operands from one ring to
// a few hundred pieces and back, under both fill rules: the classification
// sweep keeps its working lists on the thread from one operation to the
// next, so each result is checked by the oracle harness (Clipper's area of
// the flattened operands, Monte-Carlo points, ring simplicity) whatever came
// before it. A larger operation after a smaller one, and the reverse, is
// where room or counts left from the last one would show.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Families.h"
#include "Oracles.h"
#include "qxgeom/Boolean.h"
#include "qxgeom/Subpath.h"

using namespace qxgeom;

namespace {

// count rings scattered over a square of side 100: triangles and
// quadrilaterals of random size and turn, some run clockwise (under the
// non-zero rule their windings then cancel where they overlap others), and
// every fifth a circle, so that curved pieces with turns in y take part.
CompoundPath scattered(int count, FillRule rule, std::mt19937& rng) {
  std::uniform_real_distribution<double> place(0, 100), size(4, 30), turn(0, 2 * std::numbers::pi);
  CompoundPath p;
  p.fillRule = rule;
  for (int k = 0; k < count; ++k) {
    const double cx = place(rng), cy = place(rng), r = size(rng);
    if (k % 5 == 4) {
      p.subpaths.push_back(makeCircleSubpath(cx, cy, r / 2));
      continue;
    }
    const int corners = 3 + k % 2;
    const double start = turn(rng), way = k % 3 == 0 ? -1 : 1;
    std::vector<GeomPoint> v;
    for (int c = 0; c < corners; ++c) {
      const double a = start + way * 2 * std::numbers::pi * (c + 0.3 * (rng() % 2)) / corners;
      v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    p.subpaths.push_back(qxoracle::polygon(v));
  }
  return p;
}

TEST(BooleanSweepRoom, OperationsOfAnySizeInTurnMatchTheOracle) {
  // Ring counts of the two operands, operation by operation: growing, then
  // shrinking, then growing past everything before.
  const int sizes[][2] = {{1, 1}, {6, 5}, {2, 1}, {14, 12}, {1, 3}, {5, 5}};
  constexpr BooleanOperation kOperations[] = {BooleanOperation::unite, BooleanOperation::intersect,
                                              BooleanOperation::subtract,
                                              BooleanOperation::exclusiveOr};
  // On a thread of its own: what the thread keeps starts empty, whatever
  // tests ran before.
  std::vector<std::string> failures;
  int checked = 0;
  std::thread run([&] {
    std::mt19937 rng(19);
    for (const auto& size : sizes)
      for (const FillRule rule : {FillRule::evenOdd, FillRule::nonZero}) {
        const CompoundPath a = scattered(size[0], rule, rng);
        const CompoundPath b = scattered(size[1], FillRule::evenOdd, rng);
        for (const BooleanOperation op : kOperations) {
          CompoundPath result;
          const BooleanStatus st = booleanPaths(result, a, b, op, 0);
          qxoracle::Verdict v;
          qxoracle::checkBoolean(a, b, op, result, st, rng, v);
          if (!v.ok())
            failures.push_back(std::to_string(size[0]) + " and " + std::to_string(size[1]) +
                               " rings, " +
                               (rule == FillRule::nonZero ? "non-zero " : "even-odd ") +
                               qxoracle::nameOf(op) + ": " + v.failure);
          ++checked;
        }
      }
  });
  run.join();
  for (const std::string& f : failures) ADD_FAILURE() << f;
  EXPECT_EQ(checked, 48);
}

}  // namespace
