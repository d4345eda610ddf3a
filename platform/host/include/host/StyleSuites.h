// The art's transparency ("AI Blend Style Suite"), its opacity mask ("AI Mask Suite") and
// the parser of art styles ("AI Art Style Parser Suite"). The path style suite is in
// host/ArtSuites.h, the art style suite in host/CanvasSuites.h, the records in
// host/PaintRecords.h.
//
// Positions are part of the interface: never reorder.
#pragma once

#include <cstddef>

#include "host/DocumentTypes.h"
#include "host/EffectSuites.h"
#include "host/Notifiers.h"
#include "host/PaintRecords.h"
#include "host/SuiteCommon.h"

struct HostMaskRec;
using HostMaskRef = HostMaskRec*;

namespace hostblend {
// Blending modes: 0 normal, 1 multiply, 2 screen, 3 overlay, 4 soft light, 5 hard light,
// 6 colour dodge, 7 colour burn, 8 darken, 9 lighten, 10 difference, 11 exclusion, 12 hue,
// 13 saturation, 14 colour, 15 luminosity.
inline constexpr int32_t kNormal = 0;
inline constexpr int32_t kLuminosity = 15;
// Knockout states.
inline constexpr int32_t kKnockoutOff = 0, kKnockoutOn = 1;
}  // namespace hostblend

// ---- "AI Blend Style Suite" 5
struct HostBlendStyleSuite {
  static constexpr const char* kName = host::suite::kBlendStyle;
  static constexpr int32_t kVersion = 5;
  double (*GetOpacity)(HostArtHandle art);  // 0; 1 for an unknown art
  HostErr (*SetOpacity)(HostArtHandle art, double opacity);  // 1; 0..1
  int32_t (*GetBlendingMode)(HostArtHandle art);  // 2
  HostErr (*SetBlendingMode)(HostArtHandle art, int32_t mode);  // 3
  int32_t (*GetKnockout)(HostArtHandle art);  // 4
  int32_t (*GetInheritedKnockout)(HostArtHandle art);  // 5; on when a group above is on
  HostErr (*SetKnockout)(HostArtHandle art, int32_t knockout);  // 6
  // The attributes as dictionary entries: "Opacity" (real), "Mode" (integer), "Knockout"
  // (integer) and, on reading, "Has Opacity Mask" (boolean).
  HostErr (*GetArtAttrs)(HostArtHandle art, HostDictionaryRef attrs);  // 7
  HostErr (*SetArtAttrs)(HostArtHandle art, HostDictionaryRef attrs);  // 8
  HostBool (*HasOpacityMask)(HostArtHandle art);  // 9
  // The transparency of a style's focal (topmost) fill or stroke as attributes ("Opacity"),
  // and a new style with the attributes given to it.
  HostErr (*GetFocalFillAttrs)(HostArtStyleHandle style, HostDictionaryRef attrs);  // 10
  HostErr (*GetFocalStrokeAttrs)(HostArtStyleHandle style, HostDictionaryRef attrs);  // 11
  HostErr (*SetFocalFillAttrs)(HostArtStyleHandle style, HostDictionaryRef attrs,
                               HostArtStyleHandle* newStyle);  // 12
  HostErr (*SetFocalStrokeAttrs)(HostArtStyleHandle style, HostDictionaryRef attrs,
                                 HostArtStyleHandle* newStyle);  // 13
  HostProc reserved14[18];  // 14-31
};
static_assert(sizeof(HostBlendStyleSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostBlendStyleSuite, SetKnockout) == 6 * sizeof(HostProc));
static_assert(offsetof(HostBlendStyleSuite, HasOpacityMask) == 9 * sizeof(HostProc));

// ---- "AI Mask Suite" 5. A mask reference stands for the opacity mask of one art; the
// mask's art is a group outside the document's tree whose luminance shows the art.
struct HostMaskSuite {
  static constexpr const char* kName = host::suite::kMask;
  static constexpr int32_t kVersion = 5;
  int32_t (*AddRef)(HostMaskRef mask);  // 0; answers the count
  int32_t (*Release)(HostMaskRef mask);  // 1
  HostErr (*GetMask)(HostArtHandle art, HostMaskRef* mask);  // 2; null when the art has none
  HostErr (*CreateMask)(HostArtHandle art);  // 3; an empty mask art
  HostErr (*DeleteMask)(HostArtHandle art);  // 4
  HostErr (*SetLinked)(HostMaskRef mask, HostBool linked);  // 5
  HostBool (*GetLinked)(HostMaskRef mask);  // 6
  HostErr (*SetInverted)(HostMaskRef mask, HostBool inverted);  // 7
  HostBool (*GetInverted)(HostMaskRef mask);  // 8
  HostErr (*SetClipping)(HostMaskRef mask, HostBool clipping);  // 9
  HostBool (*GetClipping)(HostMaskRef mask);  // 10
  HostErr (*Copy)(HostArtHandle source, HostArtHandle destination);  // 11
  HostArtHandle (*GetArt)(HostMaskRef mask);  // 12; the mask's group
  HostArtHandle (*GetMaskedArt)(HostMaskRef mask);  // 13
  HostProc reserved14[18];  // 14-31
};
static_assert(sizeof(HostMaskSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostMaskSuite, GetArt) == 12 * sizeof(HostProc));

// ---- "AI Art Style Parser Suite" 9. A parser holds a parsed copy of one style: the
// pre-effects, the paint fields (fills and strokes, topmost first, each with its own
// effects; the group's contents lie at their own position among them) and the
// post-effects, in that order. Editing the parser never changes the style it parsed; a new
// style is made from it. Effect entries and paint fields are handles that stay valid while
// they are in a parser or until they are removed with deletion. Index -1 appends.
struct HostStyleParserRec;
using HostStyleParser = HostStyleParserRec*;
struct HostParserLiveEffectRec;
using HostParserLiveEffect = HostParserLiveEffectRec*;
struct HostParserPaintFieldRec;
using HostParserPaintField = HostParserPaintFieldRec*;
struct HostColorSetRec;
using HostColorSet = HostColorSetRec*;

struct HostArtStyleParserSuite {
  static constexpr const char* kName = host::suite::kArtStyleParser;
  static constexpr int32_t kVersion = 9;
  HostErr (*NewParser)(HostStyleParser* parser);  // 0
  HostErr (*DisposeParser)(HostStyleParser parser);  // 1
  HostErr (*ParseStyle)(HostStyleParser parser, HostArtStyleHandle style);  // 2
  HostErr (*CreateNewStyle)(HostStyleParser parser, HostArtStyleHandle* style);  // 3
  HostBool (*IsStyleParseable)(HostStyleParser parser);  // 4
  HostBool (*ContainsEffects)(HostStyleParser parser);  // 5
  int32_t (*CountPreEffects)(HostStyleParser parser);  // 6
  int32_t (*CountPostEffects)(HostStyleParser parser);  // 7
  int32_t (*CountPaintFields)(HostStyleParser parser);  // 8
  HostErr (*GetNthPreEffect)(HostStyleParser parser, int32_t n,
                             HostParserLiveEffect* entry);  // 9
  HostErr (*GetNthPostEffect)(HostStyleParser parser, int32_t n,
                              HostParserLiveEffect* entry);  // 10
  HostErr (*GetNthPaintField)(HostStyleParser parser, int32_t n,
                              HostParserPaintField* field);  // 11
  int32_t (*GetGroupContentsPosition)(HostStyleParser parser);  // 12
  HostErr (*InsertNthPreEffect)(HostStyleParser parser, int32_t n,
                                HostParserLiveEffect entry);  // 13
  HostErr (*InsertNthPostEffect)(HostStyleParser parser, int32_t n,
                                 HostParserLiveEffect entry);  // 14
  HostErr (*InsertNthPaintField)(HostStyleParser parser, int32_t n,
                                 HostParserPaintField field);  // 15
  HostErr (*RemovePreEffect)(HostStyleParser parser, HostParserLiveEffect entry,
                             HostBool deleteIt);  // 16
  HostErr (*RemovePostEffect)(HostStyleParser parser, HostParserLiveEffect entry,
                              HostBool deleteIt);  // 17
  HostErr (*RemovePaintField)(HostStyleParser parser, HostParserPaintField field,
                              HostBool deleteIt);  // 18
  HostErr (*RemoveAllEffects)(HostStyleParser parser);  // 19
  // The paint fields the appearance panel would edit: the topmost fill and stroke.
  HostErr (*GetFocusFill)(HostStyleParser parser, HostParserPaintField* field);  // 20
  HostErr (*GetFocusStroke)(HostStyleParser parser, HostParserPaintField* field);  // 21
  HostBool (*IsFill)(HostParserPaintField field);  // 22
  HostBool (*IsStroke)(HostParserPaintField field);  // 23
  // `paintData` (may be null): see HostArtStylePaintData.
  HostErr (*GetFill)(HostParserPaintField field, HostFillStyle* fill,
                     HostArtStylePaintData* paintData);  // 24
  HostErr (*GetStroke)(HostParserPaintField field, HostStrokeStyle* stroke,
                       HostArtStylePaintData* paintData);  // 25
  HostErr (*SetFill)(HostParserPaintField field, const HostFillStyle* fill);  // 26
  HostErr (*SetStroke)(HostParserPaintField field, const HostStrokeStyle* stroke);  // 27
  int32_t (*CountEffectsOfPaintField)(HostParserPaintField field);  // 28
  HostErr (*GetNthEffectOfPaintField)(HostParserPaintField field, int32_t n,
                                      HostParserLiveEffect* entry);  // 29
  HostErr (*InsertNthEffectOfPaintField)(HostParserPaintField field, int32_t n,
                                         HostParserLiveEffect entry);  // 30
  HostErr (*RemoveEffectOfPaintField)(HostParserPaintField field, HostParserLiveEffect entry,
                                      HostBool deleteIt);  // 31
  HostErr (*GetLiveEffectHandle)(HostParserLiveEffect entry, HostLiveEffectHandle* effect);  // 32
  // The effect's name (kept while the entry lives) and version, also for an effect whose
  // module is not loaded (its version then reads 0.0).
  HostErr (*GetLiveEffectNameAndVersion)(HostParserLiveEffect entry, const char** name,
                                         int32_t* major, int32_t* minor);  // 33
  // The entry's own parameters (one count for the caller): what is written into them is
  // in the style made from the parser.
  HostErr (*GetLiveEffectParams)(HostParserLiveEffect entry, HostDictionaryRef* params);  // 34
  HostErr (*SetLiveEffectParams)(HostParserLiveEffect entry, HostDictionaryRef params);  // 35
  // A new entry, in no parser yet, with a copy of `params` (may be null: empty).
  HostErr (*NewParserLiveEffect)(HostLiveEffectHandle effect, HostDictionaryRef params,
                                 HostParserLiveEffect* entry);  // 36
  HostBool (*IsEffectVisible)(HostParserLiveEffect entry);  // 37
  HostErr (*SetEffectVisible)(HostParserLiveEffect entry, HostBool visible);  // 38
  HostBool (*IsPaintFieldVisible)(HostParserPaintField field);  // 39
  HostErr (*SetPaintFieldVisible)(HostParserPaintField field, HostBool visible);  // 40
  // The paint field's transparency: "Opacity" (real, 0..1), one count for the caller.
  HostErr (*GetPaintFieldTransparency)(HostParserPaintField field,
                                       HostDictionaryRef* attrs);  // 41
  HostErr (*SetPaintFieldTransparency)(HostParserPaintField field,
                                       HostDictionaryRef attrs);  // 42
  // Runs the host's own dialog of one of its effects over the entry's parameters (the
  // entry in `parser`): OK leaves the changed parameters in the entry, Cancel leaves them as
  // they were and answers liveeffect::kCanceled. kBadParameter for a module's effect.
  HostErr (*EditEffectParameters)(HostStyleParser parser, HostParserLiveEffect entry);  // 43
  // A parsed style of at most one fill and one stroke, both visible, and no effects.
  HostBool (*IsStyleSimple)(HostStyleParser parser);  // 44
  // Whether the paint field is a fill painted by a free-form gradient (smooth shading of
  // the art the style was taken from); 0 for strokes and other fills.
  HostErr (*IsFreeformGradientField)(HostParserPaintField field, HostBool* freeform);  // 45
  // The stroke effect of a stroke field: its first effect (a brush, an offset, or the one
  // holding the stroke's width parameters). `present` 0 (and null outputs) when the field has
  // none or is a fill; `params` the entry's parameters with one count for the caller.
  HostErr (*GetStrokeEffect)(HostParserPaintField field, HostBool* present,
                             HostParserLiveEffect* effect, HostDictionaryRef* params);  // 46
  // Makes the field the parser's focus fill or focus stroke (by the field's kind): what
  // GetFocusFill or GetFocusStroke answer from then on, while the field is in the parser.
  HostErr (*SetFocus)(HostStyleParser parser, HostParserPaintField field);  // 47
  // A paint field's colour set, for a field that holds several colours (a fill painted by
  // a smooth shading: one entry a colour point, in the shading's order): a colour list of
  // entries, each a fill style and a flag word (non-zero: the entry paints), and colour
  // groups of fill styles. `present` 0 and a null set for a field that holds none. The set
  // is a copy, the caller's until ReleaseColorSet; SetColorSet writes a set of the field's
  // own layout (as many entries, groups of the same sizes) back into the field, and the
  // style made from the parser paints with it.
  HostErr (*GetColorSet)(HostParserPaintField field, HostBool* present,
                         HostColorSet* set);  // 48
  HostErr (*SetColorSet)(HostParserPaintField field, HostColorSet set);  // 49
  HostErr (*ReleaseColorSet)(HostColorSet set);  // 50
  int32_t (*CountColorSetEntries)(HostColorSet set);  // 51
  HostErr (*GetColorSetEntry)(HostColorSet set, int32_t n, HostFillStyle* fill,
                              int32_t* flags);  // 52
  // Grey, CMYK and RGB colours without overprint; the flag word stays the set's.
  HostErr (*SetColorSetEntry)(HostColorSet set, int32_t n, const HostFillStyle* fill);  // 53
  int32_t (*CountColorGroups)(HostColorSet set);  // 54
  int32_t (*CountColorGroupEntries)(HostColorSet set, int32_t group);  // 55
  HostErr (*GetColorGroupEntry)(HostColorSet set, int32_t group, int32_t n,
                                HostFillStyle* fill);  // 56
  HostErr (*SetColorGroupEntry)(HostColorSet set, int32_t group, int32_t n,
                                const HostFillStyle* fill);  // 57
};
static_assert(sizeof(HostArtStyleParserSuite) == 58 * sizeof(HostProc));
static_assert(offsetof(HostArtStyleParserSuite, GetColorSet) == 48 * sizeof(HostProc));
static_assert(offsetof(HostArtStyleParserSuite, SetColorGroupEntry) == 57 * sizeof(HostProc));
static_assert(offsetof(HostArtStyleParserSuite, IsStyleSimple) == 44 * sizeof(HostProc));
static_assert(offsetof(HostArtStyleParserSuite, GetStrokeEffect) == 46 * sizeof(HostProc));
static_assert(offsetof(HostArtStyleParserSuite, SetFocus) == 47 * sizeof(HostProc));
static_assert(offsetof(HostArtStyleParserSuite, NewParserLiveEffect) == 36 * sizeof(HostProc));
static_assert(offsetof(HostArtStyleParserSuite, SetPaintFieldTransparency) ==
              42 * sizeof(HostProc));
static_assert(offsetof(HostArtStyleParserSuite, EditEffectParameters) == 43 * sizeof(HostProc));
