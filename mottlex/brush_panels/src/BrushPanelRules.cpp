/*
 * Works out the brush panels' numbers and the target popup's contents from plain values, with no
 * dialog calls. The size, opacity and layout functions are pure. The two popup functions instead
 * change the caller's target mode, name and index: fillTargetPopup builds a list and fits the
 * stored target to it, and chooseTargetEntry reads a choice against that same list.
 */
#include "mottlex/brush_panels/BrushPanelRules.h"

#include <algorithm>
#include <cmath>

namespace mottlex {

double sizeToSlider(double size) { return std::log10(std::clamp(size, 1.0, 1000.0)); }

// A slider at 1.5 gives 31.62 and so 31 points. The added 1e-9 keeps a power that lands just under
// a whole number from losing a point to the truncation.
double sliderToSize(double value) {
  return std::clamp(std::trunc(std::pow(10.0, std::clamp(value, 0.0, 3.0)) + 1e-9), 1.0, 1000.0);
}

double shownBaseOpacity(double baseOpacity) { return 100 * (1 - baseOpacity); }
double baseOpacityFromShown(double percent) {
  return (100 - std::clamp(percent, 0.0, 100.0)) / 100;
}

int32_t brushPanelHeight(bool opacityBrush, bool compact, bool banners) {
  const int32_t h = opacityBrush ? (compact ? 150 : 281) : (compact ? 186 : 313);
  return h + (banners ? kBannerHeight : 0);
}

int32_t selectToolLineTop(bool opacityBrush, bool compact, bool banners) {
  const int32_t t = opacityBrush ? (compact ? 47 : 111) : (compact ? 65 : 123);
  return t + (banners ? kBannerHeight : 0);
}
int32_t targetLabelTop(bool compact, bool banners) {
  return (compact ? 163 : 290) + (banners ? kBannerHeight : 0);
}
int32_t targetPopupTop(bool compact, bool banners) {
  return (compact ? 158 : 285) + (banners ? kBannerHeight : 0);
}

bool itemActsOn(int32_t item, bool intermediate) {
  const bool slider = item == 3 || item == 6 || item == 9 || item == 12;
  return slider || !intermediate;
}

namespace {

std::string cut(const std::string& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }

}  // namespace

TargetPopup fillTargetPopup(const std::vector<std::vector<std::string>>& visibleNames,
                            int32_t& targetTexture, std::string& targetName, int32_t& targetIndex) {
  TargetPopup popup;
  const auto arts = std::count_if(visibleNames.begin(), visibleNames.end(),
                                  [](const auto& names) { return !names.empty(); });
  // With nothing to target, the mode, name and index stay as they are for a later selection.
  if (arts == 0) return popup;
  if (arts >= 2) {
    // A named texture belongs to one art, so with several arts mode 2 falls back to 1, the
    // topmost. instanceOf stays empty for this kind.
    if (targetTexture == 2) targetTexture = 1;
    popup.kind = 1;
    popup.entries = {"All Visible", "Topmost Visible"};
    popup.selected = targetTexture == 0 ? 0 : 1;
    return popup;
  }
  // For one art "topmost" becomes a named target. The cleared name skips the search below, so
  // position 2, the topmost texture, is selected.
  if (targetTexture == 1) {
    targetTexture = 2;
    targetName.clear();
  }
  const std::vector<std::string>& names = *std::find_if(visibleNames.begin(), visibleNames.end(),
                                                        [](const auto& n) { return !n.empty(); });
  if (names.size() == 1) {
    popup.kind = 3;
    popup.entries = {cut(names[0], 64)};
    popup.instanceOf = {0};
    popup.selected = 0;
    targetName = cut(names[0], 63);
    targetIndex = 0;
    return popup;
  }
  popup.kind = 2;
  popup.entries = {"All Visible", ""};
  popup.instanceOf = {-1, -1};
  for (size_t k = 0; k < names.size(); ++k) {
    popup.entries.push_back(cut(names[k], 64));
    popup.instanceOf.push_back(static_cast<int32_t>(k));
  }
  if (targetTexture == 0) {
    popup.selected = 0;
    return popup;
  }
  int32_t at = 2;
  if (!targetName.empty()) {
    const int32_t n = static_cast<int32_t>(popup.entries.size());
    // The index tells equal names apart. With textures A, B, A the entries are All Visible,
    // separator, A, B, A: name A with index 4 selects the last one, while an outdated index falls
    // back to the first A at 2. Positions below 2 are no textures.
    if (targetIndex >= 2 && targetIndex < n && popup.entries[size_t(targetIndex)] == targetName) {
      at = targetIndex;
    } else {
      for (int32_t k = 2; k < n; ++k)
        if (popup.entries[size_t(k)] == targetName) {
          at = k;
          break;
        }
    }
  }
  popup.selected = at;
  return popup;
}

void chooseTargetEntry(const TargetPopup& popup, int32_t position, int32_t& targetTexture,
                       std::string& targetName, int32_t& targetIndex) {
  switch (popup.kind) {
    case 1: targetTexture = position != 0 ? 1 : 0; break;
    case 2:
      if (position != 0 && position < static_cast<int32_t>(popup.entries.size())) {
        targetTexture = 2;
        targetName = cut(popup.entries[size_t(position)], 63);
        targetIndex = position;
      } else {
        targetTexture = 0;
      }
      break;
    // Mode 1 is enough here, because the next fill for a single art turns it into 2 and takes the
    // name from the list.
    case 3: targetTexture = 1; break;
    default: break;
  }
}

}  // namespace mottlex
