// Tests on one art object and the small walks the clean-ups share. Host calls that fail
// read as "no": no parent, no attribute, nothing collected.
#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "host/ArtSuites.h"
#include "host/PluginGroupSuites.h"
#include "host/StyleSuites.h"

namespace pathmend {

// The suites only these tests call (the module's import table fills them).
extern const HostPluginGroupSuite* sAIPluginGroup;
extern const HostBlendStyleSuite* sAIBlendStyle;
extern const HostMaskSuite* sAIMask;

// A path whose parent is a compound path.
bool isCompoundMember(HostArtHandle art);
bool isCompoundPathArt(HostArtHandle art);
// The art or any ancestor up to its layer carries the attribute.
bool isHiddenInHierarchy(HostArtHandle art);
bool isLockedInHierarchy(HostArtHandle art);
// A path with its guide flag, or a compound path whose first member path has it.
bool isGuideArt(HostArtHandle art);
// Some ancestor, from the parent up, is plug-in art of the host's path blends.
bool isInsideBlend(HostArtHandle art);
// Some ancestor is plug-in art.
bool isInsidePluginArt(HostArtHandle art);
// The art has a parent that is not a layer's group.
bool isNestedArt(HostArtHandle art);
// A path or compound path (for a compound member, its compound path) that text wraps
// around.
bool isTextWrapObject(HostArtHandle art);
// The art's style parses, holds neither a fill nor a stroke that paints, and the host
// reports no advanced fill.
bool hasNoVisiblePaint(HostArtHandle art);
// Some ancestor group's own style fills or strokes with a colour.
bool hasPaintedAncestorGroup(HostArtHandle art);
// Inside a clip group, but for the clipping path of an outermost clip group.
bool isClippedContent(HostArtHandle art);
bool isPointTextFrame(HostArtHandle art);
// A clip group of two or more children exactly one of which is a clipping path: `out` is
// that path (no art otherwise).
bool singleClippingPathOf(HostArtHandle art, HostArtHandle& out);
// The art's style is the parser's simple style, it is fully opaque in normal blending and
// has no opacity mask, and, with `requireUnstroked`, its path style has no stroke.
bool hasPlainTransparency(HostArtHandle art, bool requireUnstroked);

// The rectangle the artboard and clip-group tests measure an object by: a text frame by
// its outlines when `textByOutline` (made from a copy in the current layer, which is made
// editable for the while, and removed again; `temporaryOutlines` is set), the single
// clipping path of a clip group, else the host's bounds. False when nothing could be
// measured.
bool artboardTestBounds(HostArtHandle art, bool textByOutline, HostRealRect& bounds,
                        bool& temporaryOutlines);

// The set's members in set order (none for a null set or a failed count).
std::vector<HostArtHandle> artSetMembers(HostArtSet set);
// Every art object of the document, nested art included, in document order.
std::vector<HostArtHandle> allDocumentArt();
// Moves `children`, in child order, directly above `art`, so that they keep their stacking
// order where it stood.
void moveChildrenAbove(HostArtHandle art, const std::vector<HostArtHandle>& children);

// The art equals one of the first `count` members of the set.
bool isArtInSet(HostArtHandle art, HostArtSet set, size_t count);

// Every descendant of `root` (not `root` itself); compound paths are taken but not
// entered, and art already in `list` is not appended again.
void walkArtTree(HostArtHandle root, std::vector<HostArtHandle>& list);
// The same with `seen` holding what `list` holds (kept so across calls): walks of many
// roots into one list stay linear in it.
void walkArtTree(HostArtHandle root, std::vector<HostArtHandle>& list,
                 std::unordered_set<HostArtHandle>& seen);
// The childless art below `root` that carries the compound-member attribute, the last
// child of each object visited first.
void collectCompoundMemberPaths(HostArtHandle root, std::vector<HostArtHandle>& list);

// The art whose styles and colours count as in use: every art object of the document;
// every symbol's definition (but those in `removedSymbols`) and its descendants; the art of
// every opacity mask met so far and its descendants. An object may appear more than once.
void collectUsageArt(std::vector<HostArtHandle>& list,
                     const std::vector<HostPatternHandle>& removedSymbols);

// The document's leaf art in painting order, the lowest first: layers from the last down to
// the first (without "Non Editable Art" and empty layers), in each from the last child up.
// Compound paths and empty groups count as leaves; groups themselves are not listed.
void collectStackedArt(std::vector<HostArtHandle>& list);

}  // namespace pathmend
