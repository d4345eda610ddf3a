// Saving a gradient as a swatch against the headless host: the duplicate found by equal
// stops, the host's next gradient name proposed, cancelling either dialog making nothing,
// stops naming one missing spot colour making it once, the swatch going into a selected
// group that takes gradients, and a host that makes no gradient reported as a failure.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "HostSuiteFixture.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "tracewise/gradients/GradientHost.h"
#include "tracewise/gradients/GradientSwatchSave.h"
#include "tracewise/gradients/SwatchDialogs.h"

namespace {

using tracewise::GradientModel;
using tracewise::GradientStop;
using Names = std::vector<std::u16string>;

class GradientSwatchSave : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("swatches", 200, 200);
    acquire(sAIGradient);
    acquire(sAICustomColor);
    acquire(sAIColorConversion);
    acquire(sAISwatchList);
    acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    acquire(suites.groups);
    acquire(suites.libraries);
    suites.list = sAISwatchList;
    pluginbase::colorEnvironment().documentColorModel = 1;
  }
  void TearDown() override {
    sAIGradient = nullptr;
    sAICustomColor = nullptr;
    sAIColorConversion = nullptr;
    sAISwatchList = nullptr;
    sAIUnicodeString = nullptr;
    HostSuiteTest::TearDown();
  }
  static GradientModel redToBlue() {
    GradientModel m;
    for (int i = 0; i < 2; ++i) {
      GradientStop s;
      s.reset();
      s.rampPoint = i * 1000;
      s.color.kind = colorkind::kThree;
      s.color.setComponent(0, i == 0 ? 1 : 0);
      s.color.setComponent(2, i == 0 ? 0 : 1);
      m.stops.push_back(s);
    }
    return m;
  }
  int32_t swatchCount() {
    HostSwatchListRef list = nullptr;
    int32_t n = 0;
    EXPECT_EQ(sAISwatchList->GetSwatchList(nullptr, &list), 0);
    EXPECT_EQ(sAISwatchList->CountSwatches(list, &n), 0);
    return n;
  }
  int32_t gradientCount() {
    int32_t n = 0;
    EXPECT_EQ(sAIGradient->CountGradients(&n), 0);
    return n;
  }
  std::u16string nameOf(HostGradientHandle g) {
    pluginbase::HostString s = pluginbase::HostString::fromPlatform("");
    EXPECT_EQ(sAIGradient->GetGradientName(g, s.get()), 0);
    const char16_t* text = nullptr;
    int32_t length = 0;
    EXPECT_EQ(sAIUnicodeString->GetUTF16(s.get(), &text, &length), 0);
    return std::u16string(text, static_cast<size_t>(length));
  }
  std::u16string swatchNameOf(HostSwatchRef swatch) {
    pluginbase::HostString s = pluginbase::HostString::fromPlatform("");
    EXPECT_EQ(sAISwatchList->GetSwatchName(swatch, s.get()), 0);
    const char16_t* text = nullptr;
    int32_t length = 0;
    EXPECT_EQ(sAIUnicodeString->GetUTF16(s.get(), &text, &length), 0);
    return std::u16string(text, static_cast<size_t>(length));
  }
  HostGradientHandle gradientOfSwatch(HostSwatchRef swatch) {
    HostColor c{};
    EXPECT_EQ(sAISwatchList->GetAIColor(swatch, &c), 0);
    EXPECT_EQ(c.kind, colorkind::kGradient);
    return c.c.gradient.gradient;
  }
  // Name dialog answering `answer` with `name`; the duplicate question answering `duplicate`.
  tracewise::SwatchSaveDialogs dialogs(int answer, std::u16string name, int duplicate = 1) {
    tracewise::SwatchSaveDialogs d;
    d.askName = [=, this](const std::u16string& proposed, const std::vector<std::u16string>&,
                          const std::vector<std::u16string>&, std::u16string& typed) {
      proposedSeen = proposed;
      typed = name;
      return answer;
    };
    d.askDuplicate = [=, this](const std::u16string& existing) {
      duplicateSeen = existing;
      return duplicate;
    };
    return d;
  }

  tracewise::SwatchSuites suites;
  std::u16string proposedSeen, duplicateSeen;
};

TEST_F(GradientSwatchSave, SavesNamedSwatchAndAsksAboutItsDuplicate) {
  GradientModel m = redToBlue();
  HostSwatchRef first = nullptr;
  ASSERT_EQ(tracewise::saveGradientAsSwatch(suites, m, first, dialogs(1, u"Sunrise")), 1);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(duplicateSeen.empty());  // nothing equal existed yet
  const HostGradientHandle g = gradientOfSwatch(first);
  EXPECT_EQ(g, m.gradient);
  EXPECT_EQ(nameOf(g), u"Sunrise");
  EXPECT_EQ(swatchNameOf(first), u"Sunrise");  // the Swatches panel shows the typed name
  GradientModel back;
  tracewise::readFromGradient(back, g);
  EXPECT_TRUE(back.equals(m));

  // The same stops again: the duplicate is named; OK makes a second swatch.
  const int32_t swatches = swatchCount();
  GradientModel again = redToBlue();
  std::u16string found;
  ASSERT_TRUE(tracewise::findDuplicateGradientSwatch(suites, again, found));
  EXPECT_EQ(found, u"Sunrise");
  HostSwatchRef second = nullptr;
  ASSERT_EQ(tracewise::saveGradientAsSwatch(suites, again, second, dialogs(1, u"Sunrise 2")), 1);
  EXPECT_EQ(duplicateSeen, u"Sunrise");
  EXPECT_EQ(swatchCount(), swatches + 1);
  EXPECT_NE(second, first);
}

TEST_F(GradientSwatchSave, CancellingEitherDialogMakesNothing) {
  GradientModel m = redToBlue();
  HostSwatchRef swatch = nullptr;
  ASSERT_EQ(tracewise::saveGradientAsSwatch(suites, m, swatch, dialogs(1, u"Kept")), 1);
  const int32_t swatches = swatchCount(), gradients = gradientCount();

  // The proposal is the host's next free name, asked of the host independently.
  pluginbase::HostString next = pluginbase::HostString::fromPlatform("");
  ASSERT_EQ(sAIGradient->NewGradientName(next.get()), 0);
  const char16_t* text = nullptr;
  int32_t length = 0;
  ASSERT_EQ(sAIUnicodeString->GetUTF16(next.get(), &text, &length), 0);

  for (auto [answer, duplicate] : {std::pair{2, 1}, std::pair{1, 2}}) {
    GradientModel copy = redToBlue();
    EXPECT_EQ(
        tracewise::saveGradientAsSwatch(suites, copy, swatch, dialogs(answer, u"Other", duplicate)),
        0);
    EXPECT_EQ(swatch, nullptr);
    EXPECT_EQ(proposedSeen, std::u16string(text, static_cast<size_t>(length)));
    EXPECT_EQ(swatchCount(), swatches);
    EXPECT_EQ(gradientCount(), gradients);
  }
}

TEST_F(GradientSwatchSave, StopsNamingAMissingSpotColourMakeItOnce) {
  GradientModel m = redToBlue();
  for (GradientStop& s : m.stops) {
    s.color.customColor = 1;  // known by name only, as the pockets file leaves it
    s.color.flags = 0x1;
    pluginbase::copyWide64(u"Signal Red", s.color.label);
  }
  m.stops[0].color.tint = 0.4;
  m.stops[1].color.tint = 0.8;
  int32_t before = 0;
  ASSERT_EQ(sAICustomColor->CountCustomColors(&before), 0);
  HostSwatchRef swatch = nullptr;
  ASSERT_EQ(tracewise::saveGradientAsSwatch(suites, m, swatch, dialogs(1, u"Spot ramp")), 1);
  int32_t after = 0;
  ASSERT_EQ(sAICustomColor->CountCustomColors(&after), 0);
  EXPECT_EQ(after, before + 1);
  ASSERT_GT(m.stops[0].color.customColor, 1u);
  EXPECT_EQ(m.stops[1].color.customColor, m.stops[0].color.customColor);
  EXPECT_DOUBLE_EQ(m.stops[0].color.tint, 0.4);
  EXPECT_DOUBLE_EQ(m.stops[1].color.tint, 0.8);
}

TEST_F(GradientSwatchSave, SwatchGoesIntoTheSelectedGroupThatTakesGradients) {
  HostSwatchListRef list = nullptr;
  ASSERT_EQ(sAISwatchList->GetSwatchList(nullptr, &list), 0);
  HostSwatchGroupRef colours = nullptr, general = nullptr;
  {
    pluginbase::HostString a = pluginbase::HostString::fromPlatform("Colours");
    pluginbase::HostString b = pluginbase::HostString::fromPlatform("Everything");
    ASSERT_EQ(suites.groups->NewSwatchGroup(list, a.get(), &colours), 0);
    ASSERT_EQ(suites.groups->SetSwatchGroupKind(colours, 1), 0);  // colours only
    ASSERT_EQ(suites.groups->NewSwatchGroup(list, b.get(), &general), 0);
  }
  ASSERT_EQ(suites.libraries->SelectSwatchGroup(colours, false), 0);
  ASSERT_EQ(suites.libraries->SelectSwatchGroup(general, true), 0);
  GradientModel m = redToBlue();
  HostSwatchRef swatch = nullptr;
  ASSERT_TRUE(tracewise::createGradientSwatch(suites, m, u"Grouped", swatch));
  int32_t inColours = 0, inGeneral = 0;
  ASSERT_EQ(suites.groups->CountSwatches(colours, &inColours), 0);
  ASSERT_EQ(suites.groups->CountSwatches(general, &inGeneral), 0);
  EXPECT_EQ(inColours, 0);
  ASSERT_EQ(inGeneral, 1);
  HostSwatchRef last = nullptr;
  ASSERT_EQ(suites.groups->GetNthSwatch(general, 0, &last), 0);
  EXPECT_EQ(last, swatch);
  EXPECT_EQ(swatchNameOf(swatch), u"Grouped");
}

TEST_F(GradientSwatchSave, NoGradientFromTheHostIsAFailure) {
  GradientModel m = redToBlue();
  m.stops[0].color.customColor = 1;
  pluginbase::copyWide64(u"Never Made", m.stops[0].color.label);
  qxhost::doc::Model::current().clear();  // no document: the host makes no gradient
  HostSwatchRef swatch = reinterpret_cast<HostSwatchRef>(8);
  EXPECT_FALSE(tracewise::createGradientSwatch(suites, m, u"Nowhere", swatch));
  EXPECT_EQ(swatch, nullptr);
  EXPECT_EQ(m.stops[0].color.customColor, 1u);  // nothing resolved, nothing made
  // One stop cannot be a gradient either.
  openDocument("again", 100, 100);
  GradientModel one = redToBlue();
  one.stops.pop_back();
  EXPECT_FALSE(tracewise::createGradientSwatch(suites, one, u"One", swatch));
}

HostColor rgbColour(double r, double g, double b) {
  HostColor c{};
  c.kind = colorkind::kThree;
  c.c.three = {r, g, b};
  return c;
}

// Bytes of a preview pixel as red, green, blue, alpha.
std::array<uint8_t, 4> previewAt(const std::vector<uint8_t>& image, int x, int y) {
  const uint8_t* p = &image[static_cast<size_t>((y * 304 + x) * 4)];
  return {p[2], p[1], p[0], p[3]};
}

// Groups [red] and [blue, green] with Reverse Order: blue, green, red (the groups reversed,
// each keeping its order), saved radial; the previews show both orders.
TEST_F(GradientSwatchSave, ToGradientSwatchReversesGroupsAndSavesTheChosenType) {
  tracewise::ToGradientSource source;
  source.source = 1;
  source.groups = {{{rgbColour(1, 0, 0), 1}}, {{rgbColour(0, 0, 1), 1}, {rgbColour(0, 1, 0), 1}}};
  tracewise::ToGradientDialogs d;
  tracewise::ToGradientPreviews seen;
  d.ask = [&](const std::u16string&, const tracewise::ToGradientPreviews& p, const Names&,
              const Names&, std::u16string& typed, bool& reverse, bool& linear) {
    seen = p;
    typed = u"Turned";
    reverse = true;
    linear = false;
    return 1;
  };
  GradientModel result;
  HostSwatchRef swatch = nullptr;
  bool reverse = false, linear = true;
  ASSERT_TRUE(tracewise::runToGradientSwatchDialog(suites, source, result, swatch, reverse, linear,
                                                   d, [] { return 0.5; }));
  EXPECT_TRUE(reverse);
  EXPECT_FALSE(linear);
  ASSERT_NE(swatch, nullptr);
  ASSERT_EQ(result.stops.size(), 3u);
  EXPECT_EQ(result.type, 1);
  const double want[3][3] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(result.stops[i].rampPoint, 500.0 * static_cast<double>(i));
    for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(result.stops[i].color.component(k), want[i][k]);
  }
  EXPECT_EQ(gradientOfSwatch(swatch), result.gradient);
  int16_t type = 0;
  ASSERT_EQ(sAIGradient->GetGradientType(static_cast<HostGradientHandle>(result.gradient), &type),
            0);
  EXPECT_EQ(type, 1);
  // Forward linear starts red, reverse linear blue (inside the one-pixel frame).
  EXPECT_FALSE(seen.transparent);
  EXPECT_EQ(previewAt(seen.images[0], 1, 1), (std::array<uint8_t, 4>{255, 0, 0, 255}));
  EXPECT_EQ(previewAt(seen.images[1], 1, 1), (std::array<uint8_t, 4>{0, 0, 255, 255}));
  EXPECT_EQ(previewAt(seen.images[0], 302, 1), (std::array<uint8_t, 4>{0, 255, 0, 255}));

  // Cancelled: nothing made, the result untouched.
  d.ask = [](const std::u16string&, const tracewise::ToGradientPreviews&, const Names&,
             const Names&, std::u16string&, bool&, bool&) { return 2; };
  GradientModel none;
  const int32_t swatches = swatchCount();
  EXPECT_FALSE(tracewise::runToGradientSwatchDialog(suites, source, none, swatch, reverse, linear,
                                                    d, [] { return 0.5; }));
  EXPECT_EQ(swatch, nullptr);
  EXPECT_TRUE(none.stops.empty());
  EXPECT_EQ(swatchCount(), swatches);
}

}  // namespace

namespace {

HostBool neverValid(HostGradientHandle) { return 0; }

}  // namespace

// A gradient the host makes but will not take the stops of: the spot colour made for it and
// its swatch are removed again, and the colour that was there before stays.
TEST_F(GradientSwatchSave, AFailedWriteRemovesTheColoursItMade) {
  HostCustomColorHandle kept = nullptr;
  {
    HostCustomColor d{};
    d.kind = hostpaint::kCustomThreeColor;
    d.c[0] = 1, d.c[1] = 0.5, d.c[2] = 0;
    pluginbase::HostString name = pluginbase::HostString::fromPlatform("Kept Orange");
    ASSERT_EQ(sAICustomColor->NewCustomColor(&d, name.get(), &kept), 0);
  }
  GradientModel m = redToBlue();
  m.stops[0].color.customColor = 1;
  m.stops[0].color.flags = 0x1;
  pluginbase::copyWide64(u"Made Then Gone", m.stops[0].color.label);
  int32_t colours = 0;
  const int32_t swatches = swatchCount(), gradients = gradientCount();
  ASSERT_EQ(sAICustomColor->CountCustomColors(&colours), 0);
  HostGradientSuite refusing = *sAIGradient;
  refusing.ValidateGradient = neverValid;
  const HostGradientSuite* real = sAIGradient;
  sAIGradient = &refusing;
  HostSwatchRef swatch = nullptr;
  const bool made = tracewise::createGradientSwatch(suites, m, u"Refused", swatch);
  sAIGradient = real;
  EXPECT_FALSE(made);
  EXPECT_EQ(swatch, nullptr);
  int32_t after = 0;
  ASSERT_EQ(sAICustomColor->CountCustomColors(&after), 0);
  EXPECT_EQ(after, colours);
  EXPECT_EQ(swatchCount(), swatches);
  EXPECT_EQ(gradientCount(), gradients);
  HostCustomColorHandle found = nullptr;
  pluginbase::HostString gone = pluginbase::HostString::fromPlatform("Made Then Gone");
  EXPECT_NE(sAICustomColor->GetCustomColorByName(gone.get(), &found) == 0 && found, true);
  pluginbase::HostString orange = pluginbase::HostString::fromPlatform("Kept Orange");
  ASSERT_EQ(sAICustomColor->GetCustomColorByName(orange.get(), &found), 0);
  EXPECT_EQ(found, kept);
}

// The naming dialogs' checks, worked by hand: trailing blanks go, 31 units are kept, the
// proposed name passes even when taken, and a swatch's name wins over a gradient's.
TEST(SwatchNames, TrimmingAndWarnings) {
  using tracewise::swatchNameWarning;
  using tracewise::trimmedSwatchName;
  EXPECT_EQ(trimmedSwatchName(u"   "), u"");
  EXPECT_EQ(trimmedSwatchName(u"  Sunset \t "), u"  Sunset");
  EXPECT_EQ(trimmedSwatchName(std::u16string(40, u'a')), std::u16string(31, u'a'));
  // Blanks past the 31st unit are cut first, then the trailing blanks of what is left.
  EXPECT_EQ(trimmedSwatchName(std::u16string(30, u'b') + u"  x"), std::u16string(30, u'b'));
  const Names swatches{u"Dusk"}, others{u"Gradient 3"};
  struct Case {
    const char16_t* typed;
    const char16_t* proposed;
    const char* warning;
  } cases[] = {
      {u"", u"Gradient 4", tracewise::kEmptySwatchName},
      {u"Dusk", u"Gradient 4", tracewise::kTakenSwatchName},
      {u"Gradient 3", u"Gradient 4", tracewise::kTakenGradientName},
      {u"Dusk", u"Dusk", nullptr},
      {u"dusk", u"Gradient 4", nullptr},
      {u"Gradient 4", u"Gradient 4", nullptr},
  };
  // The sets take the whole gradient list, which holds the swatch's gradient "Dusk" too.
  const tracewise::SwatchNameSet sets(Names{u"Dusk", u"Gradient 3"}, swatches);
  auto shown = [](const char* w) { return w == nullptr ? std::string("none") : std::string(w); };
  for (const Case& c : cases) {
    const std::string typed(c.typed, c.typed + std::char_traits<char16_t>::length(c.typed));
    EXPECT_EQ(shown(swatchNameWarning(c.typed, c.proposed, swatches, others)), shown(c.warning))
        << typed;
    EXPECT_EQ(shown(sets.warning(c.typed, c.proposed)), shown(c.warning)) << "sets: " << typed;
  }
}

// The bucketed duplicate search against the plain walk over the same gradients: copies,
// copies moved within equality's tolerances (1e-10 along the ramp, three-colour values
// within the same 8-bit step) and gradients differing in one thing only (type, a stop, a
// colour a step away, another custom colour) give the walk's answer every time.
TEST(GradientDuplicates, TheIndexAnswersAsTheWalk) {
  std::mt19937 twister(31);
  std::uniform_int_distribution<int> stopsOf(2, 5), byte(0, 255), kindOf(0, 3);
  auto model = [&] {
    GradientModel m;
    m.type = static_cast<int16_t>(twister() % 2);
    const int n = stopsOf(twister);
    for (int i = 0; i < n; ++i) {
      GradientStop s;
      s.reset();
      s.rampPoint = 1000.0 * i / (n - 1);
      s.midPoint = 500;
      switch (kindOf(twister)) {
        case 0:
          s.color.kind = colorkind::kGray;
          s.color.setComponent(0, byte(twister) / 255.0);
          break;
        case 1:
          s.color.customColor = 100 + twister() % 3;  // one of three custom colours
          s.color.tint = 1;
          break;
        default:
          s.color.kind = colorkind::kThree;
          for (int k = 0; k < 3; ++k) s.color.setComponent(k, byte(twister) / 255.0);
      }
      m.stops.push_back(s);
    }
    return m;
  };
  std::vector<GradientModel> models;
  for (int i = 0; i < 400; ++i) models.push_back(model());
  std::vector<GradientModel> queries;
  for (int i = 0; i < 300; ++i) {
    GradientModel q = models[twister() % models.size()];
    GradientStop& s = q.stops[twister() % q.stops.size()];
    switch (i % 6) {
      case 0: break;  // a plain copy
      case 1: s.rampPoint += 1e-10; break;
      case 2:
        if (s.color.kind == colorkind::kThree && !s.color.hasCustomColor())
          s.color.setComponent(1, s.color.component(1) + 0.3 / 255);
        break;
      case 3: q.type = static_cast<int16_t>(1 - q.type); break;
      case 4: s.rampPoint += 0.5; break;
      default:
        if (s.color.hasCustomColor()) s.color.customColor += 7;
        else if (s.color.kind == colorkind::kThree)
          s.color.setComponent(0, s.color.component(0) < 0.5 ? s.color.component(0) + 1 / 255.0
                                                             : s.color.component(0) - 1 / 255.0);
        else s.color.setComponent(0, s.color.component(0) < 0.5 ? 0.9 : 0.1);
    }
    queries.push_back(q);
  }
  for (int i = 0; i < 100; ++i) queries.push_back(model());  // mostly new ones
  const tracewise::GradientDuplicateIndex index(models);
  int found = 0;
  for (size_t i = 0; i < queries.size(); ++i) {
    const size_t walk = tracewise::firstEqualGradient(models, queries[i]);
    EXPECT_EQ(index.find(queries[i]), walk) << "query " << i;
    found += walk != std::string::npos;
  }
  EXPECT_GT(found, 150) << "the copies are found";
  EXPECT_LT(found, 380) << "the changed ones are not";
}

TEST(SwatchNames, TitlesPreviewsAndStoredPositions) {
  EXPECT_STREQ(tracewise::toGradientTitle(1), "Swatches To Gradient");
  EXPECT_STREQ(tracewise::toGradientTitle(2), "Artwork Fills To Gradient");
  EXPECT_STREQ(tracewise::toGradientTitle(3), "Build Gradient From Lines");
  EXPECT_STREQ(tracewise::toGradientTitle(4), "Dirodava Rido Vod");
  EXPECT_STREQ(tracewise::toGradientTitle(0), "Dirodava Rido Vod");
  // forward linear, reverse linear, forward radial, reverse radial
  EXPECT_EQ(tracewise::previewImageIndex(false, true), 0);
  EXPECT_EQ(tracewise::previewImageIndex(true, true), 1);
  EXPECT_EQ(tracewise::previewImageIndex(false, false), 2);
  EXPECT_EQ(tracewise::previewImageIndex(true, false), 3);
  EXPECT_TRUE(tracewise::storedDialogPositionUsable(0, 0));
  EXPECT_TRUE(tracewise::storedDialogPositionUsable(120, 99999));
  EXPECT_FALSE(tracewise::storedDialogPositionUsable(99999, 99999));
  EXPECT_FALSE(tracewise::storedDialogPositionUsable(99999, 10));
  EXPECT_FALSE(tracewise::storedDialogPositionUsable(-1, 10));
  EXPECT_FALSE(tracewise::storedDialogPositionUsable(10, -1));
}
