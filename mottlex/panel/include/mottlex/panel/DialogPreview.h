// What the library's modal dialogs share: the dialog's place kept in a preference between
// visits, thumbnail rows drawn into a preview, and the preview's magnifier square that
// flips between the fitted and the detail thumbnail.
#pragma once

#include <cstdint>
#include <vector>

#include "QXDM/ADMTypes.h"

namespace mottlex {

// The place stored under `key` of the section "Mottlex" (99999 for both when none is
// stored); the dialog moves there unless it reads 99999.
void restoreDialogPosition(ADMDialogRef dialog, const char* key);
// The dialog's top left corner stored under `key`.
void storeDialogPosition(ADMDialogRef dialog, const char* key);

// Rows [first, first + count) of a 224 x 224 thumbnail (blue, green, red, alpha) drawn with
// their top left corner at `at`.
void drawThumbnailRows(ADMDrawerRef drawer, const std::vector<uint8_t>& bgra, int32_t first,
                       int32_t count, ADMPoint at);

// The magnifier square of a preview: 30 x 30 at `corner`. A press on it and the release of
// the button over it again flip the preview mode.
struct MagnifierSquare {
  ADMPoint corner{0, 0};
  bool hovered = false;  // the pointer is over the preview
  bool pressed = false;  // the press fell on the square
  bool contains(ADMPoint at) const {
    return at.h >= corner.h && at.h < corner.h + 30 && at.v >= corner.v && at.v < corner.v + 30;
  }
};

// Tracker actions the previews hear (moves with and without the button, press, release,
// entering and leaving) and their mask.
inline constexpr int32_t kTrackDragged = 1, kTrackMoved = -1, kTrackPressed = 2,
                         kTrackReleased = -2, kTrackEntered = 11, kTrackLeft = -11;
inline constexpr uint32_t kPreviewTrackMask =
    1u << 1 | 1u << 2 | 1u << 11 | 1u << 17 | 1u << 18 | 1u << 27;

// One tracker event on a preview with a magnifier (`large`: some texture shown is larger
// than the thumbnail, else the preview takes no tracking): the hover state follows the
// pointer, the cursor is the pointing finger over the square, and the answer is true when
// the preview mode is to flip. The preview is redrawn when what it shows changes.
bool trackMagnifier(ADMItemRef item, ADMTrackerRef tracker, MagnifierSquare& square, bool large);

}  // namespace mottlex
