// Tests on single objects that several clean-ups share: transform art of the maker's
// tools, straight lines and upright rectangles, and colours used in fill gradients. They
// read the host's suites and change nothing.
#pragma once

#include <string>
#include <vector>

#include "host/ArtSuites.h"
#include "host/FontSuites.h"
#include "host/PaintRecords.h"

namespace pathmend {

// The group a layer's art hangs in.
bool isLayerGroup(HostArtHandle art);

// The art's note; empty when it has none or the host cannot give it.
std::u16string artNote(HostArtHandle art);
// The art's style is not the document's default style, or it has an opacity mask, knockout
// or a blending mode other than normal: ungrouping would lose how it looks.
bool artHasAppearanceToKeep(HostArtHandle art);

// The first font of each text run of the frame, in order, appended to `keys` (a font the
// engine cannot name is skipped; duplicates stay).
void getTextFonts(HostArtHandle frame, std::vector<HostFontKey>& keys);
// From the art down through last children until a leaf or the first compound path met.
HostArtHandle findEnclosingCompoundPath(HostArtHandle art);
// Some ancestor of the art is a clipped group.
bool isInsideClipGroup(HostArtHandle art);
// A group whose children are all paths or compound paths marked as clipping masks (an empty
// group too); false for anything but a group.
bool groupHoldsOnlyClippingPaths(HostArtHandle art);
// Plug-in art of the maker's own plug-in groups (its text and guide plug-ins).
bool isMakerPluginArt(HostArtHandle art);
// One of the art's live effects (pre-effects, each paint field's, post-effects) is one of
// the maker's own.
bool hasMakerLiveEffect(HostArtHandle art);

// Some layer holds selected art (the current layer is asked first).
bool documentHasSelectedArt();

// A path inside a group (not a layer) whose note names one of the maker's transform
// guides: the maker's tools keep such paths and the clean-ups leave them alone.
bool isMakerTransformArt(HostArtHandle art);

// Two corner anchors without handles on one vertical or horizontal line (within 1e-6);
// `horizontal` tells which.
bool isStraightTwoPointPath(HostArtHandle path, bool& horizontal);
// Four anchors on the corners of an upright rectangle (within 1e-6), in either turning
// direction; handles are not looked at.
bool isAxisAlignedRectangle(HostArtHandle path);

// Same kind and values (exact); patterns, custom colours and gradients by handle; any two
// "none" colours are equal.
bool colorsEqual(const HostColor& a, const HostColor& b);
// A path or compound path with a gradient fill one of whose stops is `color` (strokes are
// not looked at).
bool artGradientUsesColor(HostArtHandle art, const HostColor& color);
// The same for the strokes: a path or compound path with a gradient stroke one of whose
// stops is `color` (Remove Unused Swatches keeps such a colour's swatch).
bool collectUsedColors(HostArtHandle art, const HostColor& color);

}  // namespace pathmend
