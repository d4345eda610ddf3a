// Find/Replace Textures of Mottlex.aip in the headless host: the count over the whole list,
// Problems Only, Replace All over loose art and a symbol's placements, a texture of hidden
// art listed after the first replacement, Find stepping into a symbol, and a locked
// placement disabling Replace, the preview's magnifier and the dialog's stored place.
#include <gtest/gtest.h>

#include <qxwin_test.h>
#include <windows.h>

#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <lodepng.h>

#include "ScenarioPlay.h"
#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "OwnAppData.h"
#include "PanelWindows.h"
#include "TempFolder.h"
#include "host/HostUISuites.h"
#include "qxhost/App.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Commands.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"
#include "ArtNamed.h"

namespace {

namespace doc = qxhost::doc;
namespace fx = qxhost::fx;
namespace fs = std::filesystem;

constexpr const char16_t* kTitle = u"Mottlex Find/Replace Textures";
constexpr const char* kTitleText = "Mottlex Find/Replace Textures";

// A grey ramp and a small repeating colour tile, as the library stores them.
std::vector<uint8_t> rampPixels() {
  std::vector<uint8_t> p;
  for (unsigned y = 0; y < 20; ++y)
    for (unsigned x = 0; x < 40; ++x) {
      p.push_back(static_cast<uint8_t>(x * 6 + y));
      p.push_back(255);
    }
  return p;
}
std::vector<uint8_t> tilePixels() {
  std::vector<uint8_t> p;
  for (unsigned y = 0; y < 4; ++y)
    for (unsigned x = 0; x < 8; ++x)
      for (uint8_t v :
           {static_cast<uint8_t>(x * 30), static_cast<uint8_t>(y * 60), uint8_t{7}, uint8_t{255}})
        p.push_back(v);
  return p;
}

std::vector<int32_t> sha1(const std::vector<uint8_t>& bytes) {
  unsigned char digest[20];
  unsigned length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha1(), nullptr);
  return std::vector<int32_t>(digest, digest + 20);
}

void writePng(const fs::path& file, const std::vector<uint8_t>& raw, unsigned w, unsigned h,
              LodePNGColorType type, bool repeating) {
  lodepng::State state;
  state.info_raw.colortype = type;
  state.info_png.color.colortype = type;
  state.encoder.auto_convert = 0;
  if (repeating) lodepng_add_text(&state.info_png, "repeating", "true");
  std::vector<uint8_t> png;
  ASSERT_EQ(lodepng::encode(png, raw.data(), w, h, state), 0u);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// What the open dialog shows, read from its windows.
struct Shown {
  std::u16string count;
  bool countSign = false, find = false, replace = false, replaceAll = false, symbolLabel = false;
};
Shown readDialog() {
  Shown s;
  HWND dialog = qxtest::shownThreadWindowTitled(kTitle);
  if (dialog == nullptr) return s;
  auto item = [&](int id) { return qxtest::childItemWindow(dialog, id); };
  WCHAR text[128] = {};
  if (HWND count = item(7)) GetWindowTextW(count, text, 128);
  s.count = reinterpret_cast<const char16_t*>(text);
  auto visible = [&](int id) { return item(id) != nullptr && IsWindowVisible(item(id)) != 0; };
  auto enabled = [&](int id) { return item(id) != nullptr && IsWindowEnabled(item(id)) != 0; };
  s.countSign = visible(8);
  s.find = enabled(17);
  s.replace = enabled(18);
  s.replaceAll = enabled(19);
  s.symbolLabel = visible(20);
  return s;
}

// 300 x 10 grey, wider than a thumbnail.
std::vector<uint8_t> widePixels() {
  std::vector<uint8_t> p;
  for (unsigned i = 0; i < 300 * 10; ++i) p.insert(p.end(), {static_cast<uint8_t>(i), 255});
  return p;
}

class FindReplace : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path textures = appData.path() / "Brivel Graphics" / "Mottlex" / "Textures";
    fs::create_directories(textures);
    writePng(textures / "Ramp.png", rampPixels(), 40, 20, LCT_GREY_ALPHA, false);
    writePng(textures / "Tile.png", tilePixels(), 8, 4, LCT_RGBA, true);
    if (wide) writePng(textures / "Wide.png", widePixels(), 300, 10, LCT_GREY_ALPHA, false);
    qxtest::EnvoyStandIn::reset();
    host.addSuite(kEnvoySuiteName, kEnvoySuiteVersion, &qxtest::kEnvoyStandIn, 7);
    ASSERT_NE(host.load(MOTTLEX_MODULE), nullptr);
    // The library holds only the two textures (and the built-in noise).
    const void* p = nullptr;
    ASSERT_EQ(
        host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &p), 0);
    prefs = static_cast<const HostPreferenceSuite*>(p);
    prefs->PutBooleanPreference("Mottlex", "SampleTextures2Written", 1);
    ASSERT_EQ(host.startAll(), 0) << qxtest::logText(host);
    const fs::path drawing = dir.path() / "boxes.svg";
    std::ofstream(drawing) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" "
                              "height=\"400\">"
                              "<rect id=\"a\" x=\"10\" y=\"10\" width=\"20\" height=\"10\" "
                              "fill=\"#c04040\"/>"
                              "<rect id=\"b\" x=\"50\" y=\"10\" width=\"20\" height=\"10\" "
                              "fill=\"#40c040\"/>"
                              "<rect id=\"h\" x=\"90\" y=\"10\" width=\"20\" height=\"10\" "
                              "fill=\"#4040c0\"/>"
                              "<rect id=\"s\" x=\"130\" y=\"10\" width=\"20\" height=\"10\" "
                              "fill=\"#c0c040\"/></svg>\n";
    ASSERT_EQ(play("open " + drawing.string() + "\n"), std::vector<std::string>{});
  }
  void TearDown() override {
    for (const char* probe : {"open", "after"}) qxhost::ui::setModalProbe(probe, nullptr);
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    host.shutdownAll();
    doc::Model::current().clear();
    qxtest::EnvoyStandIn::reset();
  }
  std::vector<std::string> play(const std::string& lines) {
    return qxtest::playModuleScenario(host, lines);
  }
  static doc::ArtRef artNamed(const std::string& name) { return qxtest::artNamed(name); }
  // The art gets a texture effect naming `name` with a digest of twenty `fill` bytes, or
  // the digest of `pixels` when given.
  void texture(const std::string& art, const std::u16string& name, int32_t fill,
               const std::vector<uint8_t>* pixels = nullptr) {
    ASSERT_EQ(play("apply-effect BRVGTexture to " + art + "\n"), std::vector<std::string>{});
    doc::Model& m = doc::Model::current();
    const doc::ArtRef a = artNamed(art);
    std::vector<fx::Instance> list = fx::instances(a);
    ASSERT_EQ(list.size(), 1u);
    const std::vector<int32_t> digest = pixels ? sha1(*pixels) : std::vector<int32_t>(20, fill);
    const doc::ArrayRef hash = m.newArray();
    for (int i = 0; i < 20; ++i) ASSERT_EQ(m.insertAt(hash, i, digest[static_cast<size_t>(i)]), 0);
    ASSERT_EQ(m.set(list[0].params, "name", doc::Value{name}), 0);
    ASSERT_EQ(m.set(list[0].params, "hash", doc::Value{hash}), 0);
    ASSERT_EQ(fx::setInstances(a, list), 0);
  }
  // Art "s" becomes the symbol "Boxes" with two placements; "s" itself goes.
  void makeSymbol() {
    doc::Model& m = doc::Model::current();
    qxhost::color::Resources& res = qxhost::color::Resources::current();
    ASSERT_EQ(res.newSymbol(m.currentDocument(), "Boxes", artNamed("s"), symbol), 0);
    ASSERT_EQ(m.disposeArt(artNamed("s")), 0);
    for (double x : {200.0, 260.0}) {
      doc::ArtRef placed;
      ASSERT_EQ(res.placeSymbol(symbol, doc::Matrix{1, 0, 0, 1, x, -200}, placed,
                                doc::PaintOrder::AboveAll, {}),
                0);
      placements.push_back(placed);
    }
  }
  void setAttr(const std::string& art, uint32_t attr) {
    doc::Model::current().setUserAttrs(artNamed(art), attr, attr);
  }
  std::u16string nameIn(doc::ArtRef art) {
    const std::vector<fx::Instance> list = fx::instances(art);
    if (list.empty()) return u"(none)";
    return std::get<std::u16string>(*doc::Model::current().get(list[0].params, "name"));
  }
  std::vector<int32_t> hashIn(doc::ArtRef art) {
    doc::Model& m = doc::Model::current();
    const std::vector<fx::Instance> list = fx::instances(art);
    std::vector<int32_t> out;
    if (list.empty()) return out;
    const doc::ArrayRef array = std::get<doc::ArrayRef>(*m.get(list[0].params, "hash"));
    int size = 0;
    m.arraySize(array, size);
    for (int i = 0; i < size; ++i) out.push_back(std::get<int32_t>(*m.at(array, i)));
    return out;
  }
  doc::ArtRef definition() { return qxhost::color::Resources::current().symbolDefinition(symbol); }
  // Opens the dialog from the Texture panel's menu with the answers given.
  std::vector<std::string> run(const std::string& answers) {
    return play(answers + "menu MX Panel Menu Item\nflyout Texture | 9\n");
  }
  std::string answer(int item, const std::string& action) {
    return std::string("dialog-answer ") + kTitleText + " | " + std::to_string(item) + " | " +
           action + "\n";
  }

  bool wide = false;  // a third texture, Wide, larger than the previews' thumbnail
  const HostPreferenceSuite* prefs = nullptr;
  qxtest::OwnAppData appData;
  qxtest::TempFolder dir{"mottlex-findreplace"};
  qxhost::Host host;
  qxhost::color::SymbolRef symbol{};
  std::vector<doc::ArtRef> placements;
};

TEST_F(FindReplace, ReplaceAllReachesLooseArtAndTheSymbolAndThenListsTheHiddenArtsTexture) {
  texture("a", u"Gone", 7);
  texture("b", u"Gone", 7);
  texture("h", u"Lost", 9);
  setAttr("h", doc::attr::kHidden);
  texture("s", u"Gone", 7);
  makeSymbol();
  Shown atOpen, afterReplace;
  qxhost::ui::setModalProbe("open", [&] { atOpen = readDialog(); });
  qxhost::ui::setModalProbe("after", [&] { afterReplace = readDialog(); });
  // "Gray" off leaves the colour Tile alone in the replacement list.
  ASSERT_EQ(run(answer(1, "probe open") + answer(10, "click") + answer(19, "click") +
                answer(1, "probe after") + answer(1, "click")),
            std::vector<std::string>{});
  // Hidden art left out at opening: only "Gone" is missing.
  EXPECT_EQ(atOpen.count, u"Missing/Mismatched Textures: 1");
  EXPECT_TRUE(atOpen.countSign);
  EXPECT_TRUE(atOpen.find);
  EXPECT_TRUE(atOpen.replace);
  const std::vector<int32_t> tile = sha1(tilePixels());
  for (const char* art : {"a", "b"}) {
    EXPECT_EQ(nameIn(artNamed(art)), u"Tile") << art;
    EXPECT_EQ(hashIn(artNamed(art)), tile) << art;
  }
  // The symbol is replaced through a new definition that both placements draw.
  EXPECT_EQ(nameIn(definition()), u"Tile");
  EXPECT_EQ(hashIn(definition()), tile);
  EXPECT_EQ(nameIn(artNamed("h")), u"Lost");
  // Rebuilt with hidden art: "Lost" now counts, the replaced ones are gone.
  EXPECT_EQ(afterReplace.count, u"Missing/Mismatched Textures: 1");
  // The copy made for the definition is not left in the document.
  size_t count = 0;
  doc::Model& m = doc::Model::current();
  m.forEachArt(m.currentDocument(), [&](doc::ArtRef, int) { ++count; });
  EXPECT_EQ(count, 5u);  // a, b, h and the two placements
}

TEST_F(FindReplace, ProblemsOnlyWithoutProblemsDisablesFindAndReplace) {
  const std::vector<uint8_t> ramp = rampPixels();
  texture("a", u"Ramp", 0, &ramp);
  Shown before, after;
  qxhost::ui::setModalProbe("open", [&] { before = readDialog(); });
  qxhost::ui::setModalProbe("after", [&] { after = readDialog(); });
  ASSERT_EQ(run(answer(1, "probe open") + answer(4, "click") + answer(1, "probe after") +
                answer(1, "click")),
            std::vector<std::string>{});
  EXPECT_EQ(before.count, u"Missing/Mismatched Textures: 0");
  EXPECT_FALSE(before.countSign);
  EXPECT_TRUE(before.find);
  EXPECT_TRUE(before.replace);
  EXPECT_FALSE(after.find);
  EXPECT_FALSE(after.replace);
  EXPECT_FALSE(after.replaceAll);
  EXPECT_EQ(after.count, u"Missing/Mismatched Textures: 0");
  EXPECT_EQ(nameIn(artNamed("a")), u"Ramp");
}

// The symbol's placements are locked: the one shown for it cannot be replaced from.
TEST_F(FindReplace, FindStepsIntoTheSymbolWhoseLockedPlacementDisablesReplace) {
  texture("a", u"Gone", 7);
  texture("s", u"Gone", 7);
  makeSymbol();
  doc::Model& m = doc::Model::current();
  for (doc::ArtRef placed : placements)
    ASSERT_EQ(m.setUserAttrs(placed, doc::attr::kLocked, doc::attr::kLocked), 0);
  Shown first, inSymbol;
  qxhost::ui::setModalProbe("open", [&] { first = readDialog(); });
  qxhost::ui::setModalProbe("after", [&] { inSymbol = readDialog(); });
  ASSERT_EQ(run(answer(1, "probe open") + answer(17, "click") + answer(1, "probe after") +
                answer(1, "click")),
            std::vector<std::string>{});
  EXPECT_FALSE(first.symbolLabel);
  EXPECT_TRUE(first.replace);
  EXPECT_TRUE(inSymbol.symbolLabel);
  EXPECT_FALSE(inSymbol.replace);
  EXPECT_FALSE(inSymbol.replaceAll);
  EXPECT_EQ(nameIn(definition()), u"Gone");
  EXPECT_EQ(nameIn(artNamed("a")), u"Gone");

  // Unlocked, the same step replaces the whole definition and leaves the loose art.
  for (doc::ArtRef placed : placements) ASSERT_EQ(m.setUserAttrs(placed, doc::attr::kLocked, 0), 0);
  ASSERT_EQ(
      run(answer(10, "click") + answer(17, "click") + answer(18, "click") + answer(1, "click")),
      std::vector<std::string>{});
  EXPECT_EQ(nameIn(definition()), u"Tile");
  EXPECT_EQ(nameIn(artNamed("a")), u"Gone");
}

// The place stored under MXSeekswapDlgPos is where the dialog opens; Done stores where it is.
TEST_F(FindReplace, TheDialogOpensAtItsStoredPlaceAndDoneStoresIt) {
  prefs->PutPointPreference("Mottlex", "MXSeekswapDlgPos", HostPrefPoint{40, 50});
  RECT at{};
  qxhost::ui::setModalProbe("open", [&] {
    GetWindowRect(qxtest::shownThreadWindowTitled(kTitle), &at);
    SetWindowPos(qxtest::shownThreadWindowTitled(kTitle), nullptr, 70, 90, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
  });
  ASSERT_EQ(run(answer(1, "probe open") + answer(1, "click")), std::vector<std::string>{});
  EXPECT_EQ(at.left, 40);
  EXPECT_EQ(at.top, 50);
  HostPrefPoint stored{0, 0};
  ASSERT_EQ(prefs->GetPointPreference("Mottlex", "MXSeekswapDlgPos", &stored), 0);
  EXPECT_EQ(stored.h, 70);
  EXPECT_EQ(stored.v, 90);
}

class FindReplaceWithWide : public FindReplace {
 protected:
  FindReplaceWithWide() { wide = true; }
};

// The document uses Wide (300 pixels): a press and release on the square x 194 to 224, y 26
// to 56 of its preview flips the preview mode, one elsewhere does not.
TEST_F(FindReplaceWithWide, TheMagnifierSquareOfTheDocumentPreviewFlipsItsMode) {
  const std::vector<uint8_t> pixels = widePixels();
  texture("a", u"Wide", 0, &pixels);
  ASSERT_EQ(run(answer(6, "drag 100 20 100 20 steps 1") + answer(6, "drag 200 40 200 40 steps 1") +
                answer(1, "click")),
            std::vector<std::string>{});
  ASSERT_EQ(host.shutdownAll(), 0);
  HostBool fit = 0;
  ASSERT_EQ(prefs->GetBooleanPreference("Mottlex", "MXFRSrcThumbFit", &fit), 0);
  EXPECT_EQ(fit, 1);
}

// A missing texture's preview shows text and takes no tracking.
TEST_F(FindReplace, TheMagnifierSquareOfAMissingTexturesPreviewDoesNothing) {
  texture("a", u"Gone", 7);
  ASSERT_EQ(run(answer(6, "drag 200 40 200 40 steps 1") + answer(1, "click")),
            std::vector<std::string>{});
  ASSERT_EQ(host.shutdownAll(), 0);
  HostBool fit = 1;
  ASSERT_EQ(prefs->GetBooleanPreference("Mottlex", "MXFRSrcThumbFit", &fit), 0);
  EXPECT_EQ(fit, 0);
}

}  // namespace
