// The panel menu's Combine and Stack against means worked by hand, and the entries the menu
// offers.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "HostSuiteFixture.h"
#include "host/ColorSuites.h"
#include "host/PaintRecords.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "tracewise/gradient_foundry/GridSwatches.h"
#include "tracewise/gradient_foundry/MenuCommands.h"
#include "tracewise/gradient_foundry/PocketArea.h"

namespace {

using tracewise::ColorRecord;
using tracewise::GradientModel;
using tracewise::GradientStop;

// Values fill the components in list order from 0, so the list has to follow the kind's own
// channel order.
ColorRecord colour(int32_t kind, std::initializer_list<double> values) {
  ColorRecord c;
  c.kind = kind;
  int k = 0;
  for (double v : values) c.setComponent(k++, v);
  c.markNotComputed();
  return c;
}

// Stops are expected in rising position, as nothing here sorts them. orderIndex counts up with the
// list, and reset() comes first so that the position, colour and index written after it stand.
GradientModel gradient(std::initializer_list<std::pair<double, ColorRecord>> stops) {
  GradientModel g;
  uint64_t order = 0;
  for (const auto& [at, c] : stops) {
    GradientStop s;
    s.reset();
    s.rampPoint = s.startRampPoint = at;
    s.color = c;
    s.orderIndex = order++;
    g.stops.push_back(s);
  }
  return g;
}

class MenuCommands : public qxtest::HostSuiteTest {
 protected:
  // The document is opened before the suite is acquired. These tests work on GradientModel values
  // in memory, so colour conversion is the one host suite they fetch.
  void SetUp() override {
    openDocument("menu");
    acquire(sAIColorConversion);
  }
  // The suite pointer is a global that outlives the fixture object, so it is cleared before the
  // base class tears down the host side it came from.
  void TearDown() override {
    sAIColorConversion = nullptr;
    HostSuiteTest::TearDown();
  }
};

// Stops 1 to 3 merge into one at (100 + 200 + 600) / 3 = 300 with opacity (0.4 + 0.8 + 0.6) / 3 =
// 0.6. The unselected stops at 0 and 1000 stay, which leaves three.
TEST_F(MenuCommands, CombineTakesTheMeans) {
  const ColorRecord red = colour(colorkind::kThree, {1, 0, 0}),
                    green = colour(colorkind::kThree, {0, 1, 0}),
                    grey = colour(colorkind::kGray, {0.25});  // 75 % white
  GradientModel g = gradient({{0, red}, {100, red}, {200, green}, {600, grey}, {1000, green}});
  for (size_t i : {1u, 2u, 3u}) g.stops[i].selected = true;
  g.stops[1].opacity = 0.4;
  g.stops[2].opacity = 0.8;
  g.stops[3].opacity = 0.6;
  // Of the selected stops only the first is given a midpoint here, and the merged stop must carry
  // it on. The midpoint is taken over, not averaged like position and opacity.
  g.stops[1].midPoint = 300;
  tracewise::FoundrySelection sel;
  sel.refreshStops(g);
  // The last argument picks the colour model of a mixed result: 1 gives three components here, 2
  // gives four in the next test. The returned text also tells that something was done, since a
  // refused combine returns an empty string.
  EXPECT_EQ(tracewise::combineSelectedStops(g, sel, 1), "Combine Gradient Stops");
  // An ASSERT, because the lines below index into the list and would read past its end if the
  // merge had gone wrong.
  ASSERT_EQ(g.stops.size(), 3u);
  const GradientStop& s = g.stops[1];
  EXPECT_DOUBLE_EQ(s.rampPoint, 300);
  EXPECT_DOUBLE_EQ(s.opacity, 0.6);
  EXPECT_EQ(s.midPoint, 300);
  ASSERT_EQ(s.color.kind, colorkind::kThree);
  // Red, green and the grey as RGB 0.75 each.
  EXPECT_NEAR(s.color.component(0), (1 + 0 + 0.75) / 3, 1e-9);
  EXPECT_NEAR(s.color.component(1), (0 + 1 + 0.75) / 3, 1e-9);
  // Neither red nor green has any blue, so the whole 0.25 comes from the grey. Leaving the grey
  // out, or averaging its raw 0.25, would show here.
  EXPECT_NEAR(s.color.component(2), 0.75 / 3, 1e-9);
  // The selection record must follow the merge: the three old indices 1, 2 and 3 collapse to the
  // index of the new stop.
  EXPECT_EQ(sel.selectedStops, (std::vector<size_t>{1}));
}

TEST_F(MenuCommands, CombineInCmykAndOfGreys) {
  const ColorRecord cyan = colour(colorkind::kFour, {1, 0, 0, 0}),
                    grey = colour(colorkind::kGray, {0.5});
  GradientModel g = gradient({{0, cyan}, {500, grey}, {1000, cyan}});
  // The first stop takes part this time, so the merged one becomes stop 0 and the gradient no
  // longer starts at position 0.
  g.stops[0].selected = g.stops[1].selected = true;
  // No refreshStops() call is made on this record, and the combine still finds the two stops, so
  // the flags on the stops themselves are enough.
  tracewise::FoundrySelection sel;
  tracewise::combineSelectedStops(g, sel, 2);
  ASSERT_EQ(g.stops.size(), 2u);
  const ColorRecord& c = g.stops[0].color;
  ASSERT_EQ(c.kind, colorkind::kFour);
  // Cyan is 1 in one stop and 0 in the grey, so the mean is 0.5. Black below is (0 + 0.5) / 2 =
  // 0.25.
  EXPECT_NEAR(c.component(0), 0.5, 1e-9);
  EXPECT_NEAR(c.component(1), 0, 1e-9);
  EXPECT_NEAR(c.component(3), 0.25, 1e-9);  // the grey adds to black only
  EXPECT_DOUBLE_EQ(g.stops[0].rampPoint, 250);
  // Greys alone stay grey.
  GradientModel h = gradient(
      {{0, colour(colorkind::kGray, {0.2})}, {400, colour(colorkind::kGray, {0.6})}, {1000, cyan}});
  h.stops[0].selected = h.stops[1].selected = true;
  // Model 1 is passed, yet the result is expected as grey (0.2 + 0.6) / 2 = 0.4: the model
  // argument counts only when the selected kinds need a common one.
  tracewise::combineSelectedStops(h, sel, 1);
  ASSERT_EQ(h.stops[0].color.kind, colorkind::kGray);
  EXPECT_NEAR(h.stops[0].color.component(0), 0.4, 1e-9);
  // Every stop selected: nothing happens (a gradient keeps two stops).
  h.selectAllStops();
  EXPECT_EQ(tracewise::combineSelectedStops(h, sel, 1), "");
  EXPECT_EQ(h.stops.size(), 2u);
}

// Stacking three selected stops keeps the outer two and drops the one between, so five stops
// become four. Both kept stops move to the mean, (100 + 200 + 600) / 3 = 300, or with left set to
// the first one's 100.
TEST_F(MenuCommands, StackKeepsTwoStopsAtOnePoint) {
  const ColorRecord red = colour(colorkind::kThree, {1, 0, 0}),
                    blue = colour(colorkind::kThree, {0, 0, 1});
  for (const bool left : {false, true}) {
    SCOPED_TRACE(left);
    GradientModel g = gradient({{0, red}, {100, red}, {200, blue}, {600, red}, {1000, blue}});
    for (size_t i : {1u, 2u, 3u}) g.stops[i].selected = true;
    tracewise::FoundrySelection sel;
    EXPECT_EQ(tracewise::stackSelectedStops(g, sel, left), "Stack Gradient Stops");
    ASSERT_EQ(g.stops.size(), 4u);
    const double at = left ? 100 : 300;
    EXPECT_DOUBLE_EQ(g.stops[1].rampPoint, at);
    EXPECT_DOUBLE_EQ(g.stops[2].rampPoint, at);
    // The first selected stop's colour on the left, the last one's on the right.
    EXPECT_EQ(g.stops[1].color.component(0), 1);
    EXPECT_EQ(g.stops[2].color.component(0), 1);
    EXPECT_EQ(g.stops[3].rampPoint, 1000);
  }
}

// The entries are indexed by their id, starting at 1. The first half uses default facts and no
// selection, the second sets the facts and selects two of the three stops.
TEST_F(MenuCommands, TheEntriesTheMenuOffers) {
  GradientModel g = gradient({{0, ColorRecord()}, {500, ColorRecord()}, {1000, ColorRecord()}});
  tracewise::PanelMenuFacts facts;
  auto m = tracewise::panelMenuEntries(g, facts);
  for (int id = 1; id <= 5; ++id) EXPECT_FALSE(m.enabled[static_cast<size_t>(id)]) << id;
  EXPECT_TRUE(m.enabled[6] && m.enabled[8]);
  EXPECT_FALSE(m.enabled[7]);
  // All four facts are raised together, so the checks below show their joint effect and not which
  // fact turns on which entry. The changed texts of entries 2 and 6 are checked as well.
  facts.documentOpen = facts.shift = facts.expandedPockets = facts.tipDialogSwitchedOff = true;
  g.stops[0].selected = g.stops[1].selected = true;
  m = tracewise::panelMenuEntries(g, facts);
  EXPECT_TRUE(m.enabled[1] && m.enabled[2] && m.enabled[5] && m.enabled[7]);
  EXPECT_FALSE(m.enabled[3] || m.enabled[4]);
  EXPECT_EQ(m.texts[2], "Stack Selected Stops (Align Left)");
  EXPECT_EQ(m.texts[6], "Hide Additional Pocket Rows");
  g.selectAllStops();
  // The facts are unchanged and only the selection has grown to the full gradient, so it alone
  // turns entry 1 off.
  EXPECT_FALSE(tracewise::panelMenuEntries(g, facts).enabled[1]);
}

// The colours the menu builds gradients from, in a document with swatches, groups and art.
class MenuSources : public qxtest::HostSuiteTest {
 protected:
  // The swatch list is fetched last because the call goes through a suite acquired above it. If
  // that ASSERT fails, Google Test skips the test body but still runs TearDown.
  void SetUp() override {
    openDocument("sources", 400, 400);
    acquire(sAIArt);
    acquire(sAIArtSet);
    acquire(sAIArtStyle);
    acquire(sAIArtStyleParser);
    acquire(sAIPathStyle);
    acquire(sAIGradient);
    acquire(sAICustomColor);
    acquire(sAIColorConversion);
    acquire(sAISwatchList);
    acquire(sAIDictionary);
    acquire(sAICountedObject);
    acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    acquire(groups);
    acquire(libraries);
    acquire(blend);
    ASSERT_EQ(sAISwatchList->GetSwatchList(nullptr, &list), 0);
  }
  // Each global acquired in SetUp is cleared here, so a suite added there needs its line here too.
  // The groups, libraries and blend pointers are members and end with the fixture object, which is
  // new for each test.
  void TearDown() override {
    sAIArt = nullptr;
    sAIArtSet = nullptr;
    sAIArtStyle = nullptr;
    sAIArtStyleParser = nullptr;
    sAIPathStyle = nullptr;
    sAIGradient = nullptr;
    sAICustomColor = nullptr;
    sAIColorConversion = nullptr;
    sAISwatchList = nullptr;
    sAIDictionary = nullptr;
    sAICountedObject = nullptr;
    sAIUnicodeString = nullptr;
    HostSuiteTest::TearDown();
  }
  static HostColor rgb(double r, double g, double b) {
    HostColor c{};
    c.kind = colorkind::kThree;
    c.c.three = {r, g, b};
    return c;
  }
  static HostColor grey(double level) {
    HostColor c{};
    c.kind = colorkind::kGray;
    c.c.gray = level;
    return c;
  }
  // A two-stop gradient: blue at 0 (opacity 1), green at 100 % (opacity 0.5).
  HostColor blueToGreen() {
    HostGradientHandle g = nullptr;
    EXPECT_EQ(sAIGradient->NewGradient(&g), 0);
    HostGradientStop s{};
    // The stop is read before it is written, so that its position and midpoint stay as the host
    // made them and only colour and opacity change.
    EXPECT_EQ(sAIGradient->GetNthGradientStop(g, 0, &s), 0);
    s.color = rgb(0, 0, 1);
    s.opacity = 1;
    EXPECT_EQ(sAIGradient->SetNthGradientStop(g, 0, &s), 0);
    EXPECT_EQ(sAIGradient->GetNthGradientStop(g, 1, &s), 0);
    s.color = rgb(0, 1, 0);
    s.opacity = 0.5;
    EXPECT_EQ(sAIGradient->SetNthGradientStop(g, 1, &s), 0);
    HostColor c{};
    c.kind = colorkind::kGradient;
    c.c.gradient.gradient = g;
    c.c.gradient.matrix = {1, 0, 0, 1, 0, 0};
    return c;
  }
  // Inserting at the current count appends, so swatches land in the order of the calls; the grid
  // test relies on this for its expected places. The checks are EXPECTs because ASSERT cannot be
  // used in a function that returns a value.
  HostSwatchRef swatch(const HostColor& c) {
    int32_t n = 0;
    EXPECT_EQ(sAISwatchList->CountSwatches(list, &n), 0);
    HostSwatchRef s = nullptr;
    EXPECT_EQ(sAISwatchList->InsertNthSwatch(list, n, &s), 0);
    EXPECT_EQ(sAISwatchList->SetAIColor(s, &c), 0);
    return s;
  }
  // The style is read, changed and written back, so the stroke and other settings survive. A
  // failed ASSERT leaves only this helper, and the calling test goes on.
  void fill(HostArtHandle art, const HostColor& c) {
    HostPathStyle st{};
    HostBool adv = 0;
    ASSERT_EQ(sAIPathStyle->GetPathStyle(art, &st, &adv), 0);
    st.fillPaint = true;
    st.fill.color = c;
    ASSERT_EQ(sAIPathStyle->SetPathStyle(art, &st), 0);
  }
  static void select(HostArtHandle art) {
    ASSERT_EQ(sAIArt->SetArtUserAttr(art, hostart::kSelected, hostart::kSelected), 0);
  }
  std::vector<HostColor> selectedColours() {
    std::vector<HostColor> out;
    tracewise::collectSelectedSwatchColors(libraries, groups, sAISwatchList, out);
    return out;
  }
  const HostSwatchGroupSuite* groups = nullptr;
  const HostSwatchLibrariesSuite* libraries = nullptr;
  const HostBlendStyleSuite* blend = nullptr;
  HostSwatchListRef list = nullptr;
};

// Only one component is compared: the level for a grey, otherwise red. The colour is read as three
// components for any kind but grey, so pass only those two kinds, and check green or blue
// separately.
void expectColour(const tracewise::GradientSourceColor& c, int32_t kind, double first,
                  double opacity) {
  EXPECT_EQ(c.colour.kind, kind);
  EXPECT_NEAR(kind == colorkind::kGray ? c.colour.c.gray : c.colour.c.three.red, first, 1e-9);
  EXPECT_DOUBLE_EQ(c.opacity, opacity);
}

// The swatch grid reads the document's list in order: grey, four-colour, three-colour and
// custom colours, leaving out the registration colour, gradients and None, and keeps each
// entry's place in the list.
TEST_F(MenuSources, TheGridListsTheColourSwatchesInTheListsOrder) {
  auto custom = [](const char16_t* name, uint32_t flags) {
    const HostCustomColor def{hostpaint::kCustomFourColor, flags, {0.1, 0.7, 0.9, 0}};
    HostCustomColorHandle c = nullptr;
    const pluginbase::HostString text = pluginbase::HostString::fromUTF16(name);
    EXPECT_EQ(sAICustomColor->NewCustomColor(&def, text.get(), &c), 0);
    HostColor colour{};
    colour.kind = colorkind::kCustom;
    colour.c.custom = {c, 0.25};
    return colour;
  };
  // The new document may already hold swatches of its own, so places are counted from this number
  // instead of from 0.
  int32_t before = 0;
  ASSERT_EQ(sAISwatchList->CountSwatches(list, &before), 0);
  // This is the grid as it stands before the test adds anything, so it need not be empty despite
  // its name. Its size marks where the new entries begin.
  const tracewise::GridSwatches empty = tracewise::readGridSwatches();
  HostColor four{}, none{};
  four.kind = colorkind::kFour;
  four.c.four = {0.125, 0, 1, 0};
  none.kind = colorkind::kNone;
  swatch(grey(0.5));  // before + 0: listed
  swatch(blueToGreen());  // 1: a gradient
  swatch(four);  // 2: listed
  swatch(custom(u"Marks", hostpaint::kRegistrationColor));  // 3: registration
  swatch(none);  // 4: None
  swatch(custom(u"Signal", hostpaint::kSpotColor));  // 5: listed
  swatch(rgb(1, 0, 0));  // 6: listed
  const tracewise::GridSwatches grid = tracewise::readGridSwatches();
  // Seven swatches are added and four of them qualify. The next check holds the two lists
  // parallel, one place for each colour.
  ASSERT_EQ(grid.colors.size(), empty.colors.size() + 4);
  ASSERT_EQ(grid.indices.size(), grid.colors.size());
  const size_t first = empty.colors.size();
  const std::vector<int32_t> places(grid.indices.begin() + static_cast<ptrdiff_t>(first),
                                    grid.indices.end());
  // The gaps are the point: with before = 10 the places are 10, 12, 15 and 16, positions in the
  // document's list and not a running count of the listed ones.
  EXPECT_EQ(places, (std::vector<int32_t>{before, before + 2, before + 5, before + 6}));
  // The records are the swatches' colours (in the document's CMYK model); the spot keeps
  // its custom colour and its tint (the host's 0.25 off full strength).
  EXPECT_EQ(grid.colors[first + 1].kind, colorkind::kFour);
  EXPECT_DOUBLE_EQ(grid.colors[first + 1].component(0), 0.125);
  EXPECT_DOUBLE_EQ(grid.colors[first + 1].component(2), 1.0);
  for (size_t k = 0; k < 4; ++k)
    EXPECT_EQ(grid.colors[first + k].hasCustomColor(), k == 2) << "entry " << k;
  EXPECT_DOUBLE_EQ(grid.colors[first + 2].tint, 0.75);
  // Without the host's swatch list the grid is empty.
  const HostSwatchListSuite* saved = sAISwatchList;
  sAISwatchList = nullptr;
  // An EXPECT, so that a failure here still reaches the line that puts the suite pointer back.
  EXPECT_TRUE(tracewise::readGridSwatches().colors.empty());
  sAISwatchList = saved;
}

TEST_F(MenuSources, OnePlainSwatchGivesTwoStopsOfItsColour) {
  EXPECT_TRUE(selectedColours().empty());
  HostSwatchRef red = swatch(rgb(1, 0, 0));
  swatch(rgb(0, 0, 1));  // not selected
  ASSERT_EQ(libraries->SelectSwatch(red, false), 0);
  const std::vector<HostColor> colours = selectedColours();
  ASSERT_EQ(colours.size(), 1u);
  const auto groupsMade = tracewise::swatchColorGroups(colours);
  // A gradient needs two stops, so a single plain colour is doubled into two groups of one colour
  // each.
  ASSERT_EQ(groupsMade.size(), 2u);
  for (const auto& g : groupsMade) {
    ASSERT_EQ(g.size(), 1u);
    expectColour(g[0], colorkind::kThree, 1, 1);
  }
}

// A gradient swatch selected by itself is opened into its stops, while one inside a selected group
// is left out. The same gradient is put in both places to show the difference.
TEST_F(MenuSources, GradientSwatchesGiveTheirStopsOutsideGroupsOnly) {
  HostSwatchRef ramp = swatch(blueToGreen());
  HostSwatchGroupRef group = nullptr;
  {
    pluginbase::HostString name = pluginbase::HostString::fromPlatform("Mixed");
    ASSERT_EQ(groups->NewSwatchGroup(list, name.get(), &group), 0);
  }
  const HostColor inGroup[] = {grey(0.25), blueToGreen(), rgb(1, 0, 0)};
  for (const HostColor& c : inGroup) {
    HostSwatchRef s = nullptr;
    // Index -1 appends: the grey is expected ahead of the red further down, in the order of the
    // array.
    ASSERT_EQ(groups->InsertNthSwatch(group, &c, -1, &s), 0);
  }
  ASSERT_EQ(libraries->SelectSwatch(ramp, false), 0);
  // The true adds the group to the selection instead of replacing it, as the lone swatch must
  // still be there in the result.
  ASSERT_EQ(libraries->SelectSwatchGroup(group, true), 0);
  const std::vector<HostColor> colours = selectedColours();
  // The lone gradient swatch, then the group's grey and red (its gradient dropped).
  ASSERT_EQ(colours.size(), 3u);
  EXPECT_EQ(colours[0].kind, colorkind::kGradient);
  const auto made = tracewise::swatchColorGroups(colours);
  // The gradient becomes one group of two stops, and grey and red one group each. With three
  // colours at hand no doubling takes place.
  ASSERT_EQ(made.size(), 3u);
  ASSERT_EQ(made[0].size(), 2u);
  EXPECT_EQ(made[0][0].colour.kind, colorkind::kThree);
  EXPECT_NEAR(made[0][0].colour.c.three.blue, 1, 1e-9);
  EXPECT_DOUBLE_EQ(made[0][0].opacity, 1);
  EXPECT_NEAR(made[0][1].colour.c.three.green, 1, 1e-9);
  EXPECT_DOUBLE_EQ(made[0][1].opacity, 0.5);
  expectColour(made[1][0], colorkind::kGray, 0.25, 1);
  expectColour(made[2][0], colorkind::kThree, 1, 1);
}

TEST_F(MenuSources, ArtworkFillsComeLastFirstWithTheirOpacity) {
  HostArtHandle flat = newSquare(10, 10, 20), ramp = newSquare(50, 10, 20);
  HostArtHandle unfilled = newSquare(90, 10, 20);
  fill(flat, rgb(1, 0, 0));
  fill(ramp, blueToGreen());
  HostPathStyle st{};
  HostBool adv = 0;
  ASSERT_EQ(sAIPathStyle->GetPathStyle(unfilled, &st, &adv), 0);
  // With its fill switched off this square offers no colour, so it must be dropped although it is
  // selected.
  st.fillPaint = false;
  st.fill.color = HostColor{};
  ASSERT_EQ(sAIPathStyle->SetPathStyle(unfilled, &st), 0);
  ASSERT_EQ(blend->SetOpacity(flat, 0.5), 0);
  // Two members of one compound path stand for it once.
  HostArtHandle compound = newArt(hostart::kCompoundPath);
  HostArtHandle a = newSquare(10, 50, 10, compound), b = newSquare(30, 50, 10, compound);
  // The fill goes on the compound path itself, while only its two members get selected below, so
  // the collector has to climb from a member to the path.
  fill(compound, grey(0.75));
  for (HostArtHandle art : {flat, ramp, unfilled, a, b}) select(art);
  std::vector<HostArtHandle> art;
  tracewise::collectFillArt(art);
  // The host lists the selection topmost first: the compound path was made last.
  ASSERT_EQ(art.size(), 3u);
  EXPECT_EQ(art[0], compound);
  EXPECT_EQ(art[1], ramp);
  EXPECT_EQ(art[2], flat);
  const auto made = tracewise::artworkFillGroups(art, blend);
  // The groups run opposite to the art list: flat, ramp, compound. The flat square's 0.5 is the
  // opacity of the art, whereas the 0.5 in the ramp is that of its own second stop.
  ASSERT_EQ(made.size(), 3u);
  expectColour(made[0][0], colorkind::kThree, 1, 0.5);
  ASSERT_EQ(made[1].size(), 2u);  // the gradient's two stops
  EXPECT_DOUBLE_EQ(made[1][1].opacity, 0.5);
  ASSERT_EQ(made[2].size(), 1u);
  EXPECT_EQ(made[2][0].colour.kind, colorkind::kGray);
}

TEST_F(MenuSources, APocketSavedAsASwatchTakesTheDocumentsModel) {
  GradientModel g = gradient({{0, colour(colorkind::kFour, {0, 0, 0, 0})},
                              {400, colour(colorkind::kGray, {0.3})},
                              {1000, colour(colorkind::kThree, {1, 1, 1})}});
  ColorRecord spot = colour(colorkind::kFour, {0, 1, 0, 0});
  // This is what sets the stop apart from stop 0, which has the same kind: in the RGB case stop 0
  // is converted and this one is not.
  spot.customColor = 1;
  g.stops.push_back(g.stops.back());
  g.stops.back().color = spot;
  // Each model works on its own copy, as the call changes the gradient in place and the second
  // case must start from the same colours.
  GradientModel rgbDoc = g;
  tracewise::bringPocketColorsToModel(rgbDoc, 1);
  // Paper white in either model; grey and the named custom colour stay as they were.
  ASSERT_EQ(rgbDoc.stops[0].color.kind, colorkind::kThree);
  // The white passes through a colour conversion, hence the wide tolerance; the untouched grey
  // below is compared exactly.
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(rgbDoc.stops[0].color.component(k), 1, 0.01) << k;
  EXPECT_EQ(rgbDoc.stops[1].color.kind, colorkind::kGray);
  EXPECT_DOUBLE_EQ(rgbDoc.stops[1].color.component(0), 0.3);
  EXPECT_EQ(rgbDoc.stops[2].color.kind, colorkind::kThree);
  EXPECT_EQ(rgbDoc.stops[3].color.kind, colorkind::kFour);
  GradientModel cmykDoc = g;
  tracewise::bringPocketColorsToModel(cmykDoc, 2);
  EXPECT_EQ(cmykDoc.stops[0].color.kind, colorkind::kFour);
  ASSERT_EQ(cmykDoc.stops[2].color.kind, colorkind::kFour);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(cmykDoc.stops[2].color.component(k), 0, 0.01) << k;
  EXPECT_EQ(cmykDoc.stops[3].color.component(1), 1);
}

}  // namespace
