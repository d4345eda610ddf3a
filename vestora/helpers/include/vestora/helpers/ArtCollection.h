// Walks over host art trees that collect what Vestora's effects and tools work on, the
// yes/no tests the effects apply to one art object, a nearest-segment hit test over an
// art set, and two bounds routines. Everything reads the document and changes nothing;
// a failed host call ends a routine with false, none or no change.
#pragma once

#include <vector>

#include "host/DocumentTypes.h"
#include "qxgeom/Types.h"
#include "vestora/helpers/BezierHelpers.h"

namespace vestora {

using ArtList = std::vector<HostArtHandle>;

// Art type of foreign (imported, uneditable) art.
inline constexpr int16_t kForeignArt = 14;
// The name the Offset effect gives the paths it creates.
inline constexpr const char* kOffsetPathName = "QXVE1Offset";
// Clipping paths whose name holds this are not clipping for Vestora's effects.
inline constexpr const char* kIgnoreClipMarker = "QXIgnore";
// The brush effect of another product that some effects treat apart.
inline constexpr const char* kNibwaveEffectName = "Nibwave";

// ---- Collectors ----
void getArtChildren(HostArtHandle root, ArtList& out);
void collectLeafArt(HostArtHandle root, ArtList& out);
void collectGroupsRecursive(HostArtHandle root, ArtList& out);
void collectPlacedArt(HostArtHandle root, ArtList& out);
void collectPathArt(HostArtHandle root, ArtList& out, bool skipClippingPaths, bool skipStrayPoints);
void collectDescendants(HostArtHandle root, ArtList& out, bool pathsOnly);
void collectShadowSourceArt(HostArtHandle root, ArtList& out, bool skipClippingPaths);
void collectCompoundMemberPaths(HostArtHandle root, ArtList& out);
void collectAncestorClipPaths(HostArtHandle art, ArtList& out);
void collectNonGroupDescendants(HostArtHandle art, ArtList& out);
HostArtHandle findTopArtBelowLayer(HostArtHandle art);
HostArtHandle findCompoundAncestor(HostArtHandle path);

// ---- Tests ----
bool hasFill(HostArtHandle art);
bool hasStroke(HostArtHandle art);
bool hasFillOnly(HostArtHandle art);
bool hasStrokeOnly(HostArtHandle art);
bool isUnpaintedArt(HostArtHandle art);
bool groupChildrenArePaths(HostArtHandle art);
bool groupChildrenUnpainted(HostArtHandle art);
bool isClipPathInGroup(HostArtHandle art);
bool hasUnmarkedPathChild(HostArtHandle art, bool checkName);
bool isCompoundOfLines(HostArtHandle art);
bool isDegeneratePath(HostArtHandle art);
// Whether the art's style carries the brush effect "Nibwave" (any instance, or one with
// a feathering above 0 or a splatter above 5 switched on).
bool isNibwaveArt(HostArtHandle art, bool anyInstance);
// The art an effect applied to a group acts on: with `forSelection`, every art below it
// (what is selected together with it), else its leaf art (what is tested for Nibwave
// strokes). Nothing for art that is not a group.
void collectEffectTargets(HostArtHandle art, ArtList& out, bool forSelection);
// isNibwaveArt (feathered or splattered strokes only) of the art, or of a group's leaf art.
bool holdsNibwaveArt(HostArtHandle art);

// ---- Hit test and bounds ----
struct ArtSetHit {
  int segment = -1;
  HostArtHandle art = nullptr;
  double t = 0;
  GeomPoint point;
};
bool hitTestArtSetPaths(BezierScratch& scratch, HostArtSet set, const GeomPoint& point,
                        double tolerance, ArtSetHit& hit);
HostRealRect getExplorerArtBounds(HostArtHandle art);
// The smallest rectangle holding every anchor point and both handles of every anchor.
void boundsOfAnchorLists(const std::vector<std::vector<qxgeom::BezierAnchor>>& lists,
                         HostRealRect& rect);

}  // namespace vestora
