// The "Seekswap Art" panel: its items (made in code, no layout resource), the criteria
// rows and their value editors, the bottom section that follows the rows' height, the
// handlers of its items and its flyout menu.
#pragma once

#include <cstdint>
#include <vector>

#include "QXDM/ADMProcs.h"
#include "QXDM/ADMTypes.h"
#include "seekswap/Seekswap.h"

namespace seekswap {

namespace panelitem {
inline constexpr int32_t kBanner = 999, kHelp = 1000;
inline constexpr int32_t kKindLabel = 1, kKind = 2, kWithinLabel = 3, kWithin = 4, kPrevious = 5,
                         kNext = 6;
inline constexpr int32_t kFirstMinus = 10, kFirstPopup = 20, kFirstEyedropper = 30;
inline constexpr int32_t kFirstEditor = 40, kLastEditor = 220;
inline constexpr int32_t kLocate = 900, kHide = 905, kTwirl = 906, kUseSelection = 909,
                         kSymbolButton = 910, kReplacementPreview = 911, kScale = 913,
                         kResetScale = 914, kRotation = 916, kPickOrder = 922, kFindNext = 925,
                         kReplace = 926, kReplaceAll = 927;
inline constexpr int32_t kStatus = 997;
inline constexpr int32_t kFlyout = -5;
inline constexpr int32_t kGeometryChip = 105;
inline constexpr int32_t kStrokeSwatch = 113, kFillSwatch = 150;
inline constexpr int32_t kSymbolList = 183;
}  // namespace panelitem

inline constexpr int32_t kPanelWidth = 422;
inline constexpr int32_t kBannerOffset = 16;
inline constexpr int32_t kAddRowHeight = 27;
inline constexpr int32_t kTopRowGap = 9;

// H = max(R, 70) + (Replace shown ? 331 : 168) - (banners ? 0 : 16).
int32_t seekswapPanelHeight(int32_t rowsHeight, bool showReplace, bool banners);
// The top of the bottom section's base line: max(R, 70) + 42 + b.
int32_t panelBottomBase(int32_t rowsHeight, bool banners);

// Where one value editor sits: its kind, its columns, its offset below the top of its
// line and its height, the line it is on (0, or the second line 27 or 24 lower).
struct EditorItem {
  int32_t id = 0;
  const char* type = nullptr;
  int32_t left = 0, right = 0;
  int32_t top = 0, height = 0;  // relative to the attribute's line
  const char* text = nullptr;
  int32_t menu = 0;
};
// The editors of an attribute in id order (empty for an id outside 0..57).
const std::vector<EditorItem>& editorItemsOf(int32_t attribute);
// The editor of an item id 40..220 (null for another id).
const EditorItem* editorItem(int32_t id);
// The attribute whose editors hold the item id (-1 for none).
int32_t attributeOfEditor(int32_t id);

// The criteria rows as the panel shows them: per slot 0..8 whether it shows, its line's
// top, the attribute it carries (-1 for an "add" popup) and the parent of an "add"
// popup's entries (-1 top level); the add popups' list positions; the rows' height.
struct RowSlotPlan {
  bool shown = false;
  int32_t top = 0;
  int32_t attribute = kNoAttribute;
  int32_t addParent = kNoAttribute;
  int32_t addAfter = -1;  // list position after which an add-sub popup inserts
  bool addPopup = false;
};
struct RowPlan {
  std::vector<RowSlotPlan> slots = std::vector<RowSlotPlan>(9);
  std::vector<int32_t> lineTops;  // by list position
  int32_t height = 0;
};
RowPlan planCriteriaRows(const SearchCriteria& c, bool banners);

// Item values of the criteria (SearchCriteria's fields behind the editors).
void showRowValues(ADMDialogRef panel, const SearchCriteria& c, int32_t attribute);
// The changed editor's value into the criteria, with its follow-up; answers whether the
// rows must be laid out again.
bool readPanelItem(ADMDialogRef panel, SearchCriteria& c, int32_t id);
// The symbol list of the "Instance" row (item 183): the document's symbols, after the
// search's own symbol when the document has none of that name; the search's symbol
// selected, else the first entry.
void fillSymbolList(ADMDialogRef panel, SearchCriteria& c);
void selectSymbolEntry(ADMDialogRef panel, const SearchCriteria& c);
// Places and fills the rows, hides what no row uses, records the rows' height and lays
// the bottom out.
void layoutCriteriaRows(ADMDialogRef panel);
// After the search was replaced (history, a saved search, start-up): its geometry chip
// drawn again, then the rows.
void loadIntoPanel(ADMDialogRef panel);
// The length fields (50, 52, 90, 92, 110) in the document's ruler units, or those of the
// preference "rulerType" without a document; the stroke weights (125, 127) in the
// preference "strokeUnits"; each with its units' increments and precision.
void refreshUnitItems(ADMDialogRef panel);

// The panel's creation and its bottom section.
ADMErr layoutSeekswapPanel(ADMDialogRef panel);
void layoutPanelBottom(ADMDialogRef panel);
void onPanelBoundsChanged(ADMDialogRef panel, ADMNotifierRef notifier);

// The states that follow the selection and the documents; nothing while hidden.
void updatePanelItemStates();
void collectSelectionCandidates(SeekswapPlugin& p);
// Forgets the located matches and disables "Replace".
void resetLocatedMatches();

// The modal dialogs: preferences (16007), the selection warning (16008; 1 "Cancel", 2
// "Search Within the Document") and the random fraction (16009). Each answers the item
// that ended it.
int32_t runPreferencesDialog(HostPluginRef plugin);
int32_t runSelectionWarning(HostPluginRef plugin);
int32_t runRandomFractionDialog(HostPluginRef plugin);
inline constexpr int32_t kSelectionWarningCancel = 1;
// Searching within the selection while nothing is selected: the warning (unless the user
// turned it off), and on "Search Within the Document" that scope, shown in the panel too.
// False when the user cancels.
bool confirmSearchScope(SeekswapPlugin& p);

// The procedure of the operation items 900..905 (Find): until one is given they stay
// disabled.
void setFindProcedure(ADMItemNotifyProc proc);
bool findProcedureSet();
// The procedures of the Replace section: the three buttons (925..927), the pick-up of the
// selection (909) and the symbol list (910). Until given, the items stay disabled.
struct ReplaceProcedures {
  ADMItemNotifyProc replace = nullptr;
  ADMItemTrackProc pickUp = nullptr;
  ADMItemNotifyProc pickSymbol = nullptr;
};
void setReplaceProcedures(const ReplaceProcedures& procedures);

// The part: the panel's builder on the plug-in's panel row.
void installSearchPanel(SeekswapPlugin& p);
ADMDialogRef searchPanel();

}  // namespace seekswap
