// The pockets file as the panels save it, in a headless host's file paths: a file that did
// not read whole is kept, as it is, beside the new one when a pocket changes, and a save
// that cannot be made is announced with the pockets kept for the next one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AppDataFixture.h"
#include "tracewise/gradients/Pockets.h"

namespace {

namespace fs = std::filesystem;
using namespace tracewise;

class PocketsFile : public qxtest::AppDataTest {
 protected:
  void SetUp() override {
    AppDataTest::SetUp();
    pockets.alert = [this](const char* text) { alerts.push_back(text); };
  }
  fs::path folder() const { return appData / "Brivel Graphics" / "GradientFoundry"; }
  void place(const std::string& name, const std::string& text) {
    fs::create_directories(folder());
    std::ofstream(folder() / name, std::ios::binary) << text;
  }
  std::string contents(const std::string& name) const {
    std::ifstream in(folder() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // A red-to-blue gradient stored in pocket `k`, as the panel stores one.
  void store(GradientPockets& into, size_t k) {
    GradientModel& m = into.pockets[k].model;
    m.stops.resize(2);
    for (GradientStop& stop : m.stops) stop.reset();
    m.stops[1].rampPoint = 1000;
    into.pockets[k].filled = true;
    into.markChanged();
  }

  GradientPockets pockets;
  std::vector<std::string> alerts;
};

// A count line that is no number reads nothing: it is announced; storing a pocket then
// saves the pockets to a new file and keeps the damaged one, byte for byte, beside it.
TEST_F(PocketsFile, AStoreAfterADamagedReadKeepsTheDamagedFile) {
  const std::string damaged = "count: sixty\ngradient:\ntype: 0\nstopcount: 2\n";
  place("Pocket", damaged);
  pockets.read();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0], kDamagedPocketsAlert);
  EXPECT_TRUE(pockets.lastReadDamaged());
  store(pockets, 4);
  ASSERT_TRUE(pockets.save());
  EXPECT_EQ(contents("Pocket (damaged)"), damaged);
  ASSERT_EQ(alerts.size(), 2u);
  EXPECT_NE(alerts[1].find("\"Pocket (damaged)\""), std::string::npos) << alerts[1];
  GradientPockets again;
  again.read();
  EXPECT_FALSE(again.lastReadDamaged());
  EXPECT_TRUE(again.pockets[4].filled);
  EXPECT_EQ(again.pockets[4].model.stops.size(), 2u);
  // A second damaged file takes the next name; the first stays.
  place("Pocket", damaged + "x");
  pockets.read();
  store(pockets, 5);
  ASSERT_TRUE(pockets.save());
  EXPECT_EQ(contents("Pocket (damaged)"), damaged);
  EXPECT_EQ(contents("Pocket (damaged 2)"), damaged + "x");
}

// The pockets folder cannot be made (a file holds its name): the save is announced as
// failed and the store is still to be written at shut-down.
TEST_F(PocketsFile, ASaveThatCannotBeMadeIsAnnounced) {
  fs::create_directories(folder().parent_path());
  std::ofstream(folder()) << "not a folder";
  store(pockets, 0);
  EXPECT_FALSE(pockets.save());
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0], kPocketsNotSavedAlert);
  // Once the folder can be made, shut-down writes the stored pocket.
  fs::remove(folder());
  pockets.writeAtShutdown();
  GradientPockets again;
  again.read();
  EXPECT_TRUE(again.pockets[0].filled);
}

}  // namespace
