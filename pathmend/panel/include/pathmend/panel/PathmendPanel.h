// The Pathmend panel ("Pathmend", dialog 16003): the operation buttons, the checkup's
// controls with the two profile popups, the results list with Show and the fixes, the
// explanation and the last result; its menu lists every operation. The geometry and the
// menu's texts are worked out apart from the dialog manager.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QXDM/ADMTypes.h"
#include "pathmend/checkup/AutoCheckup.h"
#include "pathmend/checkup/Checkup.h"
#include "pathmend/ops/Operations.h"

namespace pathmend {

class PathmendPlugin;

namespace panelitem {
inline constexpr int32_t kSuperSmartRemove = 1, kRejoin = 2, kCombine = 3, kFonts = 4,
                         kUnoutline = 5, kOperationsSeparator = 6, kAlignLeft = 7,
                         kBreakGlyphs = 12, kTransforms = 13, kTextSeparator = 14, kCheck = 15,
                         kSchedule = 16, kPause = 17, kManualLabel = 18, kManualPopup = 19,
                         kAutoLabel = 20, kAutoPopup = 21, kHeader = 22, kResults = 23, kShow = 24,
                         kFixSelected = 25, kFixAll = 26, kInfoPicture = 27, kExplanation = 28,
                         kResultLine = 29;
}  // namespace panelitem

// The panel menu's entries by position (the Morph Figures entry, when present, at 31 and
// the rest one further down).
namespace menuentry {
inline constexpr int32_t kFixUsingProfile = 23, kAlignment = 25, kBreakApart = 26,
                         kBreakAtSelection = 27, kTextTransforms = 28, kUngroup = 29,
                         kOpacityMasks = 30, kMorphFigures = 31, kFlushCache = 32,
                         kActiveContent = 34, kTextButtons = 36, kExplanation = 37,
                         kPreferences = 38;
}  // namespace menuentry

struct PanelSections {
  bool banners = true;
  bool textButtons = true;
  bool explanation = true;
};

// One item the panel makes: its kind, rectangle (left, top, right, bottom) and what it
// shows; a picture push button's pictures (normal, disabled), a text or a tip.
struct PanelItem {
  int32_t id;
  const char* type;
  ADMRect rect;
  int32_t picture = 0, disabledPicture = 0;
  const char* text = nullptr;
  const char* tip = nullptr;
};

// The items in creation order (the banner row is the shared one and not listed), placed
// for the sections shown.
std::vector<PanelItem> panelItems(const PanelSections& sections);
inline constexpr int32_t kPanelWidth = 240;
int32_t panelHeight(const PanelSections& sections);

// What the panel menu reads each time it opens.
struct MenuOpenState {
  bool documentOpen = false;
  bool alt = false, shift = false;
  bool hasSelectedArt = false;
  bool pointTextSelected = false, textSelected = false;
  bool textSelection = false, emptyTextRange = true;
  bool cacheHasFonts = false;
  bool showTextButtons = true, showExplanation = true;
  bool morphFigures = false;  // the entry is in the menu
  std::u16string manualProfile;
};
struct MenuEntry {
  std::u16string text;  // empty for a separator
  bool enabled = true;
};
// The whole menu as it shows after opening.
std::vector<MenuEntry> panelMenuOnOpen(const MenuOpenState& state);
// The entry's position without the Morph Figures entry (-1 for that entry itself).
int32_t panelMenuEntryId(int32_t position, bool morphFigures);

// What the panel's controls run with: the module's workers by code and by operation
// number, and the checkup's state.
struct PanelContext {
  std::shared_ptr<const WorkerTable> workers;
  OperationWorker operationWorker;
  CheckupState checkup;
  bool ignoreNextSelectionChange = false;
  // A panel command changed the document: the change it reports next is its own, and the
  // checkup's remaining results stay.
  bool ownChange = false;
  AutoCheckupSchedule schedule;
  // "Wait If Checked Selection Results Are Showing": on at every start, never stored.
  bool waitForSelectionResults = true;
  // The selected text frames: any, and any point text (the text buttons' enabling).
  std::function<void(bool& textFrame, bool& pointText)> textKinds;
  // Text is being edited, and its first range is empty.
  std::function<void(bool& editing, bool& emptyRange)> textSelectionState;
  // A text button (7 to 13) or text entry of the menu (25 to 28) chosen with these keys.
  std::function<void(int32_t id, bool shift, bool alt)> textButton;
  std::function<void(int32_t entry, bool shift, bool alt)> textEntry;
  // The structure entries of the menu (Completely Ungroup, Remove Opacity Masks, Convert to
  // Morph Figures, Remove All Brivel Graphics Active Content) chosen with Shift or not;
  // `helpTopic` sends the menu's help topic.
  std::function<void(int32_t entry, bool shift, const std::function<void()>& helpTopic)>
      structureEntry;
  // The loaded unoutline sets' names, and their editor (the preferences' "Configure...").
  std::function<std::vector<std::u16string>()> unoutlineSetNames;
  std::function<void()> configureUnoutlineSets;
  // The Unoutline Text button, clicked with these keys.
  std::function<void(bool shift, bool alt)> unoutline;
  // Glyph outlines made while matching are held (the menu's "Flush Font Data Cache"), and
  // freeing them.
  std::function<bool()> fontCacheHeld;
  std::function<void()> flushFontCache;
};

// Gives the plug-in the panel's builder and its hooks.
void installPathmendPanel(PathmendPlugin& plugin, std::shared_ptr<PanelContext> context);

}  // namespace pathmend
