// The Symbol Stipple effect in the headless host: instances of a symbol over a black square
// (as many as its painted area asks for), the seed repeating them, a variant placed once,
// one at its own size, recolouring, and art passed through without a symbol.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "HostLog.h"
#include "HostSuiteFixture.h"
#include "OwnAppData.h"
#include "host/ArtSuites.h"
#include "host/DictionarySuites.h"
#include "host/StyleSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/LiveEffects.h"

namespace {

namespace doc = qxhost::doc;
namespace fx = qxhost::fx;
using qxhost::color::Resources;

class DotsmithSymbolStipple : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    module = host.load(DOTSMITH_MODULE);
    ASSERT_NE(module, nullptr);
    ASSERT_EQ(host.startAll(), 0);
    openDocument("symbols", 300, 300);
    acquire(pathStyle);
  }
  void TearDown() override {
    host.shutdownAll();
    fx::reset();
    Resources::current().clear();
    HostSuiteTest::TearDown();
  }
  static doc::ArtRef ref(HostArtHandle a) {
    return doc::ArtRef::fromBits(reinterpret_cast<uint64_t>(a));
  }
  HostArtHandle square(double x, double y, double side, double ink) {
    HostArtHandle a = newSquare(x, y, side);
    HostPathStyle s{};
    HostBool advanced = 0;
    pathStyle->GetPathStyle(a, &s, &advanced);
    s.fillPaint = 1;
    s.fill.color.kind = colorkind::kGray;
    s.fill.color.c.gray = ink;
    s.strokePaint = 0;
    EXPECT_EQ(pathStyle->SetPathStyle(a, &s), 0);
    return a;
  }
  // A symbol of a black square of `side` points; the art it was made from is gone.
  void symbol(const std::string& name, double side) {
    HostArtHandle a = square(0, 0, side, 1);
    qxhost::color::SymbolRef s;
    doc::Model& m = doc::Model::current();
    ASSERT_EQ(Resources::current().newSymbol(m.currentDocument(), name, ref(a), s), 0);
    ASSERT_EQ(m.disposeArt(ref(a)), 0);
  }
  doc::DictRef params(const std::u16string& name, double density) {
    doc::Model& m = doc::Model::current();
    doc::DictRef d = m.newDictionary();
    m.set(d, "symbolname", doc::Value(name));
    m.set(d, "density", doc::Value(density));
    m.set(d, "quality", doc::Value(2.0));
    m.set(d, "seed", doc::Value(int32_t{7}));
    return d;
  }
  // The symbols' names of the instances in the art's appearance, in stacking order.
  std::vector<std::string> instances(doc::ArtRef art, std::vector<doc::Rect>* bounds = nullptr) {
    std::vector<std::string> out;
    doc::Model& m = doc::Model::current();
    std::vector<doc::ArtRef> stack{fx::appearance(art)};
    while (!stack.empty()) {
      doc::ArtRef a = stack.back();
      stack.pop_back();
      doc::ArtType t{};
      m.artType(a, t);
      if (t == doc::ArtType::Symbol) {
        std::string name;
        Resources::current().symbolName(Resources::current().symbolOf(a), name);
        out.push_back(name);
        doc::Rect b;
        m.artBounds(a, 0, b);
        if (bounds) bounds->push_back(b);
      }
      for (doc::ArtRef c : m.children(a)) stack.push_back(c);
    }
    return out;
  }

  qxtest::OwnAppData appData;
  qxhost::Module* module = nullptr;
  const HostPathStyleSuite* pathStyle = nullptr;
};

TEST_F(DotsmithSymbolStipple, ABlackSquareGetsAsManyInstancesAsTheSymbolsAreaAsks) {
  symbol("Dot", 5);
  HostArtHandle a = square(50, 50, 100, 1);
  ASSERT_EQ(fx::applyEffect(ref(a), "BRVGSymbolStipple", params(u"Dot", 50), false), 0);
  std::vector<doc::Rect> bounds;
  const std::vector<std::string> placed = instances(ref(a), &bounds);
  // 10,000 square points of black over a symbol painting 25, at half density, times 0.957
  // (the rasters may gain a pixel row on each side).
  const double expected = 10000.0 / 25 * 0.957 * 0.5;
  EXPECT_NEAR(static_cast<double>(placed.size()), expected, expected * 0.1)
      << qxtest::logText(host);
  for (size_t i = 0; i < placed.size(); ++i) {
    EXPECT_EQ(placed[i], "Dot");
    const doc::Rect& b = bounds[i];
    EXPECT_NEAR(b.right - b.left, 5, 1e-6);
    EXPECT_GE((b.left + b.right) / 2, 48);
    EXPECT_LE((b.left + b.right) / 2, 152);
  }
  // The stored seed places the same instances again.
  ASSERT_EQ(fx::render(ref(a)), 0);
  std::vector<doc::Rect> again;
  instances(ref(a), &again);
  ASSERT_EQ(again.size(), bounds.size());
  for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].left, bounds[i].left);
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

TEST_F(DotsmithSymbolStipple, VariantsArePlacedOnceOrAtTheirOwnSizeAsTheirNamesSay) {
  symbol("Leaf", 4);
  symbol("Leaf_var_001=u", 4);
  symbol("Leaf_var_002=ns", 4);
  HostArtHandle a = square(50, 50, 100, 1);
  doc::DictRef p = params(u"Leaf", 40);
  doc::Model::current().set(p, "scale", doc::Value(1.5));
  ASSERT_EQ(fx::applyEffect(ref(a), "BRVGSymbolStipple", p, false), 0);
  std::vector<doc::Rect> bounds;
  const std::vector<std::string> placed = instances(ref(a), &bounds);
  ASSERT_GT(placed.size(), 20u);
  std::map<std::string, int> counts;
  for (size_t i = 0; i < placed.size(); ++i) {
    ++counts[placed[i]];
    // Scaled by 1.5 but the "=ns" variant, which keeps its own 4 points.
    const double side = placed[i] == "Leaf_var_002=ns" ? 4 : 6;
    EXPECT_NEAR(bounds[i].right - bounds[i].left, side, 1e-6) << placed[i];
  }
  EXPECT_LE(counts["Leaf_var_001=u"], 1);
  EXPECT_GT(counts["Leaf"], 0);
  EXPECT_GT(counts["Leaf_var_002=ns"], 0);
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

TEST_F(DotsmithSymbolStipple, ColorizedInstancesBecomeArtOfTheColour) {
  symbol("Dot", 5);
  HostArtHandle a = square(50, 50, 60, 1);
  doc::DictRef p = params(u"Dot", 40);
  doc::Model::current().set(p, "colorize", doc::Value(true));
  ASSERT_EQ(fx::applyEffect(ref(a), "BRVGSymbolStipple", p, false), 0);
  EXPECT_TRUE(instances(ref(a)).empty());  // every link broken
  doc::Model& m = doc::Model::current();
  int paths = 0, black = 0;
  std::vector<doc::ArtRef> stack{fx::appearance(ref(a))};
  while (!stack.empty()) {
    doc::ArtRef x = stack.back();
    stack.pop_back();
    doc::ArtType t{};
    m.artType(x, t);
    if (t == doc::ArtType::Path) {
      ++paths;
      HostPathStyle st{};
      HostBool advanced = 0;
      pathStyle->GetPathStyle(reinterpret_cast<HostArtHandle>(x.bits()), &st, &advanced);
      // The fixed colour: the plug-in's default black ink.
      black += st.fill.color.kind == colorkind::kFour && st.fill.color.c.four.black == 1;
    }
    for (doc::ArtRef c : m.children(x)) stack.push_back(c);
  }
  EXPECT_GT(paths, 10);
  EXPECT_EQ(black, paths);
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

TEST_F(DotsmithSymbolStipple, RotationFollowsTheNearestPath) {
  // A bar 8 points wide and 2 high turned along a vertical stroke stands 2 wide, 8 high.
  HostArtHandle bar = newPath({{0, 0}, {8, 0}, {8, 2}, {0, 2}}, true);
  HostPathStyle s{};
  HostBool advanced = 0;
  pathStyle->GetPathStyle(bar, &s, &advanced);
  s.fillPaint = 1;
  s.fill.color.kind = colorkind::kGray;
  s.fill.color.c.gray = 1;
  s.strokePaint = 0;
  ASSERT_EQ(pathStyle->SetPathStyle(bar, &s), 0);
  qxhost::color::SymbolRef sym;
  doc::Model& m = doc::Model::current();
  ASSERT_EQ(Resources::current().newSymbol(m.currentDocument(), "Bar", ref(bar), sym), 0);
  ASSERT_EQ(m.disposeArt(ref(bar)), 0);

  // A black band and, along its middle, an unpainted line: painted paths are ignored, so
  // the line is the one to follow.
  auto band = [&](double x) {
    HostArtHandle g = newArt(hostart::kGroup);
    HostArtHandle r = newPath({{x - 15, 40}, {x + 15, 40}, {x + 15, 260}, {x - 15, 260}}, true, g);
    pathStyle->GetPathStyle(r, &s, &advanced);
    s.fillPaint = 1;
    s.strokePaint = 0;
    EXPECT_EQ(pathStyle->SetPathStyle(r, &s), 0);
    HostArtHandle l = newPath({{x, 40}, {x, 260}}, false, g);
    s.fillPaint = 0;
    EXPECT_EQ(pathStyle->SetPathStyle(l, &s), 0);
    return g;
  };
  HostArtHandle followed = band(150);
  doc::DictRef p = params(u"Bar", 30);
  m.set(p, "followpaths", doc::Value(true));
  m.set(p, "followpathsignoretype", doc::Value(int32_t{1}));
  m.set(p, "followpathsignore", doc::Value(true));
  ASSERT_EQ(fx::applyEffect(ref(followed), "BRVGSymbolStipple", p, false), 0);
  std::vector<doc::Rect> bounds;
  ASSERT_GT(instances(ref(followed), &bounds).size(), 10u);
  for (const doc::Rect& b : bounds) {
    EXPECT_NEAR(b.right - b.left, 2, 1e-6);
    EXPECT_NEAR(b.top - b.bottom, 8, 1e-6);
  }
  // Without following, the bars lie as they were drawn.
  m.set(p, "followpaths", doc::Value(false));
  HostArtHandle plain = band(60);
  ASSERT_EQ(fx::applyEffect(ref(plain), "BRVGSymbolStipple", p, false), 0);
  bounds.clear();
  ASSERT_FALSE(instances(ref(plain), &bounds).empty());
  for (const doc::Rect& b : bounds) EXPECT_NEAR(b.right - b.left, 8, 1e-6);
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

TEST_F(DotsmithSymbolStipple, TheScaleAndTheFixedColourFollowTheHost) {
  symbol("Dot", 5);
  HostArtHandle a = square(50, 50, 60, 1);
  doc::DictRef p = params(u"Dot", 20);
  doc::Model& m = doc::Model::current();
  m.set(p, "scale", doc::Value(1.5));
  ASSERT_EQ(fx::applyEffect(ref(a), "BRVGSymbolStipple", p, false), 0);
  ASSERT_EQ(fx::scaleArt(ref(a), 2), 0);
  const doc::DictRef stored = fx::instances(ref(a))[0].params;
  const doc::Value* scale = m.get(stored, "scale");
  ASSERT_NE(scale, nullptr);
  EXPECT_EQ(std::get<double>(*scale), 3);
  // The fixed colour is adjusted; without one there is nothing to adjust.
  auto toBlue = [](HostColor* c, void*, HostErr*, HostBool* altered) {
    c->kind = colorkind::kThree;
    c->c.three = {0, 0, 1};
    *altered = 1;
  };
  bool modified = true;
  ASSERT_EQ(fx::adjustColors(ref(a), toBlue, nullptr, 0, &modified), 0);
  EXPECT_FALSE(modified);
  HostFillStyle red{};
  red.color.kind = colorkind::kThree;
  red.color.c.three = {1, 0, 0};
  const HostDictionarySuite* dict = acquire<HostDictionarySuite>();
  const HostEntrySuite* entry = acquire<HostEntrySuite>();
  const auto handle = reinterpret_cast<HostDictionaryRef>(
      static_cast<uintptr_t>(stored.bits() | (uint64_t{1} << 62)));
  HostEntryRef e = entry->FromFillStyle(&red);
  ASSERT_EQ(dict->Set(handle, dict->Key("color"), e), 0);
  entry->Release(e);
  ASSERT_EQ(fx::adjustColors(ref(a), toBlue, nullptr, 0, &modified), 0);
  EXPECT_TRUE(modified);
  HostEntryRef got = nullptr;
  ASSERT_EQ(dict->Get(handle, dict->Key("color"), &got), 0);
  HostFillStyle f{};
  entry->ToFillStyle(got, &f);
  entry->Release(got);
  EXPECT_EQ(f.color.c.three.blue, 1);
}

TEST_F(DotsmithSymbolStipple, WithoutASymbolOfTheNameTheArtPassesThrough) {
  symbol("Dot", 5);
  for (const std::u16string& name : {std::u16string(u""), std::u16string(u"Nothing")}) {
    HostArtHandle a = square(50, 50, 60, 1);
    ASSERT_EQ(fx::applyEffect(ref(a), "BRVGSymbolStipple", params(name, 40), false), 0);
    EXPECT_TRUE(instances(ref(a)).empty());
    doc::Rect b;
    ASSERT_EQ(doc::Model::current().artBounds(fx::appearance(ref(a)), 0, b), 0);
    EXPECT_EQ(b.left, 50);
    EXPECT_EQ(b.right, 110);
  }
}

// A blend halfway between two instances: the reals in the middle ("quality" a real), the
// flags and the symbol the start's; equal seeds stay, different ones give each step a
// fresh seed of the field's range.
TEST_F(DotsmithSymbolStipple, BlendsTakeTheMiddleAndAFreshSeedBetweenTwoSeeds) {
  doc::Model& m = doc::Model::current();
  auto real = [&](doc::DictRef d, const char* k) {
    const doc::Value* v = m.get(d, k);
    return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : -1.0;
  };
  auto seedOf = [&](doc::DictRef d) {
    const doc::Value* v = m.get(d, "seed");
    return v && std::holds_alternative<int32_t>(*v) ? std::get<int32_t>(*v) : -1;
  };
  doc::DictRef start = params(u"Leaf", 10), end = params(u"Other", 30);
  m.set(start, "scale", doc::Value(1.0));
  m.set(end, "scale", doc::Value(3.0));
  m.set(end, "quality", doc::Value(3.0));
  m.set(start, "depthsortstrength", doc::Value(20.0));
  m.set(end, "depthsortstrength", doc::Value(60.0));
  m.set(start, "varyscale", doc::Value(true));
  m.set(end, "varyscale", doc::Value(false));
  m.set(start, "seed", doc::Value(int32_t{5}));
  m.set(end, "seed", doc::Value(int32_t{5}));
  doc::DictRef out = m.newDictionary();
  ASSERT_EQ(fx::interpolateParameters("BRVGSymbolStipple", start, end, out, 0.5), 0);
  EXPECT_EQ(real(out, "density"), 20);
  EXPECT_EQ(real(out, "scale"), 2);
  EXPECT_EQ(real(out, "quality"), 2.5);
  EXPECT_EQ(real(out, "depthsortstrength"), 40);
  EXPECT_EQ(seedOf(out), 5);
  const doc::Value* flag = m.get(out, "varyscale");
  ASSERT_NE(flag, nullptr);
  EXPECT_TRUE(std::get<bool>(*flag));
  const doc::Value* name = m.get(out, "symbolname");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(std::get<std::u16string>(*name), u"Leaf");

  m.set(end, "seed", doc::Value(int32_t{9}));
  std::vector<int32_t> seeds;
  for (int step = 0; step < 3; ++step) {
    doc::DictRef o = m.newDictionary();
    ASSERT_EQ(fx::interpolateParameters("BRVGSymbolStipple", start, end, o, 0.25 * (step + 1)), 0);
    seeds.push_back(seedOf(o));
  }
  for (int32_t seed : seeds) EXPECT_GE(seed, 0);
  EXPECT_TRUE(seeds[0] != seeds[1] || seeds[1] != seeds[2]) << "each step draws afresh";
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

// One instance over a black square, its matrix computed apart: the draws of the seed
// (the standard library's MT19937, one 32-bit output over 2^32 a draw) scatter the site,
// its samples and its pool of 128, whose last four give the random scale and angle; the
// instance is scaled, turned and moved to the site.
TEST_F(DotsmithSymbolStipple, AnInstanceHasTheMatrixItsDrawsGive) {
  symbol("Dot", 5);
  HostArtHandle a = square(50, 50, 100, 1);
  doc::Model& m = doc::Model::current();
  doc::Rect art;
  ASSERT_EQ(m.artBounds(ref(a), 0, art), 0);
  // 10,000 square points over a symbol painting 25 at scale 1.5, times 0.957 at density
  // 1: one instance.
  doc::DictRef p = params(u"Dot", 1);
  m.set(p, "scale", doc::Value(1.5));
  m.set(p, "varyscale", doc::Value(true));
  m.set(p, "varyscaleval", doc::Value(2.0));
  m.set(p, "rotation", doc::Value(30.0));
  m.set(p, "varyrotation", doc::Value(true));
  m.set(p, "varyrotationval", doc::Value(90.0));
  ASSERT_EQ(fx::applyEffect(ref(a), "BRVGSymbolStipple", p, false), 0);
  std::vector<doc::Rect> bounds;
  ASSERT_EQ(instances(ref(a), &bounds).size(), 1u) << qxtest::logText(host);

  std::mt19937 engine(7);
  auto draw = [&] { return static_cast<double>(engine()) / 4294967296.0; };
  const double u = draw(), v = draw();
  draw();  // z: every pixel is black, so the first try is taken
  const double x = art.left + u * (art.right - art.left), y = art.top - v * (art.top - art.bottom);
  for (int i = 0; i < 3 * 4; ++i) draw();  // 2^quality samples, three draws each
  double pool[128];
  for (double& d : pool) d = draw();
  double vs = 1 + (2.0 - 1) * pool[127];
  if (pool[126] < 0.5) vs = 1 / vs;
  double vr = 90.0 * pool[125] / 360 * std::numbers::pi;
  if (pool[124] < 0.5) vr = -vr;
  const double w = 1.5 * vs, angle = 30.0 / 180 * std::numbers::pi + vr;

  doc::ArtRef instance;
  for (std::vector<doc::ArtRef> stack{fx::appearance(ref(a))}; !stack.empty();) {
    const doc::ArtRef at = stack.back();
    stack.pop_back();
    doc::ArtType t{};
    m.artType(at, t);
    if (t == doc::ArtType::Symbol) instance = at;
    for (doc::ArtRef c : m.children(at)) stack.push_back(c);
  }
  doc::Model::Record rec;
  ASSERT_EQ(m.record(instance, rec), 0);
  EXPECT_NEAR(rec.matrix.a, w * std::cos(angle), 1e-9);
  EXPECT_NEAR(rec.matrix.b, w * std::sin(angle), 1e-9);
  EXPECT_NEAR(rec.matrix.c, -w * std::sin(angle), 1e-9);
  EXPECT_NEAR(rec.matrix.d, w * std::cos(angle), 1e-9);
  // The symbol turns about its centre, which lands on the site.
  EXPECT_NEAR((bounds[0].left + bounds[0].right) / 2, x, 1e-6);
  EXPECT_NEAR((bounds[0].top + bounds[0].bottom) / 2, y, 1e-6);
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

// Depth sorted by x at full strength: walking the placed instances from the top of the
// stack down, their centres run from right to left; reversed, from left to right.
TEST_F(DotsmithSymbolStipple, DepthSortStacksTheInstancesByTheirPlace) {
  symbol("Dot", 5);
  doc::Model& m = doc::Model::current();
  for (bool reverse : {false, true}) {
    HostArtHandle a = square(50, 50, 100, 1);
    doc::DictRef p = params(u"Dot", 30);
    m.set(p, "depthsort", doc::Value(true));
    m.set(p, "depthsorttype", doc::Value(int32_t{0}));
    m.set(p, "depthsortstrength", doc::Value(100.0));
    m.set(p, "depthsortreverse", doc::Value(reverse));
    ASSERT_EQ(fx::applyEffect(ref(a), "BRVGSymbolStipple", p, false), 0);
    // The instances in paint order, topmost first.
    std::vector<double> xs;
    std::vector<doc::ArtRef> stack{fx::appearance(ref(a))};
    while (!stack.empty()) {
      const doc::ArtRef at = stack.back();
      stack.pop_back();
      doc::ArtType t{};
      m.artType(at, t);
      if (t == doc::ArtType::Symbol) {
        doc::Rect b;
        m.artBounds(at, 0, b);
        xs.push_back((b.left + b.right) / 2);
        continue;
      }
      const std::vector<doc::ArtRef> children = m.children(at);
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    ASSERT_GT(xs.size(), 10u);
    for (size_t i = 1; i < xs.size(); ++i)
      if (reverse) EXPECT_LE(xs[i - 1], xs[i]) << i;
      else EXPECT_GE(xs[i - 1], xs[i]) << i;
  }
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

}  // namespace
