// The panel's own drawing: banner and help button, colour swatches with their badges,
// gradient and pattern previews, the geometry chip, the replacement preview and the
// symbol button.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include <gdiplus.h>

#include "Panel_p.h"
#include "QXDM/Picture.h"
#include "plugin_base/ParamColor.h"
#include "products/shared/EffectPanelItems.h"
#include "seekswap/SeekswapSuites.h"
#include "seekswap/criteria/CriteriaPreviews.h"

namespace seekswap {

namespace {

constexpr uint16_t kWhite = 0xFFFF;
constexpr int32_t kAlphaImage = 0x1;  // 32-bit pixels with alpha
constexpr int32_t kDoubled = 0x2;  // two pixels a unit
constexpr int32_t kSpotBadge = 2604, kGlobalBadge = 2606;

HostPluginRef pluginOf(ADMItemRef item) { return admItemSuite->GetPluginRef(item); }

void fill(ADMDrawerRef drawer, const ADMRect& r, uint16_t red, uint16_t green, uint16_t blue) {
  const ADMRGBColor c{red, green, blue};
  admDrawerSuite->SetRGBColor(drawer, &c);
  admDrawerSuite->FillRect(drawer, &r);
}

ADMRect localRect(ADMItemRef item) {
  ADMRect r{};
  admItemSuite->GetLocalRect(item, &r);
  return r;
}

// A pixel buffer of the plug-in (0xAARRGGBB, so blue, green, red, alpha in memory).
}  // namespace

// A doubled image holds two pixels a unit (the chips' 96 x 96 in 48 x 48 units).
void panel::drawImage(ADMDrawerRef drawer, const PanelImage& image, ADMPoint at, bool doubled) {
  if (image.width <= 0 || image.height <= 0) return;
  ADMImageRef out =
      doubled ? admImageSuite->Create(image.width / 2, image.height / 2, kAlphaImage | kDoubled)
              : admImageSuite->Create(image.width, image.height, kAlphaImage);
  if (out == nullptr) return;
  if (auto* pixels = static_cast<uint8_t*>(admImageSuite->BeginPixelAccess(out))) {
    // The image may be made at the interface's scale: rows as its access block says.
    const QXDM::PixelAccessBlock& access = out->access;
    const int32_t rows = (std::min)(static_cast<int32_t>(access.height), image.height);
    const int32_t columns = (std::min)(static_cast<int32_t>(access.width), image.width);
    const bool alpha = access.pixelFormat == PixelFormat32bppARGB;
    for (int32_t y = 0; alpha && y < rows && columns > 0; ++y)
      std::memcpy(pixels + static_cast<size_t>(y) * static_cast<size_t>(access.stride),
                  image.pixels.data() + static_cast<size_t>(y * image.width),
                  static_cast<size_t>(columns) * sizeof(uint32_t));
    admImageSuite->EndPixelAccess(out);
  }
  admDrawerSuite->DrawADMImage(drawer, out, &at);
  admImageSuite->Destroy(out);
}

namespace {

bool darkInterface() { return sAITheme != nullptr && sAITheme->IsDarkUI() != 0; }

const SearchColor* swatchColor(ADMItemRef item) {
  return reinterpret_cast<const SearchColor*>(admItemSuite->GetUserData(item));
}

}  // namespace

void panel::drawPanelBanner(ADMItemRef item, ADMDrawerRef drawer) {
  const ADMRect r = localRect(item);
  admDrawerSuite->ClearRect(drawer, &r);
  const ADMPoint at{r.left, r.top};
  admDrawerSuite->DrawResPicture(drawer, pluginOf(item), 5100, &at);
}

void panel::drawHelpButton(ADMItemRef item, ADMDrawerRef drawer) {
  const ADMRect r = localRect(item);
  admDrawerSuite->ClearRect(drawer, &r);
  const ADMPoint at{r.left, r.top};
  admDrawerSuite->DrawResPicture(drawer, pluginOf(item),
                                 admItemSuite->GetUserData(item) != 0 ? 5106 : 5104, &at);
}

void panel::drawColorSwatch(ADMItemRef item, ADMDrawerRef drawer) {
  admItemSuite->DefaultDraw(item, drawer);
  const ADMRect inner = qxshared::panelitems::drawWellFrame(drawer, localRect(item));
  const SearchColor* colour = swatchColor(item);
  uint16_t rgb[3] = {kWhite, kWhite, kWhite};
  if (colour != nullptr) {
    pluginbase::ParamColor shown;
    shown.kind = colour->color.kind;
    std::memcpy(shown.components, &colour->color.c, sizeof shown.components);
    shown.markNotComputed();
    if (!pluginbase::colorToRGB16(shown, rgb)) rgb[0] = rgb[1] = rgb[2] = kWhite;
  }
  fill(drawer, inner, rgb[0], rgb[1], rgb[2]);
  if (colour != nullptr && colour->customColor != nullptr) {
    const ADMPoint at{inner.left, inner.top};
    const bool spot = (colour->flags & colorflag::kSpot) != 0;
    admDrawerSuite->DrawResPicture(drawer, pluginOf(item), spot ? kSpotBadge : kGlobalBadge, &at);
  }
}

HostColor panel::swatchBackground() {
  HostColor white{};
  white.kind = colorkind::kFour;
  return white;
}

namespace {

// A rendered swatch holds two pixels a unit; an image of the panel's own size one.
void drawSwatch(ADMDrawerRef drawer, const PanelImage& image, ADMPoint at) {
  panel::drawImage(drawer, image, at, image.width == kSwatchPreviewSide);
}

}  // namespace

void panel::drawPaintPreview(ADMItemRef item, ADMDrawerRef drawer) {
  admItemSuite->DefaultDraw(item, drawer);
  const ADMRect r = localRect(item);
  qxshared::panelitems::drawWellFrame(drawer, r);
  SeekswapPlugin* p = seekswapPlugin();
  if (p == nullptr) return;
  const ADMPoint at{r.left + 2, r.top + 2};
  // images: 0 checkerboard, 3..6 stroke gradient, stroke pattern, fill gradient, fill pattern.
  switch (admItemSuite->GetID(item)) {
    case 117: drawImage(drawer, p->images[0], at), drawSwatch(drawer, p->images[3], at); break;
    case 122: drawSwatch(drawer, p->images[4], at); break;
    case 154: drawImage(drawer, p->images[0], at), drawSwatch(drawer, p->images[5], at); break;
    case 157: drawSwatch(drawer, p->images[6], at); break;
    default: break;
  }
}

void panel::drawGeometryChip(ADMItemRef item, ADMDrawerRef drawer) {
  admItemSuite->DefaultDraw(item, drawer);
  SeekswapPlugin* p = seekswapPlugin();
  const ADMRect r = localRect(item);
  const bool white = p != nullptr && p->prefs.geometryChipWhite;
  if (white) fill(drawer, r, kWhite, kWhite, kWhite);
  else admDrawerSuite->ClearRect(drawer, &r);
  if (p == nullptr) return;
  const ADMPoint at{r.left, r.top};
  drawImage(drawer, (white || !darkInterface()) ? p->images[1] : p->images[2], at,
            p->images[1].width == kGeometryChipSide);
}

void panel::drawReplacementPreview(ADMItemRef item, ADMDrawerRef drawer) {
  admItemSuite->DefaultDraw(item, drawer);
  SeekswapPlugin* p = seekswapPlugin();
  const ADMRect r = localRect(item);
  uint16_t rgb[3] = {kWhite, kWhite, kWhite};
  if (p != nullptr && p->prefs.replaceArtChipBackground == 1 && sAITheme != nullptr) {
    HostThemeColor c{};
    if (sAITheme->GetUIComponentColor(1, 0, &c) == 0) {
      const bool dark = darkInterface();
      const double parts[3] = {c.red, c.green, c.blue};
      for (int i = 0; i < 3; ++i)
        rgb[i] = static_cast<uint16_t>((dark ? parts[i] : 1 - parts[i]) * 65535);
    }
  }
  fill(drawer, r, rgb[0], rgb[1], rgb[2]);
  // The preview holds two pixels a unit.
  if (p != nullptr) drawImage(drawer, p->images[7], {r.left, r.top}, p->images[7].width == 128);
}

void panel::drawSymbolMenuButton(ADMItemRef item, ADMDrawerRef drawer) {
  const ADMRect r = localRect(item);
  admDrawerSuite->ClearRect(drawer, &r);
  const ADMPoint at{r.left, r.top};
  admDrawerSuite->DrawResPicture(drawer, pluginOf(item),
                                 admItemSuite->IsEnabled(item) ? 2736 : 2738, &at);
}

}  // namespace seekswap
