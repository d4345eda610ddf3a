// Booleans of a closed shape of two cubics that meet in a cusp and a copy of
// it moved by a fifth of its size. In a ring of two segments each segment is
// the other's neighbour at both joints, and a touch found a rounding step
// inside a joint used to be dropped from one side's crossing table and kept
// on the other's, naming a cut place that side never made: every operation
// failed. The results are checked by the oracle harness (Clipper's area of
// the flattened operands, Monte-Carlo points, ring simplicity).
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "CrossingTable_p.h"
#include "Oracles.h"
#include "qxgeom/Boolean.h"
#include "qxgeom/Subpath.h"

using namespace qxgeom;

namespace {

// A ring's anchors: start, its handle out, the cusp's handle in, the cusp,
// the cusp's handle out, the start's handle in (the ring closes at start).
using Ring = std::array<GeomPoint, 6>;

CompoundPath ringOf(const Ring& p) {
  CompoundPath out;
  out.fillRule = FillRule::evenOdd;
  BezierSubpath s;
  appendBezierToSubpath(SubpathBuilder(s), CubicBezier{p[0], p[1], p[2], p[3]});
  appendBezierToSubpath(SubpathBuilder(s), CubicBezier{p[3], p[4], p[5], p[0]});
  closeBuiltSubpath(s);
  out.subpaths.push_back(s);
  return out;
}

// The operand pairs, bit for bit, of the cusp family (sized to 300) whose
// every operation failed: the shape and its moved copy.
struct CuspPair {
  int seed;
  Ring a, b;
};
const CuspPair kPairs[] = {
    {1,
     {{{91.451637777641764, 0},
       {263.32813725391753, 0},
       {42.714582129388639, 187.61832623963386},
       {42.714582129388639, 284.30268372389611},
       {42.714582129388639, 90.726074793551064},
       {-80.424861698634004, 0}}},
     {{{122.84627032984957, 15.697316276103905},
       {294.72276980612537, 15.697316276103905},
       {74.109214681596455, 203.31564251573775},
       {74.109214681596455, 300},
       {74.109214681596455, 106.42339106965497},
       {-49.030229146426194, 15.697316276103905}}}},
    {4,
     {{{61.534490345526137, 0},
       {185.3177270579763, 0},
       {38.994849799011718, 114.67875128640298},
       {38.994849799011718, 288.87423519598087},
       {38.994849799011718, 123.11489796545357},
       {-62.248746366924024, 0}}},
     {{{83.78601995354984, 11.125764804011851},
       {207.56925666601455, 11.125764804011851},
       {61.24637940703542, 125.80451609042211},
       {61.24637940703542, 300},
       {61.24637940703542, 134.24066276946542},
       {-39.997216758900322, 11.125764804011851}}}},
    {11,
     {{{127.04812166665215, 0},
       {403.37984584824881, 0},
       {111.24991633131867, 88.705515289329924},
       {111.24991633131867, 275.41039260372054},
       {111.24991633131867, 184.16937081632204},
       {-149.2836025149445, 0}}},
     {{{176.22733645915287, 24.589607396279462},
       {452.55906064074952, 24.589607396279462},
       {160.42913112381939, 113.29512268555118},
       {160.42913112381939, 300},
       {160.42913112381939, 208.7589782125433},
       {-100.10438772244379, 24.589607396279462}}}},
    {12,
     {{{41.28032067292952, 0},
       {156.8663899016392, 0},
       {89.53623946197331, 96.949708183354232},
       {89.53623946197331, 289.09674168302445},
       {89.53623946197331, 98.622459749341942},
       {-74.305748555780156, 0}}},
     {{{63.086837306851521, 10.903258316975553},
       {178.6729065355612, 10.903258316975553},
       {111.34275609589531, 107.85296650032979},
       {111.34275609589531, 300},
       {111.34275609589531, 109.52571806631749},
       {-52.499231921858154, 10.903258316975553}}}},
    {13,
     {{{51.212657605658194, 0},
       {188.74266206692499, 0},
       {96.699670769262866, 118.01791370530913},
       {96.699670769262866, 287.31454976783385},
       {96.699670769262866, 179.40581332437191},
       {-86.317346855608605, 0}}},
     {{{76.58355806999046, 12.685450232166129},
       {214.11356253125723, 12.685450232166129},
       {122.07057123359512, 130.70336393747527},
       {122.07057123359512, 300},
       {122.07057123359512, 192.09126355653802},
       {-60.946446391276339, 12.685450232166129}}}},
    {15,
     {{{38.523009559612021, 0},
       {148.47735501602509, 0},
       {88.939215787366621, 167.35730223243212},
       {88.939215787366621, 289.49669823232165},
       {88.939215787366621, 145.65028884231168},
       {-71.431335896801045, 0}}},
     {{{59.529613094968674, 10.503301767678327},
       {169.48395855138176, 10.503301767678327},
       {109.94581932272328, 177.86060400011044},
       {109.94581932272328, 300},
       {109.94581932272328, 156.15359060999},
       {-50.424732361444399, 10.503301767678327}}}},
};

constexpr BooleanOperation kOperations[] = {BooleanOperation::unite, BooleanOperation::intersect,
                                            BooleanOperation::subtract,
                                            BooleanOperation::exclusiveOr};

TEST(BooleanCuspPair, EveryOperationMatchesTheOracle) {
  std::mt19937 rng(46);
  for (const CuspPair& pair : kPairs) {
    const CompoundPath a = ringOf(pair.a), b = ringOf(pair.b);
    CompoundPath united, common;
    for (BooleanOperation op : kOperations) {
      CompoundPath r;
      const BooleanStatus st = booleanPaths(r, a, b, op, 0);
      qxoracle::Verdict v;
      qxoracle::checkBoolean(a, b, op, r, st, rng, v);
      EXPECT_TRUE(v.ok()) << "seed " << pair.seed << " " << qxoracle::nameOf(op) << ": "
                          << v.failure;
      if (op == BooleanOperation::unite) united = r;
      if (op == BooleanOperation::intersect) common = r;
    }
    qxoracle::Verdict v;
    qxoracle::checkAreaIdentity(a, b, united, common, v);
    EXPECT_TRUE(v.ok()) << "seed " << pair.seed << ": " << v.failure;
  }
}

// Every record a crossing table keeps names a place on its second side that
// the second side's own list holds too: the cut makes a piece end there on
// both segments, or on neither.
TEST(BooleanCuspPair, CrossingTablesAgreeOnBothSides) {
  for (const CuspPair& pair : kPairs) {
    const CompoundPath a = ringOf(pair.a), b = ringOf(pair.b);
    CrossingCollector c;
    collectBooleanIntersections(c, a);
    collectBooleanIntersections(c, b);
    for (int op = 0; op < 2; ++op)
      for (std::size_t s = 0; s < c.tables[op].size(); ++s)
        for (std::size_t i = 0; i < c.tables[op][s].size(); ++i)
          for (const PathCrossing& r : c.tables[op][s][i]) {
            if (r.kind == kindOverlap) continue;
            const auto& other = c.tables[r.secondOperand][r.secondSubpath][r.secondSegment];
            bool mirrored = false;
            for (const PathCrossing& q : other)
              mirrored |= q.secondOperand == op && q.secondSubpath == int(s) &&
                          q.secondSegment == int(i) && q.firstParameter == r.secondParameter &&
                          q.secondParameter == r.firstParameter;
            EXPECT_TRUE(mirrored) << "seed " << pair.seed << ": operand " << op << " segment " << i
                                  << " at " << r.firstParameter << " names operand "
                                  << r.secondOperand << " segment " << r.secondSegment << " at "
                                  << r.secondParameter << ", which that side does not hold";
          }
  }
}

}  // namespace
