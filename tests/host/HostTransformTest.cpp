// The host's Transform effect over the fixture's square (20..60 x 40..80): the bounds of
// the art and of each copy against the geometry worked out by hand for the reference point
// ("pinPoint", row x 3 + column of the art's bounds), the reflections, scales, rotation,
// move, copies and random steps.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>

#include "EffectFixture.h"

namespace {

class HostTransform : public RedSquareEffects {
 protected:
  // Applies the effect alone to the square and answers the bounds of the paths of its
  // appearance, left to right.
  std::vector<doc::Rect> render(const Params& list) {
    EXPECT_EQ(fx::setInstances(square, {}), 0);
    EXPECT_EQ(fx::applyEffect(square, "Adobe Transform", params(list)), 0);
    std::vector<doc::Rect> out;
    collect(fx::appearance(square), out);
    std::sort(out.begin(), out.end(),
              [](const doc::Rect& a, const doc::Rect& b) { return a.left < b.left; });
    return out;
  }
  void collect(doc::ArtRef a, std::vector<doc::Rect>& out) {
    doc::ArtType t = doc::ArtType::Unknown;
    m.artType(a, t);
    if (t == doc::ArtType::Path) out.push_back(bounds(a));
    else
      for (doc::ArtRef c : m.children(a)) collect(c, out);
  }
};

void expectNear(const doc::Rect& got, const doc::Rect& want) {
  constexpr double kExact = 1e-9;
  EXPECT_NEAR(got.left, want.left, kExact);
  EXPECT_NEAR(got.top, want.top, kExact);
  EXPECT_NEAR(got.right, want.right, kExact);
  EXPECT_NEAR(got.bottom, want.bottom, kExact);
}

TEST_F(HostTransform, OneStepWorksAboutTheReferencePointWithEachReflectionOnItsOwnAxis) {
  const double quarter = std::numbers::pi / 2;
  struct Row {
    const char* what;
    Params params;
    doc::Rect box;  // left, top, right, bottom
  } rows[] = {
      {"half about the top left",
       {{"pinPoint", 0}, {"scaleH_Factor", 0.5}, {"scaleV_Factor", 0.5}},
       {20, 80, 40, 60}},
      {"half about the bottom right",
       {{"pinPoint", 8}, {"scaleH_Factor", 0.5}, {"scaleV_Factor", 0.5}},
       {40, 60, 60, 40}},
      // x' = 20 - (x - 20): the horizontal axis turned over about the left side.
      {"reflect X about the middle left", {{"pinPoint", 3}, {"reflectX", true}}, {-20, 80, 20, 40}},
      // y' = 80 - (y - 80): the vertical axis turned over about the top.
      {"reflect Y about the top centre", {{"pinPoint", 1}, {"reflectY", 1}}, {20, 120, 60, 80}},
      // About (60, 80): x' = 60 - (y - 80), y' = 80 + (x - 60).
      {"a quarter turn about the top right",
       {{"pinPoint", 2}, {"rotate_Radians", quarter}},
       {60, 80, 100, 40}},
      // About (20, 40): x' = 20 - 2 (x - 20) + 10, y' = y - 5.
      {"twice as wide, reflected and moved, about the bottom left",
       {{"pinPoint", 6},
        {"scaleH_Factor", 2.0},
        {"reflectX", 1},
        {"moveH_Pts", 10.0},
        {"moveV_Pts", -5.0}},
       {-50, 75, 30, 35}},
      // Reflect X cancels the negative horizontal scale; the vertical one halves about the top.
      {"a negative scale reflected back",
       {{"pinPoint", 0},
        {"scaleH_Factor", -1.0},
        {"scaleV_Factor", 0.5},
        {"reflectX", 1},
        {"moveH_Pts", 5.0}},
       {25, 80, 65, 60}},
      {"a reference point past the last is the last",
       {{"pinPoint", 12}, {"scaleH_Factor", 0.5}, {"scaleV_Factor", 0.5}},
       {40, 60, 60, 40}},
      {"a scale that is no number is 1",
       {{"scaleH_Factor", NAN}, {"moveV_Pts", 10.0}},
       {20, 90, 60, 50}},
      {"objects left alone", {{"transformObjects", 0}, {"moveH_Pts", 30.0}}, {20, 80, 60, 40}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    auto out = render(r.params);
    ASSERT_EQ(out.size(), 1u);
    expectNear(out[0], r.box);
  }
}

TEST_F(HostTransform, EachCopyIsThePreviousOneTransformedAgainAboutTheSameReferencePoint) {
  // Scaling by s about the fixed point P and moving by d, k times over: a coordinate x goes
  // to P + s^k (x - P) + d (1 - s^k) / (1 - s).
  const double s = 0.5, dx = 40, dy = -8;
  const int copies = 3;
  auto out = render({{"pinPoint", 0},
                     {"scaleH_Factor", s},
                     {"scaleV_Factor", s},
                     {"moveH_Pts", dx},
                     {"moveV_Pts", dy},
                     {"numCopies", copies}});
  ASSERT_EQ(out.size(), static_cast<size_t>(copies + 1));
  for (int k = 0; k <= copies; ++k) {
    SCOPED_TRACE(k);
    const double sk = std::pow(s, k), sum = (1 - sk) / (1 - s);
    auto at = [&](double x, double p, double d) { return p + sk * (x - p) + d * sum; };
    expectNear(out[static_cast<size_t>(k)],
               {at(20, 20, dx), at(80, 80, dy), at(60, 20, dx), at(40, 80, dy)});
  }
}

TEST_F(HostTransform, RandomStepsEachTakeTheirOwnValuesUpToTheStoredOnes) {
  // Halving about the top left and moving 40 right at most: each step's scale lies
  // between the stored 0.5 and 1, its move between 0 and 40, the top stays at 80.
  const Params params = {{"pinPoint", 0},      {"scaleH_Factor", 0.5}, {"scaleV_Factor", 0.5},
                         {"moveH_Pts", 40.0},  {"randomize", 1},       {"numCopies", 4},
                         {"seed", int32_t{11}}};
  auto out = render(params);
  ASSERT_EQ(out.size(), 5u);
  auto width = [](const doc::Rect& r) { return r.right - r.left; };
  std::sort(out.begin(), out.end(),
            [&](const doc::Rect& a, const doc::Rect& b) { return width(a) > width(b); });
  int atStored = 0;
  for (size_t k = 1; k < out.size(); ++k) {
    SCOPED_TRACE(k);
    const doc::Rect &before = out[k - 1], &now = out[k];
    const double sh = width(now) / width(before),
                 sv = (now.top - now.bottom) / (before.top - before.bottom);
    EXPECT_GE(sh, 0.5);
    EXPECT_LE(sh, 1.0);
    EXPECT_GE(sv, 0.5);
    EXPECT_LE(sv, 1.0);
    EXPECT_DOUBLE_EQ(now.top, 80);
    const double move = now.left - 20 - sh * (before.left - 20);
    EXPECT_GE(move, -1e-9);
    EXPECT_LE(move, 40 + 1e-9);
    atStored += sh == 0.5 && std::fabs(move - 40) < 1e-9;
  }
  EXPECT_LT(atStored, 4);
  // The same seed draws the same, another seed other values.
  auto again = render(params);
  std::sort(again.begin(), again.end(),
            [&](const doc::Rect& a, const doc::Rect& b) { return width(a) > width(b); });
  EXPECT_EQ(again, out);
  Params other = params;
  other.back().second = int32_t{12};
  auto another = render(other);
  std::sort(another.begin(), another.end(),
            [&](const doc::Rect& a, const doc::Rect& b) { return width(a) > width(b); });
  EXPECT_NE(another, out);
}

}  // namespace
