// The common options section of the adjuster dialogs: filled from the options, read back,
// its enabled states, the Basic/Advanced fold, the warning area and the dialog's
// remembered position. Items a layout lacks are skipped everywhere.
#include <array>
#include <cstdio>
#include <cstring>

#include "QXDM/ADMSuites.h"
#include "host/HostUISuites.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/SAdjustment.h"
#include "products/shared/adjust/SAdjustmentDlg.h"
#include "products/shared/adjust/SettingsManager.h"

namespace qxadjust {

namespace {

constexpr int32_t kPercentUnits = 6;

namespace opt {
// Most of these numbers fall in the 31 to 179 range that optionsDialog treats as a change calling
// for a new preview. The popup (29), the cluster (30), the centred item (180) and the warning
// items (285 to 287) lie outside it, so they leave the preview as it is. A new option item needs a
// number inside the range to invalidate the preview.
inline constexpr int32_t kView = 29, kCluster = 30, kFill = 32, kStroke = 33, kIgnoreSpots = 34,
                         kSafeExcludeBlack = 35, kSafeCMYK = 36, kConvertColorized = 37,
                         kBitmap = 38, kAutoRasterize = 39, kCMYKAppearance = 40, kOverprint = 42,
                         kOverprintSpots = 44, kOverprintColorized = 45, kIgnoreWhite = 51,
                         kIgnoreWhiteValue = 52, kIgnoreBlack = 53, kIgnoreBlackValue = 54,
                         kIgnorePureBlack = 55, kIgnorePureBlackValue = 56, kRichBlack = 57,
                         kRichBlackValue = 58, kRichBlackText = 59, kOverprintBlack = 60,
                         kOverprintBlackValue = 61, kOverprintBlackText = 62, kAccurate = 63,
                         kMaxStopsLabel = 64, kMaxStops = 65, kRichBlackSwatch = 66, kText = 67,
                         kEmbedLinked = 68, kWarningIcon = 285, kWarningCount = 286,
                         kWarningText = 287, kCentred = 180;
}  // namespace opt

// The check boxes and their fields, in reading order.
struct CheckField {
  int32_t item;
  // One field type for all boxes lets the same table drive both the filling and the reading loop.
  int32_t CommonAdjustmentOptions::*field;
};
// The size must match the number of rows. A spare row would be value-initialised to item 0 and a
// null member pointer, which both loops would dereference if a dialog had an item 0.
constexpr std::array<CheckField, 21> kChecks{{
    {opt::kFill, &CommonAdjustmentOptions::adjustFill},
    {opt::kStroke, &CommonAdjustmentOptions::adjustStroke},
    {opt::kSafeCMYK, &CommonAdjustmentOptions::safeCMYK},
    {opt::kCMYKAppearance, &CommonAdjustmentOptions::useCMYKAppearance},
    {opt::kIgnoreSpots, &CommonAdjustmentOptions::ignoreSpots},
    {opt::kEmbedLinked, &CommonAdjustmentOptions::embedLinked},
    {opt::kText, &CommonAdjustmentOptions::adjustText},
    {opt::kSafeExcludeBlack, &CommonAdjustmentOptions::safeCMYKignorePureBlack},
    {opt::kConvertColorized, &CommonAdjustmentOptions::convertColGrayImg},
    {opt::kBitmap, &CommonAdjustmentOptions::adjustBitmap},
    {opt::kAutoRasterize, &CommonAdjustmentOptions::autoRasterize},
    {opt::kOverprintSpots, &CommonAdjustmentOptions::overprintSpots},
    {opt::kOverprintColorized, &CommonAdjustmentOptions::overprintColGrayImg},
    {opt::kIgnoreWhite, &CommonAdjustmentOptions::ignoreWhite},
    {opt::kIgnoreBlack, &CommonAdjustmentOptions::ignoreBlack},
    {opt::kIgnorePureBlack, &CommonAdjustmentOptions::ignorePureBlack},
    {opt::kRichBlack, &CommonAdjustmentOptions::convertRichBlack},
    {opt::kRichBlackText, &CommonAdjustmentOptions::convertRichBlackText},
    {opt::kOverprintBlack, &CommonAdjustmentOptions::overprintPureBlack},
    {opt::kOverprintBlackText, &CommonAdjustmentOptions::overprintPureBlackText},
    {opt::kAccurate, &CommonAdjustmentOptions::accurateGradient},
}};

// The items only the Advanced view shows; the first two stay in both views, the first and
// the last mark the height of the foldable block.
constexpr std::array<int32_t, 27> kAdvancedItems = {40, 34, 37, 39, 42, 44, 45, 50, 51,
                                                    52, 53, 54, 55, 56, 57, 58, 59, 60,
                                                    61, 62, 79, 80, 81, 82, 63, 64, 65};

// A null dialog ends here, so the helpers built on this function need no test of their own for it.
ADMItemRef itemOf(ADMDialogRef dialog, int32_t number) {
  return dialog != nullptr ? admDialogSuite->GetItem(dialog, number) : nullptr;
}
void enable(ADMDialogRef dialog, int32_t number, bool on) {
  if (ADMItemRef i = itemOf(dialog, number)) admItemSuite->Enable(i, on ? 1 : 0);
}
void show(ADMDialogRef dialog, int32_t number, bool on) {
  if (ADMItemRef i = itemOf(dialog, number)) admItemSuite->Show(i, on ? 1 : 0);
}
// Gives -1 when the popup, its list or an active entry is missing. Callers compare with 0 or more,
// so -1 changes nothing in them.
int32_t activeEntry(ADMItemRef popup) {
  ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
  ADMEntryRef entry = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  return entry != nullptr ? admEntrySuite->GetIndex(entry) : -1;
}
// An index outside the list leaves the current selection alone, so a stored option value the popup
// has no entry for does no harm.
void selectEntry(ADMItemRef popup, int32_t index) {
  ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
  if (list == nullptr || index < 0 || index >= admListSuite->NumberOfEntries(list)) return;
  admEntrySuite->Select(admListSuite->IndexEntry(list, index), 1);
}
// Shifts opposite edges by the same amount, so the size stays. The item is not tested for null
// here; callers do that first.
void moveBy(ADMItemRef item, int32_t dx, int32_t dy) {
  ADMRect r{};
  admItemSuite->GetBoundsRect(item, &r);
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
  admItemSuite->SetBoundsRect(item, &r);
}

// The overprint removal's two boxes start under the overprint popup, keeping their spacing.
void arrangeOptionsSection(ADMDialogRef dialog) {
  ADMItemRef popup = itemOf(dialog, opt::kOverprint);
  ADMItemRef spots = itemOf(dialog, opt::kOverprintSpots);
  if (popup == nullptr || spots == nullptr) return;
  ADMRect p{}, s{};
  admItemSuite->GetBoundsRect(popup, &p);
  admItemSuite->GetBoundsRect(spots, &s);
  // With the popup's left at 40 and the boxes at 60 and 75, dx is -20 and the boxes land at 40 and
  // 55. A second run finds dx 0 and moves nothing.
  const int32_t dx = p.left - s.left;
  moveBy(spots, dx, 0);
  if (ADMItemRef colorized = itemOf(dialog, opt::kOverprintColorized)) moveBy(colorized, dx, 0);
}

// A layout's item 180 stands in the middle of the options cluster's height, the warning
// text ending where it begins.
void centreInCluster(ADMDialogRef dialog) {
  ADMItemRef centred = itemOf(dialog, opt::kCentred);
  ADMItemRef cluster = itemOf(dialog, opt::kCluster);
  if (centred == nullptr || cluster == nullptr) return;
  ADMRect c{}, r{};
  admItemSuite->GetBoundsRect(cluster, &c);
  admItemSuite->GetBoundsRect(centred, &r);
  // A cluster from 100 to 300 and an item 40 high give 100 + (200 - 40) / 2 = 180. The cluster
  // must have its final height by now, so this runs after any folding.
  const int32_t top = c.top + ((c.bottom - c.top) - (r.bottom - r.top)) / 2;
  moveBy(centred, 0, top - r.top);
  if (ADMItemRef text = itemOf(dialog, opt::kWarningText)) {
    ADMRect t{};
    admItemSuite->GetBoundsRect(text, &t);
    // The top edge stays, so this changes the text's height, which refreshOptionWarnings later
    // measures to decide how many paragraphs fit.
    t.bottom = top;
    admItemSuite->SetBoundsRect(text, &t);
  }
}

bool cmykDocument(const AdjustContext& context) {
  return context.documentColorModel == DocumentColorModel::Cmyk;
}

}  // namespace

// Puts the values in first, then the enabled states, then on the first call the layout, and ends
// in restoreDialogPosition, which refreshes the warnings on every call. The enabled states come
// from options and the document's colour model, not from the items.
int32_t SAdjustment::fillCommonOptionsDialog(AdjusterDialog dialog, bool first) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  const AdjustContext& ctx = context();
  for (const CheckField& c : kChecks)
    if (ADMItemRef i = itemOf(dialog, c.item))
      admItemSuite->SetBooleanValue(i, options.*c.field != 0 ? 1 : 0);
  // The option's value doubles as the popup's entry index, and readCommonOptionsFromDialog stores
  // the index straight back. The popup's entries must therefore keep the order of the overprint
  // constants.
  selectEntry(itemOf(dialog, opt::kOverprint), options.Overprint);
  if (dlg != nullptr) {
    // The options hold fractions and the sliders show percent, so 0.05 is passed as 5. The sliders
    // set up with 0.1 and 1 at the end are divided by 1000 when read back, those with 0 and 0 by
    // 100; changing one side calls for changing the other.
    dlg->setupSlider(opt::kIgnoreWhiteValue, options.ignoreWhiteValue * 100, 0, 10, kPercentUnits,
                     true, 0.1, 1);
    dlg->setupSlider(opt::kIgnoreBlackValue, options.ignoreBlackValue * 100, 90, 100, kPercentUnits,
                     true, 0.1, 1);
    dlg->setupSlider(opt::kRichBlackValue, options.convertRichBlackValue * 100, 90, 100,
                     kPercentUnits, true, 0.1, 1);
    dlg->setupSlider(opt::kIgnorePureBlackValue, options.ignorePureBlackValue * 100, 1, 100,
                     kPercentUnits, true, 0, 0);
    dlg->setupSlider(opt::kOverprintBlackValue, options.overprintPureBlackValue * 100, 1, 100,
                     kPercentUnits, true, 0, 0);
    dlg->bindSliderToEdit(opt::kMaxStops, 0, options.accurateGradientStops, 1, 100);
  }
  const bool cmyk = cmykDocument(ctx);
  enable(dialog, opt::kSafeCMYK, cmyk);
  enable(dialog, opt::kSafeExcludeBlack, options.safeCMYK != 0);
  enable(dialog, opt::kCMYKAppearance, cmyk);
  // Automatic rasterizing is offered when fills, strokes, text and bitmaps are all being adjusted;
  // clearing one of the four boxes disables it. optionsItemChanged applies the same test as
  // applyAll.
  enable(dialog, opt::kAutoRasterize,
         options.adjustFill && options.adjustStroke && options.adjustText && options.adjustBitmap);
  enable(dialog, opt::kConvertColorized, options.adjustBitmap != 0);
  enable(dialog, opt::kIgnoreWhiteValue, options.ignoreWhite != 0);
  enable(dialog, opt::kIgnoreBlackValue, options.ignoreBlack != 0);
  enable(dialog, opt::kIgnorePureBlackValue, options.ignorePureBlack != 0);
  enable(dialog, opt::kRichBlack, cmyk);
  for (int32_t n : {opt::kRichBlackSwatch, opt::kRichBlackValue, opt::kRichBlackText})
    enable(dialog, n, cmyk && options.convertRichBlack != 0);
  const bool overprintOptions =
      options.Overprint == overprint::kRemove || options.Overprint == overprint::kRemoveWhenWhite;
  enable(dialog, opt::kOverprintSpots, overprintOptions);
  enable(dialog, opt::kOverprintColorized, overprintOptions);
  enable(dialog, opt::kOverprintBlackValue, options.overprintPureBlack != 0);
  enable(dialog, opt::kOverprintBlackText, options.overprintPureBlack != 0);
  enable(dialog, opt::kMaxStopsLabel, options.accurateGradient != 0);
  enable(dialog, opt::kMaxStops, options.accurateGradient != 0);
  // The layout steps below work partly from current bounds. Folding in particular takes its height
  // off each time it runs, so doing it on a later refill would shrink the dialog again.
  if (first) {
    arrangeOptionsSection(dialog);
    ADMItemRef view = itemOf(dialog, opt::kView);
    ADMItemRef cluster = itemOf(dialog, opt::kCluster);
    if (view != nullptr && cluster != nullptr) {
      // The Basic/Advanced popup sits on the cluster's top border.
      ADMRect c{}, v{};
      admItemSuite->GetBoundsRect(cluster, &c);
      admItemSuite->GetBoundsRect(view, &v);
      const int32_t width = v.right - v.left, height = v.bottom - v.top;
      // For a cluster with right 400 and top 50 and a popup of 100 by 20, the popup spans 292 to
      // 392 across and 49 to 69 down.
      v.right = c.right - 8;
      v.left = v.right - width;
      v.top = c.top - height / 2 + 9;
      v.bottom = v.top + height;
      admItemSuite->SetBoundsRect(view, &v);
    }
    if (ADMItemRef manager = itemOf(dialog, kSettingsManagerItem)) {
      // ctx is bound as const, so the call that may change the list takes context() again. The
      // popup is filled afterwards so that it shows the rebuilt list.
      if (ctx.optionsFiles.empty()) rebuildOptionsList(context());
      fillOptionsPopup(admItemSuite->GetList(manager), context().optionsFiles);
    }
    selectEntry(view, ctx.showMoreOptions ? 1 : 0);
    // The layout arrives unfolded, so the Advanced view needs no work and just the Basic view is
    // folded.
    if (!ctx.showMoreOptions) showAdvancedOptions(dialog, false);
    // Follows the fold because it reads the cluster's bounds, which the fold has just changed.
    centreInCluster(dialog);
  }
  return restoreDialogPosition(dialog, first);
}

// The counterpart of fillCommonOptionsDialog. An option whose item the layout lacks keeps its
// present value instead of being reset, so options not offered by this dialog survive the reading.
int32_t SAdjustment::readCommonOptionsFromDialog(AdjusterDialog dialog) {
  for (const CheckField& c : kChecks)
    if (ADMItemRef i = itemOf(dialog, c.item)) options.*c.field = admItemSuite->GetBooleanValue(i);
  if (ADMItemRef popup = itemOf(dialog, opt::kOverprint)) {
    const int32_t entry = activeEntry(popup);
    // A popup without an active entry gives -1, which must not reach the option.
    if (entry >= 0) options.Overprint = entry;
  }
  auto real = [&](int32_t number, double& field, double scale) {
    if (ADMItemRef i = itemOf(dialog, number)) field = admItemSuite->GetRealValue(i) / scale;
  };
  // Fine sliders report ten times the shown percent.
  real(opt::kIgnoreWhiteValue, options.ignoreWhiteValue, 1000);
  // A shown 95.5 arrives as 955 and is stored as 0.955, which the next filling multiplies by 100
  // to show 95.5 again.
  real(opt::kIgnoreBlackValue, options.ignoreBlackValue, 1000);
  real(opt::kRichBlackValue, options.convertRichBlackValue, 1000);
  // The two whole-percent sliders report what they show, so 40 becomes 0.4.
  real(opt::kIgnorePureBlackValue, options.ignorePureBlackValue, 100);
  real(opt::kOverprintBlackValue, options.overprintPureBlackValue, 100);
  if (ADMItemRef i = itemOf(dialog, opt::kMaxStops))
    options.accurateGradientStops = admItemSuite->GetIntValue(i);
  return 0;
}

// Looks at options and not at the items, so the dialog must have been read into options before
// this is called. Just the items that depend on the changed one are touched.
void SAdjustment::optionsItemChanged(AdjusterDialog dialog, int32_t item) {
  const bool applyAll =
      options.adjustFill && options.adjustStroke && options.adjustText && options.adjustBitmap;
  switch (item) {
    case opt::kIgnoreSpots:
    // Both options feed appendOptionWarnings: ignoreSpots picks between two of its paragraphs, and
    // autoRasterize can suppress either.
    case opt::kAutoRasterize: refreshOptionWarnings(dialog); break;
    case opt::kSafeCMYK: enable(dialog, opt::kSafeExcludeBlack, options.safeCMYK != 0); break;
    case opt::kBitmap:
      enable(dialog, opt::kConvertColorized, options.adjustBitmap != 0);
      enable(dialog, opt::kAutoRasterize, applyAll);
      break;
    case opt::kFill:
    case opt::kStroke:
    case opt::kText: enable(dialog, opt::kAutoRasterize, applyAll); break;
    case opt::kOverprint: {
      const bool removes = options.Overprint == overprint::kRemove ||
                           options.Overprint == overprint::kRemoveWhenWhite;
      enable(dialog, opt::kOverprintSpots, removes);
      enable(dialog, opt::kOverprintColorized, removes);
      // kRemoveWhenWhite enables the removal boxes and the black overprint box together, while
      // kRemove disables the latter. Its value and text items need both this and their own check
      // box.
      const bool notRemoved = options.Overprint != overprint::kRemove;
      enable(dialog, opt::kOverprintBlack, notRemoved);
      enable(dialog, opt::kOverprintBlackValue, notRemoved && options.overprintPureBlack);
      enable(dialog, opt::kOverprintBlackText, notRemoved && options.overprintPureBlack);
      // Every overprint setting but kKeep can add a paragraph, so the warnings depend on this
      // popup too.
      refreshOptionWarnings(dialog);
      break;
    }
    case opt::kIgnoreWhite: enable(dialog, opt::kIgnoreWhiteValue, options.ignoreWhite != 0); break;
    case opt::kIgnoreBlack: enable(dialog, opt::kIgnoreBlackValue, options.ignoreBlack != 0); break;
    case opt::kIgnorePureBlack:
      enable(dialog, opt::kIgnorePureBlackValue, options.ignorePureBlack != 0);
      break;
    case opt::kRichBlack:
      // There is no colour model test here; the filling has already disabled the kRichBlack box
      // itself outside CMYK documents.
      for (int32_t n : {opt::kRichBlackSwatch, opt::kRichBlackValue, opt::kRichBlackText})
        enable(dialog, n, options.convertRichBlack != 0);
      break;
    case opt::kOverprintBlack:
      enable(dialog, opt::kOverprintBlackValue, options.overprintPureBlack != 0);
      enable(dialog, opt::kOverprintBlackText, options.overprintPureBlack != 0);
      break;
    case opt::kAccurate:
      enable(dialog, opt::kMaxStopsLabel, options.accurateGradient != 0);
      enable(dialog, opt::kMaxStops, options.accurateGradient != 0);
      break;
    default: break;
  }
}

void SAdjustment::optionsDialog(AdjusterDialog dialog, int32_t item, void* itemRef,
                                bool intermediate) {
  // Intermediate notifications change neither the view nor the preview state; the final one does
  // the work.
  if (intermediate) return;
  AdjustContext& ctx = context();
  if (item == opt::kView) {
    const int32_t entry = activeEntry(static_cast<ADMItemRef>(itemRef));
    // Acts when the entry differs from the present view. Choosing the same entry again must not
    // reach showAdvancedOptions, which would resize the dialog a second time. An entry of -1
    // matches neither case.
    if ((entry == 0 && ctx.showMoreOptions) || (entry == 1 && !ctx.showMoreOptions)) {
      showAdvancedOptions(dialog, entry == 1);
      // Folding changes the room for the warning text, so the paragraphs that fit are worked out
      // anew.
      refreshOptionWarnings(dialog);
      selectEntry(static_cast<ADMItemRef>(itemRef), entry);
    }
    return;
  }
  if (item == kSettingsManagerItem) {
    chooseSettingsManagerEntry(*this, dialog, activeEntry(static_cast<ADMItemRef>(itemRef)));
    return;
  }
  // Any other item of the section or of the adjuster calls for a new preview.
  if (item >= 31 && item <= 179)
    if (SAdjustmentDlg* dlg = adjusterDialogOf(dialog)) dlg->previewCurrent = false;
}

// Resizes relative to the current bounds, so each call must be a real change of view: two folds in
// a row would take the height off twice.
void SAdjustment::showAdvancedOptions(AdjusterDialog dialog, bool showIt) {
  AdjustContext& ctx = context();
  // Set before the null test, so a call without a dialog still records the choice for the next
  // filling.
  ctx.showMoreOptions = showIt;
  if (dialog == nullptr) return;
  ADMRect bounds{};
  admDialogSuite->GetBoundsRect(dialog, &bounds);
  // Measured at the first fold, while the items stand in their unfolded places, and kept in the
  // context for later folds and unfolds. If either end item is missing the height stays 0: the
  // items still hide, but nothing is resized.
  if (!showIt && ctx.foldedOptionsHeight == 0) {
    ADMItemRef firstItem = itemOf(dialog, kAdvancedItems.front());
    ADMItemRef lastItem = itemOf(dialog, kAdvancedItems.back());
    if (firstItem != nullptr && lastItem != nullptr) {
      ADMRect a{}, b{};
      admItemSuite->GetBoundsRect(firstItem, &a);
      admItemSuite->GetBoundsRect(lastItem, &b);
      // Measured from bottom to bottom because the first item stays visible. Bottoms at 210 and
      // 450 give 240, taken off when folding and added back when unfolding.
      ctx.foldedOptionsHeight = b.bottom - a.bottom;
    }
  }
  // One signed amount serves the dialog, the cluster and the warning text, which keeps them in
  // step.
  const int32_t d = showIt ? ctx.foldedOptionsHeight : -ctx.foldedOptionsHeight;
  bounds.bottom += d;
  admDialogSuite->SetBoundsRect(dialog, &bounds);
  for (size_t i = 2; i < kAdvancedItems.size(); ++i) show(dialog, kAdvancedItems[i], showIt);
  if (ADMItemRef cluster = itemOf(dialog, opt::kCluster)) {
    ADMRect c{};
    admItemSuite->GetBoundsRect(cluster, &c);
    c.bottom += d;
    admItemSuite->SetBoundsRect(cluster, &c);
  }
  if (ADMItemRef centred = itemOf(dialog, opt::kCentred)) {
    ADMRect c{};
    admItemSuite->GetBoundsRect(centred, &c);
    // The cluster's top is fixed while its bottom moves by d, so its middle moves by half of that.
    // Division truncates towards zero, so -241 gives -120 and 241 gives 120, and a fold and an
    // unfold cancel out.
    c.top += d / 2;
    c.bottom += d / 2;
    admItemSuite->SetBoundsRect(centred, &c);
  } else if (ADMItemRef text = itemOf(dialog, opt::kWarningText)) {
    ADMRect t{};
    admItemSuite->GetBoundsRect(text, &t);
    // Without a centred item the text takes up the whole change in height itself.
    t.bottom += d;
    admItemSuite->SetBoundsRect(text, &t);
  }
  admDialogSuite->Update(dialog);
}

// Returns how many paragraphs were added. Every condition but the options' own rests on the two
// masks of the adjuster dialog, so without such a dialog nothing is added and the result is 0.
int32_t SAdjustment::appendOptionWarnings(AdjusterDialog dialog, char* text, size_t capacity) {
  const SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  const uint16_t colors = dlg != nullptr ? dlg->colorContentFlags : 0;
  const uint16_t types = dlg != nullptr ? dlg->artTypeMask : 0;
  const AdjustContext& ctx = context();
  const HostPluginRef self = ctx.self;
  int32_t count = 0;
  auto add = [&](int32_t entry) {
    appendParagraphBreak(self, text, capacity, entry);
    // Counts each paragraph asked for, whatever room is left in the buffer.
    ++count;
  };
  const bool everything = options.autoRasterize && options.adjustFill && options.adjustStroke &&
                          options.adjustText && options.adjustBitmap;
  // The order of these calls is the order of the paragraphs. refreshOptionWarnings drops them from
  // the end, so the ones added first stay visible longest.
  if ((colors & 0x0001) != 0 && !everything) add(options.ignoreSpots ? 1 : 2);
  if ((colors & (0x1000 | 0x2000)) != 0) add(7);
  if ((types & (0x0200 | 0x0400)) != 0 && options.Overprint != overprint::kKeep) add(8);
  if (ctx.run.runningAsFilter && (types & 0x1000) != 0) add(4);
  // This test and the next exclude each other through the document's colour model, so five
  // paragraphs are the most one call can add.
  if ((colors & 0x8000) != 0 && ctx.documentColorModel == DocumentColorModel::Cmyk) add(3);
  if ((colors & 0x4000) != 0 && ctx.documentColorModel == DocumentColorModel::Rgb) add(5);
  return count;
}

// Keeps two copies of the text: the full one for the icon's tip and a shortened one for the text
// item.
void SAdjustment::refreshOptionWarnings(AdjusterDialog dialog) {
  constexpr size_t kCapacity = 511;
  char full[kCapacity + 1] = {};
  const int32_t count = appendOptionWarnings(dialog, full, kCapacity);
  char shown[kCapacity + 1] = {};
  std::memcpy(shown, full, sizeof shown);
  bool cut = false;
  ADMItemRef textItem = itemOf(dialog, opt::kWarningText);
  if (shown[0] != 0 && textItem != nullptr) {
    // Whole paragraphs go from the end until the text fits the item.
    ADMRect r{};
    admItemSuite->GetBoundsRect(textItem, &r);
    const int32_t width = r.right - r.left, height = r.bottom - r.top;
    auto lines = [&](const char* t) {
      // One line per paragraph line, wrapped at the item's width by an average glyph.
      constexpr int32_t kGlyphWidth = 6, kLineHeight = 14;
      // An item narrower than one glyph would give 0 here and a division by zero below.
      const int32_t perLine = (std::max)(1, width / kGlyphWidth);
      int32_t total = 0, run = 0;
      for (const char* p = t;; ++p) {
        if (*p == '\n' || *p == 0) {
          // At a width of 300 a line holds 50 characters, so a run of 120 counts 1 + 119 / 50 = 3
          // lines and a run of exactly 50 counts one. An empty line counts as one too.
          total += 1 + (run > 0 ? (run - 1) / perLine : 0);
          run = 0;
          // The end of the text is tested after the counting, so the last line is included even
          // without a closing newline.
          if (*p == 0) break;
        } else {
          ++run;
        }
      }
      return total * kLineHeight;
    };
    // Each pass shortens the text or empties it, so the loop ends even when the item has no
    // height.
    while (shown[0] != 0 && lines(shown) > height) {
      char* breakAt = std::strrchr(shown, '\n');
      if (breakAt == nullptr) {
        shown[0] = 0;
      } else {
        // Paragraphs may be parted by two newlines. In "A\n\nB" the last newline is at index 2;
        // stepping back to 1 leaves "A" without a trailing empty line that would still count
        // towards the height.
        if (breakAt > shown && breakAt[-1] == '\n') --breakAt;
        *breakAt = 0;
      }
      cut = true;
    }
  }
  // The icon appears for any warning, even when no paragraph fits the item.
  show(dialog, opt::kWarningIcon, cut || full[0] != 0);
  if (textItem != nullptr) {
    admItemSuite->Show(textItem, shown[0] != 0 ? 1 : 0);
    admItemSuite->SetText(textItem, shown);
  }
  ADMItemRef icon = itemOf(dialog, opt::kWarningIcon);
  // The tip carries the full text when something was cut; otherwise it is emptied, which also
  // clears a tip from an earlier refresh.
  if (icon != nullptr) admItemSuite->SetTipString(icon, cut ? full : "");
  if (ADMItemRef more = itemOf(dialog, opt::kWarningCount)) {
    if (cut && icon != nullptr) {
      ADMRect i{}, m{};
      admItemSuite->GetBoundsRect(icon, &i);
      admItemSuite->GetBoundsRect(more, &m);
      const int32_t w = m.right - m.left, h = m.bottom - m.top;
      m.left = i.right + 2;
      m.right = m.left + w;
      // Centres the label on the icon's height, one unit higher. An icon from 100 to 116 and a
      // label 14 high give 100 - 1 + 1 = 100.
      m.top = i.top - 1 + ((i.bottom - i.top) - h) / 2;
      m.bottom = m.top + h;
      admItemSuite->SetBoundsRect(more, &m);
      char label[16] = {};
      // The number is that of all warnings, not of those cut from the text.
      std::snprintf(label, sizeof label, "(%d)", count);
      admItemSuite->SetText(more, label);
      admItemSuite->Show(more, 1);
    } else {
      admItemSuite->Show(more, 0);
    }
  }
}

// The warnings are refreshed on every call, the position is restored on the first one alone. The
// cast is needed because the core class has no option warnings of its own; an object that is not
// an SAdjustment skips that step.
int32_t SAdjustmentCore::restoreDialogPosition(AdjusterDialog dialog, bool first) {
  if (auto* self = dynamic_cast<SAdjustment*>(this)) self->refreshOptionWarnings(dialog);
  if (!first || sAIPreference == nullptr || dialog == nullptr) return 0;
  char section[kNameBufferBytes] = {};
  getEffectName(section);
  ADMRect bounds{};
  admDialogSuite->GetBoundsRect(dialog, &bounds);
  // Starts from the present position. Without an effect name or a stored point the function
  // returns before moving anything.
  HostPrefPoint at{static_cast<double>(bounds.left), static_cast<double>(bounds.top)};
  if (section[0] == 0 || sAIPreference->GetPointPreference(section, kDialogPositionKey, &at) != 0)
    return 0;
  // A position off the screen's top or left comes back at its edge.
  const int32_t h = at.h < 0 ? 0 : static_cast<int32_t>(at.h);
  const int32_t v = at.v < 0 ? 0 : static_cast<int32_t>(at.v);
  admDialogSuite->Move(dialog, h, v);
  return 0;
}

}  // namespace qxadjust
