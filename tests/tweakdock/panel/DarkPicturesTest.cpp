// The dark-theme twins of Tweakdock's pictures (ids + 1000 in resources.txt): each is a
// picture of its own of the light one's size and shape (the same alpha), and is made for a
// dark panel: the strokes of line art are light enough to read on it, an opaque band is
// darker than the light one's.
#include <gtest/gtest.h>
#include <lodepng.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kResources = TWEAKDOCK_RESOURCES;

struct Picture {
  std::vector<unsigned char> rgba;
  unsigned w = 0, h = 0;
};

Picture decode(const std::string& file) {
  Picture p;
  EXPECT_EQ(lodepng::decode(p.rgba, p.w, p.h, kResources + "/" + file), 0u) << file;
  return p;
}

// The mean lightness (the HSL one: the mean of the largest and smallest channel) of the
// pixels that are not transparent, weighted by their alpha.
double meanLightness(const Picture& p) {
  double sum = 0, weight = 0;
  for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
    const unsigned char* c = &p.rgba[i];
    const double a = c[3] / 255.0;
    sum += a * (std::max({c[0], c[1], c[2]}) + std::min({c[0], c[1], c[2]})) / 510.0;
    weight += a;
  }
  return weight > 0 ? sum / weight : 0;
}

// Line art reads on the dark interface's face (a lightness of about 0.2) when the mean
// lightness of its strokes is at least this, well clear of the face.
constexpr double kReadableOnDark = 0.45;

bool opaque(const Picture& p) {
  for (size_t i = 3; i < p.rgba.size(); i += 4)
    if (p.rgba[i] != 255) return false;
  return true;
}

TEST(TweakdockPictures, DarkTwinsAreTheirOwnAndSuitADarkPanel) {
  std::ifstream list(kResources + "/resources.txt");
  std::map<int, std::string> pictures;
  for (std::string line; std::getline(list, line);) {
    std::istringstream words(line);
    std::string kind, file;
    int id = 0;
    if (words >> kind >> id >> file && kind == "PNGI") pictures[id] = file;
  }
  int twins = 0;
  for (const auto& [id, file] : pictures) {
    const auto dark = pictures.find(id + 1000);
    if (dark == pictures.end() || id >= 3000 && pictures.count(id - 1000)) continue;
    ++twins;
    EXPECT_NE(dark->second, file) << id;
    const Picture light = decode(file), night = decode(dark->second);
    ASSERT_EQ(light.w, night.w) << id;
    ASSERT_EQ(light.h, night.h) << id;
    bool sameAlpha = true;
    for (size_t i = 3; i < light.rgba.size(); i += 4) sameAlpha &= light.rgba[i] == night.rgba[i];
    EXPECT_TRUE(sameAlpha) << id;
    if (opaque(light)) EXPECT_LT(meanLightness(night), meanLightness(light)) << id;
    else EXPECT_GE(meanLightness(night), kReadableOnDark) << id << " " << file;
    EXPECT_NE(light.rgba, night.rgba) << id << " " << file;
  }
  // The guide, grid and lock buttons, the two panel icons, the banner, the help pictures
  // and the warning's two bands.
  EXPECT_EQ(twins, 15);
}

}  // namespace
