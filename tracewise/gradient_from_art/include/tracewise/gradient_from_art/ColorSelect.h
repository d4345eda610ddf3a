// The QX Color Select tool's sampling: what the view shows captured as one raster (every
// visible top-level object in view), the colour under the cursor read from it with its
// transparency, and the tool's small decisions (the capture's resolution, whether to capture
// again, the modifier tip, the key hints, the swatch name, the D-key latch).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/ArtSuites.h"
#include "tracewise/gradient_from_art/ColorStamp.h"
#include "tracewise/gradient_from_art/SampledGradient.h"

namespace tracewise {

class TracewiseNeoPlugin;

inline constexpr uint8_t kColorSelectToolCode = 44;
inline constexpr int32_t kColorSelectCursor = 16043;
inline constexpr const char* kColorSelectUndo = "QX Color Select";
inline constexpr const char* kColorSelectSwatchUndo = "QX Color Select Create Swatch";
// Ticks of the one-fifth-second timer a "created" message stays.
inline constexpr int32_t kColorSelectMessageTicks = 13;

// The capture's resolution for bounds `width` x `height` points: with high-resolution
// sampling the view zoom x 72 rounded up, otherwise 144 lowered to keep the bounds under the
// pixel cap; then within 18..1200 and, in both modes, never over the cap.
double colorSelectResolution(bool highRes, double zoom, double width, double height);

// Whether the view must be captured again: the objects in view changed (count or handles in
// order), or with high-resolution sampling the view zoomed in past the last capture's zoom.
bool colorSelectNeedsCapture(const std::vector<HostArtHandle>& inView,
                             const std::vector<HostArtHandle>& captured, bool highRes, double zoom,
                             double captureZoom);

// The modifier tip: "Save to global swatch", "Save to swatch", "Retain transparency" (Shift
// alone with a selection), or null when the tip is to go.
const char* colorSelectModeTip(bool alt, bool shift, bool hasSelection);

// The key-hint state: 0 without a document, 2 with selected art, else 1.
uint8_t colorSelectKeyState(bool hasDocument, bool hasSelection);

// A colour's swatch name: "K=%d", "R=%d G=%d B=%d" (0..255) or "C=%d M=%d Y=%d K=%d" (whole
// percentages of ink).
std::string sampleSwatchName(const SampleColor& colour);

// The sample as 16-bit display RGB (grey and four-colour ink turned into light).
void sampleDisplayRGB(const SampleColor& colour, int16_t rgb[3]);

// One press of the D key toggles the preview once, however long it is held.
struct PreviewKeyLatch {
  bool latched = false;
  // True when this event toggles the preview.
  bool press(bool keyDown) {
    if (!keyDown) {
      latched = false;
      return false;
    }
    if (latched) return false;
    latched = true;
    return true;
  }
};

// The current view's bounds in artwork coordinates; false without a view.
bool currentViewBounds(HostRealRect& bounds);

// Appends each of `tops` once, in order of first appearance, when `inView` accepts it (asked
// once per object): the "seen" test of the objects in view, through a hash set.
template <class InView>
void appendEachOnce(const std::vector<HostArtHandle>& tops, std::vector<HostArtHandle>& list,
                    InView&& inView) {
  std::unordered_set<HostArtHandle> seen;
  seen.reserve(tops.size());
  for (HostArtHandle top : tops)
    if (top && seen.insert(top).second && inView(top)) list.push_back(top);
}

// Every visible top-level object (the ancestor whose parent is a layer group) whose bounds
// meet `view` (touching counts), each once, in the document's order; layer groups and guides
// are passed over.
void collectViewTopLevelObjects(const HostRealRect& view, std::vector<HostArtHandle>& list);

// Replaces `raster` with a capture of the objects (empty when none, or when the host gives
// no bounds or raster): ARGB in RGB documents (`documentColorModel` 2), else ACMYK.
HostErr captureViewRaster(const RasterCaptureSuites& suites,
                          const std::vector<HostArtHandle>& objects, bool highRes, double zoom,
                          int32_t documentColorModel, SamplingRaster& raster);

// Links the tool, its annotator and its options dialog to the shell's rows
// (ColorSelectLink.cpp).
void installColorSelect(TracewiseNeoPlugin& plugin);

}  // namespace tracewise
