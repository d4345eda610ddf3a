// The tools' dialogs built from their layout resources: every item the procedures use is
// there, and the preferences dialogs show the preferences they are opened with, the
// preview colour with its swatch.
#include <gtest/gtest.h>
#include <lodepng.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "DialogFixture.h"
#include "eve/Layout.h"
#include "qxwin_test.h"
#include "vestora/offset/tools/BlockShadowTool.h"
#include "vestora/offset/tools/OffsetTool.h"
#include "TempFolder.h"

namespace {

using namespace vestora;

// Reads the whole file through the stream buffer. A file that cannot be opened is not reported
// here: the text then comes back empty and goes on to the builder as it is.
std::string layoutText(const std::string& file) {
  std::ifstream in(std::string(QX_VESTORA_LAYOUT_DIR) + "/" + file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ToolDialogs : public qxdmtest::DialogTest {
 protected:
  // The expectation records the builder's error but does not end the test, so a null dialog can
  // come back. Each caller checks for it before looking up items, and destroys the dialog itself
  // when done.
  ADMDialogRef build(const std::string& file, ADMDialogInitProc init = nullptr) {
    std::string error;
    ADMDialogRef d =
        Eve::floatingLayoutText(plugin, file.c_str(), layoutText(file), 0, init, 0, 0, &error);
    EXPECT_NE(d, nullptr) << file << ": " << error;
    return d;
  }
  // Gives the index of the selected entry in the item's list, or -1 when no entry is active, so an
  // empty selection fails a comparison with any stored preference instead of being dereferenced.
  int32_t activeEntry(ADMDialogRef d, int32_t id) {
    ADMEntryRef e =
        admListSuite->GetActiveEntry(admItemSuite->GetList(admDialogSuite->GetItem(d, id)));
    return e ? admEntrySuite->GetIndex(e) : -1;
  }
  bool flag(ADMDialogRef d, int32_t id) {
    return admItemSuite->GetBooleanValue(admDialogSuite->GetItem(d, id)) != 0;
  }
  // The preview-colour popup shows a swatch of the selected colour left of its text, and its
  // entries draw theirs.
  void expectSwatch(ADMDialogRef d, int32_t id, const HostRGBColor& colour) {
    ADMItemRef popup = admDialogSuite->GetItem(d, id);
    EXPECT_EQ(admListSuite->GetDrawProc(admItemSuite->GetList(popup)), &drawColorEntrySwatch) << id;
    const qxtest::TempFolder folder("vestora-tool-swatch");
    const std::string path = (folder.path() / "swatch.png").string();
    // A failed ASSERT in this helper returns from the helper only; the calling test carries on
    // with its next statement.
    ASSERT_TRUE(qxwinSaveWindowPNG(admItemSuite->GetWindowRef(popup), path.c_str()));
    std::vector<unsigned char> rgba;
    unsigned width = 0, height = 0;
    ASSERT_EQ(lodepng::decode(rgba, width, height, path), 0u);
    std::remove(path.c_str());
    // The decoded image has four bytes a pixel, row after row. The sample is column 12 of the
    // middle row: in an image 100 wide and 20 high that is pixel 10 * 100 + 12 = 1012, at byte
    // 4048. Column 12 has to fall inside the swatch, left of the text.
    const unsigned char* centre = &rgba[(size_t{height / 2} * width + 12) * 4];
    // Dividing by 257 takes a 16-bit channel to 8 bits, 65535 to 255 and 32896 to 128. The
    // comparison is exact, so the sampled pixel must be plain swatch colour, not a blended edge.
    EXPECT_EQ(centre[0], colour.red / 257) << id;
    EXPECT_EQ(centre[1], colour.green / 257) << id;
    EXPECT_EQ(centre[2], colour.blue / 257) << id;
  }
};

TEST_F(ToolDialogs, LayoutsBuildWithTheirItems) {
  start(96);
  const struct {
    const char* file;
    std::vector<int32_t> items;
  } layouts[] = {
      {"LOPreference.qxev", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"LOPatternEditingWarning.qxev", {1, 2, 3}},
      {"LOTextObjectWarning.qxev", {1, 2, 3, 6, 7, 99}},
      {"LLSPreference.qxev", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
      {"LLSPatternEditingWarning.qxev", {1, 3}},
      {"LLSNibwaveWarning.qxev", {1, 2}},
  };
  for (const auto& l : layouts) {
    // No init procedure is passed, so the items must come from the layout alone.
    ADMDialogRef d = build(l.file);
    // build has already recorded the failure; going on lets the remaining layouts be checked in
    // the same run.
    if (!d) continue;
    for (int32_t id : l.items)
      EXPECT_NE(admDialogSuite->GetItem(d, id), nullptr) << l.file << " " << id;
    admDialogSuite->Destroy(d);
  }
}

TEST_F(ToolDialogs, PreferencesDialogsShowThePreferences) {
  start(96);
  qxshared::ViewState view;
  ToolContext context;
  OffsetToolPreferences offset;
  offset.showReadout = false;
  offset.previewType = 1;
  offset.annotationColor = 3;
  offset.selectedOnly = true;
  // An init procedure is handed over without any preferences, so they are bound first and the
  // dialog is built afterwards. What is bound are the addresses of this test's locals.
  OffsetTool::bindDialogs(&offset, &view, &context);
  ADMDialogRef d = build("LOPreference.qxev", initOffsetToolPreferences);
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(flag(d, 5));
  EXPECT_TRUE(flag(d, 6));
  EXPECT_TRUE(flag(d, 11));
  // The active index is the stored number itself: previewType 1 gives index 1 and annotationColor
  // 3 gives index 3, which also picks the palette colour below. Reordering a popup's entries would
  // change what a stored preference means.
  EXPECT_EQ(activeEntry(d, 8), 1);
  EXPECT_EQ(activeEntry(d, 10), 3);
  expectSwatch(d, 10, kAnnotationPalette[3]);
  admDialogSuite->Destroy(d);

  BlockShadowToolPreferences shadow;
  shadow.previewType = 2;
  shadow.autoSwitchPreview = false;
  shadow.autoSwitchThreshold = 250;
  shadow.arrowKeyStep = 5;
  shadow.annotationColor = 1;
  BlockShadowTool::bindDialogs(&shadow, &view, &context);
  d = build("LLSPreference.qxev", initBlockShadowToolPreferences);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(activeEntry(d, 7), 2);
  expectSwatch(d, 9, kAnnotationPalette[1]);
  EXPECT_FALSE(flag(d, 11));
  // With autoSwitchPreview off these three items are disabled, yet item 13 must still show the
  // stored threshold of 250, as checked below.
  for (int32_t id : {12, 13, 14})
    EXPECT_FALSE(admItemSuite->IsEnabled(admDialogSuite->GetItem(d, id))) << id;
  EXPECT_EQ(admItemSuite->GetIntValue(admDialogSuite->GetItem(d, 13)), 250);
  EXPECT_EQ(admItemSuite->GetIntValue(admDialogSuite->GetItem(d, 18)), 5);
  admDialogSuite->Destroy(d);
  // Unbinds before the preferences, view and context go out of scope, so that no dialog procedure
  // is left with pointers to dead locals.
  OffsetTool::bindDialogs(nullptr, nullptr, nullptr);
  BlockShadowTool::bindDialogs(nullptr, nullptr, nullptr);
}

// What both tools' dialogs share: the warning's check box turns the warning off, the
// preferences dialog's help button asks for the tool's own topic, and every item up to the
// help button is tracked for a tip of its row (the Block Shadow rows span several items).
TEST_F(ToolDialogs, BothToolsShareTheirWarningHelpAndTips) {
  start(96);
  qxshared::ViewState view;
  ToolContext context;
  std::vector<std::string> topics;
  context.showHelp = [&](const std::string& topic) { topics.push_back(topic); };
  OffsetToolPreferences offset;
  BlockShadowToolPreferences shadow;
  OffsetTool::bindDialogs(&offset, &view, &context);
  BlockShadowTool::bindDialogs(&shadow, &view, &context);
  struct Row {
    const char* warning;
    ADMDialogInitProc initWarning;
    // Points at the live preference, so each check reads what the OK procedure has just written.
    bool* disabled;
    const char* preferences;
    ADMDialogInitProc initPreferences;
    const qxshared::EffectToolDialogText& text;
    int32_t tippedItem;
    const char* tipStart;
  };
  const Row rows[] = {
      {"LOPatternEditingWarning.qxev", initOffsetPatternWarning,
       &offset.patternEditingWarningDisabled, "LOPreference.qxev", initOffsetToolPreferences,
       OffsetTool::kDialogText, 8, "Style of preview"},
      {"LLSPatternEditingWarning.qxev", initBlockShadowPatternWarning,
       &shadow.patternEditingWarningDisabled, "LLSPreference.qxev", initBlockShadowToolPreferences,
       BlockShadowTool::kDialogText, 13, "Threshold"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.warning);
    ADMDialogRef d = build(r.warning, r.initWarning);
    ASSERT_NE(d, nullptr);
    ADMItemRef ok = admDialogSuite->GetItem(d, 1);
    // Calls the OK item's procedure directly, with no click. The first call, with the check box
    // off, must leave the preference alone; the second, on the same dialog with item 3 set, must
    // turn it on.
    admItemSuite->GetNotifyProc(ok)(ok, nullptr);
    EXPECT_FALSE(*r.disabled) << "the check box is off";
    admItemSuite->SetBooleanValue(admDialogSuite->GetItem(d, 3), 1);
    admItemSuite->GetNotifyProc(ok)(ok, nullptr);
    EXPECT_TRUE(*r.disabled);
    admDialogSuite->Destroy(d);

    d = build(r.preferences, r.initPreferences);
    ASSERT_NE(d, nullptr);
    ADMItemRef help = admDialogSuite->GetItem(d, r.text.helpItem);
    // Drops topics from the previous row, so the comparison below proves that one press asks for
    // exactly one topic.
    topics.clear();
    admItemSuite->GetNotifyProc(help)(help, nullptr);
    EXPECT_EQ(topics, std::vector<std::string>{r.text.helpTopic});
    // Item 5's tracker is the reference: the loop compares the others up to the help item with it.
    // Ids in that range that the layout does not use are skipped.
    const ADMItemTrackProc track = admItemSuite->GetTrackProc(admDialogSuite->GetItem(d, 5));
    ASSERT_NE(track, nullptr);
    for (int32_t id = 5; id <= r.text.helpItem; ++id)
      if (ADMItemRef it = admDialogSuite->GetItem(d, id))
        EXPECT_EQ(admItemSuite->GetTrackProc(it), track) << id;
    const char* tip = qxshared::preferenceTipOf(r.text, r.tippedItem);
    ASSERT_NE(tip, nullptr);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // the rest of the tip may be reworded freely.
    EXPECT_EQ(std::string(tip).rfind(r.tipStart, 0), 0u) << tip;
    // The id just after the help item marks the end of the range that has tips.
    EXPECT_EQ(qxshared::preferenceTipOf(r.text, r.text.helpItem + 1), nullptr);
    admDialogSuite->Destroy(d);
  }
  EXPECT_NE(OffsetTool::kDialogText.helpTopic, BlockShadowTool::kDialogText.helpTopic);
  OffsetTool::bindDialogs(nullptr, nullptr, nullptr);
  BlockShadowTool::bindDialogs(nullptr, nullptr, nullptr);
}

}  // namespace
