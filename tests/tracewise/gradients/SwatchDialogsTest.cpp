// The gradient swatch naming dialogs run from their layouts: a name of blanks or one taken by
// a swatch or another gradient disables Save with its warning, the proposed name passes even
// when taken, Radial switches the preview to the radial image, and OK stores the choices, the
// trimmed name and the dialog's position, where the dialog opens next time.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "QXDM/ADMSuites.h"
#include "RunSoon.h"
#include "eve/Layout.h"
#include "host/HostUISuites.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/gradients/FoundryPreferences.h"
#include "tracewise/gradients/SwatchDialogs.h"

namespace {

namespace fs = std::filesystem;
using namespace qxdmtest;
using Names = std::vector<std::u16string>;

// Reads the whole layout text from the source tree under QX_SOURCE_DIR. A file that can't be
// opened gives an empty string here, not an error.
std::string layout(const char* file) {
  std::ifstream in(fs::path(QX_SOURCE_DIR) / "tracewise" / "resources" / "layouts" / file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The dialogs are modal, so a test hands its steps to `open` as a callback: it is queued first,
// runs while the dialog is up, and must end by clicking a button, or `open` would not return. What
// the dialog stored is then read from `run`. `run` points at the two name lists, members that live
// as long as it does.
class SwatchDialogs : public DialogTest {
 protected:
  void SetUp() override {
    start(96);
    const void* p = nullptr;
    // If this fails, SetUp returns at once and the test body is skipped, but TearDown still runs.
    ASSERT_EQ(
        host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &p), 0);
    sAIPreference = static_cast<const HostPreferenceSuite*>(p);
    run.proposed = u"Gradient 7";
    run.gradients = &gradients;
    run.swatchNames = &swatchNames;
  }
  void TearDown() override {
    // Cleared before the base class tears down, so that no suite pointer from this test's host is
    // left for the next test.
    sAIPreference = nullptr;
    DialogTest::TearDown();
  }
  // Runs one layout with `init` and returns the number of the item that ended it: 1 for Save or
  // OK, 2 for Cancel in these tests. Any layout error is reported here, so the callers check the
  // result alone.
  int32_t open(const char* file, ADMErr (*init)(ADMDialogRef),
               const std::function<void(ADMDialogRef)>& act) {
    // Queued before the modal call below, which blocks. The dialog list is read when the callback
    // runs, by which time the new dialog is its last entry.
    runSoon([act] { act(QXDM::allDialogs().back()); });
    std::string error;
    // The address of `run` travels as a plain integer, so `init` has to belong to a dialog that
    // reads it back as a SwatchNamingRun.
    const int32_t result = Eve::runModalLayoutText(plugin, "naming", layout(file), init,
                                                   reinterpret_cast<intptr_t>(&run), &error);
    EXPECT_TRUE(error.empty()) << error;
    return result;
  }
  static ADMItemRef item(ADMDialogRef d, int32_t id) { return admDialogSuite->GetItem(d, id); }
  // Fills the name field, item 4, then sends the notifier a user's edit would send, so that the
  // name is checked again before the caller reads Save or the warning.
  static void type(ADMDialogRef d, const char16_t* text) {
    admItemSuite->SetTextW(item(d, 4), text);
    admItemSuite->SendNotify(item(d, 4), "ADM User Changed Notifier");
  }
  // Sends the notifier and changes no value. For a radio button or box the test sets the value
  // itself beforehand.
  static void click(ADMDialogRef d, int32_t id) {
    admItemSuite->SendNotify(item(d, id), "ADM User Changed Notifier");
  }
  // The buffer holds 128 bytes, enough for the labels and warnings compared here; a longer text
  // would not come back whole.
  static std::string text(ADMDialogRef d, int32_t id) {
    char buffer[128] = {};
    admItemSuite->GetText(item(d, id), buffer, 128);
    return buffer;
  }
  // "Dusk" is in both lists, "Gradient 3" among the gradients alone, and "Gradient 7" in both
  // while also being the proposed name, so one set of names reaches each outcome.
  Names gradients{u"Dusk", u"Gradient 3", u"Gradient 7"}, swatchNames{u"Dusk", u"Gradient 7"};
  tracewise::SwatchNamingRun run;
};

TEST_F(SwatchDialogs, NameChecksKeepSaveOffWithTheirWarning) {
  // A snapshot of Save (item 1) and the warning (item 6), taken while the dialog is open because
  // its items can't be asked afterwards.
  struct Seen {
    bool saveOn, warningShown;
    std::string warning;
  };
  std::vector<Seen> seen;
  std::u16string shownAtFirst;
  const int32_t result =
      open("GFNameGradientSwatch.qxev", tracewise::nameSwatchInit, [&](ADMDialogRef d) {
        char16_t first[64] = {};
        admItemSuite->GetTextW(item(d, 4), first, 64);
        shownAtFirst = first;
        seen.push_back({admItemSuite->IsEnabled(item(d, 1)) != 0,
                        admItemSuite->IsVisible(item(d, 6)) != 0, ""});
        // The order matters: the first three names line up with `warnings` below, and the last
        // must be a valid one, since Save is clicked while it stands in the field. "Gradient 3 "
        // has a trailing blank and still counts as taken, so names are compared trimmed.
        for (const char16_t* name :
             {u"   ", u"Dusk", u"Gradient 3 ", u"Gradient 7", u"Evening  "}) {
          type(d, name);
          seen.push_back({admItemSuite->IsEnabled(item(d, 1)) != 0,
                          admItemSuite->IsVisible(item(d, 6)) != 0, text(d, 6)});
        }
        click(d, 1);
      });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(shownAtFirst, u"Gradient 7");
  // Stops the test before the indexing below if the callback took fewer snapshots.
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_TRUE(seen[0].saveOn);
  EXPECT_FALSE(seen[0].warningShown);
  // "Dusk" is both a swatch and a gradient, and the swatch warning is expected: that check wins
  // over the gradient one.
  const char* warnings[] = {tracewise::kEmptySwatchName, tracewise::kTakenSwatchName,
                            tracewise::kTakenGradientName};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(seen[static_cast<size_t>(1 + i)].saveOn);
    EXPECT_TRUE(seen[static_cast<size_t>(1 + i)].warningShown);
    EXPECT_EQ(seen[static_cast<size_t>(1 + i)].warning, warnings[i]);
  }
  // The proposed name passes although a swatch holds it; so does a new one.
  EXPECT_TRUE(seen[4].saveOn);
  EXPECT_FALSE(seen[4].warningShown);
  EXPECT_TRUE(seen[5].saveOn);
  EXPECT_EQ(run.typed, u"Evening");
}

TEST_F(SwatchDialogs, ToGradientStoresItsChoicesAndPosition) {
  // Each image is 304 * 48 * 4 = 58,368 bytes of one value: 40, 100, 160 and 220. The run keeps
  // the address, so this local has to outlive both openings below.
  tracewise::ToGradientPreviews previews;
  // Four plain images for the preview procedure to draw.
  for (int i = 0; i < 4; ++i)
    previews.images[i].assign(304 * 48 * 4, static_cast<uint8_t>(40 + 60 * i));
  run.previews = &previews;
  run.source = 4;
  run.reverse = true;
  run.linear = true;
  char title[64] = {};
  // Each starts as the opposite of what is expected, so a callback that never ran could not pass.
  bool reverseShown = false, linearShown = false, radialShown = true;
  ADMRect where{};
  ASSERT_EQ(open("GFToGradientSwatch.qxev", tracewise::toGradientSwatchInit,
                 [&](ADMDialogRef d) {
                   admDialogSuite->GetText(d, title, 64);
                   reverseShown = admItemSuite->GetBooleanValue(item(d, 7)) != 0;
                   linearShown = admItemSuite->GetBooleanValue(item(d, 8)) != 0;
                   radialShown = admItemSuite->GetBooleanValue(item(d, 9)) != 0;
                   // Both radio values are set by hand before the notifier goes out, so the
                   // handler finds Linear off and Radial on.
                   admItemSuite->SetBooleanValue(item(d, 8), false);
                   admItemSuite->SetBooleanValue(item(d, 9), true);
                   click(d, 9);
                   type(d, u"Sampled Sunset \t");
                   admDialogSuite->Move(d, 140, 90);
                   // The position is read back after the move, so the test compares with where the
                   // dialog really stands and not with the 140, 90 asked for.
                   admDialogSuite->GetBoundsRect(d, &where);
                   click(d, 1);
                 }),
            1);
  EXPECT_STREQ(title, "Dirodava Rido Vod");
  EXPECT_TRUE(reverseShown);
  EXPECT_TRUE(linearShown);
  EXPECT_FALSE(radialShown);
  EXPECT_TRUE(run.reverse);
  EXPECT_FALSE(run.linear);
  EXPECT_EQ(run.typed, u"Sampled Sunset");
  // Reversed and radial picks index 3, the last of the four images.
  EXPECT_EQ(tracewise::previewImageIndex(run.reverse, run.linear), 3);
  HostPrefPoint stored{};
  ASSERT_EQ(sAIPreference->GetPointPreference("Tracewise", "GFToGradientSwatchDlgPos", &stored), 0);
  EXPECT_EQ(stored.h, where.left);
  EXPECT_EQ(stored.v, where.top);
  // Opened again (swatches this time), it stands there; Cancel stores nothing.
  run.source = 1;
  ADMRect reopened{};
  ASSERT_EQ(open("GFToGradientSwatch.qxev", tracewise::toGradientSwatchInit,
                 [&](ADMDialogRef d) {
                   admDialogSuite->GetText(d, title, 64);
                   admDialogSuite->GetBoundsRect(d, &reopened);
                   // Moved away before Cancel: if Cancel stored positions, the preference read
                   // below would no longer equal the first one.
                   admDialogSuite->Move(d, 400, 400);
                   click(d, 2);
                 }),
            2);
  EXPECT_STREQ(title, "Swatches To Gradient");
  EXPECT_EQ(reopened.left, where.left);
  EXPECT_EQ(reopened.top, where.top);
  ASSERT_EQ(sAIPreference->GetPointPreference("Tracewise", "GFToGradientSwatchDlgPos", &stored), 0);
  EXPECT_EQ(stored.h, where.left);
}

}  // namespace

namespace {

// The Gradient Foundry's preferences from their layout: the boxes show the values given,
// item 6 reads "Require Alt to Add New Stop", OK keeps both boxes as ticked, Cancel nothing.
TEST_F(SwatchDialogs, FoundryPreferencesKeepTheirBoxesOnlyOnOK) {
  // A separate opener is needed because this dialog's init expects the address of the preference
  // values, where `open` passes `run`.
  auto openPreferences = [&](tracewise::FoundryPreferenceValues& values,
                             const std::function<void(ADMDialogRef)>& act) {
    runSoon([act] { act(QXDM::allDialogs().back()); });
    std::string error;
    const int32_t result = Eve::runModalLayoutText(
        plugin, "GFPreferencesDLOG", layout("GFPreferences.qxev"), tracewise::foundryPrefsInit,
        reinterpret_cast<intptr_t>(&values), &error);
    EXPECT_TRUE(error.empty()) << error;
    return result;
  };
  tracewise::FoundryPreferenceValues values;
  values.displayInfoText = true;
  values.altToAddStop = false;
  bool infoShown = false, altShown = true;
  std::string altText;
  ASSERT_EQ(openPreferences(values,
                            [&](ADMDialogRef d) {
                              infoShown = admItemSuite->GetBooleanValue(item(d, 5)) != 0;
                              altShown = admItemSuite->GetBooleanValue(item(d, 6)) != 0;
                              altText = text(d, 6);
                              // Both boxes are turned over before Cancel, so values written too
                              // early would show up in the checks below.
                              admItemSuite->SetBooleanValue(item(d, 5), false);
                              admItemSuite->SetBooleanValue(item(d, 6), true);
                              click(d, 2);
                            }),
            2);
  EXPECT_TRUE(infoShown);
  EXPECT_FALSE(altShown);
  EXPECT_EQ(altText, "Require Alt to Add New Stop");
  EXPECT_TRUE(values.displayInfoText) << "Cancel keeps them";
  EXPECT_FALSE(values.altToAddStop);
  // The same two changes again, now ended with OK: the button is the one difference between the
  // two runs.
  ASSERT_EQ(openPreferences(values,
                            [&](ADMDialogRef d) {
                              admItemSuite->SetBooleanValue(item(d, 5), false);
                              admItemSuite->SetBooleanValue(item(d, 6), true);
                              click(d, 1);
                            }),
            1);
  EXPECT_FALSE(values.displayInfoText);
  EXPECT_TRUE(values.altToAddStop);
}

}  // namespace
