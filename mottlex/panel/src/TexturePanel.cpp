/*
 * Drives the Texture panel: it builds the items, draws the preview and status texts, and turns
 * clicks and menu choices into changes of the shared library state or calls of the plugin's hooks.
 * The current texture is held in the library state as a digest and a name, and currentIndex is
 * looked up from these two again after each change. A filter change runs in a fixed order:
 * preferences, visibility flags, current texture, then the lists that show them. gPanel and
 * gPreview exist once per process, and the item helpers do nothing while no panel is open.
 * installTexturePanel wraps the plugin's hooks so that selection, tool and library events end in
 * the update functions here.
 */
#include "mottlex/panel/TexturePanel.h"

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "mottlex/library/TextureEffectParams.h"
#include "mottlex/library/TextureImage.h"
#include "mottlex/library/TextureLibraryLoad.h"
#include "mottlex/library/TextureThumbnails.h"
#include "mottlex/panel/TextureBrowsing.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/EffectPanelItems.h"
#include "products/shared/PanelChrome.h"

namespace mottlex {

namespace {

namespace kind = qxshared::panelitems::itemkind;
namespace item = textureitem;

constexpr const char* kPictureButton = "ADM Picture Push Button Type";
constexpr const char* kScrolling = "ADM Scrolling Popup List Type";
constexpr const char* kFrame = "ADM Frame Type";

// Tracker actions and the preview's mask: moves with and without the button, press,
// release, entering and leaving.
constexpr int32_t kDragged = 1, kMoved = -1, kPressed = 2, kReleased = -2, kEntered = 11,
                  kLeft = -11;
// Each tracker action has one bit: a positive action n uses bit n, a negative one uses bit 16 + n
// without its sign. So kPressed (2) is bit 2, kReleased (-2) is bit 18 and kLeft (-11) is bit 27.
// An action handled in trackPreview needs its bit here as well.
constexpr uint32_t kPreviewMask = 1u << 1 | 1u << 2 | 1u << 11 | 1u << 17 | 1u << 18 | 1u << 27;
constexpr uint32_t kMismatchMask = 1u << 2 | 1u << 18;  // press and release
// The corner squares of the preview, in its local coordinates: the left one covers columns 0 to
// 29, while the right one and the bottom row start at kCornerEdge. drawPreview places its pictures
// 30 units from the right and bottom edges, so a change of size has to be made in both places.
constexpr int32_t kCornerSquare = 30, kCornerEdge = kThumbnailSide - 29;

// The preview's star and magnifier pictures.
constexpr int32_t kFitMagnifier = 1280, kDetailMagnifier = 1282, kFavouriteStar = 1288,
                  kPlainStar = 1290;

// What the preview remembers between tracker calls. A press clears the three press flags and then
// sets at most one of starPressed, magnifierPressed and panning; the release clears them again.
struct PreviewState {
  bool hovered = false, starPressed = false, magnifierPressed = false, panning = false;
  ADMPoint pressPoint{0, 0};
  // The crop origin when the button went down. Drags are computed from this and pressPoint, not
  // from the previous drag, so rounding or clamping on the way does not add up.
  int32_t pressCropX = 0, pressCropY = 0;
  // The full pixels of the texture being panned (the entry they belong to).
  const TextureLibraryEntry* cachedEntry = nullptr;
  // Used only while panning, to rebuild the crop thumbnail on each drag without decoding again.
  // cachedEntry does not own its entry, so the two are cleared together whenever the library's
  // entries may have changed.
  std::vector<uint8_t> pixels;
};

// Set at the start of buildTexturePanel and cleared by onPanelDestroyed. Hooks can fire while the
// panel is closed, so code here has to allow for null.
ADMDialogRef gPanel = nullptr;
PreviewState gPreview;

// Gives null both for a closed panel and for an item that was not created. The helpers below test
// for that, so callers can use them without checking first.
ADMItemRef itemOf(int32_t id) {
  return gPanel != nullptr ? admDialogSuite->GetItem(gPanel, id) : nullptr;
}
void enableItem(int32_t id, bool on) {
  if (ADMItemRef i = itemOf(id)) admItemSuite->Enable(i, on);
}
void showItem(int32_t id, bool on) {
  if (ADMItemRef i = itemOf(id)) admItemSuite->Show(i, on);
}
void invalidateItem(int32_t id) {
  if (ADMItemRef i = itemOf(id)) admItemSuite->Invalidate(i);
}
ADMListRef listOf(int32_t id) {
  ADMItemRef i = itemOf(id);
  return i != nullptr ? admItemSuite->GetList(i) : nullptr;
}
// Visits every entry because selecting one does not by itself state that the others are off. An
// index that matches no entry, such as -1, clears the whole selection.
void selectOnly(ADMListRef list, int32_t index) {
  if (list == nullptr) return;
  const int32_t n = admListSuite->NumberOfEntries(list);
  for (int32_t i = 0; i < n; ++i)
    admEntrySuite->Select(admListSuite->IndexEntry(list, i), i == index);
}
void updatePanel() {
  if (gPanel != nullptr) admDialogSuite->Update(gPanel);
}

// The pointer belongs to the library and is good only as long as the entry stays in it. Null means
// that the current texture is not in the library (currentIndex below 0) or that the index is past
// the end.
TextureLibraryEntry* currentEntry() {
  TextureLibraryState& l = textureLibrary();
  if (l.currentIndex < 0 || static_cast<size_t>(l.currentIndex) >= l.entries.size()) return nullptr;
  return l.entries[static_cast<size_t>(l.currentIndex)].get();
}

// Both sides must fit. One side larger than kThumbnailSide already makes a texture big, which
// gives it the magnifier and lets it be panned in the crop view.
bool isSmall(const TextureLibraryEntry& e) {
  return e.width <= static_cast<uint32_t>(kThumbnailSide) &&
         e.height <= static_cast<uint32_t>(kThumbnailSide);
}

// The saved current texture follows the panel's.
void rememberCurrentName() {
  if (MottlexPlugin* p = plugin()) {
    // Zeroed first so that a shorter name leaves no tail of a longer earlier one in the saved
    // preference.
    p->prefs.currentTexture.fill(0);
    pluginbase::copyUTF16(textureLibrary().currentName.data(), p->prefs.currentTexture.data(),
                          kPreferenceTextUnits);
  }
}

// The panel's filter from the preferences, and back.
void takeFilterFromPreferences(MottlexPlugin& p) {
  TextureLibraryState& l = textureLibrary();
  l.showGrey = p.prefs.includeGray;
  l.showColour = p.prefs.includeColor;
  l.showNonRepeating = p.prefs.includeNR;
  // With the array zeroed and the copy limited to one unit less than its size, the last unit stays
  // 0. The zeroed tail also matters to selectCurrentCategory, which compares whole arrays.
  l.categoryFilter.fill(0);
  pluginbase::copyUTF16(p.prefs.currentCategory.data(), l.categoryFilter.data(),
                        kTextureNameUnits - 1);
}
// The counterpart of takeFilterFromPreferences. It has to run after each change of the filter
// fields, or the next load of the library would bring the old filter back from the preferences.
void storeFilter() {
  MottlexPlugin* p = plugin();
  if (p == nullptr) return;
  const TextureLibraryState& l = textureLibrary();
  p->prefs.includeGray = l.showGrey;
  p->prefs.includeColor = l.showColour;
  p->prefs.includeNR = l.showNonRepeating;
  p->prefs.currentCategory.fill(0);
  pluginbase::copyUTF16(l.categoryFilter.data(), p->prefs.currentCategory.data(),
                        kPreferenceTextUnits);
}

// ---- drawing

void drawCentredText(ADMDrawerRef drawer, const char* text) {
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  admDrawerSuite->DrawTextCentered(drawer, text, &r);
}

void drawThumbnail(ADMDrawerRef drawer, const std::vector<uint8_t>& bgra) {
  // The whole vector is copied into the image below, so its size must be exactly that of one
  // thumbnail. An empty vector, as when no thumbnail could be made, draws nothing.
  if (admImageSuite == nullptr || bgra.size() != kThumbnailBytes) return;
  ADMImageRef image = admImageSuite->Create(kThumbnailSide, kThumbnailSide, 1);
  if (image == nullptr) return;
  if (auto* pixels = static_cast<uint8_t*>(admImageSuite->BeginPixelAccess(image)))
    std::copy(bgra.begin(), bgra.end(), pixels);
  admImageSuite->EndPixelAccess(image);
  const ADMPoint at{0, 0};
  admDrawerSuite->DrawADMImage(drawer, image, &at);
  admImageSuite->Destroy(image);
}

// Paints from back to front: backdrop, panel image, thumbnail and, under the pointer, the star and
// magnifier. Without a texture to show it paints only the backdrop and a message.
void drawPreview(ADMItemRef previewItem, ADMDrawerRef drawer) {
  MottlexPlugin* p = plugin();
  TextureLibraryState& l = textureLibrary();
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  const ADMRGBColor backdrop{0xE8E8, 0xE8E8, 0xE8E8}, ink{0, 0, 0};
  admDrawerSuite->SetRGBColor(drawer, &backdrop);
  admDrawerSuite->FillRect(drawer, &r);
  admDrawerSuite->SetRGBColor(drawer, &ink);
  TextureLibraryEntry* e = currentEntry();
  const size_t visible = visibleTextureCount(l);
  // The empty library is tested first in the choice of message because its visible count is 0 too.
  // The last message is left for a current texture that the library does not hold although others
  // match.
  if (p == nullptr || l.entries.empty() || visible == 0 || e == nullptr) {
    drawCentredText(drawer, l.entries.empty() ? "No available textures"
                            : visible == 0    ? "No matching textures"
                                              : "Texture not available");
    return;
  }
  if (p->panelImages[0] != nullptr) {
    const ADMPoint origin{0, 0};
    admDrawerSuite->DrawADMImage(drawer, p->panelImages[0], &origin);
  }
  // Must come before the thumbnails are read. The result is not needed here, since drawThumbnail
  // skips a vector of the wrong size.
  ensureTextureThumbnails(*e);
  drawThumbnail(drawer, p->prefs.thumbFit ? e->fitThumbnail : e->cropThumbnail);
  if (!gPreview.hovered) return;
  HostPluginRef ref = admItemSuite->GetPluginRef(previewItem);
  const int32_t w = r.right - r.left, h = r.bottom - r.top;
  const ADMPoint star{4, h - 30};
  admDrawerSuite->DrawResPicture(drawer, ref, e->favourite ? kFavouriteStar : kPlainStar, &star);
  // The star is offered for each texture, the magnifier only for one that fit and crop views would
  // show differently. trackPreview makes the same distinction, so what is drawn and what reacts
  // agree.
  if (!isSmall(*e)) {
    const ADMPoint magnifier{w - 30, h - 30};
    admDrawerSuite->DrawResPicture(
        drawer, ref, p->prefs.thumbFit ? kFitMagnifier : kDetailMagnifier, &magnifier);
  }
}

// One draw procedure serves four items and tells them apart by ID. Without a current entry all
// four stay blank, the count of matches included.
void drawStatus(ADMItemRef statusItem, ADMDrawerRef drawer) {
  const TextureLibraryEntry* e = currentEntry();
  if (e == nullptr) return;
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  const TextureLibraryState& l = textureLibrary();
  switch (admItemSuite->GetID(statusItem)) {
    case item::kMatched: {
      const std::string text = matchedTexturesText(visibleTextureCount(l), l.entries.size());
      admDrawerSuite->DrawTextCentered(drawer, text.c_str(), &r);
      break;
    }
    case item::kKind:
      admDrawerSuite->DrawTextLeft(drawer, e->grey ? "Grayscale" : "Color", &r);
      break;
    case item::kSize:
      admDrawerSuite->DrawTextCentered(drawer, textureSizeText(e->width, e->height).c_str(), &r);
      break;
    case item::kRepetition:
      admDrawerSuite->DrawTextRight(drawer, e->repeating ? "Repeating" : "Nonrepeating", &r);
      break;
    default: break;
  }
}

// The mismatch item: the warning sign and the text that offers the dialog.
void drawMismatch(ADMItemRef mismatchItem, ADMDrawerRef drawer) {
  const ADMPoint sign{2, 2}, text{23, 13};
  admDrawerSuite->DrawResPicture(drawer, admItemSuite->GetPluginRef(mismatchItem), 2611, &sign);
  admDrawerSuite->DrawTextW(drawer, u"Texture mismatch: click for options", &text);
}

void afterMismatchOptions();

ADMBoolean trackMismatch(ADMItemRef mismatchItem, ADMTrackerRef tracker) {
  // Read before DefaultTrack runs, and the dialog is opened only after it, so that the item's own
  // tracking is finished by then. The panel is brought up to date only if the hook reports true.
  const bool released = admTrackerSuite->GetAction(tracker) == kReleased;
  const ADMBoolean handled = admItemSuite->DefaultTrack(mismatchItem, tracker);
  MottlexPlugin* p = plugin();
  if (released && p != nullptr && p->hooks.showMismatchOptions && p->hooks.showMismatchOptions())
    afterMismatchOptions();
  return handled;
}

// The mismatch item shows for a current texture the library holds under its name with
// other pixels, while one textured object is selected or the Texture tool is on.
bool currentTextureMismatched() {
  MottlexPlugin* p = plugin();
  const TextureLibraryState& l = textureLibrary();
  // Three ways out: the library holds the very texture (digest and name), it holds none of that
  // name, or there is no way to count the selected art.
  if (p == nullptr || findLibraryTexture(l, l.currentDigest, l.currentName.data()) >= 0 ||
      findLibraryTextureByName(l, l.currentName.data()) < 0 || !p->hooks.selectedTextureArtCount)
    return false;
  const size_t selected = p->hooks.selectedTextureArtCount();
  // One selected object is enough by itself. Three need the Texture tool to be active, and with
  // none selected the answer is false even when the tool is active.
  return selected == 1 || (selected > 1 && p->toolActive[static_cast<size_t>(ToolId::Texture)]);
}

// ---- the preview's tracking

void selectTextureTool() {
  // Does nothing if the tool is already active, so repeated clicks on the preview or banner do not
  // select it again.
  MottlexPlugin* p = plugin();
  if (p == nullptr || sAITool == nullptr || p->toolActive[static_cast<size_t>(ToolId::Texture)])
    return;
  if (HostToolHandle tool = p->tool(ToolId::Texture).handle) sAITool->SetSelectedTool(tool);
}

// The full pixels of the entry for panning, decoded once per panned texture.
bool cachePixels(TextureLibraryEntry& e) {
  // The hit test is by address, which is why every place that may replace or change entries has to
  // reset cachedEntry. On a miss, the entry's own pixelCache is copied if it has one; otherwise
  // the file is decoded.
  if (gPreview.cachedEntry == &e && !gPreview.pixels.empty()) return true;
  gPreview.cachedEntry = &e;
  gPreview.pixels.clear();
  if (!e.pixelCache.empty()) {
    gPreview.pixels = e.pixelCache;
    return true;
  }
  if (!e.file) return false;
  // Decoding into a scratch entry keeps the library's entry untouched. If the file now has another
  // size, the result is false and no pan starts, because the drag code computes with the entry's
  // width and height.
  TextureLibraryEntry scratch;  // the decode's size, checked against the entry's
  return loadTextureImage(e.file->get(), scratch, false, false, gPreview.pixels) &&
         scratch.width == e.width && scratch.height == e.height;
}

void setCursor(ADMItemRef i, int32_t cursor) {
  admItemSuite->SetCursorID(i, admItemSuite->GetPluginRef(i), cursor);
}

// Tests the bottom strip first, then one side. With left set, column 29 is inside and column 30 is
// outside.
bool inCorner(ADMPoint at, bool left) {
  return at.v >= kCornerEdge && (left ? at.h < kCornerSquare : at.h >= kCornerEdge);
}

// A press decides what the gesture is, drags act only for a pan, and the release carries out the
// star or magnifier click. All paths end in DefaultTrack, whose result is returned.
ADMBoolean trackPreview(ADMItemRef previewItem, ADMTrackerRef tracker) {
  MottlexPlugin* p = plugin();
  if (p == nullptr) return admItemSuite->DefaultTrack(previewItem, tracker);
  AppContextScope context(p->pluginRef);
  ADMPoint at{0, 0};
  admTrackerSuite->GetPoint(tracker, &at);
  TextureLibraryEntry* e = currentEntry();
  const bool big = e != nullptr && !isSmall(*e);
  switch (admTrackerSuite->GetAction(tracker)) {
    case kEntered:
    case kLeft:
      gPreview.hovered = admTrackerSuite->GetAction(tracker) == kEntered;
      admItemSuite->Invalidate(previewItem);
      break;
    case kPressed:
      // Comes before the test for an entry, so a click on the preview picks the tool even when
      // there is no texture to act on.
      selectTextureTool();
      gPreview.starPressed = gPreview.magnifierPressed = gPreview.panning = false;
      if (e == nullptr) break;
      // The star works for small textures too, while the magnifier and panning need a big one.
      // Panning is also limited to the crop view, since the fit view has no crop origin to move.
      if (at.h <= 29 && at.v >= kCornerEdge) gPreview.starPressed = true;
      else if (big && at.h >= kCornerEdge && at.v >= kCornerEdge) gPreview.magnifierPressed = true;
      if (gPreview.starPressed || gPreview.magnifierPressed) {
        setCursor(previewItem, kFingerCursor);
      } else if (big && !p->prefs.thumbFit) {
        // If the full pixels cannot be had, panning stays false and the drags that follow are
        // ignored.
        gPreview.panning = cachePixels(*e);
        gPreview.pressPoint = at;
        gPreview.pressCropX = e->cropX;
        gPreview.pressCropY = e->cropY;
        setCursor(previewItem, kHandCursor);
      }
      break;
    case kDragged:
      // Each drag needs the pixels cached by the press and an existing crop thumbnail, because
      // that buffer is rewritten in place below.
      if (e == nullptr || !gPreview.panning || gPreview.starPressed || gPreview.magnifierPressed ||
          !ensureTextureThumbnails(*e))
        break;
      e->metadataChanged = true;
      setCursor(previewItem, kFistCursor);
      if (e->width > static_cast<uint32_t>(kThumbnailSide))
        e->cropX = gPreview.pressCropX + gPreview.pressPoint.h - at.h;
      if (e->height > static_cast<uint32_t>(kThumbnailSide))
        e->cropY = gPreview.pressCropY + gPreview.pressPoint.v - at.v;
      // Clamped after the subtraction and before the thumbnail is built, as the pointer can travel
      // further than the texture reaches. The press values stay unclamped, so the picture does not
      // slip against the pointer after an overshoot.
      e->cropX = clampCropOrigin(e->cropX, e->width);
      e->cropY = clampCropOrigin(e->cropY, e->height);
      // The 2 or 4 must agree with the layout of the cached pixels, which differs between grey and
      // colour entries.
      buildTextureThumbnail(gPreview.pixels.data(), static_cast<int32_t>(e->width),
                            static_cast<int32_t>(e->height), e->grey ? 2 : 4, e->cropX, e->cropY,
                            e->cropThumbnail.data());
      admItemSuite->Invalidate(previewItem);
      break;
    case kReleased:
      gPreview.panning = false;
      // The click counts by where it began: the flag from the press decides, not the point of
      // release.
      if (e != nullptr && gPreview.starPressed) {
        e->favourite = !e->favourite;
        TextureLibraryState& l = textureLibrary();
        // Taking the star away while the favourites are shown removes the texture from the visible
        // set. The visibility flags are updated first, then another current texture can be chosen,
        // then its name is saved and the lists rebuilt. In other categories a redraw of the star
        // is enough.
        if (!e->favourite && l.categoryFilter == l.favouritesName) {
          updateTextureVisibility(l);
          keepCurrentTextureValid(l);
          rememberCurrentName();
          refreshTextureLibraryView(true);
        }
      } else if (gPreview.magnifierPressed) {
        // Fit or crop is a preference, not a property of the entry, so the switch holds for all
        // textures.
        p->prefs.thumbFit = !p->prefs.thumbFit;
      }
      if (gPreview.starPressed || gPreview.magnifierPressed) {
        // The flags are still set at this point, so a finished click gets its cursor and redraw;
        // they are cleared only afterwards.
        setCursor(previewItem, kFingerCursor);
        admItemSuite->Invalidate(previewItem);
      }
      gPreview.starPressed = gPreview.magnifierPressed = false;
      break;
    case kMoved:
      if (big && (inCorner(at, true) || inCorner(at, false))) setCursor(previewItem, kFingerCursor);
      else if (big && !p->prefs.thumbFit) setCursor(previewItem, kHandCursor);
      break;
    default: break;
  }
  return admItemSuite->DefaultTrack(previewItem, tracker);
}

// ---- the items' commands

void afterFilterChange() {
  // The order matters. The visibility flags are derived from the filter, the current texture is
  // then checked against those flags, and the list and its selection are built from both. Filling
  // the list earlier would show the previous filter's textures.
  TextureLibraryState& l = textureLibrary();
  storeFilter();
  updateTextureVisibility(l);
  keepCurrentTextureValid(l);
  rememberCurrentName();
  fillTextureList();
  selectCurrentTextureInList();
  selectCurrentCategory();
  enableTextureNavigation();
  refreshTexturePanelThumbnail();
}

void afterStep() {
  // The cached pixels belong to the texture that was current before the step. They are dropped so
  // that they do not stay in use for a texture no longer shown.
  gPreview.cachedEntry = nullptr;
  gPreview.pixels.clear();
  rememberCurrentName();
  // Looks currentIndex up again from the digest and name. A step must therefore have changed those
  // two; changing the index alone would be undone here.
  updateCurrentTextureState();
  selectCurrentTextureInList();
  refreshTexturePanelThumbnail();
}

// The panel's current record takes an effect's whole record: its texture becomes the
// library's current one.
void takeRecordOf(const TextureEditor& editor) {
  // The index becomes negative when the library does not hold the effect's texture under that
  // digest and name. That is a normal state: the record stays current and the panel shows it as
  // missing or mismatched.
  TextureLibraryState& l = textureLibrary();
  textureToolState().panelRecord = editor.record;
  l.currentDigest = editor.record.hash;
  l.currentName = editor.record.name;
  l.currentName.back() = 0;
  l.currentIndex = findLibraryTexture(l, l.currentDigest, l.currentName.data());
  rememberCurrentName();
}

// Alt opens the Texture Manager; otherwise the import starts unless one runs.
void runImport(MottlexPlugin& p, bool alt) {
  // With Alt held, nothing happens if there is no Texture Manager hook; it does not fall back to
  // importing.
  if (alt) {
    if (p.hooks.openTextureManager) p.hooks.openTextureManager();
  } else if (p.hooks.importTextures && !textureLibrary().libraryBusy) {
    p.hooks.importTextures();
  }
}

bool documentOpen() {
  // A missing document list suite and a failing call both count as no open document.
  int32_t count = 0;
  return sAIDocumentList != nullptr && sAIDocumentList->Count(&count) == 0 && count > 0;
}

void handleTexturePanelCommand(ADMItemRef commandItem, ADMNotifierRef notifier) {
  // The default handling runs first so that the values and active entries read below are the new
  // ones.
  admItemSuite->DefaultNotify(commandItem, notifier);
  MottlexPlugin* p = plugin();
  if (p == nullptr) return;
  AppContextScope context(p->pluginRef);
  TextureLibraryState& l = textureLibrary();
  switch (admItemSuite->GetID(commandItem)) {
    case item::kGray:
    case item::kColor: {
      const bool gray = admItemSuite->GetID(commandItem) == item::kGray;
      const bool on = admItemSuite->GetBooleanValue(commandItem) != 0;
      (gray ? l.showGrey : l.showColour) = on;
      // Gray and Color cannot both be off, as that would match nothing. If only Gray is on and the
      // user clears it, Color is switched on in the state and in its check box.
      if (!on) {
        (gray ? l.showColour : l.showGrey) = true;
        if (ADMItemRef other = itemOf(gray ? item::kColor : item::kGray))
          admItemSuite->SetBooleanValue(other, true);
      }
      afterFilterChange();
      break;
    }
    case item::kNonrepeating:
      l.showNonRepeating = admItemSuite->GetBooleanValue(commandItem) != 0;
      afterFilterChange();
      break;
    case item::kCategory: {
      ADMListRef list = admItemSuite->GetList(commandItem);
      ADMEntryRef chosen = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
      if (chosen == nullptr) break;
      TextureName text{};
      admEntrySuite->GetTextW(chosen, text.data(), static_cast<int32_t>(text.size()));
      text.back() = 0;
      if (text[0] == 0) {  // the separator is no category
        // The popup already shows the empty entry as chosen, so the selection is put back to the
        // filter still in force.
        selectCurrentCategory();
        break;
      }
      l.categoryFilter = text;
      afterFilterChange();
      break;
    }
    case item::kPrevious:
    case item::kNext:
      // The same limit of two as in enableTextureNavigation: with one visible texture there is
      // nowhere to step to.
      if (visibleTextureCount(l) < 2) break;
      if (admItemSuite->GetID(commandItem) == item::kPrevious) stepToPreviousVisibleTexture(l);
      else stepToNextVisibleTexture(l);
      afterStep();
      break;
    case item::kList: {
      ADMListRef list = admItemSuite->GetList(commandItem);
      ADMEntryRef chosen = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
      if (chosen == nullptr) break;
      // The list holds only visible textures, so its position is an ordinal among those, not a
      // library index. Position 2 means the third visible texture. A position past the visible
      // count falls back to library index 0.
      const int32_t index = admEntrySuite->GetIndex(chosen);
      const size_t count = visibleTextureCount(l);
      makeTextureCurrent(l, index >= 0 && static_cast<size_t>(index) < count
                                ? nthVisibleTexture(l, static_cast<size_t>(index))
                                : 0);
      afterStep();
      break;
    }
    case item::kAdd:
    case item::kReplace:
    case item::kReset:
    case item::kRemove:
    case item::kImport: {
      // Indexed by id - item::kAdd below, so the IDs of Add, Replace, Reset and Remove must follow
      // one another in this order. Import is handled before the array is used.
      const std::function<void(bool)>* commands[] = {&p->hooks.addTexture, &p->hooks.replaceTexture,
                                                     &p->hooks.resetTexture,
                                                     &p->hooks.removeTexture};
      const bool alt = qxshared::panelitems::altKeyDown();
      const int32_t id = admItemSuite->GetID(commandItem);
      if (id == item::kImport) {
        runImport(*p, alt);
        break;
      }
      // Replace, Reset and Remove act on the Texture tool's current target only.
      if (id != item::kAdd && textureToolState().current() == nullptr) break;
      if (const std::function<void(bool)>& command = *commands[id - item::kAdd]) command(alt);
      break;
    }
    case item::kCurrent: {
      TextureToolState& tool = textureToolState();
      TextureToolTarget* target = tool.current();
      ADMListRef list = admItemSuite->GetList(commandItem);
      ADMEntryRef chosen = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
      if (target == nullptr || chosen == nullptr) break;
      // The index that fillCurrentTexturePopup stored with the entry. It is checked against the
      // editors because the target may have changed since the popup was filled.
      const int32_t index = static_cast<int32_t>(admEntrySuite->GetUserData(chosen));
      if (index < 0 || static_cast<size_t>(index) >= target->editors.size()) break;
      // Set before target->current() is called, as that is meant to give the newly chosen editor.
      // Its record then becomes the panel's, and the annotation and buttons are refreshed from it.
      target->currentEditor = index;
      takeRecordOf(*target->current());
      if (p->hooks.redrawTextureAnnotation) p->hooks.redrawTextureAnnotation();
      updateCurrentTextureState();
      break;
    }
    default: break;
  }
}

// ---- the panel's menu

constexpr int32_t kHideAll = 0, kShowAll = 1, kRemoveAll = 2, kImport = 4, kConvert = 5,
                  kManager = 7, kFindReplace = 8, kPackage = 10, kPreferences = 12;

bool selectionHasTextureEffect() {
  MottlexPlugin* p = plugin();
  return p != nullptr && p->hooks.selectionHasTextureEffect && p->hooks.selectionHasTextureEffect();
}

// Sets the enabled states on the press, before DefaultTrack handles it, so that the menu opens
// with states that fit the present document and selection.
ADMBoolean updateTexturePanelMenu(ADMItemRef menuItem, ADMTrackerRef tracker) {
  MottlexPlugin* p = plugin();
  ADMListRef list = admItemSuite->GetList(menuItem);
  if (p != nullptr && list != nullptr && admTrackerSuite->GetAction(tracker) == kPressed) {
    AppContextScope context(p->pluginRef);
    const bool textured = selectionHasTextureEffect();
    // Lies in the order of menu positions 0 to 2, which the loop uses as its index.
    const std::function<void()>* commands[] = {
        &p->hooks.hideTextureEffects, &p->hooks.showTextureEffects, &p->hooks.removeTextureEffects};
    for (int32_t i = kHideAll; i <= kRemoveAll; ++i)
      if (ADMEntryRef entry = admListSuite->IndexEntry(list, i))
        admEntrySuite->Enable(entry, textured && static_cast<bool>(*commands[i]));
    // A command that is not in the module yet stays disabled.
    const bool open = documentOpen();
    // An open document is tested first so that the hooks asking about its contents are not called
    // without one.
    const bool raster = open && p->hooks.selectionHasRaster && p->hooks.selectionHasRaster();
    const bool used =
        open && p->hooks.documentTextureDigests && !p->hooks.documentTextureDigests(false).empty();
    // Pairs of menu position and enabled state. Positions not named by a constant, such as 3 and
    // 6, keep the state they have.
    const std::pair<int32_t, bool> entries[] = {
        {kImport, static_cast<bool>(p->hooks.importTextures)},
        {kConvert, raster && p->hooks.convertRasterArt},
        {kManager, static_cast<bool>(p->hooks.openTextureManager)},
        {kFindReplace, used && p->hooks.runFindReplaceDialog},
        {kPackage, open && p->hooks.packageTextures},
        {kPreferences, static_cast<bool>(p->hooks.openTexturePreferences)}};
    for (const auto& [i, on] : entries)
      if (ADMEntryRef entry = admListSuite->IndexEntry(list, i)) admEntrySuite->Enable(entry, on);
  }
  return admItemSuite->DefaultTrack(menuItem, tracker);
}

void handleTexturePanelMenu(ADMItemRef menuItem, ADMNotifierRef notifier) {
  // Other notifications from the menu item must not run a command; only a choice made by the user
  // does.
  if (admNotifierSuite->IsNotifierType(notifier, qxshared::panelitems::kUserChanged) == 0) return;
  MottlexPlugin* p = plugin();
  ADMListRef list = admItemSuite->GetList(menuItem);
  ADMEntryRef chosen = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  if (p == nullptr || chosen == nullptr) return;
  AppContextScope context(p->pluginRef);
  // Most cases only pick a hook, which is called once after the switch. Import, Find and Replace
  // and Preferences do their own work and leave this null, so the function returns after them.
  const std::function<void()>* command = nullptr;
  switch (admEntrySuite->GetIndex(chosen)) {
    case kHideAll: command = &p->hooks.hideTextureEffects; break;
    case kShowAll: command = &p->hooks.showTextureEffects; break;
    case kRemoveAll: command = &p->hooks.removeTextureEffects; break;
    case kImport: runImport(*p, false); break;
    case kConvert: command = &p->hooks.convertRasterArt; break;
    case kManager: command = &p->hooks.openTextureManager; break;
    case kFindReplace: openTextureReplaceDialog(); break;
    case kPackage: command = &p->hooks.packageTextures; break;
    case kPreferences: {
      if (!p->hooks.openTexturePreferences) break;
      // Kept from before the dialog, because placements are recomputed only if the padding grew.
      // From 2 to 3 they are recomputed; from 3 to 2 they are not.
      const double padding = p->prefs.paddingValue;
      if (p->hooks.openTexturePreferences() && p->prefs.paddingValue > padding)
        refreshTexturePlacements();
      break;
    }
    default: break;
  }
  if (command == nullptr || !*command) return;
  (*command)();
  // Hide, Show and Remove are recorded as the actions of codes 2 to 4.
  const int32_t index = admEntrySuite->GetIndex(chosen);
  // Only the first three positions are recorded: Hide at 0 gives code 2, Show at 1 gives 3 and
  // Remove at 2 gives 4.
  if (index >= kHideAll && index <= kRemoveAll) p->recordCommand(index + 2);
}

// ---- building

struct PanelItem {
  int32_t id;
  const char* type;
  // Measured as if the panel had no banner row; buildTexturePanel moves each rectangle down by
  // that row's height.
  ADMRect rect;
  const char* text;
  const char* tip;
  // 0 means that no picture is set. Import has a normal picture but no disabled one.
  int32_t picture, disabledPicture;
  // Whether the item reports to handleTexturePanelCommand. The drawn items are false here and get
  // their procedures one by one in buildTexturePanel.
  bool notifies;
};

// The mismatch item lies across the kind, size and repetition texts: it spans 27 to 213 and 380 to
// 398, they span 8 to 234 and 383 to 396. Only one of the two groups may be visible, which
// showTextureMismatchItems sees to.
constexpr PanelItem kItems[] = {
    {item::kAdd,
     kPictureButton,
     {8, 8, 42, 42},
     nullptr,
     "Add a new texture to the selected objects (Alt-click to retain parameters)",
     2620,
     2622,
     true},
    {item::kReplace,
     kPictureButton,
     {55, 8, 89, 42},
     nullptr,
     "Replace the current texture with the selected texture",
     2624,
     2626,
     true},
    {item::kReset,
     kPictureButton,
     {102, 8, 136, 42},
     nullptr,
     "Reset the current texture to its default parameters (Alt-click to reset all textures)",
     2628,
     2630,
     true},
    {item::kRemove,
     kPictureButton,
     {149, 8, 183, 42},
     nullptr,
     "Remove the current texture (Alt-click to remove all textures)",
     2632,
     2634,
     true},
    {item::kImport,
     kPictureButton,
     {196, 8, 230, 42},
     nullptr,
     "Import new textures (Alt-click to open the Texture Manager)",
     2636,
     0,
     true},
    {item::kGray, kind::kCheck, {8, 56, 53, 70}, "Gray", nullptr, 0, 0, true},
    {item::kColor, kind::kCheck, {59, 56, 107, 70}, "Color", nullptr, 0, 0, true},
    {item::kNonrepeating, kind::kCheck, {113, 56, 201, 70}, "Nonrepeating", nullptr, 0, 0, true},
    {10, kind::kStatic, {8, 80, 58, 92}, "Category:", nullptr, 0, 0, false},
    {item::kCategory, kScrolling, {61, 75, 232, 96}, nullptr, nullptr, 0, 0, true},
    {item::kMatched, kind::kUser, {8, 105, 232, 117}, nullptr, nullptr, 0, 0, false},
    {item::kPrevious,
     kPictureButton,
     {6, 126, 26, 147},
     nullptr,
     "Select previous matching texture",
     2603,
     2607,
     true},
    {item::kNext,
     kPictureButton,
     {214, 126, 234, 147},
     nullptr,
     "Select next matching texture",
     2605,
     2609,
     true},
    {item::kList, kScrolling, {28, 126, 212, 147}, nullptr, nullptr, 0, 0, true},
    {item::kPreview, kind::kUser, {8, 153, 232, 377}, nullptr, nullptr, 0, 0, false},
    {item::kKind, kind::kUser, {8, 383, 79, 396}, nullptr, nullptr, 0, 0, false},
    {item::kSize, kind::kUser, {79, 383, 163, 396}, nullptr, nullptr, 0, 0, false},
    {item::kRepetition, kind::kUser, {163, 383, 234, 396}, nullptr, nullptr, 0, 0, false},
    {item::kMismatch, kind::kUser, {27, 380, 213, 398}, nullptr, nullptr, 0, 0, false},
    {6, kFrame, {8, 48, 232, 50}, nullptr, nullptr, 0, 0, false},
    {21, kFrame, {8, 401, 232, 403}, nullptr, nullptr, 0, 0, false},
    {item::kCurrentLabel,
     kind::kStatic,
     {8, 414, 90, 426},
     "Current Texture:",
     nullptr,
     0,
     0,
     false},
    {item::kCurrent, kScrolling, {90, 409, 233, 430}, nullptr, nullptr, 0, 0, true},
};

ADMBoolean trackBanner(ADMItemRef bannerItem, ADMTrackerRef tracker) {
  if (admTrackerSuite->GetAction(tracker) == kPressed) selectTextureTool();
  return admItemSuite->DefaultTrack(bannerItem, tracker);
}

void onPanelNotify(ADMDialogRef panel, ADMNotifierRef notifier) {
  admDialogSuite->DefaultNotify(panel, notifier);
  // Reacts only to a change of the panel's own bounds. A notification that carries an item comes
  // from inside the panel and is left to the default handling.
  if (admNotifierSuite->IsNotifierType(notifier, qxshared::panelitems::kBoundsChanged) == 0 ||
      admNotifierSuite->GetItem(notifier) != nullptr)
    return;
  if (MottlexPlugin* p = plugin()) qxshared::onPanelBoundsChanged(panel, p->suitePrefs.helpButtons);
}

// Without the hook, nothing counts as targeted. The states come from the tool alone; whether the
// library holds the texture and whether a command exists is added by the callers.
TexturePanelButtonStates currentButtonStates(const MottlexPlugin& p) {
  const bool targeted = p.hooks.anyObjectTargeted && p.hooks.anyObjectTargeted();
  return texturePanelButtonStates(targeted, p.toolActive[static_cast<size_t>(ToolId::Texture)],
                                  textureToolState());
}

// Add, Replace and Reset put the current texture on art: without it in the library they
// have nothing to put. A command that is not in the module yet keeps its button disabled.
void enableTextureEffectButtons() {
  MottlexPlugin* p = plugin();
  if (gPanel == nullptr || p == nullptr) return;
  const TexturePanelButtonStates on = currentButtonStates(*p);
  // Relies on currentIndex being up to date, so updateCurrentTextureState and
  // updateTexturePanelButtons settle it before calling this. Remove is not among these buttons
  // because it needs no texture from the library.
  const bool found = textureLibrary().currentIndex >= 0;
  enableItem(item::kAdd, found && on.add && p->hooks.addTexture);
  enableItem(item::kReplace, found && on.replace && p->hooks.replaceTexture);
  enableItem(item::kReset, found && on.reset && p->hooks.resetTexture);
}

void onPanelDestroyed(ADMDialogRef) {
  gPanel = nullptr;
  // Drops the cached pixels with the panel, and also the hover and press flags, so that a panel
  // opened later starts clean.
  gPreview = PreviewState{};
}

}  // namespace

ADMDialogRef texturePanel() { return gPanel; }

// Fails only when there is no plugin. An item that cannot be created is skipped, and the later
// lookups then find null and leave its setup out.
ADMErr buildTexturePanel(ADMDialogRef panel) {
  MottlexPlugin* p = plugin();
  if (p == nullptr) return hosterr::kCantHappen;
  // Must be set before the first itemOf call below, which would otherwise find nothing and leave
  // the items without their procedures.
  gPanel = panel;
  HostPluginRef ref = admDialogSuite->GetPluginRef(panel);
  const bool banners = p->suitePrefs.panelBanners;
  // The vertical offset that all rows and the panel's height are moved by. If it were 20, the Add
  // button at 8 to 42 would be placed at 28 to 62.
  const int32_t a = qxshared::panelitems::createBannerRow(
      panel, kProductIdentifier, kTexturePanelTopic, kTexturePanelWidth, banners,
      p->suitePrefs.helpButtons, trackBanner);
  for (const PanelItem& row : kItems) {
    const ADMRect r{row.rect.left, row.rect.top + a, row.rect.right, row.rect.bottom + a};
    ADMItemRef i = admDialogSuite->CreateItem(panel, row.id, row.type, &r, nullptr, 0, 0);
    if (i == nullptr) continue;
    if (row.text != nullptr) admItemSuite->SetText(i, row.text);
    if (row.tip != nullptr) admItemSuite->SetTipString(i, row.tip);
    if (row.picture != 0) admItemSuite->SetPictureID(i, row.picture, nullptr);
    if (row.disabledPicture != 0)
      admItemSuite->SetDisabledPictureID(i, row.disabledPicture, nullptr);
    if (row.notifies) admItemSuite->SetNotifyProc(i, handleTexturePanelCommand);
  }
  if (ADMItemRef preview = itemOf(item::kPreview)) {
    admItemSuite->SetDrawProc(preview, drawPreview);
    admItemSuite->SetTrackProc(preview, trackPreview);
    admItemSuite->SetMask(preview, kPreviewMask);
  }
  for (int32_t id : {item::kMatched, item::kKind, item::kSize, item::kRepetition})
    if (ADMItemRef status = itemOf(id)) admItemSuite->SetDrawProc(status, drawStatus);
  if (ADMItemRef mismatch = itemOf(item::kMismatch)) {
    admItemSuite->SetDrawProc(mismatch, drawMismatch);
    admItemSuite->SetTrackProc(mismatch, trackMismatch);
    admItemSuite->SetMask(mismatch, kMismatchMask);
  }
  // Hidden from the start, since it would otherwise cover the three status texts.
  showItem(item::kMismatch, false);
  if (ADMItemRef category = itemOf(item::kCategory))
    if (ADMListRef list = admItemSuite->GetList(category))
      admListSuite->SetMenuID(list, ref, kCategoryMenu, nullptr);
  takeFilterFromPreferences(*p);
  const std::pair<int32_t, bool> checks[] = {{item::kGray, p->prefs.includeGray},
                                             {item::kColor, p->prefs.includeColor},
                                             {item::kNonrepeating, p->prefs.includeNR}};
  for (const auto& [id, on] : checks)
    if (ADMItemRef check = itemOf(id)) admItemSuite->SetBooleanValue(check, on);
  // Either hook is enough, because the same button imports on a plain click and opens the Texture
  // Manager on an Alt-click.
  enableItem(item::kImport, p->hooks.importTextures || p->hooks.openTextureManager);
  updateTexturePanelButtons();
  // This item has no row in kItems. If the panel has none, the whole menu setup is skipped.
  if (ADMItemRef menu = itemOf(item::kMenu)) {
    admItemSuite->SetNotifyProc(menu, handleTexturePanelMenu);
    admItemSuite->SetTrackProc(menu, updateTexturePanelMenu);
    if (ADMListRef list = admItemSuite->GetList(menu))
      admListSuite->SetMenuID(list, ref, kPanelMenu, nullptr);
  }
  admDialogSuite->SetNotifyProc(panel, onPanelNotify);
  admDialogSuite->SetDestroyProc(panel, onPanelDestroyed);
  qxshared::panelitems::setPanelIconPicture(panel, banners ? 8603 : 8103);
  // The lowest row of kItems ends at 430, so 436 leaves 6 units below it.
  const ADMRect local{0, 0, kTexturePanelWidth, a + 436};
  admDialogSuite->SetLocalRect(panel, &local);
  // The library is loaded after the panels are made: its view is filled then.
  enableTextureNavigation();
  return 0;
}

void fillCategoryPopup() {
  ADMListRef list = listOf(item::kCategory);
  if (list == nullptr) return;
  TextureLibraryState& l = textureLibrary();
  // Validation can change the filter, so the result is stored at once and the preferences do not
  // keep a category that was rejected.
  validateCategoryFilter(l);
  storeFilter();
  const std::vector<TextureName> categories = libraryCategories(l);
  while (admListSuite->NumberOfEntries(list) > 4) admListSuite->RemoveEntry(list, 4);
  for (size_t i = 0; i < categories.size(); ++i) {
    // The first four entries come from the category menu resource and stay. The loop above removes
    // at index 4 until only they are left, so library category 0 goes to position 4, category 1 to
    // position 5, and so on.
    const int32_t position = static_cast<int32_t>(4 + i);
    ADMEntryRef e = admListSuite->InsertEntry(list, position);
    if (e == nullptr) continue;
    admEntrySuite->SetID(e, position);
    admEntrySuite->SetTextW(e, categories[i].data());
    admEntrySuite->SetUserData(e, static_cast<intptr_t>(i));
  }
}

// Rebuilds the list from the visibility flags, so updateTextureVisibility has to run first after a
// filter change. The selection is lost with the old entries, and callers restore it afterwards.
void fillTextureList() {
  ADMListRef list = listOf(item::kList);
  if (list == nullptr) return;
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
  const TextureLibraryState& l = textureLibrary();
  int32_t position = 0;
  for (size_t i = 0; i < l.entries.size(); ++i) {
    if (l.entries[i]->visible == 0) continue;
    ADMEntryRef e = admListSuite->InsertEntry(list, position);
    if (e == nullptr) continue;
    // The position advances only for an entry that was inserted, so the list has no gaps. With
    // visibility 1, 0, 1 the positions are 0 and 1 while the stored library indices are 0 and 2.
    admEntrySuite->SetID(e, position++);
    admEntrySuite->SetTextW(e, l.entries[i]->name.data());
    admEntrySuite->SetUserData(e, static_cast<intptr_t>(i));
  }
}

void selectCurrentTextureInList() {
  ADMListRef list = listOf(item::kList);
  if (list == nullptr) return;
  const TextureLibraryState& l = textureLibrary();
  // Digest and name must both match, so a texture that only shares the name is not shown as
  // selected. One that is in the library but filtered out has no position, and the selection then
  // stays as it was.
  if (findLibraryTexture(l, l.currentDigest, l.currentName.data()) >= 0) {
    const int32_t position = visiblePositionOfName(l, l.currentName.data());
    if (position >= 0) selectOnly(list, position);
  } else {
    selectOnly(list, -1);
  }
  invalidateItem(item::kList);
}

void selectCurrentCategory() {
  invalidateItem(item::kMatched);
  ADMListRef list = listOf(item::kCategory);
  if (list == nullptr) return;
  const TextureLibraryState& l = textureLibrary();
  const int32_t n = admListSuite->NumberOfEntries(list);
  // Falls back to the first entry when the filter's category is not in the popup.
  int32_t found = 0;
  for (int32_t i = 0; i < n; ++i) {
    // Zeroed for each entry because the comparison below covers the whole array, not just the text
    // up to its end.
    TextureName text{};
    admEntrySuite->GetTextW(admListSuite->IndexEntry(list, i), text.data(), kTextureNameUnits);
    text.back() = 0;
    if (text == l.categoryFilter) {
      found = i;
      break;
    }
  }
  selectOnly(list, found);
}

void enableTextureNavigation() {
  const size_t visible = visibleTextureCount(textureLibrary());
  // Stepping needs two visible textures, while the list is already useful with one.
  enableItem(item::kPrevious, visible >= 2);
  enableItem(item::kNext, visible >= 2);
  enableItem(item::kList, visible >= 1);
}

void showTextureMismatchItems(bool mismatch) {
  // The two groups share the same strip of the panel, so they are switched in opposite directions
  // together.
  for (int32_t id : {item::kKind, item::kSize, item::kRepetition}) showItem(id, !mismatch);
  showItem(item::kMismatch, mismatch);
  updatePanel();
}

// Ties the panel to the digest and name in the library state. If the library lacks that texture,
// the list is deselected and a mismatch may be offered; if it has it, the filter is opened as far
// as needed to show it.
void updateCurrentTextureState() {
  if (gPanel == nullptr) return;
  TextureLibraryState& l = textureLibrary();
  l.currentIndex = findLibraryTexture(l, l.currentDigest, l.currentName.data());
  enableTextureEffectButtons();
  if (l.currentIndex < 0) {
    selectOnly(listOf(item::kList), -1);
    showTextureMismatchItems(currentTextureMismatched());
  } else {
    showTextureMismatchItems(false);
    const TextureLibraryEntry& e = *l.entries[static_cast<size_t>(l.currentIndex)];
    if (e.visible == 0) {
      // Only the switches that can hide this texture are given. For a grey, nonrepeating one these
      // are Gray and Nonrepeating, and Color stays as the user left it.
      const std::pair<int32_t, bool*> switches[] = {
          {item::kGray, e.grey ? &l.showGrey : nullptr},
          {item::kColor, e.grey ? nullptr : &l.showColour},
          {item::kNonrepeating, e.repeating ? nullptr : &l.showNonRepeating}};
      for (const auto& [id, flag] : switches) {
        if (flag == nullptr || *flag) continue;
        *flag = true;
        if (ADMItemRef check = itemOf(id)) admItemSuite->SetBooleanValue(check, true);
      }
      // The chosen category may not contain the texture, so the filter goes back to all. The
      // change is stored, the flags recomputed and the list refilled before the selection below
      // looks for a position.
      l.categoryFilter = l.allName;
      storeFilter();
      updateTextureVisibility(l);
      fillTextureList();
    }
    selectCurrentTextureInList();
    selectCurrentCategory();
    enableTextureNavigation();
  }
  invalidateItem(item::kPreview);
}

void refreshTexturePanelThumbnail() {
  for (int32_t id : {item::kPreview, item::kMatched, item::kKind, item::kSize, item::kRepetition})
    invalidateItem(id);
  updatePanel();
}

// The category popup comes first because filling it validates the filter that the visibility flags
// depend on. With followCurrent set, the filter may then be widened to show the current texture;
// without it the user's filter stays as it is.
void refreshTextureLibraryView(bool followCurrent) {
  if (gPanel == nullptr) return;
  TextureLibraryState& l = textureLibrary();
  fillCategoryPopup();
  updateTextureVisibility(l);
  fillTextureList();
  selectCurrentTextureInList();
  enableTextureNavigation();
  selectCurrentCategory();
  if (followCurrent) updateCurrentTextureState();
  refreshTexturePanelThumbnail();
}

void updateTexturePanelButtons() {
  MottlexPlugin* p = plugin();
  if (gPanel == nullptr || p == nullptr) return;
  TextureToolState& tool = textureToolState();
  const TexturePanelButtonStates on = currentButtonStates(*p);
  // The current effect's texture becomes current first: the buttons follow it.
  if (on.currentRow)
    if (const TextureEditor* current = tool.current()->current()) takeRecordOf(*current);
  enableTextureEffectButtons();
  enableItem(item::kRemove, on.remove && p->hooks.removeTexture);
  if (on.currentRow) {
    enableItem(item::kCurrentLabel, true);
    enableItem(item::kCurrent, true);
    // Comes after the enabling above on purpose: it fills the popup and then sets the final
    // enabled state from the entries.
    fillCurrentTexturePopup();
    showTextureMismatchItems(currentTextureMismatched());
  } else {
    enableItem(item::kCurrentLabel, false);
    enableItem(item::kCurrent, false);
    selectOnly(listOf(item::kCurrent), -1);
    showTextureMismatchItems(false);
  }
  updatePanel();
}

// Builds the popup in the order of currentTextureEntries and stores each index with its entry; the
// command handler reads it back as the editor to make current.
void fillCurrentTexturePopup() {
  ADMListRef list = listOf(item::kCurrent);
  if (list == nullptr) return;
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
  const CurrentTextureEntries entries = currentTextureEntries(textureToolState());
  for (size_t i = 0; i < entries.texts.size(); ++i) {
    ADMEntryRef e = admListSuite->InsertEntry(list, static_cast<int32_t>(i));
    if (e == nullptr) continue;
    admEntrySuite->SetID(e, static_cast<int32_t>(i));
    admEntrySuite->SetTextW(e, entries.texts[i].c_str());
    admEntrySuite->SetUserData(e, static_cast<intptr_t>(i));
  }
  selectOnly(list, entries.selected);
  enableItem(item::kCurrent, entries.enabled);
}

// Moves the selection without refilling, so it suits a change of the current effect while the set
// of effects stays the same.
void selectCurrentEffectInPopup() {
  selectOnly(listOf(item::kCurrent), currentTextureEntries(textureToolState()).selected);
}

void releaseUnusedTexturePixels() {
  MottlexPlugin* p = plugin();
  TextureLibraryState& l = textureLibrary();
  std::vector<TextureDigest> used;
  const bool open = documentOpen();
  if (open && p != nullptr && p->hooks.documentTextureDigests)
    used = p->hooks.documentTextureDigests(true);
  // Without the document's list every texture it might use keeps its pixels.
  if (open && (p == nullptr || !p->hooks.documentTextureDigests)) return;
  // The null list stands for no open document, which differs from an empty list: that one means a
  // document is open and reports no textures.
  for (size_t i : unusedTextureIndices(l, open ? &used : nullptr)) {
    TextureLibraryEntry& e = *l.entries[i];
    // The preview may hold its own copy of the same pixels, so it is dropped along with the
    // entry's. The next pan reads them from the file again.
    if (gPreview.cachedEntry == &e) {
      gPreview.cachedEntry = nullptr;
      gPreview.pixels = {};
    }
    e.pixelCache = {};
  }
}

// Goes through all editors of all targets, not just the current one, because the padding
// preference applies to each of them.
void refreshTexturePlacements() {
  MottlexPlugin* p = plugin();
  if (p == nullptr || !p->hooks.recomputeTexturePlacement) return;
  const TextureLibraryState& l = textureLibrary();
  TextureToolState& tool = textureToolState();
  for (size_t t = 0; t < tool.targets.size(); ++t) {
    for (size_t e = 0; e < tool.targets[t].editors.size(); ++e) {
      const TextureEffectParams& r = tool.targets[t].editors[e].record;
      const int32_t bound = findLibraryTexture(l, r.hash, r.name.data());
      // An effect whose texture is not in the library counts as not repeating, so it is recomputed
      // only if autocover is set. The handles are refreshed only when the recomputation reports
      // true.
      const bool repeating = bound >= 0 && l.entries[static_cast<size_t>(bound)]->repeating;
      if (!r.autocover && !repeating) continue;
      if (p->hooks.recomputeTexturePlacement(t, e) && p->hooks.refreshTextureHandleGeometry)
        p->hooks.refreshTextureHandleGeometry(t, e);
    }
  }
}

void openTextureReplaceDialog() {
  MottlexPlugin* p = plugin();
  if (p == nullptr || !p->hooks.runFindReplaceDialog) return;
  TextureLibraryState& l = textureLibrary();
  // Notifications the dialog's edits cause are not the user's: the library waits.
  l.libraryBusy = true;
  p->hooks.runFindReplaceDialog();
  // Cleared before the refresh below, so that the refresh does not itself find the library busy.
  // While it is set, runImport starts no import either.
  l.libraryBusy = false;
  if ((p->libraryRefreshPending || l.refreshPending) && p->hooks.refreshTextureLibrary)
    p->hooks.refreshTextureLibrary();
  // The dialog may have changed effects, so the targets are rebuilt before the two updates that
  // read them.
  if (p->hooks.rebuildTextureToolTargets) p->hooks.rebuildTextureToolTargets();
  updateTexturePanelButtons();
  updateCurrentTextureState();
}

namespace {
// After the Texture Mismatch dialog changed effects: the tool's targets and the panel follow.
void afterMismatchOptions() {
  MottlexPlugin* p = plugin();
  if (p != nullptr && p->hooks.rebuildTextureToolTargets) p->hooks.rebuildTextureToolTargets();
  updateTexturePanelButtons();
  updateCurrentTextureState();
}
}  // namespace

// Wraps hooks that are already installed: each lambda takes over the earlier handler and runs it
// first, then updates the panel from the state that handler left. Call it after those handlers are
// set, as one assigned later would replace the wrapper.
void installTexturePanel(MottlexPlugin& plugin) {
  plugin.hooks.selectionChanged = [chained = std::move(plugin.hooks.selectionChanged)] {
    if (chained) chained();
    updateTexturePanelButtons();
  };
  plugin.hooks.textureToolChanged = [chained = std::move(plugin.hooks.textureToolChanged)] {
    if (chained) chained();
    TextureToolState& tool = textureToolState();
    // Done before the buttons are updated, so that they are not worked out from a target that is
    // gone.
    if (tool.targets.empty()) tool.currentTarget = -1;
    updateTexturePanelButtons();
    updateCurrentTextureState();
  };
  plugin.panel(PanelId::Texture).build = [](ADMDialogRef panel) {
    return buildTexturePanel(panel);
  };
  // The panel shows the library once it is loaded, and again after every refresh.
  plugin.hooks.loadTextureLibrary = [&plugin, load = std::move(plugin.hooks.loadTextureLibrary)] {
    // The saved filter goes into the library state before loading, so that the loaded entries meet
    // the user's filter and not the defaults.
    takeFilterFromPreferences(plugin);
    if (load) load();
    rememberCurrentName();
    // False keeps the saved filter after loading, even if it hides the current texture. A later
    // refresh passes true and may open the filter to show it.
    refreshTextureLibraryView(false);
  };
  plugin.hooks.refreshTextureLibrary = [refresh = std::move(plugin.hooks.refreshTextureLibrary)] {
    if (refresh) refresh();
    // The refresh may have replaced or removed the entry behind this pointer, and its pixels may
    // be different now.
    gPreview.cachedEntry = nullptr;
    gPreview.pixels.clear();
    rememberCurrentName();
    refreshTextureLibraryView(true);
  };
}

}  // namespace mottlex
