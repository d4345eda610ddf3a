// The Levels dialog: the channel popup, the five fields, the histogram of the selection and
// the input and output knobs on their strips.
#include <algorithm>
#include <cmath>

#include "QXDM/ADMSuites.h"
#include "QXDM/TrackerEvent.h"
#include "host/DocumentTypes.h"
#include "host/RasterSuites.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/ArtContents.h"
#include "products/shared/adjust/SAdjustmentDlg.h"
#include "tintwell/adjusters/Levels.h"

namespace tintwell {

namespace {

namespace li = levelsitem;

// A release is recognised as the negative of the press code.
constexpr int32_t kMouseUp = -QXDM::kActionButtonDown;
// Knob pictures are 9 pixels wide: the strips reach 4 pixels past the levels each side.
constexpr int kStripMargin = 4;
// Each bucket stands for one percent of the pixels counted in a channel.
constexpr size_t kBuckets = 100;
// The part of the non-empty bins that has to fit under the histogram's full height.
constexpr double kShare = 0.95;
constexpr int32_t kBlackKnob = 2939, kGrayKnob = 2941, kWhiteKnob = 2943, kNoHistogram = 2945;
// Warning line 6 of the adjusters' list.
constexpr int32_t kOneObjectHistogram = 6;

// Gives null for a dialog without an adjuster or with one that is not SLevels, so the callbacks
// below test it before use.
SLevels* levelsOf(ADMDialogRef dialog) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  return dlg != nullptr ? dynamic_cast<SLevels*>(&dlg->adjustment) : nullptr;
}

// dialogChannel has to be below channelCount; fillDialog and the channel popup clamp it. The
// reference points into the vector and does not survive a resize.
LevelsRecord& current(SLevels& a) { return a.levels[static_cast<size_t>(a.dialogChannel)]; }

// The input floor and ceiling limit each other so that they stay at least 2 apart: a floor of 20
// gives the ceiling a minimum of 22. The output pair has no such tie and may cross.
void fillFields(SAdjustmentDlg& dlg, const LevelsRecord& r) {
  dlg.setupSlider(li::kInputFloor, r.inputFloor, 0, r.inputCeiling - 2, 0, false, 0, 0);
  dlg.setupSlider(li::kGamma, r.gammaTimes100 / 100.0, 0.1, 9.99, 0, false, 0.01, 0.1);
  dlg.setupSlider(li::kInputCeiling, r.inputCeiling, r.inputFloor + 2, 255, 0, false, 0, 0);
  dlg.setupSlider(li::kOutputFloor, r.outputFloor, 0, 255, 0, false, 0, 0);
  dlg.setupSlider(li::kOutputCeiling, r.outputCeiling, 0, 255, 0, false, 0, 0);
}

// The gamma field holds tenths of its shown value.
int16_t gammaOfField(const SAdjustmentDlg& dlg) {
  // A field value of 15 is a gamma of 1.5, stored as 150. Rounding keeps a value just under a
  // whole hundredth from losing one.
  return static_cast<int16_t>(std::lround(dlg.getItemReal(li::kGamma) / 10.0 * 100.0));
}

void redraw(SAdjustmentDlg& dlg, std::initializer_list<int32_t> ids) {
  for (int32_t id : ids)
    if (ADMItemRef i = dlg.item(id)) admItemSuite->Invalidate(i);
}

// Widens by the given amount on both sides, so byX = 4 adds 8 pixels. Calling it twice on an item
// would widen it twice.
void grow(ADMItemRef item, int byX, int byY) {
  ADMRect r{};
  admItemSuite->GetBoundsRect(item, &r);
  r.left -= byX;
  r.right += byX;
  r.top -= byY;
  r.bottom += byY;
  admItemSuite->SetBoundsRect(item, &r);
}

// A knob picture centred on its level: 9 pixels wide, so it starts 4 to the left.
void drawKnob(ADMItemRef item, ADMDrawerRef drawer, int32_t picture, int x, int top) {
  const ADMPoint at{x - kStripMargin, top};
  admDrawerSuite->DrawResPicture(drawer, admItemSuite->GetPluginRef(item), picture, &at);
}

// Level 0 stands kStripMargin pixels in from the left edge, one pixel per level. With no
// adjustment to show, the strip is just cleared.
void drawInputStrip(ADMItemRef item, ADMDrawerRef drawer) {
  SLevels* a = levelsOf(admItemSuite->GetDialog(item));
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  admDrawerSuite->ClearRect(drawer, &r);
  if (a == nullptr) return;
  const ADMPoint from{r.left + kStripMargin, r.top}, to{r.right - kStripMargin, r.top};
  admDrawerSuite->SetADMColor(drawer, 6);
  admDrawerSuite->DrawLine(drawer, &from, &to);
  const LevelsRecord& rec = current(*a);
  // While a dragged position is kept, the gray knob stands there. Working it out again from the
  // rounded gamma could put it a little away from the mouse.
  const int gamma = a->gammaKnobPosition >= 1 ? a->gammaKnobPosition : gammaKnobLevel(rec);
  const int x0 = r.left + kStripMargin;
  drawKnob(item, drawer, kBlackKnob, x0 + rec.inputFloor, r.top + 1);
  drawKnob(item, drawer, kGrayKnob, x0 + gamma, r.top + 1);
  // Drawn last, so the white knob lies on top where knobs overlap.
  drawKnob(item, drawer, kWhiteKnob, x0 + rec.inputCeiling, r.top + 1);
}

void drawOutputStrip(ADMItemRef item, ADMDrawerRef drawer) {
  SLevels* a = levelsOf(admItemSuite->GetDialog(item));
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  admDrawerSuite->ClearRect(drawer, &r);
  const ADMRect knobRow{r.left, r.bottom - kKnobRows, r.right, r.bottom};
  admDrawerSuite->ClearRect(drawer, &knobRow);
  if (a == nullptr) return;
  // The ramp's 255 columns stand on their levels, gray c under a knob at level c; the frame
  // holds them, its left side in the margin.
  const int x0 = r.left + kStripMargin;
  // The knobs get the bottom kKnobRows rows, and the ramp takes what is left above them.
  const ADMRect ramp{x0 - 1, r.top, x0 + 256, r.bottom - kKnobRows};
  admDrawerSuite->DrawSunkenRect(drawer, &ramp);
  for (int c = 0; c < 255 && x0 + c < r.right; ++c) {
    // Multiplying by 257 spreads an 8-bit gray over 16 bits: 128 becomes 32896, and 255 would
    // become 65535.
    const auto g = static_cast<uint16_t>(c * 257);
    const ADMRGBColor gray{g, g, g};
    admDrawerSuite->SetRGBColor(drawer, &gray);
    const ADMRect col{x0 + c, ramp.top + 1, x0 + c + 1, ramp.bottom - 1};
    admDrawerSuite->FillRect(drawer, &col);
  }
  const LevelsRecord& rec = current(*a);
  const int top = r.bottom - kKnobRows;
  drawKnob(item, drawer, kBlackKnob, x0 + rec.outputFloor, top);
  drawKnob(item, drawer, kWhiteKnob, x0 + rec.outputCeiling, top);
}

// Draws one column per level for the dialog's channel, scaled so that a few very tall bins do not
// flatten the others.
void drawHistogram(ADMItemRef item, ADMDrawerRef drawer) {
  SLevels* a = levelsOf(admItemSuite->GetDialog(item));
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  admDrawerSuite->DrawSunkenRect(drawer, &r);
  const ADMRect inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  const int32_t ch = a != nullptr ? a->dialogChannel : 0;
  // Bins exist for channels from kComposite to 5, stored at ch - 1. Any other channel, or a
  // histogram that is not valid, gets the placeholder picture instead.
  if (a == nullptr || !a->histogramValid || ch < tonechannel::kComposite || ch > 5) {
    admDrawerSuite->ClearRect(drawer, &inner);
    admDrawerSuite->DrawResPictureCentered(drawer, admItemSuite->GetPluginRef(item), kNoHistogram,
                                           &inner);
    return;
  }
  admDrawerSuite->SetADMColor(drawer, 1);
  admDrawerSuite->FillRect(drawer, &inner);
  const auto& bins = a->histogram[static_cast<size_t>(ch - 1)];
  const double scale = histogramFullHeight(bins);
  // A channel with no counts leaves the plain background.
  if (scale <= 0) return;
  admDrawerSuite->SetADMColor(drawer, 0);
  const int height = inner.bottom - inner.top;
  for (int j = 0; j < 256 && inner.left + j < inner.right; ++j) {
    if (bins[static_cast<size_t>(j)] <= 0) continue;
    // With a height of 101 and a scale of 50, a bin of 25 gives 25 * 100 / 50 = 50 rows above the
    // base row. A bin that is not empty therefore shows at least one row.
    const int up =
        static_cast<int>(std::floor(bins[static_cast<size_t>(j)] * (height - 1) / scale));
    // Bins above the scale would leave the frame, so they are cut at its top.
    const int top = (std::max)(inner.top, inner.bottom - 1 - up);
    const ADMRect col{inner.left + j, top, inner.left + j + 1, inner.bottom};
    admDrawerSuite->FillRect(drawer, &col);
  }
}

// Passes the mouse to trackKnobs in the item's own coordinates. The default tracking still runs
// afterwards, but the answer returned is that of trackKnobs.
ADMBoolean trackStrip(ADMItemRef item, ADMTrackerRef tracker) {
  ADMDialogRef dialog = admItemSuite->GetDialog(item);
  SLevels* a = levelsOf(dialog);
  if (a == nullptr) return admItemSuite->DefaultTrack(item, tracker);
  ADMPoint p{};
  admTrackerSuite->GetPoint(tracker, &p);
  ADMRect local{};
  admItemSuite->GetLocalRect(item, &local);
  const bool active =
      a->trackKnobs(dialog, admItemSuite->GetID(item), admTrackerSuite->GetAction(tracker), p.h,
                    p.v, local.bottom - local.top);
  admItemSuite->DefaultTrack(item, tracker);
  return active;
}

}  // namespace

// The gray knob marks the input that gamma turns into middle gray, a share of 0.5 to the power of
// gamma between the input knobs. From 0 to 255, gamma 1.00 gives 127 and gamma 2.00 gives 63, both
// cut down to whole levels.
int gammaKnobLevel(const LevelsRecord& r) {
  const double span = r.inputCeiling - r.inputFloor;
  return r.inputFloor + static_cast<int>(span * std::pow(0.5, r.gammaTimes100 / 100.0));
}

// The inverse of gammaKnobLevel, with the result held to 10 to 999. shownAt receives where to draw
// the knob, kept between the two input knobs. From 0 to 255, level 64 gives t = 0.251 and g =
// 1.994, so 199.
int16_t gammaFromKnob(const LevelsRecord& r, int level, int& shownAt) {
  shownAt = level;
  // These two tests come before the division and the logarithm: they take t = 0 away from the
  // logarithm, and if floor and ceiling are equal, every level ends in one of them.
  if (level >= r.inputCeiling) {
    shownAt = r.inputCeiling;
    return 10;
  }
  if (level <= r.inputFloor) {
    shownAt = r.inputFloor;
    return 999;
  }
  const double t = static_cast<double>(level - r.inputFloor) / (r.inputCeiling - r.inputFloor);
  const double g = std::log(t) / std::log(0.5);
  // Close to a knob the gamma reaches its limit before the position does; shownAt still keeps the
  // level under the mouse.
  if (g <= 0.1) return 10;
  if (g >= 9.99) return 999;
  return static_cast<int16_t>(std::floor(100 * g));
}

// Picks the nearest of the three knobs, or -1 for a press above the knob rows. With knobs at 0,
// 127 and 255, level 60 is 195, 67 and 60 away from ceiling, gamma and floor, so the floor is
// taken.
int32_t pickInputKnob(const LevelsRecord& r, int gammaAt, int level, int y, int height) {
  if (y < height - kKnobRows) return -1;
  int32_t pick = li::kInputCeiling;
  int best = std::abs(level - r.inputCeiling);
  // The strict comparison settles ties in favour of the knob tested earlier: level 191 is 64 from
  // both 127 and 255 and goes to the ceiling.
  if (std::abs(level - gammaAt) < best) {
    pick = li::kGamma;
    best = std::abs(level - gammaAt);
  }
  if (std::abs(level - r.inputFloor) < best) pick = li::kInputFloor;
  return pick;
}

// A tie goes to the ceiling: with knobs at 100 and 200, level 150 picks 200.
int32_t pickOutputKnob(const LevelsRecord& r, int level, int y, int height) {
  if (y <= height - kKnobRows) return -1;
  return std::abs(level - r.outputCeiling) <= std::abs(level - r.outputFloor) ? li::kOutputCeiling
                                                                              : li::kOutputFloor;
}

// Finds the count that fills the histogram's height. Non-empty bins are sorted by their percentage
// of the total, and the lowest bucket under which 95 percent of them fit sets the scale, never
// above the largest bin. With 39 bins of 10 and one of 610, the small ones fall in bucket 1 and 39
// of 40 is enough, so the height is 2 * 1000 / 100 = 20 and the tall bin is clipped.
double histogramFullHeight(const std::array<double, 256>& bins) {
  double largest = 0, total = 0;
  for (double b : bins) {
    largest = (std::max)(largest, b);
    total += b;
  }
  // Returning here also keeps the division by total below from meeting zero.
  if (largest <= 0) return 0;
  std::array<int, kBuckets> buckets{};
  int nonEmpty = 0;
  for (double b : bins)
    if (b > 0) {
      ++nonEmpty;
      // A single bin with all the pixels comes to 100 percent, which the limit puts in the last
      // bucket.
      ++buckets[(std::min)(static_cast<size_t>(100 * b / total), kBuckets - 1)];
    }
  size_t level = kBuckets;
  int held = 0;
  for (size_t k = 0; k < kBuckets; ++k) {
    held += buckets[k];
    if (held >= kShare * nonEmpty) {
      level = k;
      break;
    }
  }
  return (std::min)((static_cast<double>(level) + 1) * total / 100, largest);
}

// Wraps one art object in a temporary set so that computeSetHistogram can do the work. The set is
// disposed whether or not the art could be added.
bool SLevels::computeHistogram(HostArtHandle art) {
  histogramValid = false;
  if (sAIArtSet == nullptr || art == nullptr) return false;
  HostArtSet set = nullptr;
  if (sAIArtSet->NewArtSet(&set) != 0) return false;
  if (sAIArtSet->AddArtToArtSet(set, art) == 0) computeSetHistogram(set);
  sAIArtSet->DisposeArtSet(&set);
  return histogramValid;
}

// Rasterizes the set into a temporary raster, counts its pixels and removes it again. The
// histogram counts as invalid until all of that has succeeded.
bool SLevels::computeSetHistogram(HostArtSet set) {
  histogramValid = false;
  size_t count = 0;
  if (sAdjustRasterize == nullptr || sAIArtSet == nullptr || sAIArt == nullptr || set == nullptr ||
      sAIArtSet->CountArtSet(set, &count) != 0 || count == 0)
    return false;
  // Any color model other than CMYK is rasterized as RGB.
  const bool cmyk = context().documentColorModel == DocumentColorModel::Cmyk;
  const HostRasterizeSettings settings{cmyk ? hostraster::kRasterizeAlphaCMYK
                                            : hostraster::kRasterizeAlphaRGB,
                                       72.0, 0, hostraster::kRasterizeOffGrid, 0};
  HostArtHandle raster = nullptr;
  // Counting goes into a local, so a failure part of the way leaves the stored bins alone.
  Histograms counted{};
  if (sAdjustRasterize->Rasterize(set, &settings, nullptr, hostart::kPlaceAboveAll, nullptr,
                                  &raster, nullptr) == 0 &&
      raster != nullptr && rasterHistogram(context(), raster, counted)) {
    histogram = counted;
    histogramValid = true;
  }
  // The raster is real art in the document, so it has to go even when counting failed.
  if (raster != nullptr) sAIArt->DisposeArt(raster);
  return histogramValid;
}

// The histogram covers all targets together, so the count is 1 at most and the one-object warning
// does not appear.
void SLevels::prepareFilterDialog(HostArtSet targets) {
  histogramSourceCount = computeSetHistogram(targets) ? 1 : 0;
}

// Later runs keep the histogram of the first art.
void SLevels::noteInformationRun(HostArtHandle art, bool first) {
  if (first) computeHistogram(art);
}

// Warns when the histogram shows one object while several are being adjusted; the base class's
// warnings are counted on top.
int32_t SLevels::appendOptionWarnings(AdjusterDialog dialog, char* text, size_t capacity) {
  int32_t count = 0;
  if (histogramValid && histogramSourceCount > 1) {
    appendParagraphBreak(context().self, text, capacity, kOneObjectHistogram);
    ++count;
  }
  return count + SToneAdjustment::appendOptionWarnings(dialog, text, capacity);
}

// Chooses the art behind the histogram and counts the objects it stands for. A panel uses its last
// target; other dialogs use the preview set or, without one, the selection.
void SLevels::fillHistogramSource(SAdjustmentDlg& dlg) {
  histogramSourceCount = 0;
  if (dlg.isPanelDialog()) {
    histogramValid = false;
    if (!dlg.panelTargets.empty() && computeHistogram(dlg.panelTargets.back()))
      histogramSourceCount = dlg.panelTargets.size();
    return;
  }
  // An effect that has already run keeps the histogram made by noteInformationRun; in the other
  // cases here the old one is dropped.
  if (!dlg.isEffectDialog() || dlg.runCount == 0) histogramValid = false;
  HostArtSet own = nullptr;
  HostArtSet source = dlg.previewArtSet;
  // Only the set made here belongs to this function, so own is disposed at the end while the
  // dialog's preview set is left alone.
  if (source == nullptr && sAIArtSet != nullptr && sAIArtSet->NewArtSet(&own) == 0) {
    sAIArtSet->SelectedArtSet(own);
    source = own;
  }
  size_t count = 0;
  HostArtHandle last = nullptr;
  if (source != nullptr && sAIArtSet->CountArtSet(source, &count) == 0 && count > 0) {
    // For an effect just the number of objects is taken; its bins are not computed again.
    if (dlg.isEffectDialog()) histogramSourceCount = count;
    else if (sAIArtSet->IndexArtSet(source, count - 1, &last) == 0 && computeHistogram(last))
      histogramSourceCount = count;
  }
  if (own != nullptr) sAIArtSet->DisposeArtSet(&own);
}

// Copies the fields into the record of the channel on show. A dialog without the levels fields
// delivers the common options alone.
int32_t SLevels::readDialog(AdjusterDialog dialog) {
  const int32_t result = readCommonOptionsFromDialog(dialog);
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  if (dlg == nullptr || dlg->item(li::kInputFloor) == nullptr) return result;
  LevelsRecord& r = current(*this);
  r.inputFloor = static_cast<int16_t>(dlg->getItemShort(li::kInputFloor));
  r.inputCeiling = static_cast<int16_t>(dlg->getItemShort(li::kInputCeiling));
  r.outputFloor = static_cast<int16_t>(dlg->getItemShort(li::kOutputFloor));
  r.outputCeiling = static_cast<int16_t>(dlg->getItemShort(li::kOutputCeiling));
  r.gammaTimes100 = gammaOfField(*dlg);
  return result;
}

// Runs both when the dialog opens and when it is refreshed. The first pass sets up the popup,
// callbacks and item sizes; later ones repaint and refill.
int32_t SLevels::fillDialog(AdjusterDialog dialog, bool firstTime) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  // A filter's dialog comes with the histogram of the filter's targets, made before it
  // opened, and an effect's with that of the art first rendered for it; the panel's makes
  // its own as the dialog is created, before the options' warnings.
  if (firstTime && dlg != nullptr && !dlg->isFilterDialog()) fillHistogramSource(*dlg);
  const int32_t result = fillCommonOptionsDialog(dialog, firstTime);
  if (dlg == nullptr) return result;
  // Forgets a dragged position, so the gray knob is placed from the stored gamma.
  gammaKnobPosition = -1;
  if (firstTime) {
    // The popup has to be filled before its selection can be read on the next line.
    fillChannelPopup(*dlg);
    // The clamp keeps the index valid if the selection lies outside the channel list.
    dialogChannel = std::clamp(dlg->selectedChannel(), 0, channelCount - 1);
    if (ADMItemRef h = dlg->item(li::kHistogram)) {
      admItemSuite->SetDrawProc(h, drawHistogram);
      // Growing belongs to the first pass, since each further call would enlarge the item again.
      // The strips gain the margin that lets a knob at level 0 or 255 show whole.
      grow(h, 1, 1);
    }
    if (ADMItemRef s = dlg->item(li::kInputStrip)) {
      admItemSuite->SetDrawProc(s, drawInputStrip);
      admItemSuite->SetTrackProc(s, trackStrip);
      grow(s, kStripMargin, 0);
    }
    if (ADMItemRef s = dlg->item(li::kOutputStrip)) {
      admItemSuite->SetDrawProc(s, drawOutputStrip);
      admItemSuite->SetTrackProc(s, trackStrip);
      grow(s, kStripMargin, 0);
    }
  } else {
    redraw(*dlg, {li::kHistogram, li::kInputStrip, li::kOutputStrip});
  }
  fillFields(*dlg, current(*this));
  return result;
}

// Brings the record, the fields' limits and the drawings in line with the item that changed, then
// passes each event on to the base class.
void SLevels::optionsDialog(AdjusterDialog dialog, int32_t item, void* itemRef, bool intermediate) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  if (dlg != nullptr && dlg->item(li::kInputFloor) != nullptr) {
    LevelsRecord& r = current(*this);
    // Moves a field's permitted range without touching its value; an item missing from the dialog
    // is skipped.
    auto limit = [&](int32_t id, double lo, double hi) {
      if (ADMItemRef i = dlg->item(id)) {
        admItemSuite->SetMinFloatValue(i, static_cast<float>(lo));
        admItemSuite->SetMaxFloatValue(i, static_cast<float>(hi));
      }
    };
    switch (item) {
      case dlgitem::kChannel:
        // The channel has to change before the fields are filled, because current() follows
        // dialogChannel.
        dialogChannel = std::clamp(dlg->selectedChannel(), 0, channelCount - 1);
        fillFields(*dlg, current(*this));
        gammaKnobPosition = -1;
        redraw(*dlg, {li::kHistogram, li::kInputStrip, li::kOutputStrip});
        break;
      case dlgitem::kLoad:
      // Remembered before the base class handles the button, so the settings file routines know
      // which channel was on show.
      case dlgitem::kSave: fileChannel = dialogChannel; break;
      case li::kInputFloor:
        r.inputFloor = static_cast<int16_t>(dlg->getItemShort(item));
        // The partner's limit follows: a floor of 30 lets the ceiling go no lower than 32.
        limit(li::kInputCeiling, r.inputFloor + 2, 255);
        gammaKnobPosition = -1;
        redraw(*dlg, {li::kInputStrip});
        break;
      case li::kGamma:
        r.gammaTimes100 = gammaOfField(*dlg);
        // A typed gamma overrules the place where the knob was last dropped.
        gammaKnobPosition = -1;
        redraw(*dlg, {li::kInputStrip});
        break;
      case li::kInputCeiling:
        r.inputCeiling = static_cast<int16_t>(dlg->getItemShort(item));
        limit(li::kInputFloor, 0, r.inputCeiling - 2);
        gammaKnobPosition = -1;
        redraw(*dlg, {li::kInputStrip});
        break;
      case li::kOutputFloor:
      case li::kOutputCeiling:
        (item == li::kOutputFloor ? r.outputFloor : r.outputCeiling) =
            static_cast<int16_t>(dlg->getItemShort(item));
        redraw(*dlg, {li::kOutputStrip});
        break;
      case li::kInputStrip:
      case li::kOutputStrip:
        // Ends a drag. The partner's limits are brought up to date here, because trackKnobs
        // changes the record and the field's value but not the ranges.
        if (activeLevelsField >= 0 && !intermediate) {
          if (activeLevelsField == li::kInputFloor) limit(li::kInputCeiling, r.inputFloor + 2, 255);
          if (activeLevelsField == li::kInputCeiling) limit(li::kInputFloor, 0, r.inputCeiling - 2);
          // The dragged knob's field takes the keyboard with its text selected.
          if (ADMItemRef field = dlg->item(activeLevelsField)) {
            admItemSuite->Activate(field, 1);
            admItemSuite->SelectAll(field);
          }
          // Clearing the field tells trackKnobs that no knob is held, so further mouse moves do
          // nothing.
          activeLevelsField = -1;
        }
        break;
      default: break;
    }
  }
  SAdjustment::optionsDialog(dialog, item, itemRef, intermediate);
}

// Handles a press, drag or release on either strip and returns true while the event concerns a
// knob of that strip. The held knob is kept in activeLevelsField between calls, until
// optionsDialog clears it.
bool SLevels::trackKnobs(AdjusterDialog dialog, int32_t strip, int action, int x, int y,
                         int height) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  LevelsRecord& r = current(*this);
  // The margin lies left of level 0, so x = 4 is level 0 and x = 259 is level 255.
  const int level = x - kStripMargin;
  const bool input = strip == li::kInputStrip;
  const bool down = action == QXDM::kActionButtonDown;
  const bool drag = action == QXDM::kActionMouseMoved && activeLevelsField >= 0;
  // Tests whether the held knob belongs to this strip. The input test is a range, so the gamma
  // item's number has to lie between those of the input floor and ceiling.
  auto mine = [&] {
    return input ? activeLevelsField >= li::kInputFloor && activeLevelsField <= li::kInputCeiling
                 : activeLevelsField == li::kOutputFloor || activeLevelsField == li::kOutputCeiling;
  };
  if (down) {
    // The hit test uses the gray knob's drawn position, so the user picks what is on screen.
    const int gamma = gammaKnobPosition >= 1 ? gammaKnobPosition : gammaKnobLevel(r);
    activeLevelsField =
        input ? pickInputKnob(r, gamma, level, y, height) : pickOutputKnob(r, level, y, height);
  }
  // activeLevelsField is left set on release, because optionsDialog still needs it to finish the
  // drag.
  if (action == kMouseUp) return mine();
  // An input knob moves by dragging only; an output knob goes to the press at once.
  if ((!(down && !input) && !drag) || !mine()) return false;
  switch (activeLevelsField) {
    case li::kInputFloor:
      // The floor stops 2 below the ceiling: with the ceiling at 100, dragging to 120 gives 98.
      r.inputFloor = static_cast<int16_t>(std::clamp(level, 0, r.inputCeiling - 2));
      break;
    case li::kInputCeiling:
      r.inputCeiling = static_cast<int16_t>(std::clamp(level, r.inputFloor + 2, 255));
      break;
    // gammaKnobPosition receives the place to draw, so the knob follows the mouse although the
    // gamma is rounded.
    case li::kGamma: r.gammaTimes100 = gammaFromKnob(r, level, gammaKnobPosition); break;
    // Output knobs are held to 0 to 255 but not to each other, so the floor may pass the ceiling.
    case li::kOutputFloor: r.outputFloor = static_cast<int16_t>(std::clamp(level, 0, 255)); break;
    default: r.outputCeiling = static_cast<int16_t>(std::clamp(level, 0, 255)); break;
  }
  if (dlg != nullptr) {
    // The dragged knob's field follows at once; the others keep their values.
    const int32_t f = activeLevelsField;
    if (ADMItemRef field = dlg->item(f)) {
      if (f == li::kGamma) {
        // The gamma field holds ten times its shown value, so a stored 150 goes in as 15. This
        // undoes gammaOfField.
        admItemSuite->SetRealValue(field, r.gammaTimes100 / 100.0 * 10.0);
      } else {
        const int16_t v = f == li::kInputFloor     ? r.inputFloor
                          : f == li::kInputCeiling ? r.inputCeiling
                          : f == li::kOutputFloor  ? r.outputFloor
                                                   : r.outputCeiling;
        admItemSuite->SetRealValue(field, v);
      }
      admItemSuite->Update(field);
    }
    // The other strip does not depend on this knob, so it is not redrawn.
    redraw(*dlg, {strip});
  }
  return true;
}

}  // namespace tintwell
