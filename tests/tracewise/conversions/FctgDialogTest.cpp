// The Flat Color to Gradient dialog run from its layout over a document of the test's own:
// the items it makes and their opening state, the edits that reach the working copy, the
// sliders, letters, angle widget and source swatch worked with the mouse, the preview's
// pixels, OK and Cancel, and the Settings Manager menu with its files.
#include <gtest/gtest.h>
#include <lodepng.h>
#include <unistd.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "HostLog.h"
#include "QXDM/ADMSuites.h"
#include "QXDM/DialogPictures.h"
#include "RunSoon.h"
#include "eve/Layout.h"
#include "host/ArtSuites.h"
#include "host/HostUISuites.h"
#include "host/PaintSuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Document.h"
#include "products/shared/EffectPanelItems.h"
#include "qxwin_test.h"
#include "tracewise/conversions/FctgDialog.h"
#include "tracewise/conversions/NamedSettings.h"
#include "tracewise/shell/Preferences.h"

namespace {

namespace fs = std::filesystem;
using namespace qxdmtest;
using namespace tracewise;
using namespace tracewise::fctgitem;

// Reads the layout from the source tree, so the tests run the dialog from the resource itself and
// not from a copy. A file that can't be opened gives an empty string here, with no failure at this
// point.
std::string layoutText() {
  std::ifstream in(fs::path(QX_SOURCE_DIR) / "tracewise" / "resources" / "layouts" /
                   "GRFlatColorToGradient.qxev");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Builds a three-component colour with components from 0 to 1; the empty braces zero whatever the
// two assignments below don't set.
HostColor rgb(double r, double g, double b) {
  HostColor c{};
  c.kind = colorkind::kThree;
  c.c.three = {r, g, b};
  return c;
}

// Fixture for the dialog tests. SetUp makes a fresh document and a private settings folder; a test
// then adds objects with filled, adjusts conversions.current and calls run. The function given to
// run edits the open dialog, which shows in conversions.working, and closes it with EndModal. What
// OK or Cancel kept is read afterwards from conversions.current.
class FctgDialog : public DialogTest {
 protected:
  void SetUp() override {
    start(96);
    // The model is reached through current() and outlives a single test, so objects left from an
    // earlier one are cleared before the new document is made.
    qxhost::doc::Model::current().clear();
    qxhost::doc::Model::current().newDocument("fctg", {0, 200, 300, 0});
    get(sAIPreference, kHostPreferenceSuite, kHostPreferenceSuiteVersion);
    get(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    get(sAIFilePath, kHostFilePathSuite, kHostFilePathSuiteVersion);
    get(sAICharacterEncoding, HostCharacterEncodingSuite::kName,
        HostCharacterEncodingSuite::kVersion);
    get(sAIArt, HostArtSuite::kName, HostArtSuite::kVersion);
    get(sAIPath, HostPathSuite::kName, HostPathSuite::kVersion);
    get(sAIPathStyle, HostPathStyleSuite::kName, HostPathStyleSuite::kVersion);
    get(sAIGradient, HostGradientSuite::kName, HostGradientSuite::kVersion);
    get(sAIColorConversion, HostColorConversionSuite::kName, HostColorConversionSuite::kVersion);
    // The process id and the test's name make the folder unique, so test processes running side by
    // side don't see each other's settings files.
    appData = fs::temp_directory_path() /
              ("qx_fctgdlg_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come round again, so a folder left by an earlier run is emptied first; a
    // stray FCTG file would show up in the Settings menu.
    fs::remove_all(appData);
    fs::create_directories(appData);
    qxwinSetAppDataFolder(appData.u16string().c_str());
    // Messages are collected in order, so a test can check both their wording and their sequence.
    conversions.alert = [this](const char* text) { alerts.push_back(text); };
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    // The override is taken away before the folder is deleted, so it never names a folder that is
    // gone.
    qxwinSetAppDataFolder(nullptr);
    fs::remove_all(appData);
    // The suite pointers are globals filled by get. Setting them to null keeps a later test from
    // calling through pointers that were acquired from this test's host. A suite added to SetUp
    // needs an entry here too.
    for (const void** p :
         {reinterpret_cast<const void**>(&sAIPreference),
          reinterpret_cast<const void**>(&sAIUnicodeString),
          reinterpret_cast<const void**>(&sAIFilePath),
          reinterpret_cast<const void**>(&sAICharacterEncoding),
          reinterpret_cast<const void**>(&sAIArt), reinterpret_cast<const void**>(&sAIPath),
          reinterpret_cast<const void**>(&sAIPathStyle),
          reinterpret_cast<const void**>(&sAIGradient),
          reinterpret_cast<const void**>(&sAIColorConversion)})
      *p = nullptr;
    qxhost::doc::Model::current().clear();
    DialogTest::TearDown();
  }
  // Acquires a suite and stores it in the matching global, taking the type from the pointer
  // passed. A failed ASSERT_EQ returns from this function alone: the test is marked as failed, but
  // SetUp goes on with the pointer as it was.
  template <typename T>
  void get(const T*& pointer, const char* name, int32_t version) {
    const void* p = nullptr;
    ASSERT_EQ(host.basicSuite()->AcquireSuite(name, version, &p), 0) << name;
    pointer = static_cast<const T*>(p);
  }

  // A filled rectangle listed as a flat colour.
  HostArtHandle filled(const HostColor& fill) {
    HostArtHandle a = nullptr;
    EXPECT_EQ(sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &a), 0);
    // The three points in each segment coincide, so the handles have no length and the sides are
    // straight: a square of 50 by 50.
    const HostPathSegment seg[4] = {{{0, 0}, {0, 0}, {0, 0}, 1},
                                    {{50, 0}, {50, 0}, {50, 0}, 1},
                                    {{50, 50}, {50, 50}, {50, 50}, 1},
                                    {{0, 50}, {0, 50}, {0, 50}, 1}};
    EXPECT_EQ(sAIPath->SetPathSegmentCount(a, 4), 0);
    EXPECT_EQ(sAIPath->SetPathSegments(a, 0, 4, seg), 0);
    EXPECT_EQ(sAIPath->SetPathClosed(a, 1), 0);
    // The style is read first and written back with changes, so the fields not named here keep the
    // values the host gave them.
    HostPathStyle s{};
    HostBool adv = 0;
    EXPECT_EQ(sAIPathStyle->GetPathStyle(a, &s, &adv), 0);
    s.fillPaint = 1;
    s.fill.color = fill;
    // With no stroke, the object has a colour only while fills are affected; the swatch test
    // relies on this when it switches to strokes alone.
    s.strokePaint = 0;
    EXPECT_EQ(sAIPathStyle->SetPathStyle(a, &s), 0);
    // The dialog finds its source colours through this list, so the order of calls to filled sets
    // the indexes: the first object is 0, the second 1.
    conversions.lists.flatColors.push_back(a);
    return a;
  }

  // Opens the dialog, lets act work on it and returns the number given to EndModal, 1 for OK and 2
  // for Cancel in these tests. The modal call doesn't return while the dialog is open, so act has
  // to be queued beforehand and has to end the dialog itself, or the test hangs.
  int32_t run(const std::function<void(ADMDialogRef)>& act) {
    // The dialog doesn't exist yet when this is queued; it is looked up when act runs, as the last
    // one in the list of open dialogs.
    runSoon([act] { act(QXDM::allDialogs().back()); });
    std::string error;
    // These must be set before the layout runs, because initFctgDialog receives the address of
    // this structure as its only link to the test.
    dialog.conversions = &conversions;
    dialog.plugin = plugin;
    const int32_t result =
        Eve::runModalLayoutText(plugin, "GRFlatColorToGradientDLOG", layoutText(), &initFctgDialog,
                                reinterpret_cast<intptr_t>(&dialog), &error);
    EXPECT_TRUE(error.empty()) << error;
    return result;
  }
  static ADMItemRef item(ADMDialogRef d, int32_t id) { return admDialogSuite->GetItem(d, id); }
  // An item that doesn't exist counts as not visible, so a check for a hidden item also passes
  // when the item was never made.
  static bool visible(ADMDialogRef d, int32_t id) {
    ADMItemRef i = item(d, id);
    return i != nullptr && admItemSuite->IsVisible(i);
  }
  // Sends the notification that follows a finished edit. The tests set an item's value first and
  // then call this, so that the dialog's handler reads the new value.
  static void notify(ADMDialogRef d, int32_t id) {
    admItemSuite->SendNotify(item(d, id), "ADM User Changed Notifier");
  }
  // Selects one entry of a popup list, clears the others and notifies the item. The index counts
  // list entries and is not the recipe's number: in an RGB document index 4 is Desaturate, whose
  // number is 5. An index outside the list leaves nothing selected but still notifies.
  static void choose(ADMDialogRef d, int32_t id, int32_t index) {
    ADMListRef l = admItemSuite->GetList(item(d, id));
    for (int32_t k = 0; k < admListSuite->NumberOfEntries(l); ++k)
      admEntrySuite->Select(admListSuite->IndexEntry(l, k), k == index);
    notify(d, id);
  }
  // A popup menu button pressed and its entry `index` chosen.
  static void pick(ADMDialogRef d, int32_t id, int32_t index) {
    // The choice is set up before the press, since the press is what opens the menu. Menu commands
    // count from 1, so entry 0 is sent as 1.
    qxwinChooseMenuItem(static_cast<UINT>(index + 1));
    press(d, id, 3, 3);
  }
  static int32_t selected(ADMDialogRef d, int32_t id) {
    return qxshared::panelitems::selectedEntryIndex(item(d, id));
  }
  // Returns the texts of a list in their order. An entry without text gives an empty string, as
  // the third row of the Settings menu does.
  static std::vector<std::string> texts(ADMDialogRef d, int32_t id) {
    std::vector<std::string> out;
    ADMListRef l = admItemSuite->GetList(item(d, id));
    for (int32_t k = 0; k < admListSuite->NumberOfEntries(l); ++k) {
      char t[128] = {};
      admEntrySuite->GetText(admListSuite->IndexEntry(l, k), t, sizeof t);
      out.push_back(t);
    }
    return out;
  }
  // A press of the left button at (x, y) in the item (the release queued before it).
  static void press(ADMDialogRef d, int32_t id, int32_t x, int32_t y, bool shift = false) {
    // SendMessageW returns only when the handler has finished. A handler that follows the mouse
    // until the release would wait for ever if the release weren't already in the queue.
    HWND w = item(d, id)->hwnd;
    PostMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON | (shift ? MK_SHIFT : 0), MAKELPARAM(x, y));
  }
  // Settings files live here under the test's own application data folder, named FCTG followed by
  // the name shown in the menu.
  fs::path folder() const { return appData / "Brivel Graphics" / "Rampwright"; }
  void place(const std::string& name, const std::string& content) {
    fs::create_directories(folder());
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // when place returns. Binary mode keeps the line ends as written.
    std::ofstream(folder() / name, std::ios::binary) << content;
  }
  // A missing file reads as an empty string, the same as an empty file; tests that need to tell
  // them apart ask fs::exists.
  std::string content(const std::string& name) const {
    std::ifstream in(folder() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Members are initialised in the order they are declared, so prefs and model have to stay above
  // conversions, which is built from them.
  TracewisePreferences prefs;
  // The document's colour model: 1 for RGB, 2 for CMYK. A test sets it in its body, after
  // conversions has been built and before run.
  int16_t model = 1;
  // The number handed out for each random draw. The function given to conversions reads it when
  // called, so a test may change it at any time; 0.5 gives u x 192 - 96 = 0, a preview without
  // dither.
  double draw = 0.5;
  RampwrightConversions conversions{prefs, model, [this] { return draw; }};
  FctgDialogRun dialog;
  std::vector<std::string> alerts;
  fs::path appData;
};

// The dialog as the user sees it: the items the opening makes are drawn, not covered by
// the layout's area that only sizes the dialog. Each rectangle below differs from the
// dialog's plain ground somewhere, and the preview shows the red colour's gradient.
TEST_F(FctgDialog, ThePictureShowsTheItemsTheOpeningMakes) {
  filled(rgb(1, 0, 0));
  const fs::path pictures = appData / "pictures";
  ::setenv("QX_PICTURE_DIR", pictures.c_str(), 1);
  bool saved = false;
  // Kept for a person to look at when asked.
  const char* keep = std::getenv("QX_TEST_KEEP_PICTURE");
  ADMRect area{};
  run([&](ADMDialogRef d) {
    // The layout's own area, which the items the opening makes cover.
    if (ADMItemRef a = admDialogSuite->GetItem(d, 99)) admItemSuite->GetBoundsRect(a, &area);
    // The picture has to be taken while the dialog is open, so this comes before EndModal.
    saved = QXDM::saveDialogPicture(d, "fctg");
    admDialogSuite->EndModal(d, 2, 0);
  });
  ::unsetenv("QX_PICTURE_DIR");
  ASSERT_TRUE(saved);
  EXPECT_EQ(area.right - area.left, 464);
  EXPECT_EQ(area.bottom - area.top, 436);
  std::vector<unsigned char> rgba;
  unsigned w = 0, h = 0;
  ASSERT_EQ(lodepng::decode(rgba, w, h, (pictures / "fctg-01.png").string()), 0u);
  if (keep != nullptr)
    fs::copy_file(pictures / "fctg-01.png", keep, fs::copy_options::overwrite_existing);
  // These two bounds cover the largest coordinates read below, right 494 and bottom 511, so the
  // pixel lookups stay inside the decoded image.
  ASSERT_GE(w, 512u);
  ASSERT_GE(h, 511u);
  auto at = [&](unsigned x, unsigned y) { return &rgba[(y * w + x) * 4]; };
  // A pixel near the corner stands for the plain ground that the areas are compared with.
  const unsigned char* ground = at(2, 2);
  // A rectangle in picture pixels; right and bottom are exclusive.
  struct Area {
    const char* name;
    unsigned left, top, right, bottom;
  };
  // (The pictures come from the module's resources, which this test's plug-in lacks.)
  const Area areas[] = {{"Stop 1 Color:", 23, 27, 107, 43},     {"recipe popup", 107, 23, 221, 46},
                        {"Midpoint:", 23, 270, 81, 286},        {"Affect Fills", 23, 332, 107, 348},
                        {"Edit Presets...", 23, 488, 119, 511}, {"preview", 286, 366, 494, 430}};
  for (const Area& a : areas) {
    // Counts pixels whose red, green or blue differs from the ground, ignoring alpha. More than 10
    // are asked for, out of 84 x 16 = 1344 in the first area, so thin text is enough.
    size_t drawn = 0;
    for (unsigned y = a.top; y < a.bottom; ++y)
      for (unsigned x = a.left; x < a.right; ++x)
        drawn += !std::equal(ground, ground + 3, at(x, y));
    EXPECT_GT(drawn, 10u) << a.name << " is not drawn";
  }
  // Looks at the preview inset by 4 pixels on each side, 200 x 56 = 11200 pixels. A pixel counts
  // as red when its red exceeds both green and blue by more than 60, so the gradient's near-white
  // and near-black parts may drop out.
  size_t red = 0;
  for (unsigned y = 370; y < 426; ++y)
    for (unsigned x = 290; x < 490; ++x)
      red += at(x, y)[0] > at(x, y)[1] + 60 && at(x, y)[0] > at(x, y)[2] + 60;
  EXPECT_GT(red, 1000u) << "the preview shows the red colour's gradient";
}

TEST_F(FctgDialog, AlterBlackOpensAsCustomInRgbAndOkKeepsTheEdits) {
  filled(rgb(1, 0, 0));
  conversions.current.mode0 = fctgmode::kAlterBlack;
  conversions.current.alterBlackChange0 = 30;
  conversions.current.mode1 = fctgmode::kLighten;
  bool customShown = false, lettersShown = false, blackHidden = false, hsluvMenuAt28 = false;
  int32_t lightness = 0;
  std::vector<std::string> recipes;
  // Starts as true, so the check after the run fails if the function given to run never got this
  // far.
  bool changedBeforeEdit = true;
  const int32_t result = run([&](ADMDialogRef d) {
    recipes = texts(d, rowBase(0));
    customShown = selected(d, rowBase(0)) == 5;
    // Offset 9 in a stop's row is the lightness field. The black change of 30 has become a
    // lightness change of -30.
    lightness = admItemSuite->GetIntValue(item(d, rowBase(0) + 9));
    lettersShown =
        visible(d, rowBase(0) + 1) && visible(d, rowBase(0) + 2) && !visible(d, rowBase(1) + 1);
    blackHidden = !visible(d, rowBase(0) + 11) && !visible(d, rowBase(0) + 12);
    ADMRect r{};
    admItemSuite->GetBoundsRect(item(d, kHsluvMenu), &r);
    // The menu stands beside the stop that is Custom: top 28 for the first stop's row, 152 for the
    // second's.
    hsluvMenuAt28 = visible(d, kHsluvMenu) && r.top == 28;
    changedBeforeEdit = conversions.changed;
    // The second stop: "Darken" is index 2, the fifth entry is Desaturate (5).
    choose(d, rowBase(1), 2);
    EXPECT_EQ(conversions.working.mode1, fctgmode::kDarken);
    choose(d, rowBase(1), 4);
    EXPECT_EQ(conversions.working.mode1, fctgmode::kDesaturate);
    // Both stops off Custom hide item 37; the second Custom moves it down.
    choose(d, rowBase(0), 0);
    EXPECT_FALSE(visible(d, kHsluvMenu));
    choose(d, rowBase(1), 5);
    admItemSuite->GetBoundsRect(item(d, kHsluvMenu), &r);
    EXPECT_TRUE(visible(d, kHsluvMenu));
    EXPECT_EQ(r.top, 152);
    // The HSLuv entry toggles the switch and shows the Custom stop's indicator.
    pick(d, kHsluvMenu, 0);
    EXPECT_TRUE(conversions.working.useHSLuv);
    EXPECT_TRUE(visible(d, rowBase(1) + 10));
    EXPECT_FALSE(visible(d, rowBase(0) + 10));
    // A typed hue moves its slider.
    admItemSuite->SetIntValue(item(d, rowBase(1) + 3), 40);
    notify(d, rowBase(1) + 3);
    EXPECT_EQ(admItemSuite->GetIntValue(item(d, rowBase(1) + 2)), 40);
    // The field is in percent and the setting in thousandths, so 25 is stored as 250.
    admItemSuite->SetRealValue(item(d, kMidpoint), 25);
    notify(d, kMidpoint);
    admDialogSuite->Move(d, 40, 60);
    admDialogSuite->EndModal(d, 1, 0);
    // The dialog still exists after EndModal, so its OK item can be notified before run returns.
    notify(d, kOk);
  });
  EXPECT_EQ(recipes, (std::vector<std::string>{"Retain", "Lighten", "Darken", "Saturate",
                                               "Desaturate", "Custom"}));
  EXPECT_TRUE(customShown);
  EXPECT_EQ(lightness, -30);
  EXPECT_TRUE(lettersShown);
  EXPECT_TRUE(blackHidden);
  EXPECT_TRUE(hsluvMenuAt28);
  EXPECT_FALSE(changedBeforeEdit) << "opening changes nothing";
  EXPECT_EQ(result, 1);
  // The first stop opened as Custom but was set to Retain during the run, so the later choice is
  // what OK keeps.
  EXPECT_EQ(conversions.current.mode0, fctgmode::kRetain);
  EXPECT_EQ(conversions.current.mode1, fctgmode::kCustom);
  EXPECT_EQ(conversions.current.hueChange1, 40);
  EXPECT_DOUBLE_EQ(conversions.current.midPoint, 250);
  EXPECT_TRUE(conversions.changed);
  HostPrefPoint at{};
  ASSERT_EQ(sAIPreference->GetPointPreference("Tracewise", "GRFCTGDlgPos", &at), 0);
  EXPECT_EQ(at.h, 40);
  EXPECT_EQ(at.v, 60);
}

TEST_F(FctgDialog, InCmykAlterBlackKeepsItsRecipeAndShowsItsBlackChange) {
  // Has to come before run, because the recipe menu is filled for the document's colour model when
  // the dialog opens.
  model = 2;
  HostColor ink{};
  ink.kind = colorkind::kFour;
  ink.c.four = {0.2, 0.4, 0.6, 0.1};
  filled(ink);
  conversions.current.mode0 = fctgmode::kAlterBlack;
  conversions.current.alterBlackChange0 = -12.5;
  std::vector<std::string> recipes;
  int32_t shown = -1, direction = -1;
  double magnitude = 0;
  bool blackShown = false, lettersHidden = false;
  run([&](ADMDialogRef d) {
    // In CMYK the menu has seven entries and an entry's index equals the recipe's number: Alter
    // Black is 3 and Saturate 4.
    recipes = texts(d, rowBase(0));
    shown = selected(d, rowBase(0));
    // One signed setting is shown by two items: the popup at offset 11 holds the sign and the
    // field at offset 12 the size, so -12.5 appears as Subtract and 12.5.
    direction = selected(d, rowBase(0) + 11);
    magnitude = admItemSuite->GetRealValue(item(d, rowBase(0) + 12));
    blackShown =
        visible(d, rowBase(0) + 11) && visible(d, rowBase(0) + 12) && !visible(d, rowBase(1) + 11);
    lettersHidden = !visible(d, rowBase(0) + 1);
    // Choosing Saturate (the fifth entry here) hides the black change.
    choose(d, rowBase(0), 4);
    EXPECT_EQ(conversions.working.mode0, fctgmode::kSaturate);
    EXPECT_FALSE(visible(d, rowBase(0) + 11));
    admDialogSuite->EndModal(d, 2, 0);
  });
  EXPECT_EQ(recipes, (std::vector<std::string>{"Retain", "Lighten", "Darken", "Alter Black",
                                               "Saturate", "Desaturate", "Custom"}));
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(direction, 1) << "Subtract for a negative change";
  EXPECT_DOUBLE_EQ(magnitude, 12.5);
  EXPECT_TRUE(blackShown);
  EXPECT_TRUE(lettersHidden);
}

TEST_F(FctgDialog, CancelKeepsTheSettingsAndThePosition) {
  filled(rgb(0, 0, 1));
  // Stored before the dialog opens, which is when the position is read; the dialog's left and top
  // should then be 10 and 20.
  sAIPreference->PutPointPreference("Tracewise", "GRFCTGDlgPos", HostPrefPoint{10, 20});
  const FctgSettings before = conversions.current;
  ADMRect opened{};
  const int32_t result = run([&](ADMDialogRef d) {
    admDialogSuite->GetBoundsRect(d, &opened);
    // Subtract with a magnitude of 15 stores -15 from a magnitude of 0.
    choose(d, rowBase(0) + 11, 1);
    // The stored change is still 0 and carries no sign, so the minus in -15 can come only from the
    // popup's Subtract.
    admItemSuite->SetRealValue(item(d, rowBase(0) + 12), 15);
    notify(d, rowBase(0) + 12);
    EXPECT_DOUBLE_EQ(conversions.working.alterBlackChange0, -15);
    // From 7 to 8, then 8 typed as the from index: the to index becomes 9; 31999 wraps to 0.
    admItemSuite->SetIntValue(item(d, kFrom), 7);
    notify(d, kFrom);
    admItemSuite->SetIntValue(item(d, kTo), 8);
    notify(d, kTo);
    admItemSuite->SetIntValue(item(d, kFrom), 8);
    notify(d, kFrom);
    EXPECT_EQ(conversions.working.angleRelativeToAnchorIndex, 9);
    EXPECT_EQ(admItemSuite->GetIntValue(item(d, kTo)), 9);
    // The to index is typed first, while from is still 8, so 31999 is accepted as it stands.
    // Typing the same number as from then makes the two equal, and the next index up wraps round
    // to 0.
    admItemSuite->SetIntValue(item(d, kTo), 31999);
    notify(d, kTo);
    admItemSuite->SetIntValue(item(d, kFrom), 31999);
    notify(d, kFrom);
    EXPECT_EQ(conversions.working.angleRelativeToAnchorIndex, 0);
    // Unticking fills while strokes are off ticks strokes.
    admItemSuite->SetBooleanValue(item(d, kAffectFills), false);
    notify(d, kAffectFills);
    EXPECT_TRUE(conversions.working.affectStrokes);
    EXPECT_TRUE(admItemSuite->GetBooleanValue(item(d, kAffectStrokes)));
    // The angle mode shows the anchor fields only for Relative.
    choose(d, kAngleMode, 1);
    EXPECT_TRUE(visible(d, kFrom) && visible(d, kTo) && !visible(d, kAngle));
    choose(d, kAngleMode, 0);
    EXPECT_TRUE(!visible(d, kFrom) && visible(d, kAngle) && visible(d, kAngleWidget));
    // The move is there to show that Cancel doesn't store the new place: the preference must still
    // hold 10 and 20.
    admDialogSuite->Move(d, 300, 300);
    admDialogSuite->EndModal(d, 2, 0);
  });
  EXPECT_EQ(result, 2);
  EXPECT_EQ(opened.left, 10);
  EXPECT_EQ(opened.top, 20);
  EXPECT_EQ(conversions.current, before);
  HostPrefPoint at{};
  ASSERT_EQ(sAIPreference->GetPointPreference("Tracewise", "GRFCTGDlgPos", &at), 0);
  EXPECT_EQ(at.h, 10);
  EXPECT_EQ(at.v, 20);
}

TEST_F(FctgDialog, SlidersLettersAndTheAngleWidgetByTheMouse) {
  filled(rgb(0, 1, 0));
  // The first stop opens as Custom, the recipe whose hue, saturation and lightness controls are
  // shown.
  conversions.current.mode0 = fctgmode::kCustom;
  conversions.current.lightnessChange0 = -25;
  run([&](ADMDialogRef d) {
    // A slider stores on its intermediate changes, without marking the settings changed.
    ADMItemRef slider = item(d, rowBase(0) + 5);
    // Offset 5 is the saturation slider and offset 6 its number field, which must follow the
    // slider while it is still being dragged.
    admItemSuite->SetIntValue(slider, 33);
    admItemSuite->SendNotify(slider, "ADM Intermediate Changed Notifier");
    EXPECT_EQ(conversions.working.saturationChange0, 33);
    EXPECT_EQ(admItemSuite->GetIntValue(item(d, rowBase(0) + 6)), 33);
    EXPECT_FALSE(conversions.changed);
    // The letter L resets the lightness.
    press(d, rowBase(0) + 7, 3, 3);
    EXPECT_EQ(conversions.working.lightnessChange0, 0);
    EXPECT_EQ(admItemSuite->GetIntValue(item(d, rowBase(0) + 8)), 0);
    EXPECT_EQ(admItemSuite->GetIntValue(item(d, rowBase(0) + 9)), 0);
    EXPECT_FALSE(conversions.changed);
    // The widget is 56 x 56 about (28, 28): right 0, above 90, below -90, Shift 0.
    struct Case {
      int32_t x, y;
      bool shift;
      double angle;
    };
    // The angle is measured from the centre with up as positive: (5, 5) is 23 left and 23 up,
    // which gives 135 degrees. The Shift case presses that same point right after -90, so its 0
    // can't be a value left from the press before.
    for (const Case& c : {Case{50, 28, false, 0}, Case{28, 5, false, 90}, Case{28, 50, false, -90},
                          Case{5, 5, true, 0}, Case{5, 5, false, 135}}) {
      press(d, kAngleWidget, c.x, c.y, c.shift);
      EXPECT_DOUBLE_EQ(conversions.working.angleAbsoluteVal, c.angle) << c.x << "," << c.y;
      EXPECT_DOUBLE_EQ(admItemSuite->GetRealValue(item(d, kAngle)), c.angle);
    }
    // Unlike the slider's intermediate changes and the letter, a press in the widget marks the
    // settings as changed.
    EXPECT_TRUE(conversions.changed);
    admDialogSuite->EndModal(d, 2, 0);
  });
}

TEST_F(FctgDialog, TheSourceSwatchCyclesThroughColorsThatQualify) {
  filled(rgb(1, 0, 0));
  HostColor none{};
  none.kind = colorkind::kNone;
  // The second object stays in the list at index 1 but loses its fill below, and filled gave it no
  // stroke, so it has no colour to offer and the swatch must skip it.
  HostArtHandle unpainted = filled(rgb(0, 0, 0));
  HostPathStyle s{};
  HostBool adv = 0;
  sAIPathStyle->GetPathStyle(unpainted, &s, &adv);
  s.fillPaint = 0;
  sAIPathStyle->SetPathStyle(unpainted, &s);
  filled(rgb(0, 0, 1));
  // With Retain on both stops the gradient is one flat colour, so the first pixel shows the source
  // colour itself.
  conversions.current.mode0 = conversions.current.mode1 = fctgmode::kRetain;
  std::vector<size_t> order;
  std::vector<uint8_t> firstPixel;
  run([&](ADMDialogRef d) {
    order.push_back(dialog.previewIndex);
    firstPixel.assign(dialog.previewPixels.begin(), dialog.previewPixels.begin() + 4);
    press(d, kSource, 10, 10);
    order.push_back(dialog.previewIndex);
    press(d, kSource, 10, 10);
    order.push_back(dialog.previewIndex);
    // Strokes only: no object has a colour left, the index is the list's length.
    conversions.working.affectStrokes = true;
    admItemSuite->SetBooleanValue(item(d, kAffectFills), false);
    notify(d, kAffectFills);
    order.push_back(dialog.previewIndex);
    EXPECT_FALSE(dialog.hasPreviewColor);
    admDialogSuite->EndModal(d, 2, 0);
  });
  // The clicks go from red at 0 past the unpainted object to blue at 2 and back round to 0; the
  // final 3 is the state with no colour found.
  EXPECT_EQ(order, (std::vector<size_t>{0, 2, 0, 3}));
  // Retain on both stops: red everywhere, blue, green, red, alpha, within the dither.
  ASSERT_EQ(firstPixel.size(), 4u);
  EXPECT_LE(firstPixel[0], 1);
  EXPECT_LE(firstPixel[1], 1);
  EXPECT_GE(firstPixel[2], 254);
  EXPECT_EQ(firstPixel[3], 255);
}

TEST_F(FctgDialog, ThePreviewFollowsTheStopsAndTheirOpacity) {
  filled(rgb(1, 1, 1));
  FctgSettings& c = conversions.current;
  c.mode0 = c.mode1 = fctgmode::kCustom;
  c.lightnessChange0 = -100;  // black
  c.lightnessChange1 = 0;  // white
  c.opacity1 = 0.5;
  draw = 0.5;  // no dither: u x 192 - 96 is 0
  std::vector<uint8_t> px;
  bool translucent = false;
  run([&](ADMDialogRef d) {
    // The pixels are copied while the dialog is open, so the checks after run don't depend on what
    // closing does to the dialog's state.
    px = dialog.previewPixels;
    translucent = dialog.previewTranslucent;
    admDialogSuite->EndModal(d, 2, 0);
  });
  ASSERT_EQ(px.size(), 208u * 64 * 4);
  EXPECT_TRUE(translucent);
  const auto at = [&](int row, int col, int k) { return px[(row * 208 + col) * 4 + k]; };
  // Column 0 sits at position 0: the black stop, opaque.
  EXPECT_EQ(at(10, 0, 0), 0);
  EXPECT_EQ(at(10, 0, 3), 255);
  // Column 104 at 0.5, the midpoint 50 %: grey halfway and opacity 0.75 (cut to 191).
  EXPECT_NEAR(at(10, 104, 0), 127, 1);
  EXPECT_EQ(at(10, 104, 3), 191);
  // Column 207 at 207/208: near white and near half opacity.
  EXPECT_GE(at(10, 207, 0), 252);
  // The opacity at this column is 1 - 0.5 x 207/208 = 0.502, and 0.502 x 255 is cut to 128.
  EXPECT_NEAR(at(10, 207, 3), 128, 1);
}

TEST_F(FctgDialog, TheSettingsManagerSavesLoadsAndResets) {
  filled(rgb(1, 0, 0));
  // Of these three files only FCTGa should appear in the menu: FCTGLastUsed is kept out although
  // it has the prefix, and Other lacks the prefix.
  place("FCTGLastUsed", "mode0: 0\n");
  place("FCTGa", "mode0: 4\nmode1: 0\n");
  place("Other", "mode0: 0\n");
  // Takes the place of the dialog that asks for a name: it fills in the name and returns 1, as for
  // OK.
  dialog.runSave = [](std::u16string& name) {
    name = u"Mine";
    return 1;
  };
  std::vector<std::string> menu, after;
  int32_t loadedMode0 = -1, shownRecipe = -1;
  bool spotsAfterDefaults = true;
  run([&](ADMDialogRef d) {
    menu = texts(d, kSettingsMenu);
    // Changes the working copy directly, so the saved file can be recognised by its line for
    // mode1, with Custom written as 6.
    conversions.working.mode1 = fctgmode::kCustom;
    pick(d, kSettingsMenu, fctgmenu::kSave);
    // The menu is read again while the dialog is open, since the saved setting must be listed at
    // once: five entries become six.
    after = texts(d, kSettingsMenu);
    pick(d, kSettingsMenu, fctgmenu::kFirstSetting);  // "a": Saturate, Retain
    // Choosing a setting loads it into the working copy; the popup must follow, and in RGB recipe
    // 4 sits at index 3.
    loadedMode0 = conversions.working.mode0;
    shownRecipe = selected(d, rowBase(0));
    pick(d, kSettingsMenu, fctgmenu::kDefaults);
    spotsAfterDefaults = conversions.working.convertSpotColors;
    admDialogSuite->EndModal(d, 2, 0);
  });
  EXPECT_EQ(menu, (std::vector<std::string>{"Save Settings...", "Manage Settings...", "",
                                            "[Default Settings]", "a"}));
  ASSERT_EQ(after.size(), 6u);
  EXPECT_TRUE(fs::exists(folder() / "FCTGMine"));
  EXPECT_NE(content("FCTGMine").find("mode1: 6\n"), std::string::npos);
  EXPECT_EQ(loadedMode0, fctgmode::kSaturate);
  EXPECT_EQ(shownRecipe, 3) << "Saturate is the fourth entry in an RGB document";
  EXPECT_FALSE(spotsAfterDefaults);
  EXPECT_TRUE(alerts.empty());
}

TEST_F(FctgDialog, AFailedSaveIsAnnouncedAndAMissingFileDoesNotLoad) {
  filled(rgb(1, 0, 0));
  place("FCTGa", "mode0: 4\n");
  dialog.runSave = [](std::u16string& name) {
    name = u"a/b";  // refused: it would leave the folder
    return 1;
  };
  FctgSettings workingBefore;
  FctgSettings workingAfter;
  run([&](ADMDialogRef d) {
    pick(d, kSettingsMenu, fctgmenu::kSave);
    // The file goes after the menu has listed it, so the entry can still be chosen but there is
    // nothing to read.
    fs::remove(folder() / "FCTGa");
    // Taken between the failed save and the failed load, so the comparison at the end concerns the
    // load alone.
    workingBefore = conversions.working;
    pick(d, kSettingsMenu, fctgmenu::kFirstSetting);
    workingAfter = conversions.working;
    admDialogSuite->EndModal(d, 2, 0);
  });
  EXPECT_EQ(alerts,
            (std::vector<std::string>{"Could not save settings.", "Could not load settings."}));
  EXPECT_EQ(workingAfter, workingBefore);
}

}  // namespace

namespace {

using namespace qxdmtest;
using namespace tracewise;

// Runs the second dialog, which manages saved settings, with the parent's suites, settings folder
// and item helpers. It has its own layout and its own run state.
class ManageSettings : public FctgDialog {
 protected:
  // Opens the dialog over the caller's entries and returns EndModal's number. The dialog works
  // through a pointer to the vector, so its marks are still there afterwards for
  // applySettingsChanges. As in run, act must end the dialog.
  int32_t runManage(std::vector<qxshared::SettingsFileEntry>& entries,
                    const std::function<void(ADMDialogRef)>& act) {
    std::ifstream in(fs::path(QX_SOURCE_DIR) / "tracewise" / "resources" / "layouts" /
                     "FCTGManageSettings.qxev");
    std::stringstream text;
    text << in.rdbuf();
    manage.entries = &entries;
    manage.plugin = plugin;
    runSoon([act] { act(QXDM::allDialogs().back()); });
    std::string error;
    const int32_t result = Eve::runModalLayoutText(plugin, "FCTGManageSettingsDLOG", text.str(),
                                                   &initManageFctgSettingsDialog,
                                                   reinterpret_cast<intptr_t>(&manage), &error);
    EXPECT_TRUE(error.empty()) << error;
    return result;
  }
  static std::vector<std::string> rows(ADMDialogRef d) { return texts(d, 3); }
  // Makes a row of the list, item 3, the active one and notifies the list, so the Delete or Rename
  // that follows acts on that row.
  static void activate(ADMDialogRef d, int32_t row) {
    ADMListRef l = admItemSuite->GetList(item(d, 3));
    admEntrySuite->Activate(admListSuite->IndexEntry(l, row));
    notify(d, 3);
  }
  FctgManageRun manage;
};

TEST_F(ManageSettings, DeleteThenRenameMarksEntriesAndOkAppliesThemInThatOrder) {
  place("FCTGa", "mode0: 4\n");
  place("FCTGb", "mode0: 5\n");
  place("FCTGc", "mode0: 1\n");
  // The files must be in place before this call, since the entries are read from the folder here.
  auto entries = reloadFctgSettingsEntries();
  std::vector<std::string> opened, afterDelete, afterRename;
  bool renameEnabledWithoutSelection = true;
  std::string refusal;
  // Takes the place of the rename dialog. It runs inside the notification of the Rename button,
  // when b has already been marked as deleted.
  manage.runRename = [&](RenameSettingsRequest& r) {
    // While b is listed, the name is taken; once it is deleted it is free.
    const char* w = renameNameWarning(u"c", r.oldName, *r.entries);
    // A null warning means the name is acceptable and is kept as an empty string. The name c is
    // still listed, so a text is expected here.
    refusal = w ? w : "";
    // The entered name carries the FCTG prefix, while the check above was given the bare name.
    r.enteredName = u"FCTGb";
    return 1;
  };
  const int32_t result = runManage(entries, [&](ADMDialogRef d) {
    opened = rows(d);
    renameEnabledWithoutSelection = admItemSuite->IsEnabled(item(d, 4));
    // Rows are found by name because the order changes as entries are deleted and renamed. A name
    // that isn't listed gives the number of rows, one past the last.
    const auto row = [&](const char* name) {
      const auto r = rows(d);
      return static_cast<int32_t>(std::find(r.begin(), r.end(), name) - r.begin());
    };
    activate(d, row("b"));
    notify(d, 5);  // Delete
    afterDelete = rows(d);
    activate(d, row("a"));
    notify(d, 4);  // Rename... a to b
    afterRename = rows(d);
    admDialogSuite->EndModal(d, 1, 0);
  });
  // Sorted before comparing, so the test doesn't depend on the order in which the folder lists its
  // files.
  std::sort(opened.begin(), opened.end());
  EXPECT_EQ(opened, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(renameEnabledWithoutSelection);
  EXPECT_EQ(refusal, "That settings name already exists.");
  std::sort(afterDelete.begin(), afterDelete.end());
  EXPECT_EQ(afterDelete, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(afterRename, (std::vector<std::string>{"b", "c"})) << "sorted by the new names";
  EXPECT_EQ(result, 1);
  // The dialog only marks; the files change when its OK is applied.
  EXPECT_EQ(content("FCTGb"), "mode0: 5\n");
  // The deletion has to come before the renaming. Done the other way round, a's new name would
  // meet the old FCTGb, or the deletion would remove the renamed file. Afterwards FCTGb holds what
  // was in a, mode0: 4, and c is untouched.
  ASSERT_TRUE(qxshared::applySettingsChanges(entries));
  EXPECT_FALSE(fs::exists(folder() / "FCTGa"));
  EXPECT_EQ(content("FCTGb"), "mode0: 4\n");
  EXPECT_EQ(content("FCTGc"), "mode0: 1\n");
}

}  // namespace
