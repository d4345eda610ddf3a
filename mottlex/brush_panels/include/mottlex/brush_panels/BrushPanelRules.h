// The brush panels' rules without the dialog manager: the size slider's logarithmic scale,
// the Base Opacity as shown, the panels' heights and rows, which notifications an item acts
// on, and what the Texture Brush's "Target Texture" popup holds and what a choice in it
// means.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mottlex {

inline constexpr int32_t kBrushPanelWidth = 240, kBannerHeight = 16;

// The size slider holds log10(size); a slider at v gives trunc(10^v) points (1 to 1000).
double sizeToSlider(double size);
double sliderToSize(double value);

// The panel shows 100 (1 - baseOpacity) percent; a typed v stores (100 - v) / 100.
double shownBaseOpacity(double baseOpacity);
double baseOpacityFromShown(double percent);

// Whether a stored expansion shows the panel compact: 1 and 2 (whose height is not
// settled) are compact, 0 expanded.
inline bool compactExpansion(int32_t expansion) { return expansion != 0; }
// The panel's height: Opacity Brush 281 expanded, 150 compact; Texture Brush 313 and 186;
// 16 more with banners.
int32_t brushPanelHeight(bool opacityBrush, bool compact, bool banners);
// The top of the select-tool line (and the notice line): Opacity Brush 111 / 47, Texture
// Brush 123 / 65, 16 lower with banners. The Texture Brush's target row: label at 290 / 163,
// popup at 285 / 158.
int32_t selectToolLineTop(bool opacityBrush, bool compact, bool banners);
int32_t targetLabelTop(bool compact, bool banners);
int32_t targetPopupTop(bool compact, bool banners);

// The sliders (3, 6, 9, 12) act on intermediate notifications and final ones; every other
// item only on final ones.
bool itemActsOn(int32_t item, bool intermediate);

// The "Target Texture" popup, from the selected art's visible texture effects (names, one
// list an art, topmost first).
struct TargetPopup {
  int32_t kind = 0;  // 0 empty and disabled, 1 several arts, 2 one art of several, 3 one only
  std::vector<std::string> entries;  // an empty text is a separator
  int32_t selected = -1;
  // For kinds 2 and 3: the instance of each entry (-1 for "All Visible" and the separator),
  // as its index in the art's visible effects.
  std::vector<int32_t> instanceOf;
};
// Fills the popup and brings the brush's target mode, name and index along.
TargetPopup fillTargetPopup(const std::vector<std::vector<std::string>>& visibleNames,
                            int32_t& targetTexture, std::string& targetName, int32_t& targetIndex);
// A choice at `position`: the new mode (and for kind 2 the name and index kept).
void chooseTargetEntry(const TargetPopup& popup, int32_t position, int32_t& targetTexture,
                       std::string& targetName, int32_t& targetIndex);

}  // namespace mottlex
