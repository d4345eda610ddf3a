// The document suites through their C tables, as a module calls them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include <vector>

#include "host/ArtSuites.h"
#include "host/DictionarySuites.h"
#include "host/HostAppSuites.h"
#include "host/HostUISuites.h"
#include "host/PaintRecords.h"
#include "host/StyleSuites.h"
#include "host/PaintSuites.h"
#include "host/PlumbingSuites.h"
#include "qxhost/App.h"
#include "qxhost/Document.h"
#include "qxhost/App.h"
#include "qxhost/Host.h"
#include "qxhost/UI.h"
#include "TempFolder.h"

namespace qxtest {
namespace {

using namespace qxhost::doc;

// Drives the host's suites as a module does: the fixture fetches tables of function pointers from
// the basic suite, and the tests call through them, where a returned 0 means success. Behind the
// tables stands one shared state, Model::current(), which SetUp empties and gives a single
// document and TearDown empties again, so no test sees another's art. Several tests also go
// straight to that model, to style art or read back what a table call did, since an art handle and
// a model reference name the same object. References handed out by the dictionary, entry and
// string tables are given back by the tests that took them.
class Suites : public ::testing::Test {
 protected:
  // The model is reached through a static accessor and outlives the fixture, so it is cleared
  // before the new document is made. The string table is checked with ASSERT: a fatal failure here
  // keeps the test body from running, while acquire only records a failure and goes on.
  void SetUp() override {
    Model::current().clear();
    Model::current().newDocument("suites", {0, 100, 100, 0});
    art = acquire<HostArtSuite>();
    path = acquire<HostPathSuite>();
    dict = acquire<HostDictionarySuite>();
    entry = acquire<HostEntrySuite>();
    matching = acquire<HostMatchingArtSuite>();
    docs = acquire<HostDocumentListSuite>();
    counted = acquire<HostCountedObjectSuite>();
    const void* p = nullptr;
    ASSERT_EQ(host.basicSuite()->AcquireSuite(kHostUnicodeStringSuite,
                                              kHostUnicodeStringSuiteVersion, &p),
              0);
    strings = static_cast<const HostUnicodeStringSuite*>(p);
  }
  // Runs before the fixture's members are destroyed, so the document goes while the host still
  // exists.
  void TearDown() override { Model::current().clear(); }

  // The default arguments are instantiated only when they are used, so a table type without kName
  // and kVersion can still be fetched by passing its name and version, as is done for the file
  // path and preference tables. EXPECT is used because ASSERT cannot stand in a function that
  // returns a value; p starts as null for the case where the request fails.
  template <class T>
  const T* acquire(const char* name = T::kName, int32_t version = T::kVersion) {
    const void* p = nullptr;
    EXPECT_EQ(host.basicSuite()->AcquireSuite(name, version, &p), 0) << name;
    return static_cast<const T*>(p);
  }
  // Makes a closed 10 x 10 square whose lower left corner is (x, 0), so square(order, prep, 20)
  // spans 20 to 30. Both handles of an anchor lie on the anchor itself, which keeps the sides
  // straight and the bounds equal to the corners. The segment count is set before the four
  // segments are written.
  HostArtHandle square(int16_t order, HostArtHandle prep, double x) {
    HostArtHandle a = nullptr;
    EXPECT_EQ(art->NewArt(hostart::kPath, order, prep, &a), 0);
    HostPathSegment s[4];
    // The order of the corners matters to tests that address anchors by index: 0 is (x, 0), 1 is
    // (x + 10, 0), 2 is (x + 10, 10) and 3 is (x, 10).
    double pts[4][2] = {{x, 0}, {x + 10, 0}, {x + 10, 10}, {x, 10}};
    for (int i = 0; i < 4; ++i)
      s[i] = {{pts[i][0], pts[i][1]}, {pts[i][0], pts[i][1]}, {pts[i][0], pts[i][1]}, 1};
    EXPECT_EQ(path->SetPathSegmentCount(a, 4), 0);
    EXPECT_EQ(path->SetPathSegments(a, 0, 4, s), 0);
    EXPECT_EQ(path->SetPathClosed(a, 1), 0);
    return a;
  }

  // Saves the active document as SVG, closes it and opens the file again.
  void saveAndReopen() {
    // Handles into the document taken before this call belong to the document closed here, so
    // callers fetch dictionaries, colours and symbols again afterwards. An ASSERT that fails in
    // here leaves only this helper; callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    auto* paths = acquire<HostFilePathSuite>(kHostFilePathSuite, kHostFilePathSuiteVersion);
    TempFolder dir("qxdoc-reopen");
    HostFilePath file = nullptr;
    ASSERT_EQ(paths->NewFilePath((dir.path() / "saved.svg").c_str(), &file), 0);
    HostDocumentHandle saved = nullptr, reopened = nullptr;
    ASSERT_EQ(docs->GetActiveDocument(&saved), 0);
    EXPECT_EQ(docs->SaveAs(saved, file), 0);
    EXPECT_EQ(docs->Close(saved), 0);
    EXPECT_EQ(docs->Open(file, 0, 0, 0, &reopened), 0);
    paths->DisposeFilePath(file);
  }

  qxhost::Host host;
  const HostArtSuite* art = nullptr;
  const HostPathSuite* path = nullptr;
  const HostDictionarySuite* dict = nullptr;
  const HostEntrySuite* entry = nullptr;
  const HostMatchingArtSuite* matching = nullptr;
  const HostDocumentListSuite* docs = nullptr;
  const HostCountedObjectSuite* counted = nullptr;
  const HostUnicodeStringSuite* strings = nullptr;
};

TEST_F(Suites, ArtMadeThroughTheTableIsInTheTreeAndTheMatchingSets) {
  int32_t n = 0;
  ASSERT_EQ(docs->Count(&n), 0);
  EXPECT_EQ(n, 1);
  HostArtHandle group = nullptr;
  ASSERT_EQ(art->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &group), 0);
  // Placement is relative to the art passed along: a goes into the group, b above a, and later the
  // copy below a. From top to bottom the group then holds b, a, copy, and the first child and
  // sibling calls walk it in that order.
  HostArtHandle a = square(hostart::kPlaceInsideOnTop, group, 0);
  HostArtHandle b = square(hostart::kPlaceAbove, a, 20);
  HostArtHandle copy = nullptr;
  ASSERT_EQ(art->DuplicateArt(a, hostart::kPlaceBelow, a, &copy), 0);
  HostArtHandle child = nullptr, next = nullptr, last = nullptr;
  art->GetArtFirstChild(group, &child);
  EXPECT_EQ(child, b);
  art->GetArtSibling(child, &next);
  EXPECT_EQ(next, a);
  art->GetArtSibling(next, &last);
  EXPECT_EQ(last, copy);

  // The spec asks for paths, so the group itself is not counted and three objects are expected.
  // They come back topmost first, the same order as the walk over the siblings.
  HostMatchingArtSpec spec{hostart::kPath, 0, 0};
  HostArtHandle* found = nullptr;
  int32_t count = 0;
  ASSERT_EQ(matching->GetMatchingArt(&spec, 1, &found, &count), 0);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(found[0], b);
  EXPECT_EQ(found[2], copy);
  // The array of matches is the caller's to give back, through the basic suite and not with delete
  // or free.
  host.basicSuite()->FreeBlock(found);

  HostRealRect r;
  ASSERT_EQ(art->GetArtBounds(group, &r), 0);
  // a and its copy span 0 to 10 and b spans 20 to 30, so the group's box runs from 0 to 30.
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 30);

  // A stroke counts with option 8 only while the host's preference says so.
  Style st;
  // The handle's bits are the model's own reference, so this styles the very object b names. The
  // style is read first and written back whole, which keeps the attributes the test does not
  // change.
  Model::current().style(ArtRef::fromBits(reinterpret_cast<uintptr_t>(b)), st);
  st.stroke.kind = Paint::Kind::Color;
  st.strokeWidth = 4;
  Model::current().setStyle(ArtRef::fromBits(reinterpret_cast<uintptr_t>(b)), st);
  auto* prefs = acquire<HostPreferenceSuite>(kHostPreferenceSuite, kHostPreferenceSuiteVersion);
  // A stroke of width 4 reaches 2 units past b's edge at 30, so option 8 gives 32 with the
  // preference on and 30 with it off. Option 6 must give 30 on both passes. The last pass leaves
  // the preference on.
  for (HostBool on : {0, 1}) {
    ASSERT_EQ(prefs->PutBooleanPreference(nullptr, "includeStrokeInBounds", on), 0);
    ASSERT_EQ(art->GetArtTransformBounds(group, nullptr, 8, &r), 0);
    EXPECT_EQ(r.right, on ? 32 : 30);
    ASSERT_EQ(art->GetArtTransformBounds(group, nullptr, 6, &r), 0);
    EXPECT_EQ(r.right, 30);
  }

  // Refusals come back as the codes modules test for.
  HostArtHandle refused = nullptr;
  HostArtHandle cp = nullptr;
  art->NewArt(hostart::kCompoundPath, hostart::kPlaceAboveAll, nullptr, &cp);
  EXPECT_EQ(art->DuplicateArt(group, hostart::kPlaceInsideOnTop, cp, &refused), hostCode("~VAT"));
  EXPECT_EQ(refused, nullptr);

  // A disposed handle answers an error and leaves the output alone.
  ASSERT_EQ(art->DisposeArt(a), 0);
  // 99 is a marker: finding it again after the refused call shows that the output was not written.
  int16_t type = 99;
  EXPECT_EQ(art->GetArtType(a, &type), hosterr::kBadParameter);
  EXPECT_EQ(type, 99);
  EXPECT_FALSE(art->ValidArt(a, 0));
}

// The bounds of curves reach their extremes: closed forms where a coordinate's extreme is
// exact (a quadratic derivative, a linear one, none), then random cubics against the extremes
// worked out in long double from the derivative's roots.
TEST_F(Suites, TheBoundsOfCurvesAreTheExtremesOfEachCoordinate) {
  // Builds a path from the given segments and measures it with option 6, which leaves strokes out.
  // The path is disposed of before returning, so the 200 random curves do not pile up in the
  // document.
  const auto boundsOf = [&](const std::vector<HostPathSegment>& s, bool closed) {
    HostArtHandle a = nullptr;
    EXPECT_EQ(art->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &a), 0);
    EXPECT_EQ(path->SetPathSegmentCount(a, int16_t(s.size())), 0);
    EXPECT_EQ(path->SetPathSegments(a, 0, int16_t(s.size()), s.data()), 0);
    EXPECT_EQ(path->SetPathClosed(a, closed ? 1 : 0), 0);
    HostRealRect r{};
    EXPECT_EQ(art->GetArtTransformBounds(a, nullptr, 6, &r), 0);
    art->DisposeArt(a);
    return r;
  };
  // Takes the anchor, then the handle coming in, then the handle going out. A curve between two
  // anchors is shaped by the first one's outgoing and the second one's incoming handle.
  const auto seg = [](double x, double y, double ix, double iy, double ox, double oy) {
    return HostPathSegment{{x, y}, {ix, iy}, {ox, oy}, 0};
  };
  // y = 12 t (1 - t) peaks at 3 (t = 1/2) while x rises from 0 to 4 with no extreme inside;
  // then x = 4 + 6 t (1 - t), whose derivative is linear, peaks at 5.5 while y falls to -2.
  HostRealRect r =
      boundsOf({seg(0, 0, 0, 0, 0, 4), seg(4, 0, 4, 4, 6, 0), seg(4, -2, 6, -2, 4, -2)}, false);
  // A box drawn round the handles would reach 6 on the right and 4 at the top, so these values
  // tell true extremes from a loose hull. Both peaks lie at t = 1/2 and have exact binary values,
  // which is why plain equality is asked for.
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 5.5);
  EXPECT_EQ(r.top, 3);
  EXPECT_EQ(r.bottom, -2);
  // Corners only: the anchors' box.
  r = boundsOf({seg(1, 1, 1, 1, 1, 1), seg(9, 2, 9, 2, 9, 2), seg(5, 7, 5, 7, 5, 7)}, true);
  // With y running upward, top is the largest y. The closing side from (5, 7) back to (1, 1) lies
  // inside the anchors' box and adds nothing.
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.right, 9);
  EXPECT_EQ(r.top, 7);
  EXPECT_EQ(r.bottom, 1);

  // A fixed start makes the curves the same on each run, so a failing index k can be reproduced.
  // The start must not be zero: shifts and exclusive ors would then yield zero for ever.
  uint64_t x = 88172645463325252ull;
  const auto next = [&x] {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    // The remainder lies in 0 to 2000, so the result runs from -100 to 100 in steps of a tenth; a
    // remainder of 1234 gives 23.4.
    return double(x % 2001) / 10 - 100;
  };
  using L = long double;
  const auto extremes = [](L p0, L p1, L p2, L p3, L& lo, L& hi) {
    // The ends of the curve are always candidates and give lo and hi their first values, so the
    // caller need not set them. Roots inside the curve can only widen the range.
    lo = std::min(p0, p3), hi = std::max(p0, p3);
    // The coefficients of the derivative a t² + b t + c of one coordinate. For the points 0, 4, 4,
    // 0 they are 0, -24 and 12, so the single root is 12 / 24 = 1/2, where the curve reaches 3.
    const L a = 3 * (-p0 + 3 * p1 - 3 * p2 + p3), b = 6 * (p0 - 2 * p1 + p2), c = 3 * (p1 - p0);
    std::vector<L> roots;
    // With a close to zero the quadratic formula would divide by almost nothing, so the derivative
    // is taken as linear. If b is close to zero too, there is no turning point to look for and the
    // ends decide.
    if (std::fabs(a) < 1e-12L) {
      if (std::fabs(b) > 1e-12L) roots.push_back(-c / b);
    } else if (b * b - 4 * a * c >= 0) {
      // Reached only with a discriminant of zero or more. A negative one means the coordinate
      // never turns, and the roots list stays empty. A double root gives the same value twice,
      // which does no harm.
      const L s = std::sqrt(b * b - 4 * a * c);
      roots = {(-b + s) / (2 * a), (-b - s) / (2 * a)};
    }
    // A root outside 0 to 1 belongs to the curve's continuation beyond its ends and must not widen
    // the box. Roots at exactly 0 or 1 are the end points, already counted.
    for (L t : roots)
      if (t > 0 && t < 1) {
        const L u = 1 - t,
                v = u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
        lo = std::min(lo, v), hi = std::max(hi, v);
      }
  };
  for (int k = 0; k < 200; ++k) {
    // The initialisers in a braced list are evaluated from left to right, so the eight draws land
    // in the array in a fixed order. In pairs they are the start, its outgoing handle, the
    // incoming handle of the end, and the end.
    const double p[8] = {next(), next(), next(), next(), next(), next(), next(), next()};
    r = boundsOf({seg(p[0], p[1], p[0], p[1], p[2], p[3]), seg(p[6], p[7], p[4], p[5], p[6], p[7])},
                 false);
    L left, right, bottom, top;
    // Even places hold the x values and odd places the y values; the two coordinates are bounded
    // independently of each other.
    extremes(p[0], p[2], p[4], p[6], left, right);
    extremes(p[1], p[3], p[5], p[7], bottom, top);
    // The expected value is worked out in long double and the host's answer is a double reached by
    // its own arithmetic, so a small tolerance stands in for equality.
    EXPECT_NEAR(r.left, double(left), 1e-9) << k;
    EXPECT_NEAR(r.right, double(right), 1e-9) << k;
    EXPECT_NEAR(r.bottom, double(bottom), 1e-9) << k;
    EXPECT_NEAR(r.top, double(top), 1e-9) << k;
  }
}

// Bounds follow the stroke preference through every way the store changes: a stored value,
// a removal (the document keeps the last one it followed), a value of another type, a file
// of preferences loaded over the store.
TEST_F(Suites, BoundsFollowTheStrokePreferenceThroughEveryChangeOfTheStore) {
  HostArtHandle a = square(hostart::kPlaceAboveAll, nullptr, 0);
  Style st;
  Model::current().style(ArtRef::fromBits(reinterpret_cast<uintptr_t>(a)), st);
  st.stroke.kind = Paint::Kind::Color;
  st.strokeWidth = 4;
  Model::current().setStyle(ArtRef::fromBits(reinterpret_cast<uintptr_t>(a)), st);
  auto* prefs = acquire<HostPreferenceSuite>(kHostPreferenceSuite, kHostPreferenceSuiteVersion);
  // Measures anew on each call. The square ends at 10 and half of its stroke of width 4 lies
  // outside, so the answer is 12 with strokes counted and 10 without.
  const auto right = [&] {
    HostRealRect r{};
    EXPECT_EQ(art->GetArtTransformBounds(a, nullptr, 8, &r), 0);
    return r.right;
  };
  const char* key = "includeStrokeInBounds";
  ASSERT_EQ(prefs->PutBooleanPreference(nullptr, key, 1), 0);
  EXPECT_EQ(right(), 12);
  ASSERT_EQ(prefs->PutBooleanPreference(nullptr, key, 0), 0);
  EXPECT_EQ(right(), 10);
  TempFolder dir("qxdoc-stroke-preference");
  std::string error;
  // Saved while the stored value is 0; loading this file further down must bring that 0 back over
  // a stored 1.
  ASSERT_TRUE(qxhost::ui::savePreferences(dir.path() / "off.txt", error)) << error;
  ASSERT_EQ(prefs->PutBooleanPreference(nullptr, key, 1), 0);
  EXPECT_EQ(right(), 12);
  // Removal comes while the value is 1 on purpose: the answer of 12 after it differs from what a
  // fall back to 0 would give.
  ASSERT_EQ(prefs->RemovePreference(nullptr, key), 0);
  EXPECT_EQ(right(), 12);
  ASSERT_EQ(prefs->PutBooleanPreference(nullptr, key, 0), 0);
  EXPECT_EQ(right(), 10);
  // An integer 1 under the same key does not count as the preference being on. The last Boolean
  // followed was 0, so the edge stays at 10 where a loose reading of the value would give 12.
  ASSERT_EQ(prefs->PutIntegerPreference(nullptr, key, 1), 0);
  EXPECT_EQ(right(), 10);
  ASSERT_EQ(prefs->PutBooleanPreference(nullptr, key, 1), 0);
  EXPECT_EQ(right(), 12);
  // Loading changes the store without a Put call, so this catches bounds that only follow the
  // preference table.
  ASSERT_TRUE(qxhost::ui::loadPreferences(dir.path() / "off.txt", error)) << error;
  EXPECT_EQ(right(), 10);
  ASSERT_EQ(prefs->PutBooleanPreference(nullptr, key, 1), 0);
}

// Adding keeps a set free of repeats however the set was filled or changed before, and keeps
// the order of first adds.
TEST_F(Suites, AnArtSetTakesEachObjectOnceThroughEveryKindOfChange) {
  const auto* sets = acquire<HostArtSetSuite>();
  HostArtHandle a = square(hostart::kPlaceAboveAll, nullptr, 0);
  HostArtHandle b = square(hostart::kPlaceAboveAll, nullptr, 20);
  HostArtHandle c = square(hostart::kPlaceAboveAll, nullptr, 40);
  HostArtSet set = nullptr;
  ASSERT_EQ(sets->NewArtSet(&set), 0);
  // Reads the set through its count and then index by index, so the comparisons below check both
  // the members and their order.
  auto contents = [&] {
    size_t n = 0;
    sets->CountArtSet(set, &n);
    std::vector<HostArtHandle> out(n);
    for (size_t i = 0; i < n; ++i) sets->IndexArtSet(set, i, &out[i]);
    return out;
  };
  using L = std::vector<HostArtHandle>;
  for (HostArtHandle x : {a, b, a, c, b}) ASSERT_EQ(sets->AddArtToArtSet(set, x), 0);
  EXPECT_EQ(contents(), (L{a, b, c}));
  // Taken out, it goes in again (last); cleared, everything goes in again.
  ASSERT_EQ(sets->RemoveArtFromArtSet(set, a), 0);
  // Taking a out of a, b, c leaves b, c, and adding it again puts it last. The following add of b
  // finds it present and changes nothing.
  ASSERT_EQ(sets->AddArtToArtSet(set, a), 0);
  ASSERT_EQ(sets->AddArtToArtSet(set, b), 0);
  EXPECT_EQ(contents(), (L{b, c, a}));
  ASSERT_EQ(sets->ClearArtSet(set), 0);
  ASSERT_EQ(sets->AddArtToArtSet(set, c), 0);
  ASSERT_EQ(sets->AddArtToArtSet(set, c), 0);
  EXPECT_EQ(contents(), (L{c}));
  // Filled from a list of the same size as before but other members.
  HostArtHandle list[] = {b, a, c};
  // The list replaces the former content, which was c alone. A record of members left over from
  // before would not know a and would let the next line add it a second time.
  ASSERT_EQ(sets->ArrayArtSet(set, list, 3), 0);
  ASSERT_EQ(sets->AddArtToArtSet(set, a), 0);
  EXPECT_EQ(contents(), (L{b, a, c}));
  // The opposite case: a was a member until this shorter list replaced the content, so it must be
  // accepted again, while c is in the list and must not be repeated.
  HostArtHandle two[] = {c, b};
  ASSERT_EQ(sets->ArrayArtSet(set, two, 2), 0);
  ASSERT_EQ(sets->AddArtToArtSet(set, a), 0);
  ASSERT_EQ(sets->AddArtToArtSet(set, c), 0);
  EXPECT_EQ(contents(), (L{c, b, a}));
  // Filled by the selection (only b selected).
  ASSERT_EQ(art->SetArtUserAttr(b, hostart::kSelected, hostart::kSelected), 0);
  // The selection also replaces the content, leaving b alone; adding b is then a repeat and adding
  // a is new.
  ASSERT_EQ(sets->SelectedArtSet(set), 0);
  ASSERT_EQ(sets->AddArtToArtSet(set, b), 0);
  ASSERT_EQ(sets->AddArtToArtSet(set, a), 0);
  EXPECT_EQ(contents(), (L{b, a}));
  EXPECT_NE(sets->AddArtToArtSet(set, nullptr), 0);
  ASSERT_EQ(sets->DisposeArtSet(&set), 0);
}

// Many objects, each added three times in a scrambled order: each is a member once, in the
// order of its first add, however far the set grew.
TEST_F(Suites, ALargeArtSetTakesEachObjectOnceInTheOrderFirstAdded) {
  const auto* sets = acquire<HostArtSetSuite>();
  std::vector<HostArtHandle> made;
  // The positions repeat after 50 squares, so many squares have identical geometry. Membership
  // must go by the object and not by its shape.
  for (int i = 0; i < 600; ++i) made.push_back(square(hostart::kPlaceAboveAll, nullptr, i % 50));
  std::vector<size_t> order;
  // 389 shares no factor with 600, so each round visits all 600 indices once in a scrambled order:
  // 0, 389, 178 and so on. The rounds start 17 apart, which makes the repeats arrive in an order
  // shifted against the first.
  for (int round = 0; round < 3; ++round)
    for (size_t i = 0; i < made.size(); ++i) order.push_back((i * 389 + round * 17) % made.size());
  HostArtSet set = nullptr;
  ASSERT_EQ(sets->NewArtSet(&set), 0);
  std::vector<HostArtHandle> want;
  std::vector<bool> in(made.size(), false);
  // Keeps the expected content alongside: an object enters want only at its first add. Since round
  // 0 already meets every object, the 1200 adds after it must leave the set as it is and still
  // return 0.
  for (size_t i : order) {
    ASSERT_EQ(sets->AddArtToArtSet(set, made[i]), 0);
    if (!in[i]) want.push_back(made[i]);
    in[i] = true;
  }
  size_t n = 0;
  ASSERT_EQ(sets->CountArtSet(set, &n), 0);
  // ASSERT and not EXPECT, because the loop below uses n to index want.
  ASSERT_EQ(n, want.size());
  for (size_t i = 0; i < n; ++i) {
    HostArtHandle x = nullptr;
    ASSERT_EQ(sets->IndexArtSet(set, i, &x), 0);
    EXPECT_EQ(x, want[i]) << i;
  }
  ASSERT_EQ(sets->DisposeArtSet(&set), 0);
}

TEST_F(Suites, DocumentsOpenAndSaveThroughTheList) {
  auto* paths = acquire<HostFilePathSuite>(kHostFilePathSuite, kHostFilePathSuiteVersion);
  // The process number in the name keeps test processes running side by side from sharing the
  // folder, which is removed at the end.
  auto dir = std::filesystem::temp_directory_path() / ("qxdoc-list-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  HostFilePath in = nullptr, out = nullptr, missing = nullptr;
  paths->NewFilePath((std::filesystem::path(QX_DOC_DATA) / "shapes.svg").c_str(), &in);
  paths->NewFilePath((dir / "saved.svg").c_str(), &out);
  paths->NewFilePath((dir / "none.svg").c_str(), &missing);
  HostDocumentHandle d = nullptr;
  // Nothing creates none.svg in the folder, so the open must fail with the file error and leave d
  // null. The count of 2 further down also shows that the failed open added no document.
  EXPECT_EQ(docs->Open(missing, 0, 0, 0, &d), hosterr::kFileError);
  EXPECT_EQ(d, nullptr);
  ASSERT_EQ(docs->Open(in, 0, 0, 0, &d), 0);
  int32_t n = 0;
  docs->Count(&n);
  EXPECT_EQ(n, 2);
  HostDocumentHandle active = nullptr;
  docs->GetActiveDocument(&active);
  // An opened document becomes the active one, and the matching call below, which takes no
  // document, depends on that: the document made by SetUp is empty.
  EXPECT_EQ(active, d);
  HostMatchingArtSpec spec{hostart::kAny, 0, 0};
  HostArtHandle* found = nullptr;
  int32_t count = 0;
  ASSERT_EQ(matching->GetMatchingArt(&spec, 1, &found, &count), 0);
  EXPECT_GT(count, 10);  // the drawing's art, not an empty list
  host.basicSuite()->FreeBlock(found);
  ASSERT_EQ(docs->SaveAs(d, out), 0);
  ASSERT_EQ(docs->Close(d), 0);
  // The saved file is opened again and must still yield more than ten objects, so the art is shown
  // to have been written and not just the file created.
  ASSERT_EQ(docs->Open(out, 0, 0, 0, &d), 0);
  ASSERT_EQ(matching->GetMatchingArt(&spec, 1, &found, &count), 0);
  EXPECT_GT(count, 10);
  host.basicSuite()->FreeBlock(found);
  paths->DisposeFilePath(in);
  paths->DisposeFilePath(out);
  paths->DisposeFilePath(missing);
  std::filesystem::remove_all(dir);
}

TEST_F(Suites, TimeStampsAndAttributesThroughTheTable) {
  HostArtHandle group = nullptr;
  art->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &group);
  HostArtHandle a = square(hostart::kPlaceInsideOnTop, group, 0);
  uint32_t before = 0, after = 0;
  ASSERT_EQ(art->GetArtTimeStamp(group, 4, &before), 0);
  // Replaces anchor 1, the corner at (10, 0), with the middle of the square. The change is made in
  // the member, yet the stamp read from the group must rise.
  HostPathSegment s{{5, 5}, {5, 5}, {5, 5}, 1};
  path->SetPathSegments(a, 1, 1, &s);
  art->GetArtTimeStamp(group, 4, &after);
  EXPECT_GT(after, before);

  // The first value names the attributes to change and the second gives their new state, so this
  // sets hidden and clears locked in one call. Reading both back must give hidden alone.
  ASSERT_EQ(art->SetArtUserAttr(a, hostart::kLocked | hostart::kHidden, hostart::kHidden), 0);
  int32_t attrs = 0;
  art->GetArtUserAttr(a, hostart::kLocked | hostart::kHidden, &attrs);
  EXPECT_EQ(attrs, hostart::kHidden);
  // Hiding a member does not mark the group that holds it.
  art->GetArtUserAttr(group, hostart::kHidden, &attrs);
  EXPECT_EQ(attrs, 0);

  HostUnicodeString name = nullptr;
  strings->NewFromUTF8("Frame", -1, &name);
  ASSERT_EQ(art->SetArtName(group, name), 0);
  HostUnicodeString back = nullptr;
  strings->NewFromUTF8("", -1, &back);
  // Starts at 1 so that the 0 expected below must have been written by the call.
  HostBool isDefault = 1;
  ASSERT_EQ(art->GetArtName(group, back, &isDefault), 0);
  EXPECT_EQ(qxhost::app::unicodeText(back), u"Frame");
  EXPECT_EQ(isDefault, 0);
  strings->Dispose(name);
  strings->Dispose(back);

  double length = 0;
  ASSERT_EQ(path->GetPathLength(a, &length, 0.01), 0);
  // The anchors are now (0, 0), (5, 5), (10, 10) and (0, 10), closed: two stretches of about 7.071
  // and two sides of 10, about 34.142 in all.
  EXPECT_NEAR(length, 20 + 2 * std::hypot(5.0, 5.0),
              1e-9);  // two sides and two halves of the diagonal

  // New art goes inside the current layer, which takes it while it is not locked.
  HostArtHandle at = nullptr;
  int16_t order = 0;
  HostBool editable = 0;
  ASSERT_EQ(art->GetInsertionPoint(&at, &order, &editable), 0);
  EXPECT_EQ(order, hostart::kPlaceInsideOnTop);
  EXPECT_TRUE(editable);
  const void* p = nullptr;
  ASSERT_EQ(host.basicSuite()->AcquireSuite(HostLayerSuite::kName, HostLayerSuite::kVersion, &p),
            0);
  auto* layers = static_cast<const HostLayerSuite*>(p);
  HostLayerHandle current = nullptr;
  layers->GetCurrentLayer(&current);
  // Once the current layer is no longer editable, the insertion point is still answered but
  // reported as not editable.
  ASSERT_EQ(layers->SetLayerEditable(current, 0), 0);
  art->GetInsertionPoint(&at, &order, &editable);
  EXPECT_FALSE(editable);
  art->GetArtUserAttr(group, hostart::kLocked, &attrs);
  EXPECT_EQ(attrs, 0);  // the layer's lock is the layer's own

  // The layer list of the document holds the same layers.
  ASSERT_EQ(
      host.basicSuite()->AcquireSuite(HostLayerListSuite::kName, HostLayerListSuite::kVersion, &p),
      0);
  auto* lists = static_cast<const HostLayerListSuite*>(p);
  HostLayerList list = nullptr;
  ASSERT_EQ(lists->GetFirst(&list), 0);
  int32_t n = 0;
  lists->CountLayers(list, &n);
  // Only the one layer the new document came with exists; adding art made no further ones. Its
  // handle equals the current layer's, so handles from the two layer tables can be compared.
  EXPECT_EQ(n, 1);
  HostLayerHandle first = nullptr;
  lists->GetFirstLayer(list, &first);
  EXPECT_EQ(first, current);
}

TEST_F(Suites, DictionaryEntriesKeepTypesAndTheGettersConvertNothing) {
  HostArtHandle a = square(hostart::kPlaceAboveAll, nullptr, 0);
  HostDictionaryRef d = nullptr;
  // The reference is counted and belongs to the caller, who releases it at the end of the test;
  // the art holds on to the dictionary for itself.
  ASSERT_EQ(art->GetDictionary(a, &d), 0);
  HostDictKey count = dict->Key("count"), ratio = dict->Key("ratio"), blob = dict->Key("blob");
  ASSERT_EQ(dict->SetIntegerEntry(d, count, 5), 0);
  ASSERT_EQ(dict->SetRealEntry(d, ratio, 0.25), 0);
  // Zero bytes at both ends: code that took the block for a string would store a length of 0
  // instead of 3.
  const uint8_t bytes[3] = {0, 9, 0};
  ASSERT_EQ(dict->SetBinaryEntry(d, blob, bytes, 3), 0);
  EXPECT_TRUE(dict->IsKnown(d, count));
  EXPECT_FALSE(dict->IsKnown(d, dict->Key("absent")));

  double real = -1;
  EXPECT_EQ(dict->GetRealEntry(d, count, &real), hostCode("TYP!"));  // an integer is no real
  EXPECT_EQ(real, -1);
  int32_t integer = -1;
  EXPECT_EQ(dict->GetIntegerEntry(d, dict->Key("absent"), &integer), hosterr::kNotFound);
  EXPECT_EQ(integer, -1);
  ASSERT_EQ(dict->GetIntegerEntry(d, count, &integer), 0);
  EXPECT_EQ(integer, 5);
  size_t size = 0;
  // Without a buffer the call only reports the size needed. With one, size says on entry how much
  // room there is, so it is set afresh before both reads below.
  ASSERT_EQ(dict->GetBinaryEntry(d, blob, nullptr, &size), 0);
  EXPECT_EQ(size, 3u);
  uint8_t out[3] = {7, 7, 7};
  size = 2;
  EXPECT_EQ(dict->GetBinaryEntry(d, blob, out, &size), hosterr::kBadParameter);  // too small
  size = 3;
  ASSERT_EQ(dict->GetBinaryEntry(d, blob, out, &size), 0);
  EXPECT_EQ(std::memcmp(out, bytes, 3), 0);
  int32_t type = 0;
  dict->GetEntryType(d, ratio, &type);
  EXPECT_EQ(type, hostentry::kReal);

  // Entries are counted values.
  HostEntryRef e = nullptr;
  // Get hands the caller a counted reference. Set does not use it up, so the caller still releases
  // it, after which this handle is refused although the dictionary keeps the value.
  ASSERT_EQ(dict->Get(d, ratio, &e), 0);
  double v = 0;
  ASSERT_EQ(entry->ToReal(e, &v), 0);
  EXPECT_EQ(v, 0.25);
  EXPECT_EQ(entry->ToInteger(e, &integer), hostCode("TYP!"));
  ASSERT_EQ(dict->Set(d, dict->Key("copy"), e), 0);
  ASSERT_EQ(counted->Release(e), 0);
  EXPECT_EQ(entry->ToReal(e, &v), hosterr::kBadParameter);  // released
  HostEntryRef i = entry->FromInteger(3);
  ASSERT_EQ(dict->Set(d, dict->Key("three"), i), 0);
  counted->Release(i);
  ASSERT_EQ(dict->GetIntegerEntry(d, dict->Key("three"), &integer), 0);
  EXPECT_EQ(integer, 3);
  int32_t n = 0;
  dict->Size(d, &n);
  // The five are count, ratio, blob, copy and three. Asking for the absent key and the refused
  // reads created no entries.
  EXPECT_EQ(n, 5);
  EXPECT_TRUE(art->HasDictionary(a));
  ASSERT_EQ(counted->Release(d), 0);
  EXPECT_TRUE(art->HasDictionary(a));  // the art keeps its own
}


TEST_F(Suites, ArtGoesIntoAndOutOfEntriesAndIsSavedWithTheDrawing) {
  auto* document = acquire<HostDocumentSuite>();
  HostDictionaryRef d = nullptr;
  ASSERT_EQ(document->GetDictionary(&d), 0);
  const HostDictKey copied = dict->Key("copied"), moved = dict->Key("moved");
  HostArtHandle a = square(hostart::kPlaceAboveAll, nullptr, 0);
  HostArtHandle b = square(hostart::kPlaceAboveAll, nullptr, 40);
  // Counts the document's paths and frees the array before returning. Art held by dictionary
  // entries does not show up here, which is how the test tells copying from moving.
  auto layerArt = [&] {
    HostMatchingArtSpec spec{hostart::kPath, 0, 0};
    HostArtHandle* found = nullptr;
    int32_t n = 0;
    EXPECT_EQ(matching->GetMatchingArt(&spec, 1, &found, &n), 0);
    host.basicSuite()->FreeBlock(found);
    return n;
  };
  auto left = [&](HostArtHandle x) {
    HostRealRect r{};
    EXPECT_EQ(art->GetArtBounds(x, &r), 0);
    return r.left;
  };
  ASSERT_EQ(layerArt(), 2);
  // Copied in, the art stays; moved in, it leaves the document. The entries hold art of
  // their own either way.
  ASSERT_EQ(dict->CopyArtToEntry(d, copied, a), 0);
  ASSERT_EQ(dict->MoveArtToEntry(d, moved, b), 0);
  EXPECT_EQ(layerArt(), 1);
  EXPECT_TRUE(art->ValidArt(a, 0));
  // After the move the old handle is dead, even though the art lives on inside the entry.
  EXPECT_FALSE(art->ValidArt(b, 0));
  HostArtHandle inEntry = nullptr;
  ASSERT_EQ(dict->GetArtEntry(d, copied, &inEntry), 0);
  EXPECT_NE(inEntry, a);
  int32_t type = 0;
  ASSERT_EQ(dict->GetEntryType(d, moved, &type), 0);
  EXPECT_EQ(type, hostentry::kArt);
  // Saved with the drawing and read back: the entries' art keeps its place and shape.
  counted->Release(d);
  ASSERT_NO_FATAL_FAILURE(saveAndReopen());
  // The dictionary is fetched again from the reopened document. The two keys made earlier go on
  // working, as they are not tied to the closed document.
  ASSERT_EQ(document->GetDictionary(&d), 0);
  ASSERT_EQ(layerArt(), 1);
  // Copied out, the entry stays; moved out, it is gone. Each copy lands where asked.
  HostArtHandle first = nullptr, second = nullptr;
  ASSERT_EQ(dict->CopyEntryToArt(d, copied, hostart::kPlaceAboveAll, nullptr, &first), 0);
  ASSERT_EQ(dict->MoveEntryToArt(d, moved, hostart::kPlaceAboveAll, nullptr, &second), 0);
  // One square was in the drawing; one copied and one moved out make three.
  EXPECT_EQ(layerArt(), 3);
  EXPECT_TRUE(dict->IsKnown(d, copied));
  EXPECT_FALSE(dict->IsKnown(d, moved));
  EXPECT_EQ(left(first), 0);
  EXPECT_EQ(left(second), 40);
  int16_t segments = 0;
  ASSERT_EQ(path->GetPathSegmentCount(second, &segments), 0);
  EXPECT_EQ(segments, 4);
  HostArtHandle above = nullptr;
  // The sibling is the next object below, so starting from the second copy the call must reach the
  // first.
  ASSERT_EQ(art->GetArtSibling(second, &above), 0);
  EXPECT_EQ(above, first);  // the second copy went on top of the first
  // Nothing to take out, art of an entry moved in again, no art: refused.
  HostArtHandle none = nullptr;
  EXPECT_NE(dict->CopyEntryToArt(d, moved, hostart::kPlaceAboveAll, nullptr, &none), 0);
  ASSERT_EQ(dict->GetArtEntry(d, copied, &inEntry), 0);
  EXPECT_EQ(dict->MoveArtToEntry(d, moved, inEntry), hosterr::kBadParameter);
  EXPECT_EQ(dict->CopyArtToEntry(d, moved, nullptr), hosterr::kBadParameter);
  // The refused calls must not leave an empty or partial entry behind under the key.
  EXPECT_FALSE(dict->IsKnown(d, moved));
  counted->Release(d);
}

TEST_F(Suites, FillStrokeAndSymbolEntriesKeepTheirValuesThroughASavedDrawing) {
  auto* document = acquire<HostDocumentSuite>();
  auto* customs = acquire<HostCustomColorSuite>();
  auto* symbols = acquire<HostSymbolSuite>();
  HostUnicodeString spotName = nullptr, starName = nullptr;
  ASSERT_EQ(strings->NewFromUTF8("Spot Teal", -1, &spotName), 0);
  ASSERT_EQ(strings->NewFromUTF8("Star", -1, &starName), 0);
  const HostCustomColor teal{colorkind::kFour, 0, {0.8, 0, 0.3, 0.1}};
  HostCustomColorHandle spot = nullptr;
  ASSERT_EQ(customs->NewCustomColor(&teal, spotName, &spot), 0);
  HostPatternHandle star = nullptr;
  ASSERT_EQ(symbols->NewSymbol(square(hostart::kPlaceAboveAll, nullptr, 0), starName, &star), 0);

  HostFillStyle rgb{}, custom{};
  rgb.color.kind = colorkind::kThree;
  // A third has no finite binary or short decimal form. The exact comparison after reopening
  // therefore demands that the saved file carry enough digits to restore the same double.
  rgb.color.c.three = {0.1, 0.2, 1.0 / 3};
  rgb.overprint = 1;
  custom.color.kind = colorkind::kCustom;
  custom.color.c.custom = {spot, 0.25};
  HostStrokeStyle dashed{};
  dashed.color.kind = colorkind::kGray;
  dashed.color.c.gray = 0.7;
  dashed.width = 2.5;
  dashed.dash.offset = 1;
  // The length says how many places of the array count: here the pattern 4, 2, 0.5. The fraction
  // in the last place would show rounding to whole numbers.
  dashed.dash.length = 3;
  dashed.dash.array[0] = 4;
  dashed.dash.array[1] = 2;
  dashed.dash.array[2] = 0.5;
  dashed.cap = 1;
  dashed.join = 2;
  dashed.miterLimit = 7;
  HostDictionaryRef d = nullptr;
  ASSERT_EQ(document->GetDictionary(&d), 0);
  // The references in made are released once the dictionary has taken the entries, so the checks
  // below use only the key and the type of a row.
  const struct {
    const char* key;
    HostEntryRef made;
    int32_t type;
  } kEntries[] = {{"rgb", entry->FromFillStyle(&rgb), hostentry::kFillStyle},
                  {"custom", entry->FromFillStyle(&custom), hostentry::kFillStyle},
                  {"dashed", entry->FromStrokeStyle(&dashed), hostentry::kStrokeStyle},
                  {"star", entry->FromSymbolPattern(star), hostentry::kSymbol}};
  for (const auto& e : kEntries) {
    ASSERT_NE(e.made, nullptr) << e.key;
    ASSERT_EQ(dict->Set(d, dict->Key(e.key), e.made), 0) << e.key;
    counted->Release(e.made);
  }
  // The custom colour a fill style names stays while the entry holds it.
  EXPECT_NE(customs->DeleteCustomColor(spot), 0);
  // Made of what is not a style, or of no symbol: no entry.
  HostStrokeStyle tooManyDashes = dashed;
  // One more than the array has places for. The style must be refused, as reading that many dashes
  // would run past the array's end.
  tooManyDashes.dash.length = kHostDashCount + 1;
  EXPECT_EQ(entry->FromStrokeStyle(&tooManyDashes), nullptr);
  EXPECT_EQ(entry->FromFillStyle(nullptr), nullptr);
  EXPECT_EQ(entry->FromSymbolPattern(nullptr), nullptr);

  // Read back before and after the drawing is saved and opened again: the same values,
  // the custom colour and the symbol found again by their names.
  auto check = [&](const char* when) {
    // Colour and symbol are looked up by name on each run. After reopening, the handles made at
    // the start belong to the closed document and would not match what the entries refer to.
    HostCustomColorHandle liveSpot = nullptr;
    ASSERT_EQ(customs->GetCustomColorByName(spotName, &liveSpot), 0) << when;
    HostPatternHandle liveStar = nullptr;
    ASSERT_EQ(symbols->GetSymbolByName(starName, &liveStar), 0) << when;
    for (const auto& e : kEntries) {
      int32_t type = -1;
      ASSERT_EQ(dict->GetEntryType(d, dict->Key(e.key), &type), 0) << when << e.key;
      EXPECT_EQ(type, e.type) << when << e.key;
    }
    // Returns a counted reference that the caller releases; on a failed lookup e stays null after
    // the failure is recorded.
    auto get = [&](const char* key) {
      HostEntryRef e = nullptr;
      EXPECT_EQ(dict->Get(d, dict->Key(key), &e), 0) << when << key;
      return e;
    };
    HostFillStyle fill{};
    HostEntryRef e = get("rgb");
    ASSERT_EQ(entry->ToFillStyle(e, &fill), 0) << when;
    EXPECT_EQ(fill.color.kind, colorkind::kThree);
    EXPECT_EQ(fill.color.c.three.blue, 1.0 / 3) << when;
    EXPECT_EQ(fill.overprint, 1);
    HostStrokeStyle notStroke{};
    EXPECT_EQ(entry->ToStrokeStyle(e, &notStroke), hostCode("TYP!"));
    counted->Release(e);
    e = get("custom");
    ASSERT_EQ(entry->ToFillStyle(e, &fill), 0) << when;
    EXPECT_EQ(fill.color.kind, colorkind::kCustom);
    EXPECT_EQ(fill.color.c.custom.color, liveSpot) << when;
    EXPECT_EQ(fill.color.c.custom.tint, 0.25);
    // The same fill variable held overprint 1 from the first entry, so a 0 here shows that the
    // call writes the field and does not leave the old value standing.
    EXPECT_EQ(fill.overprint, 0);
    counted->Release(e);
    HostStrokeStyle stroke{};
    e = get("dashed");
    ASSERT_EQ(entry->ToStrokeStyle(e, &stroke), 0) << when;
    EXPECT_EQ(stroke.color.c.gray, 0.7);
    EXPECT_EQ(stroke.width, 2.5);
    EXPECT_EQ(stroke.dash.offset, 1);
    ASSERT_EQ(stroke.dash.length, 3);
    EXPECT_EQ(stroke.dash.array[2], 0.5);
    EXPECT_EQ(stroke.cap, 1);
    EXPECT_EQ(stroke.join, 2);
    EXPECT_EQ(stroke.miterLimit, 7) << when;
    EXPECT_EQ(entry->ToFillStyle(e, &fill), hostCode("TYP!"));
    counted->Release(e);
    HostPatternHandle symbol = nullptr;
    e = get("star");
    ASSERT_EQ(entry->ToSymbolPattern(e, &symbol), 0) << when;
    EXPECT_EQ(symbol, liveStar) << when;
    counted->Release(e);
  };
  check("made: ");
  counted->Release(d);
  ASSERT_NO_FATAL_FAILURE(saveAndReopen());
  // The check captures d by reference, so giving it the reopened document's dictionary is enough
  // for the second run to read from there.
  ASSERT_EQ(document->GetDictionary(&d), 0);
  check("reopened: ");
  counted->Release(d);
  strings->Dispose(spotName);
  strings->Dispose(starName);
}

// Anchors selected one by one make the path selected, then fully selected when all are;
// the selection follows the anchors through a reversal and an insertion, deselecting all
// clears it, and an index outside the path is refused.
TEST_F(Suites, AnchorsAreSelectedOneByOneAndTheirPathWithThem) {
  HostArtHandle a = square(hostart::kPlaceAboveAll, nullptr, 0);
  // The marker -1 would count as selected in the string built below, but the EXPECT reports a
  // failed call before that can mislead.
  auto selected = [&](int16_t i) {
    int16_t on = -1;
    EXPECT_EQ(path->GetPathSegmentSelected(a, i, &on), 0) << i;
    return on;
  };
  auto attrs = [&] {
    int32_t v = 0;
    EXPECT_EQ(art->GetArtUserAttr(a, hostart::kSelected | hostart::kFullySelected, &v), 0);
    return v;
  };
  // One digit for each of the four anchors in index order, so a whole selection is compared at
  // once: 0100 means that only anchor 1 is selected.
  auto anchors = [&] {
    std::string s;
    for (int16_t i = 0; i < 4; ++i) s += selected(i) ? '1' : '0';
    return s;
  };
  EXPECT_EQ(anchors(), "0000");
  ASSERT_EQ(path->SetPathSegmentSelected(a, 1, 1), 0);
  EXPECT_EQ(anchors(), "0100");
  EXPECT_EQ(attrs(), hostart::kSelected);
  ASSERT_EQ(path->ReversePathSegments(a), 0);
  // Reversal sends index i to 3 - i, and the selection moves along from 1 to 2. A selection kept
  // by index would still read 0100.
  EXPECT_EQ(anchors(), "0010");
  for (int16_t i : {0, 1, 3}) ASSERT_EQ(path->SetPathSegmentSelected(a, i, 1), 0);
  EXPECT_EQ(anchors(), "1111");
  EXPECT_EQ(attrs(), hostart::kSelected | hostart::kFullySelected);
  // From a fully selected path one anchor is let go.
  ASSERT_EQ(path->SetPathSegmentSelected(a, 2, 0), 0);
  EXPECT_EQ(anchors(), "1101");
  EXPECT_EQ(attrs(), hostart::kSelected);
  // An inserted anchor comes unselected, the others keep their places.
  HostPathSegment extra{{5, -5}, {5, -5}, {5, -5}, 1};
  // The new anchor goes in after the index given, not before it: 1101 becomes 1, 0, 1, 0, 1 with
  // the unselected newcomer at index 1. Inserting before index 0 would give 01101.
  ASSERT_EQ(path->InsertPathSegments(a, 0, 1, &extra), 0);
  std::string five;
  for (int16_t i = 0; i < 5; ++i) five += selected(i) ? '1' : '0';
  EXPECT_EQ(five, "10101");
  // Removing the inserted anchor must bring back 1101, so the anchors behind it move down together
  // with their selection.
  ASSERT_EQ(path->DeletePathSegments(a, 1, 1), 0);
  EXPECT_EQ(anchors(), "1101");
  ASSERT_EQ(matching->DeselectAll(), 0);
  EXPECT_EQ(anchors(), "0000");
  EXPECT_EQ(attrs(), 0);
  // The last selected anchor deselected leaves the path unselected.
  ASSERT_EQ(path->SetPathSegmentSelected(a, 3, 1), 0);
  ASSERT_EQ(path->SetPathSegmentSelected(a, 3, 0), 0);
  EXPECT_EQ(attrs(), 0);
  int16_t on = 0;
  // Index 4 is the first past the four anchors and -1 the last before them, so both ends of the
  // range are tested.
  EXPECT_NE(path->SetPathSegmentSelected(a, 4, 1), 0);
  EXPECT_NE(path->GetPathSegmentSelected(a, -1, &on), 0);
}

TEST_F(Suites, EqualPathsAreTheSameSegmentsAndClosing) {
  HostArtHandle a = square(hostart::kPlaceAboveAll, nullptr, 0);
  // A square shifted by a single unit: the same shape in another place does not count as equal.
  HostArtHandle same = nullptr, moved = square(hostart::kPlaceAboveAll, nullptr, 1);
  ASSERT_EQ(art->DuplicateArt(a, hostart::kPlaceAbove, a, &same), 0);
  HostArtHandle open = nullptr, bent = nullptr, g = nullptr;
  ASSERT_EQ(art->DuplicateArt(a, hostart::kPlaceAbove, a, &open), 0);
  ASSERT_EQ(path->SetPathClosed(open, 0), 0);
  ASSERT_EQ(art->DuplicateArt(a, hostart::kPlaceAbove, a, &bent), 0);
  HostPathSegment s{};
  ASSERT_EQ(path->GetPathSegments(bent, 2, 1, &s), 0);
  // The anchors stay where they were and a single outgoing handle moves by half a unit, so a
  // comparison of anchors alone would wrongly find the paths equal.
  s.out.h += 0.5;  // a smooth handle on one anchor only
  ASSERT_EQ(path->SetPathSegments(bent, 2, 1, &s), 0);
  ASSERT_EQ(art->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &g), 0);
  // Besides the order of the arguments, the rows cover two rules: a group has no path of its own
  // and is unequal even to itself, and null is unequal without causing an error.
  const struct {
    HostArtHandle x, y;
    bool equal;
  } cases[] = {{a, same, true},   {same, a, true},  {a, a, true},
               {a, moved, false}, {a, open, false}, {a, bent, false},
               {a, g, false},     {g, g, false},    {a, nullptr, false}};
  for (const auto& c : cases) EXPECT_EQ(art->ArtsHaveEqualPaths(c.x, c.y) != 0, c.equal);
  // Compound paths compare their members in order.
  HostArtHandle c1 = nullptr, c2 = nullptr, m = nullptr;
  ASSERT_EQ(art->NewArt(hostart::kCompoundPath, hostart::kPlaceAboveAll, nullptr, &c1), 0);
  ASSERT_EQ(art->DuplicateArt(a, hostart::kPlaceInsideOnTop, c1, &m), 0);
  ASSERT_EQ(art->DuplicateArt(c1, hostart::kPlaceAboveAll, nullptr, &c2), 0);
  EXPECT_TRUE(art->ArtsHaveEqualPaths(c1, c2));
  // The second compound path now has an extra member on top, so the two differ in number as well
  // as in order.
  ASSERT_EQ(art->DuplicateArt(moved, hostart::kPlaceInsideOnTop, c2, &m), 0);
  EXPECT_FALSE(art->ArtsHaveEqualPaths(c1, c2));
}

TEST_F(Suites, TransferAttributesCarriesWhatItsBitsName) {
  Model& mm = Model::current();
  // New art goes on top of the layer: the first art in document order.
  auto made = [&](double x) { return square(hostart::kPlaceAboveAll, nullptr, x); };
  HostArtHandle from = made(0);
  // The newest art comes first in the match list, so front() is the square just made. This gives
  // the model's reference to go with the table's handle.
  ArtRef src = mm.matching(mm.currentDocument(), {MatchSpec{}}).front();
  Style look;
  ASSERT_EQ(mm.style(src, look), 0);
  look.strokeWidth = 7;
  look.opacity = 0.25;
  look.blendMode = 1;
  ASSERT_EQ(mm.setStyle(src, look), 0);
  ASSERT_EQ(mm.setNote(src, "the source"), 0);
  HostDictionaryRef d = nullptr;
  ASSERT_EQ(art->GetDictionary(from, &d), 0);
  ASSERT_EQ(dict->SetIntegerEntry(d, dict->Key("count"), 5), 0);
  counted->Release(d);

  // The expected state of a fresh square after a transfer with the given bits. Width 1, opacity 1
  // and blend mode 0 are what an untouched square has, so with paint alone the width becomes 7
  // while the opacity stays 1.
  const struct {
    uint64_t which;
    double width, opacity;
    bool note, entry;
  } cases[] = {
      {~uint64_t{0}, 7, 0.25, true, true},
      {hostart::kTransferPaint, 7, 1, false, false},
      {hostart::kTransferTransparency, 1, 0.25, false, false},
      {hostart::kTransferNote | hostart::kTransferDictionary, 1, 1, true, true},
      {0, 1, 1, false, false},
  };
  for (const auto& c : cases) {
    // A new destination for each row, so that nothing carried over by an earlier row can pass for
    // the work of this one.
    HostArtHandle to = made(20);
    ArtRef dst = mm.matching(mm.currentDocument(), {MatchSpec{}}).front();
    ASSERT_EQ(art->TransferAttributes(from, to, c.which), 0);
    Style got;
    ASSERT_EQ(mm.style(dst, got), 0);
    EXPECT_EQ(got.strokeWidth, c.width) << c.which;
    EXPECT_EQ(got.opacity, c.opacity) << c.which;
    // The blend mode travels with the opacity: where the row expects 0.25 it must be the source's
    // 1, otherwise the untouched 0.
    EXPECT_EQ(got.blendMode, c.opacity == 1 ? 0 : 1) << c.which;
    std::string note;
    EXPECT_EQ(mm.note(dst, note) == 0 && note == "the source", c.note) << c.which;
    HostDictionaryRef e = nullptr;
    ASSERT_EQ(art->GetDictionary(to, &e), 0);
    EXPECT_EQ(dict->IsKnown(e, dict->Key("count")) != 0, c.entry) << c.which;
    counted->Release(e);
  }
  // Art cannot be its own destination, and a null source is refused too.
  EXPECT_NE(art->TransferAttributes(from, from, ~uint64_t{0}), 0);
  EXPECT_NE(art->TransferAttributes(nullptr, from, ~uint64_t{0}), 0);
  // Plain art is no styled art: only the host's appearance groups are.
  EXPECT_FALSE(art->IsArtStyledArt(from));
}

TEST_F(Suites, TransferAttributesCopiesTheOpacityMaskAlone) {
  const auto* masks = acquire<HostMaskSuite>();
  ASSERT_NE(masks, nullptr);
  HostArtHandle from = square(hostart::kPlaceAboveAll, nullptr, 0);
  HostArtHandle to = square(hostart::kPlaceAboveAll, nullptr, 20);
  // Art without a mask is no error: the call returns 0 and hands back null, which the last check
  // of this test relies on.
  const auto maskOf = [&](HostArtHandle a) {
    HostMaskRef m = nullptr;
    EXPECT_EQ(masks->GetMask(a, &m), 0);
    return m;
  };
  ASSERT_EQ(masks->CreateMask(from), 0);
  HostMaskRef source = maskOf(from);
  ASSERT_NE(source, nullptr);
  ASSERT_EQ(masks->SetInverted(source, 1), 0);
  // Puts a shape into the group that the mask keeps for its art, so that the copy can be checked
  // for content and not just for being there.
  HostArtHandle shape = square(hostart::kPlaceInsideOnTop, masks->GetArt(source), 5);
  ASSERT_NE(shape, nullptr);
  const auto* blend = acquire<HostBlendStyleSuite>();
  // Gives the source an opacity unlike the default of 1, so that it would be noticed if the
  // transfer carried it along with the mask.
  ASSERT_EQ(blend->SetOpacity(from, 0.25), 0);

  ASSERT_EQ(art->TransferAttributes(from, to, hostart::kTransferOpacityMask), 0);
  HostMaskRef copied = maskOf(to);
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(masks->GetInverted(copied));
  HostArtHandle group = masks->GetArt(copied);
  ASSERT_NE(group, nullptr);
  EXPECT_NE(group, masks->GetArt(source));  // a copy, not the source's own group
  HostArtHandle child = nullptr;
  ASSERT_EQ(art->GetArtFirstChild(group, &child), 0);
  EXPECT_NE(child, nullptr);
  EXPECT_EQ(blend->GetOpacity(to), 1);  // the mask alone: the opacity stays
  // A source without a mask takes the destination's away.
  ASSERT_EQ(masks->DeleteMask(from), 0);
  ASSERT_EQ(art->TransferAttributes(from, to, hostart::kTransferOpacityMask), 0);
  EXPECT_EQ(maskOf(to), nullptr);
}

// Styled art: a layer's own group is (it carries the layer's appearance), the user's groups
// and plain art are not; so the art right in a layer has a styled parent, the art in a
// group a plain one, which is how a module tells top-level art from grouped art.
TEST_F(Suites, ALayersOwnGroupIsStyledArtAndTheUsersGroupsAreNot) {
  HostArtHandle top = square(hostart::kPlaceAboveAll, nullptr, 0);
  HostArtHandle group = nullptr;
  ASSERT_EQ(art->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &group), 0);
  HostArtHandle inner = square(hostart::kPlaceInsideOnTop, group, 20);
  HostArtHandle layerGroup = nullptr;
  // The layer's group has no handle of its own here; it is reached as the parent of art placed
  // straight into the layer, and the layer group check confirms it.
  ASSERT_EQ(art->GetArtParent(top, &layerGroup), 0);
  HostBool isLayer = 0;
  ASSERT_EQ(art->IsArtLayerGroup(layerGroup, &isLayer), 0);
  ASSERT_TRUE(isLayer);
  const struct {
    const char* which;
    HostArtHandle handle;
    bool styled;
  } cases[] = {
      {"layer group", layerGroup, true}, {"path in the layer", top, false},
      {"user's group", group, false},    {"path in the group", inner, false},
      {"no art", nullptr, false},
  };
  for (const auto& c : cases) EXPECT_EQ(art->IsArtStyledArt(c.handle) != 0, c.styled) << c.which;
  HostArtHandle parent = nullptr;
  ASSERT_EQ(art->GetArtParent(inner, &parent), 0);
  EXPECT_EQ(parent, group);
  EXPECT_FALSE(art->IsArtStyledArt(parent));
}

// The targeted art after each action, read back through the art's own attribute.
TEST_F(Suites, TheTargetedArtIsReplacedAddedToOrTakenFromByTheList) {
  HostArtHandle a = square(hostart::kPlaceAboveAll, nullptr, 0);
  HostArtHandle b = square(hostart::kPlaceAboveAll, nullptr, 20);
  HostArtHandle c = square(hostart::kPlaceAboveAll, nullptr, 40);
  // Spells the targeted squares in the fixed order a, b, c, whatever the order of the list that
  // targeted them.
  auto targeted = [&] {
    std::string out;
    for (HostArtHandle h : {a, b, c}) {
      int32_t attr = 0;
      EXPECT_EQ(art->GetArtUserAttr(h, hostart::kTargeted, &attr), 0);
      out += attr ? (h == a ? "a" : h == b ? "b" : "c") : "";
    }
    return out;
  };
  struct Step {
    std::vector<HostArtHandle> list;
    int32_t action;
    const char* after;
  };
  // The steps run one after the other and each builds on the state before it: a and b, then c
  // added, then a taken out, then a alone, then nothing.
  const Step steps[] = {
      {{a, b}, hostart::kTargetReplace, "ab"}, {{c}, hostart::kTargetAppend, "abc"},
      {{a}, hostart::kTargetRemove, "bc"},     {{a}, hostart::kTargetReplace, "a"},
      {{}, hostart::kTargetReplace, ""},
  };
  for (const Step& s : steps) {
    std::vector<HostArtHandle> list = s.list;
    // In the last step the list is empty with a count of 0, which is accepted and clears the
    // targets. A null list with a count of 1 is refused below.
    ASSERT_EQ(art->ModifyTargetedArtSet(list.data(), static_cast<int32_t>(list.size()), s.action),
              0);
    EXPECT_EQ(targeted(), s.after) << s.action;
  }
  HostArtHandle one[] = {b};
  EXPECT_NE(art->ModifyTargetedArtSet(one, 1, 7), 0);  // no such action
  EXPECT_NE(art->ModifyTargetedArtSet(nullptr, 1, hostart::kTargetAppend), 0);
  EXPECT_EQ(targeted(), "");  // a refused call changes nothing
}

TEST_F(Suites, TheKeyObjectIsSelectedArtTheUserMarked) {
  HostArtHandle a = square(hostart::kPlaceAboveAll, nullptr, 0);
  Model& mm = Model::current();
  const ArtRef ref = mm.matching(mm.currentDocument(), {MatchSpec{}}).front();
  // Starts out as a and not as null, so that the null expected next must have been written by the
  // call.
  HostArtHandle key = a;
  ASSERT_EQ(art->GetKeyArt(&key), 0);
  EXPECT_EQ(key, nullptr);  // none marked
  ASSERT_EQ(art->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected), 0);
  ASSERT_EQ(mm.setKeyArt(mm.currentDocument(), ref), 0);
  ASSERT_EQ(art->GetKeyArt(&key), 0);
  EXPECT_EQ(key, a);
  ASSERT_EQ(art->SetArtUserAttr(a, hostart::kSelected, 0), 0);
  ASSERT_EQ(art->GetKeyArt(&key), 0);
  EXPECT_EQ(key, nullptr);  // deselected art is no key object
  // Selected again before the key is cancelled; otherwise the null that follows could come from
  // the missing selection and would prove nothing about CancelKeyArt.
  ASSERT_EQ(art->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected), 0);
  ASSERT_EQ(art->CancelKeyArt(), 0);
  ASSERT_EQ(art->GetKeyArt(&key), 0);
  EXPECT_EQ(key, nullptr);
}

TEST_F(Suites, TransformArtMovesMembersOnlyWithTheChildrenBitAndPatternsWithTheirBits) {
  auto transform = acquire<HostTransformArtSuite>();
  HostArtHandle g = nullptr, inner = nullptr;
  ASSERT_EQ(art->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &g), 0);
  inner = square(hostart::kPlaceInsideOnTop, g, 0);
  // The last two numbers are the translation, so this shifts by 5 in x and changes nothing else.
  const HostRealMatrix move{1, 0, 0, 1, 5, 0};
  auto left = [&] {
    HostRealRect r{};
    EXPECT_EQ(art->GetArtBounds(inner, &r), 0);
    return r.left;
  };
  ASSERT_EQ(transform->TransformArt(g, &move, 1, 0x1), 0);
  EXPECT_EQ(left(), 0);  // the group alone: its members stay
  ASSERT_EQ(transform->TransformArt(g, &move, 1, 0x1 | 0x40), 0);
  // 5 and not 10: the first call, without the children bit 0x40, really left the member alone and
  // did not merely postpone its move.
  EXPECT_EQ(left(), 5);

  // A pattern fill's placement: the record's transform followed by the move, with bit 4
  // for fills and 8 for strokes.
  Model& mm = Model::current();
  // The group is no path, so the only match is the square inside it, the same object as inner.
  const ArtRef ref = mm.matching(mm.currentDocument(), {MatchSpec{hostart::kPath}}).front();
  Style st;
  ASSERT_EQ(mm.style(ref, st), 0);
  HostColorValues v{};
  v.pattern.transform = {2, 0, 0, 2, 1, 1};
  for (Paint* p : {&st.fill, &st.stroke}) {
    p->hostKind = colorkind::kPattern;
    // The colour values are kept in the paint as raw bytes, with hostKind saying how to read them,
    // so they are copied in and out with memcpy and both must be set together.
    std::memcpy(p->hostValues.data(), &v, sizeof v);
  }
  ASSERT_EQ(mm.setStyle(ref, st), 0);
  // The pointer to member picks the fill or the stroke. The style is read from the model on each
  // call, so changes made through the table are seen.
  auto placement = [&](Paint Style::*which) {
    Style now;
    EXPECT_EQ(mm.style(ref, now), 0);
    HostColorValues got;
    std::memcpy(&got, (now.*which).hostValues.data(), sizeof got);
    return got.pattern.transform;
  };
  ASSERT_EQ(transform->TransformArt(inner, &move, 1, 0x4), 0);
  // x' = 2x + 1 then + 5: the translation becomes 6, the scale stays.
  EXPECT_EQ(placement(&Style::fill).tx, 6);
  EXPECT_EQ(placement(&Style::fill).a, 2);
  // Only the fill's bit was given, so the stroke's pattern keeps its translation of 1.
  EXPECT_EQ(placement(&Style::stroke).tx, 1);
  ASSERT_EQ(transform->TransformArt(inner, &move, 1, 0x8), 0);
  EXPECT_EQ(placement(&Style::stroke).tx, 6);
  // The second call moves the stroke's pattern alone; a fill moved again would stand at 11.
  EXPECT_EQ(placement(&Style::fill).tx, 6);
  EXPECT_EQ(left(), 5);  // neither bit moves the geometry
}

}  // namespace
}  // namespace qxtest
