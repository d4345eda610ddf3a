// Every reference case of the layout solver: the tree in, the placements out, compared
// exactly. The cases are kept with the tests (golden/), so a fresh clone runs them all; the
// folder is read when the test runs, so cases added later are picked up.
#include "layoutengine/CaseJson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kGoldenDir = fs::path(QX_SOURCE_DIR) / "tests" / "eve" / "golden";

nlohmann::json readJson(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return nlohmann::json::parse(in);
}

// A chain of views, each the only child of the one before: `depth` views below the root.
std::string chain(int depth) {
  const std::string slice =
      R"({"length": 10, "frame": [0, 0], "outset": [0, 0], "inset": [0, 0], "guides": []})";
  const std::string view =
      R"({"id": "v", "container": true, "placement": 0, "horizontal": 0, "vertical": 0,
          "child_horizontal": 0, "child_vertical": 0, "spacing": [0], "margin_left": 0,
          "margin_right": 0, "margin_top": 0, "margin_bottom": 0, "indent": 0, "create": true,
          "suppress_horizontal": false, "suppress_vertical": false,
          "extents": {"horizontal": )" +
      slice + R"(, "vertical": )" + slice + "}";
  std::string s = R"({"name": "chain", "root": )";
  for (int i = 0; i < depth; ++i) s += view + R"(, "children": [)";
  s += view + "}";
  for (int i = 0; i < depth; ++i) s += "]}";
  return s + "}";
}

// A hostile chain 100,000 deep is refused with an error, not a stack overflow; a deep but
// plausible one still solves.
TEST(SolverCases, DeepChainsOfChildrenAreRefusedNotRecursedWithoutEnd) {
  const nlohmann::json plausible = eve::solveCase(nlohmann::json::parse(chain(100)));
  ASSERT_FALSE(plausible.contains("error"));
  EXPECT_EQ(plausible["placements"].size(), 101u);
  const nlohmann::json hostile = nlohmann::json::parse(chain(100000));
  try {
    eve::solveCase(hostile);
    ADD_FAILURE() << "a chain 100,000 deep was solved";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("nested deeper"), std::string::npos) << e.what();
  }
}

// Numbers a view cannot hold as 32-bit whole numbers are refused, not converted out of
// range; a whole number written as a float still reads.
TEST(SolverCases, NumbersOutOfRangeAreRefused) {
  for (const char* bad : {"8.88889e+32", "1099511627776", "-2147483649", "1.5", "\"7\""}) {
    std::string text = chain(0);
    text.replace(text.find("\"indent\": 0"), 11, std::string("\"indent\": ") + bad);
    EXPECT_THROW(eve::solveCase(nlohmann::json::parse(text)), std::invalid_argument) << bad;
  }
  std::string text = chain(0);
  text.replace(text.find("\"indent\": 0"), 11, "\"indent\": 2.0");
  EXPECT_FALSE(eve::solveCase(nlohmann::json::parse(text)).contains("error"));
}

std::set<std::string> jsonFilesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".json") names.insert(e.path().filename().string());
  return names;
}

void reproduceEveryCaseIn(const fs::path& dir) {
  SCOPED_TRACE(dir.string());
  std::vector<fs::path> inputs;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string n = e.path().filename().string();
    if (n.size() > 8 && n.ends_with(".in.json")) inputs.push_back(e.path());
  }
  std::sort(inputs.begin(), inputs.end());
  ASSERT_FALSE(inputs.empty()) << "no cases in " << dir;
  for (const fs::path& in : inputs) {
    std::string stem = in.filename().string();
    stem.resize(stem.size() - 8);
    SCOPED_TRACE(stem);
    fs::path outPath = dir / (stem + ".out.json");
    ASSERT_TRUE(fs::exists(outPath));
    nlohmann::json expected = readJson(outPath);
    nlohmann::json got = eve::solveCase(readJson(in));
    if (expected.contains("error")) {
      EXPECT_EQ(got.value("error", std::string()), expected["error"].get<std::string>());
      EXPECT_FALSE(got.contains("placements"));
      continue;
    }
    ASSERT_FALSE(got.contains("error")) << got["error"];
    EXPECT_EQ(got["size"], expected["size"]);
    const auto& g = got["placements"];
    const auto& x = expected["placements"];
    ASSERT_EQ(g.size(), x.size());
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_EQ(g[i], x[i]) << "placement " << i;
  }
}

TEST(SolverGolden, EveryCaseIsReproduced) {
  reproduceEveryCaseIn(kGoldenDir);
  // QX_LAYOUT_GOLDEN_DIR names a further folder of cases in the same form, run as well.
  if (const char* env = std::getenv("QX_LAYOUT_GOLDEN_DIR")) reproduceEveryCaseIn(env);
}

#ifdef QX_SHARED_LAYOUT_GOLDEN_DIR
// The cases are copied from the reference folder beside the checkout; when that folder is
// there (it was found when the build was configured), the copy must hold the same cases
// with the same contents, so a case added or corrected there is not missed here.
TEST(SolverGolden, CopyIsInStepWithTheReferenceFolder) {
  const fs::path shared = QX_SHARED_LAYOUT_GOLDEN_DIR;
  ASSERT_TRUE(fs::is_directory(shared)) << shared << " is gone; configure the build again";
  const std::set<std::string> ours = jsonFilesIn(kGoldenDir);
  const std::set<std::string> theirs = jsonFilesIn(shared);
  EXPECT_EQ(ours, theirs) << "copy the cases of " << shared << " into " << kGoldenDir;
  for (const std::string& name : theirs) {
    if (!ours.contains(name)) continue;
    EXPECT_EQ(readJson(kGoldenDir / name), readJson(shared / name)) << name << " differs";
  }
}
#endif

}  // namespace
