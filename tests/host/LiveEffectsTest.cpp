// Live effects run through a module's effects: registration, rendering of the appearance
// by "Go Live", editing with previews and cancelling, re-rendering when the art changes,
// messages gated by the effects' flags, expansion, and documents saved and opened again.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EffectFixture.h"
#include "qxhost/App.h"
#include "host/ArtSuites.h"
#include "qxhost/DocumentCommands.h"
#include "host/CanvasSuites.h"
#include "host/PaintSuites.h"
#include "host/PluginGroupSuites.h"
#include "host/StyleSuites.h"
#include "host/TextEngineSuites.h"
#include "qxhost/Filters.h"
#include "qxhost/Undo.h"

namespace {


TEST_F(LiveEffects, ModulesRegisterEffectsThatTheSuiteLists) {
  const auto* suite =
      acquire<HostLiveEffectSuite>(HostLiveEffectSuite::kName, HostLiveEffectSuite::kVersion);
  int32_t count = 0;
  ASSERT_EQ(suite->CountLiveEffects(&count), 0);
  // The host's own effects come first.
  ASSERT_EQ(count, fx::kHostEffectCount + 4);
  HostLiveEffectHandle e = nullptr;
  ASSERT_EQ(suite->GetNthLiveEffect(fx::kHostEffectCount, &e), 0);
  const char* name = nullptr;
  const char* title = nullptr;
  int32_t flags = 0, mask = 0, major = 0, minor = 0;
  ASSERT_EQ(suite->GetLiveEffectName(e, &name), 0);
  ASSERT_EQ(suite->GetLiveEffectTitle(e, &title), 0);
  ASSERT_EQ(suite->GetStyleFilterFlags(e, &flags), 0);
  ASSERT_EQ(suite->GetInputArtPreference(e, &mask), 0);
  ASSERT_EQ(suite->GetLiveEffectVersion(e, &major, &minor), 0);
  EXPECT_STREQ(name, "QX Test Offset");
  EXPECT_STREQ(title, "Test Offset");
  EXPECT_EQ(flags, 0x120002);
  EXPECT_EQ(mask, 6);
  EXPECT_EQ(major, 1);
  EXPECT_EQ(minor, 0);
  EXPECT_EQ(suite->GetNthLiveEffect(count, &e), hosterr::kBadParameter);
}

TEST_F(LiveEffects, GoLiveOutputBecomesTheAppearanceAndIsWhatRenders) {
  doc::Pixels plain = doc::renderPixels(m, d, 1);
  ASSERT_EQ(fx::applyEffect(square, "QX Test Offset", offsetParams(100, -30), false), 0);
  EXPECT_EQ(goes(), std::vector<std::string>{"QX Test Offset"});
  doc::ArtRef shown = fx::appearance(square);
  ASSERT_TRUE(shown);
  EXPECT_EQ(m.children(shown).size(), 2u);
  EXPECT_EQ(bounds(shown), (doc::Rect{20, 80, 160, 10}));
  EXPECT_EQ(bounds(square), (doc::Rect{20, 80, 60, 40}));  // the art itself is untouched
  doc::Pixels styled = doc::renderPixels(m, d, 1);
  ASSERT_EQ(styled.width, plain.width);
  // The pixel at (140, 30) in document space is inside the copy only: row 200 - 30.
  size_t at = static_cast<size_t>(170 * styled.width + 140);
  EXPECT_EQ(plain.argb[at], 0u);
  EXPECT_NE(styled.argb[at], 0u);
}

TEST_F(LiveEffects, EditRendersBeforeUpdateReturnsAndStopPutsTheParametersBack) {
  ASSERT_EQ(fx::applyEffect(square, "QX Test Offset", offsetParams(100, -30)), 0) << logText();
  fx::Instance in = fx::instances(square).at(0);
  EXPECT_EQ(real(in.params, "dx"), 105);  // the edit of the new instance added 5
  const doc::Value* rendered = m.get(in.info, "renderedInUpdate");
  ASSERT_TRUE(rendered);
  EXPECT_TRUE(std::get<bool>(*rendered));
  EXPECT_EQ(bounds(fx::appearance(square)).right, 165);

  m.set(in.params, "cancel", true);
  EXPECT_EQ(fx::editInstance(square, 0), liveeffect::kCanceled);
  in = fx::instances(square).at(0);
  EXPECT_EQ(real(in.params, "dx"), 105);
  EXPECT_EQ(bounds(fx::appearance(square)).right, 165);  // rendered again with the old ones

  m.set(in.params, "cancel", false);
  EXPECT_EQ(fx::editInstance(square, 0), 0);
  EXPECT_EQ(real(fx::instances(square).at(0).params, "dx"), 110);
  EXPECT_EQ(bounds(fx::appearance(square)).right, 170);
  // The instance information persists between renders.
  const doc::Value* runs = m.get(fx::instances(square).at(0).info, "runs");
  ASSERT_TRUE(runs);
  EXPECT_GE(std::get<int32_t>(*runs), 4);
}

// The live-effect messages the host sent, by selector, in the order they were answered
// (an edit's update renders before the edit answers).
std::vector<std::string> effectMessages(const std::vector<std::string>& log) {
  constexpr std::string_view kSent = "'AI Live Effect'/'AI Live Effect ";
  std::vector<std::string> out;
  for (const auto& line : log)
    if (auto at = line.find(kSent); at != std::string::npos) {
      std::string rest = line.substr(at + kSent.size());
      out.push_back(rest.substr(0, rest.find('\'')));
    }
  return out;
}

// The probe's edit asks for an update, which renders with the edited parameters; the host
// renders again after the edit only when something changed since (a cancelled edit puts
// the old parameters back).
TEST_F(LiveEffects, AnEditedApplicationRendersOnceWithTheEditedParameters) {
  doc::ArtRef other = path({{120, 80}, {160, 80}, {160, 40}, {120, 40}});
  const std::vector<std::string> render{"Input Type", "Go Live"};
  const std::vector<std::string> once{"Input Type", "Go Live", "Edit Parameters"};
  std::vector<std::string> cancelled = once;
  cancelled.insert(cancelled.end(), render.begin(), render.end());
  struct Case {
    const char* what;
    doc::ArtRef art;
    std::function<HostErr()> act;
    std::vector<std::string> messages;
    double right;  // of the appearance: the square's 60 moved by the parameters' dx
  };
  const Case cases[] = {
      {"applied with the edit", square,
       [&] { return fx::applyEffect(square, "QX Test Offset", offsetParams(100, -30)); }, once,
       165},
      {"instance edited", square, [&] { return fx::editInstance(square, 0); }, once, 170},
      {"edit cancelled", square,
       [&] {
         m.set(fx::instances(square).at(0).params, "cancel", true);
         return fx::editInstance(square, 0) == liveeffect::kCanceled ? 0 : hosterr::kCantHappen;
       },
       cancelled, 170},
      {"chosen from the Effect menu", other,
       [&] {
         m.setUserAttrs(other, doc::attr::kSelected, doc::attr::kSelected);
         return fx::chooseEffectMenuItem("QX Test Offset Item");
       },
       once, 175},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.clearLog();
    ASSERT_EQ(c.act(), 0) << logText();
    EXPECT_EQ(effectMessages(host.log()), c.messages);
    EXPECT_EQ(bounds(fx::appearance(c.art)).right, c.right);
  }
}

TEST_F(LiveEffects, CancellingANewInstanceAppliesNothing) {
  doc::DictRef p = offsetParams(1, 1);
  m.set(p, "cancel", true);
  EXPECT_EQ(fx::applyEffect(square, "QX Test Offset", p), liveeffect::kCanceled);
  EXPECT_TRUE(fx::instances(square).empty());
  EXPECT_FALSE(fx::appearance(square));
}

TEST_F(LiveEffects, ChangingTheArtRendersAgain) {
  ASSERT_EQ(fx::applyEffect(square, "QX Test Offset", offsetParams(100, -30), false), 0);
  ASSERT_TRUE(fx::appearance(square));
  EXPECT_EQ(goes().size(), 1u);
  fx::appearance(square);
  EXPECT_EQ(goes().size(), 1u);  // up to date: no render
  ASSERT_EQ(m.transformArt(square, {1, 0, 0, 1, 10, 5}, 1, doc::xform::kObjects), 0);
  EXPECT_EQ(bounds(fx::appearance(square)), (doc::Rect{30, 85, 170, 15}));
  EXPECT_EQ(goes().size(), 2u);
}

// A module that changed art asks the document suite to bring the document up to date: the
// appearance renders then, not only when a picture or the end of the message needs it.
TEST_F(LiveEffects, SyncingTheDocumentRendersWhatChanged) {
  ASSERT_EQ(fx::applyEffect(square, "QX Test Offset", offsetParams(100, -30), false), 0);
  ASSERT_TRUE(fx::appearance(square));
  ASSERT_EQ(goes().size(), 1u);
  ASSERT_EQ(m.transformArt(square, {1, 0, 0, 1, 10, 5}, 1, doc::xform::kObjects), 0);
  EXPECT_EQ(goes().size(), 1u);  // nothing renders by itself
  const void* p = nullptr;
  ASSERT_EQ(
      host.basicSuite()->AcquireSuite(HostDocumentSuite::kName, HostDocumentSuite::kVersion, &p),
      0);
  ASSERT_EQ(static_cast<const HostDocumentSuite*>(p)->SyncDocument(), 0);
  EXPECT_EQ(goes().size(), 2u);
  EXPECT_EQ(bounds(fx::shownAppearance(square)), (doc::Rect{30, 85, 170, 15}));
}

TEST_F(LiveEffects, InstancesRunPreEffectsFirstThenPostEffectsInTheOrderApplied) {
  ASSERT_EQ(fx::applyEffect(square, "QX Test Plain", {}, false), 0);
  ASSERT_EQ(fx::applyEffect(square, "QX Test Offset", {}, false), 0);
  ASSERT_EQ(fx::applyEffect(square, "QX Test Pre", {}, false), 0);
  std::vector<std::string> names;
  for (const auto& in : fx::instances(square)) names.push_back(in.name);
  const std::vector<std::string> order{"QX Test Pre", "QX Test Plain", "QX Test Offset"};
  EXPECT_EQ(names, order);
  host.clearLog();
  ASSERT_EQ(fx::render(square), 0);
  EXPECT_EQ(goes(), order);
  // Removing one keeps the others in order.
  ASSERT_EQ(fx::removeInstance(square, 1), 0);
  names.clear();
  for (const auto& in : fx::instances(square)) names.push_back(in.name);
  EXPECT_EQ(names, (std::vector<std::string>{"QX Test Pre", "QX Test Offset"}));
}

TEST_F(LiveEffects, MessagesGoOnlyToEffectsWhoseFlagsAskForThem) {
  ASSERT_EQ(fx::applyEffect(square, "QX Test Offset", offsetParams(10, -10), false), 0);
  ASSERT_EQ(fx::applyEffect(square, "QX Test Plain", {}, false), 0);
  ASSERT_EQ(fx::scaleArt(square, 2), 0);
  auto list = fx::instances(square);
  EXPECT_EQ(real(list[0].params, "scaled"), 2);
  EXPECT_EQ(real(list[0].params, "dx"), 20);
  EXPECT_EQ(m.get(list[1].params, "scaled"), nullptr);
  EXPECT_EQ(countLines("EffectProbe scale"), 1);

  auto identity = [](HostColor*, void*, HostErr*, HostBool* altered) { *altered = 0; };
  ASSERT_EQ(fx::adjustColors(square, identity, nullptr), 0);
  EXPECT_EQ(countLines("EffectProbe adjust QX Test Offset"), 1);
  EXPECT_EQ(countLines("EffectProbe adjust"), 1);

  // An effect is given only art of the types it takes: a group goes past "Plain".
  doc::ArtRef group;
  ASSERT_EQ(m.newArtIn(d, doc::ArtType::Group, doc::PaintOrder::AboveAll, {}, group), 0);
  host.clearLog();
  ASSERT_EQ(fx::applyEffect(group, "QX Test Plain", {}, false), 0);
  EXPECT_TRUE(goes().empty());
  // ... unless its answer to "Input Type" takes it for this instance.
  doc::DictRef any = m.newDictionary();
  made.push_back(any);
  m.set(any, "anyInput", true);
  ASSERT_EQ(fx::applyEffect(group, "QX Test Plain", any, false), 0);
  EXPECT_EQ(goes(), std::vector<std::string>{"QX Test Plain"});

  // "Convert Color Space" reaches every instance of the document.
  ASSERT_EQ(fx::convertColorSpace(d, 4), 0);
  EXPECT_EQ(countLines("EffectProbe convert QX Test Offset 4"), 1);
  EXPECT_EQ(countLines("EffectProbe convert QX Test Plain 4"), 3);
  EXPECT_EQ(fx::convertColorSpace(d, 3), hosterr::kBadParameter);
}

TEST_F(LiveEffects, InterpolationIsTheModulesAnswer) {
  doc::DictRef out = m.newDictionary();
  made.push_back(out);
  ASSERT_EQ(fx::interpolateParameters("QX Test Offset", offsetParams(10, -10), offsetParams(30, 10),
                                      out, 0.25),
            0);
  EXPECT_EQ(real(out, "dx"), 15);
  EXPECT_EQ(real(out, "dy"), -5);
  EXPECT_EQ(fx::interpolateParameters("No Such", out, out, out, 0.5), hosterr::kNotFound);
}

// Scaling art scales its effects' parameters; a blend step gets the first instance of the
// one art with its parameters interpolated toward the other's.
TEST_F(LiveEffects, ScenarioCommandsScaleAndBlend) {
  m.setArtName(square, "box");
  doc::ArtRef other, between;
  ASSERT_EQ(m.duplicateArt(square, doc::PaintOrder::Above, square, other), 0);
  ASSERT_EQ(m.duplicateArt(square, doc::PaintOrder::Above, square, between), 0);
  m.setArtName(other, "far");
  m.setArtName(between, "step");
  ASSERT_EQ(fx::applyEffect(square, "QX Test Offset", offsetParams(10, -10), false), 0);
  ASSERT_EQ(fx::applyEffect(other, "QX Test Offset", offsetParams(30, 10), false), 0);
  qxhost::Scenario sc;
  qxhost::addDocumentCommands(sc);
  ASSERT_TRUE(sc.run(host, "scale-art far by 2\nblend-effects box and far at 0.25 onto step"))
      << (sc.failures().empty() ? "" : sc.failures().front());
  EXPECT_EQ(real(fx::instances(other)[0].params, "dx"), 60);
  const auto list = fx::instances(between);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, "QX Test Offset");
  EXPECT_EQ(real(list[0].params, "dx"), 22.5);  // a quarter of the way from 10 to 60
  for (const char* wrong : {"scale-art box by 0", "scale-art nothing by 2", "scale-art box",
                            "blend-effects box and step at 2 onto far",
                            "blend-effects box and nothing at 0.5 onto step"})
    EXPECT_FALSE(sc.run(host, wrong)) << wrong;
}

TEST_F(LiveEffects, ExpandingPutsTheOutputWithItsNotesInTheTree) {
  ASSERT_EQ(fx::applyEffect(square, "QX Test Offset", offsetParams(100, -30), false), 0);
  doc::ArtRef out;
  ASSERT_EQ(fx::expandAppearance(square, out), 0);
  EXPECT_FALSE(m.valid(square));
  ASSERT_TRUE(m.valid(out));
  EXPECT_FALSE(m.isDetached(out));
  EXPECT_TRUE(fx::instances(out).empty());
  auto kids = m.children(out);
  ASSERT_EQ(kids.size(), 2u);
  std::string note;
  ASSERT_EQ(m.note(kids[1], note), 0);
  EXPECT_EQ(note, "offset copy");
  EXPECT_TRUE(fx::instances(kids[0]).empty());
  EXPECT_EQ(bounds(out), (doc::Rect{20, 80, 160, 10}));
}

TEST_F(LiveEffects, AnOpenedDocumentRendersTheSamePixels) {
  ASSERT_EQ(fx::applyEffect(square, "QX Test Offset", offsetParams(100, -30), false), 0);
  doc::Pixels before = doc::renderPixels(m, d, 1);
  std::string svg = doc::svgText(m, d);
  std::vector<std::string> warnings;
  std::string error;
  doc::DocRef again = doc::openSvgText(m, svg, "again", warnings, error);
  ASSERT_TRUE(again) << error;
  // Viewers of the file see the effects' output; the opener drops it and renders again.
  EXPECT_NE(svg.find("<g id=\"qx-appearance\">"), std::string::npos);
  EXPECT_NE(svg.find("display=\"none\""), std::string::npos);
  EXPECT_EQ(m.children(m.layerGroup(m.currentLayer(again))).size(), 1u);
  EXPECT_TRUE(warnings.empty());
  // Rendered on opening: the appearance is there before anything asks for it.
  int styled = 0, shown = 0;
  m.forEachArt(again, [&](doc::ArtRef a, int) {
    styled += !fx::instances(a).empty();
    shown += static_cast<bool>(fx::shownAppearance(a));
  });
  EXPECT_EQ(styled, 1);
  EXPECT_EQ(shown, 1);
  doc::Pixels after = doc::renderPixels(m, again, 1);
  EXPECT_EQ(after.argb, before.argb);
}

TEST_F(LiveEffects, ScenarioCommandsApplyEditListAndExpand) {
  m.setArtName(square, "box");
  qxhost::Scenario sc;
  qxhost::addDocumentCommands(sc);
  const char* script =
      "apply-effect QX Test Pre to box\n"
      "apply-effect QX Test Offset to box\n"
      "edit-effect 2 of box\n"
      "list-effects box\n"
      "expand-appearance box\n";
  ASSERT_TRUE(sc.run(host, script)) << (sc.failures().empty() ? "" : sc.failures().front());
  EXPECT_EQ(countLines("EffectProbe edit QX Test Offset new"), 1);
  EXPECT_EQ(countLines("EffectProbe edit QX Test Offset"), 2);
  EXPECT_GE(at("effects: box 2 QX Test Offset"), 0);
  EXPECT_GE(at("effects: box 1 QX Test Pre (pre)"), 0);
  EXPECT_FALSE(m.valid(square));
  // The expanded group holds the input and the copy moved by dx 10 + 5 + 5.
  doc::ArtRef expanded = m.firstChild(m.layerGroup(m.currentLayer(d)));
  EXPECT_EQ(bounds(expanded), (doc::Rect{20, 80, 80, 30}));

  qxhost::Scenario bad;
  qxhost::addDocumentCommands(bad);
  EXPECT_FALSE(bad.run(host,
                       "apply-effect No Such to nobody\napply-effect Nothing to x\n"
                       "edit-effect one of box\nexpand-appearance nobody\n"));
  EXPECT_EQ(bad.failures().size(), 4u);
}

}  // namespace

namespace {

TEST_F(LiveEffects, TheHostsOwnEffectsAreFoundByNameAndRenderTheirParameters) {
  for (const char* name : {"Adobe Drop Shadow", "Adobe Outer Glow", "Adobe Inner Glow",
                           "Adobe Fuzzy Mask", "Adobe PSL Gaussian Blur", "Adobe Free Distort",
                           "Adobe Offset Path", "Adobe Transform", "Adobe Roughen"})
    EXPECT_TRUE(fx::effectRunning(name)) << name;

  // Each row: effect, its parameters, the appearance's bounds (the square is 20..60 x 40..80).
  struct Row {
    const char* effect;
    std::vector<std::pair<const char*, double>> params;
    doc::Rect bounds;
  };
  const Row rows[] = {
      {"Adobe Drop Shadow", {{"horz", 10}, {"vert", 10}}, {20, 80, 70, 30}},
      {"Adobe Transform", {{"moveH_Pts", 50}, {"numCopies", 2}}, {20, 80, 160, 40}},
      {"Adobe Transform", {{"scaleH_Factor", 2}}, {0, 80, 80, 40}},
      {"Adobe Free Distort",
       {{"src0h", 20},
        {"src0v", 80},
        {"src1h", 60},
        {"src1v", 80},
        {"src2h", 20},
        {"src2v", 40},
        {"src3h", 60},
        {"src3v", 40},
        {"dst0h", 20},
        {"dst0v", 80},
        {"dst1h", 100},
        {"dst1v", 80},
        {"dst2h", 20},
        {"dst2v", 40},
        {"dst3h", 60},
        {"dst3v", 40}},
       {20, 80, 100, 40}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.effect);
    doc::DictRef p = m.newDictionary();
    made.push_back(p);
    for (auto [k, v] : r.params)
      m.set(p, k, k == std::string("numCopies") ? doc::Value(int32_t(v)) : doc::Value(v));
    ASSERT_EQ(fx::setInstances(square, {}), 0);
    ASSERT_EQ(fx::applyEffect(square, r.effect, p), 0);
    EXPECT_EQ(bounds(fx::appearance(square)), r.bounds);
  }
  // The shadow lies behind, darker where it shows alone.
  ASSERT_EQ(fx::setInstances(square, {}), 0);
  doc::DictRef p = m.newDictionary();
  made.push_back(p);
  m.set(p, "horz", 10.0);
  m.set(p, "vert", 10.0);
  ASSERT_EQ(fx::applyEffect(square, "Adobe Drop Shadow", p), 0);
  doc::Pixels px = doc::renderPixels(m, d, 1);
  uint32_t alone = px.argb[static_cast<size_t>((200 - 35) * px.width + 65)];
  EXPECT_EQ(alone >> 24, 191u);  // opacity 0.75
  EXPECT_EQ(alone & 0xffffff, 0u);
}

}  // namespace

namespace {

TEST_F(LiveEffects, UndoAndRedoPutEffectChangesBackAndForth) {
  doc::Pixels plain = doc::renderPixels(m, d, 1);
  qxhost::undo::beginContext();
  ASSERT_EQ(fx::applyEffect(square, "QX Test Offset", offsetParams(100, -30), false), 0);
  qxhost::undo::endContext();
  doc::Pixels styled = doc::renderPixels(m, d, 1);
  ASSERT_NE(styled.argb, plain.argb);
  ASSERT_TRUE(qxhost::undo::undo());
  EXPECT_TRUE(fx::instances(square).empty());
  EXPECT_EQ(doc::renderPixels(m, d, 1).argb, plain.argb);
  ASSERT_TRUE(qxhost::undo::redo());
  EXPECT_EQ(fx::instances(square).size(), 1u);
  EXPECT_EQ(doc::renderPixels(m, d, 1).argb, styled.argb);
}

}  // namespace

namespace {

TEST_F(LiveEffects, AnEffectMenuItemAppliesItsEffectToTheSelection) {
  std::vector<fx::EffectMenuItem> menu = fx::effectMenu();
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_EQ(menu[0].effect, "QX Test Offset");
  EXPECT_EQ(menu[0].category, "QX Tests");
  doc::ArtRef other = path({{120, 80}, {160, 80}, {160, 40}, {120, 40}});
  path({{120, 180}, {160, 180}, {160, 140}, {120, 140}});  // not selected
  for (doc::ArtRef a : {square, other})
    m.setUserAttrs(a, doc::attr::kSelected, doc::attr::kSelected);
  qxhost::Scenario sc;
  qxhost::addDocumentCommands(sc);
  ASSERT_TRUE(sc.run(host, "choose-effect-menu QX Test Offset Item\n"))
      << (sc.failures().empty() ? "" : sc.failures().front());
  EXPECT_GE(at("effects: 'QX Test Offset Item' applied to 2 art"), 0);
  EXPECT_EQ(countLines("EffectProbe edit QX Test Offset new"), 2);
  EXPECT_EQ(real(fx::instances(other).at(0).params, "dx"), 15);  // the edit added 5
  EXPECT_EQ(fx::chooseEffectMenuItem("No Such Item"), hosterr::kNotFound);
}

}  // namespace

namespace {

TEST_F(LiveEffects, AFilterKeepsItsParameterBlockBetweenRuns) {
  namespace filters = qxhost::filters;
  HostFilter f = filters::findFilter("QX Test Filter");
  ASSERT_NE(f, nullptr);
  const filters::FilterInfo* info = filters::filterInfo(f);
  EXPECT_EQ(info->category, "QX Tests");
  EXPECT_EQ(info->title, "Test Filter");
  EXPECT_EQ(info->parameters, nullptr);

  ASSERT_EQ(filters::runFilter(f), 0);
  HostMdMemoryHandle block = info->parameters;
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(filters::runFilter(f, true), 0);  // again: no dialog, the same block
  ASSERT_EQ(filters::runFilter(f), 0);
  EXPECT_EQ(info->parameters, block);
  // The dialog cancelled: no Go.
  EXPECT_EQ(filters::runFilter(f), hostCode("STOP"));
  std::vector<std::string> lines;
  for (const auto& line : host.log())
    if (line.find("EffectProbe filter") != std::string::npos)
      lines.push_back(line.substr(line.find("filter")));
  EXPECT_EQ(lines, (std::vector<std::string>{"filter dialog", "filter go 5", "filter go 5",
                                             "filter dialog", "filter go 6"}));
}

}  // namespace

namespace {

TEST_F(LiveEffects, AFiltersMenuItemIsInItsCategoryAndRunsTheFilter) {
  namespace filters = qxhost::filters;
  HostFilter f = filters::findFilter("QX Test Filter");
  ASSERT_NE(f, nullptr);
  const void* procs = nullptr;
  ASSERT_EQ(
      host.basicSuite()->AcquireSuite(HostFilterSuite::kName, HostFilterSuite::kVersion, &procs),
      0);
  const auto* suite = static_cast<const HostFilterSuite*>(procs);
  HostMenuItemRec* item = nullptr;
  ASSERT_EQ(suite->GetFilterMenuItem(f, &item), 0);
  const qxhost::app::MenuItemState* state = qxhost::app::menuItem(item);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->group, qxhost::app::findMenuGroup("QX Tests"));
  EXPECT_EQ(state->text, u"Test Filter");
  EXPECT_EQ(filters::filterOfMenuItem(item), f);
  // The host enables it by itself as the module asks: not without a selection.
  ASSERT_EQ(qxhost::app::menuSuite().UpdateMenuItemAutomatically(item, kHostAutoEnable, 0, 0, 0, 0,
                                                                 kHostIfSelection, 0),
            0);
  EXPECT_EQ(qxhost::app::chooseMenuItem(item), hosterr::kNotHandled);
  m.setUserAttrs(square, doc::attr::kSelected, doc::attr::kSelected);
  // Chosen: the filter's dialog, then its run.
  EXPECT_EQ(qxhost::app::chooseMenuItem(item), 0);
  std::vector<std::string> lines;
  for (const auto& line : host.log())
    if (line.find("EffectProbe filter") != std::string::npos)
      lines.push_back(line.substr(line.find("filter")));
  EXPECT_EQ(lines, (std::vector<std::string>{"filter dialog", "filter go 5"}));
  EXPECT_EQ(suite->GetFilterMenuItem(nullptr, &item), hosterr::kBadParameter);
  host.basicSuite()->ReleaseSuite(HostFilterSuite::kName, HostFilterSuite::kVersion);
}

TEST_F(LiveEffects, APluginGroupShowsWhatItsOwnerMadeAndExpandsIntoIt) {
  const auto* groups =
      acquire<HostPluginGroupSuite>(HostPluginGroupSuite::kName, HostPluginGroupSuite::kVersion);
  const auto* expand = acquire<HostExpandSuite>(HostExpandSuite::kName, HostExpandSuite::kVersion);
  auto h = [](doc::ArtRef a) {
    return reinterpret_cast<HostArtHandle>(static_cast<uintptr_t>(a.bits()));
  };
  HostPluginGroupHandle entry = nullptr;
  ASSERT_EQ(groups->GetNthAIPluginGroup(0, &entry), 0);
  doc::ArtRef pg;
  ASSERT_EQ(m.newArtIn(d, doc::ArtType::PluginGroup, doc::PaintOrder::AboveAll, {}, pg), 0);
  ASSERT_EQ(groups->UseAIPluginGroup(h(pg), entry), 0);
  const char* name = nullptr;
  ASSERT_EQ(groups->GetPluginArtName(h(pg), &name), 0);
  EXPECT_STREQ(name, "QX Test Group");
  HostArtHandle edit = nullptr;
  ASSERT_EQ(groups->GetPluginArtEditArt(h(pg), &edit), 0);
  doc::ArtRef member;
  ASSERT_EQ(m.duplicateArt(square, doc::PaintOrder::InsideOnTop,
                           doc::ArtRef::fromBits(reinterpret_cast<uintptr_t>(edit)), member),
            0);
  ASSERT_EQ(groups->MarkPluginArtDirty(h(pg)), 0);
  EXPECT_EQ(countLines("EffectProbe group update"), 1);
  EXPECT_EQ(bounds(pg), (doc::Rect{25, 80, 65, 40}));  // the result: the member moved by 5
  EXPECT_NE(groups->GetPluginArtEditArt(h(square), &edit), 0);  // not a plug-in group

  ASSERT_EQ(expand->Expand(h(pg), 0, 0), 0);
  EXPECT_FALSE(m.valid(pg));
  doc::ArtRef first = m.firstChild(m.layerGroup(m.currentLayer(d)));
  doc::ArtType t = doc::ArtType::Unknown;
  m.artType(first, t);
  EXPECT_EQ(t, doc::ArtType::Path);
  EXPECT_EQ(bounds(first), (doc::Rect{25, 80, 65, 40}));
  // Art with effects expands into their output.
  ASSERT_EQ(fx::applyEffect(square, "QX Test Offset", offsetParams(100, -30), false), 0);
  ASSERT_EQ(expand->Expand(h(square), 0, 0), 0);
  EXPECT_FALSE(m.valid(square));
}

// Expand follows its flags: a text frame becomes its glyph outlines only with 0x2, a symbol
// instance its artwork only with 0x40, and a stroke or pattern it cannot expand is refused
// (0x4, 0x8), not passed over as done. The style suite's expansion gives back art without effects
// as it is and replaces art with effects by their output.
TEST_F(LiveEffects, ExpandFollowsItsFlagsAndTheStyleSuiteExpandsAppearances) {
  const auto* expand = acquire<HostExpandSuite>(HostExpandSuite::kName, HostExpandSuite::kVersion);
  const auto* styles =
      acquire<HostArtStyleSuite>(HostArtStyleSuite::kName, HostArtStyleSuite::kVersion);
  const auto* frames =
      acquire<HostTextFrameSuite>(HostTextFrameSuite::kName, HostTextFrameSuite::kVersion);
  const auto* ranges =
      acquire<HostATETextRangeSuite>(HostATETextRangeSuite::kName, HostATETextRangeSuite::kVersion);
  const auto* symbols = acquire<HostSymbolSuite>(HostSymbolSuite::kName, HostSymbolSuite::kVersion);
  auto h = [](doc::ArtRef a) {
    return reinterpret_cast<HostArtHandle>(static_cast<uintptr_t>(a.bits()));
  };
  auto ref = [](HostArtHandle a) { return doc::ArtRef::fromBits(reinterpret_cast<uintptr_t>(a)); };
  auto top = [&] { return m.firstChild(m.layerGroup(m.currentLayer(d))); };
  auto type = [&](doc::ArtRef a) {
    doc::ArtType t = doc::ArtType::Unknown;
    m.artType(a, t);
    return t;
  };
  auto count = [&](doc::ArtRef g) { return m.children(g).size(); };

  HostArtHandle word = nullptr;
  ASSERT_EQ(frames->NewPointText(hostart::kPlaceAboveAll, nullptr, 0, {50, 150}, &word), 0);
  HostATETextRangeRef r = nullptr;
  ASSERT_EQ(frames->GetATETextRange(word, &r), 0);
  ASSERT_EQ(ranges->InsertAfter(r, u"Hi", 2), 0);
  ranges->Release(r);
  // The outline the text suite makes of it, to compare with.
  HostArtHandle outline = nullptr;
  ASSERT_EQ(frames->CreateOutline(word, &outline), 0);
  const doc::Rect glyphs = bounds(ref(outline));
  const size_t glyphCount = count(ref(outline));
  ASSERT_EQ(glyphCount, 2u);
  m.disposeArt(ref(outline));
  ASSERT_EQ(expand->Expand(word, 0x40 | 0x1, 128), 0);
  EXPECT_TRUE(m.valid(ref(word))) << "text stays text without its flag";
  ASSERT_EQ(expand->Expand(word, 0x2, 128), 0);
  EXPECT_FALSE(m.valid(ref(word)));
  EXPECT_EQ(type(top()), doc::ArtType::Group);
  EXPECT_EQ(count(top()), glyphCount);
  EXPECT_EQ(bounds(top()), glyphs);
  m.disposeArt(top());

  // A symbol of the square, one instance of it at (150, 150).
  HostPatternHandle symbol = nullptr;
  ASSERT_EQ(symbols->NewSymbol(h(square), nullptr, &symbol), 0);
  HostArtHandle instance = nullptr;
  ASSERT_EQ(symbols->NewInstanceCenteredAtPoint(symbol, {150, 150}, hostart::kPlaceAboveAll,
                                                nullptr, &instance),
            0);
  ASSERT_EQ(expand->Expand(instance, 0x2, 128), 0);
  EXPECT_TRUE(m.valid(ref(instance)));
  ASSERT_EQ(expand->Expand(instance, 0x40, 128), 0);
  EXPECT_FALSE(m.valid(ref(instance)));
  EXPECT_EQ(type(top()), doc::ArtType::Path);
  EXPECT_EQ(bounds(top()), (doc::Rect{130, 170, 170, 130})) << "the 40-point square around it";

  // A stroked path without the stroke flag stays a stroke (outlining: its own test).
  doc::ArtRef line = path({{10, 10}, {90, 10}});
  doc::Style s;
  ASSERT_EQ(m.style(line, s), 0);
  s.stroke.kind = doc::Paint::Kind::Color;
  s.strokeWidth = 4;
  ASSERT_EQ(m.setStyle(line, s), 0);
  EXPECT_EQ(expand->Expand(h(line), 0x14B, 128), 0) << "strokes kept";
  EXPECT_TRUE(m.valid(line));
  // A fill naming no pattern of the document is refused, the path unchanged (cutting a
  // real one: its own test). So is a stroke naming none, before anything changes, also
  // when the stroke is to be outlined in the same call.
  s.fill.kind = doc::Paint::Kind::Color;
  s.fill.hostKind = colorkind::kPattern;
  ASSERT_EQ(m.setStyle(line, s), 0);
  EXPECT_EQ(expand->Expand(h(line), 0x8, 128), hosterr::kBadParameter);
  EXPECT_TRUE(m.valid(line));
  s.fill = doc::Paint{doc::Paint::Kind::Color, {0, 0, 0}, -1};
  s.stroke.hostKind = colorkind::kPattern;
  ASSERT_EQ(m.setStyle(line, s), 0);
  EXPECT_EQ(expand->Expand(h(line), 0x8, 128), hosterr::kBadParameter);
  EXPECT_EQ(expand->Expand(h(line), 0x8 | 0x4, 128), hosterr::kBadParameter);
  EXPECT_TRUE(m.valid(line));
  EXPECT_EQ(expand->Expand(h(line), 0x1, 128), 0);

  // Appearance: art without effects comes back itself; with an offset effect, its output.
  HostArtHandle out = nullptr;
  ASSERT_EQ(styles->ExpandAppearance(h(line), &out), 0);
  EXPECT_EQ(out, h(line));
  doc::ArtRef moved = path({{20, 80}, {60, 80}, {60, 40}, {20, 40}});
  ASSERT_EQ(fx::applyEffect(moved, "QX Test Offset", offsetParams(100, -30), false), 0);
  ASSERT_EQ(styles->ExpandAppearance(h(moved), &out), 0);
  EXPECT_FALSE(m.valid(moved));
  ASSERT_TRUE(m.valid(ref(out)));
  EXPECT_TRUE(fx::instances(ref(out)).empty());
  EXPECT_EQ(styles->ExpandAppearance(nullptr, &out), hosterr::kBadParameter);
}

// Expand's pattern cutting: a 40-point square filled with a 10-point tile pattern becomes a
// group clipped by the square's shape holding the 4 x 4 tiles over it (lattice from the
// tile's corner); with a stroke the square stays above, its fill taken off.
TEST_F(LiveEffects, ExpandCutsAPatternFillIntoItsTiles) {
  const auto* expand = acquire<HostExpandSuite>(HostExpandSuite::kName, HostExpandSuite::kVersion);
  const auto* patterns =
      acquire<HostPatternSuite>(HostPatternSuite::kName, HostPatternSuite::kVersion);
  const auto* strings =
      acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  const auto* paths =
      acquire<HostPathStyleSuite>(HostPathStyleSuite::kName, HostPathStyleSuite::kVersion);
  auto h = [](doc::ArtRef a) {
    return reinterpret_cast<HostArtHandle>(static_cast<uintptr_t>(a.bits()));
  };
  doc::ArtRef tile = path({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  HostUnicodeString name = nullptr;
  strings->NewFromUTF8("tiles", 5, &name);
  HostPatternHandle pattern = nullptr;
  ASSERT_EQ(patterns->NewPattern(h(tile), name, &pattern), 0);
  strings->Dispose(name);
  m.disposeArt(tile);
  const auto patterned = [&](doc::ArtRef a, bool stroked, HostRealMatrix place) {
    HostPathStyle st{};
    HostBool advanced = 0;
    ASSERT_EQ(paths->GetPathStyle(h(a), &st, &advanced), 0);
    st.fillPaint = 1;
    st.fill.color = HostColor{};
    st.fill.color.kind = colorkind::kPattern;
    st.fill.color.c.pattern.pattern = pattern;
    st.fill.color.c.pattern.transform = place;
    st.strokePaint = stroked;
    st.stroke.color.kind = colorkind::kGray;
    st.stroke.color.c.gray = 1;
    st.stroke.width = 1;
    ASSERT_EQ(paths->SetPathStyle(h(a), &st), 0);
  };
  patterned(square, false, {1, 0, 0, 1, 0, 0});
  const doc::ArtRef parent = m.parent(square);
  ASSERT_EQ(expand->Expand(h(square), 0x14B, 128), 0);
  EXPECT_FALSE(m.valid(square)) << "no stroke: the square goes";
  const doc::ArtRef group = m.firstChild(parent);
  bool clipped = false;
  ASSERT_EQ(m.clipped(group, clipped), 0);
  EXPECT_TRUE(clipped);
  int tiles = 0, clips = 0;
  for (doc::ArtRef c : m.children(group)) {
    uint32_t attrs = 0;
    m.userAttrs(c, doc::attr::kClipMask, attrs);
    if (attrs & doc::attr::kClipMask) {
      ++clips;
      EXPECT_EQ(bounds(c), (doc::Rect{20, 80, 60, 40})) << "the square's shape";
      continue;
    }
    ++tiles;
    const doc::Rect b = bounds(c);
    EXPECT_EQ(b.right - b.left, 10);
    EXPECT_EQ(std::fmod(b.left, 10), 0) << "on the lattice";
  }
  EXPECT_EQ(clips, 1);
  EXPECT_EQ(tiles, 16);
  EXPECT_EQ(bounds(group), (doc::Rect{20, 80, 60, 40}));

  // Stroked, and the lattice moved by 5 in x: 5 x 4 tiles meet it, the square stays above
  // with its stroke alone.
  doc::ArtRef framed = path({{100, 100}, {140, 100}, {140, 140}, {100, 140}});
  patterned(framed, true, {1, 0, 0, 1, 5, 0});
  ASSERT_EQ(expand->Expand(h(framed), 0x8, 128), 0);
  ASSERT_TRUE(m.valid(framed));
  doc::Style after;
  ASSERT_EQ(m.style(framed, after), 0);
  EXPECT_EQ(after.fill.kind, doc::Paint::Kind::None);
  EXPECT_NE(after.stroke.kind, doc::Paint::Kind::None);
  const doc::ArtRef below = m.nextSibling(framed);
  ASSERT_TRUE(below);
  EXPECT_EQ(m.children(below).size(), 5u * 4u + 1u);

  // A pattern stroke: a line from (200, 95) to (240, 95), 10 wide with butt ends, has the
  // area 200..240 x 90..100, met by 4 x 1 tiles; the line goes (no fill), the clip is the
  // area. So wide a stroke that too many tiles meet it is refused, the line unchanged.
  const auto strokedBy = [&](doc::ArtRef a, double width) {
    HostPathStyle st{};
    HostBool advanced = 0;
    ASSERT_EQ(paths->GetPathStyle(h(a), &st, &advanced), 0);
    st.fillPaint = 0;
    st.strokePaint = 1;
    st.stroke.color = HostColor{};
    st.stroke.color.kind = colorkind::kPattern;
    st.stroke.color.c.pattern.pattern = pattern;
    st.stroke.color.c.pattern.transform = {1, 0, 0, 1, 0, 0};
    st.stroke.width = width;
    st.stroke.cap = 0;
    ASSERT_EQ(paths->SetPathStyle(h(a), &st), 0);
  };
  doc::ArtRef wide = path({{200, 95}, {240, 95}});
  m.setClosed(wide, false);
  strokedBy(wide, 1e4);
  EXPECT_EQ(expand->Expand(h(wide), 0x8, 128), hosterr::kNotHandled);
  ASSERT_TRUE(m.valid(wide));
  ASSERT_EQ(m.style(wide, after), 0);
  EXPECT_EQ(after.strokeWidth, 1e4);
  doc::ArtRef line = path({{200, 95}, {240, 95}});
  m.setClosed(line, false);
  const doc::ArtRef layer = m.parent(line);
  strokedBy(line, 10);
  ASSERT_EQ(expand->Expand(h(line), 0x8, 128), 0);
  EXPECT_FALSE(m.valid(line));
  doc::ArtRef cut;
  for (doc::ArtRef c : m.children(layer)) {
    bool isClipped = false;
    if (m.clipped(c, isClipped) == 0 && isClipped && bounds(c).left == 200) cut = c;
  }
  ASSERT_TRUE(cut);
  EXPECT_EQ(bounds(cut), (doc::Rect{200, 100, 240, 90}));
  tiles = clips = 0;
  for (doc::ArtRef c : m.children(cut)) {
    uint32_t attrs = 0;
    m.userAttrs(c, doc::attr::kClipMask, attrs);
    if (attrs & doc::attr::kClipMask) {
      ++clips;
      EXPECT_EQ(bounds(c), (doc::Rect{200, 100, 240, 90})) << "the stroke's area";
      continue;
    }
    ++tiles;
    EXPECT_EQ(std::fmod(bounds(c).left, 10), 0) << "on the lattice";
    EXPECT_EQ(bounds(c).bottom, 90);
  }
  EXPECT_EQ(clips, 1);
  EXPECT_EQ(tiles, 4);
  // The same line closed: its stroke has no area, so no tile is cut and nothing is left.
  doc::ArtRef flat = path({{200, 95}, {240, 95}});
  strokedBy(flat, 10);
  const size_t before = m.children(layer).size();
  ASSERT_EQ(expand->Expand(h(flat), 0x8, 128), 0);
  EXPECT_FALSE(m.valid(flat));
  EXPECT_EQ(m.children(layer).size(), before - 1);
}

// Expand's stroke outlining: the stroke's area as a compound path in the stroke's paint; a
// filled square keeps its fill below the outline in a group. Areas by the shoelace rule
// (holes clockwise count negative) against the widths worked by hand.
TEST_F(LiveEffects, ExpandOutlinesStrokesIntoTheirArea) {
  const auto* expand = acquire<HostExpandSuite>(HostExpandSuite::kName, HostExpandSuite::kVersion);
  auto h = [](doc::ArtRef a) {
    return reinterpret_cast<HostArtHandle>(static_cast<uintptr_t>(a.bits()));
  };
  auto type = [&](doc::ArtRef a) {
    doc::ArtType t = doc::ArtType::Unknown;
    m.artType(a, t);
    return t;
  };
  auto area = [&](doc::ArtRef compound) {
    double sum = 0;
    for (doc::ArtRef ring : m.children(compound)) {
      int n = 0;
      m.segmentCount(ring, n);
      std::vector<doc::Segment> segs(static_cast<size_t>(n));
      m.segments(ring, 0, n, segs.data());
      for (size_t i = 0; i < segs.size(); ++i) {
        const doc::Point& a = segs[i].p;
        const doc::Point& b = segs[(i + 1) % segs.size()].p;
        sum += (a.x * b.y - b.x * a.y) / 2;
      }
    }
    return sum;
  };
  const doc::Rgb red{1, 0, 0};
  // An open line 80 long, 4 wide, butt caps, no fill: one 80 x 4 band in red.
  doc::ArtRef line;
  ASSERT_EQ(m.newArtIn(d, doc::ArtType::Path, doc::PaintOrder::AboveAll, {}, line), 0);
  doc::Segment ends[2] = {{{10, 10}, {10, 10}, {10, 10}, true},
                          {{90, 10}, {90, 10}, {90, 10}, true}};
  m.setSegmentCount(line, 2);
  m.setSegments(line, 0, 2, ends);
  doc::Style s;
  ASSERT_EQ(m.style(line, s), 0);
  s.fill = doc::Paint{};
  s.stroke = doc::Paint{doc::Paint::Kind::Color, red, -1};
  s.strokeWidth = 4;
  ASSERT_EQ(m.setStyle(line, s), 0);
  const doc::ArtRef below = m.parent(line);
  ASSERT_EQ(expand->Expand(h(line), 0x4, 128), 0);
  EXPECT_FALSE(m.valid(line));
  const doc::ArtRef band = m.firstChild(below);
  ASSERT_EQ(type(band), doc::ArtType::CompoundPath);
  EXPECT_NEAR(area(band), 80 * 4, 1e-9);
  EXPECT_EQ(bounds(band), (doc::Rect{10, 12, 90, 8}));
  doc::Style painted;
  ASSERT_EQ(m.style(band, painted), 0);
  EXPECT_EQ(painted.fill.kind, doc::Paint::Kind::Color);
  EXPECT_EQ(painted.fill.color.r, 1);
  EXPECT_EQ(painted.fill.color.g, 0);
  EXPECT_EQ(painted.stroke.kind, doc::Paint::Kind::None);
  m.disposeArt(band);

  // The fixture's square (20..60), filled, with a 2-wide mitred stroke: a ring 42 outside
  // and 38 inside, 42^2 - 38^2 = 320, above the square, which keeps its fill only.
  ASSERT_EQ(m.style(square, s), 0);
  s.fill = doc::Paint{doc::Paint::Kind::Color, {0, 0, 1}, -1};
  s.stroke = doc::Paint{doc::Paint::Kind::Color, red, -1};
  s.strokeWidth = 2;
  s.join = 0;
  ASSERT_EQ(m.setStyle(square, s), 0);
  ASSERT_EQ(expand->Expand(h(square), 0x14F, 128), 0);
  ASSERT_TRUE(m.valid(square));
  const doc::ArtRef group = m.parent(square);
  ASSERT_EQ(type(group), doc::ArtType::Group);
  const std::vector<doc::ArtRef> kids = m.children(group);
  ASSERT_EQ(kids.size(), 2u);
  // Topmost first: the stroke's area above, the fill below.
  ASSERT_EQ(type(kids[0]), doc::ArtType::CompoundPath);
  EXPECT_EQ(kids[1], square);
  EXPECT_NEAR(std::abs(area(kids[0])), 320, 1e-9);
  EXPECT_EQ(bounds(kids[0]), (doc::Rect{19, 81, 61, 39}));
  ASSERT_EQ(m.style(square, painted), 0);
  EXPECT_EQ(painted.stroke.kind, doc::Paint::Kind::None);
  EXPECT_EQ(painted.fill.color.b, 1);
  // Unstroked art is left alone.
  ASSERT_EQ(expand->Expand(h(square), 0x4, 128), 0);
  EXPECT_EQ(m.children(group).size(), 2u);
}

// Plug-in art keeps a block of bytes of its own: empty at first, grown with zeros, read
// and written by ranges within it, copied with the art; other art has none.
TEST_F(LiveEffects, PluginArtKeepsItsDataBlock) {
  const auto* groups =
      acquire<HostPluginGroupSuite>(HostPluginGroupSuite::kName, HostPluginGroupSuite::kVersion);
  auto h = [](doc::ArtRef a) {
    return reinterpret_cast<HostArtHandle>(static_cast<uintptr_t>(a.bits()));
  };
  HostPluginGroupHandle entry = nullptr;
  ASSERT_EQ(groups->GetNthAIPluginGroup(0, &entry), 0);
  doc::ArtRef pg;
  ASSERT_EQ(m.newArtIn(d, doc::ArtType::PluginGroup, doc::PaintOrder::AboveAll, {}, pg), 0);
  ASSERT_EQ(groups->UseAIPluginGroup(h(pg), entry), 0);
  uint32_t count = 99;
  ASSERT_EQ(groups->GetPluginArtDataCount(h(pg), &count), 0);
  EXPECT_EQ(count, 0u);
  ASSERT_EQ(groups->SetPluginArtDataCount(h(pg), 34), 0);
  const uint8_t spacing[2] = {1, 0}, steps[2] = {20, 0};
  ASSERT_EQ(groups->SetPluginArtDataRange(h(pg), spacing, 0, 2), 0);
  ASSERT_EQ(groups->SetPluginArtDataRange(h(pg), steps, 12, 2), 0);
  std::vector<uint8_t> back(34, 0xEE);
  ASSERT_EQ(groups->GetPluginArtDataRange(h(pg), back.data(), 0, 34), 0);
  std::vector<uint8_t> want(34, 0);
  want[0] = 1, want[12] = 20;
  EXPECT_EQ(back, want);
  EXPECT_NE(groups->GetPluginArtDataRange(h(pg), back.data(), 33, 2), 0) << "past the end";
  EXPECT_NE(groups->SetPluginArtDataRange(h(pg), steps, 40, 1), 0);
  doc::ArtRef copy;
  ASSERT_EQ(m.duplicateArt(pg, doc::PaintOrder::AboveAll, {}, copy), 0);
  ASSERT_EQ(groups->GetPluginArtDataCount(h(copy), &count), 0);
  EXPECT_EQ(count, 34u);
  ASSERT_EQ(groups->SetPluginArtDataCount(h(pg), 4), 0);
  ASSERT_EQ(groups->GetPluginArtDataCount(h(pg), &count), 0);
  EXPECT_EQ(count, 4u);
  EXPECT_NE(groups->GetPluginArtDataCount(h(square), &count), 0) << "no plug-in art";
}

}  // namespace

namespace {

// Forty stacked drop shadows would make 2^40 copies of the square: the appearance stops at
// the bound, empty, and the log names the effect that passed it.
TEST_F(LiveEffects, StackedEffectsAreBoundedAndTheEffectThatPassedIsNamed) {
  ASSERT_EQ(fx::setInstances(square, {}), 0);
  doc::DictRef p = m.newDictionary();
  made.push_back(p);
  m.set(p, "horz", 1.0);
  ASSERT_EQ(fx::applyEffect(square, "Adobe Drop Shadow", p, false), 0);
  const std::vector<fx::Instance> stacked(40, fx::instances(square).front());
  ASSERT_EQ(fx::setInstances(square, stacked), 0);
  EXPECT_FALSE(m.valid(fx::appearance(square)));
  size_t said = 0;
  for (const auto& line : host.log())
    said += line.find("'Adobe Drop Shadow' made more than 250000 art") != std::string::npos;
  EXPECT_GE(said, 1u);
}

}  // namespace
