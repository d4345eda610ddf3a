// Path styles, transparency and opacity masks through the C suites, as modules call them,
// and what the renderer draws of them.
#include <gtest/gtest.h>

#include <cmath>

#include "StyleTestSupport.h"

#include <cstring>
#include <vector>

#include "host/ArtSuites.h"
#include "host/DictionarySuites.h"
#include "host/StyleSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace {

using namespace qxhost::doc;
using qxhost::color::CustomColor;
using qxhost::color::CustomColorRef;
using qxhost::color::Resources;

using qxhost::color::handleOf;
// Turns a model reference into the handle type the C suites take, so tests can build art through
// the model and pass it to a suite.
HostArtHandle h(ArtRef a) { return handleOf<HostArtHandle>(a); }
using qxtest::rgb;

// Fixture that gives each test one empty document of 100 x 100 points, with y running upwards. The
// model and the colour resources are shared through current(), so both are emptied before and
// after a test; anything left behind would shift gradient indices and show up in the rendered
// pixels.
class StyleSuites : public qxtest::SuiteTest {
 protected:
  void SetUp() override {
    m.clear();
    Resources::current().clear();
    d = m.newDocument("styles", {0, 100, 100, 0});
    ps = acquire<HostPathStyleSuite>();
    blend = acquire<HostBlendStyleSuite>();
    masks = acquire<HostMaskSuite>();
  }
  void TearDown() override {
    Resources::current().clear();
    m.clear();
  }
  // Builds a closed square with its lower left corner at (x, y), on top inside `into` when that is
  // given and otherwise above all other art. The three points of a segment coincide, which makes
  // the edges straight. No style is set here, so a test that looks at pixels has to fill the
  // square itself.
  ArtRef square(double x, double y, double side, ArtRef into = {}) {
    ArtRef a;
    EXPECT_EQ(into ? m.newArtIn(d, ArtType::Path, PaintOrder::InsideOnTop, into, a)
                   : m.newArtIn(d, ArtType::Path, PaintOrder::AboveAll, {}, a),
              0);
    std::vector<Segment> s;
    for (Point p : {Point{x, y}, Point{x + side, y}, Point{x + side, y + side}, Point{x, y + side}})
      s.push_back({p, p, p, true});
    m.setSegmentCount(a, 4);
    m.setSegments(a, 0, 4, s.data());
    m.setClosed(a, true);
    return a;
  }
  HostPathStyle style(ArtRef a) {
    HostPathStyle s{};
    // Starts at 1 so that the check for 0 proves the suite wrote the flag.
    HostBool adv = 1;
    EXPECT_EQ(ps->GetPathStyle(h(a), &s, &adv), 0);
    EXPECT_EQ(adv, 0);
    return s;
  }
  // A style filling with `c` and stroking nothing.
  HostPathStyle filled(const HostColor& c) {
    HostPathStyle s{};
    // Starting from the initial style gives the fields not set below, such as resolution, dash and
    // miter limit, values that SetPathStyle accepts.
    EXPECT_EQ(ps->GetInitialPathStyle(&s), 0);
    s.fillPaint = 1;
    s.fill.color = c;
    s.strokePaint = 0;
    return s;
  }
  void fill(ArtRef a, const HostColor& c) {
    HostPathStyle s = filled(c);
    ASSERT_EQ(ps->SetPathStyle(h(a), &s), 0);
  }
  // The pixel at document point (x, y) as 0xAARRGGBB (premultiplied).
  uint32_t pixel(double x, double y) {
    // Renders the whole document anew on each call, so a test sees its latest change without any
    // refresh step.
    Pixels p = renderPixels(m, d, 1);
    // Rows count from the top of the page while y counts from the bottom: (30, 30) is row 70,
    // index 70 * 100 + 30 = 7030. Pass whole numbers for y, since a fraction would be multiplied
    // by the width and move the column, and keep y above 0, because y = 0 gives row 100, one past
    // the last.
    return p.argb[static_cast<size_t>((100 - y) * p.width + x)];
  }
  static int red(uint32_t p) { return (p >> 16) & 0xff; }
  static int green(uint32_t p) { return (p >> 8) & 0xff; }
  static int blue(uint32_t p) { return p & 0xff; }
  static int alpha(uint32_t p) { return p >> 24; }

  Model& m = Model::current();
  DocRef d;
  const HostPathStyleSuite* ps = nullptr;
  const HostBlendStyleSuite* blend = nullptr;
  const HostMaskSuite* masks = nullptr;
};

// Fields of two colour records that their kind uses.
void expectSameColor(const HostColor& a, const HostColor& b) {
  // The kind says which member of the colour data is in use, so nothing further is compared when
  // the kinds differ. The assertion leaves just this helper; the calling test goes on.
  ASSERT_EQ(a.kind, b.kind);
  // Bytes beyond the member in use carry no meaning and must not be compared: a grey uses one
  // double, a three-component colour three. A colour of no paint uses none, so its comparison is
  // of zero bytes and succeeds.
  size_t used = a.kind == colorkind::kGray       ? sizeof(double)
                : a.kind == colorkind::kFour     ? 4 * sizeof(double)
                : a.kind == colorkind::kThree    ? 3 * sizeof(double)
                : a.kind == colorkind::kPattern  ? sizeof(HostPatternStyle)
                : a.kind == colorkind::kCustom   ? sizeof(HostCustomColorStyle)
                : a.kind == colorkind::kGradient ? sizeof(HostGradientStyle)
                                                 : 0;
  // Padding inside the pattern record (after its reflect flag) carries no value.
  if (a.kind == colorkind::kPattern) {
    EXPECT_EQ(a.c.pattern.pattern, b.c.pattern.pattern);
    EXPECT_EQ(a.c.pattern.reflect, b.c.pattern.reflect);
    EXPECT_EQ(a.c.pattern.shearAxis, b.c.pattern.shearAxis);
    EXPECT_EQ(std::memcmp(&a.c.pattern.transform, &b.c.pattern.transform, sizeof(HostRealMatrix)),
              0);
    return;
  }
  // A comparison of bytes allows no tolerance, so a component has to come back as exactly the same
  // double.
  EXPECT_EQ(std::memcmp(&a.c, &b.c, used), 0);
}

// Sends each colour kind through one path as fill and as stroke at once, together with stroke and
// path fields set to values that differ from the initial style's, so a field that is dropped on
// the way cannot pass by chance.
TEST_F(StyleSuites, EveryColourKindAndStrokeFieldReadsBackAsSet) {
  CustomColorRef spot;
  ASSERT_EQ(Resources::current().newCustomColor(
                d, "Spot", {CustomColor::Kind::RGB, {0, 0.5, 1}, CustomColor::kSpot}, spot),
            0);
  Gradient g;
  g.stops = {{0, {1, 0, 0}, 1}, {1, {0, 0, 1}, 1}};
  // The gradient must be in the document's list before a handle can be asked for; it is the first
  // one there, hence index 0 below.
  m.gradients(d)->push_back(g);
  qxhost::color::GradientRef gr;
  ASSERT_EQ(Resources::current().gradientHandle(d, 0, gr), 0);

  std::vector<HostColor> colors(7);
  colors[0].kind = colorkind::kGray;
  colors[0].c.gray = 0.25;
  colors[1].kind = colorkind::kFour;
  colors[1].c.four = {0.1, 0.2, 0.3, 0.4};
  colors[2].kind = colorkind::kPattern;
  // The pattern handle itself stays null; a record without a pattern still has to be accepted and
  // its other fields kept.
  colors[2].c.pattern.scale = {100, 50};
  colors[2].c.pattern.reflect = 1;
  colors[2].c.pattern.shearAxis = 15;
  colors[2].c.pattern.transform = {1, 0, 0, 1, 5, 6};
  colors[3].kind = colorkind::kCustom;
  colors[3].c.custom = {handleOf<HostCustomColorHandle>(spot), 0.3};
  colors[4].kind = colorkind::kGradient;
  colors[4].c.gradient = {
      handleOf<HostGradientHandle>(gr), {10, 20}, 45, 70, {2, 0, 0, 2, 1, 1}, 30, 0.5};
  // One third has no exact binary form, so storing it in a narrower type or as shortened text
  // would fail the byte comparison.
  colors[5] = rgb(0.1, 0.7, 1.0 / 3);
  colors[6].kind = colorkind::kNone;

  ArtRef a = square(10, 10, 20);
  for (const HostColor& c : colors) {
    SCOPED_TRACE(c.kind);
    HostPathStyle s{};
    ASSERT_EQ(ps->GetInitialPathStyle(&s), 0);
    s.fillPaint = c.kind != colorkind::kNone;
    s.fill.color = c;
    s.fill.overprint = 1;
    // Left on even for the colour of kind none, where the fill flag above is already 0. The
    // read-back below then shows that the suite itself turns the stroke off.
    s.strokePaint = 1;
    s.stroke.color = c;
    s.stroke.width = 2.5;
    // An offset of 1.5, a count of 3, then the three dash lengths.
    s.stroke.dash = {1.5, 3, {4, 2, 1}};
    s.stroke.cap = 1;
    s.stroke.join = 2;
    s.stroke.miterLimit = 7;
    s.evenOdd = 1;
    s.resolution = 300;
    ASSERT_EQ(ps->SetPathStyle(h(a), &s), 0);
    HostPathStyle back = style(a);
    EXPECT_EQ(back.fillPaint, s.fillPaint);
    EXPECT_EQ(back.strokePaint, c.kind != colorkind::kNone);  // "none" paints nothing
    expectSameColor(back.fill.color, c);
    expectSameColor(back.stroke.color, c);
    EXPECT_EQ(back.fill.overprint, 1);
    EXPECT_EQ(back.stroke.width, 2.5);
    EXPECT_EQ(back.stroke.dash.length, 3);
    EXPECT_EQ(back.stroke.dash.offset, 1.5);
    EXPECT_EQ(back.stroke.dash.array[2], 1);
    EXPECT_EQ(back.stroke.cap, 1);
    EXPECT_EQ(back.stroke.join, 2);
    EXPECT_EQ(back.stroke.miterLimit, 7);
    EXPECT_EQ(back.evenOdd, 1);
    EXPECT_EQ(back.resolution, 300);
  }
}

// A gradient paint of negative length is laid across the art when it is set: through the
// centre of the bounds along the angle for their extent in that direction (worked by hand
// for a 100 x 50 rectangle), radial about the centre; a positive length stays as given.
TEST_F(StyleSuites, ANegativeGradientLengthFitsTheArt) {
  // The linear gradient is added first and the radial one second, which fixes the indices 0 and 1
  // used for the handles below.
  for (bool radial : {false, true}) {
    Gradient g;
    g.radial = radial;
    g.stops = {{0, {1, 0, 0}, 1}, {1, {0, 0, 1}, 1}};
    m.gradients(d)->push_back(g);
  }
  qxhost::color::GradientRef linear, radial;
  ASSERT_EQ(Resources::current().gradientHandle(d, 0, linear), 0);
  ASSERT_EQ(Resources::current().gradientHandle(d, 1, radial), 0);
  ArtRef a;
  ASSERT_EQ(m.newArtIn(d, ArtType::Path, PaintOrder::AboveAll, {}, a), 0);
  std::vector<Segment> seg;
  for (Point p : {Point{0, 0}, Point{100, 0}, Point{100, 50}, Point{0, 50}})
    seg.push_back({p, p, p, true});
  m.setSegmentCount(a, 4);
  m.setSegments(a, 0, 4, seg.data());
  m.setClosed(a, true);
  struct Case {
    bool radial;
    double angle, length;
    double x, y, wantLength;
  };
  // Sine and cosine of 45 degrees, about 0.7071; k * k is 0.5.
  const double k = std::sqrt(0.5);
  // At 45 degrees the rectangle extends 100k + 50k = 150k, about 106.07, along the angle. The
  // vector starts half of that before the centre (50, 25): 75k * k = 37.5 in each direction, which
  // gives (12.5, -12.5), a point outside the art. The radial row starts at the centre with half
  // the 100-point extent. The last row has a positive length and so keeps its own origin and
  // length.
  const Case cases[] = {
      {false, 0, -1, 0, 25, 100},     {false, 90, -1, 50, 0, 50},
      {false, 180, -1, 100, 25, 100}, {false, 45, -1, 50 - 75 * k * k, 25 - 75 * k * k, 150 * k},
      {true, 0, -1, 50, 25, 50},      {false, 30, 12, 7, 8, 12},
  };
  for (const Case& c : cases) {
    HostColor paint{};
    paint.kind = colorkind::kGradient;
    paint.c.gradient.gradient = handleOf<HostGradientHandle>(c.radial ? radial : linear);
    paint.c.gradient.angle = c.angle;
    paint.c.gradient.length = c.length;
    // Matches none of the fitted origins, so a fitted row fails if the given origin is kept, and
    // the row with the positive length fails if it is replaced.
    paint.c.gradient.origin = {7, 8};
    paint.c.gradient.matrix = {1, 0, 0, 1, 0, 0};
    fill(a, paint);
    const HostGradientStyle got = style(a).fill.color.c.gradient;
    EXPECT_NEAR(got.origin.h, c.x, 1e-9) << c.angle;
    EXPECT_NEAR(got.origin.v, c.y, 1e-9) << c.angle;
    EXPECT_NEAR(got.length, c.wantLength, 1e-9) << c.angle;
    EXPECT_EQ(got.angle, c.angle);
  }
  // Drawn along the fitted vector: red at the left edge, blue at the right.
  HostColor paint{};
  // The angle and the origin stay 0 from the initialisation, so the fitted vector runs from (0,
  // 25) to (100, 25).
  paint.kind = colorkind::kGradient;
  paint.c.gradient.gradient = handleOf<HostGradientHandle>(linear);
  paint.c.gradient.length = -1;
  paint.c.gradient.matrix = {1, 0, 0, 1, 0, 0};
  fill(a, paint);
  // The samples lie just inside the two ends, where each colour is still mixed with a little of
  // the other; the bound of 200 leaves room for that.
  EXPECT_GT(red(pixel(2, 25)), 200);
  EXPECT_GT(blue(pixel(97, 25)), 200);
}

TEST_F(StyleSuites, InitialStyleAndRefusedRecordsLeaveTheArtAlone) {
  HostPathStyle init{};
  ASSERT_EQ(ps->GetInitialPathStyle(&init), 0);
  EXPECT_EQ(init.resolution, 800);
  EXPECT_EQ(init.fillPaint, 1);
  EXPECT_EQ(init.strokePaint, 0);
  EXPECT_EQ(init.stroke.width, 1);
  EXPECT_EQ(init.stroke.miterLimit, 4);
  ArtRef a = square(10, 10, 20);
  fill(a, rgb(1, 0, 0));

  // Makes a reference that was good once: the colour is created and deleted at once, so its handle
  // no longer names a live colour.
  CustomColorRef gone;
  ASSERT_EQ(Resources::current().newCustomColor(d, "Gone", {}, gone), 0);
  ASSERT_EQ(Resources::current().deleteCustomColor(gone), 0);
  // This gradient exists and its handle is valid, but it belongs to a second document, and the art
  // is in the first.
  DocRef other = m.newDocument("other", {0, 100, 100, 0});
  m.gradients(other)->push_back(Gradient{});
  qxhost::color::GradientRef foreign;
  ASSERT_EQ(Resources::current().gradientHandle(other, 0, foreign), 0);

  // The handles come in as parameters because a lambda that captures something cannot be converted
  // to a plain function pointer.
  struct Case {
    const char* what;
    void (*change)(HostPathStyle&, HostCustomColorHandle, HostGradientHandle);
  };
  const Case cases[] = {
      {"unknown kind", [](HostPathStyle& s, auto, auto) { s.fill.color.kind = 9; }},
      {"deleted custom colour",
       [](HostPathStyle& s, HostCustomColorHandle c, auto) {
         s.fill.color.kind = colorkind::kCustom;
         s.fill.color.c.custom = {c, 0};
       }},
      {"gradient of another document",
       [](HostPathStyle& s, auto, HostGradientHandle g) {
         s.fill.color.kind = colorkind::kGradient;
         s.fill.color.c.gradient.gradient = g;
       }},
      {"negative width", [](HostPathStyle& s, auto, auto) { s.stroke.width = -1; }},
      {"seven dashes", [](HostPathStyle& s, auto, auto) { s.stroke.dash.length = 7; }},
      {"cap 3", [](HostPathStyle& s, auto, auto) { s.stroke.cap = 3; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each record begins as the art's own accepted style, so the one change made to it is the sole
    // reason for a refusal.
    HostPathStyle s = style(a);
    c.change(s, handleOf<HostCustomColorHandle>(gone), handleOf<HostGradientHandle>(foreign));
    EXPECT_EQ(ps->SetPathStyle(h(a), &s), hosterr::kBadParameter);
    // A refusal must come before anything is written: the art still has the red fill it was given
    // above, not a part of the refused record.
    HostPathStyle back = style(a);
    EXPECT_EQ(back.fill.color.kind, colorkind::kThree);
    EXPECT_EQ(back.fill.color.c.three.red, 1);
  }
  // For null arguments the test asks for some error and leaves open which one.
  EXPECT_NE(ps->SetPathStyle(nullptr, &init), 0);
  EXPECT_NE(ps->GetPathStyle(h(a), nullptr, nullptr), 0);
}

TEST_F(StyleSuites, TheRendererPaintsWhatThePathStyleSays) {
  ArtRef a = square(10, 10, 40);
  HostColor grey{};
  grey.kind = colorkind::kGray;
  grey.c.gray = 0.25;  // ink: three quarters of white
  fill(a, grey);
  uint32_t p = pixel(30, 30);
  EXPECT_EQ(alpha(p), 255);
  // 1 - 0.25 = 0.75, and 0.75 * 255 = 191.25, which is held as 191.
  EXPECT_EQ(red(p), 191);
  EXPECT_EQ(blue(p), 191);

  HostColor cyan{};
  cyan.kind = colorkind::kFour;
  cyan.c.four = {1, 0, 0, 0};
  fill(a, cyan);
  p = pixel(30, 30);
  // Bounds instead of exact values, so the test does not depend on the precise conversion from
  // four inks to RGB.
  EXPECT_LT(red(p), 100);
  EXPECT_GT(blue(p), 180);

  // A custom colour at the host's tint, painted as the colour is defined now.
  CustomColorRef c;
  ASSERT_EQ(
      Resources::current().newCustomColor(d, "Blue", {CustomColor::Kind::RGB, {0, 0, 1}, 0}, c), 0);
  HostColor custom{};
  custom.kind = colorkind::kCustom;
  custom.c.custom = {handleOf<HostCustomColorHandle>(c), 0.5};
  fill(a, custom);
  // A tint of 0.5 mixes the blue half with white: red and green become 0.5 * 255 = 127.5, rounded
  // to 128 or 0x80, while blue stays full.
  EXPECT_EQ(pixel(30, 30), 0xff8080ffu);
  // The path's style is not set again after this. The next rendering has to look the colour up
  // through the reference the style holds.
  ASSERT_EQ(Resources::current().setCustomColor(c, {CustomColor::Kind::RGB, {1, 0, 0}, 0}), 0);
  EXPECT_EQ(pixel(30, 30), 0xffff8080u);

  // A stroke only: the inside stays empty, the edge is painted.
  HostPathStyle s{};
  ASSERT_EQ(ps->GetInitialPathStyle(&s), 0);
  s.fillPaint = 0;
  s.strokePaint = 1;
  s.stroke.color = rgb(0, 1, 0);
  // The stroke is centred on the outline, so at the left edge x = 10 it covers 8 to 12. The sample
  // at x = 10 falls inside it, and the one at (30, 30) is 18 points away from the paint.
  s.stroke.width = 4;
  ASSERT_EQ(ps->SetPathStyle(h(a), &s), 0);
  EXPECT_EQ(pixel(30, 30), 0u);
  EXPECT_EQ(pixel(10, 30), 0xff00ff00u);

  // A linear gradient runs from its origin along its angle: turned half round, the ends swap.
  Gradient g;
  g.stops = {{0, {1, 0, 0}, 1}, {1, {0, 0, 1}, 1}};
  m.gradients(d)->push_back(g);
  qxhost::color::GradientRef gr;
  ASSERT_EQ(Resources::current().gradientHandle(d, 0, gr), 0);
  HostColor lin{};
  lin.kind = colorkind::kGradient;
  // Origin x = 10 and length 40 span the square from 10 to 50. The angle is 0, so the colour
  // depends on x alone and the origin's y makes no difference.
  lin.c.gradient = {handleOf<HostGradientHandle>(gr), {10, 0}, 0, 40, {1, 0, 0, 1, 0, 0}, 0, 0};
  fill(a, lin);
  EXPECT_GT(red(pixel(12, 30)), 200);
  EXPECT_GT(blue(pixel(48, 30)), 200);
  // Starts at the right edge and runs left over the same 40 points, which puts the red end at x =
  // 50.
  lin.c.gradient.origin = {50, 0};
  lin.c.gradient.angle = 180;
  fill(a, lin);
  EXPECT_GT(blue(pixel(12, 30)), 200);
  EXPECT_GT(red(pixel(48, 30)), 200);
}

// The visitor handed to AdjustObjectAIColors, together with its own state, which travels through
// the user pointer. It counts its calls and then either answers an error or turns the colour
// magenta and reports it as altered.
struct Visit {
  int calls = 0;
  int stopAt = 0;  // answer an error on this call
  static void proc(HostColor* c, void* user, HostErr* result, HostBool* altered) {
    auto* v = static_cast<Visit*>(user);
    // Counting before comparing makes stopAt count from 1, so the default 0 never matches and such
    // a visitor never stops. With stopAt = 2 the first call recolours and the second fails before
    // it touches the colour.
    if (++v->calls == v->stopAt) {
      *result = hostCode("STOP");
      return;
    }
    *c = rgb(1, 0, 1);
    *altered = 1;
  }
};

TEST_F(StyleSuites, TheColourVisitorFollowsItsFlags) {
  ArtRef g;
  ASSERT_EQ(m.newArtIn(d, ArtType::Group, PaintOrder::AboveAll, {}, g), 0);
  ArtRef a = square(10, 10, 20, g), b = square(50, 50, 20, g);
  for (ArtRef x : {a, b}) {
    HostPathStyle s = filled(rgb(0, 0, 1));
    s.strokePaint = 1;
    s.stroke.color = rgb(0, 1, 0);
    ASSERT_EQ(ps->SetPathStyle(h(x), &s), 0);
  }
  // Stays outside the group so the counts there are not affected. With the fill turned off and the
  // initial style's stroke already off, it has no painted paint at all.
  ArtRef bare = square(80, 0, 10);
  HostPathStyle none{};
  ASSERT_EQ(ps->GetInitialPathStyle(&none), 0);
  none.fillPaint = 0;
  ASSERT_EQ(ps->SetPathStyle(h(bare), &none), 0);
  // Taken after the setup's last change to this art and compared after the collecting passes; a
  // write to it in between would show even if the colours came out the same.
  uint64_t stamp = 0;
  m.timeStamp(a, 0, stamp);

  struct Case {
    int32_t flags;
    int calls;
    bool changes;
  };
  // Two squares with a painted fill and a painted stroke each make 4 visits; each of the other two
  // flag values brings half of them.
  for (Case c : {Case{0x481, 4, false}, Case{0x491, 2, false}, Case{0x4a1, 2, false}}) {
    Visit v;
    HostBool modified = 1;
    ASSERT_EQ(ps->AdjustObjectAIColors(h(g), reinterpret_cast<void*>(&Visit::proc), &v, c.flags,
                                       &modified),
              0);
    EXPECT_EQ(v.calls, c.calls) << c.flags;
    // The visitor reports an alteration on each call, yet nothing may count as modified here. The
    // variable starts at 1 so that this 0 must have been written by the suite.
    EXPECT_EQ(modified, 0);
  }
  uint64_t after = 0;
  m.timeStamp(a, 0, after);
  EXPECT_EQ(after, stamp);  // collecting wrote nothing

  Visit fills;
  HostBool modified = 0;
  ASSERT_EQ(ps->AdjustObjectAIColors(h(g), reinterpret_cast<void*>(&Visit::proc), &fills, 0x411,
                                     &modified),
            0);
  EXPECT_EQ(modified, 1);
  // Magenta has red 1, while the blue fill and the green stroke have red 0, so the red component
  // alone tells a visited paint from an untouched one.
  EXPECT_EQ(style(a).fill.color.c.three.red, 1);
  EXPECT_EQ(style(a).stroke.color.c.three.red, 0);
  EXPECT_EQ(pixel(20, 20), 0xffff00ffu);
  // Unpainted paints are not visited; a visitor's error stops the walk and is answered.
  Visit onBare;
  ASSERT_EQ(ps->AdjustObjectAIColors(h(bare), reinterpret_cast<void*>(&Visit::proc), &onBare, 0x401,
                                     &modified),
            0);
  EXPECT_EQ(onBare.calls, 0);
  // Lets the first visit succeed and fails on the second; the visitor's own code has to come back
  // as the result of the whole call.
  Visit stop;
  stop.stopAt = 2;
  EXPECT_EQ(ps->AdjustObjectAIColors(h(g), reinterpret_cast<void*>(&Visit::proc), &stop, 0x421,
                                     &modified),
            hostCode("STOP"));
  EXPECT_EQ(stop.calls, 2);
}

TEST_F(StyleSuites, TheColourVisitorVisitsASymbolsDefinitionOnceForAllItsInstances) {
  ArtRef art = square(0, 0, 10);
  fill(art, rgb(0, 0, 1));
  qxhost::color::SymbolRef sym;
  ASSERT_EQ(Resources::current().newSymbol(d, "Tile", art, sym), 0);
  // The source art goes away before the symbol is placed, so what is drawn below comes from the
  // symbol's definition and not from this path.
  ASSERT_EQ(m.disposeArt(art), 0);
  ArtRef g;
  ASSERT_EQ(m.newArtIn(d, ArtType::Group, PaintOrder::AboveAll, {}, g), 0);
  ArtRef first, second;
  ASSERT_EQ(Resources::current().placeSymbol(sym, {1, 0, 0, 1, 10, 10}, first), 0);
  ASSERT_EQ(Resources::current().placeSymbol(sym, {1, 0, 0, 1, 60, 60}, second), 0);
  // Both instances move into one group, so that a single walk over the group meets the same
  // definition twice.
  for (ArtRef x : {first, second}) ASSERT_EQ(m.reorderArt(x, PaintOrder::InsideOnTop, g), 0);
  // The definition covers 0 to 10 and the first instance is shifted by 10, so it covers 10 to 20
  // and (15, 15) is its middle. The second covers 60 to 70, with its middle at (65, 65).
  EXPECT_EQ(pixel(15, 15), 0xff0000ffu);

  // Collecting answers the definition's fill once and writes nothing.
  Visit look;
  HostBool modified = 1;
  ASSERT_EQ(ps->AdjustObjectAIColors(h(g), reinterpret_cast<void*>(&Visit::proc), &look, 0x581,
                                     &modified),
            0);
  EXPECT_EQ(look.calls, 1);
  EXPECT_EQ(modified, 0);
  EXPECT_EQ(pixel(15, 15), 0xff0000ffu);
  // Writing changes the one definition: both instances show the new colour.
  Visit paint;
  ASSERT_EQ(ps->AdjustObjectAIColors(h(g), reinterpret_cast<void*>(&Visit::proc), &paint, 0x501,
                                     &modified),
            0);
  EXPECT_EQ(paint.calls, 1);
  EXPECT_EQ(modified, 1);
  EXPECT_EQ(pixel(15, 15), 0xffff00ffu);
  EXPECT_EQ(pixel(65, 65), 0xffff00ffu);
}

TEST_F(StyleSuites, OpacityBlendingModeAndKnockoutChangeTheDrawing) {
  // The squares cover 0 to 60 and 20 to 80 and overlap from 20 to 60, so (40, 40) lies in both.
  ArtRef back = square(0, 0, 60), front = square(20, 20, 60);
  fill(back, rgb(1, 1, 0));
  fill(front, rgb(0, 1, 1));
  EXPECT_EQ(blend->GetOpacity(h(front)), 1);
  EXPECT_EQ(blend->SetOpacity(h(front), 1.5), hosterr::kBadParameter);
  ASSERT_EQ(blend->SetBlendingMode(h(front), 1), 0);  // multiply
  EXPECT_EQ(blend->GetBlendingMode(h(front)), 1);
  // Multiplied channel by channel, (1, 1, 0) and (0, 1, 1) give (0, 1, 0).
  EXPECT_EQ(pixel(40, 40), 0xff00ff00u);  // yellow times cyan
  EXPECT_EQ(blend->SetBlendingMode(h(front), 16), hosterr::kBadParameter);
  // Back to mode 0 before the group is tested, so that the mixing below comes from opacity and
  // knockout alone.
  ASSERT_EQ(blend->SetBlendingMode(h(front), 0), 0);

  // In a knockout group the half-transparent front square hides the back one.
  ArtRef g;
  ASSERT_EQ(m.newArtIn(d, ArtType::Group, PaintOrder::AboveAll, {}, g), 0);
  // The stacking matters: the front square goes in on top and the back one beneath it, otherwise
  // there would be nothing behind the front square to knock out.
  ASSERT_EQ(m.reorderArt(front, PaintOrder::InsideOnTop, g), 0);
  ASSERT_EQ(m.reorderArt(back, PaintOrder::InsideOnBottom, g), 0);
  ASSERT_EQ(blend->SetOpacity(h(front), 0.5), 0);
  uint32_t through = pixel(40, 40);
  EXPECT_GT(red(through), 100);  // the yellow shows through
  ASSERT_EQ(blend->SetKnockout(h(g), hostblend::kKnockoutOn), 0);
  EXPECT_EQ(blend->GetKnockout(h(g)), 1);
  // The front square has no knockout of its own; the inherited value comes from the group around
  // it.
  EXPECT_EQ(blend->GetKnockout(h(front)), 0);
  EXPECT_EQ(blend->GetInheritedKnockout(h(front)), 1);
  uint32_t knocked = pixel(40, 40);
  // The yellow is removed instead of mixed in, so no red is left. What remains is the front square
  // alone over an empty page, with alpha 0.5 * 255 = 127.5, rounded to 128.
  EXPECT_EQ(red(knocked), 0);
  EXPECT_EQ(alpha(knocked), 128);

  // The same attributes as a dictionary.
  const HostDictionarySuite* dict = acquire<HostDictionarySuite>();
  HostDictionaryRef dh = nullptr;
  ASSERT_EQ(dict->CreateDictionary(&dh), 0);
  ASSERT_EQ(blend->GetArtAttrs(h(front), dh), 0);
  double opacity = 0;
  ASSERT_EQ(dict->GetRealEntry(dh, dict->Key("Opacity"), &opacity), 0);
  EXPECT_EQ(opacity, 0.5);
  HostBool hasMask = 1;
  ASSERT_EQ(dict->GetBooleanEntry(dh, dict->Key("Has Opacity Mask"), &hasMask), 0);
  EXPECT_EQ(hasMask, 0);
  // Changes one entry before the attributes go to the other square. Mode 2 there shows the edit
  // was read, and opacity 0.5 shows the value taken from the front square came along.
  ASSERT_EQ(dict->SetIntegerEntry(dh, dict->Key("Mode"), 2), 0);
  ASSERT_EQ(blend->SetArtAttrs(h(back), dh), 0);
  EXPECT_EQ(blend->GetBlendingMode(h(back)), 2);
  EXPECT_EQ(blend->GetOpacity(h(back)), 0.5);
  const HostCountedObjectSuite* counted = acquire<HostCountedObjectSuite>();
  counted->Release(dh);
}

TEST_F(StyleSuites, OpacityMasksShowTheArtThroughTheirLuminance) {
  ArtRef a = square(0, 0, 100);
  fill(a, rgb(0, 0, 1));
  // A marker that is not null, so the null expected for art without a mask has to be written by
  // the suite. Having no mask is not an error: the call still answers 0.
  HostMaskRef mask = reinterpret_cast<HostMaskRef>(1);
  ASSERT_EQ(masks->GetMask(h(a), &mask), 0);
  EXPECT_EQ(mask, nullptr);
  ASSERT_EQ(masks->CreateMask(h(a)), 0);
  ASSERT_EQ(masks->GetMask(h(a), &mask), 0);
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(blend->HasOpacityMask(h(a)), 1);
  EXPECT_EQ(masks->GetMaskedArt(mask), h(a));
  EXPECT_EQ(masks->GetClipping(mask), 1);
  EXPECT_EQ(masks->GetLinked(mask), 1);
  EXPECT_EQ(pixel(25, 50), 0u);  // an empty clipping mask hides everything

  // White on the left half of the mask art: the left shows, the right does not.
  ArtRef maskArt = ArtRef::fromBits(reinterpret_cast<uintptr_t>(masks->GetArt(mask)));
  ASSERT_TRUE(m.valid(maskArt));
  ArtRef white;
  ASSERT_EQ(m.newArtIn(d, ArtType::Path, PaintOrder::InsideOnTop, maskArt, white), 0);
  std::vector<Segment> s;
  for (Point p : {Point{0, 0}, Point{50, 0}, Point{50, 100}, Point{0, 100}})
    s.push_back({p, p, p, true});
  m.setSegmentCount(white, 4);
  m.setSegments(white, 0, 4, s.data());
  m.setClosed(white, true);
  fill(white, rgb(1, 1, 1));
  EXPECT_EQ(pixel(25, 50), 0xff0000ffu);
  EXPECT_EQ(pixel(75, 50), 0u);
  // White has luminance 1, so inverted it shows 1 - 1 = 0 of the art on the left.
  ASSERT_EQ(masks->SetInverted(mask, 1), 0);
  EXPECT_EQ(pixel(25, 50), 0u);
  ASSERT_EQ(masks->SetInverted(mask, 0), 0);
  // Without clipping, what lies outside the mask's art shows.
  HostPathStyle black = filled(rgb(0, 0, 0));
  ASSERT_EQ(ps->SetPathStyle(h(white), &black), 0);
  ASSERT_EQ(m.setSegments(white, 0, 4, s.data()), 0);
  ASSERT_EQ(masks->SetClipping(mask, 0), 0);
  // Black has luminance 0 and hides the left half. The right half has no mask art over it and
  // shows because clipping is off.
  EXPECT_EQ(pixel(25, 50), 0u);
  EXPECT_EQ(pixel(75, 50), 0xff0000ffu);

  // Copy gives another art the same mask art and options; a deleted mask's reference dies.
  ArtRef b = square(0, 0, 10);
  ASSERT_EQ(masks->Copy(h(a), h(b)), 0);
  HostMaskRef copied = nullptr;
  ASSERT_EQ(masks->GetMask(h(b), &copied), 0);
  // A new mask clips, as checked above, so this 0 can only have come from the copied options.
  EXPECT_EQ(masks->GetClipping(copied), 0);
  EXPECT_EQ(m.children(m.maskOf(b)).size(), 1u);
  // AddRef answers 2, so the reference from GetMask was the one already held. Release takes the
  // count back to 1, and the reference is still held when the mask is deleted below.
  EXPECT_EQ(masks->AddRef(mask), 2);
  EXPECT_EQ(masks->Release(mask), 1);
  ASSERT_EQ(masks->DeleteMask(h(a)), 0);
  // The held reference can still be asked after the deletion, and it answers that there is no art.
  EXPECT_EQ(masks->GetArt(mask), nullptr);
  EXPECT_EQ(blend->HasOpacityMask(h(a)), 0);
  EXPECT_EQ(pixel(75, 50), 0xff0000ffu);

  // Disposing of a mask's art leaves its art without a mask: deleting the mask afterwards
  // frees nothing twice, and two new objects get slots of their own.
  const ArtRef copiedArt = m.maskOf(b);
  ASSERT_TRUE(m.valid(copiedArt));
  ASSERT_EQ(m.disposeArt(copiedArt), 0);
  EXPECT_FALSE(m.maskOf(b));
  EXPECT_EQ(blend->HasOpacityMask(h(b)), 0);
  // Deleting the mask of art that has none any more is answered with success.
  ASSERT_EQ(masks->DeleteMask(h(b)), 0);
  const ArtRef first = square(20, 20, 5);
  const ArtRef second = square(30, 30, 5);
  EXPECT_FALSE(first == second);
  EXPECT_TRUE(m.valid(first) && m.valid(second));
}

TEST_F(StyleSuites, ASavedDocumentKeepsStylesTransparencyAndMasks) {
  ArtRef a = square(10, 10, 40);
  HostColor cmyk{};
  cmyk.kind = colorkind::kFour;
  // expectSameColor compares these bytes exactly, so the saved text must carry enough digits to
  // give back the same doubles.
  cmyk.c.four = {0.1, 0.7, 0.3, 0.05};
  HostPathStyle s = filled(cmyk);
  s.fill.overprint = 1;
  s.resolution = 150;
  ASSERT_EQ(ps->SetPathStyle(h(a), &s), 0);
  ASSERT_EQ(blend->SetBlendingMode(h(a), 8), 0);
  ASSERT_EQ(masks->CreateMask(h(a)), 0);
  HostMaskRef mask = nullptr;
  ASSERT_EQ(masks->GetMask(h(a), &mask), 0);
  // The options are set against the defaults of a new mask, which clips and is not inverted; a
  // saved file that lost them would open with other values.
  ASSERT_EQ(masks->SetClipping(mask, 0), 0);
  ASSERT_EQ(masks->SetInverted(mask, 1), 0);
  Pixels before = renderPixels(m, d, 1);

  std::vector<std::string> warnings;
  std::string error;
  // The first document stays open, so the reopened one is a second document beside it and is
  // rendered on its own below.
  DocRef again = openSvgText(m, svgText(m, d), "again", warnings, error);
  ASSERT_TRUE(again) << error;
  ArtRef b = m.firstChild(m.layerGroup(m.layers(again).at(0)));
  HostPathStyle back = style(b);
  expectSameColor(back.fill.color, cmyk);
  EXPECT_EQ(back.fill.overprint, 1);
  EXPECT_EQ(back.resolution, 150);
  EXPECT_EQ(blend->GetBlendingMode(h(b)), 8);
  HostMaskRef mb = nullptr;
  ASSERT_EQ(masks->GetMask(h(b), &mb), 0);
  EXPECT_EQ(masks->GetClipping(mb), 0);
  EXPECT_EQ(masks->GetInverted(mb), 1);
  // Compares the full pixel buffers of both documents at the same scale, with no tolerance.
  EXPECT_EQ(renderPixels(m, again, 1).argb, before.argb);
}

}  // namespace
