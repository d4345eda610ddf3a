/*
 * Runs the panel that generates, releases and previews a document's separation plates. Host
 * notifications reach refreshPanel, which reads the document's state, rebuilds the rows from the
 * layer tree and resizes the panel; clicks on a row's eye change layer visibility directly. Dialog
 * user data ties the callbacks together: the button holds the last applied state, the list the
 * soloed row's id, a plate row its layer handle and a group row a shown flag. createPanel has to
 * come first, since refreshing and showing do nothing while panel_ is null.
 */
#include "huefinder/separations/SeparationsPanel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "host/DictionarySuites.h"
#include "host/HostUISuites.h"
#include "huefinder/preview/OutputPreview.h"
#include "huefinder/separations/Generation.h"
#include "huefinder/separations/PrintersMarks.h"
#include "huefinder/separations/SeparationsDocument.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/PanelChrome.h"

namespace huefinder {

namespace {

namespace si = sepitem;

constexpr const char* kWindowGroup = "com.brivelgraphics.window";
constexpr const char* kGenerateTopic = "hfnd2:db36dc15-ef69-4022-8011-dab69f0580d7";
constexpr const char* kGenerateText = "Generate Separations";
constexpr const char* kReleaseText = "Release Separations";
constexpr int32_t kPanelMenu = 16014, kBBoxMenu = 16015;
constexpr int32_t kArtboardString = 14011;
constexpr int32_t kNoticeList = 18000, kNoticeIndex = 18;
constexpr int32_t kEyeShown = 16231, kEyeHidden = 16230, kSpotMark = 16236;
constexpr int32_t kIconWithBanners = 16267, kIconWithoutBanners = 16277;
constexpr int32_t kBannerPicture = 5130, kHelpPicture = 5134, kHelpHoverPicture = 5136;
// A row of 18 just holds the 17-high swatch frame that separationsEntryDraw paints: with top 0 and
// bottom 18 the middle is 9, so the frame runs from 1 to 18. Changing the row height means
// checking those offsets too.
constexpr int32_t kEntryHeight = 18, kBannerHeight = 16, kHelpWidth = 24;
constexpr uint32_t kHelpMask = 0x8000804;
constexpr int32_t kListStyle = 2;
constexpr uint32_t kEntryMaskBit = 0x10;
// The dialog manager's tracker actions, modifiers, cursors and colours.
constexpr int32_t kMouseMoved = -1, kButtonDown = 2;
constexpr uint32_t kAltKey = 0x80;
constexpr int32_t kHandCursor = -6, kArrowCursor = -4;
constexpr int32_t kBackColour = 1, kTextColour = 0, kGroupColour = 7;
// Left, top, right, bottom: both horizontal edges are negative, so an item given this rectangle
// lies left of the panel's visible area.
constexpr ADMRect kParked{-100, 0, -10, 1};
constexpr int32_t kSeparatorItem = 142;

// addMenuItems pairs these by index with its array of handle members, and notify then tells the
// events apart by handle. Reordering one array without the other would send layer changes down the
// wrong path.
constexpr const char* kPanelTypes[] = {"AI Document Changed Notifier", "AI Document New Notifier",
                                       "AI Art Selection Changed Notifier",
                                       "AI Layer Options Notifier"};

// The dialog's user data is the pointer createPanel passes when it builds the panel. The result
// can be null, so callers fall back to context().self when they need a plugin reference.
SSeparations* ownerOf(ADMDialogRef dialog) {
  return dialog != nullptr ? reinterpret_cast<SSeparations*>(admDialogSuite->GetUserData(dialog))
                           : nullptr;
}
ADMItemRef itemOf(ADMDialogRef dialog, int32_t id) {
  return dialog != nullptr ? admDialogSuite->GetItem(dialog, id) : nullptr;
}
ADMListRef listOf(ADMDialogRef dialog) {
  ADMItemRef item = itemOf(dialog, si::kList);
  return item != nullptr ? admItemSuite->GetList(item) : nullptr;
}
ADMDialogRef dialogOfEntry(ADMEntryRef entry) {
  ADMListRef list = admEntrySuite->GetList(entry);
  ADMItemRef item = list != nullptr ? admListSuite->GetItem(list) : nullptr;
  return item != nullptr ? admItemSuite->GetDialog(item) : nullptr;
}

// The fallback is returned both when the suite is missing and when the read fails, so callers
// can't tell an unset preference from an unreadable one. The section may be null, as in the calls
// for the banner and help settings.
bool preference(const char* section, const char* name, bool fallback) {
  HostBool v = fallback ? 1 : 0;
  if (sAIPreference == nullptr || sAIPreference->GetBooleanPreference(section, name, &v) != 0)
    return fallback;
  return v != 0;
}

bool isGroupRow(int32_t id) { return id == kProcessGroupRow || id == kSpotGroupRow; }

// Group rows keep a 0 or 1 shown flag in the same user data slot where plate rows keep a layer
// handle. The id has to be tested before the cast, or a flag of 1 would be passed to the layer
// suite as a pointer.
HostLayerHandle rowLayer(ADMEntryRef entry) {
  return isGroupRow(admEntrySuite->GetID(entry))
             ? nullptr
             : reinterpret_cast<HostLayerHandle>(admEntrySuite->GetUserData(entry));
}

// A null layer, a missing suite and a failed query all count as hidden, so this can be called on
// group rows and on marks layers that don't exist.
bool layerVisible(HostLayerHandle layer) {
  HostBool v = 0;
  return layer != nullptr && sHuefinderLayer != nullptr &&
         sHuefinderLayer->GetLayerVisible(layer, &v) == 0 && v != 0;
}
void setLayerVisible(HostLayerHandle layer, bool on) {
  if (layer != nullptr && sHuefinderLayer != nullptr)
    sHuefinderLayer->SetLayerVisible(layer, on ? 1 : 0);
}

// The solo mark kept in the document: the lowest bit of the layer colour's red.
bool soloMark(HostLayerHandle layer) {
  // A set bit doesn't prove that a solo is running, because an ordinary colour can have an odd
  // red, such as 65535. The tracker therefore reads the marks only when the list's user data names
  // the soloed row.
  HostLayerColor c{};
  return layer != nullptr && sHuefinderLayer->GetLayerColor(layer, &c) == 0 && (c.red & 1) != 0;
}
void setSoloMark(HostLayerHandle layer, bool on) {
  HostLayerColor c{};
  if (layer == nullptr || sHuefinderLayer->GetLayerColor(layer, &c) != 0) return;
  // Just the lowest bit changes, so the colour shifts by at most one step in red: 0x8000 becomes
  // 0x8001 with the mark on and 0x8000 again with it off. Green and blue are written back as they
  // were read.
  c.red = static_cast<uint16_t>(on ? (c.red | 1) : (c.red & ~1u));
  sHuefinderLayer->SetLayerColor(layer, &c);
}

// Takes a snapshot in list order. Group rows are included with a null layer, so code that walks
// the result has to expect null handles.
std::vector<SeparationRow> rowsOf(ADMListRef list) {
  std::vector<SeparationRow> rows;
  const int32_t n = list != nullptr ? admListSuite->NumberOfEntries(list) : 0;
  for (int32_t i = 0; i < n; ++i) {
    ADMEntryRef e = admListSuite->IndexEntry(list, i);
    rows.push_back({admEntrySuite->GetID(e), rowLayer(e)});
  }
  return rows;
}

// Any failure on the way gives an empty title, and the row is then still created with no text. The
// returned string is a copy, so it doesn't depend on the host string, which ends with this
// function.
std::u16string layerTitle(HostLayerHandle layer) {
  pluginbase::HostString s = pluginbase::HostString::fromPlatform("");
  if (sHuefinderLayer->GetLayerTitle(layer, s.get()) != 0) return {};
  const char16_t* text = nullptr;
  int32_t n = 0;
  if (sAIUnicodeString == nullptr || sAIUnicodeString->GetUTF16(s.get(), &text, &n) != 0 ||
      text == nullptr)
    return {};
  return std::u16string(text, static_cast<size_t>(n));
}

// Null in gives null out, here and in nextLayer, so the two can be chained without checks in
// between: a marks layer with no children yields null for its trim, registration and colour layers
// alike.
HostLayerHandle firstChild(HostLayerHandle layer) {
  HostLayerHandle child = nullptr;
  if (layer == nullptr || sHuefinderLayer->GetLayerFirstChild(layer, &child) != 0) return nullptr;
  return child;
}
HostLayerHandle nextLayer(HostLayerHandle layer) {
  HostLayerHandle n = nullptr;
  if (layer == nullptr || sHuefinderLayer->GetNextLayer(layer, &n) != 0) return nullptr;
  return n;
}
// Returns the dictionary of the layer's first art object, or null if any step fails. The caller
// has to pass a non-null result to release(), and a non-null result also proves that sAIDictionary
// is set.
HostDictionaryRef groupDictionary(HostLayerHandle layer) {
  HostArtHandle group = nullptr;
  HostDictionaryRef d = nullptr;
  if (layer == nullptr || sAIArt == nullptr || sAIDictionary == nullptr ||
      sAIArt->GetFirstArtOfLayer(layer, &group) != 0 || group == nullptr ||
      sAIArt->GetDictionary(group, &d) != 0)
    return nullptr;
  return d;
}
// The view shows what the panel changed.
void redrawDocument() {
  if (sAIDocument != nullptr) sAIDocument->RedrawDocument();
}

// Accepts null, so callers can release on every path without first checking whether the dictionary
// was obtained.
void release(HostDictionaryRef d) {
  if (d != nullptr && sAICountedObject != nullptr) sAICountedObject->Release(d);
}

// Failure gives 0, which refreshMarksControls treats like a single artboard. The list is released
// after the count is read, whether or not GetCount succeeded.
int32_t artboardCount() {
  HostArtboardList list = nullptr;
  int32_t n = 0;
  if (sAIArtboard == nullptr || sAIArtboard->GetArtboardList(&list) != 0) return 0;
  sAIArtboard->GetCount(list, &n);
  sAIArtboard->ReleaseArtboardList(list);
  return n;
}

// Never returns zero, a negative number, infinity or NaN; those become 1. The isfinite test is
// needed besides the comparison because NaN <= 0 is false.
double documentScale() {
  double scale = 1;
  if (sAIDocument == nullptr || sAIDocument->GetDocumentScale(&scale) != 0 ||
      !std::isfinite(scale) || scale <= 0)
    return 1;
  return scale;
}

// Moves all four edges by the same amounts, so the item keeps its size.
void offsetRect(ADMItemRef item, int32_t dh, int32_t dv) {
  ADMRect r{};
  admItemSuite->GetBoundsRect(item, &r);
  r.left += dh;
  r.right += dh;
  r.top += dv;
  r.bottom += dv;
  admItemSuite->SetBoundsRect(item, &r);
}

// The eye column of a row: x from 1 to 17 inside the entry.
bool inEyeColumn(ADMEntryRef entry, ADMTrackerRef tracker) {
  ADMRect local{};
  admEntrySuite->GetLocalRect(entry, &local);
  ADMPoint at{};
  admTrackerSuite->GetPoint(tracker, &at);
  const int32_t x = at.h - local.left;
  return x >= 1 && x <= 17;
}

// An id other than the three tested first is stored as "marksColor". The caller prevents stray ids
// by testing the range from kAddMarks to kColor beforehand.
void storeMarksPreference(int32_t id, bool value) {
  const char* name = id == si::kAddMarks       ? "addPrintersMarks"
                     : id == si::kTrim         ? "marksTrim"
                     : id == si::kRegistration ? "marksRegistration"
                                               : "marksColor";
  if (sAIPreference != nullptr)
    sAIPreference->PutBooleanPreference(kSeparationsPreferences, name, value ? 1 : 0);
}

// The release option changes only in memory while the panel is open and is written to the
// preferences here. The owner must still exist when the dialog is destroyed, because its setting
// is read at this point.
void separationsPanelDestroy(ADMDialogRef dialog) {
  if (SSeparations* s = ownerOf(dialog); s != nullptr && sAIPreference != nullptr)
    sAIPreference->PutBooleanPreference(kSeparationsPreferences, "asBlack",
                                        s->releaseAsBlack() ? 1 : 0);
  qxshared::forgetPanelHelpTopic(dialog);
}

void separationsPanelNotify(ADMDialogRef dialog, ADMNotifierRef notifier) {
  SSeparations* s = ownerOf(dialog);
  // The scope lasts until the function returns, so the document calls below, starting with
  // documentScale, all run inside it.
  AppContextScope scope(s != nullptr ? s->plugin() : context().self);
  const double scale = documentScale();
  // A notification without an item comes from the dialog itself, which is how a resize is told
  // apart from a control being used.
  ADMItemRef item = admNotifierSuite->GetItem(notifier);
  if (item == nullptr &&
      admNotifierSuite->IsNotifierType(notifier, "ADM Bounds Changed Notifier")) {
    // The banner row follows the panel's width.
    ADMItemRef banner = itemOf(dialog, si::kBanner);
    ADMItemRef help = itemOf(dialog, si::kHelp);
    if (banner != nullptr && admItemSuite->IsVisible(banner)) {
      ADMRect panel{};
      admDialogSuite->GetLocalRect(dialog, &panel);
      const bool helpShown = help != nullptr && admItemSuite->IsVisible(help);
      // With the help button shown the banner gives up 24 at the right: in a panel 200 wide the
      // banner covers 0 to 176 and the button 176 to 200. With it hidden the banner takes the full
      // width.
      const ADMRect b{panel.left, 0, helpShown ? panel.right - kHelpWidth : panel.right,
                      kBannerHeight};
      admItemSuite->SetBoundsRect(banner, &b);
      if (helpShown) {
        const ADMRect h{panel.right - kHelpWidth, 0, panel.right, kBannerHeight};
        admItemSuite->SetBoundsRect(help, &h);
      }
    }
  }
  if (item != nullptr && s != nullptr &&
      admNotifierSuite->IsNotifierType(notifier, "ADM User Changed Notifier")) {
    const int32_t id = admItemSuite->GetID(item);
    if (id == si::kButton) {
      readDocumentColorModel();
      HostDictionaryRef d = nullptr;
      if (context().colorModel == 2 && sAIDocument != nullptr && sAIDictionary != nullptr &&
          sAIDocument->GetDictionary(&d) == 0 && d != nullptr) {
        const HostDictKey key = sAIDictionary->Key(kSeparationsKey);
        HostBool released = 0;
        const bool known = sAIDictionary->IsKnown(d, key) != 0;
        // There are three cases. A missing key means no separations yet, so they are generated; a
        // key that reads 0 means they exist and can be released; a key that reads nonzero, or
        // can't be read, leads to no action.
        const bool readable = known && sAIDictionary->GetBooleanEntry(d, key, &released) == 0;
        // Both answers are already copied into locals, so the dictionary is given back before
        // either command starts to change the document.
        release(d);
        if (!known) {
          pluginbase::showHelpTopic(kGenerateTopic);
          generateSeparations();
          s->refreshPanel();
          redrawDocument();
        } else if (readable && released == 0) {
          // The button goes off before the release starts. refreshPanel afterwards sets its
          // enabled state again from the state the document has then.
          admItemSuite->Enable(item, 0);
          releaseSeparations(s->releaseAsBlack());
          s->refreshPanel();
          redrawDocument();
        }
      } else {
        release(d);
      }
    } else if (id >= si::kAddMarks && id <= si::kColor) {
      const bool value = admItemSuite->GetBooleanValue(item) != 0;
      // The layer handle was put on the checkbox by refreshMarksControls. It is null when the
      // document lacks that layer, and setLayerVisible then does nothing, while the preference is
      // still stored.
      setLayerVisible(reinterpret_cast<HostLayerHandle>(admItemSuite->GetUserData(item)), value);
      if (id == si::kAddMarks)
        for (int32_t other : {si::kTrim, si::kRegistration, si::kColor, si::kBBox, si::kBBoxLabel,
                              si::kOffset, si::kOffsetLabel})
          if (ADMItemRef o = itemOf(dialog, other)) admItemSuite->Enable(o, value ? 1 : 0);
      storeMarksPreference(id, value);
      redrawDocument();
    } else if (id == si::kBBox || id == si::kOffset) {
      const double offset = sanitisedOffset(
          static_cast<double>(admItemSuite->GetFloatValue(itemOf(dialog, si::kOffset))));
      int32_t bbox = 0;
      // The popup's first entry stands for -1 and the artboards follow from 0, so the third entry,
      // at index 2, gives 1. refreshMarksControls adds the 1 back when it selects an entry.
      // Without an active entry the value stays 0.
      if (ADMItemRef popup = itemOf(dialog, si::kBBox))
        if (ADMListRef list = admItemSuite->GetList(popup))
          if (ADMEntryRef chosen = admListSuite->GetActiveEntry(list))
            bbox = admEntrySuite->GetIndex(chosen) - 1;
      if (sAIPreference != nullptr) {
        sAIPreference->PutRealPreference(kSeparationsPreferences, "offset", offset);
        sAIPreference->PutIntegerPreference(kSeparationsPreferences, "bbox", bbox);
      }
      // The marks are drawn again with the new offset and rectangle first; the colour marks are
      // then updated from the rows, so the order of these two calls matters.
      drawPrintersMarks(offset, bbox, false, scale);
      const std::vector<SeparationRow> rows = rowsOf(listOf(dialog));
      updateColorMarks(rows);
      redrawDocument();
    } else if (id == si::kMenu) {
      // Choosing the menu's first entry flips the option in memory. The check beside it isn't
      // touched here, because separationsMenuTrack sets it each time the mouse goes down on the
      // menu.
      if (ADMListRef list = admItemSuite->GetList(item))
        if (ADMEntryRef chosen = admListSuite->GetActiveEntry(list);
            chosen != nullptr && admEntrySuite->GetIndex(chosen) == 0)
          s->setReleaseAsBlack(!s->releaseAsBlack());
    }
  }
  // No branch above returns early, so the default handling follows for each notification,
  // including those handled here.
  admDialogSuite->DefaultNotify(dialog, notifier);
}

// Sets the check before DefaultTrack handles the press, so the menu opens with the current value.
// The owner comes from the item's user data, which separationsPanelInit fills in.
ADMBoolean separationsMenuTrack(ADMItemRef item, ADMTrackerRef tracker) {
  if (admTrackerSuite->GetAction(tracker) == kButtonDown)
    if (SSeparations* s = reinterpret_cast<SSeparations*>(admItemSuite->GetUserData(item)))
      if (ADMListRef list = admItemSuite->GetList(item))
        if (ADMEntryRef first = admListSuite->IndexEntry(list, 0))
          admEntrySuite->Check(first, s->releaseAsBlack() ? 1 : 0);
  return admItemSuite->DefaultTrack(item, tracker);
}

void separationsEntryDraw(ADMEntryRef entry, ADMDrawerRef drawer) {
  ADMDialogRef dialog = dialogOfEntry(entry);
  // Nothing is painted unless the state stored on the button is 0. Rows are rebuilt only in that
  // state, so in another one their handles may belong to layers of a document that is no longer
  // current.
  if (ADMItemRef button = itemOf(dialog, si::kButton);
      button == nullptr || admItemSuite->GetUserData(button) != 0)
    return;
  SSeparations* s = ownerOf(dialog);
  const HostPluginRef plugin = s != nullptr ? s->plugin() : context().self;
  ADMRect r{};
  admEntrySuite->GetLocalRect(entry, &r);
  admDrawerSuite->SetADMColor(drawer, kBackColour);
  admDrawerSuite->FillRect(drawer, &r);
  admDrawerSuite->SetADMColor(drawer, kTextColour);
  const int32_t id = admEntrySuite->GetID(entry);
  const bool group = isGroupRow(id);
  // A group's eye comes from the flag stored on its row, while a plate's eye is asked from its
  // layer at each draw. Code that shows or hides plates has to keep the group flags up to date
  // itself.
  const bool shown = group ? admEntrySuite->GetUserData(entry) != 0 : layerVisible(rowLayer(entry));
  const int32_t middle = (r.top + r.bottom) / 2;
  // The picture starts at x 1 inside the row, the first position inEyeColumn accepts. If the eye
  // moves, the hit range has to move with it.
  const ADMPoint eye{r.left + 1, middle - 8};
  admDrawerSuite->DrawResPicture(drawer, plugin, shown ? kEyeShown : kEyeHidden, &eye);
  ADMFontInfo font{};
  admDrawerSuite->GetFontInfo(drawer, &font);
  // Centres the text by the font's height: in a row of 18 a font 12 high starts 3 below the top.
  const int32_t top = r.top + (r.bottom - r.top - font.height) / 2;
  const ADMRect text{r.left + 42, top, r.right, top + font.height};
  char16_t buffer[256] = {};
  admEntrySuite->GetTextW(entry, buffer, 256);
  if (group) {
    admDrawerSuite->SetADMColor(drawer, kGroupColour);
    admDrawerSuite->DrawTextLeftW(drawer, buffer, &text);
    const ADMPoint from{r.left + 42, r.bottom - 1}, to{r.right - 4, r.bottom - 1};
    admDrawerSuite->DrawLine(drawer, &from, &to);
    return;
  }
  admDrawerSuite->DrawTextLeftW(drawer, buffer, &text);
  const int32_t swatchTop = middle - 8;
  const ADMRect frame{r.left + 21, swatchTop, r.left + 38, swatchTop + 17};
  admDrawerSuite->DrawRect(drawer, &frame);
  HostLayerColor c{};
  if (HostLayerHandle layer = rowLayer(entry);
      layer != nullptr && sHuefinderLayer->GetLayerColor(layer, &c) == 0) {
    const ADMRGBColor rgb{c.red, c.green, c.blue};
    admDrawerSuite->SetRGBColor(drawer, &rgb);
    // The fill is inset by 1 on each side so that the frame stays visible: a 17 by 17 frame leaves
    // 15 by 15 for the layer's colour.
    const ADMRect inside{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
    admDrawerSuite->FillRect(drawer, &inside);
  }
  // Plates with ids above the spot group's row are spot plates, and their mark is drawn after the
  // fill so that the colour doesn't cover it.
  if (id > kSpotGroupRow) {
    const ADMPoint mark{frame.left + 1, frame.top + 1};
    admDrawerSuite->DrawResPicture(drawer, plugin, kSpotMark, &mark);
  }
}

// The rule above the button.
void drawSeparator(ADMItemRef item, ADMDrawerRef drawer) {
  ADMRect r{};
  admItemSuite->GetLocalRect(item, &r);
  admDrawerSuite->SetADMColor(drawer, kGroupColour);
  const ADMPoint from{r.left, r.top}, to{r.right, r.top};
  admDrawerSuite->DrawLine(drawer, &from, &to);
}

// The rows of one group: the process plates (1..4) or the spot plates (6..).
bool inGroup(int32_t id, int32_t group) {
  return group == kProcessGroupRow ? id >= 1 && id <= 4 : id > kSpotGroupRow;
}

// Handles the pointer on a row. Movement just picks the cursor, and presses outside the eye column
// get the default treatment. A press on an eye toggles a group, toggles a plate, or with the
// modifier key starts or ends a solo. Whatever the branch, the end compares the single visible
// plate before and after, then updates the colour marks and the view.
ADMBoolean separationsEntryTrack(ADMEntryRef entry, ADMTrackerRef tracker) {
  const int32_t action = admTrackerSuite->GetAction(tracker);
  ADMListRef list = admEntrySuite->GetList(entry);
  if (action == kMouseMoved) {
    if (ADMItemRef item = admListSuite->GetItem(list)) {
      SSeparations* s = ownerOf(admItemSuite->GetDialog(item));
      admItemSuite->SetCursorID(item, s != nullptr ? s->plugin() : context().self,
                                inEyeColumn(entry, tracker) ? kHandCursor : kArrowCursor);
    }
    return admEntrySuite->DefaultTrack(entry, tracker);
  }
  if (action != kButtonDown || !inEyeColumn(entry, tracker))
    return admEntrySuite->DefaultTrack(entry, tracker);
  ADMDialogRef dialog = dialogOfEntry(entry);
  SSeparations* s = ownerOf(dialog);
  AppContextScope scope(s != nullptr ? s->plugin() : context().self);
  // The undo context is marked silent before the first layer change, since everything below edits
  // layer visibility, colours or marks.
  if (sAIUndo != nullptr) sAIUndo->SetSilent(1);
  // Has to be read before any layer changes: this is the plate that may currently be shown in
  // black because it is the only one visible.
  HostLayerHandle f = singleVisibleSeparation(list);
  const int32_t id = admEntrySuite->GetID(entry);
  const int32_t n = admListSuite->NumberOfEntries(list);
  // A plate shown in black gets its own colour back before it is hidden. Clearing f records that
  // this is done, so the comparison at the end doesn't undo the black a second time.
  const auto hide = [&](HostLayerHandle layer) {
    if (layer == f && f != nullptr) {
      setSeparationBlack(f, false);
      f = nullptr;
    }
    setLayerVisible(layer, false);
  };
  // Showing one plate is enough to open its group's eye. Hiding plates one at a time doesn't clear
  // the flag here; rebuildList works it out again from the layers.
  const auto setGroupFlag = [&](int32_t row) {
    const int32_t group = row >= 1 && row <= 4 ? kProcessGroupRow : kSpotGroupRow;
    for (int32_t i = 0; i < n; ++i)
      if (ADMEntryRef e = admListSuite->IndexEntry(list, i); admEntrySuite->GetID(e) == group)
        admEntrySuite->SetUserData(e, 1);
  };
  // A list value of -1 means no solo; otherwise it is the soloed row's id. Toggling a plate or a
  // group normally changes what is visible, so both end the solo.
  const auto endSolo = [&] { admListSuite->SetUserData(list, -1); };
  if (isGroupRow(id)) {
    // The new setting is the opposite of the group's own flag, not of its plates. With the flag at
    // 1 a click hides all the group's plates, even if some were hidden already.
    const bool on = admEntrySuite->GetUserData(entry) == 0;
    admEntrySuite->SetUserData(entry, on ? 1 : 0);
    for (int32_t i = 0; i < n; ++i) {
      ADMEntryRef e = admListSuite->IndexEntry(list, i);
      if (!inGroup(admEntrySuite->GetID(e), id)) continue;
      if (on) setLayerVisible(rowLayer(e), true);
      else hide(rowLayer(e));
    }
    endSolo();
  } else if ((admTrackerSuite->GetModifiers(tracker) & kAltKey) != 0) {
    if (admListSuite->GetUserData(list) == id) {
      // The solo ends: the plates shown before it come back. This dialog manager keeps one
      // checked entry per list (the check is the selection), so the record of what was
      // shown is the solo mark each plate's layer colour carries.
      for (int32_t i = 0; i < n; ++i) {
        ADMEntryRef e = admListSuite->IndexEntry(list, i);
        if (isGroupRow(admEntrySuite->GetID(e)) || !soloMark(rowLayer(e))) continue;
        setLayerVisible(rowLayer(e), true);
        setSoloMark(rowLayer(e), false);
        setGroupFlag(admEntrySuite->GetID(e));
      }
      admListSuite->SetUserData(list, -1);
    } else {
      // Each plate's visibility is read and recorded before that plate is hidden; the other order
      // would record all of them as hidden. The mark is also written for hidden plates, because an
      // odd red left in a colour would otherwise bring them back when the solo ends.
      for (int32_t i = 0; i < n; ++i) {
        ADMEntryRef e = admListSuite->IndexEntry(list, i);
        if (isGroupRow(admEntrySuite->GetID(e))) continue;
        const HostLayerHandle layer = rowLayer(e);
        const bool wasVisible = layerVisible(layer);
        setSoloMark(layer, wasVisible);
        if (e != entry && wasVisible) hide(layer);
      }
      // The clicked plate may have been hidden before, so it is shown explicitly. Its id goes on
      // the list last, and a second click with the key held on the same row then takes the
      // restoring branch.
      setLayerVisible(rowLayer(entry), true);
      setGroupFlag(id);
      admListSuite->SetUserData(list, id);
    }
  } else {
    const HostLayerHandle layer = rowLayer(entry);
    if (layerVisible(layer)) {
      hide(layer);
    } else {
      setLayerVisible(layer, true);
      setGroupFlag(id);
    }
    endSolo();
  }
  // Black follows the change from f to h. With plates 1 and 2 visible, f is null; hiding 2 makes h
  // plate 1, which turns black. If plate 1 alone is visible and 2 is shown as well, h is null and
  // plate 1 returns to its colour.
  const HostLayerHandle h = singleVisibleSeparation(list);
  if (h != f) {
    if (f != nullptr) setSeparationBlack(f, false);
    if (h != nullptr) setSeparationBlack(h, true);
  }
  const std::vector<SeparationRow> rows = rowsOf(list);
  updateColorMarks(rows);
  redrawDocument();
  // The whole list is repainted, as one click can change the eyes of other plates and of a group
  // row.
  if (ADMItemRef item = admListSuite->GetItem(list)) admItemSuite->Invalidate(item);
  // Reports the press as handled without calling DefaultTrack, so a click on an eye doesn't go
  // through the list's default handling.
  return 1;
}

// A row of the list with the id, reused at `index` when one is there, else inserted.
ADMEntryRef rowAt(ADMListRef list, int32_t index, int32_t id, const std::u16string& text,
                  intptr_t data) {
  // Reusing rows means old ids, text and user data are still in place, so all three are
  // overwritten. Rows left over past the new end are the caller's job to remove.
  ADMEntryRef e = index < admListSuite->NumberOfEntries(list)
                      ? admListSuite->IndexEntry(list, index)
                      : admListSuite->InsertEntry(list, index);
  if (e == nullptr) return nullptr;
  admEntrySuite->SetID(e, id);
  admEntrySuite->SetTextW(e, text.c_str());
  admEntrySuite->SetUserData(e, data);
  return e;
}

std::u16string wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

void refreshMarksControls(ADMDialogRef dialog, HostLayerHandle marks) {
  const auto setLayerBox = [&](int32_t id, HostLayerHandle layer, bool enable) {
    ADMItemRef box = itemOf(dialog, id);
    if (box == nullptr) return;
    // The handle is stored even when it is null, so a checkbox never keeps a layer from the
    // document shown before. A null layer also gives an unchecked box.
    admItemSuite->SetUserData(box, reinterpret_cast<intptr_t>(layer));
    admItemSuite->SetBooleanValue(box, layerVisible(layer) ? 1 : 0);
    admItemSuite->Enable(box, enable ? 1 : 0);
  };
  const bool marksShown = layerVisible(marks);
  if (ADMItemRef box = itemOf(dialog, si::kAddMarks)) {
    admItemSuite->SetUserData(box, reinterpret_cast<intptr_t>(marks));
    admItemSuite->SetBooleanValue(box, marksShown ? 1 : 0);
  }
  HostDictionaryRef d = groupDictionary(marks);
  // Without a stored offset, the offset field and the rectangle popup are left as they are. The
  // layer checkboxes below are still refreshed, because they depend on the layers alone.
  if (d != nullptr && sAIDictionary->IsKnown(d, sAIDictionary->Key(kPrinterOffsetKey))) {
    double offset = 0;
    sAIDictionary->GetRealEntry(d, sAIDictionary->Key(kPrinterOffsetKey), &offset);
    int32_t bbox = 0;
    if (sAIDictionary->GetIntegerEntry(d, sAIDictionary->Key(kPrinterBBoxKey), &bbox) != 0)
      bbox = 0;
    int16_t ruler = 0;
    const int32_t units = sAIUser == nullptr || sAIDocument == nullptr ||
                                  sAIDocument->GetDocumentRulerUnits(&ruler) != 0
                              ? 1
                              : offsetFieldUnits(ruler);
    if (ADMItemRef field = itemOf(dialog, si::kOffset)) {
      // Units and limits are set before the value. The field accepts 0 to 72, and the stored
      // offset goes through sanitisedOffset before it is shown.
      admItemSuite->SetUnits(field, units);
      admItemSuite->SetMinFloatValue(field, 0);
      admItemSuite->SetMaxFloatValue(field, 72);
      admItemSuite->SetFloatValue(field, static_cast<float>(sanitisedOffset(offset)));
    }
    for (int32_t id : {si::kOffset, si::kOffsetLabel, si::kBBoxLabel, si::kBBox})
      if (ADMItemRef o = itemOf(dialog, id)) admItemSuite->Enable(o, marksShown ? 1 : 0);
    const int32_t boards = artboardCount();
    if (ADMItemRef popup = itemOf(dialog, si::kBBox))
      if (ADMListRef list = admItemSuite->GetList(popup)) {
        // The popup has one entry for the artwork plus one per artboard, and at least two: 0 or 1
        // artboards give 2, and 3 artboards give 4. When the count already matches, the entries
        // are kept and just the selection is updated.
        const int32_t wanted = boards < 1 ? 2 : boards + 1;
        if (admListSuite->NumberOfEntries(list) != wanted) {
          while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
          SSeparations* s = ownerOf(dialog);
          // Loading the menu again restores its first entry with the text from the resource. With
          // several artboards the remaining entries are dropped and replaced by numbered ones, so
          // artboard k ends up at index k and matches a stored value of k - 1.
          admListSuite->SetMenuID(list, s != nullptr ? s->plugin() : context().self, kBBoxMenu,
                                  nullptr);
          if (boards > 1) {
            while (admListSuite->NumberOfEntries(list) > 1) admListSuite->RemoveEntry(list, 1);
            const std::string format = resourceString(kArtboardString, 0);
            for (int32_t k = 1; k <= boards; ++k) {
              char text[64] = {};
              std::snprintf(text, sizeof text, format.empty() ? "Artboard %d" : format.c_str(), k);
              if (ADMEntryRef e = admListSuite->InsertEntry(list, k))
                admEntrySuite->SetTextW(e, wide(text).c_str());
            }
          }
        }
        // A stored rectangle past the artboards means the artwork.
        const int32_t chosen =
            bbox + 1 >= 0 && bbox + 1 < admListSuite->NumberOfEntries(list) ? bbox + 1 : 0;
        if (ADMEntryRef e = admListSuite->IndexEntry(list, chosen)) admEntrySuite->Select(e, 1);
      }
  }
  // The three layers are recognised by position under the marks layer, not by title: first trim,
  // then registration, then colour. Changing their order in the document would connect the
  // checkboxes to the wrong layers.
  const HostLayerHandle trim = firstChild(marks);
  const HostLayerHandle registration = nextLayer(trim);
  const HostLayerHandle colour = nextLayer(registration);
  setLayerBox(si::kTrim, trim, trim != nullptr && marksShown);
  setLayerBox(si::kRegistration, registration, registration != nullptr && marksShown);
  setLayerBox(si::kColor, colour, colour != nullptr && marksShown);
  release(d);
}

// Fills the list from the children of the document's top layer, reusing rows where it can. It
// needs the layer, art and dictionary suites, which refreshPanel checks before calling.
void rebuildList(ADMDialogRef dialog) {
  ADMListRef list = listOf(dialog);
  HostLayerHandle top = nullptr;
  if (list == nullptr || sHuefinderLayer->GetFirstLayer(&top) != 0 || top == nullptr) return;
  const std::string processText = resourceString(13101, 0);
  const std::string spotText = resourceString(13103, 0);
  int32_t index = 0;
  ADMEntryRef processRow = rowAt(list, index++, kProcessGroupRow,
                                 wide(processText.empty() ? "Process Plates" : processText), 0);
  std::vector<HostLayerHandle> process, spots;
  const HostLayerHandle marks = firstChild(top);
  // The walk starts at the marks layer itself. A layer joins a group by the type of its separation
  // colour entry, an integer for process and a custom colour for spot; layers without the entry,
  // or with another type, get no row.
  for (HostLayerHandle l = marks; l != nullptr; l = nextLayer(l)) {
    HostDictionaryRef d = groupDictionary(l);
    int32_t type = hostentry::kUnknown;
    if (d != nullptr &&
        sAIDictionary->GetEntryType(d, sAIDictionary->Key(kSeparationColorKey), &type) == 0) {
      if (type == hostentry::kInteger) process.push_back(l);
      else if (type == hostentry::kCustomColor) spots.push_back(l);
    }
    release(d);
  }
  // The solo's record is the plates' solo marks (see the entry tracker): nothing to copy.
  const auto plateRow = [&](HostLayerHandle layer, int32_t id) {
    rowAt(list, index++, id, layerTitle(layer), reinterpret_cast<intptr_t>(layer));
  };
  // Process plates get ids from 1 and spot plates from 6, however many process plates there are.
  // With three process and two spot plates, the spot plates sit at indexes 5 and 6 but carry ids 6
  // and 7, so an id must not be used as an index.
  for (size_t i = 0; i < process.size(); ++i) plateRow(process[i], static_cast<int32_t>(i) + 1);
  ADMEntryRef spotRow = nullptr;
  if (!spots.empty()) {
    spotRow =
        rowAt(list, index++, kSpotGroupRow, wide(spotText.empty() ? "Spot Colors" : spotText), 0);
  }
  for (size_t i = 0; i < spots.size(); ++i) plateRow(spots[i], static_cast<int32_t>(i) + 6);
  while (admListSuite->NumberOfEntries(list) > index) admListSuite->RemoveEntry(list, index);
  const auto anyVisible = [](const std::vector<HostLayerHandle>& layers) {
    return std::any_of(layers.begin(), layers.end(), layerVisible);
  };
  // The headers were created with a flag of 0. It is set here from the layers, and a group is
  // shown when at least one of its plates is visible.
  if (processRow != nullptr) admEntrySuite->SetUserData(processRow, anyVisible(process) ? 1 : 0);
  if (spotRow != nullptr) admEntrySuite->SetUserData(spotRow, anyVisible(spots) ? 1 : 0);
  // The solo stays only while its plate is the one visible.
  const intptr_t solo = admListSuite->GetUserData(list);
  // Ids are handed out again on each rebuild, so a matching id alone could point to a different
  // plate. The solo is kept only if the row with that id also holds the one visible layer;
  // otherwise the list goes back to -1.
  const HostLayerHandle single = singleVisibleSeparation(list);
  bool keep = false;
  if (solo >= 0 && single != nullptr)
    for (int32_t i = 0; i < index; ++i)
      if (ADMEntryRef e = admListSuite->IndexEntry(list, i);
          admEntrySuite->GetID(e) == solo && rowLayer(e) == single)
        keep = true;
  if (!keep) admListSuite->SetUserData(list, -1);
  refreshMarksControls(dialog, marks);
  if (ADMItemRef item = admListSuite->GetItem(list)) admItemSuite->Invalidate(item);
}

}  // namespace

int32_t offsetFieldUnits(int16_t rulerUnits) {
  constexpr int32_t kTable[] = {0, 2, 4, 1, 5, 3, 10, 8, 13, 14, 15, 16};
  // Values from 1 to 11 are looked up and the rest give 0, so the index can't leave the table: 3
  // gives 1, 11 gives 16, and 0 or 12 gives 0.
  return rulerUnits >= 1 && rulerUnits <= 11 ? kTable[rulerUnits] : 0;
}

// Null stands both for no visible plate and for two or more, so callers can't tell those apart.
// The search stops at the second visible plate.
HostLayerHandle singleVisibleSeparation(ADMListRef list) {
  HostLayerHandle found = nullptr;
  const int32_t n = list != nullptr ? admListSuite->NumberOfEntries(list) : 0;
  for (int32_t i = 0; i < n; ++i) {
    ADMEntryRef e = admListSuite->IndexEntry(list, i);
    if (isGroupRow(admEntrySuite->GetID(e))) continue;
    const HostLayerHandle layer = rowLayer(e);
    if (!layerVisible(layer)) continue;
    if (found != nullptr) return nullptr;
    found = layer;
  }
  return found;
}

// Prepares the controls once, in numbered steps whose order matters: items are moved for the
// banner setting before later steps read their positions. It works on the dialog it is given,
// because panel_ is assigned only after the creating call returns.
ADMErr separationsPanelInit(ADMDialogRef dialog) {
  // 1.
  SSeparations* s = ownerOf(dialog);
  admDialogSuite->SetNotifyProc(dialog, separationsPanelNotify);
  admDialogSuite->SetDestroyProc(dialog, separationsPanelDestroy);
  const HostPluginRef plugin = s != nullptr ? s->plugin() : context().self;
  // 2.
  const bool banners = preference(nullptr, "BrivelPanelBanners", true);
  const bool help = preference(nullptr, "BrivelHelpButtons", true);
  qxshared::setBannerPictures({kBannerPicture, kHelpPicture, kHelpHoverPicture});
  qxshared::setPanelHelpTopic(dialog, kProductId, kSeparationsTopic);
  ADMItemRef banner = itemOf(dialog, si::kBanner);
  ADMItemRef helpButton = itemOf(dialog, si::kHelp);
  // 3.
  if (banners && banner != nullptr) admItemSuite->SetDrawProc(banner, qxshared::drawPanelBanner);
  if (helpButton != nullptr) {
    if (help) {
      admItemSuite->SetUserData(helpButton, 0);
      admItemSuite->SetDrawProc(helpButton, qxshared::drawHelpButton);
      admItemSuite->SetMask(helpButton, kHelpMask);
      admItemSuite->SetTrackProc(helpButton, qxshared::trackPanelHelpButton);
      admItemSuite->SetTipString(helpButton, qxshared::kHelpButtonTip);
    } else {
      if (banner != nullptr) {
        ADMRect b{};
        admItemSuite->GetBoundsRect(banner, &b);
        // With help switched off the banner grows by the button's width to close the gap, and the
        // button is moved out of view and hidden.
        b.right += kHelpWidth;
        admItemSuite->SetBoundsRect(banner, &b);
      }
      admItemSuite->SetBoundsRect(helpButton, &kParked);
      admItemSuite->Show(helpButton, 0);
    }
  }
  // 4.
  if (!banners) {
    for (ADMItemRef parked : {banner, helpButton})
      if (parked != nullptr) {
        admItemSuite->SetBoundsRect(parked, &kParked);
        admItemSuite->Show(parked, 0);
      }
    // The other items move up by the banner's 16 and the panel loses the same height at the
    // bottom, so the spacing stays as laid out. The two parked items are skipped to keep them at
    // their parked position.
    for (ADMItemRef i = admDialogSuite->GetItem(dialog, -1); i != nullptr;
         i = admDialogSuite->GetNextItem(dialog, i))
      if (i != banner && i != helpButton) offsetRect(i, 0, -kBannerHeight);
    ADMRect r{};
    admDialogSuite->GetLocalRect(dialog, &r);
    r.bottom -= kBannerHeight;
    admDialogSuite->SetLocalRect(dialog, &r);
  }
  // 5.
  if (s != nullptr) s->setReleaseAsBlack(preference(kSeparationsPreferences, "asBlack", true));
  // 6.
  if (ADMItemRef menu = itemOf(dialog, si::kMenu)) {
    admItemSuite->SetUserData(menu, reinterpret_cast<intptr_t>(s));
    if (ADMListRef list = admItemSuite->GetList(menu))
      admListSuite->SetMenuID(list, plugin, kPanelMenu, nullptr);
    admItemSuite->SetTrackProc(menu, separationsMenuTrack);
  }
  // 7.
  ADMItemRef listItem = itemOf(dialog, si::kList);
  ADMRect listRect{};
  if (listItem != nullptr) {
    ADMListRef list = admItemSuite->GetList(listItem);
    admListSuite->SetUserData(list, -1);
    admItemSuite->SetItemStyle(listItem, kListStyle);
    admListSuite->SetEntryHeight(list, kEntryHeight);
    if (admDrawerSuite != nullptr) admListSuite->SetDrawProc(list, separationsEntryDraw);
    // The list's existing mask bits are kept and one is added, so events it already receives still
    // arrive.
    admListSuite->SetMask(list, admListSuite->GetMask(list) | kEntryMaskBit);
    admListSuite->SetTrackProc(list, separationsEntryTrack);
    admItemSuite->GetBoundsRect(listItem, &listRect);
  }
  // 8.
  if (s != nullptr) s->setAlternativeHeight((banners ? 88 : 60) - listRect.top);
  // 9.
  ADMItemRef icon = itemOf(dialog, si::kNoticeIcon);
  ADMItemRef notice = itemOf(dialog, si::kNotice);
  if (icon != nullptr && listItem != nullptr) {
    ADMRect ir{};
    admItemSuite->GetBoundsRect(icon, &ir);
    // The icon is moved onto the list's top left corner and the notice goes along by the same
    // distance, with its right edge stretched to the list's. They can share the place because
    // refreshPanel shows the list in state 0 and the notice in state 2.
    const int32_t dh = listRect.left - ir.left, dv = listRect.top - ir.top;
    offsetRect(icon, dh, dv);
    if (notice != nullptr) {
      ADMRect nr{};
      admItemSuite->GetBoundsRect(notice, &nr);
      nr.left += dh;
      nr.top += dv;
      nr.bottom += dv;
      nr.right = listRect.right;
      admItemSuite->SetBoundsRect(notice, &nr);
    }
  }
  if (notice != nullptr) {
    const std::string text = resourceString(kNoticeList, kNoticeIndex);
    admItemSuite->SetText(notice, text.c_str());
  }
  if (ADMItemRef rule = itemOf(dialog, kSeparatorItem))
    admItemSuite->SetDrawProc(rule, drawSeparator);
  // 10.
  if (ADMItemRef button = itemOf(dialog, si::kButton)) admItemSuite->SetUserData(button, 0);
  // 11.
  if (admIconSuite != nullptr)
    if (ADMIconRef picture = admIconSuite->GetFromResource(
            plugin, nullptr, banners ? kIconWithBanners : kIconWithoutBanners, 0)) {
      admDialogSuite->SetPanelIcon(dialog, 0, picture, 0);
      admImageSuite->Destroy(picture);
    }
  return 0;
}

// Created on the first call and shared from then on, so the panel pointer and the notifier handles
// stay in one object for the rest of the run.
SSeparations& separationsCommand() {
  static SSeparations command;
  return command;
}

HostErr SSeparations::addMenuItems() {
  if (sAIMenu == nullptr) return hosterr::kSuiteNotFound;
  HostMenuItemHandle item = nullptr;
  // Options 1: the host sends update messages for the item.
  if (const HostErr e = sAIMenu->AddMenuItem(context().self, commandName(), kWindowGroup,
                                             pluginbase::HostString::fromPlatform(menuText()).get(),
                                             kHostMenuItemWantsUpdate, &item))
    return e;
  items_[0] = item;
  if (sAINotifier == nullptr) return 0;
  // The started notifier is kept in the plugin's globals and added only if its handle is still
  // null, so calling this again doesn't register it twice.
  if (PluginGlobals* g = context().globals; g != nullptr && g->appStartedNotifier == nullptr)
    sAINotifier->AddNotifier(context().self, kAppStartedName, hostmsg::kApplicationStartedNotifier,
                             &g->appStartedNotifier);
  // The order has to match kPanelTypes, since the loop uses one index for both arrays.
  HostNotifierHandle* handles[] = {&documentChanged_, &documentNew_, &selectionChanged_,
                                   &layerOptions_};
  HostErr result = 0;
  for (size_t i = 0; i < 4; ++i)
    result =
        sAINotifier->AddNotifier(context().self, kSeparationsCommand, kPanelTypes[i], handles[i]);
  return result;
}

// The notifiers are switched off, not removed, and their handles stay in the members. A null
// handle belongs to a notifier that was never added and is skipped.
void SSeparations::removeMenuItems() {
  SMenuAction::removeMenuItems();
  if (sAINotifier == nullptr) return;
  for (HostNotifierHandle n : {documentChanged_, documentNew_, selectionChanged_, layerOptions_})
    if (n != nullptr) sAINotifier->SetNotifierActive(n, 0);
}

// Works as a toggle: a visible panel is hidden and a hidden one shown. With no panel it reports
// success and does nothing.
HostErr SSeparations::go() {
  if (panel_ == nullptr) return 0;
  admDialogSuite->Show(panel_, admDialogSuite->IsVisible(panel_) ? 0 : 1);
  return 0;
}

HostErr SSeparations::updateMenuItems() {
  if (sAIMenu != nullptr && items_[0] != nullptr)
    sAIMenu->CheckItem(items_[0], panel_ != nullptr && admDialogSuite->IsVisible(panel_) ? 1 : 0);
  return 0;
}

// Sorts events by notifier handle. Document, selection and all-started events lead to a refresh,
// the application-started event is ignored, and a layer options event is examined for an unlocked
// top layer.
HostErr SSeparations::notify(HostNotifierMessage* message) {
  const HostNotifierHandle n = message != nullptr ? message->notifier : nullptr;
  const PluginGlobals* g = context().globals;
  if (n == nullptr || (g != nullptr && n == g->appStartedNotifier)) return 0;
  if ((g != nullptr && n == g->allStartedNotifier) || n == documentChanged_ || n == documentNew_ ||
      n == selectionChanged_) {
    refreshPanel();
    return 0;
  }
  if (n != layerOptions_) return 0;
  // The user unlocked the top layer of a separations document: it counts as released.
  readDocumentColorModel();
  HostDictionaryRef d = nullptr;
  if (context().colorModel != 2 || sAIDocument == nullptr || sAIDictionary == nullptr ||
      sHuefinderLayer == nullptr || sAIDocument->GetDictionary(&d) != 0 || d == nullptr)
    return 0;
  const HostDictKey key = sAIDictionary->Key(kSeparationsKey);
  HostBool released = 1;
  if (sAIDictionary->GetBooleanEntry(d, key, &released) == 0 && released == 0) {
    HostLayerHandle top = nullptr;
    HostBool editable = 1;
    // A top layer that can't be found or queried is treated like an unlocked one. The flag stays
    // at 0 only when the layer exists and reports that it isn't editable.
    if (sHuefinderLayer->GetFirstLayer(&top) != 0 || top == nullptr ||
        sHuefinderLayer->GetLayerEditable(top, &editable) != 0 || editable != 0) {
      // The flag is written before refreshPanel runs, because the refresh reads the document's
      // state again.
      sAIDictionary->SetBooleanEntry(d, key, 1);
      release(d);
      refreshPanel();
      return 0;
    }
  }
  release(d);
  return 0;
}

// Brings the panel in line with the document and can be called at any time. The state stored on
// the button is compared with the new one, so texts, visibility and size change only on a real
// transition, while the button's enabled state is set on each call.
void SSeparations::refreshPanel() {
  if (panel_ == nullptr) return;
  ADMItemRef button = itemOf(panel_, si::kButton);
  // 1.
  const int32_t state = readSeparationsDocumentState();
  if (button != nullptr) admItemSuite->Enable(button, state == 0 || state == 1 ? 1 : 0);
  // 2.
  const int32_t stored =
      button != nullptr ? static_cast<int32_t>(admItemSuite->GetUserData(button)) : 0;
  const bool changed = state != stored;
  if (changed && button != nullptr) {
    admItemSuite->SetUserData(button, state);
    // The caption depends on the lowest bit alone: going from 0 to 2 leaves it unchanged, and
    // going from 1 to 2 switches it to the release text.
    if ((state & 1) != (stored & 1))
      admItemSuite->SetText(button, (state & 1) != 0 ? kGenerateText : kReleaseText);
    for (int32_t id : {si::kNoticeIcon, si::kNotice})
      if (ADMItemRef i = itemOf(panel_, id)) admItemSuite->Show(i, state == 2 ? 1 : 0);
    admItemSuite->Invalidate(button);
  }
  // 3.
  if (state == 0 && sHuefinderLayer != nullptr && sAIArt != nullptr && sAIDictionary != nullptr)
    rebuildList(panel_);
  // 4.
  if (!changed) return;
  if (ADMItemRef list = itemOf(panel_, si::kList)) admItemSuite->Show(list, state == 0 ? 1 : 0);
  // The size changes only on entering or leaving state 0, so going from 1 to 2 keeps it. The two
  // heights trade places each time, and the current height is saved so that the panel returns to
  // it later.
  if ((state == 0) != (stored == 0)) {
    ADMRect r{};
    admDialogSuite->GetLocalRect(panel_, &r);
    const int32_t height = r.bottom - r.top;
    ADMRect b{};
    if (button != nullptr) admItemSuite->GetBoundsRect(button, &b);
    const int32_t fromBottom = height - b.top;
    const ADMRect resized{r.left, r.top, r.right, r.top + alternativeHeight_};
    admDialogSuite->SetLocalRect(panel_, &resized);
    // Keeps the button's distance from the bottom. With a height of 300, a button top of 270 and a
    // new height of 80, the distance is 30 and the move is 80 - 30 - 270 = -220, which puts the
    // button at 50.
    if (button != nullptr) offsetRect(button, 0, alternativeHeight_ - fromBottom - b.top);
    alternativeHeight_ = height;
  }
}

// The plugin reference is updated even when the panel already exists; the panel itself is built
// once. The object passes itself as the dialog's user data, the pointer ownerOf reads back, so it
// has to outlive the panel.
void SSeparations::createPanel(HostPluginRef plugin) {
  plugin_ = plugin;
  if (panel_ != nullptr) return;
  panel_ = Eve::floatingLayoutDialog(plugin, kSeparationsPanelName, kSeparationsLayout,
                                     kSeparationsPanelStyle, separationsPanelInit,
                                     reinterpret_cast<intptr_t>(this), 0);
}

void SSeparations::destroyPanel() {
  if (panel_ == nullptr) return;
  admDialogSuite->Destroy(panel_);
  // Clearing the pointer turns refreshPanel, showPanel and go into no-ops and lets createPanel
  // build a new panel.
  panel_ = nullptr;
}

void SSeparations::showPanel(bool show) {
  if (panel_ != nullptr) admDialogSuite->Show(panel_, show ? 1 : 0);
}

}  // namespace huefinder
