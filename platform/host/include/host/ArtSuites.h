// The document-model suites: art, art sets, matching art, groups, paths and path styles,
// art transforms, UUIDs, layers, artboards, limits, documents, the document list, document
// views, hard and soft coordinates, and undo. Each table names the operations the host
// offers; a position not yet built answers hosterr::kUnimplemented and is logged.
//
// Positions are part of the interface: never reorder. The static_asserts below each table
// pin its size and the positions that modules call by number.
#pragma once

#include <cstddef>

#include "host/DocumentTypes.h"
#include "host/Notifiers.h"
#include "host/PaintRecords.h"
#include "host/SuiteCommon.h"

// ---- "AI Art Suite" 21
struct HostArtSuite {
  static constexpr const char* kName = host::suite::kArt;
  static constexpr int32_t kVersion = 21;
  // New art of a type at a paint order relative to the prep art (null prep with
  // kPlaceAboveAll: on top of the current layer).
  HostErr (*NewArt)(int16_t type, int16_t paintOrder, HostArtHandle prep,
                    HostArtHandle* newArt);  // 0
  HostErr (*DisposeArt)(HostArtHandle art);  // 1
  HostErr (*ReorderArt)(HostArtHandle art, int16_t paintOrder, HostArtHandle prep);  // 2
  HostErr (*DuplicateArt)(HostArtHandle art, int16_t paintOrder, HostArtHandle prep,
                          HostArtHandle* newArt);  // 3
  HostErr (*GetFirstArtOfLayer)(HostLayerHandle layer, HostArtHandle* art);  // 4
  HostErr (*GetLayerOfArt)(HostArtHandle art, HostLayerHandle* layer);  // 5
  HostErr (*GetArtType)(HostArtHandle art, int16_t* type);  // 6
  HostErr (*GetArtUserAttr)(HostArtHandle art, int32_t whichAttr, int32_t* attr);  // 7
  HostErr (*SetArtUserAttr)(HostArtHandle art, int32_t whichAttr, int32_t attr);  // 8
  HostErr (*GetArtParent)(HostArtHandle art, HostArtHandle* parent);  // 9
  HostErr (*GetArtFirstChild)(HostArtHandle art, HostArtHandle* child);  // 10
  HostErr (*GetArtSibling)(HostArtHandle art, HostArtHandle* sibling);  // 11
  HostErr (*GetArtPriorSibling)(HostArtHandle art, HostArtHandle* sibling);  // 12
  HostErr (*GetArtBounds)(HostArtHandle art, HostRealRect* bounds);  // 13
  HostErr (*SetArtBounds)(HostArtHandle art);  // 14
  // Whether the art shows its centre point while selected (kept and saved with the art).
  HostErr (*GetArtCenterPointVisible)(HostArtHandle art, HostBool* visible);  // 15
  HostErr (*SetArtCenterPointVisible)(HostArtHandle art, HostBool visible);  // 16
  HostErr (*GetArtTransformBounds)(HostArtHandle art, const HostRealMatrix* matrix, int32_t flags,
                                   HostRealRect* bounds);  // 17
  HostErr (*UpdateArtworkLink)(HostArtHandle art, HostBool force, HostBool* updated);  // 18
  HostBool (*ValidArt)(HostArtHandle art, HostBool searchAllLayerLists);  // 19
  HostErr (*GetArtOrder)(HostArtHandle art1, HostArtHandle art2, int16_t* order);  // 20
  HostErr (*SelectNamedArtOfLayer)(HostLayerHandle layer, const char* name, HostBool select);  // 21
  HostErr (*GetArtRotatedBounds)(HostArtHandle art, double angle, int32_t flags,
                                 HostRealRect* bounds);  // 22
  HostBool (*ArtHasFill)(HostArtHandle art);  // 23
  HostBool (*ArtHasStroke)(HostArtHandle art);  // 24
  HostBool (*ArtsHaveEqualPaths)(HostArtHandle art1, HostArtHandle art2);  // 25
  HostBool (*ArtCopyFillStyleIfEqualPaths)(HostArtHandle from, HostArtHandle to);  // 26
  HostErr (*GetInsertionPoint)(HostArtHandle* art, int16_t* paintOrder, HostBool* editable);  // 27
  HostErr (*SetInsertionPoint)(HostArtHandle art);  // 28
  HostErr (*GetKeyArt)(HostArtHandle* art);  // 29
  HostErr (*CancelKeyArt)();  // 30
  HostErr (*GetDictionary)(HostArtHandle art, HostDictionaryRef* dictionary);  // 31
  HostErr (*SetArtName)(HostArtHandle art, HostUnicodeString name);  // 32
  HostErr (*GetArtName)(HostArtHandle art, HostUnicodeString name, HostBool* isDefaultName);  // 33
  HostErr (*IsArtLayerGroup)(HostArtHandle art, HostBool* isLayerGroup);  // 34
  HostErr (*ReleaseToLayers)(HostArtHandle art, HostBool build);  // 35
  // The targeted art of the current document by the list (hostart::kTarget... actions).
  HostErr (*ModifyTargetedArtSet)(HostArtHandle* list, int32_t count, int32_t action);  // 36
  HostBool (*IsArtStyledArt)(HostArtHandle art);  // 37
  HostBool (*IsArtClipping)(HostArtHandle art);  // 38
  HostErr (*TransferAttributes)(HostArtHandle from, HostArtHandle to, uint64_t which);  // 39
  HostErr (*GetArtLastChild)(HostArtHandle art, HostArtHandle* child);  // 40
  HostErr (*SetArtTextWrapProperty)(HostArtHandle art, double offset, HostBool invert);  // 41
  HostErr (*GetArtTextWrapProperty)(HostArtHandle art, double* offset, HostBool* invert);  // 42
  HostErr (*CopyDictionary)(HostArtHandle from, HostArtHandle to);  // 43
  HostErr (*GetArtTimeStamp)(HostArtHandle art, int32_t kind, uint32_t* stamp);  // 44
  HostErr (*ConvertPointTypeToAreaType)(HostArtHandle art, HostArtHandle* newArt);  // 45
  HostErr (*ConvertAreaTypeToPointType)(HostArtHandle art, HostArtHandle* newArt);  // 46
  HostBool (*HasDictionary)(HostArtHandle art);  // 47
  HostBool (*IsDictionaryEmpty)(HostArtHandle art);  // 48
  HostErr (*SetNote)(HostArtHandle art, HostUnicodeString note);  // 49
  HostErr (*GetNote)(HostArtHandle art, HostUnicodeString note);  // 50
  HostBool (*HasNote)(HostArtHandle art);  // 51
  HostErr (*DeleteNote)(HostArtHandle art);  // 52
  HostErr (*GetArtXMPSize)(HostArtHandle art, size_t* size);  // 53
  HostErr (*GetArtXMP)(HostArtHandle art, char* xmp, size_t size);  // 54
  HostErr (*SetArtXMP)(HostArtHandle art, const char* xmp);  // 55
  HostErr (*GetPreciseArtTransformBounds)(HostArtHandle art, const HostRealMatrix* matrix,
                                          int32_t flags, HostRealRect* bounds);  // 56
  HostErr (*UncheckedDisposeArt)(HostArtHandle art);  // 57
  HostErr (*ArtIsGraph)(HostArtHandle art, HostBool* isGraph);  // 58
  HostErr (*GetArtUUID)(HostArtHandle art, HostUUIDRef uuid);  // 59
  HostErr (*GetArtByUUID)(HostUUIDRef uuid, HostArtHandle* art);  // 60
  // Whether the art's style does more than paint it: it has effects, so the art draws as
  // its styled art (Art Style suite GetStyledArt).
  HostBool (*HasActiveStyle)(HostArtHandle art);  // 61
  HostProc reserved62[2];  // 62-63
};
static_assert(sizeof(HostArtSuite) == 64 * sizeof(HostProc));
static_assert(offsetof(HostArtSuite, NewArt) == 0 * sizeof(HostProc));
static_assert(offsetof(HostArtSuite, HasActiveStyle) == 61 * sizeof(HostProc));

// ---- "AI Art Set Suite" 9
struct HostArtSetSuite {
  static constexpr const char* kName = host::suite::kArtSet;
  static constexpr int32_t kVersion = 9;
  HostErr (*NewArtSet)(HostArtSet* set);  // 0
  HostErr (*DisposeArtSet)(HostArtSet* set);  // 1
  HostErr (*CountArtSet)(HostArtSet set, size_t* count);  // 2
  HostErr (*IndexArtSet)(HostArtSet set, size_t index, HostArtHandle* art);  // 3
  // Fills the set with the art matching the listed art specs (see the Matching Art suite).
  HostErr (*ArrayArtSet)(HostArtSet set, HostArtHandle* list, size_t count);  // 4
  HostErr (*SelectedArtSet)(HostArtSet set);  // 5
  HostErr (*MatchingArtSet)(const void* specs, int16_t count, HostArtSet set);  // 6
  HostErr (*LayerArtSet)(HostLayerHandle layer, HostArtSet set);  // 7
  HostErr (*NotArtSet)(HostArtSet src, HostArtSet dst);  // 8
  HostErr (*UnionArtSet)(HostArtSet a, HostArtSet b, HostArtSet dst);  // 9
  HostErr (*IntersectArtSet)(HostArtSet a, HostArtSet b, HostArtSet dst);  // 10
  HostErr (*NextInArtSet)(HostArtSet set, HostArtHandle prev, HostArtHandle* next);  // 11
  HostErr (*AddArtToArtSet)(HostArtSet set, HostArtHandle art);  // 12
  HostErr (*RemoveArtFromArtSet)(HostArtSet set, HostArtHandle art);  // 13
  HostErr (*ReplaceArtInArtSet)(HostArtSet set, HostArtHandle art, HostArtHandle by);  // 14
  HostErr (*ClearArtSet)(HostArtSet set);  // 15
};
static_assert(sizeof(HostArtSetSuite) == 16 * sizeof(HostProc));

// One row of a matching-art search: art of `type` whose user attributes masked by
// `whichAttr` equal `attr`.
struct HostMatchingArtSpec {
  int16_t type;
  int32_t whichAttr;
  int32_t attr;
};

// ---- "AI Matching Art Suite" 7
struct HostMatchingArtSuite {
  static constexpr const char* kName = host::suite::kMatchingArt;
  static constexpr int32_t kVersion = 7;
  HostErr (*GetSelectedArt)(HostArtHandle** matches, int32_t* count);  // 0
  // The matches in document order, nested art included; the list is a host block.
  HostErr (*GetMatchingArt)(const HostMatchingArtSpec* specs, int16_t specCount,
                            HostArtHandle** matches, int32_t* count);  // 1
  HostErr (*GetSelectedArtFromLayerList)(HostLayerList list, HostArtHandle** matches,
                                         int32_t* count);  // 2
  HostErr (*GetMatchingArtFromLayerList)(HostLayerList list, const HostMatchingArtSpec* specs,
                                         int16_t specCount, HostArtHandle** matches,
                                         int32_t* count);  // 3
  HostErr (*GetMatchingArtFromArt)(HostArtHandle searchArt, const HostMatchingArtSpec* specs,
                                   int16_t specCount, HostArtHandle** matches,
                                   int32_t* count);  // 4
  HostBool (*IsSomeArtSelected)();  // 5
  HostErr (*DeselectAll)();  // 6
  HostErr (*GetSelectedArtFromArt)(HostArtHandle art, HostArtHandle** matches,
                                   int32_t* count);  // 7
};
static_assert(sizeof(HostMatchingArtSuite) == 8 * sizeof(HostProc));

// ---- "AI Group Suite" 5
struct HostGroupSuite {
  static constexpr const char* kName = host::suite::kGroup;
  static constexpr int32_t kVersion = 5;
  HostErr (*GetGroupClipped)(HostArtHandle group, HostBool* clipped);  // 0
  HostErr (*SetGroupClipped)(HostArtHandle group, HostBool clipped);  // 1
  HostErr (*GetGroupMaskLock)(HostArtHandle group, HostBool* locked);  // 2
  HostErr (*SetGroupMaskLock)(HostArtHandle group, HostBool locked);  // 3
  HostErr (*GetGroupNormal)(HostArtHandle group, HostBool* normal);  // 4
  HostErr (*GetGroupClipArt)(HostArtHandle group, HostArtHandle* clip);  // 5
};
static_assert(sizeof(HostGroupSuite) == 6 * sizeof(HostProc));

// ---- "AI Path Suite" 12
struct HostPathSuite {
  static constexpr const char* kName = host::suite::kPath;
  static constexpr int32_t kVersion = 12;
  HostErr (*GetPathSegmentCount)(HostArtHandle path, int16_t* count);  // 0
  HostErr (*SetPathSegmentCount)(HostArtHandle path, int16_t count);  // 1
  HostErr (*GetPathSegments)(HostArtHandle path, int16_t first, int16_t count,
                             HostPathSegment* segments);  // 2
  HostErr (*SetPathSegments)(HostArtHandle path, int16_t first, int16_t count,
                             const HostPathSegment* segments);  // 3
  HostErr (*InsertPathSegments)(HostArtHandle path, int16_t after, int16_t count,
                                const HostPathSegment* segments);  // 4
  HostErr (*DeletePathSegments)(HostArtHandle path, int16_t first, int16_t count);  // 5
  HostErr (*GetPathClosed)(HostArtHandle path, HostBool* closed);  // 6
  HostErr (*SetPathClosed)(HostArtHandle path, HostBool closed);  // 7
  HostErr (*GetPathGuide)(HostArtHandle path, HostBool* guide);  // 8
  HostErr (*SetPathGuide)(HostArtHandle path, HostBool guide);  // 9
  HostErr (*GetPathSegmentSelected)(HostArtHandle path, int16_t segment, int16_t* selected);  // 10
  HostErr (*SetPathSegmentSelected)(HostArtHandle path, int16_t segment, int16_t selected);  // 11
  HostErr (*ReversePathSegments)(HostArtHandle path);  // 12
  HostErr (*GetPathArea)(HostArtHandle path, double* area);  // 13
  HostErr (*GetPathLength)(HostArtHandle path, double* length, double flatness);  // 14
  HostErr (*GetPathBezier)(HostArtHandle path, int16_t segment, HostRealBezier* bezier);  // 15
  HostErr (*PathHasLength)(HostArtHandle path, HostBool* hasLength);  // 16
  HostErr (*GetPathIsClip)(HostArtHandle path, HostBool* isClip);  // 17
  HostErr (*SetPathIsClip)(HostArtHandle path, HostBool isClip);  // 18
  HostErr (*GetPathAllSegmentsSelected)(HostArtHandle path, HostBool* selected);  // 19
  HostProc reserved20[4];  // 20-23
};
static_assert(sizeof(HostPathSuite) == 24 * sizeof(HostProc));
static_assert(offsetof(HostPathSuite, SetPathSegmentCount) == 1 * sizeof(HostProc));
static_assert(offsetof(HostPathSuite, SetPathSegments) == 3 * sizeof(HostProc));
static_assert(offsetof(HostPathSuite, SetPathClosed) == 7 * sizeof(HostProc));

// ---- "AI Path Style Suite" 14 (the style records belong to the paint model)
struct HostPathStyleSuite {
  static constexpr const char* kName = host::suite::kPathStyle;
  static constexpr int32_t kVersion = 14;
  HostErr (*GetPathStyle)(HostArtHandle art, HostPathStyle* style, HostBool* hasAdvFill);  // 0
  HostErr (*SetPathStyle)(HostArtHandle art, const HostPathStyle* style);  // 1
  HostErr (*GetCurrentPathStyle)(HostPathStyle* style, HostPathStyleMap* map);  // 2
  HostErr (*SetCurrentPathStyle)(const HostPathStyle* style, const HostPathStyleMap* map);  // 3
  HostErr (*GetCommonPathStyle)(int32_t count, const HostArtHandle* art, HostPathStyle* style,
                                HostPathStyleMap* map);  // 4
  HostErr (*SetCommonPathStyle)(int32_t count, const HostArtHandle* art, const HostPathStyle* style,
                                const HostPathStyleMap* map);  // 5
  HostErr (*GetPathStyleFromText)(HostArtHandle art, HostPathStyle* style);  // 6
  HostErr (*NewPathStyleMap)(HostPathStyleMap** map);  // 7
  HostErr (*DisposePathStyleMap)(HostPathStyleMap* map);  // 8
  // Visits every colour of the art through a callback (options select fill, stroke, ...).
  HostErr (*AdjustObjectAIColors)(HostArtHandle art, void* adjustProc, void* userData,
                                  int32_t options, HostBool* modified);  // 9
  HostErr (*GetPathStylePaintOrder)(HostArtHandle art, int32_t* order);  // 10
  // Fills a style record with the host's initial (default) style.
  HostErr (*GetInitialPathStyle)(HostPathStyle* style);  // 11
  HostProc reserved12[4];  // 12-15
};
static_assert(sizeof(HostPathStyleSuite) == 16 * sizeof(HostProc));
static_assert(offsetof(HostPathStyleSuite, GetPathStyle) == 0 * sizeof(HostProc));
static_assert(offsetof(HostPathStyleSuite, SetPathStyle) == 1 * sizeof(HostProc));
static_assert(offsetof(HostPathStyleSuite, GetInitialPathStyle) == 11 * sizeof(HostProc));

// ---- "AI Transform Art Suite" 3. Option bits say what moves with the art (objects,
// fill and stroke patterns, gradients, line width, children).
struct HostTransformArtSuite {
  static constexpr const char* kName = host::suite::kTransformArt;
  static constexpr int32_t kVersion = 3;
  HostErr (*TransformArt)(HostArtHandle art, const HostRealMatrix* matrix, double lineScale,
                          int32_t flags);  // 0
  HostErr (*TransformArtWithOptions)(HostArtHandle art, const HostRealMatrix* matrix,
                                     double lineScale, int32_t flags, int32_t options);  // 1
  HostProc reserved2[2];  // 2-3
};
static_assert(sizeof(HostTransformArtSuite) == 4 * sizeof(HostProc));

// ---- "AI UUID Suite" 1: 16-byte art identifiers that stay stable for the art's life.
struct HostUUIDSuite {
  static constexpr const char* kName = host::suite::kUUID;
  static constexpr int32_t kVersion = 1;
  HostErr (*GetArtUUID)(HostArtHandle art, uint8_t uuid[16]);  // 0
  HostErr (*GetArtFromUUID)(const uint8_t uuid[16], HostArtHandle* art);  // 1
  HostErr (*UUIDToText)(const uint8_t uuid[16], char* text, size_t capacity);  // 2
  HostErr (*UUIDFromText)(const char* text, uint8_t uuid[16]);  // 3
};
static_assert(sizeof(HostUUIDSuite) == 4 * sizeof(HostProc));

// ---- "AI Layer Suite" 13
// A layer's colour in 16-bit components.
struct HostLayerColor {
  uint16_t red, green, blue;
};
inline constexpr HostLayerColor kHostDefaultLayerColor{20303, 32896, 65535};

struct HostLayerSuite {
  static constexpr const char* kName = host::suite::kLayer;
  static constexpr int32_t kVersion = 13;
  HostErr (*AddLayer)(HostLayerHandle layer, int16_t paintOrder, HostLayerHandle* newLayer);  // 0
  HostErr (*DeleteLayer)(HostLayerHandle layer);  // 1
  HostErr (*CountLayers)(int32_t* count);  // 2
  HostErr (*GetNthLayer)(int32_t n, HostLayerHandle* layer);  // 3
  HostErr (*GetCurrentLayer)(HostLayerHandle* layer);  // 4
  HostErr (*SetCurrentLayer)(HostLayerHandle layer);  // 5
  HostErr (*GetFirstLayer)(HostLayerHandle* first);  // 6
  HostErr (*GetNextLayer)(HostLayerHandle prev, HostLayerHandle* next);  // 7
  HostErr (*GetPrevLayer)(HostLayerHandle next, HostLayerHandle* prev);  // 8
  HostErr (*GetLayerByTitle)(HostLayerHandle* layer, HostUnicodeString title);  // 9
  HostErr (*GetLayerTitle)(HostLayerHandle layer, HostUnicodeString title);  // 10
  HostErr (*SetLayerTitle)(HostLayerHandle layer, HostUnicodeString title);  // 11
  HostErr (*GetLayerVisible)(HostLayerHandle layer, HostBool* visible);  // 12
  HostErr (*SetLayerVisible)(HostLayerHandle layer, HostBool visible);  // 13
  HostErr (*GetLayerEditable)(HostLayerHandle layer, HostBool* editable);  // 14
  HostErr (*SetLayerEditable)(HostLayerHandle layer, HostBool editable);  // 15
  HostErr (*GetLayerPrinted)(HostLayerHandle layer, HostBool* printed);  // 16
  HostErr (*SetLayerPrinted)(HostLayerHandle layer, HostBool printed);  // 17
  HostErr (*GetLayerDimPlacedImages)(HostLayerHandle layer, HostBool* dim);  // 18
  HostErr (*SetLayerDimPlacedImages)(HostLayerHandle layer, HostBool dim);  // 19
  HostErr (*GetLayerSelected)(HostLayerHandle layer, HostBool* selected);  // 20
  HostErr (*SetLayerSelected)(HostLayerHandle layer, HostBool selected);  // 21
  HostErr (*GetLayerPreview)(HostLayerHandle layer, HostBool* preview);  // 22
  HostErr (*SetLayerPreview)(HostLayerHandle layer, HostBool preview);  // 23
  HostErr (*GetLayerIsTemplate)(HostLayerHandle layer, HostBool* isTemplate);  // 24
  HostErr (*SetLayerIsTemplate)(HostLayerHandle layer, HostBool isTemplate);  // 25
  HostErr (*LayerHasArt)(HostLayerHandle layer, HostBool* hasArt);  // 26
  HostErr (*LayerHasSelectedArt)(HostLayerHandle layer, HostBool* hasSelected);  // 27
  HostErr (*DeselectArtOnLayer)(HostLayerHandle layer);  // 28
  HostErr (*SelectArtOnLayer)(HostLayerHandle layer);  // 29
  HostErr (*GetLayerFirstChild)(HostLayerHandle layer, HostLayerHandle* child);  // 30
  HostErr (*GetLayerParent)(HostLayerHandle layer, HostLayerHandle* parent);  // 31
  HostErr (*InsertLayer)(HostLayerHandle art, int16_t paintOrder, HostLayerHandle* newLayer);  // 32
  HostErr (*GetLayerSibling)(HostLayerHandle layer, HostLayerHandle* sibling);  // 33
  // The layer after `prev` in preorder (a layer, then its sublayers, then its next
  // sibling); null after the last.
  HostErr (*GetNextPreorderLayer)(HostLayerHandle prev, HostLayerHandle* next);  // 34
  // The layer's colour (16-bit components, kept exactly and saved with the drawing); a new
  // layer has kHostDefaultLayerColor.
  HostErr (*GetLayerColor)(HostLayerHandle layer, HostLayerColor* color);  // 35
  HostErr (*SetLayerColor)(HostLayerHandle layer, const HostLayerColor* color);  // 36
  // The layer after `prev` in preorder without entering `prev`'s own sublayers: its next
  // sibling, else the next sibling of its nearest ancestor that has one; null after the
  // last.
  HostErr (*GetNextNonChildPreorderLayer)(HostLayerHandle prev, HostLayerHandle* next);  // 37
  HostProc reserved38[2];  // 38-39
};
static_assert(offsetof(HostLayerSuite, GetLayerColor) == 35 * sizeof(HostProc));
static_assert(offsetof(HostLayerSuite, GetNextNonChildPreorderLayer) == 37 * sizeof(HostProc));
static_assert(sizeof(HostLayerSuite) == 40 * sizeof(HostProc));

// ---- "AI Layer List" 4
struct HostLayerListSuite {
  static constexpr const char* kName = host::suite::kLayerList;
  static constexpr int32_t kVersion = 4;
  HostErr (*Push)(int32_t mode, HostLayerList* list);  // 0
  HostErr (*Pop)();  // 1
  HostErr (*GetFirst)(HostLayerList* list);  // 2
  HostErr (*GetLast)(HostLayerList* list);  // 3
  HostErr (*GetNext)(HostLayerList list, HostLayerList* next);  // 4
  HostErr (*CountLayers)(HostLayerList list, int32_t* count);  // 5
  HostErr (*GetFirstLayer)(HostLayerList list, HostLayerHandle* layer);  // 6
  HostErr (*GetLastLayer)(HostLayerList list, HostLayerHandle* layer);  // 7
  HostErr (*GetNextLayer)(HostLayerList list, HostLayerHandle layer, HostLayerHandle* next);  // 8
  HostErr (*GetPrevLayer)(HostLayerList list, HostLayerHandle layer, HostLayerHandle* prev);  // 9
  HostErr (*SetDisplayMode)(HostLayerList list, int32_t mode);  // 10
  HostErr (*GetDisplayMode)(HostLayerList list, int32_t* mode);  // 11
};
static_assert(sizeof(HostLayerListSuite) == 12 * sizeof(HostProc));

// ---- "AI Artboard Suite" 4
struct HostArtboardSuite {
  static constexpr const char* kName = host::suite::kArtboard;
  static constexpr int32_t kVersion = 4;
  HostErr (*Init)(HostArtboardProperties* properties);  // 0
  HostErr (*CloneArtboard)(HostArtboardProperties* to, HostArtboardProperties from);  // 1
  HostErr (*Dispose)(HostArtboardProperties properties);  // 2
  HostErr (*GetPosition)(HostArtboardProperties properties, HostRealRect* rect);  // 3
  HostErr (*SetPosition)(HostArtboardProperties properties, const HostRealRect* rect);  // 4
  HostErr (*GetPAR)(HostArtboardProperties properties, double* ratio);  // 5
  HostErr (*SetPAR)(HostArtboardProperties properties, double ratio);  // 6
  HostErr (*GetName)(HostArtboardProperties properties, HostUnicodeString name);  // 7
  HostErr (*SetName)(HostArtboardProperties properties, HostUnicodeString name);  // 8
  HostErr (*GetArtboardList)(HostArtboardList* list);  // 9
  HostErr (*ReleaseArtboardList)(HostArtboardList list);  // 10
  HostErr (*AddNew)(HostArtboardList list, HostArtboardProperties properties,
                    int32_t* index);  // 11
  HostErr (*Delete)(HostArtboardList list, int32_t index);  // 12
  HostErr (*GetCount)(HostArtboardList list, int32_t* count);  // 13
  HostErr (*GetActive)(HostArtboardList list, int32_t* index);  // 14
  HostErr (*SetActive)(HostArtboardList list, int32_t index);  // 15
  HostErr (*Update)(HostArtboardList list, int32_t index, HostArtboardProperties properties);  // 16
  HostErr (*GetArtboardProperties)(HostArtboardList list, int32_t index,
                                   HostArtboardProperties* properties);  // 17
  HostErr (*GetRulerOrigin)(HostArtboardProperties properties, HostRealPoint* origin);  // 18
  HostErr (*SetRulerOrigin)(HostArtboardProperties properties, const HostRealPoint* origin);  // 19
  HostProc reserved20[4];  // 20-23
};
static_assert(sizeof(HostArtboardSuite) == 24 * sizeof(HostProc));

// ---- "AI Limits Suite" 2
struct HostLimitsSuite {
  static constexpr const char* kName = host::suite::kLimits;
  static constexpr int32_t kVersion = 2;
  HostErr (*GetMaxArtboardRect)(HostRealRect* rect);  // 0
  HostErr (*GetMaxPathSegments)(int32_t* count);  // 1
  HostErr (*GetMinStrokeWeight)(double* weight);  // 2
  HostErr (*GetMaxStrokeWeight)(double* weight);  // 3
  // How many times larger than the ordinary canvas a large-canvas document is (its
  // document scale).
  HostErr (*GetLargeCanvasScale)(double* scale);  // 4
};
static_assert(sizeof(HostLimitsSuite) == 5 * sizeof(HostProc));

// ---- "AI Document Suite" 19
// The document's page, in points.
struct HostDocumentSetup {
  double width;
  double height;
};
struct HostDocumentSuite {
  static constexpr const char* kName = host::suite::kDocument;
  static constexpr int32_t kVersion = 19;
  HostErr (*GetDocumentFileSpecification)(HostFilePath path);  // 0
  HostErr (*GetDocumentPageOrigin)(HostRealPoint* origin);  // 1
  HostErr (*SetDocumentPageOrigin)(const HostRealPoint* origin);  // 2
  // The origin of the document's own rulers (artwork coordinates; see the Hard Soft suite).
  HostErr (*SetDocumentRulerOrigin)(const HostRealPoint* origin);  // 3
  HostErr (*GetDocumentRulerUnits)(int16_t* units);  // 4
  HostErr (*SetDocumentRulerUnits)(int16_t units);  // 5
  HostErr (*GetDocumentCropBox)(HostRealRect* box);  // 6
  HostErr (*GetDocumentModified)(HostBool* modified);  // 7
  HostErr (*SetDocumentModified)(HostBool modified);  // 8
  HostErr (*GetDocumentFileFormat)(void** format);  // 9
  HostErr (*GetDictionary)(HostDictionaryRef* dictionary);  // 10
  HostErr (*GetNonRecordedDictionary)(HostDictionaryRef* dictionary);  // 11
  HostErr (*RedrawDocument)();  // 12
  HostErr (*GetDocument)(HostDocumentHandle* document);  // 13
  HostErr (*WriteDocument)(HostFilePath path, const char* fileFormatName,
                           HostBool askForParms);  // 14
  HostErr (*GetDocumentMaxArtboardBounds)(HostRealRect* bounds);  // 15
  HostErr (*DocumentExists)(HostDocumentHandle document, HostBool* exists);  // 16
  HostErr (*GetDocumentColorModel)(int16_t* model);  // 17
  HostErr (*SetDocumentColorModel)(int16_t model);  // 18
  // The page: the size of the first artboard. Setting it resizes that artboard about its
  // top-left corner.
  HostErr (*GetDocumentSetup)(HostDocumentSetup* setup);  // 19
  HostErr (*SetDocumentSetup)(const HostDocumentSetup* setup);  // 20
  HostErr (*DocumentHasTransparency)(HostBool* has, HostBool detectOverprint);  // 21
  HostErr (*DocumentHasSpotColorArt)(HostBool* has);  // 22
  HostErr (*GetDocumentZoomLimit)(double* min, double* max);  // 23
  HostErr (*GetDocumentScale)(double* scale);  // 24
  // Brings the document up to date now: every out-of-date appearance of styled art is
  // rendered and every view draws what waits to be drawn.
  HostErr (*SyncDocument)();  // 25
  HostErr (*SetDocumentChangeCount)(int32_t count);  // 26
  HostErr (*GetDocumentChangeCount)(int32_t* count);  // 27
  // The document's XMP packet: with `xmp` null, `size` receives the packet's length plus
  // one; otherwise the packet and a terminating zero are copied when `*size` holds them.
  HostErr (*GetDocumentXMP)(char* xmp, size_t* size);  // 28
  HostErr (*SetDocumentXMP)(const char* xmp);  // 29
  // Whether text is being edited (a text selection is set), and the selection's ranges
  // (a counted text engine object; empty without focus).
  HostErr (*HasTextFocus)(HostBool* focus);  // 30
  HostErr (*GetTextSelection)(HostATETextRangesRef* ranges);  // 31
};
static_assert(sizeof(HostDocumentSuite) == 32 * sizeof(HostProc));

// ---- "AI Document List Suite" 11
// What a new document is made with (Document List `New`): its title (none or empty: the
// name given), the size of its first artboard in points, its ruler units and its colour
// model (0 grey, 1 RGB, 2 CMYK).
struct HostNewDocumentPreset {
  HostUnicodeString title;
  double width;
  double height;
  int16_t rulerUnits;
  int16_t colorModel;
};

struct HostDocumentListSuite {
  static constexpr const char* kName = host::suite::kDocumentList;
  static constexpr int32_t kVersion = 11;
  HostErr (*Count)(int32_t* count);  // 0
  HostErr (*GetNthDocument)(HostDocumentHandle* document, int32_t n);  // 1
  // `parameters`: a HostNewDocumentPreset, or null for a letter-size RGB document.
  HostErr (*New)(HostUnicodeString title, const HostNewDocumentPreset* parameters,
                 int32_t dialogStatus, HostDocumentHandle* document);  // 2
  HostErr (*Open)(HostFilePath path, int32_t colorModel, int32_t dialogStatus, HostBool forceCopy,
                  HostDocumentHandle* document);  // 3
  HostErr (*Save)(HostDocumentHandle document);  // 4
  HostErr (*Close)(HostDocumentHandle document);  // 5
  HostErr (*CloseAll)();  // 6
  HostErr (*Activate)(HostDocumentHandle document, HostBool bringToFront);  // 7
  HostErr (*Print)(HostDocumentHandle document, int32_t dialogStatus);  // 8
  HostErr (*GetDocumentPresets)(int32_t* count);  // 9
  HostErr (*SaveAs)(HostDocumentHandle document, HostFilePath path);  // 10
  HostErr (*GetActiveDocument)(HostDocumentHandle* document);  // 11
};
static_assert(sizeof(HostDocumentListSuite) == 12 * sizeof(HostProc));

// ---- "AI Document View Suite" 14 and 15: one table; version 15 adds the rotation.
struct HostDocumentViewSuiteBase {
  HostErr (*GetDocumentViewBounds)(HostDocumentView view, HostRealRect* bounds);  // 0
  HostErr (*GetDocumentViewCenter)(HostDocumentView view, HostRealPoint* center);  // 1
  HostErr (*SetDocumentViewCenter)(HostDocumentView view, const HostRealPoint* center);  // 2
  HostErr (*GetDocumentViewZoom)(HostDocumentView view, double* zoom);  // 3
  HostErr (*SetDocumentViewZoom)(HostDocumentView view, double zoom);  // 4
  HostErr (*ArtworkPointToViewPoint)(HostDocumentView view, const HostRealPoint* artwork,
                                     HostViewPoint* view2);  // 5
  HostErr (*ViewPointToArtworkPoint)(HostDocumentView view, const HostViewPoint* viewPoint,
                                     HostRealPoint* artwork);  // 6
  // Artwork point to view point in 32-bit integer view coordinates; a null view is the
  // current view.
  HostErr (*FixedArtworkPointToViewPoint)(HostDocumentView view, const HostRealPoint* artwork,
                                          HostViewPoint* viewPoint);  // 7
  HostErr (*FixedViewPointToArtworkPoint)(HostDocumentView view, const HostViewPoint* viewPoint,
                                          HostRealPoint* artwork);  // 8
  HostErr (*CountDocumentViews)(int32_t* count);  // 9
  HostErr (*GetNthDocumentView)(int32_t n, HostDocumentView* view);  // 10
  HostErr (*GetDocumentViewInvalidRect)(HostDocumentView view, HostRealRect* rect);  // 11
  HostErr (*SetDocumentViewInvalidRect)(HostDocumentView view, const HostRealRect* rect);  // 12
  HostErr (*GetDocumentViewStyle)(HostDocumentView view, int16_t* style);  // 13
  HostErr (*SetScreenMode)(HostDocumentView view, int32_t mode);  // 14
  HostErr (*GetScreenMode)(HostDocumentView view, int32_t* mode);  // 15
  HostErr (*GetPageTiling)(void* tiling);  // 16
  HostErr (*GetTemplateVisible)(HostDocumentView view, HostBool* visible);  // 17
  HostErr (*DocumentViewScrollDelta)(HostDocumentView view, const HostRealPoint* delta);  // 18
  HostErr (*GetDocumentViewInvalidDocumentRect)(HostDocumentView view, HostRealRect* rect);  // 19
  HostErr (*SetDocumentViewInvalidDocumentRect)(HostDocumentView view,
                                                const HostRealRect* rect);  // 20
  HostErr (*GetShowPageTiling)(HostBool* show);  // 21
  HostErr (*SetShowPageTiling)(HostBool show);  // 22
  HostErr (*GetGridOptions)(HostDocumentView view, HostBool* show, HostBool* snap);  // 23
  HostErr (*SetGridOptions)(HostDocumentView view, HostBool show, HostBool snap);  // 24
  HostErr (*GetShowTransparencyGrid)(HostDocumentView view, HostBool* show);  // 25
  HostErr (*SetShowTransparencyGrid)(HostDocumentView view, HostBool show);  // 26
  HostErr (*GetDocumentViewDocument)(HostDocumentView view, HostDocumentHandle* document);  // 27
  HostErr (*ForceDocumentViewsOnScreen)();  // 28
  HostErr (*GetShowGuides)(HostDocumentView view, HostBool* show);  // 29
  HostErr (*SetShowGuides)(HostDocumentView view, HostBool show);  // 30
  HostErr (*GetShowEdges)(HostDocumentView view, HostBool* show);  // 31
  HostErr (*SetShowEdges)(HostDocumentView view, HostBool show);  // 32
  HostErr (*SaveImage)(HostDocumentView view, HostUnicodeString saveFilename,
                       const HostViewPoint* windowSize);  // 33
  HostErr (*IsArtboardRulerVisible)(HostDocumentView view, HostBool* visible);  // 34
  HostErr (*SetArtboardRulerVisible)(HostDocumentView view, HostBool visible);  // 35
  HostErr (*SetUsingArtboardRuler)(HostDocumentView view, HostBool using_);  // 36
  HostErr (*IsUsingArtboardRuler)(HostDocumentView view, HostBool* using_);  // 37
  HostErr (*GetDocumentViewVisibleArea)(HostDocumentView view, HostRealRect* area);  // 38
  HostErr (*GetDocumentViewCenterInArtboard)(HostDocumentView view, HostRealPoint* center);  // 39
  HostErr (*IsRulerInArtboardCoordinates)(HostDocumentView view, HostBool* yes);  // 40
  HostErr (*ConvertDocumentViewToArtboardCoordinates)(HostDocumentView view,
                                                      HostRealPoint* point);  // 41
  HostErr (*GetClipViewToArtboards)(HostDocumentView view, HostBool* clip);  // 42
  HostErr (*SetClipViewToArtboards)(HostDocumentView view, HostBool clip);  // 43
  // Whether the view repaints at once when its bounds are invalidated.
  HostBool (*IsGPURenderingOn)(HostDocumentView view);  // 44
  HostErr (*GetDocumentViewRotation)(HostDocumentView view, double* angle);  // 45
  HostErr (*SetDocumentViewRotation)(HostDocumentView view, double angle);  // 46
  // An artwork rectangle to the whole-pixel view rectangle around its four corners, each
  // corner rounded as the point conversions round it.
  HostErr (*FixedArtworkRectToViewRect)(HostDocumentView view, const HostRealRect* artwork,
                                        HostViewRect* viewRect);  // 47
  // An artwork rectangle to the view rectangle around its four corners (top above bottom
  // in the view), and a view rectangle to the artwork rectangle around its corners.
  HostErr (*ArtworkRectToViewRect)(HostDocumentView view, const HostRealRect* artwork,
                                   HostRealRect* viewRect);  // 48
  HostErr (*ViewRectToArtworkRect)(HostDocumentView view, const HostRealRect* viewRect,
                                   HostRealRect* artwork);  // 49
  // The display scale: screen pixels per view pixel (the UI scale, 2 on a double-density
  // screen).
  HostErr (*GetDisplayScale)(HostDocumentView view, double* scale);  // 50
  // Where the tools place new art: kHostDrawNormal, kHostDrawBehind or kHostDrawInside.
  HostErr (*GetDrawingMode)(int32_t* mode);  // 51
  HostErr (*SetDrawingMode)(int32_t mode);  // 52
  // Sets the style bits of `mask` to those of `style` and leaves the others; bit 0x100 is
  // overprint preview.
  HostErr (*SetDocumentViewStyle)(HostDocumentView view, int16_t style, int16_t mask);  // 53
};
inline constexpr int32_t kHostDrawNormal = 0;
inline constexpr int32_t kHostDrawBehind = 1;
inline constexpr int32_t kHostDrawInside = 2;
static_assert(sizeof(HostDocumentViewSuiteBase) == 54 * sizeof(HostProc));
static_assert(offsetof(HostDocumentViewSuiteBase, FixedArtworkPointToViewPoint) ==
              7 * sizeof(HostProc));
static_assert(offsetof(HostDocumentViewSuiteBase, IsGPURenderingOn) == 44 * sizeof(HostProc));
static_assert(offsetof(HostDocumentViewSuiteBase, FixedArtworkRectToViewRect) ==
              47 * sizeof(HostProc));
struct HostDocumentViewSuite : HostDocumentViewSuiteBase {
  static constexpr const char* kName = host::suite::kDocumentView;
  static constexpr int32_t kVersion = 14;
};
struct HostDocumentViewSuite15 : HostDocumentViewSuiteBase {
  static constexpr const char* kName = host::suite::kDocumentView;
  static constexpr int32_t kVersion = 15;
};
static_assert(sizeof(HostDocumentViewSuite15) == sizeof(HostDocumentViewSuiteBase));

// ---- "AI Hard Soft Suite" 6: stored (hard) and displayed (soft) artwork coordinates.
struct HostHardSoftSuite {
  static constexpr const char* kName = host::suite::kHardSoft;
  static constexpr int32_t kVersion = 6;
  HostErr (*HardenPoint)(const HostRealPoint* soft, HostRealPoint* hard);  // 0
  HostErr (*SoftenPoint)(const HostRealPoint* hard, HostRealPoint* soft);  // 1
  HostErr (*HardenMatrix)(const HostRealMatrix* soft, HostRealMatrix* hard);  // 2
  HostErr (*SoftenMatrix)(const HostRealMatrix* hard, HostRealMatrix* soft);  // 3
};
static_assert(sizeof(HostHardSoftSuite) == 4 * sizeof(HostProc));
static_assert(offsetof(HostHardSoftSuite, HardenPoint) == 0);

// ---- "AI Undo Suite" 9
struct HostUndoSuite {
  static constexpr const char* kName = host::suite::kUndo;
  static constexpr int32_t kVersion = 9;
  HostErr (*SetUndoTextUS)(HostUnicodeString undoText, HostUnicodeString redoText);  // 0
  HostErr (*UndoChanges)();  // 1
  HostErr (*SetActionPaletteUndo)();  // 2
  HostErr (*PurgeAllUndos)();  // 3
  HostErr (*SetSilent)(HostBool silent);  // 4
  HostErr (*SetKind)(int32_t kind);  // 5
  HostErr (*CountTransactions)(int32_t* past, int32_t* future);  // 6
  HostErr (*IsSilent)(HostBool* silent);  // 7
  HostErr (*SetRecordingSuspended)(HostBool suspended);  // 8
  HostErr (*IsRecordingSuspended)(HostBool* suspended);  // 9
  HostProc reserved10[2];  // 10-11
};
static_assert(sizeof(HostUndoSuite) == 12 * sizeof(HostProc));
static_assert(offsetof(HostUndoSuite, SetUndoTextUS) == 0);
