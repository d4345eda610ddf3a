// The paint resource suites called as a module calls them: custom colours, the swatch list
// and its notifier, gradients and their stops, patterns and symbols holding art, the
// colour picker; and all of it saved with the drawing and opened again.
#include <gtest/gtest.h>

#include "ColorFixture.h"

#include <cstring>
#include <string>
#include <vector>

#include "host/ArtSuites.h"
#include "host/HostAppSuites.h"
#include "host/PaintSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace {

using namespace qxhost::doc;
using qxhost::color::Resources;
namespace hp = hostpaint;

using qxtest::acquire;
using qxtest::rgb;

// Fixture for the tests below. Model and Resources are shared current instances rather than
// members, so both are emptied before and after each test. A test works on document d, calls the
// suites through the pointers held here, and finds the change notices it caused in told.
class PaintSuites : public ::testing::Test {
 protected:
  // The suite pointers are already set when this runs, because they are member initialisers. The
  // hook goes in after the document is made, so told starts out without anything that making the
  // document might raise.
  void SetUp() override {
    m.clear();
    res.clear();
    d = m.newDocument("paint", {0, 200, 200, 0});
    // The hook captures this fixture, so it must not outlive it; TearDown takes it out first.
    // Tests that want the ordinary broadcast instead remove it themselves.
    qxhost::color::setChangeHook([this](const char* notifier, DocRef doc) {
      told.push_back({notifier, doc});
    });
  }
  void TearDown() override {
    qxhost::color::setChangeHook(nullptr);
    // The strings are given back while the host and its string suite still exist; the members are
    // destroyed only after TearDown returns.
    for (HostUnicodeString s : strings) us->Dispose(s);
    res.clear();
    m.clear();
  }

  // Makes a host string that the fixture owns: it goes into strings and is disposed of in
  // TearDown, so callers can write text(...) inside an argument list and forget it. EXPECT is used
  // because gtest's ASSERT macros need a function returning void.
  HostUnicodeString text(const std::string& s) {
    HostUnicodeString u = nullptr;
    EXPECT_EQ(us->NewFromUTF8(s.c_str(), -1, &u), 0);
    strings.push_back(u);
    return u;
  }
  // The getters write into a string the caller supplies rather than returning a new one, so an
  // empty one is made first and its UTF-8 is copied out by the length reported. The buffer sets
  // the limit: names in these tests must fit in 256 bytes.
  std::string read(HostErr (*get)(void*, HostUnicodeString), void* h) {
    HostUnicodeString u = text("");
    EXPECT_EQ(get(h, u), 0);
    char buf[256];
    size_t len = 0;
    us->GetUTF8(u, buf, sizeof buf, &len);
    return std::string(buf, len);
  }
  // H is deduced from both the getter and the handle, so pairing a getter with a handle of another
  // type does not compile. The cast lets one reader serve all handle types.
  template <class H>
  std::string nameOf(HostErr (*get)(H, HostUnicodeString), H h) {
    return read(reinterpret_cast<HostErr (*)(void*, HostUnicodeString)>(get), h);
  }

  // Rect is given as left, top, right, bottom with y growing upwards, so {0, 20, 30, 0} is 30 wide
  // and 20 high with its lower left corner at the origin. The art goes into whatever document d
  // names at the time.
  ArtRef rect(Rect r, Rgb fill) { return qxtest::rectArt(m, d, r, {Paint::Kind::Color, fill, -1}); }
  static HostArtHandle handle(ArtRef a) { return qxhost::color::handleOf<HostArtHandle>(a); }
  // Counts notices for d alone. What a test does in a second document is recorded in told but left
  // out here, and a test that reassigns d changes which notices count.
  int toldCount(const char* notifier) const {
    int n = 0;
    for (const auto& [name, doc] : told) n += name == notifier && doc == d;
    return n;
  }

  Model& m = Model::current();
  Resources& res = Resources::current();
  // Members are initialised in the order they are declared, and the suite pointers below are
  // obtained from this host, so it has to stay above them.
  qxhost::Host host;
  const HostUnicodeStringSuite* us = static_cast<const HostUnicodeStringSuite*>([this] {
    const void* p = nullptr;
    host.basicSuite()->AcquireSuite(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, &p);
    return p;
  }());
  const HostCustomColorSuite* cc = acquire<HostCustomColorSuite>(host);
  const HostSwatchListSuite* sw = acquire<HostSwatchListSuite>(host);
  const HostSwatchLibrariesSuite* lib = acquire<HostSwatchLibrariesSuite>(host);
  const HostGradientSuite* gr = acquire<HostGradientSuite>(host);
  const HostPatternSuite* pt = acquire<HostPatternSuite>(host);
  const HostSymbolSuite* sy = acquire<HostSymbolSuite>(host);
  const HostPaintStyleSuite* ps = acquire<HostPaintStyleSuite>(host);
  const HostArtSuite* ar = acquire<HostArtSuite>(host);
  DocRef d;
  // Every string made by text(), kept until TearDown disposes of them.
  std::vector<HostUnicodeString> strings;
  // Notifier name and document of each change, in the order the hook heard them.
  std::vector<std::pair<std::string, DocRef>> told;
};

TEST_F(PaintSuites, CustomColoursAreTheCurrentDocumentsAndGoStale) {
  const HostCustomColor spot{hp::kCustomFourColor, hp::kSpotColor, {0, 0.8, 0.9, 0}};
  HostCustomColorHandle c = nullptr;
  ASSERT_EQ(cc->NewCustomColor(&spot, text("Signal"), &c), 0);
  // The refused call is handed the same variable, and c is still used as the first colour
  // afterwards, so a refusal must leave the caller's handle as it was.
  EXPECT_EQ(cc->NewCustomColor(&spot, text("Signal"), &c), Resources::kNameTaken);
  // Kind 7 is not one the suite accepts. The handle starts as null and has to stay null, which
  // shows that nothing was made.
  const HostCustomColor bad{7, 0, {}};
  HostCustomColorHandle none = nullptr;
  EXPECT_EQ(cc->NewCustomColor(&bad, text("Bad"), &none), hosterr::kBadParameter);
  EXPECT_EQ(none, nullptr);

  HostCustomColor back{};
  ASSERT_EQ(cc->GetCustomColor(c, &back), 0);
  EXPECT_EQ(back.kind, hp::kCustomFourColor);
  EXPECT_EQ(back.flags, hp::kSpotColor);
  // Compared exactly, not nearly: the components are kept as given, with no conversion or rounding
  // on the way in or out.
  EXPECT_EQ(back.c[2], 0.9);
  EXPECT_EQ(nameOf(cc->GetCustomColorName, c), "Signal");
  HostCustomColorHandle found = nullptr;
  ASSERT_EQ(cc->GetCustomColorByName(text("Signal"), &found), 0);
  EXPECT_EQ(found, c);
  EXPECT_EQ(cc->GetCustomColorByName(text("Nope"), &found), hosterr::kNotFound);
  int32_t n = 0;
  ASSERT_EQ(cc->CountCustomColors(&n), 0);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(cc->ValidateCustomColor(c), 1);
  // Three calls asked for a colour but one was made, so there is one notice; the duplicate name
  // and the bad kind announce nothing.
  EXPECT_EQ(toldCount(qxhost::color::kCustomColorChanged), 1);

  // Another document is current: the colour is not one of its own; closing its own
  // document makes the handle stale for good.
  DocRef other = m.newDocument("other", {0, 10, 10, 0});
  ASSERT_EQ(m.setCurrentDocument(other), 0);
  // The colour still exists in d at this point. Validation and counting look at the current
  // document only, so both answer as if it were absent.
  EXPECT_EQ(cc->ValidateCustomColor(c), 0);
  ASSERT_EQ(cc->CountCustomColors(&n), 0);
  EXPECT_EQ(n, 0);
  ASSERT_EQ(m.closeDocument(d), 0);
  EXPECT_EQ(cc->GetCustomColor(c, &back), hosterr::kBadParameter);
  // A new document may take the place the closed one had. The old handle must go on failing then,
  // and not come to mean something in the newcomer.
  m.newDocument("reuses the slot", {0, 10, 10, 0});
  EXPECT_EQ(cc->GetCustomColor(c, &back), hosterr::kBadParameter);
}

// Art copied into another document brings the custom colours it paints with: the target's
// colour of the same name when it has one, else a new one with the same definition; a copy
// inside its own document keeps the colour it had.
TEST_F(PaintSuites, ArtCopiedIntoAnotherDocumentBringsItsCustomColours) {
  const auto* styles = acquire<HostPathStyleSuite>(host);
  const auto* layers = acquire<HostLayerSuite>(host);
  const HostCustomColor spot{hp::kCustomFourColor, hp::kSpotColor, {0, 1, 0.6, 0}};
  HostCustomColorHandle crimson = nullptr;
  ASSERT_EQ(cc->NewCustomColor(&spot, text("Crimson"), &crimson), 0);
  const ArtRef a = rect({0, 10, 10, 0}, {1, 0, 0});
  // The style is read first and only its fill changed, so that SetPathStyle gets a complete style
  // back.
  HostPathStyle style{};
  ASSERT_EQ(styles->GetPathStyle(handle(a), &style, nullptr), 0);
  style.fillPaint = 1;
  style.fill.color = {colorkind::kCustom, {}};
  // A custom paint is a colour handle plus a tint. The tint belongs to the art's paint and not to
  // the colour's definition, so it has to travel separately when the art is copied.
  style.fill.color.c.custom = {crimson, 0.25};
  ASSERT_EQ(styles->SetPathStyle(handle(a), &style), 0);
  // Reads the fill colour through the path style suite, the same way a module would see it. The
  // style starts zeroed, so a failed read cannot pass on stray values.
  const auto fillOf = [&](HostArtHandle art) {
    HostPathStyle s{};
    EXPECT_EQ(styles->GetPathStyle(art, &s, nullptr), 0);
    return s.fill.color;
  };
  HostArtHandle same = nullptr;
  ASSERT_EQ(ar->DuplicateArt(handle(a), hostart::kPlaceAboveAll, nullptr, &same), 0);
  EXPECT_EQ(fillOf(same).c.custom.color, crimson);

  const DocRef other = m.newDocument("other", {0, 10, 10, 0});
  ASSERT_EQ(m.setCurrentDocument(other), 0);
  HostLayerHandle layer = nullptr;
  HostArtHandle group = nullptr;
  // The copy needs a place in the other document, so the group at the head of its first layer is
  // fetched to serve as the destination.
  ASSERT_EQ(layers->GetFirstLayer(&layer), 0);
  ASSERT_EQ(ar->GetFirstArtOfLayer(layer, &group), 0);
  HostArtHandle copy = nullptr;
  // The source handle still belongs to d while the destination group belongs to the current
  // document; it is this difference that makes the colour travel.
  ASSERT_EQ(ar->DuplicateArt(handle(a), hostart::kPlaceInsideOnTop, group, &copy), 0);
  const HostColor brought = fillOf(copy);
  ASSERT_EQ(brought.kind, colorkind::kCustom);
  EXPECT_EQ(brought.c.custom.tint, 0.25);
  // The handle must differ, since the old one names a colour of d. The next check passes only if
  // the new one belongs to the current document.
  EXPECT_NE(brought.c.custom.color, crimson);
  EXPECT_EQ(cc->ValidateCustomColor(brought.c.custom.color), 1);
  EXPECT_EQ(nameOf(cc->GetCustomColorName, brought.c.custom.color), "Crimson");
  HostCustomColor def{};
  ASSERT_EQ(cc->GetCustomColor(brought.c.custom.color, &def), 0);
  EXPECT_EQ(def.kind, spot.kind);
  EXPECT_EQ(def.flags, spot.flags);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(def.c[i], spot.c[i]) << i;
  // A second copy finds the colour by its name: no second "Crimson".
  HostArtHandle again = nullptr;
  ASSERT_EQ(ar->DuplicateArt(handle(a), hostart::kPlaceInsideOnTop, group, &again), 0);
  EXPECT_EQ(fillOf(again).c.custom.color, brought.c.custom.color);
  int32_t n = 0;
  // Two copies were made but one colour arrived, which shows that the second copy reused it by
  // name.
  ASSERT_EQ(cc->CountCustomColors(&n), 0);
  EXPECT_EQ(n, 1);
}

TEST_F(PaintSuites, ACustomColourNameIsMadeFreeByTheSmallestNumberAfterIt) {
  const HostCustomColor process{hp::kCustomThreeColor, 0, {1, 0, 0, 0}};
  // The string is both input and output: it holds the wanted name going in and is rewritten in
  // place with the free one, so it is read back from the same handle.
  auto freeName = [this](const std::string& wanted) {
    HostUnicodeString u = text(wanted);
    EXPECT_EQ(cc->NewCustomColorName(u), 0);
    char buf[128];
    size_t len = 0;
    us->GetUTF8(u, buf, sizeof buf, &len);
    return std::string(buf, len);
  };
  // A name that nobody has taken comes back unchanged, without a number.
  EXPECT_EQ(freeName("R=255 G=0 B=0"), "R=255 G=0 B=0");
  HostCustomColorHandle c = nullptr;
  ASSERT_EQ(cc->NewCustomColor(&process, text("R=255 G=0 B=0"), &c), 0);
  // With the plain name taken the count starts at 2; there is no name ending in 1.
  EXPECT_EQ(freeName("R=255 G=0 B=0"), "R=255 G=0 B=0 2");
  ASSERT_EQ(cc->NewCustomColor(&process, text("R=255 G=0 B=0 2"), &c), 0);
  // Leaves a gap on purpose. With the plain name, 2 and 4 taken the answer must be 3; counting the
  // colours or going one past the highest number would give 4 or 5.
  ASSERT_EQ(cc->NewCustomColor(&process, text("R=255 G=0 B=0 4"), &c), 0);
  EXPECT_EQ(freeName("R=255 G=0 B=0"), "R=255 G=0 B=0 3");
  // The name it gives is one the host takes.
  EXPECT_EQ(cc->NewCustomColor(&process, text(freeName("R=255 G=0 B=0")), &c), 0);
  EXPECT_EQ(cc->NewCustomColorName(text("")), hosterr::kBadParameter);
  EXPECT_EQ(cc->NewCustomColorName(nullptr), hosterr::kBadParameter);
}

// Reads the state through the suite while it is changed from the host's side, so both have to
// share one focus.
TEST_F(PaintSuites, TheFillIsActiveUntilTheFocusMovesToTheStroke) {
  EXPECT_EQ(ps->IsFillActive(), 1);
  qxhost::color::setPaintFocus(qxhost::color::PaintFocus::Stroke);
  EXPECT_EQ(ps->IsFillActive(), 0);
  qxhost::color::setPaintFocus(qxhost::color::PaintFocus::Fill);
  EXPECT_EQ(ps->IsFillActive(), 1);
}

TEST_F(PaintSuites, TheActiveSideIsSetAndAnnounced) {
  // Without a hook the notices go out as broadcasts, which the host writes to its log; that log is
  // what gets counted here.
  qxhost::color::setChangeHook(nullptr);
  host.clearLog();
  EXPECT_EQ(ps->SetFillActive(0), 0);
  EXPECT_EQ(ps->IsFillActive(), 0);
  EXPECT_EQ(ps->SetFillActive(0), 0);  // no change, no notice
  EXPECT_EQ(ps->SetFillActive(1), 0);
  EXPECT_EQ(ps->IsFillActive(), 1);
  // The four steps run fill, stroke, stroke, fill, which is two real changes. The count also
  // depends on the fill being active at the start: from the stroke side the first call would
  // change nothing and the total would be 1.
  int announced = 0;
  for (const std::string& line : host.log())
    announced += line.starts_with("host: broadcast 'AI Paint Style Fill Stroke Changed Notifier'");
  EXPECT_EQ(announced, 2);
}

TEST_F(PaintSuites, TheOneSelectedSwatchIsGivenItself) {
  HostSwatchListRef list = nullptr;
  // A null document stands for the current one, which is d here.
  ASSERT_EQ(sw->GetSwatchList(nullptr, &list), 0);
  HostSwatchRef a = nullptr, b = nullptr, got = nullptr;
  // Position -1 appends, so the list ends up as a, b.
  ASSERT_EQ(sw->InsertNthSwatch(list, -1, &a), 0);
  ASSERT_EQ(sw->InsertNthSwatch(list, -1, &b), 0);
  ASSERT_EQ(sw->SetSwatchName(b, text("Sunset")), 0);
  HostGradientHandle g = nullptr;
  ASSERT_EQ(gr->NewGradient(&g), 0);
  HostColor gradient{};
  gradient.kind = colorkind::kGradient;
  gradient.c.gradient.gradient = g;
  // The selected swatch holds a gradient rather than a plain colour, so the later check shows that
  // the answer is the swatch itself and its whole paint can be read from it.
  ASSERT_EQ(sw->SetAIColor(b, &gradient), 0);
  EXPECT_EQ(lib->GetSelectedSwatch(&got), hosterr::kNotFound);  // none selected
  ASSERT_EQ(lib->SelectSwatch(b, 0), 0);
  ASSERT_EQ(lib->GetSelectedSwatch(&got), 0);
  EXPECT_EQ(got, b);
  HostColor back{};
  ASSERT_EQ(sw->GetAIColor(got, &back), 0);
  EXPECT_EQ(back.kind, colorkind::kGradient);
  EXPECT_EQ(back.c.gradient.gradient, g);
  // With 1 as the second argument the swatch joins the selection instead of replacing it, so a and
  // b are now both selected.
  ASSERT_EQ(lib->SelectSwatch(a, 1), 0);
  // Several selected swatches give the same answer as none: there is no single one to return, and
  // no first one is picked.
  EXPECT_EQ(lib->GetSelectedSwatch(&got), hosterr::kNotFound);  // two selected
  EXPECT_EQ(lib->GetSelectedSwatch(nullptr), hosterr::kBadParameter);
}

TEST_F(PaintSuites, TheSwatchListKeepsOrderNamesAndColoursAndTellsItsChanges) {
  HostSwatchListRef list = nullptr;
  ASSERT_EQ(sw->GetSwatchList(nullptr, &list), 0);
  HostSwatchRef a = nullptr, b = nullptr, front = nullptr;
  ASSERT_EQ(sw->InsertNthSwatch(list, -1, &a), 0);
  ASSERT_EQ(sw->InsertNthSwatch(list, -1, &b), 0);
  // Inserting at 0 pushes the others back, so the order is now front, a, b.
  ASSERT_EQ(sw->InsertNthSwatch(list, 0, &front), 0);
  // Place 9 does not exist in a list of three. The variable passed in must keep its old handle,
  // because the next lookup is compared with it.
  EXPECT_EQ(sw->InsertNthSwatch(list, 9, &front), hosterr::kBadParameter);
  int32_t count = 0;
  ASSERT_EQ(sw->CountSwatches(list, &count), 0);
  ASSERT_EQ(count, 3);
  HostSwatchRef nth = nullptr;
  ASSERT_EQ(sw->GetNthSwatch(list, 0, &nth), 0);
  EXPECT_EQ(nth, front);
  ASSERT_EQ(sw->GetNthSwatch(list, 2, &nth), 0);
  EXPECT_EQ(nth, b);

  // Colours: process, a custom colour of this document, a gradient; what another
  // document owns is refused.
  const HostColor red = rgb(1, 0, 0);
  ASSERT_EQ(sw->SetAIColor(a, &red), 0);
  ASSERT_EQ(sw->SetSwatchName(a, text("Red")), 0);
  const HostCustomColor def{hp::kCustomThreeColor, 0, {0, 0.5, 1, 0}};
  HostCustomColorHandle blue = nullptr;
  ASSERT_EQ(cc->NewCustomColor(&def, text("Sky"), &blue), 0);
  HostColor custom{};
  custom.kind = colorkind::kCustom;
  custom.c.custom = {blue, 0.25};
  ASSERT_EQ(sw->SetAIColor(b, &custom), 0);
  HostColor back{};
  ASSERT_EQ(sw->GetAIColor(b, &back), 0);
  EXPECT_EQ(back.c.custom.color, blue);
  EXPECT_EQ(back.c.custom.tint, 0.25);
  // Components run from 0 to 1, so a red of 1.5 is refused and swatch a keeps the red it was given
  // before; the selection check further down relies on that.
  const HostColor outOfRange = rgb(1.5, 0, 0);
  EXPECT_EQ(sw->SetAIColor(a, &outOfRange), hosterr::kBadParameter);
  DocRef other = m.newDocument("other", {0, 10, 10, 0});
  HostSwatchListRef otherList = nullptr;
  // Here the document is named explicitly, so the list is the other document's whichever one is
  // current.
  ASSERT_EQ(sw->GetSwatchList(qxhost::color::handleOf<HostDocumentHandle>(other), &otherList), 0);
  HostSwatchRef foreign = nullptr;
  ASSERT_EQ(sw->InsertNthSwatch(otherList, -1, &foreign), 0);
  // The custom colour was made in d and the swatch lives in the other document; a swatch may not
  // refer to a colour its own document does not hold.
  EXPECT_EQ(sw->SetAIColor(foreign, &custom), hosterr::kBadParameter);
  // The selection calls below take no document or list argument, so d has to be the current
  // document again before they are made.
  ASSERT_EQ(m.setCurrentDocument(d), 0);

  HostSwatchRef byName = nullptr;
  ASSERT_EQ(sw->GetSwatchByName(list, text("Red"), &byName), 0);
  EXPECT_EQ(byName, a);
  EXPECT_EQ(nameOf(sw->GetSwatchName, a), "Red");

  // The panel's selection, in list order.
  ASSERT_EQ(lib->SelectSwatch(b, 0), 0);
  ASSERT_EQ(lib->SelectSwatch(a, 1), 0);
  int32_t inList = 0, inGroups = -1;
  ASSERT_EQ(lib->CountSelectedSwatches(&inList, &inGroups), 0);
  EXPECT_EQ(inList, 2);
  EXPECT_EQ(inGroups, 0);
  HostColor picked[2];
  ASSERT_EQ(lib->GetSelectedSwatchColors(picked, 2), 0);
  EXPECT_EQ(picked[0].kind, colorkind::kThree);
  EXPECT_EQ(picked[1].kind, colorkind::kCustom);
  // Asking for three colours when two swatches are selected is an error, not a shorter answer.
  EXPECT_EQ(lib->GetSelectedSwatchColors(picked, 3), hosterr::kBadParameter);

  ASSERT_EQ(sw->RemoveNthSwatch(list, 1), 0);  // a
  // Removing a swatch ends its handle, even though the caller still holds it.
  EXPECT_EQ(sw->GetAIColor(a, &back), hosterr::kBadParameter);
  // Two swatches are left, at 0 and 1, so place 2 is now past the end.
  EXPECT_EQ(sw->RemoveNthSwatch(list, 2), hosterr::kBadParameter);
  ASSERT_EQ(lib->CountSelectedSwatches(&inList, &inGroups), 0);
  EXPECT_EQ(inList, 1);
  // Three inserts, two colours, one name, one removal; the selection changed three times.
  EXPECT_EQ(toldCount(qxhost::color::kSwatchListChanged), 7);
  // The third change is the removal: a was selected when it went, so the selection shrank from two
  // to one without a call to SelectSwatch.
  EXPECT_EQ(toldCount(qxhost::color::kSwatchSelectionChanged), 3);
}

// The counterpart of the notice counts above: with no hook installed the same change must reach
// the host's broadcast log, once for one insertion.
TEST_F(PaintSuites, ChangesAreBroadcastWithoutAHook) {
  qxhost::color::setChangeHook(nullptr);
  host.clearLog();
  HostSwatchListRef list = nullptr;
  HostSwatchRef s = nullptr;
  ASSERT_EQ(sw->GetSwatchList(nullptr, &list), 0);
  ASSERT_EQ(sw->InsertNthSwatch(list, -1, &s), 0);
  int broadcasts = 0;
  for (const std::string& line : host.log())
    broadcasts += line.starts_with("host: broadcast 'AI Swatch List Changed Notifier'");
  EXPECT_EQ(broadcasts, 1);
}

// The colour along the ramp, worked out by hand: white at 0, a blue-grey at 40 (its
// midpoint 30 % of the way to the next stop) and black at 100.
TEST_F(PaintSuites, GradientColoursAlongTheRampMeetAtTheMidpoints) {
  HostGradientHandle g = nullptr;
  ASSERT_EQ(gr->NewGradient(&g), 0);
  // The fields are midpoint, ramp point, colour and opacity. The midpoint belongs to the stretch
  // that begins at this stop: 30 per cent of the way from 40 to 100 is 40 + 0.3 * 60 = 58.
  HostGradientStop mid{30, 40, rgb(0.25, 0.5, 0.75), 1};
  ASSERT_EQ(gr->InsertGradientStop(g, 1, &mid), 0);
  // A stretch is blended in two straight halves that meet at its midpoint with equal shares. At 79
  // the position is (79 - 58) / (100 - 58) = 0.5 through the second half, so the next stop's share
  // is 0.5 + 0.25 = 0.75. The next stop is black, which leaves a quarter: red 0.25 * 0.25 =
  // 0.0625.
  const struct {
    double at, r, g, b;
  } cases[] = {
      {0, 1, 1, 1},
      {20, 0.625, 0.75, 0.875},  // half way, midpoint 50: half of each
      {40, 0.25, 0.5, 0.75},
      {58, 0.125, 0.25, 0.375},  // at the midpoint: half of each
      {79, 0.0625, 0.125, 0.1875},  // half way past the midpoint: three quarters black
      {100, 0, 0, 0},
  };
  for (const auto& c : cases) {
    HostColor got{};
    ASSERT_EQ(gr->GetGradientColorAt(g, c.at, &got), 0) << c.at;
    EXPECT_EQ(got.kind, colorkind::kThree);
    // The positions are divided and blended in floating point, so a tiny tolerance is allowed; it
    // is far too small to hide a wrong midpoint.
    EXPECT_NEAR(got.c.three.red, c.r, 1e-12) << c.at;
    EXPECT_NEAR(got.c.three.green, c.g, 1e-12) << c.at;
    EXPECT_NEAR(got.c.three.blue, c.b, 1e-12) << c.at;
  }
  HostColor out{};
  // The ramp runs from 0 to 100 with both ends included; positions beyond it are refused rather
  // than clamped to the end colours.
  EXPECT_EQ(gr->GetGradientColorAt(g, 100.5, &out), hosterr::kBadParameter);
  EXPECT_EQ(gr->GetGradientColorAt(g, -1, &out), hosterr::kBadParameter);
  EXPECT_EQ(gr->GetGradientColorAt(nullptr, 10, &out), hosterr::kBadParameter);
}

TEST_F(PaintSuites, TheNextGradientNameIsTheFirstFreeOneAndNewGradientsTakeIt) {
  // Asking for a name reserves nothing: it reports what is free at that moment, so the same answer
  // returns until a gradient takes the name.
  auto next = [this] {
    HostUnicodeString u = text("");
    EXPECT_EQ(gr->NewGradientName(u), 0);
    char buf[64];
    size_t len = 0;
    us->GetUTF8(u, buf, sizeof buf, &len);
    return std::string(buf, len);
  };
  EXPECT_EQ(next(), "Gradient 1");
  HostGradientHandle a = nullptr, b = nullptr, c = nullptr;
  ASSERT_EQ(gr->NewGradient(&a), 0);
  ASSERT_EQ(gr->NewGradient(&b), 0);
  EXPECT_EQ(next(), "Gradient 3");
  // Renaming the first frees its name: the next is the gap, and a new gradient takes it.
  ASSERT_EQ(gr->SetGradientName(a, text("Dusk")), 0);
  EXPECT_EQ(next(), "Gradient 1");
  ASSERT_EQ(gr->NewGradient(&c), 0);
  EXPECT_EQ(nameOf(gr->GetGradientName, c), "Gradient 1");
  // With 1 refilled and 2 still held by the second gradient, the first free number is 3 again.
  EXPECT_EQ(next(), "Gradient 3");
  EXPECT_EQ(gr->NewGradientName(nullptr), hosterr::kBadParameter);
}

TEST_F(PaintSuites, GradientsKeepExactStopsAndArtFollowsThem) {
  HostGradientHandle first = nullptr, g = nullptr;
  // This gradient exists to come before g in the document's list, so that deleting it later shifts
  // g's position.
  ASSERT_EQ(gr->NewGradient(&first), 0);
  ASSERT_EQ(gr->NewGradient(&g), 0);
  EXPECT_EQ(nameOf(gr->GetGradientName, g), "Gradient 2");
  int16_t count = 0;
  ASSERT_EQ(gr->GetGradientStopCount(g, &count), 0);
  ASSERT_EQ(count, 2);
  HostGradientStop stop{};
  ASSERT_EQ(gr->GetNthGradientStop(g, 0, &stop), 0);
  EXPECT_EQ(stop.rampPoint, 0);
  EXPECT_EQ(stop.color.c.three.red, 1);  // white to black

  // Goes between the two stops a new gradient starts with. The midpoint, ramp point, colour and
  // opacity all differ from each other, so a swapped or dropped field would show.
  HostGradientStop mid{30, 40, rgb(0.25, 0.5, 0.75), 0.5};
  ASSERT_EQ(gr->InsertGradientStop(g, 1, &mid), 0);
  ASSERT_EQ(gr->GetNthGradientStop(g, 1, &stop), 0);
  EXPECT_EQ(stop.midPoint, 30);
  EXPECT_EQ(stop.rampPoint, 40);
  EXPECT_EQ(stop.color.c.three.blue, 0.75);
  EXPECT_EQ(stop.opacity, 0.5);
  // A stop and the place it is offered at. Each row breaks one rule, so a refusal can be put down
  // to that rule.
  struct Refused {
    HostGradientStop stop;
    int16_t at;
  };
  // The stops stand at 0, 40 and 100. The first row offers 90 at place 1, ahead of the stop at 40,
  // which would make the ramp run backwards. The second and fourth offer 20, which fits the ramp,
  // so the midpoint and the place are what get them refused.
  const Refused refused[] = {
      {{50, 90, rgb(0, 0, 0), 1}, 1},  // out of ramp order
      {{5, 20, rgb(0, 0, 0), 1}, 1},  // midpoint below 13
      {{50, 120, rgb(0, 0, 0), 1}, 3},  // ramp point past 100
      {{50, 20, rgb(0, 0, 0), 1}, 9},  // no such place
  };
  for (const Refused& r : refused)
    EXPECT_EQ(gr->InsertGradientStop(g, r.at, &r.stop), hosterr::kBadParameter) << r.at;
  // A four-colour stop is kept as the profile's RGB of it.
  HostColor cmyk{};
  cmyk.kind = colorkind::kFour;
  cmyk.c.four = {0, 1, 1, 0};
  HostGradientStop inkStop{50, 100, cmyk, 1};
  ASSERT_EQ(gr->SetNthGradientStop(g, 2, &inkStop), 0);
  ASSERT_EQ(gr->GetNthGradientStop(g, 2, &stop), 0);
  // The exact RGB depends on the colour profile, so the bounds are loose: full magenta and yellow
  // ink must read as a clear red.
  EXPECT_GT(stop.color.c.three.red, 0.8);
  EXPECT_LT(stop.color.c.three.green, 0.3);
  // Three stops become two here. The repeat is refused because a gradient needs at least two
  // stops, not because place 1 is missing.
  ASSERT_EQ(gr->DeleteGradientStop(g, 1), 0);
  EXPECT_EQ(gr->DeleteGradientStop(g, 1), hosterr::kBadParameter);  // two stops stay

  ASSERT_EQ(gr->SetGradientType(g, hp::kRadialGradient), 0);
  int16_t type = -1;
  ASSERT_EQ(gr->GetGradientType(g, &type), 0);
  EXPECT_EQ(type, hp::kRadialGradient);
  // The name is held by the first gradient; renaming obeys the same uniqueness rule as making a
  // new one.
  EXPECT_EQ(gr->SetGradientName(g, text("Gradient 1")), Resources::kNameTaken);
  ASSERT_EQ(gr->SetGradientName(g, text("Ember")), 0);
  HostGradientHandle byName = nullptr;
  ASSERT_EQ(gr->GetGradientByName(text("Ember"), &byName), 0);
  EXPECT_EQ(byName, g);

  // Art painted with the second gradient keeps it when the first goes; the one in use
  // cannot go.
  ArtRef a = rect({10, 60, 60, 10}, {0, 0, 0});
  // SetActiveColor paints the selected art, so the rectangle has to be selected for the gradient
  // to reach it.
  ASSERT_EQ(m.setUserAttrs(a, attr::kSelected, attr::kSelected), 0);
  HostColor paint{};
  paint.kind = colorkind::kGradient;
  paint.c.gradient.gradient = g;
  ASSERT_EQ(ps->SetActiveColor(&paint, 1), 0);
  EXPECT_EQ(gr->DeleteGradient(g), hosterr::kBadParameter);
  // The model's fill refers to a gradient by its index in the document's list. Removing the one in
  // front moves g from 1 to 0, and the art's index has to be moved with it or the art would point
  // at the wrong gradient.
  ASSERT_EQ(gr->DeleteGradient(first), 0);
  EXPECT_EQ(gr->ValidateGradient(first), 0);
  EXPECT_EQ(gr->ValidateGradient(g), 1);
  Style st;
  ASSERT_EQ(m.style(a, st), 0);
  ASSERT_EQ(st.fill.kind, Paint::Kind::Gradient);
  // Looked up through the art's own index and checked by name, so an index left at its old value
  // would not pass.
  EXPECT_EQ((*m.gradients(d))[st.fill.gradient].id, "Ember");
  int32_t n = 0;
  ASSERT_EQ(gr->CountGradients(&n), 0);
  EXPECT_EQ(n, 1);
  // The handle was valid a moment ago and the gradient was in use; closing the document ends it
  // all the same.
  ASSERT_EQ(m.closeDocument(d), 0);
  EXPECT_EQ(gr->ValidateGradient(g), 0);
  EXPECT_EQ(gr->GetGradientStopCount(g, &count), hosterr::kBadParameter);
}

TEST_F(PaintSuites, ACmykDocumentsStopsKeepTheirInk) {
  // The document's colour model decides how stops are kept, so it is set before the gradient gets
  // its colours. In the test above, with the model left alone, a four-colour stop came back as
  // RGB.
  ASSERT_EQ(m.setColorModel(d, 2), 0);
  HostGradientHandle g = nullptr;
  ASSERT_EQ(gr->NewGradient(&g), 0);
  HostColor cmyk{};
  cmyk.kind = colorkind::kFour;
  cmyk.c.four = {0.6, 0.25, 0, 0.1};
  HostColor grey{};
  grey.kind = colorkind::kGray;
  grey.c.gray = 0.3;
  // The two ends use different ink kinds, which shows that each stop keeps its own kind instead of
  // the gradient having one for all.
  const HostGradientStop first{50, 0, cmyk, 1}, last{40, 100, grey, 1};
  ASSERT_EQ(gr->SetNthGradientStop(g, 0, &first), 0);
  ASSERT_EQ(gr->SetNthGradientStop(g, 1, &last), 0);
  HostGradientStop stop{};
  ASSERT_EQ(gr->GetNthGradientStop(g, 0, &stop), 0);
  // The kind is asserted before the components are read, because the colour payload is shared
  // between kinds and only the matching member means anything.
  ASSERT_EQ(stop.color.kind, colorkind::kFour);
  EXPECT_EQ(stop.color.c.four.cyan, 0.6);
  EXPECT_EQ(stop.color.c.four.magenta, 0.25);
  EXPECT_EQ(stop.color.c.four.yellow, 0);
  EXPECT_EQ(stop.color.c.four.black, 0.1);
  ASSERT_EQ(gr->GetNthGradientStop(g, 1, &stop), 0);
  ASSERT_EQ(stop.color.kind, colorkind::kGray);
  EXPECT_EQ(stop.color.c.gray, 0.3);
  // What the ramp shows is light: more grey ink is darker, cyan ink leaves red low.
  HostColor at{};
  // The stops answer in ink but the ramp answers in RGB. Grey ink of 0.3 should give a light of
  // roughly 0.7, and the range allows for the profile's conversion.
  ASSERT_EQ(gr->GetGradientColorAt(g, 100, &at), 0);
  ASSERT_EQ(at.kind, colorkind::kThree);
  EXPECT_LT(at.c.three.red, 0.9);
  EXPECT_GT(at.c.three.red, 0.5);
  ASSERT_EQ(gr->GetGradientColorAt(g, 0, &at), 0);
  // The first stop has 0.6 cyan and no yellow, so red is held back far more than blue; only that
  // order is checked, as the values come from the profile.
  EXPECT_LT(at.c.three.red, at.c.three.blue);
}

TEST_F(PaintSuites, PatternsAndSymbolsHoldTheirOwnArt) {
  ArtRef tile = rect({0, 20, 30, 0}, {0, 1, 0});
  HostPatternHandle p = nullptr;
  ASSERT_EQ(pt->NewPattern(handle(tile), text("Dots"), &p), 0);
  ASSERT_EQ(m.disposeArt(tile), 0);  // the pattern keeps its own copy
  HostArtHandle art = nullptr;
  ASSERT_EQ(pt->GetPatternArt(p, &art), 0);
  HostRealRect tileBounds{};
  ASSERT_EQ(pt->GetPatternTileBounds(p, &tileBounds), 0);
  // The tile is the bounds of the art the pattern was made from, 30 wide and 20 high, read after
  // that art was disposed of.
  EXPECT_EQ(tileBounds.right, 30);
  EXPECT_EQ(tileBounds.top, 20);
  ASSERT_EQ(pt->SetPatternArt(p, handle(rect({0, 5, 5, 0}, {0, 0, 1}))), 0);
  ASSERT_EQ(pt->GetPatternTileBounds(p, &tileBounds), 0);
  EXPECT_EQ(tileBounds.right, 5);
  EXPECT_EQ(pt->IsCurrentlyEditingPattern(), 0);

  // A symbol is not a pattern, and the other way round.
  HostPatternHandle s = nullptr;
  ASSERT_EQ(sy->NewSymbol(handle(rect({0, 10, 10, 0}, {1, 0, 0})), text("Mark"), &s), 0);
  EXPECT_EQ(toldCount(qxhost::color::kSymbolSetChanged), 1);
  int32_t n = 0;
  ASSERT_EQ(pt->CountPatterns(&n), 0);
  EXPECT_EQ(n, 1);
  ASSERT_EQ(sy->CountSymbols(&n), 0);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(pt->GetPatternArt(s, &art), hosterr::kBadParameter);
  EXPECT_EQ(sy->GetSymbolDefinition(p, &art), hosterr::kBadParameter);

  // An instance follows its matrix; renaming the symbol keeps the link.
  const HostRealMatrix m1{2, 0, 0, 3, 50, 40};
  HostArtHandle inst = nullptr;
  ASSERT_EQ(sy->PlaceSymbol(s, &m1, &inst), 0);
  Rect b;
  ASSERT_EQ(m.artBounds(qxhost::color::refOf<ArtRef>(inst), 0, b), 0);
  EXPECT_EQ(b.left, 50);
  EXPECT_EQ(b.right, 70);
  EXPECT_EQ(b.top, 70);
  const HostRealMatrix m2{1, 0, 0, 1, 100, 100};
  // The new matrix replaces the old one instead of being combined with it: the instance is back at
  // its natural size, from 100 to 110, with nothing left of the earlier scale.
  ASSERT_EQ(sy->SetInstanceMatrix(inst, &m2), 0);
  ASSERT_EQ(m.artBounds(qxhost::color::refOf<ArtRef>(inst), 0, b), 0);
  EXPECT_EQ(b.left, 100);
  EXPECT_EQ(b.top, 110);
  // Centred on a point, inside a group on top of what it holds (its first child).
  HostArtHandle group = nullptr, centred = nullptr, first = nullptr;
  ASSERT_EQ(ar->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &group), 0);
  // Gives the group something to hold beforehand, so that being placed on top of it can be told
  // from simply being the only child.
  ASSERT_EQ(ar->NewArt(hostart::kPath, hostart::kPlaceInsideOnTop, group, &first), 0);
  ASSERT_EQ(
      sy->NewInstanceCenteredAtPoint(s, {30, 30}, hostart::kPlaceInsideOnTop, group, &centred), 0);
  ASSERT_EQ(m.artBounds(qxhost::color::refOf<ArtRef>(centred), 0, b), 0);
  // The symbol is 10 x 10, so centring it on (30, 30) puts its sides 5 away in each direction: 25
  // and 35.
  EXPECT_EQ(b.left, 25);
  EXPECT_EQ(b.right, 35);
  EXPECT_EQ(b.bottom, 25);
  EXPECT_EQ(b.top, 35);
  HostArtHandle firstChild = nullptr;
  ASSERT_EQ(ar->GetArtFirstChild(group, &firstChild), 0);
  EXPECT_EQ(firstChild, centred);
  EXPECT_EQ(sy->NewInstanceCenteredAtPoint(p, {0, 0}, hostart::kPlaceAboveAll, nullptr, &centred),
            hosterr::kBadParameter);  // a pattern has no instances
  // The centred instance goes with its group. That leaves inst as the last instance of the symbol,
  // which the deletion checks below depend on.
  ASSERT_EQ(ar->DisposeArt(group), 0);
  ASSERT_EQ(sy->SetSymbolName(s, text("Seal")), 0);
  // Without a name the host gives the first free one; a name in use is refused.
  HostPatternHandle unnamed = nullptr, second = nullptr;
  ASSERT_EQ(sy->NewSymbol(handle(rect({0, 4, 4, 0}, {0, 1, 0})), nullptr, &unnamed), 0);
  ASSERT_EQ(sy->NewSymbol(handle(rect({0, 4, 4, 0}, {0, 1, 0})), nullptr, &second), 0);
  std::string given;
  // The given name is read from the resources directly rather than through the suite, so it is
  // checked against what is actually stored.
  ASSERT_EQ(res.symbolName(qxhost::color::refOf<qxhost::color::SymbolRef>(second), given), 0);
  EXPECT_EQ(given, "New Symbol 2");
  EXPECT_EQ(sy->SetSymbolName(second, text("Seal")), hostCode("NAM2"));
  EXPECT_EQ(sy->SetSymbolName(second, text("Seal 2")), 0);
  HostPatternHandle of = nullptr;
  ASSERT_EQ(sy->GetSymbolOfInstance(inst, &of), 0);
  // The instance still finds its symbol after the renaming to Seal, so the link does not hang on
  // the name it was made under.
  EXPECT_EQ(of, s);
  EXPECT_EQ(sy->DeleteSymbol(s), hosterr::kBadParameter);  // an instance remains
  HostArtHandle real = nullptr;
  // Breaking the link puts real art in the instance's place: the definition was a rectangle, so a
  // path comes out. With no instance left, the deletion refused just before now succeeds.
  ASSERT_EQ(sy->BreakLinkToSymbol(inst, &real), 0);
  ArtType t;
  ASSERT_EQ(m.artType(qxhost::color::refOf<ArtRef>(real), t), 0);
  EXPECT_EQ(t, ArtType::Path);
  ASSERT_EQ(sy->DeleteSymbol(s), 0);
  EXPECT_EQ(sy->ValidateSymbol(s), 0);
}

// A symbol's definition replaced: the symbol keeps a copy of the new art (the art itself
// stays in the layers), every instance takes the new bounds under its own matrix, and art
// inside the definition or a pattern handle is refused.
TEST_F(PaintSuites, ASymbolsDefinitionIsReplacedByACopyAndItsInstancesFollow) {
  HostPatternHandle s = nullptr;
  ASSERT_EQ(sy->NewSymbol(handle(rect({0, 10, 10, 0}, {1, 0, 0})), text("Mark"), &s), 0);
  // Two instances with different matrices, so that following the new definition can be told from
  // merely copying its bounds. The second matrix changes nothing, so that instance's bounds must
  // equal the definition's own.
  const HostRealMatrix twice{2, 0, 0, 2, 100, 100}, once{1, 0, 0, 1, 0, 0};
  HostArtHandle a = nullptr, b = nullptr;
  ASSERT_EQ(sy->PlaceSymbol(s, &twice, &a), 0);
  ASSERT_EQ(sy->PlaceSymbol(s, &once, &b), 0);
  HostArtHandle before = nullptr;
  ASSERT_EQ(sy->GetSymbolDefinition(s, &before), 0);
  // A symbol cannot be given its own definition as the new art. The attempt is made before the
  // real replacement, which must still work afterwards.
  EXPECT_EQ(sy->SetSymbolDefinition(s, before), hosterr::kBadParameter);

  const ArtRef wider = rect({0, 5, 40, 0}, {0, 0, 1});
  ASSERT_EQ(sy->SetSymbolDefinition(s, handle(wider)), 0);
  HostArtHandle after = nullptr;
  ASSERT_EQ(sy->GetSymbolDefinition(s, &after), 0);
  // The definition has a handle of its own: it is a copy, so later edits to the layer's art and
  // the symbol's art stay apart.
  EXPECT_NE(after, handle(wider));
  EXPECT_TRUE(m.valid(wider));
  Rect r;
  ASSERT_EQ(m.artBounds(qxhost::color::refOf<ArtRef>(after), 0, r), 0);
  EXPECT_EQ(r.right, 40);
  EXPECT_EQ(r.top, 5);
  // Bounds worked by hand: 40 x 5 scaled 2 from (100, 100), and unscaled at the origin.
  ASSERT_EQ(m.artBounds(qxhost::color::refOf<ArtRef>(a), 0, r), 0);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.right, 180);
  EXPECT_EQ(r.bottom, 100);
  EXPECT_EQ(r.top, 110);
  ASSERT_EQ(m.artBounds(qxhost::color::refOf<ArtRef>(b), 0, r), 0);
  EXPECT_EQ(r.right, 40);
  EXPECT_EQ(r.top, 5);
  // The blue copy is what breaking the link brings out.
  HostArtHandle real = nullptr;
  ASSERT_EQ(sy->BreakLinkToSymbol(b, &real), 0);
  ASSERT_EQ(m.artBounds(qxhost::color::refOf<ArtRef>(real), 0, r), 0);
  EXPECT_EQ(r.right, 40);

  HostPatternHandle p = nullptr;
  ASSERT_EQ(pt->NewPattern(handle(rect({0, 2, 2, 0}, {0, 1, 0})), text("Dots"), &p), 0);
  // A pattern handle has the same type as a symbol handle and holds art too, but it is still
  // refused here.
  EXPECT_EQ(sy->SetSymbolDefinition(p, handle(wider)), hosterr::kBadParameter);
  EXPECT_EQ(sy->SetSymbolDefinition(s, nullptr), hosterr::kBadParameter);
}

// Art made into a symbol while selected and targeted: the source keeps its selection, the
// definition and what an instance breaks out to carry none.
TEST_F(PaintSuites, ASymbolsDefinitionIsNotSelected) {
  const ArtRef square = rect({0, 10, 10, 0}, {1, 0, 0});
  HostArtHandle group = nullptr, inner = nullptr;
  ASSERT_EQ(ar->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &group), 0);
  ASSERT_EQ(ar->NewArt(hostart::kPath, hostart::kPlaceInsideOnTop, group, &inner), 0);
  const uint32_t picked = attr::kSelected | attr::kTargeted;
  // Both the group and the path inside it are marked, so a copy that cleared only its outermost
  // art would be caught.
  for (ArtRef a :
       {square, qxhost::color::refOf<ArtRef>(group), qxhost::color::refOf<ArtRef>(inner)})
    ASSERT_EQ(m.setUserAttrs(a, picked, picked), 0);
  HostPatternHandle plain = nullptr, grouped = nullptr;
  ASSERT_EQ(sy->NewSymbol(handle(square), text("Plain"), &plain), 0);
  ASSERT_EQ(sy->NewSymbol(group, text("Grouped"), &grouped), 0);
  // Returns just the selected and targeted bits, so any other attribute the art carries cannot
  // disturb the comparison.
  auto pickedOf = [&](ArtRef a) {
    uint32_t v = 0;
    EXPECT_EQ(m.userAttrs(a, picked, v), 0);
    return v;
  };
  EXPECT_EQ(pickedOf(square), picked) << "the source stays selected";
  for (HostPatternHandle s : {plain, grouped}) {
    HostArtHandle definition = nullptr;
    ASSERT_EQ(sy->GetSymbolDefinition(s, &definition), 0);
    // Walks the whole definition with a stack of art still to visit, starting at its root and
    // adding the children of each piece, so marks left deep inside the group are found as well.
    std::vector<ArtRef> todo{qxhost::color::refOf<ArtRef>(definition)};
    while (!todo.empty()) {
      const ArtRef a = todo.back();
      todo.pop_back();
      EXPECT_EQ(pickedOf(a), 0u);
      for (ArtRef c : m.children(a)) todo.push_back(c);
    }
    const HostRealMatrix at{1, 0, 0, 1, 50, 50};
    HostArtHandle inst = nullptr, real = nullptr;
    ASSERT_EQ(sy->PlaceSymbol(s, &at, &inst), 0);
    ASSERT_EQ(sy->BreakLinkToSymbol(inst, &real), 0);
    // Art brought out by breaking a link lands in the layers, where a leftover mark would make it
    // part of the user's selection.
    EXPECT_EQ(pickedOf(qxhost::color::refOf<ArtRef>(real)), 0u);
  }
}

// The registration point becomes the symbol's origin; the art can give way to an
// instance drawn where it was.
TEST_F(PaintSuites, ASymbolsRegistrationPointIsItsOrigin) {
  const Rect box{20, 60, 100, 40};  // 80 x 20 with its centre at (60, 50)
  // One way of making the symbol and the bounds its definition must then have. With toOrigin off
  // the art is expected to stay where it is, whatever the point.
  struct Case {
    int16_t point;
    HostBool toOrigin, replace;
    Rect definition;  // the definition's bounds
  };
  // The expected box is the art's box less the registration point. For the centre (60, 50): 20 -
  // 60 = -40, 60 - 50 = 10, 100 - 60 = 40 and 40 - 50 = -10. For the middle of the right side the
  // point is (100, 50), giving -80, 10, 0, -10.
  const Case cases[] = {
      {hostsymbol::kRegistrationCenter, 1, 0, {-40, 10, 40, -10}},
      {hostsymbol::kRegistrationTopLeft, 1, 1, {0, 0, 80, -20}},
      {hostsymbol::kRegistrationBottomRight, 1, 0, {-80, 20, 0, 0}},
      {6, 1, 0, {-80, 10, 0, -10}},  // the middle of the right side
      {hostsymbol::kRegistrationCenter, 0, 1, box},
      {hostsymbol::kRegistrationArtOrigin, 1, 0, box},
  };
  // Counts the symbols made, to be matched with the notices at the end: one each, with or without
  // the art being replaced.
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "point " << c.point << " origin " << int(c.toOrigin));
    // Fresh art for every case, because a case that replaces its art uses it up.
    const ArtRef art = rect(box, {0, 0, 1});
    HostPatternHandle s = nullptr;
    ASSERT_EQ(
        sy->NewSymbolWithRegistration(handle(art), nullptr, c.point, c.toOrigin, c.replace, &s), 0);
    ++made;
    HostArtHandle def = nullptr;
    ASSERT_EQ(sy->GetSymbolDefinition(s, &def), 0);
    Rect b;
    ASSERT_EQ(m.artBounds(qxhost::color::refOf<ArtRef>(def), 0, b), 0);
    EXPECT_EQ(b, c.definition);
    EXPECT_EQ(m.valid(art), !c.replace);
    if (c.replace) {
      // The art's place now holds an instance covering the same box.
      std::vector<ArtRef> instances =
          m.matching(d, {MatchSpec{static_cast<int16_t>(ArtType::Symbol), 0, 0}});
      // The search covers the whole document, so it finds exactly one only because each case
      // disposes of its instance before the next begins.
      ASSERT_EQ(instances.size(), 1u);
      ASSERT_EQ(m.artBounds(instances[0], 0, b), 0);
      EXPECT_EQ(b, box);
      HostPatternHandle of = nullptr;
      ASSERT_EQ(sy->GetSymbolOfInstance(handle(instances[0]), &of), 0);
      EXPECT_EQ(of, s);
      ASSERT_EQ(m.disposeArt(instances[0]), 0);
    }
  }
  EXPECT_EQ(toldCount(qxhost::color::kSymbolSetChanged), made);
  // A point outside the nine makes nothing.
  const ArtRef art = rect(box, {0, 0, 1});
  HostPatternHandle none = nullptr;
  int32_t before = 0, after = 0;
  ASSERT_EQ(sy->CountSymbols(&before), 0);
  EXPECT_EQ(sy->NewSymbolWithRegistration(handle(art), nullptr, 10, 1, 1, &none),
            hosterr::kBadParameter);
  ASSERT_EQ(sy->CountSymbols(&after), 0);
  EXPECT_EQ(after, before);
  // Replacement was asked for, yet the art is still there: the bad point has to be refused before
  // anything is touched.
  EXPECT_TRUE(m.valid(art));
}

// The art's and the symbol's centre-point flags are kept, saved and read back.
TEST_F(PaintSuites, CentrePointsShowWhereTheyWereAskedFor) {
  const ArtRef art = rect({0, 10, 10, 0}, {1, 0, 0});
  // Starts as 1 so that reading 0 proves the call wrote its answer.
  HostBool on = 1;
  ASSERT_EQ(ar->GetArtCenterPointVisible(handle(art), &on), 0);
  EXPECT_EQ(on, 0);
  ASSERT_EQ(ar->SetArtCenterPointVisible(handle(art), 1), 0);
  ASSERT_EQ(ar->GetArtCenterPointVisible(handle(art), &on), 0);
  EXPECT_EQ(on, 1);
  // The name is how this art is found again after reopening, when the old reference means nothing.
  m.setArtName(art, "Dot");
  HostPatternHandle shown = nullptr, plain = nullptr;
  ASSERT_EQ(sy->NewSymbol(handle(art), text("Shown"), &shown), 0);
  ASSERT_EQ(sy->NewSymbol(handle(art), text("Plain"), &plain), 0);
  // The art's own flag was on when the symbol was made from it, but the symbol's flag starts off;
  // the two are kept separately.
  ASSERT_EQ(sy->GetSymbolCenterPointVisible(shown, &on), 0);
  EXPECT_EQ(on, 0);
  // One symbol is switched on and the other left alone, so the saved drawing has to record the
  // flag for each symbol.
  ASSERT_EQ(sy->SetSymbolCenterPointVisible(shown, 1), 0);
  HostPatternHandle pattern = nullptr;
  ASSERT_EQ(pt->NewPattern(handle(art), text("Tile"), &pattern), 0);
  EXPECT_EQ(sy->SetSymbolCenterPointVisible(pattern, 1), hosterr::kBadParameter);
  EXPECT_EQ(sy->GetSymbolCenterPointVisible(shown, nullptr), hosterr::kBadParameter);

  const std::string saved = svgText(m, d);
  std::vector<std::string> warnings;
  std::string error;
  const DocRef again = openSvgText(m, saved, "again", warnings, error);
  ASSERT_TRUE(again) << error;
  // The original is closed and the reopened document made current, so the lookups by name below
  // can only be answered from what was saved.
  ASSERT_EQ(m.closeDocument(d), 0);
  ASSERT_EQ(m.setCurrentDocument(again), 0);
  // The fixture's helpers work on d, so it is pointed at the reopened document.
  d = again;
  for (auto [name, want] : {std::pair{"Shown", 1}, std::pair{"Plain", 0}}) {
    HostPatternHandle s = nullptr;
    ASSERT_EQ(sy->GetSymbolByName(text(name), &s), 0);
    ASSERT_EQ(sy->GetSymbolCenterPointVisible(s, &on), 0);
    EXPECT_EQ(on, want) << name;
  }
  ArtRef dot;
  m.forEachArt(d, [&](ArtRef a, int) {
    std::string n;
    if (m.artName(a, n) == 0 && n == "Dot") dot = a;
  });
  ASSERT_TRUE(dot);
  ASSERT_EQ(ar->GetArtCenterPointVisible(handle(dot), &on), 0);
  EXPECT_EQ(on, 1);
  ASSERT_EQ(ar->SetArtCenterPointVisible(handle(dot), 0), 0);
  ASSERT_EQ(ar->GetArtCenterPointVisible(handle(dot), &on), 0);
  EXPECT_EQ(on, 0);
}

TEST_F(PaintSuites, ThePickerAnswersWhatWasSetAndCancelsOtherwise) {
  HostColor c = rgb(0.1, 0.2, 0.3);
  // With no answers set the picker behaves as if it was cancelled: it returns 0 and leaves the
  // caller's colour alone.
  EXPECT_EQ(ps->DisplayColorPicker(&c), 0);
  EXPECT_EQ(c.c.three.red, 0.1);  // untouched
  HostColor ink{};
  ink.kind = colorkind::kGray;
  ink.c.gray = 0.25;
  HostColor stale{};
  stale.kind = colorkind::kCustom;
  // A made-up handle; no custom colour exists in this test, so it cannot name one.
  stale.c.custom = {reinterpret_cast<HostCustomColorHandle>(uintptr_t{0x100000001}), 0};
  // The answers are used up in order, one for each time the picker is shown.
  res.setPickerAnswers({ink, stale});
  EXPECT_EQ(ps->DisplayColorPicker(&c), 1);
  EXPECT_EQ(c.kind, colorkind::kGray);
  EXPECT_EQ(c.c.gray, 0.25);
  // An answer the document cannot honour counts as a cancel, and the caller keeps the grey from
  // the previous call.
  EXPECT_EQ(ps->DisplayColorPicker(&c), 0);  // names no colour of the document
  EXPECT_EQ(c.c.gray, 0.25);

  // The active colour paints the selection; grey is ink.
  ArtRef a = rect({0, 10, 10, 0}, {0, 0, 0}), left = rect({20, 10, 30, 0}, {0, 0, 0});
  ASSERT_EQ(m.setUserAttrs(a, attr::kSelected, attr::kSelected), 0);
  ASSERT_EQ(ps->SetActiveColor(&ink, 0), 0);
  Style st;
  ASSERT_EQ(m.style(a, st), 0);
  // Grey counts ink, not light, so 0.25 of it becomes 1 - 0.25 = 0.75 in each RGB component.
  EXPECT_EQ(st.fill.color, (Rgb{0.75, 0.75, 0.75}));
  ASSERT_EQ(m.style(left, st), 0);
  EXPECT_EQ(st.fill.color, (Rgb{0, 0, 0}));
}

TEST_F(PaintSuites, EverythingComesBackFromTheSavedDrawing) {
  const HostCustomColor def{
      hp::kCustomLab, hp::kSpotColor | hp::kRegistrationColor, {53.25, 80.125, 67.5, 0}};
  HostCustomColorHandle lab = nullptr;
  ASSERT_EQ(cc->NewCustomColor(&def, text("Lab Red"), &lab), 0);
  // Nothing is painted with this gradient, but it must be saved all the same. It also puts the
  // used one at index 1, where it is looked for after reopening.
  HostGradientHandle unused = nullptr, used = nullptr;
  ASSERT_EQ(gr->NewGradient(&unused), 0);
  ASSERT_EQ(gr->NewGradient(&used), 0);
  ASSERT_EQ(gr->SetGradientName(used, text("Sun set")), 0);
  HostGradientStop mid{21.5, 33.25, rgb(0.2, 0.4, 0.6), 0.75};
  ASSERT_EQ(gr->InsertGradientStop(used, 1, &mid), 0);
  ArtRef painted = rect({10, 60, 60, 10}, {0, 0, 0});
  // This is the one piece of art selected, so the gradient goes to it and nothing else.
  ASSERT_EQ(m.setUserAttrs(painted, attr::kSelected, attr::kSelected), 0);
  HostColor paint{};
  paint.kind = colorkind::kGradient;
  paint.c.gradient.gradient = used;
  ASSERT_EQ(ps->SetActiveColor(&paint, 0), 0);
  HostPatternHandle pat = nullptr, sym = nullptr;
  ASSERT_EQ(pt->NewPattern(handle(rect({0, 8, 8, 0}, {0, 0, 1})), text("Checks"), &pat), 0);
  ArtRef mark = rect({0, 10, 10, 0}, {1, 0, 0});
  ASSERT_EQ(sy->NewSymbol(handle(mark), text("Mark"), &sym), 0);
  // The source art is gone before saving, so the symbol has to be written from its own copy.
  ASSERT_EQ(m.disposeArt(mark), 0);
  const HostRealMatrix at{2, 0, 0, 2, 120, 120};
  HostArtHandle inst = nullptr;
  ASSERT_EQ(sy->PlaceSymbol(sym, &at, &inst), 0);

  HostSwatchListRef list = nullptr;
  ASSERT_EQ(sw->GetSwatchList(nullptr, &list), 0);
  // One colour of each kind a swatch can refer to here: plain, custom, gradient and pattern. The
  // last three hold handles, which cannot be saved as they are and must be turned into references
  // to the document's resources.
  std::vector<HostColor> colors(4);
  colors[0] = rgb(0.125, 0.5, 1);
  colors[1].kind = colorkind::kCustom;
  colors[1].c.custom = {lab, 0.5};
  colors[2].kind = colorkind::kGradient;
  // The geometry numbers are nearly all different, so a field that was lost or swapped on the way
  // through the file would show.
  colors[2].c.gradient = {used, {1, 2}, 30, 40, {1, 0, 0, 1, 5, 6}, 7, 8};
  colors[3].kind = colorkind::kPattern;
  colors[3].c.pattern.pattern = pat;
  colors[3].c.pattern.scale = {2, 2};
  colors[3].c.pattern.reflect = 1;
  colors[3].c.pattern.transform = {1, 0, 0, 1, 0, 0};
  for (size_t i = 0; i < colors.size(); ++i) {
    HostSwatchRef s = nullptr;
    ASSERT_EQ(sw->InsertNthSwatch(list, -1, &s), 0);
    ASSERT_EQ(sw->SetAIColor(s, &colors[i]), 0);
    ASSERT_EQ(sw->SetSwatchName(s, text("Swatch " + std::to_string(i))), 0);
    // Selects swatches 1 and 3, so the selection is neither empty nor complete, and two must be
    // found selected after reopening.
    if (i % 2) {
      ASSERT_EQ(lib->SelectSwatch(s, 1), 0);
    }
  }

  const std::string saved = svgText(m, d);
  std::vector<std::string> warnings;
  std::string error;
  DocRef again = openSvgText(m, saved, "again", warnings, error);
  ASSERT_TRUE(again) << error;
  ASSERT_EQ(m.closeDocument(d), 0);
  ASSERT_EQ(m.setCurrentDocument(again), 0);
  d = again;

  HostCustomColorHandle lab2 = nullptr;
  ASSERT_EQ(cc->GetCustomColorByName(text("Lab Red"), &lab2), 0);
  HostCustomColor back{};
  ASSERT_EQ(cc->GetCustomColor(lab2, &back), 0);
  EXPECT_EQ(back.kind, def.kind);
  EXPECT_EQ(back.flags, def.flags);
  // The component went through text and back; it must return exactly, not merely close to the
  // original.
  EXPECT_EQ(back.c[1], 80.125);
  int32_t n = 0;
  ASSERT_EQ(gr->CountGradients(&n), 0);
  ASSERT_EQ(n, 2);
  HostGradientHandle g = nullptr;
  // The order of the gradients is part of what is saved: the unused one still comes first.
  ASSERT_EQ(gr->GetNthGradient(1, &g), 0);
  EXPECT_EQ(nameOf(gr->GetGradientName, g), "Sun set");
  HostGradientStop stop{};
  ASSERT_EQ(gr->GetNthGradientStop(g, 1, &stop), 0);
  EXPECT_EQ(stop.midPoint, 21.5);
  EXPECT_EQ(stop.rampPoint, 33.25);
  EXPECT_EQ(stop.opacity, 0.75);
  // Stays false if no art has a gradient fill, so losing the paint altogether fails the test just
  // as a wrong gradient does.
  bool paintedWithIt = false;
  m.forEachArt(d, [&](ArtRef a, int) {
    Style st;
    if (m.style(a, st) == 0 && st.fill.kind == Paint::Kind::Gradient)
      paintedWithIt = (*m.gradients(d))[st.fill.gradient].id == "Sun set";
  });
  EXPECT_TRUE(paintedWithIt);
  HostPatternHandle pat2 = nullptr, sym2 = nullptr;
  ASSERT_EQ(pt->GetPatternByName(text("Checks"), &pat2), 0);
  HostRealRect tile{};
  ASSERT_EQ(pt->GetPatternTileBounds(pat2, &tile), 0);
  EXPECT_EQ(tile.right, 8);
  ASSERT_EQ(sy->GetSymbolByName(text("Mark"), &sym2), 0);
  std::vector<ArtRef> instances =
      m.matching(d, {MatchSpec{static_cast<int16_t>(ArtType::Symbol), 0, 0}});
  ASSERT_EQ(instances.size(), 1u);
  HostPatternHandle of = nullptr;
  ASSERT_EQ(sy->GetSymbolOfInstance(handle(instances[0]), &of), 0);
  // The reopened instance is tied to the reopened symbol, not just drawn with the same bounds.
  EXPECT_EQ(of, sym2);

  ASSERT_EQ(sw->GetSwatchList(nullptr, &list), 0);
  int32_t count = 0;
  ASSERT_EQ(sw->CountSwatches(list, &count), 0);
  ASSERT_EQ(count, 4);
  for (int32_t i = 0; i < count; ++i) {
    HostSwatchRef s = nullptr;
    ASSERT_EQ(sw->GetNthSwatch(list, i, &s), 0);
    EXPECT_EQ(nameOf(sw->GetSwatchName, s), "Swatch " + std::to_string(i));
    HostColor c{};
    ASSERT_EQ(sw->GetAIColor(s, &c), 0);
    ASSERT_EQ(c.kind, colors[i].kind) << i;
    // Handles are the new document's; everything else is as saved.
    HostColor want = colors[i];
    if (i == 1) want.c.custom.color = lab2;
    if (i == 2) want.c.gradient.gradient = g;
    if (i == 3) want.c.pattern.pattern = pat2;
    EXPECT_EQ(0, std::memcmp(&c, &want, sizeof c)) << i;
  }
  int32_t inList = 0, inGroups = 0;
  ASSERT_EQ(lib->CountSelectedSwatches(&inList, &inGroups), 0);
  EXPECT_EQ(inList, 2);
  // Saved again, the drawing is the same text.
  EXPECT_EQ(svgText(m, d), saved);
}

}  // namespace

namespace {

// A symbol's definition set from art: the art stays where it is, its copy is the new
// definition (the old one gone), and the instances' bounds follow the new extent under
// their matrices; a pattern or dead art is refused.
TEST_F(PaintSuites, SymbolDefinitionSetFromArt) {
  HostPatternHandle s = nullptr;
  ASSERT_EQ(sy->NewSymbol(handle(rect({0, 10, 10, 0}, {1, 0, 0})), text("Mark"), &s), 0);
  HostArtHandle before = nullptr;
  ASSERT_EQ(sy->GetSymbolDefinition(s, &before), 0);
  const HostRealMatrix at{2, 0, 0, 1, 50, 40};
  HostArtHandle inst = nullptr;
  ASSERT_EQ(sy->PlaceSymbol(s, &at, &inst), 0);
  const ArtRef wider = rect({0, 20, 30, 0}, {0, 1, 0});
  // Making the symbol has already raised notices, so the count is taken here and the replacement
  // is measured as one more than that.
  const int told = toldCount(qxhost::color::kSymbolSetChanged);
  ASSERT_EQ(sy->SetSymbolDefinition(s, handle(wider)), 0);
  EXPECT_EQ(toldCount(qxhost::color::kSymbolSetChanged), told + 1);
  EXPECT_TRUE(m.valid(wider)) << "the art given stays in the document";
  HostArtHandle after = nullptr;
  ASSERT_EQ(sy->GetSymbolDefinition(s, &after), 0);
  EXPECT_NE(after, handle(wider));
  // Stricter than finding a new handle: the earlier definition itself must no longer be valid art.
  EXPECT_FALSE(m.valid(qxhost::color::refOf<ArtRef>(before))) << "the old definition is gone";
  Rect b;
  ASSERT_EQ(m.artBounds(qxhost::color::refOf<ArtRef>(after), 0, b), 0);
  // Only the size is checked, so the definition may sit anywhere; the instance's bounds below
  // settle its position as well.
  EXPECT_EQ(b.right - b.left, 30);
  EXPECT_EQ(b.top - b.bottom, 20);
  // x doubled and moved by 50, y moved by 40: 0..30 wide becomes 50..110, 0..20 high 40..60.
  ASSERT_EQ(m.artBounds(qxhost::color::refOf<ArtRef>(inst), 0, b), 0);
  EXPECT_EQ(b.left, 50);
  EXPECT_EQ(b.right, 110);
  EXPECT_EQ(b.bottom, 40);
  EXPECT_EQ(b.top, 60);
  HostPatternHandle p = nullptr;
  ASSERT_EQ(pt->NewPattern(handle(rect({0, 5, 5, 0}, {0, 0, 1})), text("Tile"), &p), 0);
  EXPECT_EQ(sy->SetSymbolDefinition(p, handle(wider)), hosterr::kBadParameter);
  const ArtRef gone = rect({0, 5, 5, 0}, {0, 0, 1});
  // The handle is taken from art already disposed of, so it is not null but names nothing living;
  // it is refused just like the pattern above.
  ASSERT_EQ(m.disposeArt(gone), 0);
  EXPECT_EQ(sy->SetSymbolDefinition(s, handle(gone)), hosterr::kBadParameter);
}

}  // namespace
