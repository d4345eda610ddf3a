// Live effects: the suite through which modules register effects and ask about them, and
// the messages the host sends a module for the instances of its effects that art carries.
//
// Positions are part of the interface: never reorder.
#pragma once

#include <cstddef>

#include "host/DocumentTypes.h"
#include "host/HostMessages.h"
#include "host/Notifiers.h"
#include "host/PaintRecords.h"
#include "host/SuiteCommon.h"

struct HostLiveEffectRec;
using HostLiveEffectHandle = HostLiveEffectRec*;
struct HostLiveEffectParamContextRec;
using HostLiveEffectParamContext = HostLiveEffectParamContextRec*;
struct HostMenuItemRec;

namespace liveeffect {
// The style-filter flags: the low byte is the kind of effect, the bits above are options.
inline constexpr int32_t kPreEffect = 0x1;
inline constexpr int32_t kPostEffect = 0x2;
inline constexpr int32_t kStrokeEffect = 0x3;
inline constexpr int32_t kFillEffect = 0x4;
inline constexpr int32_t kTypeMask = 0xff;
inline constexpr int32_t kHasScalableParams = 0x20000;
inline constexpr int32_t kUsesAutoRasterize = 0x40000;
inline constexpr int32_t kCanGenerateColors = 0x100000;
// Input-art preference: one bit per art type, bit number = type - 1.
constexpr int32_t inputBit(int16_t artType) { return artType > 0 ? 1 << (artType - 1) : 0; }
// An edit answered with this code leaves the parameters as they were.
inline constexpr HostErr kCanceled = hostCode("STOP");
// How MergeLiveEffectIntoSelection merges: append a new instance to each selected art, or
// merge the parameters into the art's instance of the effect ("Handle Merge"; art without
// one gets a new instance).
inline constexpr int32_t kAppendInstance = 1, kMergeParameters = 2;
}  // namespace liveeffect

// What a module registers.
struct HostLiveEffectData {
  HostPluginRef self;
  const char* name;  // unique among all effects
  const char* title;  // what lists show
  int32_t majorVersion;
  int32_t minorVersion;
  int32_t prefersAsInput;  // liveeffect::inputBit of each art type accepted
  int32_t styleFilterFlags;  // kind | options
};

// ---- "AI Live Effect Suite" 7
struct HostLiveEffectSuite {
  static constexpr const char* kName = host::suite::kLiveEffect;
  static constexpr int32_t kVersion = 7;
  HostErr (*AddLiveEffect)(const HostLiveEffectData* data, HostLiveEffectHandle* effect);  // 0
  // An Effect-menu item that applies the effect; `category` names the submenu.
  HostErr (*AddLiveEffectMenuItem)(HostLiveEffectHandle effect, const char* name,
                                   const char* category, const char* text,
                                   HostMenuItemRec** item);  // 1
  HostProc reserved2;  // 2
  // Called while editing: the host renders the instance with the parameters as they are
  // now and returns when the render is done.
  HostErr (*UpdateParameters)(HostLiveEffectParamContext context);  // 3
  HostProc reserved4;  // 4
  HostErr (*CountLiveEffects)(int32_t* count);  // 5
  HostErr (*GetNthLiveEffect)(int32_t n, HostLiveEffectHandle* effect);  // 6
  HostErr (*GetLiveEffectName)(HostLiveEffectHandle effect, const char** name);  // 7
  HostErr (*GetLiveEffectTitle)(HostLiveEffectHandle effect, const char** title);  // 8
  HostErr (*GetLiveEffectVersion)(HostLiveEffectHandle effect, int32_t* major,
                                  int32_t* minor);  // 9
  HostErr (*GetInputArtPreference)(HostLiveEffectHandle effect, int32_t* mask);  // 10
  HostErr (*GetStyleFilterFlags)(HostLiveEffectHandle effect, int32_t* flags);  // 11
  HostProc reserved12[2];  // 12-13
  // A new, empty parameter dictionary (count 1, the caller's).
  HostErr (*CreateLiveEffectParameters)(HostDictionaryRef* parameters);  // 14
  // The art whose appearance the effect is rendering now changed outside the render:
  // render it again.
  HostErr (*MarkDirty)(HostArtHandle art);  // 15
  // Gives every selected art the effect with a copy of `parameters` as `action` says
  // (liveeffect::kAppendInstance, kMergeParameters); each art is rendered again.
  HostErr (*MergeLiveEffectIntoSelection)(HostLiveEffectHandle effect, HostDictionaryRef parameters,
                                          int32_t action);  // 16
  HostProc reserved17[15];  // 17-31
};
static_assert(sizeof(HostLiveEffectSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostLiveEffectSuite, AddLiveEffect) == 0 * sizeof(HostProc));
static_assert(offsetof(HostLiveEffectSuite, AddLiveEffectMenuItem) == 1 * sizeof(HostProc));
static_assert(offsetof(HostLiveEffectSuite, UpdateParameters) == 3 * sizeof(HostProc));
static_assert(offsetof(HostLiveEffectSuite, CountLiveEffects) == 5 * sizeof(HostProc));
static_assert(offsetof(HostLiveEffectSuite, GetNthLiveEffect) == 6 * sizeof(HostProc));
static_assert(offsetof(HostLiveEffectSuite, GetLiveEffectName) == 7 * sizeof(HostProc));
static_assert(offsetof(HostLiveEffectSuite, GetStyleFilterFlags) == 11 * sizeof(HostProc));
static_assert(offsetof(HostLiveEffectSuite, CreateLiveEffectParameters) == 14 * sizeof(HostProc));
static_assert(offsetof(HostLiveEffectSuite, MarkDirty) == 15 * sizeof(HostProc));
static_assert(offsetof(HostLiveEffectSuite, MergeLiveEffectIntoSelection) == 16 * sizeof(HostProc));

// Callers and selectors of the live-effect messages.
namespace hostmsg {
inline constexpr const char* kLiveEffect = "AI Live Effect";
inline constexpr const char* kEditParameters = "AI Live Effect Edit Parameters";
inline constexpr const char* kGoLive = "AI Live Effect Go Live";
inline constexpr const char* kInterpolateParameters = "AI Live Effect Interpolate Parameters";
inline constexpr const char* kInputType = "AI Live Effect Input Type";
inline constexpr const char* kScaleParameters = "AI Live Effect Scale Parameters";
inline constexpr const char* kConvertColorSpace = "AI Live Effect Convert Color Space";
inline constexpr const char* kAdjustColors = "AI Live Effect Adjust Colors";
inline constexpr const char* kHandleMerge = "AI Live Effect Handle Merge";
}  // namespace hostmsg

// "Go Live": render one instance. `art` is a copy of the art produced so far (the host's,
// outside the document's tree); the art left in it on return is the instance's output.
struct HostLiveEffectGoMessage {
  HostMessageData d;
  HostLiveEffectHandle effect;
  HostDictionaryRef parameters;
  HostDictionaryRef instanceInfo;  // kept by the host between renders of this instance
  HostArtHandle art;
};

// "Edit Parameters": show the effect's dialog over `parameters` and write the choice into
// them; UpdateParameters(context) renders a preview. Answer liveeffect::kCanceled to leave
// the parameters as they were.
struct HostLiveEffectEditParamMessage {
  HostMessageData d;
  HostLiveEffectHandle effect;
  HostDictionaryRef parameters;
  HostLiveEffectParamContext context;
  int32_t isNewInstance;
  HostDictionaryRef instanceInfo;
};

// "Interpolate Parameters": write into `output` the parameters `percent` of the way from
// `start` to `end`.
struct HostLiveEffectInterpParamMessage {
  HostMessageData d;
  HostLiveEffectHandle effect;
  HostDictionaryRef startParameters;
  HostDictionaryRef endParameters;
  HostDictionaryRef outputParameters;
  double percent;
};

// "Scale Parameters": only to effects registered with kHasScalableParams.
struct HostLiveEffectScaleParamMessage {
  HostMessageData d;
  HostLiveEffectHandle effect;
  HostDictionaryRef parameters;
  double scaleFactor;
  int32_t scaledParams;  // set to 1 by the module when it scaled something
};

// "Input Type": asked before each Go Live with the art produced so far; an effect that
// answers it gives in `typeMask` the art types it takes for this instance (one
// liveeffect::inputBit each), else its registered preference holds.
struct HostLiveEffectInputTypeMessage {
  HostMessageData d;
  HostLiveEffectHandle effect;
  HostDictionaryRef parameters;
  HostArtHandle art;
  int32_t typeMask;  // the registered preference on the way in
};

// "Convert Color Space": the document's colours move to `colorSpace` (1 grey, 2 RGB, 4 CMYK):
// the effect converts the colours of its parameters.
struct HostLiveEffectConvertColorMessage {
  HostMessageData d;
  HostLiveEffectHandle effect;
  HostDictionaryRef parameters;
  int32_t colorSpace;
};

// "Handle Merge": the effect is merged into art that carries an instance of it already.
// The module writes into `parameters` (the instance's own) what merging `newParameters`
// into them gives and answers 0; a module that does not answer ('!MSG') leaves the host to
// replace the instance's parameters by a copy of `newParameters`. Any other error leaves
// the instance as it was.
struct HostLiveEffectHandleMergeMessage {
  HostMessageData d;
  HostLiveEffectHandle effect;
  HostArtHandle art;
  HostDictionaryRef parameters;
  HostDictionaryRef newParameters;
  int32_t mergeAction;  // liveeffect::kMergeParameters
};

// "Adjust Colors": only to effects registered with kCanGenerateColors. The module passes
// each colour of its parameters through `adjust` (the colour visitor of host/PaintRecords.h)
// and writes back those that changed; `visitFlags` are the visitor's hostvisit:: flags.
struct HostLiveEffectAdjustColorsMessage {
  HostMessageData d;
  HostLiveEffectHandle effect;
  HostDictionaryRef parameters;
  HostAdjustColorProc adjust;
  void* userData;
  HostBool modifiedSomething;  // set by the module
  int32_t visitFlags;
};
