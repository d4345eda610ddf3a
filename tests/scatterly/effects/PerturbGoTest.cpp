// Perturb on a drawing: every anchor of a 100-anchor path moves by the bilinear blend of a
// grid drawn from a second Twister at the instance's seed, the grid and the blend written
// out here (whole grids X before Y for crinkle 3; for crinkle 15 the corners drawn in the
// order the anchors reach them, all of both grids cleared before each path); a zero limit
// draws nothing; a clipping path keeps its shape; the dictionary's reading rules, blending
// and scaling.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <vector>

#include "EngineFixture.h"
#include "scatterly/effects/Perturb.h"

namespace scatterly::effects {
namespace {

// The reference field over a square of side s from (left, top) at resolution n.
class ReferenceField {
 public:
  // Full mode draws (n + 1) x (n + 1) corners for X and then as many for Y right here, j running
  // fastest, so the moment of construction fixes which numbers of the sequence the field gets.
  // Lazy mode draws nothing yet. The engine is held by reference: a second field on the same
  // engine goes on where the first one stopped.
  ReferenceField(std::mt19937& engine, int n, double e, bool lazy)
      : engine_(engine), n_(n), e_(e), lazy_(lazy) {
    if (lazy) return;
    for (auto* grid : {&x_, &y_})
      for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) (*grid)[{i, j}] = draw();
  }
  // Drops the corner values but leaves the engine where it is, so the next path gets new numbers,
  // not the same ones again. Useful for a lazy field only, since a full one draws its corners just
  // once, in the constructor.
  void forget() { x_.clear(), y_.clear(); }
  // Takes a position as fractions of the square's side, a to the right and b downwards, and
  // returns the offset there. In lazy mode the call order matters, because the first anchor to
  // reach a cell draws its missing corners: four for X, then four for Y.
  void move(double a, double b, double& dx, double& dy) {
    int i = 0, j = 0;
    double fx = 0, fy = 0;
    cell(a, i, fx);
    cell(b, j, fy);
    if (lazy_)
      for (auto* grid : {&x_, &y_})
        for (std::pair<int, int> k : {std::pair{i, j}, {i + 1, j}, {i, j + 1}, {i + 1, j + 1}})
          if (!grid->count(k)) {
            // A lazy corner may not be zero and is drawn again, which uses up one more number; a
            // full grid keeps its zeros. The engine's output 2147483648 gives exactly zero. The
            // limit e must not be zero here, or the loop would not end.
            double v = 0;
            while (v == 0) v = draw();
            (*grid)[k] = v;
          }
    dx = blend(x_, i, j, fx, fy);
    dy = blend(y_, i, j, fx, fy);
  }

 private:
  // Maps the 32-bit output to -e up to just below e: with e = 12, output 0 gives -12 and output
  // 2147483648 gives 0.
  double draw() { return (double(engine_()) * 0x1p-32 * 2) * e_ - e_; }
  void cell(double a, int& i, double& f) const {
    // The far edge belongs to the last cell at fraction 1. Taking i = n instead would ask for
    // corners n + 1, and in lazy mode these would be drawn and shift every later number. The
    // rightmost anchor of a ring gets here, as its a is exactly 1.
    if (a >= 1) {
      i = n_ - 1, f = 1;
      return;
    }
    // With n = 4, a = 0.6 gives 2.4: cell 2, fraction 0.4.
    i = int(std::floor(a * n_));
    f = a * n_ - i;
  }
  // Blends along i on both j sides, then between the two results. Corners 0 and 4 at j, 8 and 12
  // at j + 1, with fx = 0.5 and fy = 0.25 give s = 2, t = 10 and the result 4. The map is not
  // const because operator[] may insert; a missing corner would read as 0.
  static double blend(std::map<std::pair<int, int>, double>& g, int i, int j, double fx,
                      double fy) {
    const double s = g[{i, j}] + (g[{i + 1, j}] - g[{i, j}]) * fx;
    const double t = g[{i, j + 1}] + (g[{i + 1, j + 1}] - g[{i, j + 1}]) * fx;
    return s + (t - s) * fy;
  }
  std::mt19937& engine_;
  int n_;
  double e_;
  bool lazy_;
  std::map<std::pair<int, int>, double> x_, y_;
};

class PerturbGo : public enginetest::EngineTest {
 protected:
  // 100 anchors on a wobbly ring inside 200 x 120.
  static std::vector<HostRealPoint> ring(double cx, double cy) {
    // The radius across runs from 65 to 95 and the height is 50 either way, so the box is at most
    // 190 x 100; the limit check for relative distances relies on this.
    std::vector<HostRealPoint> p;
    for (int k = 0; k < 100; ++k) {
      const double t = k * 2 * 3.14159265358979 / 100;
      p.push_back({cx + (80 + 15 * std::sin(5 * t)) * std::cos(t), cy + 50 * std::sin(t)});
    }
    return p;
  }
  // The expected anchors of the given point lists under one field over their common box.
  static std::vector<std::vector<HostRealPoint>> expected(
      const std::vector<std::vector<HostRealPoint>>& lists, ReferenceField& field,
      bool forgetPerPath, double scale = 1) {
    // Vertical coordinates grow upwards, so top is the largest v and starts from the low end.
    double left = 1e300, right = -1e300, top = -1e300, bottom = 1e300;
    for (const auto& l : lists)
      for (HostRealPoint q : l) {
        left = std::fmin(left, q.h), right = std::fmax(right, q.h);
        top = std::fmax(top, q.v), bottom = std::fmin(bottom, q.v);
      }
    // The longer side scales both axes, which keeps the grid cells square and the fractions within
    // 0..1. The lists together need some extent, or the division below is by zero.
    const double s = std::fmax(right - left, top - bottom);
    std::vector<std::vector<HostRealPoint>> out;
    for (const auto& l : lists) {
      // The box above is still common to all lists; a caller wanting a box of its own for each
      // path passes one list per call.
      if (forgetPerPath) field.forget();
      out.emplace_back();
      for (HostRealPoint q : l) {
        double dx = 0, dy = 0;
        field.move((q.h - left) / s, std::fabs(q.v - top) / s, dx, dy);
        // The scale turns a field of fractions into points: a limit of 0.04 on a path with a
        // diagonal of 180 moves an anchor by up to 7.2 along each axis.
        out.back().push_back({q.h + dx * scale, q.v + dy * scale});
      }
    }
    return out;
  }
  void expectPath(HostArtHandle path, const std::vector<HostRealPoint>& want) {
    const std::vector<HostPathSegment> got = segments(path);
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_NEAR(got[k].p.h, want[k].h, 1e-9) << k;
      EXPECT_NEAR(got[k].p.v, want[k].v, 1e-9) << k;
      EXPECT_EQ(got[k].in.h, got[k].p.h) << "the handles move with their anchor";
      EXPECT_EQ(got[k].out.v, got[k].p.v);
    }
  }
  // The go reseeds this engine from the parameters, so one engine can serve several goes in a test
  // without the earlier ones showing in the result.
  boost::random::mt19937 engine;
};

TEST_F(PerturbGo, AnchorsMoveByTheFieldOfFullAndLazyGrids) {
  // One value on each side of the switch to lazy grids, which is put in terms of crinkle here
  // (above 14) and of resolution in the next test (above 19).
  for (const int crinkle : {3, 15}) {
    const std::vector<HostRealPoint> points = ring(150, 150);
    HostArtHandle path = newPath(points, true);
    PerturbParams p;
    p.distance = 12;
    p.crinkle = crinkle;
    p.seed = 2024;
    perturbGo(path, p, engine);
    std::mt19937 reference(2024);
    ReferenceField field(reference, perturbResolution(crinkle), 12, crinkle > 14);
    expectPath(path, expected({points}, field, false)[0]);
    // The same go again on the same start gives the same output.
    HostArtHandle again = newPath(points, true);
    // Run on a new path with the starting points, as the first one has already moved; the engine
    // is by now well into its sequence, so equal output needs the reseeding.
    perturbGo(again, p, engine);
    EXPECT_EQ(segments(again)[7].p.h, segments(path)[7].p.h) << crinkle;
  }
}

TEST_F(PerturbGo, IgnoringGroupingGivesEachPathItsOwnFieldAndClippingPathsStay) {
  for (const int crinkle : {4, 20}) {
    HostArtHandle group = newArt(hostart::kGroup);
    const std::vector<HostRealPoint> a = ring(100, 100), b = ring(260, 180);
    HostArtHandle first = newPath(a, true, group, hostart::kPlaceInsideOnTop);
    HostArtHandle second = newPath(b, true, group, hostart::kPlaceInsideOnBottom);
    const std::vector<HostRealPoint> clipPoints = {{0, 0}, {400, 0}, {400, 400}, {0, 400}};
    // The clipping path is the last child, so the draws expected for the two rings come before its
    // turn.
    HostArtHandle clip = newPath(clipPoints, true, group, hostart::kPlaceInsideOnBottom);
    ASSERT_EQ(sAIArt->SetArtUserAttr(clip, hostart::kClipMask, hostart::kClipMask), 0);
    // Document order: the first child first.
    PerturbParams p;
    p.distancemode = 0;
    p.distancerelative = 4;
    p.crinkle = crinkle;
    p.seed = 77;
    p.ignoregrouping = true;
    perturbGo(group, p, engine);
    std::mt19937 reference(77);
    const bool lazy = perturbResolution(crinkle) > 19;
    // Relative: the move is a fraction of each path's own diagonal.
    const auto diagonal = [](const std::vector<HostRealPoint>& l) {
      double left = 1e300, right = -1e300, top = -1e300, bottom = 1e300;
      for (HostRealPoint q : l)
        left = std::fmin(left, q.h), right = std::fmax(right, q.h), top = std::fmax(top, q.v),
        bottom = std::fmin(bottom, q.v);
      return std::hypot(right - left, top - bottom);
    };
    if (lazy) {
      // One field serves both paths: its corners are forgotten before each, while the engine runs
      // on. The first path must therefore be worked out before the second.
      ReferenceField field(reference, perturbResolution(crinkle), 0.04, true);
      expectPath(first, expected({a}, field, true, diagonal(a))[0]);
      expectPath(second, expected({b}, field, true, diagonal(b))[0]);
    } else {
      ReferenceField one(reference, perturbResolution(crinkle), 0.04, false);
      expectPath(first, expected({a}, one, false, diagonal(a))[0]);
      // Built only after the first field, so its grids take the numbers that follow the first
      // field's two whole grids.
      ReferenceField two(reference, perturbResolution(crinkle), 0.04, false);
      expectPath(second, expected({b}, two, false, diagonal(b))[0]);
    }
    const std::vector<HostPathSegment> kept = segments(clip);
    for (size_t k = 0; k < clipPoints.size(); ++k) {
      EXPECT_EQ(kept[k].p.h, clipPoints[k].h) << "the clipping path keeps its shape";
      EXPECT_EQ(kept[k].p.v, clipPoints[k].v);
    }
  }
}

// Clearing only the cells drawn for the last path gives what clearing both whole grids
// before every path gives, anchor for anchor.
TEST_F(PerturbGo, ClearingOnlyTheDrawnCellsMovesAsClearingWholeGrids) {
  PerturbParams p;
  p.distance = 9;
  p.crinkle = 100;
  p.seed = 31;
  p.ignoregrouping = true;
  std::vector<HostArtHandle> paths[2];
  for (const bool whole : {false, true}) {
    HostArtHandle group = newArt(hostart::kGroup);
    // The rings have one shape and each is measured in its own box, so they reach practically the
    // same cells. A corner left over from the previous path would be reused instead of drawn, and
    // the later anchors would differ between the two groups.
    for (int k = 0; k < 4; ++k)
      paths[whole].push_back(newPath(ring(60 + 90 * k, 120 + 30 * k), true, group));
    perturbGo(group, p, engine, whole);
  }
  for (size_t k = 0; k < paths[0].size(); ++k) {
    const std::vector<HostPathSegment> a = segments(paths[0][k]), b = segments(paths[1][k]);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].p.h, b[i].p.h) << k << " " << i;
      EXPECT_EQ(a[i].p.v, b[i].p.v) << k << " " << i;
    }
    // Without this, two goes that both did nothing would pass as equal.
    EXPECT_NE(a[0].p.h, ring(60 + 90 * double(k), 120 + 30 * double(k))[0].h) << "moved";
  }
}

TEST_F(PerturbGo, AZeroLimitDrawsNothingAndChangesNothing) {
  const std::vector<HostRealPoint> points = ring(150, 150);
  HostArtHandle path = newPath(points, true);
  engine.seed(5);
  // A copy of the whole generator state: a reseeding to another seed or a single draw would make
  // the comparison at the end fail.
  const boost::random::mt19937 before = engine;
  // Absolute, relative and a mode that is neither. Both distances are zero, so the limit is zero
  // whichever of them the mode picks.
  for (const int32_t mode : {1, 0, 7}) {
    HostDictionaryRef d = nullptr;
    ASSERT_EQ(sAIDictionary->CreateDictionary(&d), 0);
    sAIDictionary->SetRealEntry(d, sAIDictionary->Key("distance"), 0);
    sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key("distancemode"), mode);
    sAIDictionary->SetRealEntry(d, sAIDictionary->Key("distancerelative"), 0);
    sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key("crinkle"), 100);
    perturbGo(path, readPerturbParams(d, PerturbParams{}, 1), engine);
    if (sAICountedObject) sAICountedObject->Release(d);
  }
  EXPECT_TRUE(engine == before) << "not reseeded";
  EXPECT_EQ(segments(path)[3].p.h, points[3].h);
}

// A stored distance that is not finite is the panel's; a finite one is clamped (500 pt at
// most): an infinite distance no longer throws the anchors half a drawing away, and every
// move stays within the limit read, along each axis.
TEST_F(PerturbGo, ADistanceThatIsNotFiniteIsThePanels) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  PerturbParams panel;
  // The two distances differ, so a fallback to the wrong one shows up in the value read.
  panel.distance = 7, panel.distancerelative = 9, panel.crinkle = 3;
  struct Case {
    const char* key;
    int32_t mode;
    double stored;
    double read;  // the limit read, in the key's own terms
  };
  const Case cases[] = {
      {"distance", 1, kInf, 7},
      {"distance", 1, -kInf, 7},
      {"distance", 1, kNaN, 7},
      {"distance", 1, 1e308, 500},
      {"distance", 1, -1e308, 0},
      {"distance", 1, 250, 250},
      {"distancerelative", 0, kInf, 9},
      {"distancerelative", 0, kNaN, 9},
      {"distancerelative", 0, 1e308, 100},
  };
  const std::vector<HostRealPoint> points = ring(150, 150);
  for (const Case& c : cases) {
    HostDictionaryRef d = nullptr;
    ASSERT_EQ(sAIDictionary->CreateDictionary(&d), 0);
    sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key("distancemode"), c.mode);
    sAIDictionary->SetRealEntry(d, sAIDictionary->Key(c.key), c.stored);
    const PerturbParams r = readPerturbParams(d, panel, 1);
    EXPECT_EQ(c.mode == 1 ? r.distance : r.distancerelative, c.read) << c.key << " " << c.stored;

    HostArtHandle path = newPath(points, true);
    perturbGo(path, r, engine);
    // Relative limits are fractions of the ring's box diagonal (190 x 100 at most).
    const double limit = c.mode == 1 ? c.read : c.read / 100 * std::hypot(190.0, 100.0);
    const std::vector<HostPathSegment> moved = segments(path);
    ASSERT_EQ(moved.size(), points.size());
    double largest = 0;
    for (size_t k = 0; k < points.size(); ++k)
      largest = std::fmax(largest, std::fmax(std::fabs(moved[k].p.h - points[k].h),
                                             std::fabs(moved[k].p.v - points[k].v)));
    EXPECT_LE(largest, limit) << c.key << " " << c.stored;
    // Guards against a go that moves nothing, which the upper bound alone would accept. For a
    // limit of 0 the bound itself demands that no anchor moves.
    if (c.read > 0) EXPECT_GT(largest, 0) << c.key << " " << c.stored;
    if (sAICountedObject) sAICountedObject->Release(d);
  }
}

TEST_F(PerturbGo, TheDictionaryReadsBlendsAndScales) {
  HostDictionaryRef d = nullptr, end = nullptr, out = nullptr;
  for (HostDictionaryRef* x : {&d, &end, &out}) ASSERT_EQ(sAIDictionary->CreateDictionary(x), 0);
  PerturbParams panel;
  panel.distancemode = 0, panel.distancerelative = 9, panel.ignoregrouping = true, panel.seed = 4;
  EXPECT_EQ(readPerturbParams(d, panel, 1), panel) << "an empty dictionary: the panel's values";
  sAIDictionary->SetRealEntry(d, sAIDictionary->Key("distance"), 1000);
  sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key("crinkle"), 0);
  // Once the dictionary holds something, missing keys no longer all come from the panel: the mode
  // reads 1, the relative distance 3 and the grouping switch false although the panel has 0, 9 and
  // true, while the seed is still the panel's 4.
  PerturbParams r = readPerturbParams(d, panel, 1);
  EXPECT_EQ(r.distance, 500);
  EXPECT_EQ(r.distancemode, 1);
  EXPECT_EQ(r.distancerelative, 3.0);
  EXPECT_FALSE(r.ignoregrouping);
  EXPECT_EQ(r.crinkle, 1);
  EXPECT_EQ(r.seed, 4);
  // The 500 limit applies to the distance as shown, so the stored 1000 is cut to 500 / 10 = 50.
  EXPECT_EQ(readPerturbParams(d, panel, 10).distance, 50) << "500 shown at document scale 10";
  sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key("crinkle"), 250);
  sAIDictionary->SetRealEntry(d, sAIDictionary->Key("distancerelative"), -5);
  r = readPerturbParams(d, panel, 1);
  EXPECT_EQ(r.crinkle, 100);
  EXPECT_EQ(r.distancerelative, 0);

  PerturbParams start;
  start.distance = 10, start.crinkle = 10, start.seed = 5;
  writePerturbParams(start, d);
  PerturbParams finish = start;
  finish.distance = 20, finish.crinkle = 15, finish.seed = 9, finish.distancemode = 0;
  writePerturbParams(finish, end);
  // The 0.75 is the share of the start: the distance is 10 x 0.75 + 20 x 0.25 = 12.5, and the
  // crinkle 11.25 is read back as 11.
  const HostLiveEffectInterpParamMessage m{{}, nullptr, d, end, out, 0.75};
  // The seed is not blended between 5 and 9 but taken from this callback, with its sign dropped:
  // -31 becomes 31.
  interpolatePerturbParams(m, [] { return -31; });
  const PerturbParams blended = readPerturbParams(out, PerturbParams{}, 1);
  EXPECT_DOUBLE_EQ(blended.distance, 12.5);
  EXPECT_EQ(blended.crinkle, 11);
  EXPECT_EQ(blended.seed, 31);
  EXPECT_EQ(blended.distancemode, 1) << "from the start";

  // Scaling changes the dictionary in place. It still holds the start's distance of 10, which
  // becomes 20; the factor 100 then works on that 20, and the resulting 2000 is held at 500.
  HostLiveEffectScaleParamMessage scaled{{}, nullptr, d, 2.0, 0};
  scalePerturbParams(scaled, 1);
  EXPECT_EQ(scaled.scaledParams, 1);
  EXPECT_EQ(readPerturbParams(d, PerturbParams{}, 1).distance, 20);
  scaled.scaleFactor = 100;
  scalePerturbParams(scaled, 1);
  EXPECT_EQ(readPerturbParams(d, PerturbParams{}, 1).distance, 500);
  for (HostDictionaryRef x : {d, end, out})
    if (sAICountedObject) sAICountedObject->Release(x);
}

}  // namespace
}  // namespace scatterly::effects
