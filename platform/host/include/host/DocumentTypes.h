// Handles and plain records of the host's document model as the suites pass them:
// documents, views, layers, art, art sets, dictionaries and their entries, and the
// geometry records (points, rectangles, matrices, path segments). Every handle is
// opaque; the host looks up each one a module hands back and answers an unknown or
// disposed one with an error.
#pragma once

#include <cstdint>

#include "host/HostTypes.h"

struct HostDocumentRec;
using HostDocumentHandle = HostDocumentRec*;
struct HostDocumentViewRec;
using HostDocumentView = HostDocumentViewRec*;
struct HostLayerRec;
using HostLayerHandle = HostLayerRec*;
struct HostLayerListRec;
using HostLayerList = HostLayerListRec*;
struct HostArtRec;
using HostArtHandle = HostArtRec*;
// The text engine's list of text ranges (the text selection; host/TextEngineSuites.h).
struct HostATETextRangesRec;
using HostATETextRangesRef = HostATETextRangesRec*;
struct HostArtSetRec;
using HostArtSet = HostArtSetRec*;
struct HostArtboardListRec;
using HostArtboardList = HostArtboardListRec*;
struct HostArtboardPropertiesRec;
using HostArtboardProperties = HostArtboardPropertiesRec*;
struct HostUUIDRec;
using HostUUIDRef = HostUUIDRec*;
struct HostDictionaryRec;
using HostDictionaryRef = HostDictionaryRec*;
struct HostDictIteratorRec;
using HostDictIterator = HostDictIteratorRec*;
struct HostEntryRec;
using HostEntryRef = HostEntryRec*;
struct HostArrayRec;
using HostArrayRef = HostArrayRec*;
struct HostDictKeyRec;
using HostDictKey = const HostDictKeyRec*;
struct HostAnnotatorRec;
using HostAnnotatorHandle = HostAnnotatorRec*;
struct HostAnnotatorDrawerRec;
using HostAnnotatorDrawer = HostAnnotatorDrawerRec*;
struct HostArtStyleRec;
using HostArtStyleHandle = HostArtStyleRec*;
struct HostMdMemoryRec;
using HostMdMemoryHandle = HostMdMemoryRec*;
struct HostUnicodeStringRec;
using HostUnicodeString = HostUnicodeStringRec*;
// Path-style and colour records belong to the paint model; suites pass pointers only.
struct HostPathStyle;
struct HostPathStyleMap;
struct HostArtStylePaintData;
struct HostColor;

// Points, rectangles and matrices in 64-bit reals. Artwork y grows upwards; a rectangle
// keeps left < right and bottom < top in artwork coordinates.
struct HostRealPoint {
  double h, v;
};
struct HostRealRect {
  double left, top, right, bottom;
};
// x' = a·x + c·y + tx, y' = b·x + d·y + ty
struct HostRealMatrix {
  double a, b, c, d, tx, ty;
};
// A point in view (device) coordinates.
struct HostViewPoint {
  int32_t h, v;
};
struct HostViewRect {
  int32_t left, top, right, bottom;
};
// One anchor of a path: its point, the handle towards the previous anchor (in), the
// handle towards the next (out), and whether it is a corner.
struct HostPathSegment {
  HostRealPoint p, in, out;
  uint8_t corner;
};
// A cubic Bezier piece: start, its control point, the end's control point, end.
struct HostRealBezier {
  HostRealPoint p0, p1, p2, p3;
};

// Art types.
namespace hostart {
inline constexpr int16_t kAny = -1;
inline constexpr int16_t kUnknown = 0;
inline constexpr int16_t kGroup = 1;
inline constexpr int16_t kPath = 2;
inline constexpr int16_t kCompoundPath = 3;
inline constexpr int16_t kPlaced = 7;
inline constexpr int16_t kRaster = 9;
inline constexpr int16_t kPluginGroup = 10;
inline constexpr int16_t kSymbol = 13;
// Paint orders of NewArt, DuplicateArt and ReorderArt relative to the prep art.
inline constexpr int16_t kPlaceAbove = 1;
inline constexpr int16_t kPlaceBelow = 2;
inline constexpr int16_t kPlaceInsideOnTop = 3;
inline constexpr int16_t kPlaceInsideOnBottom = 4;
inline constexpr int16_t kPlaceAboveAll = 5;
// User attributes.
inline constexpr int32_t kSelected = 0x1;
inline constexpr int32_t kLocked = 0x2;
inline constexpr int32_t kHidden = 0x4;
inline constexpr int32_t kFullySelected = 0x8;
inline constexpr int32_t kClipMask = 0x1000;
inline constexpr int32_t kPartOfCompound = 0x800;
inline constexpr int32_t kTextWrap = 0x10000;  // text flows around the art
inline constexpr int32_t kTargeted = 0x20;
// What "TransferAttributes" carries from one art to another (any mix; all bits: all).
inline constexpr uint64_t kTransferPaint = 0x1;  // the path style: fill, stroke and its options
inline constexpr uint64_t kTransferTransparency = 0x2;  // opacity, blending mode, knockout
inline constexpr uint64_t kTransferDictionary = 0x4;  // the art's dictionary entries
inline constexpr uint64_t kTransferNote = 0x8;
inline constexpr uint64_t kTransferOpacityMask = 0x10;  // the opacity mask alone, with its options
// What "ModifyTargetedArtSet" does with its list: the targeted art becomes the list's art,
// the list's art is targeted besides the rest, or it is targeted no more.
inline constexpr int32_t kTargetReplace = 1;
inline constexpr int32_t kTargetAppend = 2;
inline constexpr int32_t kTargetRemove = 3;
}  // namespace hostart
