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

namespace fs = std::filesystem;

namespace {

const fs::path kGoldenDir = fs::path(QX_SOURCE_DIR) / "tests" / "eve" / "golden";

nlohmann::json readJson(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return nlohmann::json::parse(in);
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
