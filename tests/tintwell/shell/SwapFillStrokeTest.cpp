// Swap Fill and Stroke of TintwellNeo.aip in the headless host, chosen from the objects'
// context menu: the colours read back through the path style, the Undo text, compound
// paths swapped once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuCommandFixture.h"
#include "host/ArtSuites.h"
#include "host/CanvasSuites.h"
#include "host/DictionarySuites.h"
#include "host/MeshSuites.h"
#include "host/StyleSuites.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/App.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/UI.h"
#include "qxhost/Undo.h"

namespace {

// Runs the two swap commands on paths built in the host and checks what each leaves behind. A test
// paints its art with paintedPath, selects it, runs a command through choose and reads the colours
// back with styleOf; the effects test also goes through the style parser and the blending
// attributes. The commands act on the selection, so the art has to be selected before choose, and
// art from an earlier step has to be deselected or left in an old document, or it would be swapped
// again.
class TintwellSwap : public tintwelltest::MenuCommandTest {
 protected:
  // The kind has to go with the three values: paintedPath decides by it whether a side is painted
  // at all.
  static HostColor rgb(double r, double g, double b) {
    HostColor c{};
    c.kind = colorkind::kThree;
    c.c.three = {r, g, b};
    return c;
  }
  static HostColor none() {
    HostColor c{};
    c.kind = colorkind::kNone;
    return c;
  }
  // A path painted with the fill and stroke (kind none: not painted), the stroke 3 wide.
  HostArtHandle paintedPath(HostColor fill, HostColor stroke, HostArtHandle inside = nullptr,
                            int16_t type = hostart::kPath) {
    HostArtHandle a = newArt(type, inside);
    HostPathStyle s{};
    // The style is read first so that the fields not set below go back as the host reported them.
    EXPECT_EQ(pathStyle->GetPathStyle(a, &s, nullptr), 0);
    s.fillPaint = fill.kind != colorkind::kNone;
    s.fill.color = fill;
    s.strokePaint = stroke.kind != colorkind::kNone;
    s.stroke.color = stroke;
    // The width is passed even when the stroke is not painted. A path with a fill alone thus goes
    // in with width 3, and finding 1 after the swap shows that the command chose the width itself.
    s.stroke.width = 3;
    EXPECT_EQ(pathStyle->SetPathStyle(a, &s), 0);
    return a;
  }
  HostPathStyle styleOf(HostArtHandle a) {
    HostPathStyle s{};
    // EXPECT rather than ASSERT, because a gtest ASSERT can't be used in a function that returns a
    // value. After a failure the caller still gets a style, and its own checks go on.
    EXPECT_EQ(pathStyle->GetPathStyle(a, &s, nullptr), 0);
    return s;
  }
};

TEST_F(TintwellSwap, FillAndStrokeExchangeTheirColours) {
  const HostArtHandle both = paintedPath(rgb(1, 0, 0), rgb(0, 0, 1));
  const HostArtHandle fillOnly = paintedPath(rgb(0, 1, 0), none());
  const HostArtHandle neither = paintedPath(none(), none());
  const HostArtHandle unselected = paintedPath(rgb(1, 1, 0), rgb(0, 0, 0));
  // The fourth path is left out on purpose, to show that the command keeps to the selection.
  for (HostArtHandle a : {both, fillOnly, neither}) select(a);
  ASSERT_EQ(choose("Tintwell SwapFillStroke"), 0);

  const HostPathStyle b = styleOf(both);
  ASSERT_TRUE(b.fillPaint && b.strokePaint);
  EXPECT_EQ(b.fill.color.kind, colorkind::kThree);
  EXPECT_DOUBLE_EQ(b.fill.color.c.three.blue, 1);
  EXPECT_DOUBLE_EQ(b.fill.color.c.three.red, 0);
  EXPECT_DOUBLE_EQ(b.stroke.color.c.three.red, 1);
  EXPECT_DOUBLE_EQ(b.stroke.width, 3);  // the stroke keeps its own width
  // A new stroke is 1 wide; the fill is no longer painted.
  const HostPathStyle f = styleOf(fillOnly);
  EXPECT_FALSE(f.fillPaint);
  ASSERT_TRUE(f.strokePaint);
  EXPECT_DOUBLE_EQ(f.stroke.color.c.three.green, 1);
  EXPECT_DOUBLE_EQ(f.stroke.width, 1.0);
  const HostPathStyle n = styleOf(neither);
  EXPECT_FALSE(n.fillPaint || n.strokePaint);
  const HostPathStyle u = styleOf(unselected);
  // Yellow has green 1 and the black stroke has green 0, so this value would drop to 0 if the
  // unselected path had been swapped.
  EXPECT_DOUBLE_EQ(u.fill.color.c.three.green, 1);
  EXPECT_EQ(u.stroke.color.kind, colorkind::kThree);
  EXPECT_EQ(qxhost::undo::lastUndoText(), "Undo Swap Fill and Stroke");
  EXPECT_EQ(qxhost::undo::lastRedoText(), "Redo Swap Fill and Stroke");
}

TEST_F(TintwellSwap, ACompoundPathIsSwappedOnceForAllItsSelectedPaths) {
  const HostArtHandle compound =
      paintedPath(rgb(1, 0, 0), rgb(0, 0, 1), nullptr, hostart::kCompoundPath);
  // The colours sit on the compound path while the selection holds its two children. The command
  // has to get from both children to the one parent and still swap it a single time.
  const HostArtHandle first = newArt(hostart::kPath, compound);
  const HostArtHandle second = newArt(hostart::kPath, compound);
  select(first);
  select(second);
  ASSERT_EQ(choose("Tintwell SwapFillStrokeEffects"), 0);
  // Swapped twice it would be back as it was.
  const HostPathStyle s = styleOf(compound);
  EXPECT_DOUBLE_EQ(s.fill.color.c.three.blue, 1);
  EXPECT_DOUBLE_EQ(s.stroke.color.c.three.red, 1);
  EXPECT_EQ(qxhost::undo::lastUndoText(), "Undo Swap Fill and Stroke with Effects");
}

// Two paths are built alike. One gets the plain command and the other the command with effects, so
// a difference between them afterwards comes from the command alone.
TEST_F(TintwellSwap, WithEffectsTheEffectsAndBlendingMoveToo) {
  const auto* styles = acquire<HostArtStyleSuite>();
  const auto* parsers = acquire<HostArtStyleParserSuite>();
  const auto* blend = acquire<HostBlendStyleSuite>();
  const auto* dicts = acquire<HostDictionarySuite>();
  const auto* counted = acquire<HostCountedObjectSuite>();
  HostLiveEffectHandle invert = nullptr, brightness = nullptr;
  for (HostLiveEffectHandle e : qxhost::fx::effects()) {
    if (qxhost::fx::effectInfo(e)->name == "Tintwell CS Invert") invert = e;
    if (qxhost::fx::effectInfo(e)->name == "Tintwell CS Brightness Contrast") brightness = e;
  }
  // Stops here if either effect was not found by name, before a null handle reaches the parser.
  ASSERT_TRUE(invert && brightness);
  // The fill carries Invert and is half opaque, the stroke carries Brightness/Contrast.
  auto build = [&](HostArtHandle a) {
    HostArtStyleHandle style = nullptr;
    // A failed ASSERT in this lambda leaves the lambda, not the test; the test then runs on with
    // the failure recorded.
    ASSERT_EQ(styles->GetArtStyle(a, &style), 0);
    HostStyleParser p = nullptr;
    ASSERT_EQ(parsers->NewParser(&p), 0);
    ASSERT_EQ(parsers->ParseStyle(p, style), 0);
    HostParserPaintField fill = nullptr, stroke = nullptr;
    ASSERT_EQ(parsers->GetFocusFill(p, &fill), 0);
    ASSERT_EQ(parsers->GetFocusStroke(p, &stroke), 0);
    HostParserLiveEffect e1 = nullptr, e2 = nullptr;
    ASSERT_EQ(parsers->NewParserLiveEffect(invert, nullptr, &e1), 0);
    ASSERT_EQ(parsers->NewParserLiveEffect(brightness, nullptr, &e2), 0);
    ASSERT_EQ(parsers->InsertNthEffectOfPaintField(fill, 0, e1), 0);
    ASSERT_EQ(parsers->InsertNthEffectOfPaintField(stroke, 0, e2), 0);
    HostArtStyleHandle made = nullptr;
    // The inserted effects are held in the parser. They reach the path through the style made
    // here, once SetArtStyle has put its half-opaque successor on the art.
    ASSERT_EQ(parsers->CreateNewStyle(p, &made), 0);
    parsers->DisposeParser(p);
    HostDictionaryRef attrs = nullptr;
    ASSERT_EQ(dicts->CreateDictionary(&attrs), 0);
    ASSERT_EQ(dicts->SetRealEntry(attrs, dicts->Key("Opacity"), 0.5), 0);
    HostArtStyleHandle halfFill = nullptr;
    // This yields a further style handle and sets the fill's opacity alone; the stroke is expected
    // to read back as 1.
    ASSERT_EQ(blend->SetFocalFillAttrs(made, attrs, &halfFill), 0);
    counted->Release(attrs);
    ASSERT_EQ(styles->SetArtStyle(a, halfFill), 0);
  };
  // The names of the effects of the focus fill and stroke, and their opacities.
  struct Fields {
    std::vector<std::string> fill, stroke;
    // -1 is no opacity the test expects, so a read that leaves the value untouched can't pass for
    // 0.5 or 1.
    double fillOpacity = -1, strokeOpacity = -1;
  };
  auto read = [&](HostArtHandle a) {
    Fields f;
    HostArtStyleHandle style = nullptr;
    EXPECT_EQ(styles->GetArtStyle(a, &style), 0);
    HostStyleParser p = nullptr;
    EXPECT_EQ(parsers->NewParser(&p), 0);
    EXPECT_EQ(parsers->ParseStyle(p, style), 0);
    HostParserPaintField fill = nullptr, stroke = nullptr;
    EXPECT_EQ(parsers->GetFocusFill(p, &fill), 0);
    EXPECT_EQ(parsers->GetFocusStroke(p, &stroke), 0);
    for (auto [field, names] : {std::pair{fill, &f.fill}, std::pair{stroke, &f.stroke}})
      for (int32_t i = 0; i < parsers->CountEffectsOfPaintField(field); ++i) {
        HostParserLiveEffect e = nullptr;
        const char* name = nullptr;
        int32_t major = 0, minor = 0;
        EXPECT_EQ(parsers->GetNthEffectOfPaintField(field, i, &e), 0);
        EXPECT_EQ(parsers->GetLiveEffectNameAndVersion(e, &name, &major, &minor), 0);
        // Copied into a std::string, so the list does not depend on the parser, which is disposed
        // of below.
        names->push_back(name);
      }
    parsers->DisposeParser(p);
    for (auto [get, out] : {std::pair{blend->GetFocalFillAttrs, &f.fillOpacity},
                            std::pair{blend->GetFocalStrokeAttrs, &f.strokeOpacity}}) {
      HostDictionaryRef attrs = nullptr;
      EXPECT_EQ(dicts->CreateDictionary(&attrs), 0);
      EXPECT_EQ(get(style, attrs), 0);
      EXPECT_EQ(dicts->GetRealEntry(attrs, dicts->Key("Opacity"), out), 0);
      counted->Release(attrs);
    }
    return f;
  };
  const HostArtHandle plain = paintedPath(rgb(1, 0, 0), rgb(0, 0, 1));
  const HostArtHandle moved = paintedPath(rgb(1, 0, 0), rgb(0, 0, 1));
  build(plain);
  build(moved);
  select(plain);
  ASSERT_EQ(choose("Tintwell SwapFillStroke"), 0);
  // Without this the first path would still be selected and the second command would swap it back.
  art->SetArtUserAttr(plain, hostart::kSelected, 0);
  select(moved);
  ASSERT_EQ(choose("Tintwell SwapFillStrokeEffects"), 0);

  const Fields p = read(plain);
  // Under the plain command the effects and the 0.5 opacity stay on their sides although the
  // colours change places.
  EXPECT_EQ(p.fill, std::vector<std::string>{"Tintwell CS Invert"});
  EXPECT_EQ(p.stroke, std::vector<std::string>{"Tintwell CS Brightness Contrast"});
  EXPECT_DOUBLE_EQ(p.fillOpacity, 0.5);
  EXPECT_DOUBLE_EQ(p.strokeOpacity, 1);
  const Fields m = read(moved);
  EXPECT_EQ(m.fill, std::vector<std::string>{"Tintwell CS Brightness Contrast"});
  EXPECT_EQ(m.stroke, std::vector<std::string>{"Tintwell CS Invert"});
  EXPECT_DOUBLE_EQ(m.fillOpacity, 1);
  EXPECT_DOUBLE_EQ(m.strokeOpacity, 0.5);
  // The colours are swapped either way.
  EXPECT_DOUBLE_EQ(styleOf(plain).fill.color.c.three.blue, 1);
  EXPECT_DOUBLE_EQ(styleOf(moved).fill.color.c.three.blue, 1);
}

}  // namespace

namespace {
TEST_F(TintwellSwap, PathsFilledWithAFreeformGradientAreRefusedWithOneMessage) {
  const auto* shading = acquire<HostSmoothShadingStyleSuite>();
  struct Case {
    int shaded, plain;
    const char* message;
  };
  // The wording depends on two things: whether one or several paths are refused, and whether
  // others were swapped beside them. With {2, 1} three paths are selected and two refused, hence
  // "Some of the paths".
  const Case cases[] = {
      {1, 0,
       "The path could not have its stroke and fill swapped because it is filled with a "
       "freeform gradient, which cannot be applied to a stroke."},
      {1, 1,
       "One of the paths could not have its stroke and fill swapped because it is filled with "
       "a freeform gradient, which cannot be applied to a stroke."},
      {2, 0,
       "The paths could not have their strokes and fills swapped because they are filled with "
       "freeform gradients, which cannot be applied to a stroke."},
      {2, 1,
       "Some of the paths could not have their strokes and fills swapped because they are "
       "filled with freeform gradients, which cannot be applied to a stroke."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // A new document for each case keeps the selected paths of the case before out of the
    // selection, and clearing the alerts lets the count of one below stand for this case.
    qxhost::doc::Model::current().newDocument("swap", {0, 400, 400, 0});
    qxhost::ui::clearAlerts();
    std::vector<HostArtHandle> shaded, plain;
    for (int i = 0; i < c.shaded + c.plain; ++i) {
      const HostArtHandle a = paintedPath(rgb(1, 0, 0), rgb(0, 0, 1));
      // The shaded paths come first: with {1, 1}, path 0 gets the gradient and path 1 stays plain.
      if (i < c.shaded) {
        const HostSmoothShadingPoint point{{10, 10}, rgb(0, 1, 0)};
        ASSERT_EQ(shading->SetSmoothShading(a, &point, 1), 0);
        shaded.push_back(a);
      } else {
        plain.push_back(a);
      }
      select(a);
    }
    // A refusal is reported by the alert and not by the result, which is 0 even when no path could
    // be swapped.
    ASSERT_EQ(choose("Tintwell SwapFillStroke"), 0);
    ASSERT_EQ(qxhost::ui::alerts().size(), 1u);
    EXPECT_EQ(qxhost::ui::alerts()[0].text, c.message);
    // A refused path keeps its blue stroke, while a plain one beside it now has the red of its
    // fill there, so one refusal does not hold up the rest.
    for (HostArtHandle a : shaded) EXPECT_DOUBLE_EQ(styleOf(a).stroke.color.c.three.blue, 1);
    for (HostArtHandle a : plain) EXPECT_DOUBLE_EQ(styleOf(a).stroke.color.c.three.red, 1);
  }
}
}  // namespace
