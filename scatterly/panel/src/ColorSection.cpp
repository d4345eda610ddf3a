/*
 * Draws and tracks the panel's colour controls: three ramp rows with handles and centre markers,
 * the current-colour swatch, the colour list's entries and the preview. installColorSection
 * creates the images and hooks the procedures to the dialog's items; releaseColorSection destroys
 * the images. Ramps and preview are painted into these shared images first, and the draw
 * procedures copy them to the screen, so a visible change takes a paint step and then an
 * Invalidate. The procedures look up the bound model at call time and return early without one.
 * The functions at the end collect the host's selected swatch colours and format value-list
 * entries.
 */
#include "scatterly/panel/ColorSection.h"

#include <windows.h>

#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "QXDM/Picture.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/ParamColor.h"
#include "plugin_base/ProductSuites.h"
#include "scatterly/engine/PreviewStrip.h"
#include "scatterly/panel/ColorPreview.h"
#include "scatterly/panel/ColorRamps.h"
#include "scatterly/panel/PanelTexts.h"
#include "scatterly/panel/ScatterlyPanel.h"

namespace scatterly::panel {

// Both start null and are tested before use: without the first the picker does not open, without
// the second no swatch colours are collected.
const HostPaintStyleSuite* sAIPaintStyle = nullptr;
const HostSwatchLibrariesSuite* sAISwatchLibraries = nullptr;

PanelModel* boundPanelModel();

namespace {

constexpr int32_t kButtonUp = -2;  // the tracker's left button release
constexpr int32_t kButtonDown = 2;
constexpr int32_t kBlack = 6, kTextColor = 15;  // the dialog manager's colours
constexpr int32_t kMarkerPicture = 2776, kHandlePicture = 2778, kPreviewOverlayPicture = 2780;
constexpr int32_t kSpotBadge = 2604, kProcessBadge = 2606;
// Colours for the drawer have 16 bits a channel, so a full channel is 0xFFFF and not 0xFF.
constexpr ADMRGBColor kBandColor{0x7575, 0xC8C8, 0x0707};
constexpr ADMRGBColor kSwatchFrame{0x1B00, 0x1B00, 0x1B00};
constexpr ADMRGBColor kSwatchMat{0xE200, 0xE200, 0xE200};
constexpr int32_t kBandDepth = 3;
constexpr int32_t kEntryTextInset = 21;

// The images outlive single draws and are shared by the paint and draw functions. A null reference
// means not created or already released; ramps are indexed by ColorRow.
struct SectionImages {
  ADMImageRef ramps[3] = {nullptr, nullptr, nullptr};  // hue, saturation, brightness
  ADMImageRef preview = nullptr;
};
SectionImages& images() {
  static SectionImages s;
  return s;
}

ADMItemRef itemOf(ADMDialogRef d, int32_t id) {
  return d ? admDialogSuite->GetItem(d, id) : nullptr;
}

// Null without a model, without a current record or when the record is of another kind, so one
// test of the result keeps the colour controls inert for the other kinds.
KindSettings* colorRecord() {
  PanelModel* m = boundPanelModel();
  return m && m->current && m->current->kind == kColor ? m->current : nullptr;
}

HostPluginRef pluginOf(ADMItemRef item) {
  return admDialogSuite->GetPluginRef(admItemSuite->GetDialog(item));
}

// Any colour model other than 1 counts as CMYK; without the callback the answer is false.
bool cmykDocument() {
  const PanelModel* m = boundPanelModel();
  return m && m->documentColorModel && m->documentColorModel() != 1;
}

double uiScale() {
  const PanelModel* m = boundPanelModel();
  return m && m->uiScale ? m->uiScale() : 1.0;
}

// Copies rows of `bytesPerPixel` pixels into the image, row by row at its stride.
void writeImage(ADMImageRef image, const uint8_t* pixels, int32_t width, int32_t height,
                int32_t bytesPerPixel) {
  auto* target = image ? static_cast<uint8_t*>(admImageSuite->BeginPixelAccess(image)) : nullptr;
  if (!target) return;
  const auto stride = size_t(image->access.stride);
  const size_t row = size_t(width) * size_t(bytesPerPixel);
  // Rows are copied one at a time because an image row can be longer than its pixels: 101 pixels
  // of 3 bytes take 303 bytes, which padding to four bytes makes 304. An image too small for the
  // data keeps its old pixels, and the pixel access is still ended.
  if (stride >= row && image->access.height >= UINT(height))
    for (int32_t y = 0; y < height; ++y)
      std::memcpy(target + stride * size_t(y), pixels + row * size_t(y), row);
  admImageSuite->EndPixelAccess(image);
}

// The hue ramp takes nothing from the record, while the other two depend on it and must be painted
// again when it changes.
void paintRamp(ColorRow row, const KindSettings& r) {
  const std::vector<uint8_t> pixels = row == ColorRow::kHue          ? paintHueRamp()
                                      : row == ColorRow::kSaturation ? paintSaturationRamp(r)
                                                                     : paintBrightnessRamp(r);
  writeImage(images().ramps[int32_t(row)], pixels.data(), kRampWidth, kRampHeight, 3);
}

// For the handle items 76, 85 and 94. Integer division drops the offset within a row's nine ids:
// (85 - 70) / 9 = 15 / 9 = 1, the saturation row.
ColorRow rowOf(ADMItemRef item) { return ColorRow((admItemSuite->GetID(item) - 70) / 9); }

ADMRect boundsOf(ADMDrawerRef drawer) {
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  return r;
}

void fill(ADMDrawerRef drawer, const ADMRect& r, const ADMRGBColor& c) {
  admDrawerSuite->SetRGBColor(drawer, &c);
  admDrawerSuite->FillRect(drawer, &r);
}

ADMRect shrunk(ADMRect r) { return {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}; }

// ---- ramps, handles and markers

void drawRamp(ADMItemRef item, ADMDrawerRef drawer) {
  admDrawerSuite->Clear(drawer);
  const ADMRect r = boundsOf(drawer);
  admDrawerSuite->SetADMColor(drawer, kBlack);
  admDrawerSuite->DrawRect(drawer, &r);
  const KindSettings* s = colorRecord();
  // The ramp items are 75, 84 and 93, nine apart, so 93 gives 18 / 9 = 2.
  const ColorRow row = ColorRow((admItemSuite->GetID(item) - 75) / 9);
  // The frame is already drawn here, so a row whose range is switched off shows as an empty box.
  if (!s || !colorRangeOn(*s, row)) return;
  // One pixel in from the corner, which keeps the ramp off the frame's top and left edges.
  const ADMPoint at{r.left + 1, r.top + 1};
  if (ADMImageRef image = images().ramps[int32_t(row)])
    admDrawerSuite->DrawADMImage(drawer, image, &at);
}

void drawRangeHandles(ADMItemRef item, ADMDrawerRef drawer) {
  admDrawerSuite->Clear(drawer);
  KindSettings* s = colorRecord();
  const ColorRow row = rowOf(item);
  if (!s || !colorRangeOn(*s, row)) return;
  const ADMRect r = boundsOf(drawer);
  // The range holds pointers into the record, so the positions below follow its present values
  // without a copy to keep in step.
  const RangeRef range = colorRange(*s, row);
  const int32_t l = rampPosition(row, *range.low), h = rampPosition(row, *range.high);
  // The bands' ends are relative to the item, hence the added r.left; each is a strip kBandDepth
  // pixels deep along the top edge.
  for (const Band& b : rangeBands(row, l, h, r.right - r.left))
    fill(drawer, {r.left + b.from, r.top, r.left + b.to, r.top + kBandDepth}, kBandColor);
  const HostPluginRef plugin = pluginOf(item);
  const ADMPoint high{h, 0};
  admDrawerSuite->DrawResPicture(drawer, plugin, kHandlePicture, &high);
  // When both ends fall on the same pixel one handle stands for both. Otherwise the low handle is
  // drawn last and lies over the high one where they overlap.
  if (l != h) {
    const ADMPoint low{l, 0};
    admDrawerSuite->DrawResPicture(drawer, plugin, kHandlePicture, &low);
  }
}

void drawCentreMarker(ADMItemRef item, ADMDrawerRef drawer) {
  admDrawerSuite->Clear(drawer);
  KindSettings* s = colorRecord();
  const ColorRow row = ColorRow((admItemSuite->GetID(item) - 74) / 9);
  // The marker belongs to distribution 1 alone; for the others, or with the range off, the item is
  // just cleared.
  if (!s || s->color_distribution != 1 || !colorRangeOn(*s, row)) return;
  const ADMPoint at{rampPosition(row, *colorRange(*s, row).centre), 5};
  admDrawerSuite->DrawResPicture(drawer, pluginOf(item), kMarkerPicture, &at);
}

// ---- the swatch and the list's entries

// A colour as the swatch and the entries show it: a custom colour's tint folded in,
// white when it has no RGB.
ADMRGBColor shownColor(ColorEntry colour) {
  // The colour came in by value, so folding in the tint leaves the caller's entry unchanged.
  if (colour.hasCustomColor() && colour.tint != 1) colour.applyTint();
  uint16_t rgb[3] = {0xFFFF, 0xFFFF, 0xFFFF};
  // White is set again because a conversion that fails partway could leave some channels changed.
  if (colour.kind == colorkind::kNone || !colorToRGB16(colour, rgb))
    rgb[0] = rgb[1] = rgb[2] = 0xFFFF;
  return {rgb[0], rgb[1], rgb[2]};
}

void drawBadge(ADMDrawerRef drawer, HostPluginRef plugin, const ColorEntry& colour,
               const ADMRect& inner, int32_t k) {
  if (!colour.hasCustomColor()) return;
  // The badge starts k pixels up and left of the inner square, so that it overlaps the swatch's
  // corner. With an inner square at 2 and k = 7 its origin is at -5.
  const ADMPoint at{inner.left - k, inner.top - k};
  admDrawerSuite->DrawResPicture(drawer, plugin, colour.isSpot() ? kSpotBadge : kProcessBadge, &at);
}

void drawCurrentColor(ADMItemRef item, ADMDrawerRef drawer) {
  const PanelModel* m = boundPanelModel();
  if (!m) return;
  ADMRect square = boundsOf(drawer);
  // The swatch is as wide as the item is high, or narrower if the item is: bounds of 40 by 22 from
  // the origin give a 22 by 22 square.
  square.right = (std::min)(square.right, square.bottom);
  fill(drawer, square, kSwatchFrame);
  square = shrunk(square);
  fill(drawer, square, kSwatchMat);
  square = shrunk(square);
  // Two one-pixel rings, frame and mat, surround the colour, as each fill covers the middle of the
  // one before.
  fill(drawer, square, shownColor(m->currentColor));
  const double scale = uiScale();
  drawBadge(drawer, pluginOf(item), m->currentColor, square,
            scale < 1.5    ? 7
            : scale == 1.5 ? 6
                           : 5);
}

// The picker opens on the swatch's colour (a custom colour the document still has with
// the host's tint, else the colour in the document's model); a confirmed colour becomes
// the swatch's.
ADMBoolean trackCurrentColor(ADMItemRef item, ADMTrackerRef tracker) {
  // The default tracking runs first for every event, and its answer is returned on all paths,
  // whether or not the picker opens.
  const ADMBoolean handled = admItemSuite->DefaultTrack(item, tracker);
  PanelModel* m = boundPanelModel();
  // Only a left button release on an enabled swatch goes on to the picker.
  if (!m || !admItemSuite->IsEnabled(item) || admTrackerSuite->GetAction(tracker) != kButtonUp)
    return handled;
  // Tracking ends before the picker takes over the mouse.
  admTrackerSuite->Abort(tracker);
  const AppContextScope context(pluginOf(item));
  ColorEntry offered = m->currentColor;
  // Works on a copy: clearing an invalid custom colour handle affects what the picker is offered,
  // and the swatch keeps its own entry if the user cancels.
  if (offered.hasCustomColor() &&
      (!sAICustomColor ||
       !sAICustomColor->ValidateCustomColor(HostCustomColorHandle(offered.customColor))))
    offered.customColor = 0;
  HostColor colour{};
  offered.toAIColor(colour, false);
  // Without the suite, or when the picker is not confirmed, the swatch's colour stays as it was
  // and no notification goes out.
  if (!sAIPaintStyle || !sAIPaintStyle->DisplayColorPicker(&colour)) return handled;
  // RGB components are snapped to whole 8-bit steps: 0.5 becomes round(127.5) / 255 = 128 / 255,
  // about 0.502. Other colour kinds are taken as picked.
  if (colour.kind == colorkind::kThree) {
    colour.c.three.red = std::round(colour.c.three.red * 255) / 255;
    colour.c.three.green = std::round(colour.c.three.green * 255) / 255;
    colour.c.three.blue = std::round(colour.c.three.blue * 255) / 255;
  }
  // The model is changed before the notification, so the handlers it reaches already read the new
  // colour.
  m->currentColor.assignFromAIColor(colour);
  admItemSuite->Invalidate(item);
  admItemSuite->SendNotify(item, "ADM User Changed Notifier");
  return handled;
}

void swatchNotify(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  // The tip repeats the colour's label and is set again at every notification, so it follows a
  // newly picked colour.
  if (const PanelModel* m = boundPanelModel())
    admItemSuite->SetTipStringW(item, m->currentColor.label);
}

void drawColorListEntry(ADMEntryRef entry, ADMDrawerRef drawer) {
  admDrawerSuite->Clear(drawer);
  admEntrySuite->DefaultDraw(entry, drawer);
  const KindSettings* s = colorRecord();
  const int32_t at = admEntrySuite->GetID(entry);
  // The entry's id is the index into color_set_values, so the list must be filled with ids that
  // match. An id outside the values keeps the default drawing only.
  if (!s || at < 0 || size_t(at) >= s->color_set_values.size()) return;
  const ColorEntry& colour = s->color_set_values[size_t(at)];
  const ADMRect r = boundsOf(drawer);
  // A square of 15 pixels, 13 inside its frame. It ends at 17 and the text starts at 21, which
  // leaves four pixels between them.
  ADMRect square{r.left + 2, r.top + 2, r.left + 17, r.top + 17};
  fill(drawer, square, kSwatchFrame);
  square = shrunk(square);
  fill(drawer, square, shownColor(colour));
  ADMListRef list = admEntrySuite->GetList(entry);
  ADMItemRef box = list ? admListSuite->GetItem(list) : nullptr;
  if (box) drawBadge(drawer, pluginOf(box), colour, square, uiScale() == 1.5 ? 7 : 8);
  admDrawerSuite->SetADMColor(drawer, kTextColor);
  const ADMRect text{r.left + kEntryTextInset, r.top, r.right, r.bottom};
  admDrawerSuite->DrawTextLeftW(drawer, colour.label, &text);
}

// ---- the preview

void paintPreview() {
  PanelModel* m = boundPanelModel();
  ADMImageRef image = images().preview;
  // Does not check the record's kind; the callers test colorRecord first.
  if (!m || !m->current || !m->previewDraws || !image) return;
  auto* pixels = static_cast<uint8_t*>(admImageSuite->BeginPixelAccess(image));
  if (!pixels) return;
  // The painter writes four bytes a pixel over the full preview size, so an image of another
  // format or a smaller one is left alone.
  if (image->access.pixelFormat == PixelFormat32bppARGB &&
      image->access.width >= UINT(kPreviewWidth) && image->access.height >= UINT(kPreviewHeight))
    paintColorPreview(*m->current, m->preview, *m->previewDraws, cmykDocument(), pixels,
                      size_t(image->access.stride));
  admImageSuite->EndPixelAccess(image);
  // Comes after the pixel access has ended, because each animation tick opens the same image
  // itself.
  if (m->preview.animation && m->startPreviewAnimation) m->startPreviewAnimation();
}

// The glyph's position in the running animation (0 before its first tick).
int32_t& previewAnimationStep() {
  static int32_t step = 0;
  return step;
}

// True for method 0 with at least one of the three ranges off: hue and saturation on but
// brightness off gives true. Method 1 gives false whatever the switches say.
bool rangeComponentOff(const KindSettings& s) {
  return s.color_method == 0 &&
         !(s.colorH_rangeEnable && s.colorS_rangeEnable && s.colorB_rangeEnable);
}

void drawColorPreview(ADMItemRef item, ADMDrawerRef drawer) {
  admDrawerSuite->Clear(drawer);
  const KindSettings* s = colorRecord();
  // Method 1 with an empty colour list has nothing to show, so the item stays cleared and the
  // stale image is not drawn.
  if (!s || (s->color_method == 1 && s->color_set_values.empty())) return;
  const ADMRect r = boundsOf(drawer);
  const ADMPoint at{r.left, r.top};
  if (images().preview) admDrawerSuite->DrawADMImage(drawer, images().preview, &at);
  if (rangeComponentOff(*s)) {
    const ADMPoint overlay{104, 13};
    admDrawerSuite->DrawResPicture(drawer, pluginOf(item), kPreviewOverlayPicture, &overlay);
  }
}

ADMBoolean trackColorPreview(ADMItemRef item, ADMTrackerRef tracker) {
  // A press paints the preview anew before the default tracking sees the event.
  if (admTrackerSuite->GetAction(tracker) == kButtonDown && colorRecord()) {
    paintPreview();
    admItemSuite->Invalidate(item);
  }
  return admItemSuite->DefaultTrack(item, tracker);
}

ADMImageRef makeImage(int32_t width, int32_t height, int32_t options) {
  ADMImageRef image = admImageSuite->Create(width, height, options);
  auto* pixels = image ? static_cast<uint8_t*>(admImageSuite->BeginPixelAccess(image)) : nullptr;
  // An image whose pixels cannot be reached is still returned, so the caller keeps the reference
  // and can destroy it later.
  if (!pixels) return image;
  // Opaque black.
  const auto stride = size_t(image->access.stride);
  for (UINT y = 0; y < image->access.height; ++y) {
    uint8_t* row = pixels + stride * y;
    std::memset(row, 0, stride);
    // Images made with this option have four bytes a pixel with alpha last; without the 255 the
    // zeroed pixels would be transparent.
    if (options & 0x1)
      for (UINT x = 0; x < image->access.width; ++x) row[x * 4 + 3] = 255;
  }
  admImageSuite->EndPixelAccess(image);
  return image;
}

// Widens char by char, which holds for ASCII text; the degree sign is therefore appended as a
// char16_t suffix.
std::u16string widened(const std::string& text) { return {text.begin(), text.end()}; }

std::u16string fixed(double v, int32_t precision, const char16_t* suffix) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", precision, v);
  return widened(buffer) + suffix;
}

std::u16string length(double points) {
  return widened(formatPanelLength(points, units::kPoints, '.'));
}

}  // namespace

// Can be called again for a new dialog: existing images are kept, and the procedures are hooked to
// the items of the dialog passed in.
void installColorSection(ADMDialogRef d) {
  SectionImages& s = images();
  for (ADMImageRef& ramp : s.ramps)
    if (!ramp) ramp = makeImage(kRampWidth, kRampHeight, 0);
  if (!s.preview) s.preview = makeImage(kPreviewWidth, kPreviewHeight, 0x1);
  // Each row takes three neighbouring ids, nine apart from the next row's: 74, 75, 76, then 83,
  // 84, 85, then 92, 93, 94. The draw procedures turn these ids back into rows, so the two sides
  // must change together.
  for (int32_t row = 0; row < 3; ++row) {
    admItemSuite->SetDrawProc(itemOf(d, 74 + 9 * row), drawCentreMarker);
    admItemSuite->SetDrawProc(itemOf(d, 75 + 9 * row), drawRamp);
    admItemSuite->SetDrawProc(itemOf(d, 76 + 9 * row), drawRangeHandles);
  }
  admItemSuite->SetDrawProc(itemOf(d, 102), drawCurrentColor);
  admItemSuite->SetTrackProc(itemOf(d, 102), trackCurrentColor);
  admItemSuite->SetNotifyProc(itemOf(d, 102), swatchNotify);
  admItemSuite->SetDrawProc(itemOf(d, 99), drawColorPreview);
  admItemSuite->SetTrackProc(itemOf(d, 99), trackColorPreview);
  if (ADMItemRef list = itemOf(d, 100))
    if (ADMListRef entries = admItemSuite->GetList(list))
      admListSuite->SetDrawProc(entries, drawColorListEntry);
  // drawRamp only copies images, so the ramps are painted here, before the first draw; otherwise
  // they would show black.
  if (const PanelModel* m = boundPanelModel())
    if (m->current) {
      paintRamp(ColorRow::kHue, *m->current);
      paintRamp(ColorRow::kSaturation, *m->current);
      paintRamp(ColorRow::kBrightness, *m->current);
    }
}

void releaseColorSection() {
  SectionImages& s = images();
  for (ADMImageRef& ramp : s.ramps) {
    if (ramp) admImageSuite->Destroy(ramp);
    // Nulling the reference keeps a second release from destroying the image twice and lets a
    // later install create a new one.
    ramp = nullptr;
  }
  if (s.preview) admImageSuite->Destroy(s.preview);
  s.preview = nullptr;
}

void repaintDependentRamps(ADMDialogRef d, bool saturation, bool brightness) {
  const KindSettings* s = colorRecord();
  if (!s) return;
  // A row with its range off is skipped, since drawRamp does not show it; its ramp has to be
  // painted once the range is switched on.
  if (saturation && s->colorS_rangeEnable) {
    paintRamp(ColorRow::kSaturation, *s);
    admItemSuite->Invalidate(itemOf(d, 84));
  }
  if (brightness && s->colorB_rangeEnable) {
    paintRamp(ColorRow::kBrightness, *s);
    admItemSuite->Invalidate(itemOf(d, 93));
  }
}

// Answers whether the animation should go on: false without a model or once the flag is cleared,
// true for a hidden panel or an image that cannot be reached just now. In those last two cases the
// position stands still.
bool animatePreviewStrip(ADMDialogRef panel) {
  PanelModel* m = boundPanelModel();
  if (!m || !m->preview.animation) return false;
  if (!panel || !admDialogSuite->IsVisible(panel)) return true;
  ADMImageRef image = images().preview;
  auto* pixels = image ? static_cast<uint8_t*>(admImageSuite->BeginPixelAccess(image)) : nullptr;
  if (!pixels) return true;
  previewAnimationStep() = advanceStripPosition(previewAnimationStep());
  // drawStripFrame gets no stride, so the rows must be exactly kStripWidth * 4 bytes apart; a
  // padded or wider image would be drawn skewed.
  if (image->access.pixelFormat == PixelFormat32bppARGB &&
      image->access.width == UINT(kStripWidth) && image->access.height >= UINT(kStripHeight) &&
      image->access.stride == INT(kStripWidth * 4))
    drawStripFrame(pixels, previewAnimationStep());
  admImageSuite->EndPixelAccess(image);
  if (ADMItemRef strip = itemOf(panel, 99)) {
    admItemSuite->Invalidate(strip);
    // Update draws the frame at once, so successive ticks are not merged into one later repaint.
    admItemSuite->Update(strip);
  }
  return true;
}

void refreshColorPreview(ADMDialogRef d) {
  if (!colorRecord()) return;
  paintPreview();
  admItemSuite->Invalidate(itemOf(d, 99));
}

bool resampleColorPreview(ADMDialogRef d) {
  PanelModel* m = boundPanelModel();
  const KindSettings* s = colorRecord();
  // Selection colours matter here only while a component's range is off, so sampling is skipped
  // otherwise, and also while the panel is hidden. False then means that nothing was sampled.
  if (!m || !s || !d || !admDialogSuite->IsVisible(d) || !rangeComponentOff(*s)) return false;
  const std::vector<HostColor> selection =
      m->selectionColors ? m->selectionColors(*s) : std::vector<HostColor>{};
  // Lets the sampler look into gradients without knowing the host's suite. Stops that cannot be
  // read are left out, and without the suite the list is empty.
  const GradientStops stops = [](const HostColor& g) {
    std::vector<HostColor> colours;
    int16_t n = 0;
    if (sAIGradient && sAIGradient->GetGradientStopCount(g.c.gradient.gradient, &n) == 0)
      for (int16_t i = 0; i < n; ++i) {
        HostGradientStop stop{};
        if (sAIGradient->GetNthGradientStop(g.c.gradient.gradient, i, &stop) == 0)
          colours.push_back(stop.color);
      }
    return colours;
  };
  return sampleColorPreview(*s, selection, stops, m->preview);
}

std::vector<HostColor> collectSelectedSwatchColors() {
  std::vector<HostColor> out;
  int32_t inList = 0, inGroups = 0;
  if (!sAISwatchLibraries || sAISwatchLibraries->CountSelectedSwatches(&inList, &inGroups) != 0)
    return out;
  // The host copies the selected swatches of its list; those of selected groups come with
  // the count but not with the copy, so a refused whole count falls back to the list's.
  std::vector<HostColor> all(size_t((std::max)(0, inList + inGroups)));
  // The size passed to the host is that of the buffer. With 3 swatches in the list and 2 in groups
  // it asks for 5, and if refused for 3; with 0 and 2 a refusal leaves nothing to ask for.
  if (all.empty()) return out;
  if (sAISwatchLibraries->GetSelectedSwatchColors(all.data(), int32_t(all.size())) != 0) {
    all.resize(size_t((std::max)(0, inList)));
    if (all.empty() ||
        sAISwatchLibraries->GetSelectedSwatchColors(all.data(), int32_t(all.size())) != 0)
      return out;
  }
  // Keeps plain colours only: patterns, gradients and empty colours are dropped, so the result can
  // be shorter than the selection.
  for (const HostColor& c : all)
    if (c.kind != colorkind::kPattern && c.kind != colorkind::kGradient &&
        c.kind != colorkind::kNone)
      out.push_back(c);
  return out;
}

// Turns a stored value into its entry's text. Fractions are multiplied by 100 for opacity and
// scaling, so 0.256 shows as 26% and 1.25 as 125.000%. Box 20 is the second list, which holds
// angles for the kinds with a distance and an angle.
std::u16string valueEntryText(const KindSettings& r, int32_t box, double v) {
  static constexpr char16_t kDegree[] = u"\u00B0";
  const bool second = box == 20;
  switch (r.kind) {
    case kRotation: return fixed(v, 3, kDegree);
    case kStrokeWeight: return length(v);
    case kOpacity: return fixed(v * 100, 0, u"%");
    case kScaling: return fixed(v * 100, 3, u"%");
    case kOffsetXY: return length(v);
    case kOffsetDA: return second ? fixed(v, 3, kDegree) : length(v);
    case kLiveEffect: {
      const int32_t t = r.leparam_type;
      if (t == kBlockShadowPositionType || t == kDropShadowPositionType)
        return second ? fixed(v, 3, kDegree) : length(v);
      if (t >= 0 && t <= 6) return fixed(v, 0, u"");
      if (t == 7 || t == 9 || t == 13 || t == 14 || t == 15 || t == 17 || t == 19) return length(v);
      // Type 8 is stored as a fraction, so 0.5 shows as 50%; type 10 below is stored in percent
      // already, so 12.5 shows as 12.50%.
      if (t == 8) return fixed(v * 100, 0, u"%");
      if (t == 10) return fixed(v, 2, u"%");
      if (t == 11) return fixed(v, 2, u"");
      if (t == 16 || t == 18 || t == 20) return fixed(v, 0, u"%");
      return u"";
    }
    default: return u"";
  }
}

}  // namespace scatterly::panel
