// The gradient and pattern pickers of the swatches 117/154 and 122/157: the document's
// gradients or patterns (or only those that are swatches) with a preview and the name of
// each, the choice stored into the criterion on OK.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>


#include "Panel_p.h"
#include "eve/Layout.h"
#include "host/PaintSuites.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/ParamColor.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/EffectPanelItems.h"
#include "products/shared/ViewState.h"

namespace seekswap {

namespace {

using namespace panel;

constexpr int32_t kButtonUp = -2;
constexpr int32_t kListItem = 4, kSwatchesOnlyItem = 5;
constexpr int32_t kEntryHeight = 27;
constexpr int32_t kPreviewSide = 20;

// One open picker: what it lists and the previews of its entries (by entry id).
struct Picker {
  bool gradient = true;
  void* picked = nullptr;  // the gradient or pattern handle
  std::vector<PanelImage> previews;
  std::vector<void*> handles;
};
Picker gPicker;

SearchColor* recordOf(int32_t swatch) {
  SearchCriteria& c = seekswapPlugin()->searches.panelCriteria;
  switch (swatch) {
    case 117: return &c.path_stroke_gradient_def;
    case 154: return &c.path_fill_gradient_def;
    case 122: return &c.path_stroke_pattern_def;
    case 157: return &c.path_fill_pattern_def;
    default: return nullptr;
  }
}

std::u16string hostText(HostUnicodeString s) {
  const char16_t* text = nullptr;
  int32_t length = 0;
  if (s == nullptr || sAIUnicodeString->GetUTF16(s, &text, &length) != 0 || text == nullptr)
    return {};
  return std::u16string(
      text, static_cast<size_t>((std::min)(length, static_cast<int32_t>(kHostNameUnits))));
}

std::u16string nameOf(void* handle) {
  pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"");
  if (name.get() == nullptr) return {};
  const HostErr err =
      gPicker.gradient
          ? sAIGradient->GetGradientName(static_cast<HostGradientHandle>(handle), name.get())
          : sAIPattern->GetPatternName(static_cast<HostPatternHandle>(handle), name.get());
  return err == 0 ? hostText(name.get()) : std::u16string{};
}

uint32_t argbOf(const HostColor& colour, double opacity) {
  pluginbase::ParamColor c;
  c.kind = colour.kind;
  std::memcpy(c.components, &colour.c, sizeof c.components);
  c.markNotComputed();
  uint16_t rgb[3] = {0xFFFF, 0xFFFF, 0xFFFF};
  if (!pluginbase::colorToRGB16(c, rgb)) rgb[0] = rgb[1] = rgb[2] = 0xFFFF;
  const auto a = static_cast<uint32_t>(std::clamp(opacity, 0.0, 1.0) * 255 + 0.5);
  return (a << 24) | (uint32_t{rgb[0]} >> 8 << 16) | (uint32_t{rgb[1]} >> 8 << 8) |
         (uint32_t{rgb[2]} >> 8);
}

// A gradient's ramp across the square (a linear one from its left edge to its right, a
// radial one from the centre), its stops' colours mixed in RGB between neighbours.
PanelImage gradientPreview(HostGradientHandle g) {
  PanelImage image{kPreviewSide, kPreviewSide,
                   std::vector<uint32_t>(static_cast<size_t>(kPreviewSide * kPreviewSide), 0)};
  int16_t count = 0, type = 0;
  if (sAIGradient->GetGradientStopCount(g, &count) != 0 || count < 1) return image;
  sAIGradient->GetGradientType(g, &type);
  std::vector<std::pair<double, uint32_t>> stops;
  for (int16_t i = 0; i < count; ++i) {
    HostGradientStop s{};
    if (sAIGradient->GetNthGradientStop(g, i, &s) == 0)
      stops.push_back({s.rampPoint / 100, argbOf(s.color, s.opacity)});
  }
  if (stops.empty()) return image;
  const auto at = [&stops](double t) {
    if (t <= stops.front().first) return stops.front().second;
    for (size_t i = 1; i < stops.size(); ++i)
      if (t <= stops[i].first) {
        const double span = stops[i].first - stops[i - 1].first;
        const double f = span > 0 ? (t - stops[i - 1].first) / span : 1;
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
          const double a = (stops[i - 1].second >> shift) & 0xFF,
                       b = (stops[i].second >> shift) & 0xFF;
          out |= static_cast<uint32_t>(std::lround(a + f * (b - a))) << shift;
        }
        return out;
      }
    return stops.back().second;
  };
  for (int32_t y = 0; y < kPreviewSide; ++y)
    for (int32_t x = 0; x < kPreviewSide; ++x) {
      const double cx = x + 0.5, cy = y + 0.5, half = kPreviewSide / 2.0;
      const double t = type == 1 ? std::hypot(cx - half, cy - half) / half : cx / kPreviewSide;
      image.pixels[static_cast<size_t>(y * kPreviewSide + x)] = at(t);
    }
  return image;
}

void drawEntry(ADMEntryRef entry, ADMDrawerRef drawer) {
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  admDrawerSuite->ClearRect(drawer, &r);
  admEntrySuite->DefaultDraw(entry, drawer);
  const auto id = static_cast<size_t>(admEntrySuite->GetID(entry));
  if (id < gPicker.handles.size()) {
    const std::u16string name = nameOf(gPicker.handles[id]);
    const ADMRect text{r.left + 30, r.top, r.left + 186, r.bottom};
    const ADMRGBColor ink{0x2000, 0x2000, 0x2000};
    admDrawerSuite->SetRGBColor(drawer, &ink);
    admDrawerSuite->DrawTextLeftW(drawer, name.c_str(), &text);
  }
  const ADMRect well{r.left + 2, r.top + 2, r.left + 24, r.top + 24};
  const ADMRGBColor black{0, 0, 0};
  admDrawerSuite->SetRGBColor(drawer, &black);
  admDrawerSuite->FillRect(drawer, &well);
  SeekswapPlugin* p = seekswapPlugin();
  if (gPicker.gradient && p != nullptr) drawImage(drawer, p->images[0], {r.left + 3, r.top + 3});
  if (id < gPicker.previews.size())
    drawImage(drawer, gPicker.previews[id], {r.left + 3, r.top + 3});
  const ADMRGBColor line{0x1800, 0x1800, 0x1800};
  admDrawerSuite->SetRGBColor(drawer, &line);
  const ADMPoint from{r.left, r.bottom}, to{r.right, r.bottom};
  admDrawerSuite->DrawLine(drawer, &from, &to);
}

void fillList(ADMListRef list, bool swatchesOnly) {
  gPicker.previews.clear();
  gPicker.handles.clear();
  if (list == nullptr) return;
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
  std::vector<void*> found;
  if (swatchesOnly) {
    HostSwatchListRef swatches = nullptr;
    int32_t n = 0;
    if (sAISwatchList != nullptr && sAISwatchList->GetSwatchList(nullptr, &swatches) == 0 &&
        sAISwatchList->CountSwatches(swatches, &n) == 0)
      for (int32_t i = 0; i < n; ++i) {
        HostSwatchRef s = nullptr;
        HostColor c{};
        if (sAISwatchList->GetNthSwatch(swatches, i, &s) != 0 || s == nullptr ||
            sAISwatchList->GetAIColor(s, &c) != 0)
          continue;
        if (gPicker.gradient && c.kind == colorkind::kGradient && c.c.gradient.gradient != nullptr)
          found.push_back(c.c.gradient.gradient);
        if (!gPicker.gradient && c.kind == colorkind::kPattern && c.c.pattern.pattern != nullptr)
          found.push_back(c.c.pattern.pattern);
      }
  } else {
    int32_t n = 0;
    if (gPicker.gradient ? sAIGradient->CountGradients(&n) : sAIPattern->CountPatterns(&n)) n = 0;
    for (int32_t i = 0; i < n; ++i) {
      HostGradientHandle g = nullptr;
      HostPatternHandle q = nullptr;
      const HostErr err =
          gPicker.gradient ? sAIGradient->GetNthGradient(i, &g) : sAIPattern->GetNthPattern(i, &q);
      void* h = gPicker.gradient ? static_cast<void*>(g) : static_cast<void*>(q);
      if (err == 0 && h != nullptr) found.push_back(h);
    }
  }
  bool selected = false;
  for (size_t i = 0; i < found.size(); ++i) {
    ADMEntryRef e = admListSuite->InsertEntry(list, static_cast<int32_t>(i));
    admEntrySuite->SetID(e, static_cast<int32_t>(i));
    admEntrySuite->SetUserData(e, reinterpret_cast<intptr_t>(found[i]));
    if (found[i] == gPicker.picked && !selected) {
      admEntrySuite->Select(e, true);
      selected = true;
    }
    gPicker.handles.push_back(found[i]);
    // Patterns' previews need the document's rendering; they show as an empty well.
    gPicker.previews.push_back(
        gPicker.gradient ? gradientPreview(static_cast<HostGradientHandle>(found[i]))
                         : PanelImage{kPreviewSide, kPreviewSide,
                                      std::vector<uint32_t>(kPreviewSide * kPreviewSide, 0)});
  }
  if (!selected) {
    gPicker.picked = found.empty() ? nullptr : found.front();
    if (!found.empty()) admEntrySuite->Select(admListSuite->IndexEntry(list, 0), true);
  }
}

void onListChanged(ADMItemRef item, ADMNotifierRef notifier) {
  if (userChanged(notifier))
    if (ADMEntryRef e = admListSuite->GetActiveEntry(admItemSuite->GetList(item)))
      gPicker.picked = reinterpret_cast<void*>(admEntrySuite->GetUserData(e));
  admItemSuite->DefaultNotify(item, notifier);
}

void onSwatchesOnlyChanged(ADMItemRef item, ADMNotifierRef notifier) {
  if (userChanged(notifier)) {
    AppContextScope context(seekswapPlugin()->pluginRef);
    ADMItemRef list = admDialogSuite->GetItem(admItemSuite->GetDialog(item), kListItem);
    fillList(list != nullptr ? admItemSuite->GetList(list) : nullptr,
             admItemSuite->GetBooleanValue(item) != 0);
    if (list != nullptr) admItemSuite->Invalidate(list);
  }
  admItemSuite->DefaultNotify(item, notifier);
}

void onPickerOK(ADMItemRef item, ADMNotifierRef notifier) {
  SeekswapPlugin* p = seekswapPlugin();
  const auto swatch = static_cast<int32_t>(admItemSuite->GetUserData(item));
  SearchColor* record = recordOf(swatch);
  ADMDialogRef d = admItemSuite->GetDialog(item);
  ADMItemRef list = admDialogSuite->GetItem(d, kListItem);
  ADMEntryRef e =
      list != nullptr ? admListSuite->GetActiveEntry(admItemSuite->GetList(list)) : nullptr;
  if (record != nullptr && e != nullptr) {
    void* chosen = reinterpret_cast<void*>(admEntrySuite->GetUserData(e));
    record->customColor = nullptr;
    if (gPicker.gradient) {
      record->color.kind = colorkind::kGradient;
      record->color.c.gradient.gradient = static_cast<HostGradientHandle>(chosen);
    } else {
      setPatternColor(*record, static_cast<HostPatternHandle>(chosen));
    }
    describeSearchColor(*record, colorEnvironment());
    // The criterion's picture in the panel.
    const auto at = static_cast<size_t>(admEntrySuite->GetID(e));
    PanelImage& picture = p->images[swatch == 117 ? 3 : swatch == 122 ? 4 : swatch == 154 ? 5 : 6];
    if (at < gPicker.previews.size()) picture = gPicker.previews[at];
    if (ADMItemRef s = itemOf(searchPanel(), swatch)) {
      admItemSuite->Invalidate(s);
      admItemSuite->SendNotify(s, qxshared::panelitems::kUserChanged);
    }
  }
  admItemSuite->DefaultNotify(item, notifier);
  if (ADMItemRef box = admDialogSuite->GetItem(d, kSwatchesOnlyItem)) {
    const bool only = admItemSuite->GetBooleanValue(box) != 0;
    (gPicker.gradient ? p->prefs.swatchGradientsOnly : p->prefs.swatchPatternsOnly) = only;
  }
}

ADMBoolean openPicker(ADMItemRef item, ADMTrackerRef tracker, bool gradient) {
  const ADMBoolean result = admItemSuite->DefaultTrack(item, tracker);
  if (!admItemSuite->IsEnabled(item) || admTrackerSuite->GetAction(tracker) != kButtonUp)
    return result;
  admTrackerSuite->Abort(tracker);
  SeekswapPlugin* p = seekswapPlugin();
  AppContextScope context(p->pluginRef);
  if (!qxshared::documentOpen()) return result;
  const int32_t swatch = admItemSuite->GetID(item);
  const SearchColor* record = recordOf(swatch);
  gPicker = Picker{};
  gPicker.gradient = gradient;
  if (record != nullptr)
    gPicker.picked = gradient ? static_cast<void*>(record->color.c.gradient.gradient)
                              : static_cast<void*>(record->color.c.pattern.pattern);
  const bool only = gradient ? p->prefs.swatchGradientsOnly : p->prefs.swatchPatternsOnly;
  Eve::runModalLayout(
      p->pluginRef, gradient ? "SQGradientPickerDLOG" : "SQPatternPickerDLOG",
      gradient ? 16001 : 16002,
      [swatch, only](ADMDialogRef d) -> ADMErr {
        if (ADMItemRef ok = admDialogSuite->GetItem(d, 1)) {
          admItemSuite->SetNotifyProc(ok, onPickerOK);
          admItemSuite->SetUserData(ok, swatch);
        }
        if (ADMItemRef list = admDialogSuite->GetItem(d, kListItem)) {
          admItemSuite->SetItemStyle(list, 8);
          admItemSuite->SetFont(list, 2);
          admItemSuite->SetNotifyProc(list, onListChanged);
          ADMListRef entries = admItemSuite->GetList(list);
          admListSuite->SetEntryHeight(entries, kEntryHeight);
          admListSuite->SetDrawProc(entries, drawEntry);
          fillList(entries, only);
        }
        if (ADMItemRef box = admDialogSuite->GetItem(d, kSwatchesOnlyItem)) {
          admItemSuite->SetBooleanValue(box, only);
          admItemSuite->SetNotifyProc(box, onSwatchesOnlyChanged);
        }
        return 0;
      },
      swatch);
  gPicker = Picker{};
  // Both pickers leave no undo step of their own.
  if (sAIUndo != nullptr) sAIUndo->SetSilent(true);
  return result;
}

}  // namespace

ADMBoolean panel::openGradientPicker(ADMItemRef item, ADMTrackerRef tracker) {
  return openPicker(item, tracker, true);
}
ADMBoolean panel::openPatternPicker(ADMItemRef item, ADMTrackerRef tracker) {
  return openPicker(item, tracker, false);
}

}  // namespace seekswap
