/*
 * Serves modal dialogs in three ways: their corner goes to and from the host's preferences, a band
 * of thumbnail rows is drawn through a temporary image, and tracker events become requests to flip
 * the preview. What must last between events is kept in the caller's MagnifierSquare; the caller
 * does the flip when trackMagnifier answers true.
 */
#include "mottlex/panel/DialogPreview.h"

#include <algorithm>

#include "QXDM/ADMSuites.h"
#include "mottlex/helpers/Preferences.h"
#include "mottlex/library/TextureMetadata.h"
#include "mottlex/panel/TexturePanel.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"

namespace mottlex {

namespace {
constexpr double kNoPosition = 99999;
}

void restoreDialogPosition(ADMDialogRef dialog, const char* key) {
  // Starting from the sentinel means that a read which leaves the point untouched does not move
  // the dialog.
  HostPrefPoint at{kNoPosition, kNoPosition};
  if (sAIPreference == nullptr ||
      sAIPreference->GetPointPreference(kPreferenceSection, key, &at) != 0)
    return;
  if (at.h == kNoPosition && at.v == kNoPosition) return;
  admDialogSuite->Move(dialog, static_cast<int32_t>(at.h), static_cast<int32_t>(at.v));
}

void storeDialogPosition(ADMDialogRef dialog, const char* key) {
  if (sAIPreference == nullptr) return;
  ADMRect b{};
  admDialogSuite->GetBoundsRect(dialog, &b);
  sAIPreference->PutPointPreference(
      kPreferenceSection, key,
      HostPrefPoint{static_cast<double>(b.left), static_cast<double>(b.top)});
}

void drawThumbnailRows(ADMDrawerRef drawer, const std::vector<uint8_t>& bgra, int32_t first,
                       int32_t count, ADMPoint at) {
  // `first` is clamped before `count`, whose upper bound depends on it: rows from 200 with a count
  // of 50 become 24 rows, and a start of 224 leaves none to draw.
  first = std::clamp(first, 0, kThumbnailSide);
  count = std::clamp(count, 0, kThumbnailSide - first);
  if (admImageSuite == nullptr || bgra.size() != kThumbnailBytes || count == 0) return;
  ADMImageRef image = admImageSuite->Create(kThumbnailSide, count, 1);
  if (image == nullptr) return;
  if (auto* pixels = static_cast<uint8_t*>(admImageSuite->BeginPixelAccess(image))) {
    // The rows are copied in one run, which relies on image rows of exactly 224 * 4 = 896 bytes,
    // without padding.
    const size_t row = static_cast<size_t>(kThumbnailSide) * 4;
    std::copy(bgra.begin() + static_cast<ptrdiff_t>(row * static_cast<size_t>(first)),
              bgra.begin() + static_cast<ptrdiff_t>(row * static_cast<size_t>(first + count)),
              pixels);
  }
  admImageSuite->EndPixelAccess(image);
  admDrawerSuite->DrawADMImage(drawer, image, &at);
  admImageSuite->Destroy(image);
}

bool trackMagnifier(ADMItemRef item, ADMTrackerRef tracker, MagnifierSquare& square, bool large) {
  const int32_t action = admTrackerSuite->GetAction(tracker);
  ADMPoint at{0, 0};
  admTrackerSuite->GetPoint(tracker, &at);
  bool flip = false;
  if (!large) {
    // Clearing both flags keeps a press made on a larger texture from flipping the preview later.
    square.hovered = square.pressed = false;
  } else if (action == kTrackEntered || action == kTrackLeft) {
    square.hovered = action == kTrackEntered;
    admItemSuite->Invalidate(item);
  } else if (action == kTrackPressed) {
    square.pressed = square.contains(at);
  } else if (action == kTrackReleased) {
    // Decided before the press is forgotten. A press on the square released outside it gives no
    // flip, and neither does a press outside released on it.
    flip = square.pressed && square.contains(at);
    square.pressed = false;
    if (flip) admItemSuite->Invalidate(item);
  } else if (action == kTrackMoved && !square.hovered) {
    // Catches a pointer already over the preview with no entering event seen; later moves do not
    // redraw.
    square.hovered = true;
    admItemSuite->Invalidate(item);
  }
  if (large)
    admItemSuite->SetCursorID(item, admItemSuite->GetPluginRef(item),
                              square.contains(at) ? kFingerCursor : 0);
  admItemSuite->DefaultTrack(item, tracker);
  return flip;
}

}  // namespace mottlex
