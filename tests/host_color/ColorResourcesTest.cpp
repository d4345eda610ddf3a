// Custom colours and gradient handles belong to their document: shared by name, unique
// names, and stale once deleted or once the document closes, even when a new document
// takes the old one's place.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/ColorSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Raster.h"

namespace {

using namespace qxhost::doc;
using qxhost::color::CustomColor;
using qxhost::color::CustomColorRef;
using qxhost::color::GradientRef;
using qxhost::color::Resources;

class ColorResources : public ::testing::Test {
 protected:
  void SetUp() override {
    m.clear();
    r.clear();
    d = m.newDocument("colours", {0, 100, 100, 0});
  }
  void TearDown() override {
    r.clear();
    m.clear();
  }
  Model& m = Model::current();
  Resources& r = Resources::current();
  DocRef d;
};

TEST_F(ColorResources, CustomColoursAreNamedPerDocumentAndRead) {
  CustomColor spot{CustomColor::Kind::CMYK, {0, 0.8, 0.9, 0}, CustomColor::kSpot};
  CustomColorRef c;
  ASSERT_EQ(r.newCustomColor(d, "Signal", spot, c), 0);
  CustomColorRef dup;
  EXPECT_EQ(r.newCustomColor(d, "Signal", spot, dup), Resources::kNameTaken);
  EXPECT_EQ(r.customColorByName(d, "Signal"), c);
  CustomColor back;
  ASSERT_EQ(r.customColor(c, back), 0);
  EXPECT_EQ(back, spot);
  // Another document may use the same name for its own colour.
  DocRef other = m.newDocument("other", {0, 100, 100, 0});
  CustomColorRef c2;
  ASSERT_EQ(r.newCustomColor(other, "Signal", {CustomColor::Kind::RGB, {0, 0, 1}, 0}, c2), 0);
  EXPECT_NE(c2, c);
  EXPECT_EQ(r.customColors(d), std::vector<CustomColorRef>{c});
  ASSERT_EQ(m.setCurrentDocument(other), 0);
  EXPECT_FALSE(r.isCurrentDocumentColor(c));
  EXPECT_TRUE(r.isCurrentDocumentColor(c2));
  // Tints: RGB goes towards white, CMYK scales the inks before the profile.
  double rgb[3];
  ASSERT_EQ(r.customColorRGB(c2, 0.5, rgb), 0);
  EXPECT_DOUBLE_EQ(rgb[0], 0.5);
  EXPECT_DOUBLE_EQ(rgb[2], 1.0);
  double full[3], light[3];
  ASSERT_EQ(r.customColorRGB(c, 0, full), 0);
  ASSERT_EQ(r.customColorRGB(c, 0.75, light), 0);
  EXPECT_GT(full[0], 0.8);  // an orange red
  EXPECT_LT(full[2], 0.3);
  EXPECT_GT(light[2], full[2] + 0.3);  // lighter
  EXPECT_NE(r.customColorRGB(c, 1.5, rgb), 0);
}

TEST_F(ColorResources, HandlesGoStaleWhenDeletedOrTheirDocumentCloses) {
  CustomColorRef c, gone;
  ASSERT_EQ(r.newCustomColor(d, "Kept", {}, c), 0);
  ASSERT_EQ(r.newCustomColor(d, "Gone", {}, gone), 0);
  ASSERT_EQ(r.deleteCustomColor(gone), 0);
  CustomColor v;
  EXPECT_NE(r.customColor(gone, v), 0);
  EXPECT_FALSE(r.customColorByName(d, "Gone"));
  Gradient g;
  g.stops = {{0, {1, 0, 0}, 1}, {1, {0, 0, 1}, 1}};
  m.gradients(d)->push_back(g);
  GradientRef gh, again;
  ASSERT_EQ(r.gradientHandle(d, 0, gh), 0);
  ASSERT_EQ(r.gradientHandle(d, 0, again), 0);
  EXPECT_EQ(gh, again);
  ASSERT_NE(r.gradient(gh), nullptr);
  EXPECT_EQ(r.gradient(gh)->stops, g.stops);
  EXPECT_TRUE(r.isCurrentDocumentGradient(gh));
  EXPECT_NE(r.gradientHandle(d, 1, again), 0);

  ASSERT_EQ(m.closeDocument(d), 0);
  EXPECT_FALSE(r.valid(c));
  EXPECT_FALSE(r.isCurrentDocumentColor(c));
  EXPECT_NE(r.customColor(c, v), 0);
  EXPECT_NE(r.setCustomColor(c, v), 0);
  EXPECT_FALSE(r.valid(gh));
  EXPECT_EQ(r.gradient(gh), nullptr);
  EXPECT_FALSE(r.isCurrentDocumentGradient(gh));
  // A new document (which may take the closed one's slot) does not revive them, and its
  // own colours take fresh handles.
  DocRef d2 = m.newDocument("next", {0, 100, 100, 0});
  m.gradients(d2)->push_back(g);
  CustomColorRef c2;
  ASSERT_EQ(r.newCustomColor(d2, "Kept", {}, c2), 0);
  GradientRef g2;
  ASSERT_EQ(r.gradientHandle(d2, 0, g2), 0);
  EXPECT_FALSE(r.valid(c));
  EXPECT_FALSE(r.valid(gh));
  EXPECT_NE(c2, c);
  EXPECT_NE(g2, gh);
  EXPECT_TRUE(r.isCurrentDocumentColor(c2));
}

// Handles followed through a long run of changes in two documents: gradients made,
// deleted, put in order (some dropped), and both documents and the resources taken back to
// an earlier state as undo does. The oracle is a table kept here by gradient name: a name
// keeps the handle it first had, handles are never shared, a dropped gradient's handle is
// stale, and going back revives exactly the handles of then.
TEST_F(ColorResources, GradientHandlesFollowTheirGradientsThroughEveryChange) {
  const DocRef docs[2] = {d, m.newDocument("second", {0, 100, 100, 0})};
  using Known = std::map<std::pair<int, std::string>, GradientRef>;
  Known known;
  std::vector<GradientRef> gone;  // handles that must stay stale
  size_t peak = 0;  // most gradients alive at once
  uint32_t seed = 12345;
  auto rnd = [&](uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  auto check = [&](const char* what, int step) {
    SCOPED_TRACE(::testing::Message() << what << " at step " << step);
    std::set<uint64_t> seen;
    Known now;
    for (int k = 0; k < 2; ++k) {
      const auto& list = *m.gradients(docs[k]);
      for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        GradientRef h;
        ASSERT_EQ(r.gradientHandle(docs[k], i, h), 0);
        ASSERT_NE(r.gradient(h), nullptr);
        EXPECT_EQ(r.gradient(h)->id, list[static_cast<size_t>(i)].id);
        DocRef hd;
        int hi = -1;
        ASSERT_EQ(r.gradientIndex(h, hd, hi), 0);
        EXPECT_EQ(hd, docs[k]);
        EXPECT_EQ(hi, i);
        EXPECT_TRUE(seen.insert(h.bits()).second) << "shared handle";
        const auto key = std::make_pair(k, list[static_cast<size_t>(i)].id);
        if (auto it = known.find(key); it != known.end()) EXPECT_EQ(it->second, h);
        now[key] = h;
      }
    }
    for (const auto& [key, h] : known)
      if (!now.count(key)) {
        EXPECT_FALSE(r.valid(h));
        gone.push_back(h);
      }
    known = now;
    peak = std::max(peak, now.size());
    for (GradientRef h : gone) EXPECT_FALSE(r.valid(h));
  };
  std::shared_ptr<const Model::Snapshot> modelThen;
  std::shared_ptr<const Resources::Saved> colorsThen;
  Known knownThen;
  for (int step = 0; step < 400; ++step) {
    const DocRef dk = docs[rnd(2)];
    const int n = static_cast<int>(m.gradients(dk)->size());
    const uint32_t op = n < 3 ? 0 : rnd(10);
    if (op < 5) {
      GradientRef g;
      ASSERT_EQ(r.newGradient(dk, g), 0);
    } else if (op < 7) {
      GradientRef g;
      ASSERT_EQ(r.gradientHandle(dk, static_cast<int>(rnd(static_cast<uint32_t>(n))), g), 0);
      ASSERT_EQ(r.deleteGradient(g), 0);
    } else if (op < 9) {
      std::vector<int> order;
      for (int i = 0; i < n; ++i) order.push_back(i);
      for (int i = n - 1; i > 0; --i)
        std::swap(order[static_cast<size_t>(i)], order[rnd(static_cast<uint32_t>(i) + 1)]);
      if (op == 8) order.pop_back();  // one left out: dropped
      r.reorderGradients(dk, order);
    } else if (!modelThen || rnd(2)) {
      modelThen = m.snapshot();
      colorsThen = r.save();
      check("before a save point", step);
      knownThen = known;
      continue;
    } else {
      check("before going back", step);
      std::vector<GradientRef> madeSince;
      for (const auto& [key, h] : known)
        if (!knownThen.count(key)) madeSince.push_back(h);
      m.restore(*modelThen);
      r.restore(*colorsThen);
      // What was made since goes stale; what lived then lives again with its handle.
      for (GradientRef h : madeSince) EXPECT_FALSE(r.valid(h));
      for (const auto& [key, h] : knownThen) EXPECT_TRUE(r.valid(h));
      gone.erase(
          std::remove_if(gone.begin(), gone.end(), [&](GradientRef h) { return r.valid(h); }),
          gone.end());
      known = knownThen;
    }
    check("after a change", step);
  }
  // Slots of dropped gradients are taken again: the pool stays near the most ever alive.
  GradientRef last;
  ASSERT_EQ(r.newGradient(docs[0], last), 0);
  EXPECT_LE(last.index, 2 * peak + 8);
  known[{0, r.gradient(last)->id}] = last;
  // Closing one document leaves the other's handles as they were.
  ASSERT_EQ(m.closeDocument(docs[1]), 0);
  for (const auto& [key, h] : known) EXPECT_EQ(r.valid(h), key.first == 0);
  GradientRef fresh;
  ASSERT_EQ(r.newGradient(docs[0], fresh), 0);
  for (const auto& [key, h] : known) EXPECT_NE(fresh, h);
}

// Every pool keeps its handles apart through a long run of new, deleted and restored
// resources in two documents. The oracle is a table of every handle ever given out with the
// name it was given to: a new resource never takes a handle given out before (undo brings a
// slot back with an older generation, and a slot taken again after that must not hand out
// a generation some dropped handle still holds), live handles name their own resource, all
// others are stale, and going back revives exactly the handles of then.
TEST_F(ColorResources, PoolHandlesNeverComeBackNamingAnotherResource) {
  using qxhost::color::SwatchGroupRef;
  using qxhost::color::SwatchRef;
  using qxhost::color::SymbolRef;
  struct Pool {
    const char* what;
    std::function<uint64_t(DocRef, const std::string&)> make;  // 0: failed
    std::function<bool(uint64_t)> drop;
    std::function<bool(uint64_t, std::string&)> name;  // false: stale
  };
  const Pool pools[] = {
      {"custom colours",
       [&](DocRef dk, const std::string& n) {
         CustomColorRef c;
         return r.newCustomColor(dk, n, {}, c) == 0 ? c.bits() : 0;
       },
       [&](uint64_t b) { return r.deleteCustomColor(CustomColorRef::fromBits(b)) == 0; },
       [&](uint64_t b, std::string& n) {
         return r.customColorName(CustomColorRef::fromBits(b), n) == 0;
       }},
      {"gradients",
       [&](DocRef dk, const std::string& n) {
         GradientRef g;
         if (r.newGradient(dk, g) != 0) return uint64_t{0};
         r.editGradient(g)->id = n;
         m.gradientRenamed(dk);
         return g.bits();
       },
       [&](uint64_t b) { return r.deleteGradient(GradientRef::fromBits(b)) == 0; },
       [&](uint64_t b, std::string& n) {
         const Gradient* g = r.gradient(GradientRef::fromBits(b));
         if (g) n = g->id;
         return g != nullptr;
       }},
      {"symbols",
       [&](DocRef dk, const std::string& n) {
         ArtRef a;
         if (m.newArtIn(dk, ArtType::Path, PaintOrder::AboveAll, {}, a) != 0) return uint64_t{0};
         SymbolRef sym;
         const bool made = r.newSymbol(dk, n, a, sym) == 0;
         m.disposeArt(a);
         return made ? sym.bits() : 0;
       },
       [&](uint64_t b) { return r.deleteSymbol(SymbolRef::fromBits(b)) == 0; },
       [&](uint64_t b, std::string& n) { return r.symbolName(SymbolRef::fromBits(b), n) == 0; }},
      {"swatches",
       [&](DocRef dk, const std::string& n) {
         SwatchRef sw;
         if (r.insertSwatch(dk, -1, sw) != 0 || r.setSwatchName(sw, n) != 0) return uint64_t{0};
         return sw.bits();
       },
       [&](uint64_t b) {
         const SwatchRef sw = SwatchRef::fromBits(b);
         for (DocRef dk : m.documents())
           for (int i = 0; r.nthSwatch(dk, i); ++i)
             if (r.nthSwatch(dk, i) == sw) return r.removeSwatch(dk, i) == 0;
         return false;
       },
       [&](uint64_t b, std::string& n) { return r.swatchName(SwatchRef::fromBits(b), n) == 0; }},
      {"swatch groups",
       [&](DocRef dk, const std::string& n) {
         SwatchGroupRef g;
         return r.newSwatchGroup(dk, n, g) == 0 ? g.bits() : 0;
       },
       [&](uint64_t b) { return r.removeSwatchGroup(SwatchGroupRef::fromBits(b), false) == 0; },
       [&](uint64_t b, std::string& n) {
         return r.swatchGroupName(SwatchGroupRef::fromBits(b), n) == 0;
       }},
  };
  // A walk over one pool (a failure ends that pool's walk only).
  const auto walk = [&](const Pool& pool) {
    m.clear();
    r.clear();
    const DocRef docs[2] = {m.newDocument("first", {0, 100, 100, 0}),
                            m.newDocument("second", {0, 100, 100, 0})};
    std::map<uint64_t, std::string> handedOut;  // every handle ever, by its name
    std::map<std::string, std::pair<int, uint64_t>> alive;  // name: document, handle
    std::map<std::string, std::pair<int, uint64_t>> aliveThen;
    std::shared_ptr<const Model::Snapshot> modelThen;
    std::shared_ptr<const Resources::Saved> poolThen;
    uint32_t seed = 2024;
    auto rnd = [&](uint32_t n) {
      seed = seed * 1664525u + 1013904223u;
      return (seed >> 8) % n;
    };
    auto check = [&](int step) {
      SCOPED_TRACE(::testing::Message() << "step " << step);
      for (const auto& [b, given] : handedOut) {
        std::string n;
        const bool live = pool.name(b, n);
        const auto it = alive.find(given);
        const bool expected = it != alive.end() && it->second.second == b;
        ASSERT_EQ(live, expected) << given;
        if (live) EXPECT_EQ(n, given);
      }
    };
    for (int step = 0, made = 0; step < 300; ++step) {
      const uint32_t op = alive.empty() ? 0 : rnd(20);
      if (op < 9) {
        const int k = static_cast<int>(rnd(2));
        const std::string n = "R" + std::to_string(++made);
        const uint64_t b = pool.make(docs[k], n);
        ASSERT_NE(b, 0u) << step;
        ASSERT_TRUE(handedOut.emplace(b, n).second)
            << "step " << step << ": " << n << " took the handle once given to " << handedOut[b];
        alive[n] = {k, b};
      } else if (op < 14) {
        auto it =
            std::next(alive.begin(), static_cast<long>(rnd(static_cast<uint32_t>(alive.size()))));
        ASSERT_TRUE(pool.drop(it->second.second)) << step;
        alive.erase(it);
      } else if (op < 17 || !modelThen) {
        modelThen = m.snapshot();
        poolThen = r.save();
        aliveThen = alive;
      } else {
        m.restore(*modelThen);
        r.restore(*poolThen);
        alive = aliveThen;
      }
      check(step);
    }
    // Closing a document leaves the other's handles; a fresh handle is new.
    ASSERT_EQ(m.closeDocument(docs[1]), 0);
    std::erase_if(alive, [](const auto& e) { return e.second.first == 1; });
    check(-1);
    const uint64_t b = pool.make(docs[0], "last");
    ASSERT_NE(b, 0u);
    EXPECT_TRUE(handedOut.emplace(b, "last").second);
  };
  for (const Pool& pool : pools) {
    SCOPED_TRACE(pool.what);
    walk(pool);
  }
}

}  // namespace

namespace {

TEST_F(ColorResources, SymbolInstancesFollowTheirMatrixAndBreakIntoRealArt) {
  // Definition: a red 10 x 10 square at the origin.
  ArtRef sq;
  ASSERT_EQ(m.newArtIn(d, ArtType::Path, PaintOrder::AboveAll, {}, sq), 0);
  Segment s[4];
  const double pts[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (int i = 0; i < 4; ++i)
    s[i] = {{pts[i][0], pts[i][1]}, {pts[i][0], pts[i][1]}, {pts[i][0], pts[i][1]}};
  ASSERT_EQ(m.setSegmentCount(sq, 4), 0);
  ASSERT_EQ(m.setSegments(sq, 0, 4, s), 0);
  ASSERT_EQ(m.setClosed(sq, true), 0);
  Style st;
  st.fill = {Paint::Kind::Color, {1, 0, 0}, -1};
  ASSERT_EQ(m.setStyle(sq, st), 0);
  qxhost::color::SymbolRef sym;
  ASSERT_EQ(r.newSymbol(d, "Tile", sq, sym), 0);
  ASSERT_EQ(m.disposeArt(sq), 0);  // the symbol keeps its own copy
  // Scaled by 2 and 3, moved to (20, 30).
  ArtRef inst;
  ASSERT_EQ(r.placeSymbol(sym, {2, 0, 0, 3, 20, 30}, inst), 0);
  EXPECT_EQ(r.symbolOf(inst), sym);
  Rect b;
  ASSERT_EQ(m.artBounds(inst, 0, b), 0);
  EXPECT_EQ(b, (Rect{20, 60, 40, 30}));
  qxhost::raster::Image img;
  ASSERT_EQ(qxhost::raster::rasterize(m, inst, 72, hostcolor::kAlphaRGB, img), 0);
  ASSERT_EQ(img.width, 20);
  ASSERT_EQ(img.height, 30);
  for (int y : {0, 15, 29})
    for (int x : {0, 10, 19}) {
      const uint8_t* p = img.pixel(x, y);
      EXPECT_EQ((std::array<int, 4>{p[0], p[1], p[2], p[3]}), (std::array<int, 4>{255, 255, 0, 0}))
          << x << y;
    }
  // On the page the instance covers exactly its transformed square.
  Rect page{0, 100, 100, 0};
  Pixels px = renderPixels(m, d, 1, &page);
  auto at = [&](int x, int y) { return px.argb[static_cast<size_t>(100 - y - 1) * 100 + x]; };
  EXPECT_EQ(at(25, 45), 0xffff0000u);
  EXPECT_EQ(at(15, 45), 0u);
  EXPECT_EQ(at(25, 65), 0u);
  // The symbol cannot go while an instance uses it; breaking the link gives a path.
  EXPECT_NE(r.deleteSymbol(sym), 0);
  ArtRef path;
  ASSERT_EQ(r.breakLink(inst, path), 0);
  EXPECT_FALSE(m.valid(inst));
  ArtType t;
  ASSERT_EQ(m.artType(path, t), 0);
  EXPECT_EQ(t, ArtType::Path);
  ASSERT_EQ(m.artBounds(path, 0, b), 0);
  EXPECT_EQ(b, (Rect{20, 60, 40, 30}));
  EXPECT_EQ(r.deleteSymbol(sym), 0);
  EXPECT_FALSE(r.valid(sym));
}

}  // namespace

namespace {

// New gradients' names and look-ups by name follow the plain rule, worked here by scanning
// the list itself, through a run of additions, renames and deletions (the names' index is
// made again after the list is changed another way).
// The document's symbols as listed and looked up by name follow every way a symbol goes or
// comes back: deleted, its definition art disposed of behind its back, its document closed,
// the model put back as a snapshot had it.
TEST_F(ColorResources, TheSymbolListFollowsEveryChange) {
  auto make = [&](const std::string& name) {
    ArtRef a;
    EXPECT_EQ(m.newArtIn(d, ArtType::Path, PaintOrder::AboveAll, {}, a), 0);
    qxhost::color::SymbolRef s;
    EXPECT_EQ(r.newSymbol(d, name, a, s), 0);
    EXPECT_EQ(m.disposeArt(a), 0);
    return s;
  };
  const auto a = make("A"), b = make("B"), c = make("C");
  using List = std::vector<qxhost::color::SymbolRef>;
  EXPECT_EQ(r.symbols(d), (List{a, b, c}));
  EXPECT_EQ(r.symbolByName(d, "B"), b);
  const auto before = m.snapshot();
  ASSERT_EQ(r.deleteSymbol(b), 0);
  EXPECT_EQ(r.symbols(d), (List{a, c}));
  EXPECT_FALSE(r.symbolByName(d, "B"));
  ASSERT_EQ(m.disposeArt(r.symbolDefinition(c)), 0);  // the model alone
  EXPECT_EQ(r.symbols(d), (List{a}));
  EXPECT_FALSE(r.symbolByName(d, "C"));
  m.restore(*before);  // c's definition lives again; b's slot stays deleted
  EXPECT_EQ(r.symbols(d), (List{a, c}));
  EXPECT_EQ(r.symbolByName(d, "C"), c);
  const auto d2 = make("D");
  List now = r.symbols(d);
  EXPECT_EQ(now.size(), 3u);
  for (const auto& s : {a, c, d2}) EXPECT_NE(std::find(now.begin(), now.end(), s), now.end());
  m.closeDocument(d);
  EXPECT_TRUE(r.symbols(d).empty());
}

TEST_F(ColorResources, GradientNamesFollowTheLowestFreeNumberRule) {
  const auto plainNext = [&] {
    const std::vector<Gradient>& list = *m.gradientList(d);
    for (int n = 1;; ++n) {
      const std::string name = "Gradient " + std::to_string(n);
      if (std::none_of(list.begin(), list.end(), [&](const Gradient& g) { return g.id == name; }))
        return name;
    }
  };
  const auto plainIndex = [&](const std::string& name) {
    const std::vector<Gradient>& list = *m.gradientList(d);
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].id == name) return static_cast<int>(i);
    return -1;
  };
  std::vector<GradientRef> made;
  uint32_t seed = 7;
  const auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) % 100; };
  for (int step = 0; step < 400; ++step) {
    const uint32_t roll = next();
    if (roll < 60 || made.empty()) {
      const std::string expected = plainNext();
      EXPECT_EQ(r.nextGradientName(d), expected) << step;
      GradientRef g;
      ASSERT_EQ(r.newGradient(d, g), 0);
      EXPECT_EQ(r.gradient(g)->id, expected) << step;
      made.push_back(g);
    } else if (roll < 70) {
      // Renamed through the list: a number taken or freed, or a name given twice.
      std::vector<Gradient>& list = *m.gradients(d);
      const size_t at = next() % list.size();
      list[at].id = "Gradient " + std::to_string(next() % 30 + 1);
    } else if (roll < 80) {
      // Renamed in place, as the gradient suite does, and said so.
      Gradient* g = r.editGradient(made[next() % made.size()]);
      ASSERT_NE(g, nullptr);
      g->id = roll < 75 ? "Other" : "Gradient " + std::to_string(next() % 30 + 1);
      m.gradientRenamed(d);
    } else if (roll < 85) {
      // Stops changed in place: the names stand.
      Gradient* g = r.editGradient(made[next() % made.size()]);
      ASSERT_NE(g, nullptr);
      g->stops.push_back({0.5, {0.25, 0.5, 0.75}, 1, 50});
    } else {
      const size_t at = next() % made.size();
      if (r.deleteGradient(made[at]) == 0) made.erase(made.begin() + static_cast<long>(at));
    }
    for (const std::string name : {"Gradient 1", "Gradient 5", "Gradient 17", "Other", "None"}) {
      const GradientRef found = r.gradientByName(d, name);
      const int index = plainIndex(name);
      if (index < 0) {
        EXPECT_FALSE(found) << step << " " << name;
      } else {
        ASSERT_TRUE(found) << step << " " << name;
        DocRef in;
        int at = -1;
        ASSERT_EQ(r.gradientIndex(found, in, at), 0);
        EXPECT_EQ(at, index) << step << " " << name;
      }
    }
  }
  EXPECT_EQ(r.nextGradientName(d), plainNext());
}

}  // namespace
