// The Stipple effect in the headless host: the dots of a black and a grey square, the seed
// kept in the instance, white art, and the parameter and colour messages.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <utility>
#include <variant>
#include <vector>

#include <lodepng.h>

#include "HostLog.h"
#include "HostSuiteFixture.h"
#include "OwnAppData.h"
#include "TempFolder.h"
#include "host/ActionSuites.h"
#include "host/ArtSuites.h"
#include "host/HostAppSuites.h"
#include "host/DictionarySuites.h"
#include "host/HostUISuites.h"
#include "qxhost/Actions.h"
#include "qxhost/App.h"
#include "qxhost/Document.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

namespace {

namespace doc = qxhost::doc;
namespace fx = qxhost::fx;

// Two views of the same art meet in this fixture: the plug-in suites take a HostArtHandle, the
// model takes a doc::ArtRef. Tests draw and restyle through the suites, run the effect through fx,
// then read the rendered result back through both.
class DotsmithStipple : public qxtest::HostSuiteTest {
 protected:
  // The module has to load before startAll can start it, and the document is opened after that. A
  // failed ASSERT here makes gtest skip the test body, so the tests use module, path and pathStyle
  // without checking them again.
  void SetUp() override {
    module = host.load(DOTSMITH_MODULE);
    ASSERT_NE(module, nullptr);
    ASSERT_EQ(host.startAll(), 0);
    openDocument("stipple", 300, 300);
    acquire(pathStyle);
    acquire(path);
  }
  // A test may already have called shutdownAll itself to look at what shut-down stores, so this
  // call can be the second one.
  void TearDown() override {
    host.shutdownAll();
    fx::reset();
    HostSuiteTest::TearDown();
  }
  // The handle's own bits are the reference's bits, so the way back is a plain cast of bits(), as
  // segs does.
  static doc::ArtRef ref(HostArtHandle a) {
    return doc::ArtRef::fromBits(reinterpret_cast<uint64_t>(a));
  }
  // A square filled with grey `ink` (1 black), no stroke.
  HostArtHandle square(double x, double y, double side, double ink) {
    HostArtHandle a = newSquare(x, y, side);
    HostPathStyle s{};
    HostBool advanced = 0;
    // The current style is read first, so the fields not set below keep the values the new square
    // had.
    pathStyle->GetPathStyle(a, &s, &advanced);
    s.fillPaint = 1;
    s.fill.color.kind = colorkind::kGray;
    s.fill.color.c.gray = ink;
    s.strokePaint = 0;
    EXPECT_EQ(pathStyle->SetPathStyle(a, &s), 0);
    return a;
  }
  // Only these three keys are set, as doubles; the effect has to supply the rest. Each call makes
  // a new dictionary, so a test can add keys without touching another test's or instance's
  // parameters.
  doc::DictRef params(double dotsize, double density, double quality) {
    doc::Model& m = doc::Model::current();
    doc::DictRef d = m.newDictionary();
    m.set(d, "dotsize", doc::Value(dotsize));
    m.set(d, "density", doc::Value(density));
    m.set(d, "quality", doc::Value(quality));
    return d;
  }
  // Every path of the art's rendered appearance, front to back.
  std::vector<doc::ArtRef> dots(doc::ArtRef art) {
    std::vector<doc::ArtRef> out;
    collect(fx::appearance(art), out);
    return out;
  }
  // Depth first, a path before its children. Art whose type cannot be read ends its branch. Every
  // path counts, so the source square or a clip mask is in the list too when the appearance holds
  // one.
  void collect(doc::ArtRef a, std::vector<doc::ArtRef>& out) {
    doc::Model& m = doc::Model::current();
    doc::ArtType t{};
    if (m.artType(a, t) != 0) return;
    if (t == doc::ArtType::Path) out.push_back(a);
    for (doc::ArtRef c : m.children(a)) collect(c, out);
  }
  std::vector<HostPathSegment> segs(doc::ArtRef a) {
    const auto h = reinterpret_cast<HostArtHandle>(a.bits());
    // Starting from 0 means a path without segments gives an empty vector, and GetPathSegments is
    // not asked to fill a null buffer.
    int16_t n = 0;
    path->GetPathSegmentCount(h, &n);
    std::vector<HostPathSegment> s(static_cast<size_t>(n));
    if (n) path->GetPathSegments(h, 0, n, s.data());
    return s;
  }
  // A dot's four segments run top, right, bottom, left. With the left point at 48 and the right
  // one at 52 the centre is at 50. The indexes are not checked here, so each path in the
  // appearance must have four segments.
  std::vector<std::pair<double, double>> centres(doc::ArtRef art) {
    std::vector<std::pair<double, double>> out;
    for (doc::ArtRef d : dots(art)) {
      const auto s = segs(d);
      out.emplace_back((s[1].p.h + s[3].p.h) / 2, (s[0].p.v + s[2].p.v) / 2);
    }
    return out;
  }

  // Being a member, it is constructed before SetUp and destroyed after TearDown, so it still
  // exists while shutdownAll runs.
  qxtest::OwnAppData appData;
  qxhost::Module* module = nullptr;
  const HostPathStyleSuite* pathStyle = nullptr;
  const HostPathSuite* path = nullptr;
};

TEST_F(DotsmithStipple, BlackSquareBecomesRoundDotsOfTheEstimatedCount) {
  HostArtHandle a = square(50, 50, 100, 1);
  ASSERT_EQ(fx::applyEffect(ref(a), "BRVGStipple", params(4, 50, 3), false), 0);
  const std::vector<doc::ArtRef> d = dots(ref(a));
  ASSERT_FALSE(d.empty()) << qxtest::logText(host);
  // 10,000 square points of black over dots of radius 2, at half density: the area over a
  // dot's area, times 0.957 (the raster may gain a pixel row on each side).
  const double expected = 10000 / (std::numbers::pi * 4) * 0.957 * 0.5;
  // 10000 / 12.566 is about 796 dots for full cover, 762 after the 0.957 and 381 at half density.
  // The 5 per cent margin accepts 362 to 399.
  EXPECT_NEAR(static_cast<double>(d.size()), expected, expected * 0.05);
  for (doc::ArtRef dot : d) {
    const auto s = segs(dot);
    ASSERT_EQ(s.size(), 4u);
    // Diameter 4; inside the square; filled black ink, no stroke.
    EXPECT_NEAR(s[0].p.v - s[2].p.v, 4, 1e-9);
    // The square spans 50 to 150 across. The bounds leave 2 points more on each side, one dot
    // radius, so a dot centred on the edge passes.
    EXPECT_GE(s[3].p.h, 48);
    EXPECT_LE(s[1].p.h, 152);
    EXPECT_FALSE(s[0].corner);
  }
  HostPathStyle st{};
  HostBool advanced = 0;
  pathStyle->GetPathStyle(reinterpret_cast<HostArtHandle>(d.front().bits()), &st, &advanced);
  EXPECT_EQ(st.fillPaint, 1);
  EXPECT_EQ(st.strokePaint, 0);
  // The parameters name no colour, so this is the effect's default: full black ink in four
  // colours, with overprint on.
  EXPECT_EQ(st.fill.color.kind, colorkind::kFour);
  EXPECT_EQ(st.fill.color.c.four.black, 1.0);
  EXPECT_EQ(st.fill.overprint, 1);
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

TEST_F(DotsmithStipple, TheStoredSeedGivesTheSameDotsAgain) {
  HostArtHandle a = square(40, 40, 80, 0.6);
  ASSERT_EQ(fx::applyEffect(ref(a), "BRVGStipple", params(3, 60, 3), false), 0);
  const auto first = centres(ref(a));
  ASSERT_FALSE(first.empty());
  const std::vector<fx::Instance> list = fx::instances(ref(a));
  ASSERT_EQ(list.size(), 1u);
  // The seed is in the instance's info dictionary, not among its params. None was passed in, so
  // finding one shows that the effect stored it.
  const doc::Value* seed = doc::Model::current().get(list[0].info, "seed");
  ASSERT_NE(seed, nullptr);
  ASSERT_EQ(fx::render(ref(a)), 0);
  // The vectors are compared exactly and in order: the second rendering has to repeat the sequence
  // of the dots as well as their places.
  EXPECT_EQ(centres(ref(a)), first);
}

TEST_F(DotsmithStipple, GreyGetsFewerDotsThanBlackAndWhiteNone) {
  HostArtHandle black = square(10, 10, 100, 1);
  HostArtHandle grey = square(150, 10, 100, 0.25);
  HostArtHandle white = square(10, 150, 100, 0);
  for (HostArtHandle a : {black, grey, white})
    ASSERT_EQ(fx::applyEffect(ref(a), "BRVGStipple", params(4, 50, 3), false), 0);
  const double b = static_cast<double>(dots(ref(black)).size());
  const double g = static_cast<double>(dots(ref(grey)).size());
  // A quarter of the ink should give a quarter of the dots, with ratios from 0.20 to 0.30
  // accepted. Had neither square any dots, 0 / 0 would be NaN and the check would fail.
  EXPECT_NEAR(g / b, 0.25, 0.05);
  // Not even the white square itself may remain in the appearance, since dots would list it as a
  // path.
  EXPECT_TRUE(dots(ref(white)).empty());
}

TEST_F(DotsmithStipple, ScalingScalesTheDotSize) {
  HostArtHandle a = square(50, 50, 60, 1);
  ASSERT_EQ(fx::applyEffect(ref(a), "BRVGStipple", params(3, 30, 2), false), 0);
  ASSERT_EQ(fx::scaleArt(ref(a), 2), 0);
  const std::vector<fx::Instance> list = fx::instances(ref(a));
  const doc::Value* size = doc::Model::current().get(list[0].params, "dotsize");
  ASSERT_NE(size, nullptr);
  // The factor 2 is written into the stored parameter, 3 becoming 6. std::get also demands that
  // the value is still a double; another type would throw.
  EXPECT_EQ(std::get<double>(*size), 6);
  doc::DictRef out = doc::Model::current().newDictionary();
  // A blend halfway between dot sizes 2 and 6 with quality 3 and 4: 4 and a real 3.5.
  doc::DictRef s = params(2, 30, 3), e = params(6, 30, 4);
  ASSERT_EQ(fx::interpolateParameters("BRVGStipple", s, e, out, 0.5), 0);
  // A missing key and a value of another type both give -1, so a blend that stored the integer 4
  // would fail as well.
  auto real = [&](const char* k) {
    const doc::Value* v = doc::Model::current().get(out, k);
    return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : -1.0;
  };
  EXPECT_EQ(real("dotsize"), 4);
  EXPECT_EQ(real("quality"), 3.5);
}

TEST_F(DotsmithStipple, SampledColoursComeFromTheArt) {
  HostArtHandle a = square(50, 50, 80, 1);
  HostPathStyle s{};
  HostBool advanced = 0;
  pathStyle->GetPathStyle(a, &s, &advanced);
  s.fill.color.kind = colorkind::kThree;
  s.fill.color.c.three = {1, 0, 0};
  ASSERT_EQ(pathStyle->SetPathStyle(a, &s), 0);
  doc::DictRef p = params(4, 40, 2);
  doc::Model::current().set(p, "colorsampled", doc::Value(true));
  ASSERT_EQ(fx::applyEffect(ref(a), "BRVGStipple", p, false), 0);
  const std::vector<doc::ArtRef> d = dots(ref(a));
  ASSERT_FALSE(d.empty());
  // The bound below is worked out in integers, multiplying first: 85 dots need 85 * 9 / 10 = 76
  // red ones.
  int red = 0;
  for (doc::ArtRef dot : d) {
    HostPathStyle st{};
    pathStyle->GetPathStyle(reinterpret_cast<HostArtHandle>(dot.bits()), &st, &advanced);
    // The && chain is evaluated before +=, so each dot adds 0 or 1, and the red and green values
    // are read only once the kind is known to be three-colour.
    red += st.fill.color.kind == colorkind::kThree && st.fill.color.c.three.red == 1 &&
           st.fill.color.c.three.green == 0;
  }
  // In an RGB document each dot takes the art's colour under it (the edge pixels blend).
  EXPECT_GE(red, static_cast<int>(d.size()) * 9 / 10);
}

// A four-colour dot colour of no ink at all (white) never overprints, whatever its stored
// flag says; any ink keeps the flag.
TEST_F(DotsmithStipple, WhiteFourColourDotsNeverOverprint) {
  const HostDictionarySuite* dict = acquire<HostDictionarySuite>();
  const HostEntrySuite* entry = acquire<HostEntrySuite>();
  const struct {
    double cyan, black;
    HostBool overprint;
  } cases[] = {{0, 0, 0}, {0.2, 0, 1}, {0, 0.5, 1}};
  for (const auto& c : cases) {
    HostArtHandle a = square(50, 50, 40, 1);
    const doc::DictRef d = params(4, 30, 2);
    // The suites name a dictionary by its model bits with bit 62 set. Through this handle the
    // colour goes into the same dictionary that d refers to, which is then given to applyEffect.
    const auto handle =
        reinterpret_cast<HostDictionaryRef>(static_cast<uintptr_t>(d.bits() | (uint64_t{1} << 62)));
    HostFillStyle ink{};
    ink.color.kind = colorkind::kFour;
    ink.color.c.four = {c.cyan, 0, 0, c.black};
    // The flag is stored as 1 in all three cases, so a result of 0 for the first can only come
    // from its lack of ink.
    ink.overprint = 1;
    HostEntryRef e = entry->FromFillStyle(&ink);
    ASSERT_EQ(dict->Set(handle, dict->Key("color"), e), 0);
    // The entry belongs to the test and is released once Set has taken it. Releasing it earlier
    // would pass Set an entry already given up.
    entry->Release(e);
    ASSERT_EQ(fx::applyEffect(ref(a), "BRVGStipple", d, false), 0);
    const std::vector<doc::ArtRef> made = dots(ref(a));
    ASSERT_FALSE(made.empty()) << c.cyan << " " << c.black;
    for (doc::ArtRef dot : made) {
      HostPathStyle st{};
      HostBool advanced = 0;
      pathStyle->GetPathStyle(reinterpret_cast<HostArtHandle>(dot.bits()), &st, &advanced);
      ASSERT_EQ(st.fill.color.kind, colorkind::kFour);
      ASSERT_EQ(st.fill.overprint, c.overprint) << c.cyan << " " << c.black;
    }
  }
}

TEST_F(DotsmithStipple, AdjustColorsChangesTheFixedColourUnlessTheHostSaysNot) {
  HostArtHandle a = square(50, 50, 60, 1);
  ASSERT_EQ(fx::applyEffect(ref(a), "BRVGStipple", params(4, 30, 2), false), 0);
  // This is the instance's own dictionary, so the red put into it below is the colour that
  // adjustColors finds.
  const doc::DictRef stored = fx::instances(ref(a))[0].params;
  // The suites' handle of a model dictionary: its reference tagged as a dictionary.
  const auto handle = reinterpret_cast<HostDictionaryRef>(
      static_cast<uintptr_t>(stored.bits() | (uint64_t{1} << 62)));
  const HostDictionarySuite* dict = acquire<HostDictionarySuite>();
  const HostEntrySuite* entry = acquire<HostEntrySuite>();
  HostFillStyle red{};
  red.color.kind = colorkind::kThree;
  red.color.c.three = {1, 0, 0};
  HostEntryRef e = entry->FromFillStyle(&red);
  ASSERT_EQ(dict->Set(handle, dict->Key("color"), e), 0);
  entry->Release(e);
  // The callback replaces the three components and leaves the kind alone, which fits because the
  // stored colour is a three-colour one. Setting altered reports the change.
  auto toBlue = [](HostColor* c, void*, HostErr*, HostBool* altered) {
    c->c.three = {0, 0, 1};
    *altered = 1;
  };
  // Each call fetches the entry anew, so it sees what adjustColors left in the dictionary and not
  // an earlier copy.
  auto blue = [&]() {
    HostEntryRef got = nullptr;
    EXPECT_EQ(dict->Get(handle, dict->Key("color"), &got), 0);
    HostFillStyle f{};
    entry->ToFillStyle(got, &f);
    entry->Release(got);
    return f.color.c.three.blue;
  };
  // It starts as true so that the first call has to clear it; the second call then has to set it
  // again.
  bool modified = true;
  // With the flag 0x20 the callback's blue must not reach the dictionary; with 0, below, it must.
  ASSERT_EQ(fx::adjustColors(ref(a), toBlue, nullptr, 0x20, &modified), 0);
  EXPECT_FALSE(modified);
  EXPECT_EQ(blue(), 0);
  ASSERT_EQ(fx::adjustColors(ref(a), toBlue, nullptr, 0, &modified), 0);
  EXPECT_TRUE(modified);
  EXPECT_EQ(blue(), 1);
}

// A stipple of tiny dots over a black square costs far above the warning's bound (about
// 48,700 dots: 0.5 x (487)^1.5 / 15 is near 360). Abort keeps the square as it is; the
// dialog draws its warning sign; "Don't show again" ticked before Abort silences the
// warning, which the preference keeps at shut-down.
TEST_F(DotsmithStipple, TheSlowWarningAbortsAndItsBoxSilencesIt) {
  qxtest::TempFolder dir("dotsmith-warning");
  const std::filesystem::path shot = dir.path() / "warning.png";
  HostArtHandle a = square(50, 50, 100, 1);
  // Answers are queued before the effect runs, because the dialog opens inside applyEffect or
  // render and takes them from there.
  auto queue = [&](const std::string& lines) {
    qxhost::Scenario sc;
    qxhost::ui::addUICommands(sc);
    EXPECT_TRUE(sc.run(host, lines));
  };
  // The picture is saved before the click on item 2, since that click, Abort, closes the dialog.
  queue("dialog-answer Stipple | 1 | save " + shot.string() +
        "\n"
        "dialog-answer Stipple | 2 | click\n");
  // Dots of radius 0.25 cover 0.196 square points each: 10000 / 0.196 * 0.957 gives the 48,700
  // dots. applyEffect still returns 0 when the user aborts.
  ASSERT_EQ(fx::applyEffect(ref(a), "BRVGStipple", params(0.5, 100, 3), false), 0);
  EXPECT_EQ(qxhost::ui::takeModalFailures(), std::vector<std::string>{});
  EXPECT_LE(dots(ref(a)).size(), 1u) << "only the square itself";
  std::vector<unsigned char> rgba;
  unsigned w = 0, h = 0;
  ASSERT_EQ(lodepng::decode(rgba, w, h, shot.string()), 0u);
  size_t amber = 0;  // the sign's fill, (242, 194, 0)
  // Four bytes a pixel. Writing i + 3 < size avoids size() - 3, which would wrap round for an
  // empty picture. Only exact matches count, so blended edge pixels of the sign are left out.
  for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    amber += rgba[i] == 242 && rgba[i + 1] == 194 && rgba[i + 2] == 0;
  EXPECT_GT(amber, 100u) << "no warning sign drawn";

  // The box, item 3, was not ticked the first time, so the warning opens again for this rendering.
  // It has to be ticked before Abort ends the dialog.
  queue("dialog-answer Stipple | 3 | click\ndialog-answer Stipple | 2 | click\n");
  ASSERT_EQ(fx::render(ref(a)), 0);
  EXPECT_EQ(qxhost::ui::takeModalFailures(), std::vector<std::string>{});
  EXPECT_LE(dots(ref(a)).size(), 1u);
  // Shut down here and not only in TearDown, because the preference is read after the plug-in has
  // stored it.
  host.shutdownAll();
  const HostPreferenceSuite* prefs = nullptr;
  acquire(prefs, kHostPreferenceSuite, kHostPreferenceSuiteVersion);
  // 7 is neither true nor false, so a call that leaves the variable unwritten cannot pass for a
  // stored 0.
  HostBool show = 7;
  prefs->GetBooleanPreference("Dotsmith", "StippleShowWarnings", &show);
  EXPECT_EQ(show, 0);
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

// The Object Utilities and Select items with the host's automatic enabling, and the
// recordable action with its two keys.
TEST_F(DotsmithStipple, SelectItemsAndTheirActionAreRegistered) {
  namespace app = qxhost::app;
  const app::MenuItemState* variants = app::menuItem(app::findMenuItem("StippleSymbolVariants"));
  ASSERT_NE(variants, nullptr);
  EXPECT_EQ(variants->group, app::findMenuGroup("Object Utilities"));
  EXPECT_EQ(variants->autoUpdate.action, kHostAutoEnable);
  EXPECT_EQ(variants->autoUpdate.selected, static_cast<int32_t>(0xFFFFFFFF));
  EXPECT_EQ(variants->autoUpdate.notSelected, 0x300);
  EXPECT_EQ(variants->autoUpdate.ifTrue, 0);
  const app::MenuItemState* effects = app::menuItem(app::findMenuItem("Dotsmith SelectLE"));
  ASSERT_NE(effects, nullptr);
  EXPECT_EQ(effects->group, app::findMenuGroup("SelectExternal"));
  EXPECT_EQ(std::u16string(effects->text), u"Dotsmith Effects");
  EXPECT_EQ(effects->autoUpdate.action, kHostAutoEnable);
  // The two masks joined by | give 0 only when both are 0.
  EXPECT_EQ(effects->autoUpdate.selected | effects->autoUpdate.notSelected, 0);
  EXPECT_EQ(effects->autoUpdate.ifTrue, 0x40);
  // The checks inside the loop would pass unseen if the event were missing; the count demands it
  // exactly once.
  int found = 0;
  for (const qxhost::actions::RegisteredEvent& e : qxhost::actions::registeredEvents()) {
    if (e.name != "brivel_dotsmith_selecteffects") continue;
    ++found;
    EXPECT_EQ(e.localized, "Dotsmith");
    ASSERT_EQ(e.keys.size(), 2u);
    EXPECT_EQ(e.keys[0].key, hostActionCode("cmnd"));
    EXPECT_EQ(e.keys[0].name, "Select Effects");
    EXPECT_EQ(e.keys[0].type, kHostActionString);
    EXPECT_TRUE(e.keys[0].shown);
    EXPECT_EQ(e.keys[1].key, hostActionCode("code"));
    EXPECT_EQ(e.keys[1].type, kHostActionInteger);
    EXPECT_FALSE(e.keys[1].shown);
  }
  EXPECT_EQ(found, 1);
}

// "Dotsmith Effects" selects the art with a Stipple, not a plain square nor a stippled one
// that is hidden; recorded, the action selects the same when played back, and a 'code'
// other than 1 selects nothing.
TEST_F(DotsmithStipple, DotsmithEffectsSelectsAndPlaysBack) {
  const HostArtSuite* art = acquire<HostArtSuite>();
  const HostActionManagerSuite* actions = acquire<HostActionManagerSuite>();
  ASSERT_NE(actions, nullptr);
  HostArtHandle stippled = square(20, 20, 60, 1);
  HostArtHandle plain = square(120, 20, 60, 1);
  HostArtHandle hidden = square(20, 120, 60, 1);
  for (HostArtHandle a : {stippled, hidden})
    ASSERT_EQ(fx::applyEffect(ref(a), "BRVGStipple", params(4, 50, 3), false), 0);
  ASSERT_EQ(art->SetArtUserAttr(hidden, hostart::kHidden, hostart::kHidden), 0);
  // The plain square starts out selected, so the command has to clear the old selection as well as
  // add the stippled art.
  ASSERT_EQ(art->SetArtUserAttr(plain, hostart::kSelected, hostart::kSelected), 0);
  auto selected = [&] {
    std::vector<bool> out;
    for (HostArtHandle a : {stippled, plain, hidden}) {
      int32_t attr = 0;
      art->GetArtUserAttr(a, hostart::kSelected, &attr);
      out.push_back(attr != 0);
    }
    return out;
  };
  // Recording is on only around the menu command, after emptying the list, so the single event
  // expected below is that command's.
  qxhost::actions::clearRecorded();
  qxhost::actions::setRecording(true);
  qxhost::Scenario sc;
  EXPECT_TRUE(sc.run(host, "menu Dotsmith SelectLE\n"));
  qxhost::actions::setRecording(false);
  EXPECT_EQ(selected(), (std::vector<bool>{true, false, false}));
  ASSERT_EQ(qxhost::actions::recorded().size(), 1u);
  EXPECT_EQ(qxhost::actions::recorded()[0].event, "brivel_dotsmith_selecteffects");

  // The selection is turned round, stippled off and plain on, so playback has to change both to
  // pass. The second argument names the attribute, the third gives its new value.
  ASSERT_EQ(art->SetArtUserAttr(stippled, hostart::kSelected, 0), 0);
  ASSERT_EQ(art->SetArtUserAttr(plain, hostart::kSelected, hostart::kSelected), 0);
  EXPECT_EQ(qxhost::actions::playRecorded(), 0);
  EXPECT_EQ(selected(), (std::vector<bool>{true, false, false}));

  // After the playback only the stippled square is selected. Clearing it leaves nothing selected,
  // so anything that code 2 selected would show.
  ASSERT_EQ(art->SetArtUserAttr(stippled, hostart::kSelected, 0), 0);
  HostActionParamValue params = nullptr;
  ASSERT_EQ(actions->NewActionParamValue(&params), 0);
  actions->SetInteger(params, hostActionCode("code"), 2);
  EXPECT_EQ(actions->PlayActionEvent("brivel_dotsmith_selecteffects", 0, params), 0);
  // The test made the parameter block and deletes it, once the event has been played.
  actions->DeleteActionParamValue(params);
  EXPECT_EQ(selected(), (std::vector<bool>{false, false, false}));
  qxhost::actions::clearRecorded();
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
}

}  // namespace

// Clip to Object: the dots go into a clip group whose topmost child, the mask, is the
// outline of what the art paints (here the square itself); without it the dots stand alone.
TEST_F(DotsmithStipple, ClipToObjectMasksTheDotsWithTheArtsOutline) {
  host.broadcast("AI Application Started Notifier");
  doc::Model& m = doc::Model::current();
  HostArtHandle a = square(40, 40, 120, 1);
  doc::DictRef p = params(4, 30, 2);
  m.set(p, "cliptoobject", doc::Value(true));
  ASSERT_EQ(fx::applyEffect(ref(a), "BRVGStipple", p, false), 0);
  const doc::ArtRef shown = fx::appearance(ref(a));
  ASSERT_TRUE(shown);
  // The styled art holds the result: one clip group.
  std::vector<doc::ArtRef> clips;
  // A std::function, because the lambda calls itself by name. It also goes down into a clip group
  // it has found, so nested ones would be counted too.
  std::function<void(doc::ArtRef)> find = [&](doc::ArtRef x) {
    bool c = false;
    doc::ArtType t{};
    // The order matters: clipped is asked only for groups, and c is read only after that call has
    // succeeded.
    if (m.artType(x, t) == 0 && t == doc::ArtType::Group && m.clipped(x, c) == 0 && c)
      clips.push_back(x);
    for (doc::ArtRef k : m.children(x)) find(k);
  };
  find(shown);
  ASSERT_EQ(clips.size(), 1u) << qxtest::logText(host);
  const std::vector<doc::ArtRef> kids = m.children(clips[0]);
  ASSERT_EQ(kids.size(), 2u);
  uint32_t attrs = 0;
  ASSERT_EQ(m.userAttrs(kids.front(), 0x1000, attrs), 0);
  EXPECT_EQ(attrs & 0x1000, 0x1000u) << "the topmost child is the mask";
  doc::Rect box{};
  ASSERT_EQ(m.artBounds(kids.front(), 0, box), 0);
  EXPECT_NEAR(box.left, 40, 0.5);
  EXPECT_NEAR(box.right, 160, 0.5);
  // The height is top minus bottom because the vertical axis points upwards. The square runs from
  // 40 to 160, 120 points each way.
  EXPECT_NEAR(box.top - box.bottom, 120, 0.5);
  EXPECT_GT(dots(ref(a)).size(), 100u);
  EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);

  // The parameter is changed in the stored instance itself; the appearance follows only at the
  // next render.
  m.set(fx::instances(ref(a))[0].params, "cliptoobject", doc::Value(false));
  ASSERT_EQ(fx::render(ref(a)), 0);
  // find appends to clips, so the group from the first rendering has to go before searching again.
  clips.clear();
  find(fx::appearance(ref(a)));
  EXPECT_TRUE(clips.empty());
}
