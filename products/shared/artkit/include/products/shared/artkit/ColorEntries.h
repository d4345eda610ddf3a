// Operations on the colour entries of colour lists (the suite's colour record): an RGB
// copy of any entry, an RGB entry from hue, saturation and brightness, the two orders a
// colour list is sorted by and the sort itself, re-linking and resolving custom colours by
// name, and the near-match test against a preview strip.
#pragma once

#include <cstddef>
#include <vector>

#include "plugin_base/ParamColor.h"

namespace qxartkit {

using pluginbase::ColorChoice;

// A copy of the source's kind and components (no caches, flags or label) in RGB: a host
// custom colour (kind custom, its handle and tint in the value) through its 16-bit RGB, the
// others through the host's conversion; the destination is the plain copy when the host
// cannot convert it.
void toRGBCopy(ColorChoice& destination, const ColorChoice& source);
// An RGB entry (kind three) from hue in degrees (clamped to 0..360), saturation and
// brightness in 0..1.
void hsbToColorChoice(double hue, double saturation, double brightness, ColorChoice& out);

// Hue in degrees, saturation and brightness of an RGB triple (HSV); a red leaning to blue
// has a negative hue here, as the list order wants.
struct HueOrderKey {
  double hue, saturation, brightness;
};
HueOrderKey hueOrderKey(const double rgb[3]);

// Strict weak orders: by brightness (max of r, g, b), and by hue, then saturation, then
// brightness, of each entry's RGB copy.
bool colorBrightnessLess(const ColorChoice& a, const ColorChoice& b);
bool colorHueOrder(const ColorChoice& a, const ColorChoice& b);

// Near-neutral colours (dark or unsaturated by the panel's thresholds) first, darkest first,
// then the chromatic ones by hue; a list of fewer than two is left alone. Equal colours may
// change places.
void sortColorList(std::vector<ColorChoice>& colours);

// The colour lists' conversions to the document model: an entry linked to a custom colour
// (spot or process) keeps it; the others convert as the record does (grey stays grey in
// CMYK, becomes RGB in RGB; known cached values are taken without a host conversion).
void toCMYKKeepingCustom(ColorChoice& entry);
void toRGBKeepingCustom(ColorChoice& entry);

// A colour record read back byte for byte from an earlier run (a preference block): the
// document references it holds mean nothing now. A custom colour waits to be looked up by
// its name (relinkByName), a pattern or gradient becomes process black; the cached values
// are marked not computed and an empty label is rebuilt from the colour.
void clearStoredReferences(ColorChoice& entry);

// Links an entry with a custom colour and a name to the document's colour of that name
// again (the record's own operation): true when its colour changed; a name the document
// lacks leaves the entry waiting to be looked up by name.
inline bool relinkByName(ColorChoice& entry) { return entry.findMatchingSwatch(); }

// Whether an RGB entry lies within 0.005 in every channel of one of the first n preview
// colours; true for n above 21 or an entry that is not RGB, false for n = 0.
bool matchesPreviewColor(const ColorChoice& entry, const HostColor* preview, size_t n);

}  // namespace qxartkit
