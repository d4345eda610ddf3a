// The sampling line's document record in the headless host: written and read back, and the
// records that give no line (too short, an entry that is no finite real), an odd entry and
// nodes past the 256th left unread.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "HostLog.h"
#include "HostSuiteFixture.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/gradient_from_art/SamplingLineRecord.h"

namespace {

using tracewise::LinePoint;

class SamplingLineRecord : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("line", 300, 300);
    acquire(sAIDocument);
    acquire(sAIDictionary);
    acquire(sAICountedObject);
    arrays = acquire<HostArraySuite>();
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    sAIDocument = nullptr, sAIDictionary = nullptr, sAICountedObject = nullptr;
    HostSuiteTest::TearDown();
  }
  // A record written entry by entry, as another writer might have left it.
  void rawRecord(const std::function<void(HostArrayRef)>& fill) {
    HostDictionaryRef d = nullptr;
    ASSERT_EQ(sAIDocument->GetDictionary(&d), 0);
    HostArrayRef a = nullptr;
    ASSERT_EQ(arrays->CreateArray(&a), 0);
    fill(a);
    ASSERT_EQ(sAIDictionary->SetArrayEntry(d, sAIDictionary->Key(tracewise::kSamplingLineKey), a),
              0);
    sAICountedObject->Release(a);
    sAICountedObject->Release(d);
  }
  const HostArraySuite* arrays = nullptr;
};

TEST_F(SamplingLineRecord, ALineRoundTrips) {
  const std::vector<LinePoint> line = {{1.5, 2.25}, {-40, 100}, {7, 7}};
  ASSERT_EQ(tracewise::writeSamplingLine(arrays, line), 0);
  std::vector<LinePoint> back;
  ASSERT_TRUE(tracewise::readSamplingLine(arrays, back));
  ASSERT_EQ(back.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back[i].x, line[i].x);
    EXPECT_EQ(back[i].y, line[i].y);
  }
  ASSERT_EQ(tracewise::writeSamplingLine(arrays, {{0, 0}, {5, 5}}), 0);  // replaces it
  ASSERT_TRUE(tracewise::readSamplingLine(arrays, back));
  EXPECT_EQ(back.size(), 2u);
  tracewise::removeSamplingLineRecord();
  EXPECT_FALSE(tracewise::readSamplingLine(arrays, back));
  EXPECT_TRUE(back.empty());
}

TEST_F(SamplingLineRecord, RecordsThatGiveNoLineOrPartOfOne) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<double> reals;
    int integerAt;  // an integer entry at this index, -1 none
    size_t nodes;  // 0: no line
  };
  std::vector<double> many;
  for (int i = 0; i < 600; ++i) many.push_back(i);
  const Case cases[] = {
      {"three entries", {1, 2, 3}, -1, 0},
      {"an odd entry is ignored", {1, 2, 3, 4, 5}, -1, 2},
      {"an integer entry", {1, 2, 3, 4}, 2, 0},
      {"not a number", {1, 2, nan, 4}, -1, 0},
      {"an infinity", {1, 2, 3, HUGE_VAL}, -1, 0},
      {"300 nodes, 256 read", many, -1, 256},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    rawRecord([&](HostArrayRef a) {
      for (size_t i = 0; i < k.reals.size(); ++i) {
        const auto at = static_cast<int32_t>(i);
        ASSERT_EQ(static_cast<int>(i) == k.integerAt ? arrays->SetIntegerEntry(a, at, 3)
                                                     : arrays->SetRealEntry(a, at, k.reals[i]),
                  0);
      }
    });
    std::vector<LinePoint> line = {{9, 9}};
    EXPECT_EQ(tracewise::readSamplingLine(arrays, line), k.nodes > 0);
    ASSERT_EQ(line.size(), k.nodes);
    if (k.nodes == 256) {
      EXPECT_EQ(line.back().y, 511);
    }
  }
}

}  // namespace
