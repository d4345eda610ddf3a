// The issue marks as a recording canvas receives them: one frame, one point, several with
// some gone, at annotation scales 1 and 1.5; the automatic checkup's message; the font the
// annotator's drawer is given by the fonts a host has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostSuiteFixture.h"
#include "host/HostAppSuites.h"
#include "pathmend/checkup/IssueDrawing.h"
#include "plugin_base/ProductSuites.h"

namespace pathmend {
namespace {

// Records every call as text; artwork maps to view pixels as x, 400 - y (zoom 1).
class Recorder : public IssueCanvas {
 public:
  std::vector<std::string> calls;
  void setColor(double r, double g, double b) override {
    calls.push_back("color " + n(r) + " " + n(g) + " " + n(b));
  }
  void setOpacity(double o) override { calls.push_back("opacity " + n(o)); }
  void frame(const HostViewRect& r) override {
    calls.push_back("frame " + n(r.left) + " " + n(r.top) + " " + n(r.right) + " " + n(r.bottom));
  }
  void disc(const HostViewPoint& c, double radius) override {
    calls.push_back("disc " + n(c.h) + " " + n(c.v) + " r" + n(radius));
  }
  void line(const HostViewPoint& a, const HostViewPoint& b, double w) override {
    calls.push_back("line " + n(a.h) + " " + n(a.v) + " " + n(b.h) + " " + n(b.v) + " w" + n(w));
  }
  void text(const std::string& t, const HostViewPoint& at, double size) override {
    calls.push_back("text " + n(at.h) + " " + n(at.v) + " s" + n(size) + " " + t);
  }
  // The rectangle is left out of the record, so tests can check the size and wording of centred
  // text but not its place.
  void centredText(const std::string& t, const HostViewRect&, double size) override {
    calls.push_back("centred s" + n(size) + " " + t);
  }
  // Artwork y runs up and view y runs down, hence the subtraction: the point (20, 20) becomes (20,
  // 380). The casts cut fractions off, so the tests use whole coordinates.
  HostViewPoint toView(const HostRealPoint& p) override {
    return {static_cast<int32_t>(p.h), static_cast<int32_t>(400 - p.v)};
  }
  HostViewRect toView(const HostRealRect& r) override {
    return {static_cast<int32_t>(r.left), static_cast<int32_t>(400 - r.top),
            static_cast<int32_t>(r.right), static_cast<int32_t>(400 - r.bottom)};
  }

 private:
  // With %g whole numbers print without a decimal point and 0.5 stays "0.5", so integer pixels and
  // double sizes share one format in the expected strings.
  static std::string n(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
  }
};

CheckupState highlighted(std::vector<HostRealRect> rects, std::vector<bool> changed = {}) {
  CheckupState s;
  s.highlight.rectangles = std::move(rects);
  // The size is read from the stored rectangles because the parameter has already been moved from.
  // Without flags of its own, a test gets one false for each rectangle, keeping the two lists
  // equally long.
  s.highlight.changed = changed.empty() ? std::vector<bool>(s.highlight.rectangles.size(), false)
                                        : std::move(changed);
  return s;
}

TEST(PathmendIssueDrawing, OneFrameOnePointAndSomeGoneAtTwoScales) {
  struct Case {
    double s;
    std::vector<std::string> frame, point;
  };
  // The frame's artwork maps to 10 290 50 340 in the view. At scale 1 it is drawn 4 pixels further
  // out on each side, giving 6 286 54 344; at 1.5 the margin is 6, giving 4 284 56 346. The
  // point's radius grows the same way, from 8 to 12.
  const Case cases[] = {
      {1,
       {"color 1 0 1", "opacity 0.5", "frame 6 286 54 344", "opacity 1"},
       {"color 1 0 1", "opacity 0.5", "disc 20 380 r8", "opacity 1"}},
      {1.5,
       {"color 1 0 1", "opacity 0.5", "frame 4 284 56 346", "opacity 1"},
       {"color 1 0 1", "opacity 0.5", "disc 20 380 r12", "opacity 1"}},
  };
  for (const Case& c : cases) {
    Recorder frame, point;
    drawIssueAnnotation(highlighted({{10, 110, 50, 60}}), true, c.s, frame);
    EXPECT_EQ(frame.calls, c.frame) << c.s;
    // A rectangle with no width and no height stands for a point and is drawn as a disc instead of
    // a frame.
    drawIssueAnnotation(highlighted({{20, 20, 20, 20}}), true, c.s, point);
    EXPECT_EQ(point.calls, c.point) << c.s;
  }
  // Several, one gone: the note first, then the live marks only.
  Recorder some;
  drawIssueAnnotation(highlighted({{20, 20, 20, 20}, kVanishedMark, {10, 110, 50, 60}}), true, 1.5,
                      some);
  // The note scales too: at 1.5 its margin is 8 * 1.5 = 12, its size 18 * 1.5 = 27, and the second
  // line lies 22 * 1.5 = 33 lower, at 45.
  const std::vector<std::string> expected = {
      "color 1 0 1",
      "opacity 0.5",
      "text 12 12 s27 Some of the issues cannot be displayed, because they",
      "text 12 45 s27 are no longer valid. Please re-run the checkup.",
      "disc 20 380 r12",
      "frame 4 284 56 346",
      "opacity 1"};
  EXPECT_EQ(some.calls, expected);
  // A single issue that is gone: its two lines and no mark.
  Recorder gone;
  drawIssueAnnotation(highlighted({kVanishedMark}), true, 1, gone);
  // Colour, opacity, two lines of text and the opacity going back make five calls, which leaves no
  // room for a mark.
  ASSERT_EQ(gone.calls.size(), 5u);
  EXPECT_EQ(gone.calls[2], "text 8 8 s18 This issue cannot be displayed, because it");
  EXPECT_EQ(gone.calls[3], "text 8 30 s18 is no longer valid. Please re-run the checkup.");
}

// In a turned view the marks' frames turn with it: the turning starts after the colour and
// opacity and is reset before the opacity goes back; an upright view draws no turning.
class TurnedRecorder : public Recorder {
 public:
  double degrees = 0;
  // The plain Recorder leaves the rotation and turning calls to the base class; here they are
  // overridden so that the angle can be set and the turning shows in the record.
  double viewRotation() override { return degrees; }
  void beginTurnedFrames() override { calls.push_back("turn"); }
  void endTurnedFrames() override { calls.push_back("reset"); }
};

TEST(PathmendIssueDrawing, FramesTurnWithTheView) {
  const CheckupState one = highlighted({{10, 60, 50, 10}});
  const CheckupState gone = highlighted({{99999, 99999, -99999, -99999}});
  TurnedRecorder upright;
  drawIssueAnnotation(one, false, 1, upright);
  EXPECT_EQ(upright.calls, (std::vector<std::string>{"color 1 0 1", "opacity 0.5",
                                                     "frame 6 336 54 394", "opacity 1"}));
  // A negative angle has to turn the frames as well. The frame's numbers equal those of the
  // upright view, since the turning is set on the canvas and not worked into the coordinates.
  for (double degrees : {30.0, -90.0}) {
    TurnedRecorder r;
    r.degrees = degrees;
    drawIssueAnnotation(one, false, 1, r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"color 1 0 1", "opacity 0.5", "turn",
                                                 "frame 6 336 54 394", "reset", "opacity 1"}));
  }
  TurnedRecorder note;
  note.degrees = 45;
  drawIssueAnnotation(gone, false, 1, note);
  ASSERT_GE(note.calls.size(), 4u);
  // The note for a vanished issue falls under the same turning as the marks, so turn and reset
  // must enclose it even when no mark is left to draw.
  EXPECT_EQ(note.calls[2], "turn");
  EXPECT_EQ(note.calls[note.calls.size() - 2], "reset");
  TurnedRecorder none;
  none.degrees = 45;
  drawIssueAnnotation(CheckupState{}, false, 1, none);
  EXPECT_TRUE(none.calls.empty()) << "nothing to show, nothing turned";
}

TEST(PathmendIssueDrawing, ChangedPointsAndTheRunningMessage) {
  Recorder changed;
  drawIssueAnnotation(highlighted({{20, 20, 20, 20}}, {true}), true, 1, changed);
  const std::vector<std::string> start = {"color 1 0 1", "opacity 0.5",  "disc 20 380 r8",
                                          "color 1 1 1", "opacity 0.66", "centred s12 ?"};
  // Guards the reads below: the six expected calls and three more make at least nine, so the
  // iterator range and index 8 are within the vector.
  ASSERT_GE(changed.calls.size(), start.size() + 3);
  EXPECT_EQ(std::vector<std::string>(changed.calls.begin(), changed.calls.begin() + 6), start);
  EXPECT_EQ(changed.calls[8], "centred s18 This point may not reflect the correct position");

  CheckupState running;
  running.running = true;
  Recorder message, quiet, nothing;
  drawIssueAnnotation(running, true, 2, message);
  EXPECT_EQ(message.calls, (std::vector<std::string>{"color 0 0 0", "opacity 0.25",
                                                     "text 16 16 s36 Pathmend AutoCheckup In "
                                                     "Progress",
                                                     "opacity 1"}));
  // The flag that was true above decides whether the running message appears. Marks are not tied
  // to it: the turned view test passes false and still gets its frame.
  drawIssueAnnotation(running, false, 2, quiet);
  EXPECT_TRUE(quiet.calls.empty());
  drawIssueAnnotation(CheckupState{}, true, 1, nothing);
  EXPECT_TRUE(nothing.calls.empty());
}

// A drawer that knows only some fonts and records what it was asked, in order.
struct FontAsks {
  static inline std::vector<std::string> known, asked;
  static HostErr byName(HostAnnotatorDrawer, HostUnicodeString name) {
    char buffer[64] = {};
    size_t length = 0;
    // A name that cannot be read fails before it is recorded, so asked holds just the names that
    // were converted. This needs sAIUnicodeString to be acquired first.
    if (sAIUnicodeString->GetUTF8(name, buffer, sizeof buffer, &length) != 0) return 1;
    asked.emplace_back(buffer, length);
    // The whole name has to match: a host that knows "Tahoma" still refuses "Tahoma-Bold". As
    // usual for host calls, 0 means success and 1 makes the caller try the next font.
    for (const std::string& k : known)
      if (k == asked.back()) return 0;
    return 1;
  }
  static HostErr preset(HostAnnotatorDrawer, int32_t preset) {
    asked.push_back("preset " + std::to_string(preset));
    return 0;
  }
};

class PathmendAnnotationFont : public qxtest::HostSuiteTest {
 protected:
  void TearDown() override {
    // Cleared before the base class takes the host down, so that the global pointer is not left
    // pointing into a host that is gone.
    sAIUnicodeString = nullptr;  // the host goes with the test
    qxtest::HostSuiteTest::TearDown();
  }
};

TEST_F(PathmendAnnotationFont, TheFirstBoldFontTheHostHasElsePresetOne) {
  acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  ASSERT_NE(sAIUnicodeString, nullptr);
  // The braces set the other entries to null, so font selection can use just the two functions
  // filled in below. The null drawer passed later is fine for them, as neither looks at it.
  HostAnnotatorDrawerSuiteBase suite{};
  suite.SetFontByName = FontAsks::byName;
  suite.SetFontPreset = FontAsks::preset;
  const struct {
    // The order asked is the selector's own, not that of the known fonts: in the second case
    // MyriadPro-Bold is listed first, but Verdana-Bold is asked before it and ends the search. The
    // preset is reached when all three names fail.
    std::vector<std::string> known, asked;
  } kCases[] = {
      {{"Tahoma-Bold", "Verdana-Bold", "MyriadPro-Bold"}, {"Tahoma-Bold"}},
      {{"MyriadPro-Bold", "Verdana-Bold"}, {"Tahoma-Bold", "Verdana-Bold"}},
      {{"MyriadPro-Bold", "Tahoma"}, {"Tahoma-Bold", "Verdana-Bold", "MyriadPro-Bold"}},
      {{"Tahoma", "Verdana"}, {"Tahoma-Bold", "Verdana-Bold", "MyriadPro-Bold", "preset 1"}},
      {{}, {"Tahoma-Bold", "Verdana-Bold", "MyriadPro-Bold", "preset 1"}},
  };
  for (const auto& c : kCases) {
    FontAsks::known = c.known;
    FontAsks::asked.clear();
    selectAnnotationFont(suite, nullptr);
    EXPECT_EQ(FontAsks::asked, c.asked) << c.known.size();
  }
  // The canvas gives its drawer that font before anything is drawn.
  FontAsks::known = {"Verdana-Bold"};
  FontAsks::asked.clear();
  // Nothing is drawn on this canvas, so the names recorded come from its constructor. The search
  // stops at Verdana-Bold, the one font known here.
  DrawerCanvas canvas(&suite, nullptr, nullptr, false);
  EXPECT_EQ(FontAsks::asked, (std::vector<std::string>{"Tahoma-Bold", "Verdana-Bold"}));
}

}  // namespace
}  // namespace pathmend
