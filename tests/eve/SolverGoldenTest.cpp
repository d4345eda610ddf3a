// Every reference case of the layout solver: the tree in, the placements out, compared
// exactly. The folder is read when the test runs, so cases added later are picked up.
#include "layoutengine/CaseJson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

nlohmann::json readJson(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return nlohmann::json::parse(in);
}

TEST(SolverGolden, EveryCaseIsReproduced) {
  // The cases sit beside the source tree; a worktree one level deeper finds them one
  // level up, and QX_LAYOUT_GOLDEN_DIR names another folder.
  std::vector<fs::path> candidates;
  if (const char* env = std::getenv("QX_LAYOUT_GOLDEN_DIR")) candidates.emplace_back(env);
  candidates.emplace_back(QX_LAYOUT_GOLDEN_DIR);
  candidates.emplace_back(fs::path(QX_SOURCE_DIR) / ".." / ".." / "shared" / "layout-golden");
  fs::path dir;
  for (const fs::path& c : candidates)
    if (fs::is_directory(c)) {
      dir = c;
      break;
    }
  if (dir.empty())
    GTEST_SKIP() << "no layout reference cases at " << candidates[candidates.size() - 2];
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

}  // namespace
