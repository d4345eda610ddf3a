// The host's paint resources as modules see them: the colour record every paint passes
// as, custom colours, the document's swatch list and the swatches selected in the panel,
// gradients with their stops, patterns and symbols holding real art, and the colour
// picker. Handles are generation-checked: one of a deleted resource, or of a closed
// document, is refused with hosterr::kBadParameter (see platform/host/COLOR.md).
//
//   1. The colour record (HostColor:         4. "AI Gradient Suite" 9
//      host/PaintRecords.h)
//   2. "AI Custom Color Suite" 8           5. "AI Pattern Suite" 10, "AI Symbol Suite" 8
//   3. "AI Swatch List Suite" 7,           6. "AI Paint Style Suite" 10
//      "AI Swatch Libraries Suite" 8
#pragma once

#include <cstddef>

#include "host/DocumentTypes.h"
#include "host/Notifiers.h"
#include "host/PaintRecords.h"
#include "host/SuiteCommon.h"

struct HostSwatchListRec;
using HostSwatchListRef = HostSwatchListRec*;
struct HostSwatchRec;
using HostSwatchRef = HostSwatchRec*;
struct HostSwatchGroupRec;
using HostSwatchGroupRef = HostSwatchGroupRec*;

// ---- 1. Codes and the custom colour record ------------------------------------------

namespace hostpaint {
// Kinds of a custom colour's definition and its flags (colour kinds: colorkind::).
inline constexpr int32_t kCustomFourColor = 0, kCustomThreeColor = 1, kCustomLab = 2;
inline constexpr uint32_t kSpotColor = 0x1, kRegistrationColor = 0x2;
// Gradient types.
inline constexpr int16_t kLinearGradient = 0, kRadialGradient = 1;
}  // namespace hostpaint

// A custom colour's definition: four-colour (cyan, magenta, yellow, black), three-colour
// (red, green, blue) or Lab (L 0..100, a, b), with the spot and registration flags.
struct HostCustomColor {
  int32_t kind;
  uint32_t flags;
  double c[4];
};

struct HostGradientStop {
  double midPoint;  // percent of the way to the next stop, 13..87
  double rampPoint;  // percent of the ramp, 0..100
  HostColor color;
  double opacity;  // 0..1
};

// ---- 2. Custom colours ----------------------------------------------------------------

// Every operation acts on the current document. Names are unique per document: a taken
// one answers 'NAME'.
struct HostCustomColorSuite {
  static constexpr const char* kName = host::suite::kCustomColor;
  static constexpr int32_t kVersion = 8;
  HostErr (*NewCustomColor)(const HostCustomColor* color, HostUnicodeString name,
                            HostCustomColorHandle* out);  // 0
  HostErr (*DeleteCustomColor)(HostCustomColorHandle color);  // 1
  HostErr (*GetCustomColor)(HostCustomColorHandle color, HostCustomColor* out);  // 2
  HostErr (*SetCustomColor)(HostCustomColorHandle color, const HostCustomColor* value);  // 3
  HostErr (*GetCustomColorName)(HostCustomColorHandle color, HostUnicodeString name);  // 4
  HostErr (*SetCustomColorName)(HostCustomColorHandle color, HostUnicodeString name);  // 5
  HostErr (*CountCustomColors)(int32_t* count);  // 6
  HostErr (*GetNthCustomColor)(int32_t n, HostCustomColorHandle* out);  // 7
  // hosterr::kNotFound when the document has no colour of that name.
  HostErr (*GetCustomColorByName)(HostUnicodeString name, HostCustomColorHandle* out);  // 8
  // 1 while the handle names a live custom colour of the current document.
  HostBool (*ValidateCustomColor)(HostCustomColorHandle color);  // 9
  // Leaves a name no custom colour of the current document has as it is; a taken one gets
  // " N" appended, the smallest N from 2 that makes it free. 'PARM' for an empty name.
  HostErr (*NewCustomColorName)(HostUnicodeString name);  // 10
  // The document's registration colour (it prints on every plate): the first custom colour
  // with the registration flag, made as "[Registration]" (four-colour 1, 1, 1, 1) when the
  // document has none.
  HostErr (*GetRegistrationColor)(HostCustomColorHandle* out);  // 11
  HostProc unbuilt[20];  // 12-31
};
static_assert(sizeof(HostCustomColorSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostCustomColorSuite, GetCustomColorByName) == 8 * sizeof(void*));
static_assert(offsetof(HostCustomColorSuite, ValidateCustomColor) == 9 * sizeof(void*));
static_assert(offsetof(HostCustomColorSuite, NewCustomColorName) == 10 * sizeof(void*));
static_assert(offsetof(HostCustomColorSuite, GetRegistrationColor) == 11 * sizeof(void*));

// ---- 3. Swatches ----------------------------------------------------------------------

// A document's swatch list: named colours in order. Every change sends "AI Swatch List
// Changed Notifier".
struct HostSwatchListSuite {
  static constexpr const char* kName = host::suite::kSwatchList;
  static constexpr int32_t kVersion = 7;
  // The list of a document (null: the current one).
  HostErr (*GetSwatchList)(HostDocumentHandle document, HostSwatchListRef* list);  // 0
  HostErr (*CountSwatches)(HostSwatchListRef list, int32_t* count);  // 1
  HostErr (*GetNthSwatch)(HostSwatchListRef list, int32_t n, HostSwatchRef* swatch);  // 2
  // A new swatch (no colour, no name) at n; -1 or the count appends.
  HostErr (*InsertNthSwatch)(HostSwatchListRef list, int32_t n, HostSwatchRef* swatch);  // 3
  HostErr (*RemoveNthSwatch)(HostSwatchListRef list, int32_t n);  // 4
  HostErr (*GetSwatchName)(HostSwatchRef swatch, HostUnicodeString name);  // 5
  HostErr (*SetSwatchName)(HostSwatchRef swatch, HostUnicodeString name);  // 6
  HostErr (*GetAIColor)(HostSwatchRef swatch, HostColor* color);  // 7
  // Refuses a colour whose custom colour, gradient or pattern is not of the list's
  // document.
  HostErr (*SetAIColor)(HostSwatchRef swatch, const HostColor* color);  // 8
  HostErr (*GetSwatchByName)(HostSwatchListRef list, HostUnicodeString name,
                             HostSwatchRef* swatch);  // 9
  HostProc unbuilt[22];  // 10-31
};
static_assert(sizeof(HostSwatchListSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostSwatchListSuite, SetAIColor) == 8 * sizeof(void*));

// The swatches and swatch groups selected in the swatch panel (of the current document).
// Selecting sends "AI Doc Swatches Selection Changed Notifier".
struct HostSwatchLibrariesSuite {
  static constexpr const char* kName = host::suite::kSwatchLibraries;
  static constexpr int32_t kVersion = 8;
  // Selected swatches outside the selected groups, and the swatches of the selected groups.
  HostErr (*CountSelectedSwatches)(int32_t* listSwatches, int32_t* groupSwatches);  // 0
  // The colours of the first `count` selected swatches outside the selected groups, in
  // list order.
  HostErr (*GetSelectedSwatchColors)(HostColor* colors, int32_t count);  // 1
  HostErr (*SelectSwatch)(HostSwatchRef swatch, HostBool extend);  // 2
  HostErr (*DeselectAllSwatches)();  // 3 (groups too)
  int32_t (*CountSelectedSwatchGroups)();  // 4
  // The first `count` selected groups, in group order.
  HostErr (*GetSelectedSwatchGroups)(HostSwatchGroupRef* groups, int32_t count);  // 5
  HostErr (*SelectSwatchGroup)(HostSwatchGroupRef group, HostBool extend);  // 6
  // The open swatch libraries (drawings opened as libraries), in opening order.
  HostErr (*CountLibraries)(int32_t* count);  // 7
  // The n-th library's swatch list, read through the Swatch List suite like a document's
  // (its swatches in order, by name, their names and colours); it cannot be changed.
  HostErr (*GetNthLibrary)(int32_t n, HostSwatchListRef* list);  // 8
  // The definition of a named colour of the open libraries (the first library's custom
  // colour of that name); hosterr::kNotFound when none has it.
  HostErr (*FindNamedColor)(HostUnicodeString name, HostCustomColor* definition);  // 9
  // The one selected swatch outside the selected groups (its name and colour through the
  // Swatch List suite); hosterr::kNotFound unless exactly one is selected and no group.
  HostErr (*GetSelectedSwatch)(HostSwatchRef* swatch);  // 10
  HostProc unbuilt[21];  // 11-31
};
static_assert(sizeof(HostSwatchLibrariesSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostSwatchLibrariesSuite, CountSelectedSwatchGroups) == 4 * sizeof(void*));
static_assert(offsetof(HostSwatchLibrariesSuite, FindNamedColor) == 9 * sizeof(void*));
static_assert(offsetof(HostSwatchLibrariesSuite, GetSelectedSwatch) == 10 * sizeof(void*));

// Groups of a document's swatch list. A group's swatches are swatches of the list too;
// a swatch kind is one of 1 process colour, 2 custom process colour, 3 spot colour,
// 4 pattern, 5 gradient, 6 none; a group kind 0 (general) takes every kind, 1 (colour
// group) kinds 1 to 3. Changes send "AI Swatch List Changed Notifier".
struct HostSwatchGroupSuite {
  static constexpr const char* kName = host::suite::kSwatchGroup;
  static constexpr int32_t kVersion = 3;
  // A new empty general group at the end of the list's groups.
  HostErr (*NewSwatchGroup)(HostSwatchListRef list, HostUnicodeString name,
                            HostSwatchGroupRef* group);  // 0
  HostErr (*RemoveSwatchGroup)(HostSwatchListRef list, HostSwatchGroupRef group,
                               HostBool deleteSwatches);  // 1
  HostErr (*CountSwatchGroups)(HostSwatchListRef list, int32_t* count);  // 2
  HostErr (*GetNthSwatchGroup)(HostSwatchListRef list, int32_t n,
                               HostSwatchGroupRef* group);  // 3
  HostErr (*GetSwatchGroupName)(HostSwatchGroupRef group, HostUnicodeString name);  // 4
  HostErr (*SetSwatchGroupName)(HostSwatchGroupRef group, HostUnicodeString name);  // 5
  HostErr (*GetSwatchGroupKind)(HostSwatchGroupRef group, int32_t* kind);  // 6
  HostErr (*SetSwatchGroupKind)(HostSwatchGroupRef group, int32_t kind);  // 7
  HostBool (*CanContainKind)(HostSwatchGroupRef group, int32_t swatchKind);  // 8
  HostErr (*CountSwatches)(HostSwatchGroupRef group, int32_t* count);  // 9
  HostErr (*GetNthSwatch)(HostSwatchGroupRef group, int32_t n, HostSwatchRef* swatch);  // 10
  // A new swatch of the colour at n (-1 appends); 'PARM' when the group does not take it.
  HostErr (*InsertNthSwatch)(HostSwatchGroupRef group, const HostColor* color, int32_t n,
                             HostSwatchRef* swatch);  // 11
  HostErr (*RemoveNthSwatch)(HostSwatchGroupRef group, int32_t n, HostBool deleteSwatch);  // 12
  // The group holding a swatch and its index there; a null group (index -1) when none.
  HostErr (*LocateSwatch)(HostSwatchRef swatch, HostSwatchGroupRef* group,
                          int32_t* index);  // 13
  HostProc unbuilt[18];  // 14-31
};
static_assert(sizeof(HostSwatchGroupSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostSwatchGroupSuite, LocateSwatch) == 13 * sizeof(void*));

// ---- 4. Gradients ---------------------------------------------------------------------

// The current document's gradients. A new gradient runs linear from white to black.
struct HostGradientSuite {
  static constexpr const char* kName = host::suite::kGradient;
  static constexpr int32_t kVersion = 9;
  HostErr (*NewGradient)(HostGradientHandle* out);  // 0
  // Refused ('PARM') while art paints with it.
  HostErr (*DeleteGradient)(HostGradientHandle gradient);  // 1
  HostErr (*CountGradients)(int32_t* count);  // 2
  HostErr (*GetNthGradient)(int32_t n, HostGradientHandle* out);  // 3
  HostErr (*GetGradientByName)(HostUnicodeString name, HostGradientHandle* out);  // 4
  HostErr (*GetGradientName)(HostGradientHandle gradient, HostUnicodeString name);  // 5
  HostErr (*SetGradientName)(HostGradientHandle gradient, HostUnicodeString name);  // 6
  HostErr (*GetGradientType)(HostGradientHandle gradient, int16_t* type);  // 7
  HostErr (*SetGradientType)(HostGradientHandle gradient, int16_t type);  // 8
  HostErr (*GetGradientStopCount)(HostGradientHandle gradient, int16_t* count);  // 9
  // Stop colours are kept as three-colour, but for a custom colour, kept with its tint in
  // every document, and grey or four-colour in a CMYK document: others are converted through
  // the profiles. A change of the document's colour model to CMYK or grey gives process stops
  // that colour.
  HostErr (*GetNthGradientStop)(HostGradientHandle gradient, int16_t n,
                                HostGradientStop* stop);  // 10
  HostErr (*SetNthGradientStop)(HostGradientHandle gradient, int16_t n,
                                const HostGradientStop* stop);  // 11
  // Inserts before stop n (n == count appends).
  HostErr (*InsertGradientStop)(HostGradientHandle gradient, int16_t n,
                                const HostGradientStop* stop);  // 12
  // A gradient keeps at least two stops.
  HostErr (*DeleteGradientStop)(HostGradientHandle gradient, int16_t n);  // 13
  HostBool (*ValidateGradient)(HostGradientHandle gradient);  // 14
  // The three-colour at a ramp point (percent, 0..100): the colour of the nearest stop
  // outside the stops, else the mix of the two stops around it, where the first stop's
  // midpoint (percent of the way) is where the colours meet half and half.
  HostErr (*GetGradientColorAt)(HostGradientHandle gradient, double rampPoint,
                                HostColor* color);  // 15
  // The name the next new gradient of the current document would take: "Gradient N" with
  // the smallest N no gradient of the document is named by.
  HostErr (*NewGradientName)(HostUnicodeString name);  // 16
  HostProc unbuilt[15];  // 17-31
};
static_assert(sizeof(HostGradientSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostGradientSuite, NewGradientName) == 16 * sizeof(void*));
static_assert(offsetof(HostGradientSuite, ValidateGradient) == 14 * sizeof(void*));
static_assert(offsetof(HostGradientSuite, GetGradientColorAt) == 15 * sizeof(void*));

// ---- 5. Patterns and symbols ------------------------------------------------------------

// The current document's patterns: each keeps a copy of its art, and its tile is that
// art's bounds.
struct HostPatternSuite {
  static constexpr const char* kName = host::suite::kPattern;
  static constexpr int32_t kVersion = 10;
  // A pattern of a copy of `art` (of the current document) under `name`.
  HostErr (*NewPattern)(HostArtHandle art, HostUnicodeString name, HostPatternHandle* out);  // 0
  HostErr (*DeletePattern)(HostPatternHandle pattern);  // 1
  HostErr (*CountPatterns)(int32_t* count);  // 2
  HostErr (*GetNthPattern)(int32_t n, HostPatternHandle* out);  // 3
  HostErr (*GetPatternByName)(HostUnicodeString name, HostPatternHandle* out);  // 4
  HostErr (*GetPatternName)(HostPatternHandle pattern, HostUnicodeString name);  // 5
  HostErr (*SetPatternName)(HostPatternHandle pattern, HostUnicodeString name);  // 6
  // The pattern's own art (kept outside the layers; read it, do not dispose it).
  HostErr (*GetPatternArt)(HostPatternHandle pattern, HostArtHandle* art);  // 7
  // Replaces the pattern's art with a copy of `art`.
  HostErr (*SetPatternArt)(HostPatternHandle pattern, HostArtHandle art);  // 8
  HostErr (*GetPatternTileBounds)(HostPatternHandle pattern, HostRealRect* bounds);  // 9
  // Whether the user edits a pattern (qxhost/Isolation.h: a kind of isolation).
  HostBool (*IsCurrentlyEditingPattern)();  // 10
  HostProc unbuilt[21];  // 11-31
};
static_assert(sizeof(HostPatternSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostPatternSuite, IsCurrentlyEditingPattern) == 10 * sizeof(void*));

// The current document's symbols and their instances (symbol art). Adding or removing a
// symbol sends "AI Art Symbol Set Changed Notifier".
namespace hostsymbol {
// The answer of SetSymbolName for a name another symbol has.
inline constexpr HostErr kNameInUse = hostCode("NAM2");
// Registration points of NewSymbolWithRegistration: the art's own origin, or a point of
// its bounds, row by row from the top left (5 the centre) to the bottom right.
inline constexpr int16_t kRegistrationArtOrigin = 0;
inline constexpr int16_t kRegistrationTopLeft = 1;
inline constexpr int16_t kRegistrationCenter = 5;
inline constexpr int16_t kRegistrationBottomRight = 9;
}  // namespace hostsymbol

struct HostSymbolSuite {
  static constexpr const char* kName = host::suite::kSymbol;
  static constexpr int32_t kVersion = 8;
  HostErr (*CountSymbols)(int32_t* count);  // 0
  HostErr (*GetNthSymbol)(int32_t n, HostPatternHandle* out);  // 1
  HostErr (*GetSymbolByName)(HostUnicodeString name, HostPatternHandle* out);  // 2
  // A symbol whose definition is a copy of `art`; without a name (null) the first free
  // "New Symbol N" from 1.
  HostErr (*NewSymbol)(HostArtHandle art, HostUnicodeString name, HostPatternHandle* out);  // 3
  // Refused ('PARM') while instances remain.
  HostErr (*DeleteSymbol)(HostPatternHandle symbol);  // 4
  HostErr (*GetSymbolDefinition)(HostPatternHandle symbol, HostArtHandle* art);  // 5
  HostErr (*GetSymbolName)(HostPatternHandle symbol, HostUnicodeString name);  // 6
  // Renames the symbol; its instances follow. 'NAM2' when another symbol has the name.
  HostErr (*SetSymbolName)(HostPatternHandle symbol, HostUnicodeString name);  // 7
  // A new instance on top of the current layer under `matrix`.
  HostErr (*PlaceSymbol)(HostPatternHandle symbol, const HostRealMatrix* matrix,
                         HostArtHandle* instance);  // 8
  HostErr (*GetSymbolOfInstance)(HostArtHandle instance, HostPatternHandle* symbol);  // 9
  HostErr (*GetInstanceMatrix)(HostArtHandle instance, HostRealMatrix* matrix);  // 10
  HostErr (*SetInstanceMatrix)(HostArtHandle instance, const HostRealMatrix* matrix);  // 11
  // Replaces the instance with real art: a copy of the definition under its matrix.
  HostErr (*BreakLinkToSymbol)(HostArtHandle instance, HostArtHandle* art);  // 12
  HostBool (*ValidateSymbol)(HostPatternHandle symbol);  // 13
  // Whether the user edits a symbol's definition (a kind of isolation), and which.
  HostBool (*InSymbolEditingMode)();  // 14
  HostErr (*GetEditedSymbol)(HostPatternHandle* symbol);  // 15: null outside the mode
  // A new instance whose definition's bounds are centred on `center`, placed at
  // `paintOrder` relative to `prep` as the Art suite's NewArt places art.
  HostErr (*NewInstanceCenteredAtPoint)(HostPatternHandle symbol, HostRealPoint center,
                                        int16_t paintOrder, HostArtHandle prep,
                                        HostArtHandle* instance);  // 16
  // A symbol as NewSymbol makes it, whose registration point is `point` (hostsymbol::
  // kRegistration*). With `moveToOrigin` the definition is moved so that point lies at
  // the symbol's origin (instances placed at a point put it there); without it the
  // definition keeps the art's coordinates. With `replaceArt` the art is replaced by an
  // instance of the new symbol drawn where the art was.
  HostErr (*NewSymbolWithRegistration)(HostArtHandle art, HostUnicodeString name, int16_t point,
                                       HostBool moveToOrigin, HostBool replaceArt,
                                       HostPatternHandle* out);  // 17
  // Whether the symbol's instances show their centre point while selected; kept with the
  // symbol and saved with the document.
  HostErr (*GetSymbolCenterPointVisible)(HostPatternHandle symbol, HostBool* visible);  // 18
  HostErr (*SetSymbolCenterPointVisible)(HostPatternHandle symbol, HostBool visible);  // 19
  // Replaces the symbol's definition with a copy of `art` (of the current document, not
  // inside the definition); the instances draw the new definition from then on, their
  // extents its bounds.
  HostErr (*SetSymbolDefinition)(HostPatternHandle symbol, HostArtHandle art);  // 20
  HostProc unbuilt[11];  // 21-31
};
static_assert(sizeof(HostSymbolSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostSymbolSuite, SetSymbolDefinition) == 20 * sizeof(void*));
static_assert(offsetof(HostSymbolSuite, GetEditedSymbol) == 15 * sizeof(void*));
static_assert(offsetof(HostSymbolSuite, BreakLinkToSymbol) == 12 * sizeof(void*));
static_assert(offsetof(HostSymbolSuite, NewInstanceCenteredAtPoint) == 16 * sizeof(void*));
static_assert(offsetof(HostSymbolSuite, SetSymbolCenterPointVisible) == 19 * sizeof(void*));
static_assert(offsetof(HostSymbolSuite, SetSymbolDefinition) == 20 * sizeof(void*));

// ---- 6. The colour picker ---------------------------------------------------------------

struct HostPaintStyleSuite {
  static constexpr const char* kName = host::suite::kPaintStyle;
  static constexpr int32_t kVersion = 10;
  // Shows the picker on `color`: 1 and the picked colour written back when accepted, 0
  // (colour untouched) when cancelled. Headless, the answer is what a scenario or test
  // set (qxhost/ColorResources.h, Resources::setPickerAnswer); without one it cancels.
  HostBool (*DisplayColorPicker)(HostColor* color);  // 0
  // Paints the fill (the stroke while the paint style's focus is on the stroke) of the
  // current document's selected art with `color`
  // (`gradientStop` is accepted for a gradient colour and changes nothing else).
  HostErr (*SetActiveColor)(const HostColor* color, HostBool gradientStop);  // 1
  // 1 while the fill is the active paint (the paint style's focus), 0 while the stroke is.
  HostBool (*IsFillActive)();  // 2
  // Moves the paint style's focus to the fill (1) or the stroke (0); a change is announced
  // with "AI Paint Style Fill Stroke Changed Notifier".
  HostErr (*SetFillActive)(HostBool fill);  // 3
  HostProc unbuilt[28];  // 4-31
};
static_assert(sizeof(HostPaintStyleSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostPaintStyleSuite, IsFillActive) == 2 * sizeof(void*));
static_assert(offsetof(HostPaintStyleSuite, SetFillActive) == 3 * sizeof(void*));
