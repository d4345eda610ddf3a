// Unused named graphic styles and symbols: which resources a count names is worked out from
// how the fixture uses them, and the fix is read back through the host's own lists.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "CleanupFixture.h"
#include "HostLog.h"
#include "pathmend/cleanup/ResourceCleanups.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/Outlines.h"

namespace pathmend {
namespace {

// Adds the symbol and swatch suites to the base fixture, with helpers that create resources and
// look them up by name. The helpers that assert return void, and a failed ASSERT in them ends the
// helper, not the test that called it.
class PathmendResourceCleanups : public PathmendCleanupTest {
 protected:
  void SetUp() override {
    PathmendCleanupTest::SetUp();
    acquire(qxartkit::sAISymbol);
    acquire(sAISwatchList);
    acquire(sAIPattern);
    acquire(sAICustomColor);
    acquire(sAISwatchGroup);
  }
  // The log is checked after each test of this class, while the host still exists. The strings go
  // before the base fixture is torn down, because disposing of them needs its string suite.
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    for (HostUnicodeString s : strings) sAIUnicodeString->Dispose(s);
    PathmendCleanupTest::TearDown();
  }
  // The fixture owns the string and disposes of it in TearDown, so callers pass the result
  // straight on and must not dispose of it themselves.
  HostUnicodeString text(const char* s) {
    HostUnicodeString u = nullptr;
    EXPECT_EQ(sAIUnicodeString->NewFromUTF8(s, -1, &u), 0);
    strings.push_back(u);
    return u;
  }
  // A named style made from the art's style.
  HostArtStyleHandle nameStyleOf(HostArtHandle art, const char* name) {
    HostArtStyleHandle style = nullptr, named = nullptr;
    EXPECT_EQ(sAIArtStyle->GetArtStyle(art, &style), 0);
    EXPECT_EQ(sAIArtStyle->CreateNewNamedArtStyle(text(name), style, &named), 0);
    return named;
  }
  bool hasNamedStyle(const char* name) {
    HostArtStyleHandle s = nullptr;
    return sAIArtStyle->GetNamedArtStyle(text(name), &s) == 0 && s != nullptr;
  }
  // Includes styles the document brought with it, so tests compare with an earlier count and not
  // with a fixed number.
  int32_t namedCount() {
    int32_t n = 0;
    EXPECT_EQ(sAIArtStyle->CountNamedArtStyles(&n), 0);
    return n;
  }
  HostPatternHandle symbolOf(HostArtHandle art, const char* name) {
    HostPatternHandle s = nullptr;
    EXPECT_EQ(qxartkit::sAISymbol->NewSymbol(art, text(name), &s), 0);
    return s;
  }
  bool hasSymbol(const char* name) {
    HostPatternHandle s = nullptr;
    return qxartkit::sAISymbol->GetSymbolByName(text(name), &s) == 0 && s != nullptr;
  }

  // A swatch of an RGB colour appended to the document's list.
  void addSwatch(const char* name, double r, double g, double b) {
    HostSwatchListRef list = nullptr;
    ASSERT_EQ(sAISwatchList->GetSwatchList(nullptr, &list), 0);
    int32_t n = 0;
    ASSERT_EQ(sAISwatchList->CountSwatches(list, &n), 0);
    HostSwatchRef swatch = nullptr;
    // Inserting at an index equal to the count puts the swatch at the end and leaves the existing
    // ones in place.
    ASSERT_EQ(sAISwatchList->InsertNthSwatch(list, n, &swatch), 0);
    ASSERT_EQ(sAISwatchList->SetSwatchName(swatch, text(name)), 0);
    const HostColor c = rgb(r, g, b);
    ASSERT_EQ(sAISwatchList->SetAIColor(swatch, &c), 0);
  }
  // The tests mostly pass binary fractions such as 0.125 or 0.75, which are stored exactly, so a
  // swatch and a fill given the same numbers compare equal.
  static HostColor rgb(double r, double g, double b) {
    HostColor c{};
    c.kind = colorkind::kThree;
    c.c.three = {r, g, b};
    return c;
  }
  bool hasSwatch(const char* name) {
    HostSwatchListRef list = nullptr;
    HostSwatchRef s = nullptr;
    return sAISwatchList->GetSwatchList(nullptr, &list) == 0 &&
           sAISwatchList->GetSwatchByName(list, text(name), &s) == 0 && s != nullptr;
  }
  // The current style is read first, so that only the fill changes and the stroke stays as it was.
  void fillWith(HostArtHandle art, const HostColor& c) {
    HostPathStyle style{};
    HostBool advanced = 0;
    ASSERT_EQ(sAIPathStyle->GetPathStyle(art, &style, &advanced), 0);
    style.fillPaint = 1;
    style.fill.color = c;
    ASSERT_EQ(sAIPathStyle->SetPathStyle(art, &style), 0);
  }

  // Handles made by text(), kept until TearDown disposes of them.
  std::vector<HostUnicodeString> strings;
};

TEST_F(PathmendResourceCleanups, SwatchesNoArtPaintsWith) {
  // One colour is painted on the page, one nowhere, and one only inside a symbol's definition.
  addSwatch("Painted", 0.5, 0.25, 0);
  addSwatch("Idle", 0, 0.5, 0.5);
  addSwatch("In a symbol", 0.125, 0.75, 0.25);
  fillWith(newSquare(0, 0, 10), rgb(0.5, 0.25, 0));
  const HostArtHandle definition = newSquare(20, 0, 10);
  fillWith(definition, rgb(0.125, 0.75, 0.25));
  symbolOf(definition, "Keeper");
  // The square must leave the page, or its fill there would keep the swatch and the symbol would
  // prove nothing. It is disposed of only if making the symbol left the handle valid.
  if (sAIArt->ValidArt(definition, 1) != 0) ASSERT_EQ(sAIArt->DisposeArt(definition), 0);
  HostSwatchListRef list = nullptr;
  int32_t before = 0, after = 0;
  ASSERT_EQ(sAISwatchList->GetSwatchList(nullptr, &list), 0);
  ASSERT_EQ(sAISwatchList->CountSwatches(list, &before), 0);

  // The document's own swatches ([None] and the rest) count like any other.
  const int32_t counted = removeUnusedSwatches(true);
  EXPECT_GE(counted, 1);
  EXPECT_TRUE(hasSwatch("Idle"));
  // The fix must remove exactly what the count announced; the difference in the list's length
  // confirms it independently of the returned number.
  EXPECT_EQ(removeUnusedSwatches(false), counted);
  ASSERT_EQ(sAISwatchList->CountSwatches(list, &after), 0);
  EXPECT_EQ(after, before - counted);
  EXPECT_FALSE(hasSwatch("Idle"));
  EXPECT_TRUE(hasSwatch("Painted"));
  EXPECT_TRUE(hasSwatch("In a symbol"));
  // A single pass is enough: no swatch becomes unused through the removal of others.
  EXPECT_EQ(removeUnusedSwatches(true), 0);
}

// The registration colour's swatch stays though nothing paints with it; an unused spot
// colour's goes.
TEST_F(PathmendResourceCleanups, TheRegistrationSwatchStays) {
  HostCustomColorHandle registration = nullptr, spot = nullptr;
  ASSERT_EQ(sAICustomColor->GetRegistrationColor(&registration), 0);
  const HostCustomColor ink{0, hostpaint::kSpotColor, {0, 1, 1, 0}};
  ASSERT_EQ(sAICustomColor->NewCustomColor(&ink, text("Red ink"), &spot), 0);
  // Appends a swatch that refers to a custom colour by its handle, where addSwatch stores plain
  // components.
  const auto customSwatch = [&](const char* name, HostCustomColorHandle color) {
    HostSwatchListRef list = nullptr;
    int32_t n = 0;
    ASSERT_EQ(sAISwatchList->GetSwatchList(nullptr, &list), 0);
    ASSERT_EQ(sAISwatchList->CountSwatches(list, &n), 0);
    HostSwatchRef swatch = nullptr;
    ASSERT_EQ(sAISwatchList->InsertNthSwatch(list, n, &swatch), 0);
    ASSERT_EQ(sAISwatchList->SetSwatchName(swatch, text(name)), 0);
    HostColor c{};
    c.kind = colorkind::kCustom;
    c.c.custom = {color, 1};
    ASSERT_EQ(sAISwatchList->SetAIColor(swatch, &c), 0);
  };
  customSwatch("[Registration]", registration);
  customSwatch("Red ink", spot);
  // The document's own unused swatches are in this number too, so it is not compared with a
  // constant but with what the fix returns.
  const int32_t counted = removeUnusedSwatches(true);
  EXPECT_TRUE(hasSwatch("[Registration]"));
  EXPECT_TRUE(hasSwatch("Red ink")) << "a count removes nothing";
  EXPECT_EQ(removeUnusedSwatches(false), counted);
  EXPECT_TRUE(hasSwatch("[Registration]"));
  EXPECT_FALSE(hasSwatch("Red ink"));
}

// Removing, a group left without swatches goes, and so does one that was empty before; a
// group with a used swatch stays. A count changes no group.
TEST_F(PathmendResourceCleanups, EmptiedSwatchGroupsGo) {
  HostSwatchListRef list = nullptr;
  ASSERT_EQ(sAISwatchList->GetSwatchList(nullptr, &list), 0);
  // Without a colour the group is created and left empty. With one it gets a single swatch, so the
  // position of the insertion does not matter.
  const auto group = [&](const char* name, std::optional<HostColor> color) {
    HostSwatchGroupRef g = nullptr;
    ASSERT_EQ(sAISwatchGroup->NewSwatchGroup(list, text(name), &g), 0);
    HostSwatchRef swatch = nullptr;
    if (color) ASSERT_EQ(sAISwatchGroup->InsertNthSwatch(g, &*color, -1, &swatch), 0);
  };
  group("Empty", std::nullopt);
  group("Emptied", rgb(0.75, 0.5, 0.25));
  group("Kept", rgb(0.25, 0.5, 0.75));
  fillWith(newSquare(0, 0, 10), rgb(0.25, 0.5, 0.75));
  const auto names = [&]() {
    std::vector<std::string> out;
    int32_t n = 0;
    EXPECT_EQ(sAISwatchGroup->CountSwatchGroups(list, &n), 0);
    for (int32_t i = 0; i < n; ++i) {
      HostSwatchGroupRef g = nullptr;
      // GetSwatchGroupName writes into an existing string object, so an empty one is made for each
      // group; the fixture disposes of them all.
      HostUnicodeString name = text("");
      EXPECT_EQ(sAISwatchGroup->GetNthSwatchGroup(list, i, &g), 0);
      EXPECT_EQ(sAISwatchGroup->GetSwatchGroupName(g, name), 0);
      char utf8[64] = {};
      size_t length = 0;
      EXPECT_EQ(sAIUnicodeString->GetUTF8(name, utf8, sizeof utf8, &length), 0);
      out.emplace_back(utf8, length);
    }
    return out;
  };
  const std::vector<std::string> all{"Empty", "Emptied", "Kept"};
  ASSERT_EQ(names(), all);
  EXPECT_GE(removeUnusedSwatches(true), 1);
  EXPECT_EQ(names(), all);
  // Only the swatch of "Emptied" is sure to be among those removed. "Kept" holds the colour of the
  // square and survives with its group.
  EXPECT_GE(removeUnusedSwatches(false), 1);
  EXPECT_EQ(names(), std::vector<std::string>{"Kept"});
  // Nothing left to remove: an empty group still goes.
  group("Later", std::nullopt);
  // The result counts swatches, not groups: it is 0 here although the group "Later" disappears.
  EXPECT_EQ(removeUnusedSwatches(false), 0);
  EXPECT_EQ(names(), std::vector<std::string>{"Kept"});
}

// A colour that is only a stop of a gradient stroke keeps its swatch.
TEST_F(PathmendResourceCleanups, AStrokeGradientsStopKeepsItsSwatch) {
  acquire(sAIGradient);
  addSwatch("Stop", 0.25, 0.5, 0.75);
  addSwatch("Idle", 0.75, 0.5, 0.25);
  HostGradientHandle g = nullptr;
  ASSERT_EQ(sAIGradient->NewGradient(&g), 0);
  HostGradientStop stop{};
  // The stop is read, recoloured and written back, so its other values stay as the new gradient
  // set them.
  ASSERT_EQ(sAIGradient->GetNthGradientStop(g, 1, &stop), 0);
  stop.color = rgb(0.25, 0.5, 0.75);
  ASSERT_EQ(sAIGradient->SetNthGradientStop(g, 1, &stop), 0);
  const HostArtHandle square = newSquare(0, 0, 10);
  HostPathStyle style{};
  HostBool advanced = 0;
  ASSERT_EQ(sAIPathStyle->GetPathStyle(square, &style, &advanced), 0);
  // With the fill off, the stroke is the one place from which the gradient, and through it the
  // stop's colour, can be reached.
  style.fillPaint = 0;
  style.strokePaint = 1;
  // The whole colour is cleared before its kind and gradient are set, so nothing of the old stroke
  // colour remains in it.
  style.stroke.color = HostColor{};
  style.stroke.color.kind = colorkind::kGradient;
  style.stroke.color.c.gradient.gradient = g;
  style.stroke.width = 2;
  ASSERT_EQ(sAIPathStyle->SetPathStyle(square, &style), 0);
  EXPECT_GE(removeUnusedSwatches(false), 1);
  EXPECT_TRUE(hasSwatch("Stop"));
  EXPECT_FALSE(hasSwatch("Idle"));
}

// A swatch is used by paint equal to it: -0 paints as 0, and a colour one step away is
// another colour.
TEST_F(PathmendResourceCleanups, SwatchesAreUsedByEqualPaintOnly) {
  addSwatch("Zero red", 0, 0.5, 0.5);
  addSwatch("Near", 0.25, 0.25, 0.25);
  // -0.0 == 0.0 holds although the two differ in their sign bit, so a comparison of raw bytes
  // would lose this swatch.
  fillWith(newSquare(0, 0, 10), rgb(-0.0, 0.5, 0.5));
  // nextafter gives the next double above 0.25, about 5.6e-17 away. Any tolerance in the
  // comparison, however small in practice, would wrongly keep "Near".
  fillWith(newSquare(20, 0, 10), rgb(0.25, 0.25, std::nextafter(0.25, 1.0)));
  ASSERT_GE(removeUnusedSwatches(false), 1);
  EXPECT_TRUE(hasSwatch("Zero red"));
  EXPECT_FALSE(hasSwatch("Near"));
}

TEST_F(PathmendResourceCleanups, GraphicStylesInUseAnywhereStay) {
  // The three squares get different combinations of fill and stroke, so each named style is made
  // from a different look.
  const HostArtHandle user = newSquare(0, 0, 10);
  paint(user, true, false);
  nameStyleOf(user, "On art");
  const HostArtHandle gone = newSquare(20, 0, 10);
  paint(gone, false, true);
  nameStyleOf(gone, "Nowhere");
  // Only the definition of a symbol carries the third style.
  const HostArtHandle inSymbol = newSquare(40, 0, 10);
  paint(inSymbol, true, true);
  nameStyleOf(inSymbol, "In a symbol");
  symbolOf(inSymbol, "Holder");
  // With these two gone from the page, "Nowhere" has no user left and "In a symbol" is held by the
  // symbol's definition alone.
  for (HostArtHandle a : {gone, inSymbol})
    if (sAIArt->ValidArt(a, 1) != 0) ASSERT_EQ(sAIArt->DisposeArt(a), 0);
  const int32_t before = namedCount();

  // Exactly one, unlike the swatches: styles already in the document do not add to the number.
  EXPECT_EQ(removeUnusedGraphicStyles(true), 1);
  EXPECT_EQ(namedCount(), before);
  EXPECT_EQ(removeUnusedGraphicStyles(false), 1);
  EXPECT_EQ(namedCount(), before - 1);
  EXPECT_FALSE(hasNamedStyle("Nowhere"));
  EXPECT_TRUE(hasNamedStyle("On art"));
  EXPECT_TRUE(hasNamedStyle("In a symbol"));
  EXPECT_EQ(removeUnusedGraphicStyles(true), 0);
}

TEST_F(PathmendResourceCleanups, SymbolsWithoutInstancesGo) {
  const HostPatternHandle placed = symbolOf(newSquare(0, 0, 10), "Placed");
  const HostPatternHandle inner = symbolOf(newSquare(0, 0, 5), "Inner");
  symbolOf(newSquare(0, 0, 7), "Unplaced");
  // "Outer" is drawn from an instance of "Inner": that instance keeps "Inner".
  const HostRealMatrix identity{1, 0, 0, 1, 0, 0};
  HostArtHandle innerInstance = nullptr;
  ASSERT_EQ(qxartkit::sAISymbol->PlaceSymbol(inner, &identity, &innerInstance), 0);
  // The instance of "Inner" becomes the artwork of "Outer", which makes the use of "Inner" an
  // indirect one.
  const HostPatternHandle outer = symbolOf(innerInstance, "Outer");
  HostArtHandle instance = nullptr;
  // Only the placing matters, so both calls write to the same variable and the first handle is
  // dropped.
  ASSERT_EQ(qxartkit::sAISymbol->PlaceSymbol(placed, &identity, &instance), 0);
  ASSERT_EQ(qxartkit::sAISymbol->PlaceSymbol(outer, &identity, &instance), 0);
  // An instance of "Inner" left on the page would keep it in use directly; without it, the
  // definition of "Outer" is the only thing that does.
  if (sAIArt->ValidArt(innerInstance, 1) != 0) ASSERT_EQ(sAIArt->DisposeArt(innerInstance), 0);

  // Art outside any instance made the symbols; what the fixture left on the page is only the
  // two instances, so "Unplaced" alone is unused.
  EXPECT_EQ(removeUnusedSymbols(true), 1);
  EXPECT_TRUE(hasSymbol("Unplaced"));
  // The list of removed symbols is filled by a fix only. It stays empty after the count and holds
  // one entry once "Unplaced" is gone.
  EXPECT_TRUE(removedSymbolsOfRun().empty());
  EXPECT_EQ(removeUnusedSymbols(false), 1);
  EXPECT_FALSE(hasSymbol("Unplaced"));
  EXPECT_EQ(removedSymbolsOfRun().size(), 1u);
  for (const char* kept : {"Placed", "Inner", "Outer"}) EXPECT_TRUE(hasSymbol(kept)) << kept;
}

}  // namespace
}  // namespace pathmend
