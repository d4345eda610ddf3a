// Meshes, their vertices, edges and selection; the temporary flattening layer; conversion
// of foreign objects and of art into outlines; variable-width strokes; smooth shadings.
//
// Positions are part of the interface: never reorder.
#pragma once

#include <cstddef>

#include "host/DocumentTypes.h"
#include "host/Notifiers.h"
#include "host/PaintRecords.h"
#include "host/SuiteCommon.h"

struct HostMeshVertexRec;
using HostMeshVertex = HostMeshVertexRec*;  // valid while the host runs
struct HostMeshSegmentRec;
using HostMeshSegment = HostMeshSegmentRec*;
struct HostMeshIteratorRec;
using HostMeshIterator = HostMeshIteratorRec*;  // released with ReleaseIterator
struct HostMeshSelectionRec;
using HostMeshSelection = HostMeshSelectionRec*;  // released with Release

// ---- "AI Mesh Suite" 6
// Mesh art (art type 11, made with the Art suite) is a grid of columns x rows patches;
// vertex (i, j) lies at column i (0..columns) and row j (0..rows, upward).
struct HostMeshSuite {
  static constexpr const char* kName = host::suite::kMesh;
  static constexpr int32_t kVersion = 6;
  // A grid over `bounds`, every vertex `color` (grey, CMYK or RGB).
  HostErr (*InitCartesian)(HostArtHandle mesh, int32_t columns, int32_t rows,
                           const HostRealRect* bounds, const HostColor* color);  // 0
  HostErr (*GetSize)(HostArtHandle mesh, int32_t* columns, int32_t* rows);  // 1
  HostErr (*GetVertex)(HostArtHandle mesh, int32_t i, int32_t j, HostMeshVertex* vertex);  // 2
  // Every vertex, row by row from vertex (0, 0).
  HostErr (*NewVertexIterator)(HostArtHandle mesh, HostMeshIterator* iterator);  // 3
  // Every edge: those along the rows, then those along the columns.
  HostErr (*NewSegmentIterator)(HostArtHandle mesh, HostMeshIterator* iterator);  // 4
  HostBool (*AtEnd)(HostMeshIterator iterator);  // 5
  HostErr (*Next)(HostMeshIterator iterator);  // 6
  HostErr (*GetIteratorVertex)(HostMeshIterator iterator, HostMeshVertex* vertex);  // 7
  HostErr (*GetIteratorSegment)(HostMeshIterator iterator, HostMeshSegment* segment);  // 8
  HostErr (*ReleaseIterator)(HostMeshIterator iterator);  // 9
  // The vertices selected in the mesh (all of them while the mesh art is selected and no
  // vertex is marked).
  HostErr (*GetSelection)(HostArtHandle mesh, HostMeshSelection* selection);  // 10
  HostProc unbuilt[21];  // 11-31
};
static_assert(sizeof(HostMeshSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostMeshSuite, GetSelection) == 10 * sizeof(HostProc));

// ---- "AI Mesh Vertex Suite" 4
struct HostMeshVertexSuite {
  static constexpr const char* kName = host::suite::kMeshVertex;
  static constexpr int32_t kVersion = 4;
  // The vertex test: whether the vertex still lies in a mesh (the art alive and the grid
  // large enough); the other operations answer kBadParameter for one that does not.
  HostBool (*IsValid)(HostMeshVertex vertex);  // 0
  HostErr (*GetIndex)(HostMeshVertex vertex, int32_t* i, int32_t* j);  // 1
  HostErr (*GetPoint)(HostMeshVertex vertex, HostRealPoint* point);  // 2; on the page
  HostErr (*SetPoint)(HostMeshVertex vertex, const HostRealPoint* point);  // 3
  HostErr (*GetColor)(HostMeshVertex vertex, HostColor* color);  // 4
  // Grey, CMYK or RGB; other kinds answer kBadParameter.
  HostErr (*SetColor)(HostMeshVertex vertex, const HostColor* color);  // 5
  // The vertex colour's opacity, 0..1 (1 opaque); kept with the mesh, drawn and saved.
  HostErr (*GetOpacity)(HostMeshVertex vertex, double* opacity);  // 6
  // kBadParameter for an opacity outside 0..1 or not finite.
  HostErr (*SetOpacity)(HostMeshVertex vertex, double opacity);  // 7
  HostProc unbuilt[24];  // 8-31
};
static_assert(sizeof(HostMeshVertexSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostMeshVertexSuite, SetOpacity) == 7 * sizeof(HostProc));

// ---- "AI Mesh Segment Suite" 3
// An edge between two neighbouring vertices: a cubic of four points (edges are straight:
// the inner points lie at a third and two thirds).
struct HostMeshSegmentSuite {
  static constexpr const char* kName = host::suite::kMeshSegment;
  static constexpr int32_t kVersion = 3;
  HostErr (*CountPoints)(HostMeshSegment segment, int32_t* count);  // 0
  HostErr (*GetPoints)(HostMeshSegment segment, int32_t first, int32_t count,
                       HostRealPoint* points);  // 1; on the page
  // The edge test: whether the edge lies on the mesh's boundary.
  HostBool (*IsOnBoundary)(HostMeshSegment segment);  // 2
  HostErr (*GetEnds)(HostMeshSegment segment, HostMeshVertex* start, HostMeshVertex* end);  // 3
  HostProc unbuilt[28];  // 4-31
};
static_assert(sizeof(HostMeshSegmentSuite) == 32 * sizeof(HostProc));

// ---- "AI Mesh Selection Suite" 3
struct HostMeshSelectionSuite {
  static constexpr const char* kName = host::suite::kMeshSelection;
  static constexpr int32_t kVersion = 3;
  HostBool (*ContainsVertex)(HostMeshSelection selection, HostMeshVertex vertex);  // 0
  // Marks or unmarks a vertex (kept with the mesh).
  HostErr (*SelectVertex)(HostMeshSelection selection, HostMeshVertex vertex,
                          HostBool selected);  // 1
  HostErr (*Release)(HostMeshSelection selection);  // 2
  HostProc unbuilt[29];  // 3-31
};
static_assert(sizeof(HostMeshSelectionSuite) == 32 * sizeof(HostProc));

// ---- "AI Mask Flattener Suite" 5
// How FlattenArt turns art into opaque art (hostflatten:: flags).
namespace hostflatten {
inline constexpr uint32_t kOutlineText = 0x2;  // text frames into their glyph outlines
inline constexpr uint32_t kOutlineStrokes = 0x4;  // strokes into filled shapes
inline constexpr uint32_t kClipComplexRegions = 0x8;
inline constexpr uint32_t kPreserveOverprints = 0x10;
}  // namespace hostflatten
struct HostFlatteningOptions {
  uint32_t flags;
  int16_t balance;  // raster/vector balance, 0 (all raster) to 100 (all vector)
  double rasterResolution;  // pixels an inch for art with transparency
  double meshResolution;  // pixels an inch for meshes that are rasterised
  double reserved[2];
};
// The temporary flattening layer: a layer above all others, visible, editable, printed,
// no template, titled "Flattening", holding one group (its first art) where temporary art
// is put. It lasts until disposed of (or until its document closes).
//
// FlattenArt copies the set's art, in set order, to (paintOrder, prep) as the Art suite
// places art, each copy below the one before, and makes the copies opaque plain art:
// hidden art is left out, appearances are expanded, with kOutlineText text becomes its
// glyph outlines, with kOutlineStrokes a stroke becomes a filled shape in the stroke's
// paint above the fill, art with transparency (opacity below 1, a blending mode, an
// opacity mask) becomes a CMYK image with alpha at the raster resolution. A balance of 0
// makes every art such an image; with a balance b of 1 to 99, plain art whose bounds lie
// more than b per cent under the bounds of one transparent art above it becomes such an
// image too. In a CMYK document art that paints with spot colours becomes an N-channel
// image with alpha of the process inks and its spots instead. Overprinting paint stays
// overprinting with or without kPreserveOverprints: without it overprints are to be
// simulated, and the plates of paint that overprints are what a simulation gives. With
// kClipComplexRegions a path or compound path made an image is clipped to its own outline
// (a clip group of a paintless copy of the path over the image), so that the edge is the
// path's rather than the pixels'. The set's art is left as it was.
struct HostMaskFlattenerSuite {
  static constexpr const char* kName = host::suite::kMaskFlattener;
  static constexpr int32_t kVersion = 5;
  HostErr (*CreateTemporaryFlatteningLayer)(HostLayerHandle* layer);  // 0
  // Deletes the layer with everything in it.
  HostErr (*DisposeTemporaryFlatteningLayer)(HostLayerHandle layer);  // 1
  HostBool (*IsTemporaryFlatteningLayer)(HostLayerHandle layer);  // 2
  HostErr (*FlattenArt)(HostArtSet set, const HostFlatteningOptions* options, HostArtHandle prep,
                        int16_t paintOrder);  // 3
  HostProc unbuilt[28];  // 4-31
};
static_assert(offsetof(HostMaskFlattenerSuite, FlattenArt) == 3 * sizeof(HostProc));
static_assert(sizeof(HostMaskFlattenerSuite) == 32 * sizeof(HostProc));

// ---- "AI FO Conversion Suite" 4
namespace hostfo {
// Kinds of contents a report gives: a custom colour the art paints with (value: its
// HostCustomColorHandle), and overprinting (value 1 when some paint of the art overprints).
inline constexpr int32_t kOverprint = 4, kCustomColor = 8;
}  // namespace hostfo
using HostFOContentProc = void (*)(int32_t kind, void* value, void* userData);
struct HostFOConversionSuite {
  static constexpr const char* kName = host::suite::kFOConversion;
  static constexpr int32_t kVersion = 4;
  // Reports what the art and everything inside it paints with: each custom colour once, in
  // document order, then overprinting once when present.
  HostErr (*ReportContents)(HostArtHandle art, HostFOContentProc report, void* userData);  // 0
  // Converts foreign art (type 14) into native art: a new group placed at (paintOrder,
  // prep) that holds a copy of what the foreign object shows (nothing for an object the
  // host has no content of). The foreign object stays; kBadParameter for other art.
  HostErr (*ConvertToNative)(HostArtHandle art, int32_t options, int16_t paintOrder,
                             HostArtHandle prep, HostArtHandle* group);  // 1
  HostProc unbuilt[30];  // 2-31
};
static_assert(sizeof(HostFOConversionSuite) == 32 * sizeof(HostProc));

// ---- "AI Art Converter Suite" 3
namespace hostconvert {
// What the outline covers: everything the art paints (filled areas and the areas that
// strokes paint); without that bit, the areas of filled paths, the areas strokes paint,
// or both. Other bits are ignored.
inline constexpr int32_t kPaintedArea = 0x1, kFills = 0x2, kStrokes = 0x4;
}  // namespace hostconvert
struct HostArtConverterSuite {
  static constexpr const char* kName = host::suite::kArtConverter;
  static constexpr int32_t kVersion = 3;
  // A new compound path, filled black with the non-zero rule, placed at (paintOrder, prep),
  // covering what the art paints (options hostconvert::). Curves are flattened; strokes
  // are outlined with their width, join, miter limit and cap (dashes are not applied).
  HostErr (*ConvertToOutline)(HostArtHandle art, int32_t options, int16_t paintOrder,
                              HostArtHandle prep, HostArtHandle* outline);  // 0
  HostProc unbuilt[31];  // 1-31
};
static_assert(sizeof(HostArtConverterSuite) == 32 * sizeof(HostProc));

// ---- "AI Beautiful Strokes Suite" 3
// Variable-width strokes. A stroke's parameters are a dictionary kept in the parameters of
// a live effect of the art's stroke field, under kHostStrokeParamsKey: "WidthSource"
// (integer; kWidthProfile: the width follows the profile), the centred profile
// ("Positions", "Widths": arrays of reals, widths a fraction of the stroke weight) or the
// uncentred one ("Positions", "LeftWidths", "RightWidths"), and "StartArrowhead" and
// "EndArrowhead" (the names of arrowhead symbols), "GradientApplication" (integer, how a
// gradient stroke is laid: hoststroke::kGradient*).
inline constexpr const char* kHostStrokeParamsKey = "kAIBeautifulStrokesParamsDictKey";
namespace hoststroke {
inline constexpr int32_t kConstantWidth = 0, kWidthProfile = 2;
inline constexpr int32_t kGradientWithin = 0, kGradientAlong = 1, kGradientAcross = 2;
}  // namespace hoststroke
struct HostBeautifulStrokesSuite {
  static constexpr const char* kName = host::suite::kBeautifulStrokes;
  static constexpr int32_t kVersion = 3;
  // The art's stroke parameters (null when it has none; one count for the caller), its
  // stroke weight, and whether its stroke takes parameters (a stroked path or compound
  // path).
  HostErr (*GetArtStrokeParams)(HostArtHandle art, HostDictionaryRef* params, double* weight,
                                HostBool* accepts);  // 0
  HostErr (*GetWidthSource)(HostDictionaryRef params, int32_t* source);  // 1
  HostErr (*SetWidthSource)(HostDictionaryRef params, int32_t source);  // 2
  // Profiles: positions (fractions of the length, rising from 0 to 1) and widths of the
  // same count; the getters give new arrays (one count each for the caller).
  HostErr (*SetCenteredWidthProfile)(HostDictionaryRef params, HostArrayRef positions,
                                     HostArrayRef widths);  // 3
  HostErr (*GetCenteredWidthProfile)(HostDictionaryRef params, HostArrayRef* positions,
                                     HostArrayRef* widths);  // 4
  HostErr (*SetUncenteredWidthProfile)(HostDictionaryRef params, HostArrayRef positions,
                                       HostArrayRef leftWidths, HostArrayRef rightWidths);  // 5
  HostErr (*GetUncenteredWidthProfile)(HostDictionaryRef params, HostArrayRef* positions,
                                       HostArrayRef* leftWidths,
                                       HostArrayRef* rightWidths);  // 6
  // The widths of the art's stroke (points) at a fraction of its length, the profile
  // taken straight between its markers: total, left and right of the path.
  HostErr (*GetWidthsAtDistance)(HostArtHandle art, double fraction, double tolerance,
                                 double* total, double* left, double* right);  // 7
  HostErr (*GetArrowheads)(HostDictionaryRef params, HostBool* start, HostBool* end);  // 8
  // How a gradient paints the stroke: within it (the default), along or across it.
  HostErr (*GetGradientApplication)(HostDictionaryRef params, int32_t* mode);  // 9
  HostErr (*SetGradientApplication)(HostDictionaryRef params, int32_t mode);  // 10
  HostProc unbuilt[21];  // 11-31
};
static_assert(sizeof(HostBeautifulStrokesSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostBeautifulStrokesSuite, SetGradientApplication) == 10 * sizeof(HostProc));

// ---- "AI Smooth Shading Style Suite" 1
// A smooth shading (free-form gradient) on a path or compound path: colour points that
// blend across its fill in place of the fill's paint, kept with the art relative to its
// bounds (they follow moves and scaling).
struct HostSmoothShadingPoint {
  HostRealPoint at;  // on the page
  HostColor color;  // grey, CMYK or RGB
};
struct HostSmoothShadingStyleSuite {
  static constexpr const char* kName = host::suite::kSmoothShadingStyle;
  static constexpr int32_t kVersion = 1;
  HostErr (*HasSmoothShading)(HostArtHandle art, HostBool* has);  // 0
  // Sets the points (1 to 1024; count 0 removes the shading).
  HostErr (*SetSmoothShading)(HostArtHandle art, const HostSmoothShadingPoint* points,
                              int32_t count);  // 1
  HostErr (*CountSmoothShadingPoints)(HostArtHandle art, int32_t* count);  // 2
  HostErr (*GetSmoothShadingPoint)(HostArtHandle art, int32_t n,
                                   HostSmoothShadingPoint* point);  // 3
  HostProc unbuilt[28];  // 4-31
};
static_assert(sizeof(HostSmoothShadingStyleSuite) == 32 * sizeof(HostProc));
