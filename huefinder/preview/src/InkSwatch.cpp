// Ink swatches: process inks in their printing colours, colour records through their RGB,
// the codes that are no colour as pictures.
#include "huefinder/preview/InkSwatch.h"

#include <cmath>

#include "QXDM/ADMSuites.h"
#include "huefinder/shell/Huefinder.h"
#include "products/shared/adjust/PaintColors.h"

namespace huefinder {

namespace {

// This is the top of the 16-bit channel range that the drawer's RGB colours use, so 65535 stands
// for a full channel.
constexpr uint16_t kFull = 65535;

// Clamps before scaling, and the negated test sends NaN to 0 along with the negatives. A component
// of 0.5 becomes 32768, since 32767.5 rounds away from zero.
uint16_t wide(double v) {
  if (!(v >= 0)) return 0;
  if (v >= 1) return kFull;
  return static_cast<uint16_t>(std::lround(v * kFull));
}

}  // namespace

// Codes 0 to 3 give a filled ink, 5, 6 and 10 a picture without fill, and negative codes a record.
// Code 4 and the remaining positive codes return the initial look, neither filled nor pictured.
InkSwatchLook inkSwatchLook(int32_t code, std::span<const qxadjust::AdjustmentColorRecord> records,
                            bool cmykDocument) {
  InkSwatchLook look{false, {0, 0, 0}, 0};
  if (code == 5) look.picture = swatchpicture::kRemove;
  else if (code == 10) look.picture = swatchpicture::kImageAlpha;
  else if (code == 6)
    look.picture = cmykDocument ? swatchpicture::kProcessCMYK : swatchpicture::kProcessRGB;
  else if (code >= 0 && code <= 3) {
    static constexpr ADMRGBColor kInks[4] = {
        {0, 43434, 60910}, {58596, 0, 36398}, {65535, 63994, 0}, {0, 0, 0}};
    // Code 3 in a document that is not CMYK matches neither branch below and keeps the black of
    // the initial look.
    look.filled = true;
    if (cmykDocument) look.colour = kInks[code];
    else if (code < 3)
      look.colour = {code == 0 ? kFull : uint16_t{0}, code == 1 ? kFull : uint16_t{0},
                     code == 2 ? kFull : uint16_t{0}};
  } else if (code < 0) {
    // Code -1 is record 0 and -3 is record 2. Widening to 64 bits first keeps the negation of the
    // lowest int32_t from overflowing.
    const auto k = static_cast<size_t>(-static_cast<int64_t>(code) - 1);
    look.filled = true;
    look.colour = {kFull, kFull, kFull};  // white when the colour cannot be had
    if (k >= records.size()) return look;
    // Working on a copy leaves the caller's record linked, and the flags below are still read from
    // the original.
    qxadjust::AdjustmentColorRecord values = records[k];
    values.customColor = nullptr;  // the record's own values, not a link
    const HostColor rgb = qxadjust::colorInDocumentModel(values, qxadjust::DocumentColorModel::Rgb);
    if (rgb.kind == colorkind::kThree && values.color.kind != colorkind::kNone)
      look.colour = {wide(rgb.c.three.red), wide(rgb.c.three.green), wide(rgb.c.three.blue)};
    // A record with both flags set shows the spot mark, because 0x1 is tested first.
    if (records[k].flags & 0x1) look.picture = swatchpicture::kSpotMark;
    else if (records[k].flags & 0x10) look.picture = swatchpicture::kGlobalMark;
  }
  return look;
}

void drawInkSwatch(ADMDrawerRef drawer, const ADMRect& rect, int32_t code,
                   std::span<const qxadjust::AdjustmentColorRecord> records, bool cmykDocument) {
  admDrawerSuite->SetADMColor(drawer, 0);
  admDrawerSuite->DrawRect(drawer, &rect);
  // The fill stays one pixel inside the frame on each side, and the picture is drawn after it so
  // that the fill cannot cover it.
  const ADMRect inner{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
  const InkSwatchLook look = inkSwatchLook(code, records, cmykDocument);
  if (look.filled) {
    admDrawerSuite->SetRGBColor(drawer, &look.colour);
    admDrawerSuite->FillRect(drawer, &inner);
  }
  if (look.picture != 0) {
    const ADMPoint at{rect.left + 1, rect.top + 1};
    admDrawerSuite->DrawResPicture(drawer, context().self, look.picture, &at);
  }
}

}  // namespace huefinder
