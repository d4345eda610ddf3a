// The randomiser on the headless host's drawing: the suites the engine and the art toolkit
// call, a fixed seed, and five rectangles.
#pragma once

#include <cmath>
#include <vector>

#include <boost/random/mersenne_twister.hpp>

#include "HostSuiteFixture.h"
#include "SharedTierSuiteRows.h"
#include "host/SuiteRow.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "scatterly/engine/Randomize.h"

namespace enginetest {

// The seed every test's run starts from.
inline constexpr uint32_t kRunSeed = 20261228;

// Prepares each test's host drawing and keeps two generators with one seed: draws, which the
// engine consumes through context, and peer, which only the tests consume. SetUp fills the global
// suite pointers before anything calls through them, opens the document and seeds both generators;
// TearDown gives the suites back. A test calls the engine with context and then asks peerUniform
// or peerRange for the values it should have drawn, in the same order.
class EngineTest : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    gBasicSuite = host.basicSuite();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, rows()), 0);
    openDocument("engine", 400, 400);
    // Both streams must start from the same seed with nothing drawn in between, or no expected
    // value would match.
    draws.reseed(kRunSeed);
    peer.seed(kRunSeed);
  }
  void TearDown() override {
    // The suites are released while the host is still up, before the base class takes its turn.
    releaseSuiteRows(gBasicSuite, rows());
    qxtest::HostSuiteTest::TearDown();
  }

  // SetUp and TearDown each build this list afresh, so it must name the same suites both times.
  // Each row points at the global pointer to be filled.
  static std::vector<HostSuiteRow> rows() {
    std::vector<HostSuiteRow> r = qxtest::sharedTierSuiteRows();
    for (const HostSuiteRow& e : scatterly::engineSuiteRows()) r.push_back(e);
    r.push_back({HostPathSuite::kName, HostPathSuite::kVersion, hostSuiteSlot(&sAIPath)});
    r.push_back({HostGroupSuite::kName, HostGroupSuite::kVersion, hostSuiteSlot(&sAIGroup)});
    r.push_back(
        {HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, hostSuiteSlot(&sAIPathStyle)});
    r.push_back(
        {HostRealMathSuite::kName, HostRealMathSuite::kVersion, hostSuiteSlot(&sAIRealMath)});
    r.push_back(
        {HostArtboardSuite::kName, HostArtboardSuite::kVersion, hostSuiteSlot(&sAIArtboard)});
    r.push_back({HostColorConversionSuite::kName, HostColorConversionSuite::kVersion,
                 hostSuiteSlot(&sAIColorConversion)});
    r.push_back({HostCustomColorSuite::kName, HostCustomColorSuite::kVersion,
                 hostSuiteSlot(&sAICustomColor)});
    r.push_back(
        {HostSwatchListSuite::kName, HostSwatchListSuite::kVersion, hostSuiteSlot(&sAISwatchList)});
    r.push_back(
        {HostGradientSuite::kName, HostGradientSuite::kVersion, hostSuiteSlot(&sAIGradient)});
    return r;
  }

  // Five 20-point squares in a row, lower left corners at (10 + 40 i, 10).
  std::vector<HostArtHandle> fiveRectangles(HostArtHandle inside = nullptr) {
    std::vector<HostArtHandle> out;
    for (int i = 0; i < 5; ++i) out.push_back(newSquare(10 + 40 * i, 10, 20, inside));
    return out;
  }
  std::vector<HostPathSegment> segments(HostArtHandle path) {
    int16_t n = 0;
    sAIPath->GetPathSegmentCount(path, &n);
    // A count that stays 0 gives an empty vector and skips the second call.
    std::vector<HostPathSegment> s(n);
    if (n) sAIPath->GetPathSegments(path, 0, n, s.data());
    return s;
  }
  // The independent draw: one 32-bit output of a second Twister times 2^-32.
  double peerUniform() { return static_cast<double>(peer()) * 0x1p-32; }
  // With u = 0.25, the range -45 to 45 gives -22.5. Equal ends give that value, but a draw is
  // still used up.
  double peerRange(double low, double high) { return peerUniform() * (high - low) + low; }

  // Members are constructed in the order written, and draws is built from gaussian and context
  // from draws and seeds, so this order has to stay.
  scatterly::GaussianSource gaussian;
  scatterly::RandomDraws draws{gaussian};
  scatterly::SeedGenerator seeds;
  scatterly::RandomizeContext context{draws, seeds};
  boost::random::mt19937 peer;
};

}  // namespace enginetest
