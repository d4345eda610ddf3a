// Mottlex.aip in the headless host: what start-up acquires and registers (after Vestora,
// started first and alone, made the maker's shared groups), the preferences it writes,
// the two warnings, the companion's messages and the About box.
#include <gtest/gtest.h>

#include <qxwin_test.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <lodepng.h>

#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "ModuleKit.h"
#include "OwnAppData.h"
#include "PanelWindows.h"
#include "ScenarioPlay.h"
#include "TempFolder.h"
#include "host/ColorSuites.h"
#include "host/HostUISuites.h"
#include "qxhost/Actions.h"
#include "qxhost/Annotation.h"
#include "qxhost/App.h"
#include "qxhost/Commands.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Gestures.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/RasterRecord.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"
#include "qxhost/Views.h"

namespace {

namespace doc = qxhost::doc;
namespace app = qxhost::app;

// The 60 suites after the five basic ones, in the order the module asks for them.
const char* const kSuites[] = {"AI User Interface Theme Suite",
                               "AI Block Suite",
                               "AI Undo Suite",
                               "AI Tool Suite",
                               "AI Timer Suite",
                               "AI Art Suite",
                               "AI Group Suite",
                               "AI Document Suite",
                               "AI Document List Suite",
                               "AI Folders Suite",
                               "AI File Path Suite",
                               "AI Preference Suite",
                               "AI Menu Suite",
                               "AI Dictionary Suite",
                               "AI Array Suite",
                               "AI Unicode String Suite",
                               "AI Character Encoding Suite",
                               "AI Real Math Suite",
                               "AI Real Bezier Suite",
                               "AI User Suite",
                               "AI Runtime Suite",
                               "AI Action Manager Suite",
                               "AI Workspace Suite",
                               "AI URL Suite",
                               "AI Cursor Snap Suite",
                               "AI Hit Test Suite",
                               "AI Hard Soft Suite",
                               "AI Art Set Suite",
                               "AI Matching Art Suite",
                               "AI Transform Art Suite",
                               "AI Path Suite",
                               "AI Path Style Suite",
                               "AI Beautiful Strokes Suite",
                               "AI Raster Suite",
                               "AI Rasterize Suite",
                               "AI Mask Suite",
                               "AI Mesh Suite",
                               "AI Mesh Segment Suite",
                               "AI Layer Suite",
                               "AI Symbol Suite",
                               "AI Annotator Suite",
                               "AI Art Style Suite",
                               "AI Art Style Parser Suite",
                               "AI Blend Style Suite",
                               "AI Live Effect Suite",
                               "AI Plugin Group Suite",
                               "AI Entry Suite",
                               "AI Custom Color Suite",
                               "AI Color Conversion Suite",
                               "AI Color Space Suite",
                               "AI Placed Suite",
                               "AI Artboard Suite",
                               "AI Text Frame Suite",
                               "ATE TextRanges Suite",
                               "ATE TextRange Suite",
                               "ATE TextRunsIterator Suite",
                               "ATE CharFeatures Suite",
                               "ATE ParaFeatures Suite",
                               "ATE ApplicationPaint Suite",
                               "AIATE Paint Suite"};
static_assert(std::size(kSuites) == 60);

const std::vector<std::string> kNotifiers = {"AI Preference Changed Notifier",
                                             "AI Document Ruler Unit Changed Notifier",
                                             "AI Document Opened Notifier",
                                             "AI Document Closed Notifier",
                                             "AI Document Changed Notifier",
                                             "AI Document View Changed Notifier",
                                             "AI Document View Style Active View Changed Notifier",
                                             "AI Art Selection Changed Notifier",
                                             "AI Art Properties Changed Notifier",
                                             "AI Command Notifier: After Undo",
                                             "AI Command Notifier: After Redo",
                                             "AI Command Notifier: After Lock",
                                             "AI Command Notifier: After Unlock All",
                                             "AI Command Notifier: After Select All",
                                             "AI Tool Suspend Notifier",
                                             "AI Tool Resume Notifier",
                                             "AI Tool Suspended by Cmd Key Notifier",
                                             "AI Tool Resumed by Cmd Key Notifier",
                                             "AI Tool Suspended by Spacebar Notifier",
                                             "AI Tool Resumed by Spacebar Notifier",
                                             "AI Current Coordinate System Changed Notifier",
                                             "AI Tablet Pointer Type Changed Notifier",
                                             "AI UI Brightness Changed Notifier",
                                             "Brivel Show All Panels Notifier",
                                             "AI All Plug-ins Started Notifier",
                                             "AI Application Shutdown Notifier",
                                             "AI Document Scale Converted Notifier",
                                             "Brivel Unified Plugin Warning Shown Notifier"};

class MottlexModule : public qxtest::ModuleKit {
 protected:
  MottlexModule() : ModuleKit(MOTTLEX_MODULE, "Mottlex") {}
  const HostPreferenceSuite* prefs() { return preferenceSuite(); }
  std::vector<std::string> ownNotifiers() { return notifierTypes("MottlexPlugin"); }
  std::vector<std::string> play(const std::string& lines) { return ModuleKit::play(lines, true); }
  void withEnvoy() { offerCore(); }

  qxtest::OwnAppData appData;
};

TEST_F(MottlexModule, TheKitsWalkFindsEveryHandlerBoundAndAnswered) { walkModule(); }

TEST_F(MottlexModule, RegistersAfterVestoraStartedAlone) {
  qxhost::Module* vestora = host.load(VESTORA_MODULE);
  ASSERT_NE(vestora, nullptr);
  ASSERT_EQ(host.startup(*vestora), 0) << logText();
  const HostMenuGroup about = app::findMenuGroup("com.brivelgraphics.about");
  ASSERT_NE(about, nullptr);
  load();
  ASSERT_EQ(host.startup(*module()), 0) << logText();
  for (const char* name : kSuites) EXPECT_GE(host.acquireCount(name), 1) << name;

  // The shared groups are Vestora's: this module only adds its items into them.
  EXPECT_EQ(app::findMenuGroup("com.brivelgraphics.about"), about);
  expectGroupsOwnedBy(
      {"com.brivelgraphics.about", "com.brivelgraphics.window", "com.brivelgraphics.learn"},
      "Vestora");
  expectMenuItems({
      {"com.brivelgraphics.about", "Mottlex About Menu Item", "Mottlex...", 0},
      {"com.brivelgraphics.learn", "Mottlex Learn Menu Item", "Learn Mottlex...", 0},
      {"com.brivelgraphics.window", "OB Panel Menu Item", "Opacity Brush", 1},
      {"com.brivelgraphics.window", "TB Panel Menu Item", "Texture Brush", 1},
      {"com.brivelgraphics.window", "MX Panel Menu Item", "Texture", 1},
      {"SelectExternal", "Mottlex SelectLE", "Texture Effects", 0},
  });
  const auto* select = app::menuItem(app::findMenuItem("Mottlex SelectLE"));
  EXPECT_EQ(select->autoUpdate.action, 1);
  EXPECT_EQ(select->autoUpdate.ifTrue, 64);
  EXPECT_EQ(select->autoUpdate.selected, 0);

  EXPECT_EQ(ownNotifiers(), kNotifiers);

  const HostLiveEffectHandle effect = qxhost::fx::findEffect("BRVGTexture");
  ASSERT_NE(effect, nullptr);
  const qxhost::fx::EffectInfo* info = qxhost::fx::effectInfo(effect);
  EXPECT_EQ(info->owner, module()->ref);
  EXPECT_EQ(info->title, "Texture");
  EXPECT_EQ(info->major, 1);
  EXPECT_EQ(info->minor, 0);
  EXPECT_EQ(info->inputMask, 15);
  EXPECT_EQ(info->flags, 0x20002);

  std::vector<std::string> annotatorNames;
  for (const auto& a : qxhost::annotation::annotators())
    if (a.owner == module()->ref) {
      annotatorNames.push_back(a.name);
      EXPECT_FALSE(a.active) << a.name;
      EXPECT_EQ(a.options, 4) << a.name;
    }
  EXPECT_EQ(annotatorNames, (std::vector<std::string>{"Brivel TB Annotator", "Brivel OB Annotator",
                                                      "Brivel MX Annotator"}));

  const HostToolHandle opacity = app::findTool("OpacityBrushTool");
  const HostToolHandle texture = app::findTool("TextureTool");
  const HostToolHandle brush = app::findTool("TextureBrushTool");
  ASSERT_TRUE(opacity && texture && brush);
  EXPECT_EQ(app::toolOptions(opacity), 291);
  EXPECT_EQ(app::toolOptions(texture), 33);
  EXPECT_EQ(app::toolOptions(brush), 291);
  int32_t opacityNumber = -1, textureNumber = -1;
  app::toolSuite().GetToolNumberFromHandle(opacity, &opacityNumber);
  app::toolSuite().GetToolNumberFromHandle(texture, &textureNumber);
  EXPECT_EQ(app::toolPlacement(opacity).sameGroupAs, kHostNewToolGroup);
  EXPECT_EQ(app::toolPlacement(opacity).sameToolsetAs, kHostNewToolGroup);
  EXPECT_EQ(app::toolPlacement(texture).sameGroupAs, opacityNumber);
  EXPECT_EQ(app::toolPlacement(texture).sameToolsetAs, kHostNewToolGroup);
  EXPECT_EQ(app::toolPlacement(brush).sameGroupAs, opacityNumber);
  EXPECT_EQ(app::toolPlacement(brush).sameToolsetAs, textureNumber);
  EXPECT_EQ(app::toolPlacement(opacity).infoVars, (std::vector<int32_t>{15, 16}));
  EXPECT_TRUE(app::toolPlacement(texture).infoVars.empty());

  std::vector<std::string> events;
  for (const auto& e : qxhost::actions::registeredEvents())
    if (e.owner == module()->ref) {
      events.push_back(e.name);
      EXPECT_EQ(e.localized, "Mottlex");
      ASSERT_EQ(e.keys.size(), 2u);
      EXPECT_TRUE(e.keys[0].shown || e.keys[1].shown);
    }
  EXPECT_EQ(events, (std::vector<std::string>{
                        "brivel_mottlex_selecteffects", "brivel_mottlex_hideeffects",
                        "brivel_mottlex_showeffects", "brivel_mottlex_removeeffects"}));
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

// A notifier the host refuses ends the registrations there: no effect, annotators, tools
// or actions, and start-up still succeeds.
TEST_F(MottlexModule, ARefusedNotifierLeavesTheLaterRegistrationsOut) {
  host.refuseNotifier("AI Command Notifier: After Lock");
  load();
  ASSERT_EQ(host.startup(*module()), 0) << logText();
  const std::vector<std::string> own = ownNotifiers();
  EXPECT_EQ(own, std::vector<std::string>(kNotifiers.begin(), kNotifiers.begin() + 11));
  EXPECT_EQ(qxhost::fx::findEffect("BRVGTexture"), nullptr);
  for (const auto& a : qxhost::annotation::annotators())
    EXPECT_NE(a.owner, module()->ref) << a.name;
  EXPECT_EQ(app::findTool("OpacityBrushTool"), nullptr);
  for (const auto& e : qxhost::actions::registeredEvents()) EXPECT_NE(e.owner, module()->ref);
  EXPECT_NE(app::findMenuItem("Mottlex SelectLE"), nullptr) << "the menus come first";
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

TEST_F(MottlexModule, TextureEffectsNeedsADocument) {
  start();
  app::updateMenus();
  EXPECT_FALSE(app::menuItem(app::findMenuItem("Mottlex SelectLE"))->enabled);
  doc::Model::current().newDocument("drawing", {0, 400, 600, 0});
  app::updateMenus();
  EXPECT_TRUE(app::menuItem(app::findMenuItem("Mottlex SelectLE"))->enabled);
  EXPECT_EQ(app::chooseMenuItem(app::findMenuItem("Mottlex SelectLE")), 0);
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

// "Texture Effects" selects the visible, unlocked art whose appearance holds the texture
// effect, and nothing else.
TEST_F(MottlexModule, TextureEffectsSelectsTheTexturedArt) {
  qxtest::TempFolder dir("mottlex-select");
  const std::filesystem::path drawing = dir.path() / "hills.svg";
  std::ofstream(drawing) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="480" height="320">
  <rect id="sky" x="0" y="0" width="480" height="200" fill="#6fa8dc"/>
  <path id="farhill" d="M0 200 C80 120 180 130 260 200 Z" fill="#7fa36b"/>
  <path id="nearhill" d="M160 220 C260 140 380 150 480 220 L480 320 L160 320 Z" fill="#4f7a3a"/>
  <g id="tree">
    <rect id="trunk" x="96" y="190" width="12" height="50" fill="#6b4a2b"/>
    <circle id="crown" cx="102" cy="172" r="30" fill="#2f6b2f"/>
  </g>
</svg>
)";
  start();
  EXPECT_EQ(play("open " + drawing.string() +
                 "\n"
                 "apply-effect BRVGTexture to farhill\n"
                 "apply-effect BRVGTexture to nearhill\n"
                 "apply-effect BRVGTexture to trunk\n"
                 "select nearhill\n"
                 "command Lock\n"
                 "select crown\n"
                 "menu Mottlex SelectLE\n"),
            std::vector<std::string>{});
  host.clearLog();
  ASSERT_EQ(play("dump-tree\n"), std::vector<std::string>{});
  // The tree's lines: 'doc: <depth> <type> "<name>" [<attributes>] ...'.
  std::map<std::string, bool> selected;
  const std::regex line("doc: \\d+ \\w+ \"(\\w+)\" \\[([^\\]]*)\\]");
  for (const std::string& l : host.log()) {
    std::smatch m;
    if (std::regex_search(l, m, line))
      selected[m[1]] = m[2].str().find("selected") != std::string::npos;
  }
  for (const char* name : {"farhill", "nearhill", "trunk", "crown", "sky"})
    ASSERT_TRUE(selected.contains(name)) << name << logText();
  EXPECT_TRUE(selected["farhill"]);
  EXPECT_TRUE(selected["trunk"]) << "inside a group";
  EXPECT_FALSE(selected["nearhill"]) << "locked";
  EXPECT_FALSE(selected["crown"]);
  EXPECT_FALSE(selected["sky"]);
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

TEST_F(MottlexModule, PreferencesFromAnEmptyStoreAreWrittenAtShutDown) {
  start();
  quit();
  int32_t v = 0;
  EXPECT_EQ(prefs()->GetIntegerPreference("Mottlex", "OBResolution", &v), 0);
  EXPECT_EQ(v, 72);
  EXPECT_EQ(prefs()->GetIntegerPreference("Mottlex", "TBPreviewEColor", &v), 0);
  EXPECT_EQ(v, 5);
  double r = 0;
  EXPECT_EQ(prefs()->GetRealPreference("Mottlex", "MXSlowDragDivider", &r), 0);
  EXPECT_EQ(r, 10);

  // Stored values come back in range at the next start and are written as read.
  prefs()->PutIntegerPreference("Mottlex", "OBResolution", 5000);
  prefs()->PutRealPreference("Mottlex", "OBAngle", -1.0);
  ASSERT_EQ(host.startAll(), 0);
  quit();
  EXPECT_EQ(prefs()->GetIntegerPreference("Mottlex", "OBResolution", &v), 0);
  EXPECT_EQ(v, 2400);
  EXPECT_EQ(prefs()->GetRealPreference("Mottlex", "OBAngle", &r), 0);
  EXPECT_NEAR(r, 2 * 3.141592653589793 - 1.0, 1e-12);
}

// The first start writes the seven samples and the noise texture with their side files;
// the Texture panel lists them in the folder's order, steps and filters by category; the
// next start reads the side files instead of writing them (the noise texture's excepted).
TEST_F(MottlexModule, TheFirstStartWritesTheLibraryTheTexturePanelBrowsesIt) {
  namespace fs = std::filesystem;
  qxtest::TempFolder dir("mottlex-library");
  start();
  const fs::path textures = appData.path() / "Brivel Graphics" / "Mottlex" / "Textures";
  const char* const names[] = {"Chip Board", "Deep Scratches", "Etch-a-Scratch", "Fine Speckles",
                               "Highlight",  "Noise",          "Shadow",         "Weathered Wood"};
  std::map<std::string, fs::file_time_type> written;
  for (const char* name : names) {
    EXPECT_TRUE(fs::is_regular_file(textures / (std::string(name) + ".png"))) << name;
    const fs::path side = textures / "Metadata" / (std::string(name) + ".txmeta");
    ASSERT_TRUE(fs::is_regular_file(side)) << name;
    EXPECT_EQ(fs::file_size(side), 401576u) << name;
    written[name] = fs::last_write_time(side);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(textures), fs::directory_iterator()), 9);

  const fs::path shot = dir.path() / "panel.png";
  EXPECT_EQ(play("menu MX Panel Menu Item\n"
                 "save-panel Texture | " +
                 shot.string() +
                 "\n"
                 "panel-item Texture | 15 | click\n"
                 "panel-item Texture | 15 | click\n"
                 "panel-item Texture | 14 | click\n"
                 "panel-item Texture | 11 | entry 9\n"),  // All, Favorites, Recently Used, -,
                                                          // Lighting, ..., Wood
            std::vector<std::string>{});
  // Weathered Wood (384 x 256) is current: a drag on the preview pans its detail view from
  // the centred origin (80, 16) by (40, 20), the y origin held at 256 - 224; the press
  // makes the Texture tool current.
  EXPECT_NE(app::selectedTool(), app::findTool("TextureTool"));
  EXPECT_EQ(play("panel-item Texture | 13 | drag 100 100 60 80\n"), std::vector<std::string>{});
  EXPECT_EQ(app::selectedTool(), app::findTool("TextureTool"));
  unsigned width = 0, height = 0;
  std::vector<unsigned char> pixels;
  EXPECT_EQ(lodepng::decode(pixels, width, height, shot.string()), 0u);
  EXPECT_GE(width, 240u);
  EXPECT_GE(height, 452u);
  quit();
  const auto text = [&](const char* key) {
    const char16_t* value = nullptr;
    EXPECT_EQ(prefs()->GetUnicodeStringPreference("Mottlex", key, &value), 0);
    return std::u16string(value != nullptr ? value : u"");
  };
  // From Chip Board two steps on and one back; then the category "Wood", which hides it and
  // gives way to the first visible texture.
  EXPECT_EQ(text("MXCurrentCategory"), u"Wood");
  EXPECT_EQ(text("MXCurrentTexture"), u"Weathered Wood");
  // The panned origin is written to the side file at shut-down: x 120 and y 32, the
  // 32-bit fields at offsets 6 and 10 of the layout.
  {
    std::ifstream side(textures / "Metadata" / "Weathered Wood.txmeta", std::ios::binary);
    std::vector<char> head(14);
    side.read(head.data(), 14);
    int32_t x = 0, y = 0;
    std::memcpy(&x, head.data() + 6, 4);
    std::memcpy(&y, head.data() + 10, 4);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 32);
  }
  HostBool flag = 0;
  EXPECT_EQ(prefs()->GetBooleanPreference("Mottlex", "SampleTextures2Written", &flag), 0);
  EXPECT_TRUE(flag);

  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();

  // A new host on the saved flag: a deleted sample is not written again, its side file is
  // an orphan now, and the other side files are read, not written (the noise texture's
  // excepted).
  quit();
  for (const char* name : names)  // the panned texture's was written again at shut-down
    written[name] = fs::last_write_time(textures / "Metadata" / (std::string(name) + ".txmeta"));
  fs::remove(textures / "Shadow.png");
  qxhost::Host next;
  qxtest::CallLog nextCallLog{next};
  ASSERT_NE(next.load(MOTTLEX_MODULE), nullptr);
  const void* suite = nullptr;
  ASSERT_EQ(
      next.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &suite),
      0);
  static_cast<const HostPreferenceSuite*>(suite)->PutBooleanPreference("Mottlex",
                                                                       "SampleTextures2Written", 1);
  static_cast<const HostPreferenceSuite*>(suite)->PutUnicodeStringPreference(
      "Mottlex", "MXCurrentCategory", u"Wood");
  ASSERT_EQ(next.startAll(), 0);
  EXPECT_FALSE(fs::exists(textures / "Shadow.png"));
  EXPECT_FALSE(fs::exists(textures / "Metadata" / "Shadow.txmeta"));
  for (const char* name : names) {
    if (std::string(name) == "Shadow") continue;
    const fs::path side = textures / "Metadata" / (std::string(name) + ".txmeta");
    if (std::string(name) == "Noise") EXPECT_GE(fs::last_write_time(side), written[name]);
    else EXPECT_EQ(fs::last_write_time(side), written[name]) << name;
  }
  EXPECT_EQ(qxtest::logCount(next, "-> 'UNIM'"), 0) << qxtest::logText(next);
  next.shutdownAll();
  // The saved category filter is one of the library's: kept.
  const char16_t* category = nullptr;
  EXPECT_EQ(static_cast<const HostPreferenceSuite*>(suite)->GetUnicodeStringPreference(
                "Mottlex", "MXCurrentCategory", &category),
            0);
  EXPECT_EQ(std::u16string(category != nullptr ? category : u""), u"Wood");
}

// Unload and Reload keep the object: its registrations stay and the preference mirrors
// it read are what it writes at shut-down.
TEST_F(MottlexModule, ReloadKeepsTheRegistrationsAndPreferences) {
  prefs()->PutIntegerPreference("Mottlex", "TBNoise", 250);
  start();
  const size_t notifiers = host.notifiers().size();
  prefs()->PutIntegerPreference("Mottlex", "TBNoise", 7);  // not read again by Reload
  EXPECT_EQ(host.send(*module(), "SP Access", "Unload"), 0);
  EXPECT_EQ(host.send(*module(), "SP Access", "Reload"), 0);
  EXPECT_EQ(host.notifiers().size(), notifiers);
  EXPECT_NE(qxhost::fx::findEffect("BRVGTexture"), nullptr);
  quit();
  int32_t v = 0;
  EXPECT_EQ(prefs()->GetIntegerPreference("Mottlex", "TBNoise", &v), 0);
  EXPECT_EQ(v, 100);
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

// Two documents opened before the timer fires: one timer, one warning, and the shared key
// remembers it.
TEST_F(MottlexModule, TheToolWarningIsShownOnce) {
  qxtest::TempFolder dir("mottlex-toolwarning");
  withEnvoy();  // no core-missing warning beside it
  start();
  doc::Model::current().newDocument("one", {0, 400, 600, 0});
  host.broadcast("AI Document Opened Notifier");
  doc::Model::current().newDocument("two", {0, 400, 600, 0});
  host.broadcast("AI Document Opened Notifier");
  const std::filesystem::path shot = dir.path() / "warning.png";
  EXPECT_EQ(play("dialog-answer Brivel Graphics | 1 | save " + shot.string() +
                 "\n"
                 "dialog-answer Brivel Graphics | 1 | click\n"
                 "ticks 300\n"),
            std::vector<std::string>{});
  EXPECT_TRUE(std::filesystem::exists(shot));
  EXPECT_EQ(logCount("timer 'QXToolWarningTimer'"), 1) << logText();
  host.broadcast("AI Document Opened Notifier");
  EXPECT_EQ(play("ticks 300\n"), std::vector<std::string>{}) << "no second warning";
  HostBool shown = 0;
  EXPECT_EQ(prefs()->GetBooleanPreference(nullptr, "BrivelToolWarningShown", &shown), 0);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

// Without the core plug-in the warning comes once from the module's own timer (255
// ticks); it is announced first, and is not shown when another product announced one.
TEST_F(MottlexModule, TheCoreMissingWarning) {
  qxtest::TempFolder dir("mottlex-hub");
  start();
  host.broadcast("AI Application Started Notifier");
  EXPECT_EQ(logCount("timer 'QX VT UnifiedPluginWarningTimer' every 255"), 1) << logText();
  const std::filesystem::path shot = dir.path() / "warning.png";
  EXPECT_EQ(play("dialog-answer Brivel Graphics | 1 | save " + shot.string() +
                 "\n"
                 "dialog-answer Brivel Graphics | 1 | click\n"
                 "ticks 300\n"),
            std::vector<std::string>{});
  EXPECT_TRUE(std::filesystem::exists(shot));
  host.broadcast("AI Application Started Notifier");
  EXPECT_EQ(play("ticks 600\n"), std::vector<std::string>{}) << "shown once";

  // Vestora, started first, announces its own warning: this module stays silent. (One host
  // at a time: the module's panels and library are the process's.)
  quit();
  qxhost::Host other;
  qxtest::CallLog otherCallLog{other};
  ASSERT_NE(other.load(VESTORA_MODULE), nullptr);
  ASSERT_NE(other.load(MOTTLEX_MODULE), nullptr);
  ASSERT_EQ(other.startAll(), 0);
  other.broadcast("AI Application Started Notifier");
  EXPECT_GE(qxtest::logCount(other, "broadcast 'Brivel Unified Plugin Warning Shown Notifier'"), 1);
  EXPECT_EQ(qxtest::logCount(other, "UnifiedPluginWarningTimer"), 0) << qxtest::logText(other);
  other.shutdownAll();
}

TEST_F(MottlexModule, TheCompanionsMessages) {
  using qxtest::EnvoyStandIn;
  withEnvoy();
  qxhost::ui::setAppVersion(26, 0);
  start();
  host.broadcast("AI Application Started Notifier");
  host.broadcast("AI All Plug-ins Started Notifier");
  ASSERT_NE(EnvoyStandIn::handler, nullptr);
  auto request = [](const char* target, const char* reference) {
    return EnvoyStandIn::activation("m-7", target, reference,
                                    {{{"name", "docs_request"}, {"reference", "first"}}});
  };
  EnvoyStandIn::sent.clear();
  EXPECT_EQ(EnvoyStandIn::handler("ui", request("com.brivelgraphics.vestora",
                                                "mlxd2:6208c6e7-6d96-4a3b-8e88-79e1fed90b9c")
                                            .c_str()),
            0);
  EXPECT_TRUE(EnvoyStandIn::sent.empty()) << "another plug-in's name";
  // The Texture panel is not in the module yet: the answer is success all the same.
  EXPECT_EQ(EnvoyStandIn::handler("ui", request("com.brivelgraphics.mottlex",
                                                "mlxd2:6208c6e7-6d96-4a3b-8e88-79e1fed90b9c")
                                            .c_str()),
            0);
  ASSERT_EQ(EnvoyStandIn::sent.size(), 1u);
  EXPECT_EQ(EnvoyStandIn::sent[0],
            "{\"body\":{\"command\":{\"name\":\"activate_ui_element_result\",\"success\":true},"
            "\"message_id\":\"m-7\",\"source\":{\"ai_version\":\"AICC26_0\",\"name\":"
            "\"com.brivelgraphics.mottlex\"},\"target\":{\"name\":"
            "\"com.brivelgraphics.brivelmanager\"}},\"header\":{\"recipient\":\"ui\"}}");
  EnvoyStandIn::sent.clear();
  for (const char* broken :
       {"", "{", "[]", "{\"target\": 5}",
        "{\"target\": {\"name\": \"com.brivelgraphics.mottlex\"}, \"command\": [{\"name\": 3}]}",
        "{\"targets\": {\"names\": [4]}, \"target\": {\"name\": \"com.brivelgraphics.mottlex\"}, "
        "\"command\": [{\"name\": \"activate_ui_element\", \"reference\": \"x\"}]}"})
    EXPECT_EQ(EnvoyStandIn::handler("ui", broken), 0) << broken;
  EXPECT_TRUE(EnvoyStandIn::sent.empty());
  // A library refresh for this module, with no library part yet, sends nothing.
  EXPECT_EQ(EnvoyStandIn::handler("ui",
                                  "{\"targets\": {\"names\": null, \"plugin_names\": "
                                  "[\"com.brivelgraphics.mottlex\"]}}"),
            0);
  EXPECT_TRUE(EnvoyStandIn::sent.empty());
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

TEST_F(MottlexModule, TheAboutBox) {
  qxtest::TempFolder dir("mottlex-about");
  start();
  const std::filesystem::path shot = dir.path() / "about.png";
  EXPECT_EQ(play("dialog-answer Mottlex About | 1 | save " + shot.string() +
                 "\n"
                 "dialog-answer Mottlex About | 2 | click\n"
                 "menu Mottlex About Menu Item\n"),
            std::vector<std::string>{});
  std::vector<unsigned char> rgba;
  unsigned w = 0, h = 0;
  ASSERT_EQ(lodepng::decode(rgba, w, h, shot.string()), 0u);
  EXPECT_GE(w, 600u);
  EXPECT_GE(h, 468u);
  // The picture's paper field (236, 226, 204) covers most of it.
  size_t paper = 0;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    paper += rgba[i] == 236 && rgba[i + 1] == 226 && rgba[i + 2] == 204;
  EXPECT_GT(paper, 600u * 468u / 2);
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

// Moving a brush over the drawing shows the cursor's position in the Info panel.
TEST_F(MottlexModule, BrushesShowTheCursorInTheInfoPanel) {
  start();
  doc::Model::current().newDocument("drawing", {0, 400, 600, 0});
  ASSERT_EQ(app::selectTool(app::findTool("TextureBrushTool")), 0);
  auto active = [&](const std::string& name) {
    for (const auto& a : qxhost::annotation::annotators())
      if (a.owner == module()->ref && a.name == name) return a.active;
    return false;
  };
  EXPECT_TRUE(active("Brivel TB Annotator")) << "the selected tool's annotator draws";
  EXPECT_FALSE(active("Brivel OB Annotator"));
  HostToolMessage m{};
  m.cursor = {120.5, -80.25};
  EXPECT_EQ(app::sendToSelectedTool("AI Track Cursor", m), 0);
  ASSERT_EQ(app::infoPanel().size(), 2u);
  EXPECT_EQ(app::infoPanel().at(15), 120.5);
  EXPECT_EQ(app::infoPanel().at(16), -80.25);
  // A view that the view suite reports as drawn by the graphics card is redrawn for the
  // cursor's marks; another is not.
  const int redraws = logCount("RedrawDocument");
  qxhost::views::setRepaintsAtOnce(true);
  EXPECT_EQ(app::sendToSelectedTool("AI Track Cursor", m), 0);
  qxhost::views::setRepaintsAtOnce(false);
  EXPECT_EQ(logCount("RedrawDocument"), redraws + 1) << logText();
  EXPECT_EQ(app::sendToSelectedTool("AI Track Cursor", m), 0);
  EXPECT_EQ(logCount("RedrawDocument"), redraws + 1);
  ASSERT_EQ(app::selectTool(app::findTool("TextureTool")), 0);
  EXPECT_FALSE(active("Brivel TB Annotator"));
  EXPECT_TRUE(active("Brivel MX Annotator"));
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

TEST_F(MottlexModule, BrushToolsAnswerTheAlternateSelectionQuery) {
  start();
  doc::Model::current().newDocument("drawing", {0, 400, 600, 0});
  HostToolMessage m{};
  for (const auto& [name, want] :
       {std::pair{"OpacityBrushTool", hostCode("ASTR")},
        std::pair{"TextureBrushTool", hostCode("ASTR")}, std::pair{"TextureTool", HostErr{0}}}) {
    ASSERT_EQ(app::selectTool(app::findTool(name)), 0) << name;
    EXPECT_EQ(app::sendToSelectedTool("AI Alternate Selection Tool Query", m), want) << name;
  }
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

// The brushes paint with cursor 16000 and erase with 16004: with the eraser end of the pen,
// or with Alt held without Shift. The pictures are the module's own resources.
TEST_F(MottlexModule, BrushCursorsFollowThePointerAndTheKeys) {
  start();
  doc::Model::current().newDocument("drawing", {0, 400, 600, 0});
  struct Case {
    int16_t pointer;
    bool shift, alt;
    int32_t cursor;
    const char* picture;
  };
  const Case cases[] = {
      {kHostTabletMouse, false, false, 16000, "Paint.svg"},
      {kHostTabletMouse, false, true, 16004, "Erase.svg"},
      {kHostTabletMouse, true, true, 16000, "Paint.svg"},
      {kHostTabletPen, true, false, 16000, "Paint.svg"},
      {kHostTabletEraser, false, false, 16004, "Erase.svg"},
      {kHostTabletEraser, true, false, 16004, "Erase.svg"},
  };
  for (const char* tool : {"OpacityBrushTool", "TextureBrushTool"}) {
    ASSERT_EQ(app::selectTool(app::findTool(tool)), 0) << tool;
    for (const Case& k : cases) {
      int16_t pointer = k.pointer;
      host.broadcast(host::notifier::kTabletPointerTypeChanged, &pointer);
      qxwinSetKeyState(VK_SHIFT, k.shift);
      qxwinSetKeyState(VK_MENU, k.alt);
      HostToolMessage m{};
      m.cursor = {200, -150};
      EXPECT_EQ(app::sendToSelectedTool("AI Track Cursor", m), 0);
      const qxhost::ui::CurrentCursor c = qxhost::ui::currentCursor();
      EXPECT_EQ(c.id, k.cursor) << tool << " " << k.pointer << k.shift << k.alt;
      EXPECT_EQ(c.picture, k.picture);
    }
  }
  qxwinSetKeyState(VK_SHIFT, FALSE);
  qxwinSetKeyState(VK_MENU, FALSE);
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

// The brushes' preference dialogs from the tools' options: OK stores what the user chose
// (written to the store at shut-down), Cancel keeps everything; each dialog starts from its
// brush's own colours (Opacity Brush White and Red, Texture Brush Red and White).
TEST_F(MottlexModule, BrushPreferenceDialogsStoreOnOKOnly) {
  qxtest::TempFolder dir("mottlex-brushprefs");
  start();
  doc::Model::current().newDocument("drawing", {0, 400, 600, 0});
  const std::filesystem::path shot = dir.path() / "ob.png";
  ASSERT_EQ(app::selectTool(app::findTool("OpacityBrushTool")), 0);
  EXPECT_EQ(play("dialog-answer Opacity Brush Preferences | 1 | save " + shot.string() +
                 "\n"
                 "dialog-answer Opacity Brush Preferences | 9 | entry 1\n"
                 "dialog-answer Opacity Brush Preferences | 6 | text 300\n"
                 "dialog-answer Opacity Brush Preferences | 12 | entry 2\n"
                 "dialog-answer Opacity Brush Preferences | 15 | click\n"
                 "dialog-answer Opacity Brush Preferences | 18 | click\n"
                 "dialog-answer Opacity Brush Preferences | 1 | click\n"
                 "tool-options\n"),
            std::vector<std::string>{});
  EXPECT_TRUE(std::filesystem::exists(shot));
  ASSERT_EQ(app::selectTool(app::findTool("TextureBrushTool")), 0);
  EXPECT_EQ(play("dialog-answer Texture Brush Preferences | 9 | entry 2\n"
                 "dialog-answer Texture Brush Preferences | 6 | text 600\n"
                 "dialog-answer Texture Brush Preferences | 14 | entry 1\n"
                 "dialog-answer Texture Brush Preferences | 2 | click\n"
                 "tool-options\n"),
            std::vector<std::string>{});
  quit();
  struct Stored {
    const char* key;
    int32_t value;
  };
  const Stored integers[] = {
      {"OBPreviewQ", 0}, {"OBResolution", 300}, {"OBPreviewDColor", 1}, {"OBPreviewEColor", 0},
      {"TBPreviewQ", 4}, {"TBResolution", 72},  {"TBPreviewDColor", 0}, {"TBPreviewEColor", 5},
  };
  for (const Stored& k : integers) {
    int32_t v = -1;
    EXPECT_EQ(prefs()->GetIntegerPreference("Mottlex", k.key, &v), 0) << k.key;
    EXPECT_EQ(v, k.value) << k.key;
  }
  HostBool b = 1;
  EXPECT_EQ(prefs()->GetBooleanPreference("Mottlex", "OBDecreaseSpacing", &b), 0);
  EXPECT_FALSE(b);
  EXPECT_EQ(prefs()->GetBooleanPreference("Mottlex", "OBAutoExtendMasks", &b), 0);
  EXPECT_FALSE(b);
  EXPECT_EQ(prefs()->GetBooleanPreference("Mottlex", "TBDecreaseSpacing", &b), 0);
  EXPECT_TRUE(b);
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

// Without a document and without the GPU key the preview types but "None" show the GPU
// warning; "None" with OK stores 0 and the next opening has no warning. First use selects
// White and Red (Opacity Brush) and Red and White (Texture Brush). "Hide Edges While
// Brushing" turned off stays off until the plug-in stops (the brush panels' tests start it
// again).
TEST_F(MottlexModule, BrushPreferenceDialogsWarnAboutTheGpu) {
  start();
  std::vector<std::string> seen;
  qxhost::ui::setModalProbe("look", [&] {
    HWND d = qxtest::shownThreadWindowTitled(u"Opacity Brush Preferences");
    if (d == nullptr) d = qxtest::shownThreadWindowTitled(u"Texture Brush Preferences");
    auto child = [&](int id) { return qxtest::childItemWindow(d, id); };
    std::string row = IsWindowVisible(child(10)) ? "warn" : "none";
    row += SendMessageW(child(16), BM_GETCHECK, 0, 0) == BST_CHECKED ? " edges" : " -";
    seen.push_back(row);
  });
  auto answer = [](const char* dialog, int id, const std::string& action) {
    return std::string("dialog-answer ") + dialog + " Preferences | " + std::to_string(id) + " | " +
           action + "\n";
  };
  const char* ob = "Opacity Brush";
  std::string script = answer(ob, 1, "probe look");
  for (int entry = 2; entry <= 5; ++entry)
    script += answer(ob, 9, "entry " + std::to_string(entry)) + answer(ob, 1, "probe look");
  script += answer(ob, 9, "entry 1") + answer(ob, 1, "probe look") + answer(ob, 16, "click") +
            answer(ob, 1, "click");
  ASSERT_EQ(app::selectTool(app::findTool("OpacityBrushTool")), 0);
  EXPECT_EQ(play(script + "tool-options\n"), std::vector<std::string>{});
  EXPECT_EQ(play(answer(ob, 1, "probe look") + answer(ob, 2, "click") + "tool-options\n"),
            std::vector<std::string>{});
  ASSERT_EQ(app::selectTool(app::findTool("TextureBrushTool")), 0);
  EXPECT_EQ(play(answer("Texture Brush", 1, "probe look") + answer("Texture Brush", 1, "click") +
                 "tool-options\n"),
            std::vector<std::string>{});
  quit();
  // OK reads the colour popups as they opened: entry 6 White and entry 1 Red.
  struct Stored {
    const char* key;
    int32_t value;
  } stored[] = {{"OBPreviewQ", 0},
                {"OBPreviewDColor", 5},
                {"OBPreviewEColor", 0},
                {"TBPreviewDColor", 0},
                {"TBPreviewEColor", 5}};
  for (const Stored& k : stored) {
    int32_t v = -1;
    EXPECT_EQ(prefs()->GetIntegerPreference("Mottlex", k.key, &v), 0) << k.key;
    EXPECT_EQ(v, k.value) << k.key;
  }
  qxhost::ui::setModalProbe("look", {});
  EXPECT_EQ(seen, (std::vector<std::string>{"warn edges", "warn edges", "warn edges", "warn edges",
                                            "warn edges", "none edges", "none -", "warn edges"}));
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

// A Texture Brush stroke over art with two texture effects paints a mask into each ("All
// Textures") in one "Brush Texture" step; an
// Alt+Shift drag sizes the brush (the default 50 dragged 10 points: floor(2 x (25 + 10 +
// 0.5)) = 71) under the sizing cursor, and with Shift released a move back by half the new
// radius (17.75 points) sets the hardness to 50.
TEST_F(MottlexModule, TextureBrushStrokesPaintTheTargetedMasks) {
  qxtest::TempFolder dir("mottlex-brush");
  const std::filesystem::path drawing = dir.path() / "hill.svg";
  std::ofstream(drawing) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="480" height="320">
  <path id="hill" d="M160 220 C260 140 380 150 480 220 L480 320 L160 320 Z" fill="#4f7a3a"/>
</svg>
)";
  start();
  auto strokeAndCount = [&](const std::string& name) {
    const std::filesystem::path out = dir.path() / (name + ".svg");
    EXPECT_EQ(play("open " + drawing.string() +
                   "\n"
                   "apply-effect BRVGTexture to hill\n"
                   "apply-effect BRVGTexture to hill\n"
                   "select hill\n"
                   "tool TextureBrushTool\n"
                   "press 200 -260\n"
                   "drag 260 -262\n"
                   "drag 330 -258\n"
                   "release 330 -258\n"
                   "expect-undo-text Undo Brush Texture\n"
                   "save " +
                   out.string() + "\nclose\n"),
              std::vector<std::string>{});
    std::ifstream in(out);
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t n = 0;
    for (size_t at = svg.find("k=\"maskdata\""); at != std::string::npos;
         at = svg.find("k=\"maskdata\"", at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(strokeAndCount("all"), 2u);

  // Esc during the drag: the release writes nothing. Alt at the press erases all stroke
  // long (its cursor), even when Alt is let go.
  const std::filesystem::path cancelled = dir.path() / "cancelled.svg";
  ASSERT_EQ(play("open " + drawing.string() +
                 "\n"
                 "apply-effect BRVGTexture to hill\n"
                 "select hill\n"
                 "tool TextureBrushTool\n"
                 "press 200 -260\n"
                 "drag 260 -262\n"),
            std::vector<std::string>{});
  qxwinSetKeyState(VK_ESCAPE, TRUE);
  ASSERT_EQ(play("drag 300 -262\n"), std::vector<std::string>{});
  qxwinSetKeyState(VK_ESCAPE, FALSE);
  host.clearLog();
  ASSERT_EQ(play("drag 330 -258\n"
                 "release 330 -258\n"
                 "save " +
                 cancelled.string() +
                 "\n"
                 "press 200 -260 alt\n"
                 "drag 260 -262\n"
                 "release 260 -262\n"
                 "close\n"),
            std::vector<std::string>{});
  {
    std::ifstream in(cancelled);
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(svg.find("maskdata"), std::string::npos) << "a cancelled stroke writes no mask";
  }
  const std::string log = logText();
  const size_t alt = log.find("'AI Mouse Down'");
  ASSERT_NE(alt, std::string::npos);
  EXPECT_NE(log.find("set cursor 16004", alt), std::string::npos) << log;

  EXPECT_EQ(play("open " + drawing.string() +
                 "\n"
                 "tool TextureBrushTool\n"
                 "press 100 -100 alt shift\n"
                 "drag 105 -100 alt shift\n"
                 "drag 110 -100 alt shift\n"),
            std::vector<std::string>{});
  // While it sizes the brush shows cursor 16002, the module's own picture.
  EXPECT_EQ(qxhost::ui::currentCursor().id, 16002);
  EXPECT_EQ(qxhost::ui::currentCursor().picture, "Resize.svg");
  EXPECT_EQ(play("drag 110 -100 alt\n"
                 "drag 92.25 -100 alt\n"
                 "release 92.25 -100 alt\n"
                 "close\n"
                 "shutdown Mottlex\n"),
            std::vector<std::string>{});
  double size = 0, hardness = -1;
  EXPECT_EQ(prefs()->GetRealPreference("Mottlex", "TBSize", &size), 0);
  EXPECT_EQ(prefs()->GetRealPreference("Mottlex", "TBHardness", &hardness), 0);
  EXPECT_EQ(size, 71);
  EXPECT_EQ(hardness, 50);
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

// Shift keeps a stroke to the direction of its first move (snapped to 45 degrees): a
// Shift stroke wandering 10 points up and down paints the very mask of the straight
// stroke along y = -260, and without Shift the same wandering stroke paints another (the
// noise off, so the same dabs give the same bytes).
TEST_F(MottlexModule, ShiftKeepsABrushStrokeOnOneLine) {
  qxtest::TempFolder dir("mottlex-brush-shift");
  const std::filesystem::path drawing = dir.path() / "hill.svg";
  std::ofstream(drawing) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="480" height="320">
  <path id="hill" d="M160 220 C260 140 380 150 480 220 L480 320 L160 320 Z" fill="#4f7a3a"/>
</svg>
)";
  load();
  prefs()->PutIntegerPreference("Mottlex", "TBNoise", 0);
  ASSERT_EQ(host.startAll(), 0);
  auto maskOf = [&](const std::string& name, const std::string& moves) {
    const std::filesystem::path out = dir.path() / (name + ".svg");
    EXPECT_EQ(play("open " + drawing.string() +
                   "\n"
                   "apply-effect BRVGTexture to hill\n"
                   "select hill\n"
                   "tool TextureBrushTool\n"
                   "press 200 -260\n" +
                   moves + "save " + out.string() + "\nclose\n"),
              std::vector<std::string>{});
    std::ifstream in(out);
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = svg.find("k=\"maskdata\"");
    return at == std::string::npos ? std::string() : svg.substr(at, svg.find("/>", at) - at);
  };
  const std::string straight =
      maskOf("straight", "drag 260 -260\ndrag 330 -260\nrelease 330 -260\n");
  const std::string shifted =
      maskOf("shifted", "drag 260 -250 shift\ndrag 330 -270 shift\nrelease 330 -270 shift\n");
  const std::string wandering =
      maskOf("wandering", "drag 260 -250\ndrag 330 -270\nrelease 330 -270\n");
  ASSERT_FALSE(straight.empty());
  EXPECT_EQ(shifted, straight);
  EXPECT_NE(wandering, straight);
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

// While a Texture Brush stroke is drawn the textured art and its leaves are deselected (the
// host shows no selection edges); the release selects them again, after a stroke cancelled
// with Esc too, and art that was not selected stays so.
TEST_F(MottlexModule, TextureBrushHidesTheSelectionEdgesWhileItPaints) {
  qxtest::TempFolder dir("mottlex-brush-edges");
  const std::filesystem::path drawing = dir.path() / "hills.svg";
  std::ofstream(drawing) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="480" height="320">
  <g id="hills"><path id="near" d="M160 220 L480 220 L480 320 L160 320 Z" fill="#4f7a3a"/>
  <path id="far" d="M0 200 L200 200 L200 320 L0 320 Z" fill="#6f9a5a"/></g>
  <rect id="sun" x="20" y="20" width="40" height="40" fill="#f0c040"/>
</svg>
)";
  start();
  ASSERT_EQ(play("open " + drawing.string() +
                 "\napply-effect BRVGTexture to hills\nselect hills\ntool TextureBrushTool\n"),
            std::vector<std::string>{});
  doc::Model& m = doc::Model::current();
  auto selected = [&] {
    std::vector<std::string> out;
    m.forEachArt(m.currentDocument(), [&](doc::ArtRef a, int) {
      std::string name;
      uint32_t on = 0;
      if (m.artName(a, name) == 0 && !name.empty() &&
          m.userAttrs(a, doc::attr::kSelected, on) == 0 && on != 0)
        out.push_back(name);
    });
    std::sort(out.begin(), out.end());
    return out;
  };
  const std::vector<std::string> before = selected();
  ASSERT_NE(std::find(before.begin(), before.end(), "hills"), before.end());
  ASSERT_EQ(std::find(before.begin(), before.end(), "sun"), before.end());
  for (bool cancel : {false, true}) {
    ASSERT_EQ(play("press 200 -260\ndrag 260 -262\n"), std::vector<std::string>{});
    EXPECT_EQ(selected(), std::vector<std::string>{}) << "cancel " << cancel;
    if (cancel) {
      qxwinSetKeyState(VK_ESCAPE, TRUE);
      ASSERT_EQ(play("drag 300 -262\n"), std::vector<std::string>{});
      qxwinSetKeyState(VK_ESCAPE, FALSE);
    }
    ASSERT_EQ(play("release 300 -262\n"), std::vector<std::string>{});
    EXPECT_EQ(selected(), before) << "cancel " << cancel;
  }
  ASSERT_EQ(play("close\n"), std::vector<std::string>{});
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

// The brush's timed feedback: the arrows held before the drag has moved show the new
// hardness and noise beside the cursor, the hardness drag its hardness; the text is gone
// once 1250 ms have passed.
TEST_F(MottlexModule, BrushFeedbackTextsShowTheNewValuesAndExpire) {
  qxtest::TempFolder dir("mottlex-brush-feedback");
  const std::filesystem::path drawing = dir.path() / "hill.svg";
  std::ofstream(drawing) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="480" height="320">
  <path id="hill" d="M160 220 L480 220 L480 320 L160 320 Z" fill="#4f7a3a"/>
</svg>
)";
  load();
  prefs()->PutRealPreference("Mottlex", "TBHardness", 50);
  prefs()->PutIntegerPreference("Mottlex", "TBNoise", 10);
  ASSERT_EQ(host.startAll(), 0);
  ASSERT_EQ(play("open " + drawing.string() +
                 "\napply-effect BRVGTexture to hill\nselect hill\ntool TextureBrushTool\n"),
            std::vector<std::string>{});
  // The texts of one draw pass after the gesture.
  auto shown = [&](const std::string& gesture) {
    EXPECT_EQ(play(gesture), std::vector<std::string>{});
    qxhost::annotation::clearDrawnTexts();
    EXPECT_EQ(play("invalidate 0 0 2000 2000\ndraw\n"), std::vector<std::string>{});
    std::vector<std::string> out;
    for (const auto& t : qxhost::annotation::drawnTexts())
      if (t.text.rfind("Hardness:", 0) == 0 || t.text.rfind("Noise:", 0) == 0)
        out.push_back(t.text);
    return out;
  };
  const struct {
    const char* gesture;
    std::vector<std::string> texts;
  } cases[] = {
      {"press 200 -260\nkey right down\ndrag 200 -260\nkey right up\n", {"Hardness: 55%"}},
      {"key up down\ndrag 200 -260\nkey up up\n", {"Noise: 11"}},
      {"key down down\ndrag 200 -260\ndrag 200 -260\nkey down up\n", {"Noise: 9"}},
  };
  for (const auto& c : cases) EXPECT_EQ(shown(c.gesture), c.texts) << c.gesture;
  // 1.3 s later the next move lets the text go.
  std::this_thread::sleep_for(std::chrono::milliseconds(1300));
  EXPECT_EQ(shown("drag 260 -262\n"), std::vector<std::string>{});
  ASSERT_EQ(play("release 260 -262\n"), std::vector<std::string>{});
  // The hardness drag (Alt+Shift sizes 50 to 71, then 17.75 points back with Alt alone
  // sets half the radius: 50%).
  EXPECT_EQ(shown("press 100 -100 alt shift\ndrag 110 -100 alt shift\ndrag 110 -100 alt\n"
                  "drag 92.25 -100 alt\n"),
            std::vector<std::string>{"Hardness: 50%"});
  ASSERT_EQ(play("release 92.25 -100 alt\nclose\n"), std::vector<std::string>{});
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

// A stroke into the mask of a Multiply texture (the new effect's mode) on black art changes
// nothing one can see: the brush says why beside the cursor and in the host's log; on art of
// another colour, or a group with one leaf that is not black, it says nothing.
TEST_F(MottlexModule, ABrushStrokeOnBlackArtSaysWhyNothingShows) {
  qxtest::TempFolder dir("mottlex-brush-black");
  load();
  ASSERT_EQ(host.startAll(), 0);
  const struct {
    const char* art;
    bool notice;
  } cases[] = {
      {R"(<path id="hill" d="M160 220 L480 220 L480 320 L160 320 Z" fill="#000000"/>)", true},
      {R"(<path id="hill" d="M160 220 L480 220 L480 320 L160 320 Z" fill="#000000" stroke="#ff0000"/>)",
       true},
      {R"(<path id="hill" d="M160 220 L480 220 L480 320 L160 320 Z" fill="#010000"/>)", false},
      {R"(<g id="hill"><path d="M160 220 L480 220 L480 320 L160 320 Z" fill="#000000"/>)"
       R"(<path d="M160 200 L200 200 L200 210 L160 210 Z" fill="#000000"/></g>)",
       true},
      {R"(<g id="hill"><path d="M160 220 L480 220 L480 320 L160 320 Z" fill="#000000"/>)"
       R"(<path d="M160 200 L200 200 L200 210 L160 210 Z" fill="#4f7a3a"/></g>)",
       false},
  };
  const std::string notice = "No change shows: a Multiply texture on black art";
  for (const auto& c : cases) {
    const std::filesystem::path drawing = dir.path() / "black.svg";
    std::ofstream(drawing) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"480\" "
                              "height=\"320\">"
                           << c.art << "</svg>\n";
    testing::internal::CaptureStderr();
    EXPECT_EQ(play("open " + drawing.string() +
                   "\napply-effect BRVGTexture to hill\nselect hill\ntool TextureBrushTool\n"
                   "press 200 -260\ndrag 260 -262\nrelease 260 -262\n"
                   "expect-undo-text Undo Brush Texture\n"),
              std::vector<std::string>{});
    const std::string said = testing::internal::GetCapturedStderr();
    qxhost::annotation::clearDrawnTexts();
    EXPECT_EQ(play("invalidate 0 0 2000 2000\ndraw\n"), std::vector<std::string>{});
    bool shown = false;
    for (const auto& t : qxhost::annotation::drawnTexts()) shown = shown || t.text == notice;
    EXPECT_EQ(shown, c.notice) << c.art;
    EXPECT_EQ(said.find("Mottlex: " + notice) != std::string::npos, c.notice) << said;
    ASSERT_EQ(play("close\n"), std::vector<std::string>{});
  }
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

// Selected 8-bit grey rasters are painted straight into their own pixels in the one
// "Brush Texture" step; a turned raster or one of another colour space is left as it was.
// The stroke runs along the rasters' middle row (y = -150); rows far above it stay.
TEST_F(MottlexModule, TextureBrushPaintsSelectedGreyRasters) {
  qxtest::TempFolder dir("mottlex-brush-raster");
  const std::filesystem::path drawing = dir.path() / "paper.svg";
  std::ofstream(drawing) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="480" height="320">
  <rect id="paper" x="400" y="280" width="10" height="10" fill="#ffffff"/>
</svg>
)";
  load();
  prefs()->PutIntegerPreference("Mottlex", "TBNoise", 0);
  ASSERT_EQ(host.startAll(), 0);
  const struct {
    const char* what;
    int32_t space;
    double a, b;  // the matrix's a = d and b = -c
    bool painted;
  } cases[] = {
      {"grey", hostcolor::kGrey, 1, 0, true},
      {"turned grey", hostcolor::kGrey, 0.995, 0.0998, false},
      {"RGB", hostcolor::kRGB, 1, 0, false},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(play("open " + drawing.string() + "\n"), std::vector<std::string>{}) << c.what;
    doc::Model& m = doc::Model::current();
    doc::ArtRef raster{};
    ASSERT_EQ(m.newArtIn(m.currentDocument(), doc::ArtType::Raster, doc::PaintOrder::AboveAll, {},
                         raster),
              0);
    ASSERT_EQ(qxhost::raster::setRasterSize(m, raster, 200, 100, c.space, 0), 0) << c.what;
    doc::Model::Record r;
    ASSERT_EQ(m.record(raster, r), 0);
    r.matrix.a = r.matrix.d = c.a;
    r.matrix.b = c.b;
    r.matrix.c = -c.b;
    r.matrix.tx = 100;
    r.matrix.ty = -100;
    // Mid grey, so that a stroke shows whichever way it merges.
    auto mid = std::make_shared<qxhost::raster::Bitmap>(*r.bitmap);
    std::fill(mid->bytes.begin(), mid->bytes.end(), 128);
    r.bitmap = mid;
    ASSERT_EQ(m.setRecord(raster, r), 0);
    ASSERT_EQ(m.setUserAttrs(raster, doc::attr::kSelected, doc::attr::kSelected), 0);
    const std::vector<uint8_t> before = r.bitmap->bytes;
    ASSERT_EQ(play("tool TextureBrushTool\npress 120 -150\ndrag 200 -150\ndrag 280 -150\n"
                   "release 280 -150\n"),
              std::vector<std::string>{})
        << c.what;
    ASSERT_EQ(m.record(raster, r), 0);
    const auto& after = *r.bitmap;
    const int ch = after.channels;
    EXPECT_EQ(after.bytes.size(), before.size()) << c.what;
    // Row 50 under the stroke, row 2 beyond the brush's radius of 25.
    EXPECT_EQ(after.bytes[size_t(50 * 200 + 100) * ch] != before[size_t(50 * 200 + 100) * ch],
              c.painted)
        << c.what;
    EXPECT_TRUE(std::equal(after.bytes.begin(), after.bytes.begin() + 3 * 200 * ch, before.begin()))
        << c.what;
    if (c.painted) {
      EXPECT_EQ(play("expect-undo-text Undo Brush Texture\n"), std::vector<std::string>{});
    } else {
      EXPECT_EQ(after.bytes, before) << c.what;
    }
    ASSERT_EQ(play("close\n"), std::vector<std::string>{});
  }
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

}  // namespace
