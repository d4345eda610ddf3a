// The Parameter Editor's model in the headless host, over art carrying the host's own
// effects: instances counted in style order, the copy rule of writes and removals, the
// summaries of disagreeing values, the alternate keys, the roughen sizes, the steps, the
// text choices and Sync. What the edits wrote is read back from the art's instances.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostSuiteFixture.h"
#include "OffsetEffectProbe.h"
#include "qxhost/LiveEffects.h"
#include "vestora/explorer/editor/ParameterEditorModel.h"

namespace vestora {
namespace {

namespace doc = qxhost::doc;
namespace fx = qxhost::fx;

HostErr passThrough(HostLiveEffectGoMessage&) { return 0; }

// The (key, value) pairs of one instance's parameters.
using Values = std::vector<std::pair<const char*, doc::Value>>;
// The opacity is stored as a fraction and read in percent, so `shadow(0.5)` appears as 50%. Blend
// mode 0 is the one the summaries call 'Normal'.
Values shadow(double opacity) { return {{"opac", opacity}, {"blnd", int32_t{0}}}; }

// The tests share one path: `carrying` makes art and remembers it in `arts`, `scan` rebuilds the
// model from that list, an edit function works on a row and parameter index of that scan, and
// `stored` reads the art itself. Expected values therefore check what reached the document, not
// what the model holds. Art made after a scan is unknown to the model until the next one.
class ParameterEditor : public qxtest::HostSuiteTest {
 protected:
  doc::Model& m = doc::Model::current();

  // The order matters: the host's basic suite is in place before the suite rows are acquired, and
  // the stipple effect is registered before the catalogue is built, so the catalogue is made with
  // that effect present.
  void SetUp() override {
    gBasicSuite = host.basicSuite();
    ASSERT_EQ(qxtest::acquireOffsetEffectSuiteRows(), 0);
    fx::EffectInfo info;
    info.name = "BRVGSymbolStipple";
    info.flags = liveeffect::kPostEffect;
    ASSERT_EQ(fx::addHostEffect(info, passThrough), 0);
    buildEffectCatalogue(catalogue);
    openDocument("editor", 400, 400);
  }
  void TearDown() override {
    // The effect registration is made through free functions and does not belong to the fixture,
    // so it is reset here, before the base class tears down, to keep one test's effects out of the
    // next.
    fx::reset();
    HostSuiteTest::TearDown();
  }
  // The handle's own bits are the ArtRef's bits, so this is a plain conversion without a lookup in
  // the document.
  static doc::ArtRef ref(HostArtHandle a) {
    return doc::ArtRef::fromBits(reinterpret_cast<uint64_t>(a));
  }
  // An art with instances of one effect, each given as its (key, value) pairs.
  HostArtHandle carrying(const char* effect, const std::vector<Values>& instances) {
    // The first argument grows with `arts`: 10, 30, 50 and so on. It starts again at 10 when a
    // test clears the list.
    HostArtHandle art = newSquare(10 + 20.0 * static_cast<double>(arts.size()), 10, 10);
    std::vector<fx::Instance> list;
    for (const Values& values : instances) {
      fx::Instance i;
      i.name = effect;
      // Each instance gets a dictionary of its own, so an edit of one copy cannot show up in
      // another through shared parameters.
      i.params = m.newDictionary();
      for (const auto& [key, value] : values) m.set(i.params, key, value);
      list.push_back(i);
    }
    // EXPECT rather than ASSERT, because the fatal macros need a function returning void and this
    // one returns the art.
    EXPECT_EQ(fx::setInstances(ref(art), list), 0);
    arts.push_back(art);
    return art;
  }
  // The model over every art made so far, with copy `copy` chosen.
  void scan(int32_t copy = 0) {
    // Targets and scanned values are both rebuilt from `arts` in the same order. Clearing first
    // keeps values of an earlier scan from being counted twice.
    model.clear();
    model.selectedCopy = copy;
    for (HostArtHandle a : arts) {
      model.targets.push_back(a);
      model.scanArt(a, catalogue);
    }
  }
  // The index belongs to the latest scan. Tests that keep it across a further scan do so over art
  // with the same effects, where the rows come out alike.
  size_t row(const char* effect) {
    const int32_t r = model.findRow(effect);
    EXPECT_GE(r, 0) << effect;
    return static_cast<size_t>(r);
  }
  size_t param(size_t r, const char* key) {
    for (size_t i = 0; i < model.rows[r].params.size(); ++i)
      if (model.rows[r].params[i].info.key == key) return i;
    ADD_FAILURE() << key;
    return 0;
  }
  // The values of a key in the art's instances, in order (NaN where missing).
  std::vector<double> stored(HostArtHandle art, const char* key) {
    std::vector<double> out;
    for (const fx::Instance& in : fx::instances(ref(art))) {
      const doc::Value* v = m.get(in.params, key);
      // Integers and booleans are widened to double so that one vector serves every key. A missing
      // key gives -1 and a value of another type -2, which keeps one entry per instance; a stored
      // -1 would look the same as a missing key.
      out.push_back(!v                                   ? -1
                    : std::holds_alternative<double>(*v) ? std::get<double>(*v)
                    : std::holds_alternative<int32_t>(*v)
                        ? std::get<int32_t>(*v)
                        : (std::holds_alternative<bool>(*v) ? std::get<bool>(*v) : -2));
    }
    return out;
  }
  std::string summary(size_t r, const char* key) {
    return summariseParameterValues(model, model.rows[r], param(r, key), hostValueFormat('.'));
  }

  std::vector<EffectCatalogueEntry> catalogue;
  // Clearing this list starts a fresh case: the earlier squares stay in the document but the next
  // scan passes them by.
  std::vector<HostArtHandle> arts;
  ParameterEditorModel model;
};

TEST_F(ParameterEditor, CopiesOfOneTwoAndThreeShadows) {
  HostArtHandle one = carrying("Adobe Drop Shadow", {shadow(0.1)});
  HostArtHandle two = carrying("Adobe Drop Shadow", {shadow(0.1), shadow(0.2)});
  HostArtHandle three = carrying("Adobe Drop Shadow", {shadow(0.1), shadow(0.2), shadow(0.3)});
  // The chosen copy is a zero-based index, and an object with fewer copies uses its last one. With
  // index 1, `one` has its only shadow edited, while `two` and `three` have their second edited.
  scan(1);  // "Copy 2"
  const size_t r = row("Adobe Drop Shadow");
  EXPECT_EQ(model.rows[r].displayName, "Drop Shadow");
  EXPECT_EQ(model.instanceCountRange(model.rows[r]), std::make_pair(1, 3));
  // Index 2 because `three` was the third art scanned.
  EXPECT_EQ(model.rows[r].params[param(r, "opac")].indexOfArtValues(three), 2);

  const size_t opacity = param(r, "opac");
  EXPECT_EQ(editFieldValue(model, r, opacity, 40), 3);  // shown in percent
  EXPECT_EQ(model.status, "3 instances changed");
  EXPECT_EQ(model.undoName, "Change Drop Shadow Parameter");
  EXPECT_EQ(stored(one, "opac"), (std::vector<double>{0.4}));
  EXPECT_EQ(stored(two, "opac"), (std::vector<double>{0.1, 0.4}));
  EXPECT_EQ(stored(three, "opac"), (std::vector<double>{0.1, 0.4, 0.3}));

  // The same value again on two of them: only the third changes.
  scan(1);
  model.targets = {one, three};
  carrying("Adobe Drop Shadow", {});  // no instances: not a target of the row
  // Both targets already hold 0.4 in the copy that index 1 picks, so nothing counts as changed.
  // The count is of values that differ, not of instances visited.
  EXPECT_EQ(editFieldValue(model, r, opacity, 40), 0);
  EXPECT_EQ(model.status, "0 instances changed");

  scan(1);
  // Removal follows the same copy rule: `one` loses its only shadow, `two` its last and `three`
  // its middle one. The art without instances, now scanned too, adds nothing to the count of 3.
  EXPECT_EQ(removeEffectCopies(model, row("Adobe Drop Shadow")), 3);
  EXPECT_EQ(model.status, "3 instances removed");
  EXPECT_EQ(model.undoName, "Remove Drop Shadow");
  EXPECT_TRUE(stored(one, "opac").empty());
  EXPECT_EQ(stored(two, "opac"), (std::vector<double>{0.1}));
  EXPECT_EQ(stored(three, "opac"), (std::vector<double>{0.1, 0.3}));
}

TEST_F(ParameterEditor, OneChangedOfTwoIsSingular) {
  carrying("Adobe Drop Shadow", {shadow(0.5)});
  carrying("Adobe Drop Shadow", {shadow(0.7)});
  scan();
  const size_t r = row("Adobe Drop Shadow");
  // The first shadow is already at 50%, so only the one at 0.7 is counted.
  EXPECT_EQ(editFieldValue(model, r, param(r, "opac"), 50), 1);
  EXPECT_EQ(model.status, "1 instance changed");
}

TEST_F(ParameterEditor, Summaries) {
  struct Case {
    std::vector<Values> arts;  // one instance each
    const char* key;
    std::string text;
  };
  auto blend = [](int32_t mode) { return Values{{"blnd", mode}}; };
  // Two values that differ but both print as 50% get the "all around" wording, and equal values
  // give no text. Named choices are listed once each and by mode number, not by art: modes 2, 0,
  // 1, 0 read Normal, Multiply, Screen. Beyond three names the rest are counted, so five modes end
  // in "and 2 more".
  const std::vector<Case> cases = {
      {{shadow(0.5), shadow(0.75)}, "opac", "Current values: from 50% to 75%."},
      {{shadow(0.5000001), shadow(0.5000002)},
       "opac",
       "Current values: all around 50% but are slightly different."},
      {{shadow(0.5), shadow(0.5)}, "opac", ""},
      {{blend(2), blend(0), blend(1), blend(0)},
       "blnd",
       "Current values: 'Normal', 'Multiply', and 'Screen'."},
      {{blend(0), blend(1)}, "blnd", "Current values: both 'Normal' and 'Multiply'."},
      {{blend(4), blend(3), blend(2), blend(1), blend(0)},
       "blnd",
       "Current values: 'Normal', 'Multiply', 'Screen', and 2 more."},
  };
  for (const Case& c : cases) {
    arts.clear();
    for (const Values& v : c.arts) carrying("Adobe Drop Shadow", {v});
    scan();
    EXPECT_EQ(summary(row("Adobe Drop Shadow"), c.key), c.text) << c.key;
  }
  arts.clear();
  carrying("Adobe Transform", {{{"reflectX", true}}});
  carrying("Adobe Transform", {{{"reflectX", false}}});
  scan();
  EXPECT_EQ(summary(row("Adobe Transform"), "reflectX"),
            "Current values: both 'True' and 'False'.");
  arts.clear();
  carrying("Adobe Transform", {{{"numCopies", int32_t{3}}}});
  carrying("Adobe Transform", {{{"numCopies", int32_t{12}}}});
  carrying("Adobe Transform", {{{"numCopies", int32_t{-4}}}});
  scan();
  // The range runs from the smallest to the largest value, whatever the art order: 3, 12, -4 gives
  // -4 to 12.
  EXPECT_EQ(summary(row("Adobe Transform"), "numCopies"), "Current values: from -4 to 12.");
}

TEST_F(ParameterEditor, AlternateKeysOfTheTransform) {
  HostArtHandle a =
      carrying("Adobe Transform", {{{"scaleH_Percent", 100.0}, {"rotate_Degrees", 0.0}}});
  scan();
  const size_t r = row("Adobe Transform");
  // Only the percent and degree keys exist at first. Each edit must also write the partner key in
  // its own unit: 150 gives a factor of 1.5, and 90 degrees gives the radians below.
  editFieldValue(model, r, param(r, "scaleH_Percent"), 150);
  editFieldValue(model, r, param(r, "rotate_Degrees"), 90);
  EXPECT_EQ(stored(a, "scaleH_Percent"), (std::vector<double>{150}));
  EXPECT_EQ(stored(a, "scaleH_Factor"), (std::vector<double>{1.5}));
  EXPECT_EQ(stored(a, "rotate_Degrees"), (std::vector<double>{90}));
  // Compared exactly, so the conversion must yield the very same double as this product.
  EXPECT_EQ(stored(a, "rotate_Radians"), (std::vector<double>{90 * 0.017453292519943295}));
}

TEST_F(ParameterEditor, RoughenSizesFollowEachArtsMode) {
  HostArtHandle relative =
      carrying("Adobe Roughen", {{{"absoluteness", 0.0}, {"size", 5.0}, {"asiz", 5.0}}});
  HostArtHandle absolute =
      carrying("Adobe Roughen", {{{"absoluteness", 1.0}, {"size", 5.0}, {"asiz", 5.0}}});
  scan();
  const size_t r = row("Adobe Roughen");
  // Relative art takes edits of `size` and absolute art edits of `asiz`, so one of the two counts
  // each time. Writing `size` on the relative art carries 30 into its `asiz` as well, which is why
  // that key still reads 30 after the second edit.
  EXPECT_EQ(editFieldValue(model, r, param(r, "size"), 30), 1);
  EXPECT_EQ(stored(relative, "size"), (std::vector<double>{30}));
  EXPECT_EQ(stored(relative, "asiz"), (std::vector<double>{30}));
  EXPECT_EQ(stored(absolute, "size"), (std::vector<double>{5}));
  scan();
  EXPECT_EQ(editFieldValue(model, r, param(r, "asiz"), 12), 1);
  EXPECT_EQ(stored(absolute, "asiz"), (std::vector<double>{12}));
  EXPECT_EQ(stored(relative, "asiz"), (std::vector<double>{30}));
}

TEST_F(ParameterEditor, StepsByPercentAndAmount) {
  HostArtHandle feather = carrying("Adobe Fuzzy Mask", {{{"Radius", 8.0}}});
  HostArtHandle copies = carrying("Adobe Transform", {{{"numCopies", int32_t{5}}}});
  model.steps = {0, 5, 1};
  struct Case {
    const char* effect;
    const char* key;
    StepSettings steps;
    bool up, shift;
    HostArtHandle art;
    double result;
  };
  // The first step setting picks percent (0) or amount (1), the second is the percent and the
  // third the amount; shift makes the step five times as large. The cases build on each other, so
  // their order is fixed: the radius goes 8, 10, 9.5, 0.2, 2.2 and the copies 5, 6, 0.
  const Case cases[] = {
      {"Adobe Fuzzy Mask", "Radius", {0, 5, 1}, true, true, feather, 10},  // x 1.25
      {"Adobe Fuzzy Mask", "Radius", {0, 5, 1}, false, false, feather, 9.5},  // x 0.95
      {"Adobe Fuzzy Mask", "Radius", {0, 50, 1}, false, true, feather, 0.2},  // x 0: the minimum
      {"Adobe Fuzzy Mask", "Radius", {1, 5, 2}, true, false, feather, 2.2},  // + 2
      {"Adobe Transform", "numCopies", {0, 10, 1}, true, false, copies, 6},  // 5.5 rounds up
      {"Adobe Transform", "numCopies", {1, 5, 3}, false, true, copies, 0},  // - 15: the minimum
  };
  for (const Case& c : cases) {
    // Scanned again for each case, so that the step starts from the value the previous case wrote.
    scan();
    model.steps = c.steps;
    const size_t r = row(c.effect);
    EXPECT_EQ(stepValue(model, r, param(r, c.key), c.up, c.shift), 1) << c.key;
    EXPECT_DOUBLE_EQ(stored(c.art, c.key).at(0), c.result) << c.key;
  }
}

TEST_F(ParameterEditor, ChoicesAndTexts) {
  HostArtHandle a = carrying("Adobe Offset Path", {{{"jntp", int32_t{0}}}});
  HostArtHandle s = carrying("BRVGSymbolStipple", {{{"density", 50.0}}});
  scan();
  const size_t offset = row("Adobe Offset Path");
  EXPECT_EQ(editChoice(model, offset, param(offset, "jntp"), 2), 1);
  EXPECT_EQ(stored(a, "jntp"), (std::vector<double>{2}));
  const size_t stipple = row("BRVGSymbolStipple");
  // The art was given only `density`, yet the row offers `symbolname`: a parameter can be edited
  // before the art holds it. For a text parameter the string is what gets stored, as UTF-16, not
  // the index beside it.
  EXPECT_EQ(editChoice(model, stipple, param(stipple, "symbolname"), 0, "Leaf"), 1);
  const doc::Value* name = m.get(fx::instances(ref(s)).at(0).params, "symbolname");
  ASSERT_NE(name, nullptr);
  // Fatal, because std::get on another alternative would throw.
  ASSERT_TRUE(std::holds_alternative<std::u16string>(*name));
  EXPECT_EQ(std::get<std::u16string>(*name), u"Leaf");
}

TEST_F(ParameterEditor, SyncCopiesTheKeysParameters) {
  HostArtHandle key = carrying("Adobe Drop Shadow", {shadow(0.9)});
  HostArtHandle b = carrying("Adobe Drop Shadow", {shadow(0.1)});
  HostArtHandle c = carrying("Adobe Drop Shadow", {shadow(0.2), shadow(0.3)});
  scan();
  const size_t r = row("Adobe Drop Shadow");
  EXPECT_EQ(syncToKeyArt(model, r), 0);  // no key art
  model.keyArt = key;
  // The key art is a target too but is not counted, which leaves `b` and `c`. Only the chosen
  // copy, here the first, is overwritten, so the second shadow of `c` keeps 0.3.
  EXPECT_EQ(syncToKeyArt(model, r), 2);
  EXPECT_EQ(model.status, "2 objects synced");
  EXPECT_EQ(model.undoName, "Sync Drop Shadow Live Effect");
  EXPECT_EQ(stored(b, "opac"), (std::vector<double>{0.9}));
  EXPECT_EQ(stored(c, "opac"), (std::vector<double>{0.9, 0.3}));
  // Each object has its own parameters: a later edit of one leaves the others alone.
  scan();
  // Narrowed to `b` alone: if Sync had handed out the key art's dictionary instead of a copy, this
  // edit to 0.1 would also appear in `c` and in the key art.
  model.targets = {b};
  editFieldValue(model, r, param(r, "opac"), 10);
  EXPECT_EQ(stored(b, "opac"), (std::vector<double>{0.1}));
  EXPECT_EQ(stored(c, "opac"), (std::vector<double>{0.9, 0.3}));
  EXPECT_EQ(stored(key, "opac"), (std::vector<double>{0.9}));
}

}  // namespace
}  // namespace vestora
