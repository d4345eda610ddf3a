// Recorded actions: "AI Action Manager Suite" 5 and the "Do Action" message.
//
// Positions are part of the interface: never reorder.
#pragma once

#include <cstddef>

#include "host/DocumentTypes.h"
#include "host/HostMessages.h"
#include "host/Notifiers.h"
#include "host/SuiteCommon.h"

struct HostActionParamTypeRec;
using HostActionParamType = HostActionParamTypeRec*;
struct HostActionParamValueRec;
using HostActionParamValue = HostActionParamValueRec*;

// Four-character codes of parameter keys and types.
inline constexpr uint32_t hostActionCode(const char (&c)[5]) {
  return static_cast<uint32_t>(hostCode(c));
}
inline constexpr uint32_t kHostActionString = hostActionCode("strn");
inline constexpr uint32_t kHostActionInteger = hostActionCode("long");
inline constexpr uint32_t kHostActionBoolean = hostActionCode("bool");
inline constexpr uint32_t kHostActionReal = hostActionCode("real");
inline constexpr uint32_t kHostActionUnicode = hostActionCode("ustr");
// A real with its unit (one of the unit codes below, or any other the module names).
inline constexpr uint32_t kHostActionUnitReal = hostActionCode("utrl");
// A value of a list of choices: the choice's name and number.
inline constexpr uint32_t kHostActionEnumerated = hostActionCode("enum");
// A block of bytes.
inline constexpr uint32_t kHostActionRawData = hostActionCode("rwdt");
// Units of unit reals: none, percent, pixels (points), degrees. A plain real read as a
// unit real has no unit.
inline constexpr uint32_t kHostUnitNone = hostActionCode("#Nne");
inline constexpr uint32_t kHostUnitPercent = hostActionCode("#Prc");
inline constexpr uint32_t kHostUnitPixels = hostActionCode("#Pxl");
inline constexpr uint32_t kHostUnitDegrees = hostActionCode("#Ang");
// The host's own event that locks the guides ('lock' true, also when the key is left
// out) or unlocks them ('lock' false): the preference "editableGuides" follows.
inline constexpr const char* kHostLockGuideEvent = "adobe_lockGuide";
inline constexpr uint32_t kHostLockGuideKey = hostActionCode("lock");
// A key that the block does not hold: the getters answer this and leave the output alone.
inline constexpr HostErr kHostActionNoKey = hostCode("ANoK");

struct HostActionManagerSuite {
  static constexpr const char* kName = host::suite::kActionManager;
  static constexpr int32_t kVersion = 5;
  // Parameter types: the keys an event takes (declared before it is registered).
  HostErr (*NewActionParamType)(HostActionParamType* type);  // 0
  HostErr (*DeleteActionParamType)(HostActionParamType type);  // 1
  HostErr (*SetTypeKey)(HostActionParamType type, uint32_t key, const char* name,
                        uint32_t valueType, HostBool shown);  // 2
  // Registers an event of the module (unique name); the type is copied. Playing it sends
  // "Action Manager"/"Do Action" to the module.
  HostErr (*RegisterActionEvent)(const char* eventName, const char* localizedName, int32_t version,
                                 int32_t flags, HostActionParamValue defaults, HostPluginRef self,
                                 void* userData,
                                 HostActionParamType type);  // 3
  HostErr (*InRecordMode)(HostBool* recording);  // 4
  // Parameter blocks.
  HostErr (*NewActionParamValue)(HostActionParamValue* value);  // 5
  HostErr (*DeleteActionParamValue)(HostActionParamValue value);  // 6
  HostErr (*GetInteger)(HostActionParamValue value, uint32_t key, int32_t* out);  // 7
  HostErr (*SetInteger)(HostActionParamValue value, uint32_t key, int32_t v);  // 8
  // The text stays valid until the block changes or is deleted.
  HostErr (*GetString)(HostActionParamValue value, uint32_t key, const char** out);  // 9
  HostErr (*SetString)(HostActionParamValue value, uint32_t key, const char* v);  // 10
  HostErr (*GetBoolean)(HostActionParamValue value, uint32_t key, HostBool* out);  // 11
  HostErr (*SetBoolean)(HostActionParamValue value, uint32_t key, HostBool v);  // 12
  // Reads a real or a unit real (its value).
  HostErr (*GetReal)(HostActionParamValue value, uint32_t key, double* out);  // 13
  HostErr (*SetReal)(HostActionParamValue value, uint32_t key, double v);  // 14
  HostErr (*GetUnicodeString)(HostActionParamValue value, uint32_t key,
                              HostUnicodeString out);  // 15
  HostErr (*SetUnicodeString)(HostActionParamValue value, uint32_t key,
                              HostUnicodeString v);  // 16
  // While recording, stores the event with a copy of the block (the caller keeps its
  // block); answers kNotHandled when not recording, kBadParameter for an unknown event or
  // a key the event's type does not declare.
  HostErr (*RecordActionEvent)(const char* eventName, int32_t dialogStatus,
                               HostActionParamValue params);  // 17
  // Sends the event to its module now, with a copy of the block; one of the host's own
  // events (kHostLockGuideEvent) the host does itself.
  HostErr (*PlayActionEvent)(const char* eventName, int32_t dialogStatus,
                             HostActionParamValue params);  // 18
  // Reads a unit real, or a plain real with the unit kHostUnitNone.
  HostErr (*GetUnitReal)(HostActionParamValue value, uint32_t key, uint32_t* unit,
                         double* out);  // 19
  HostErr (*SetUnitReal)(HostActionParamValue value, uint32_t key, uint32_t unit,
                         double v);  // 20
  // The choice's name stays valid until the block changes or is deleted.
  HostErr (*GetEnumerated)(HostActionParamValue value, uint32_t key, const char** name,
                           int32_t* out);  // 21
  HostErr (*SetEnumerated)(HostActionParamValue value, uint32_t key, const char* name,
                           int32_t v);  // 22
  HostErr (*GetRawDataSize)(HostActionParamValue value, uint32_t key, uint32_t* size);  // 23
  // Copies the bytes into `out`, which holds `capacity` bytes: kBadParameter when they do
  // not fit.
  HostErr (*GetRawData)(HostActionParamValue value, uint32_t key, uint32_t capacity,
                        void* out);  // 24
  HostErr (*SetRawData)(HostActionParamValue value, uint32_t key, uint32_t size,
                        const void* data);  // 25
  // The type code of the value held under the key (kHostActionInteger ...), 0 when the
  // block holds no such key.
  HostErr (*GetValueType)(HostActionParamValue value, uint32_t key, uint32_t* type);  // 26
  // Whether the step of a recorded event shows the value held under the key to the user;
  // a value is shown until it is hidden, also when it is set again. kHostActionNoKey when
  // the block holds no such key.
  HostErr (*SetValueVisible)(HostActionParamValue value, uint32_t key, HostBool visible);  // 27
  HostErr (*GetValueVisible)(HostActionParamValue value, uint32_t key, HostBool* visible);  // 28
};
static_assert(sizeof(HostActionManagerSuite) == 29 * sizeof(HostProc));
static_assert(offsetof(HostActionManagerSuite, PlayActionEvent) == 18 * sizeof(HostProc));
static_assert(offsetof(HostActionManagerSuite, GetValueType) == 26 * sizeof(HostProc));
static_assert(offsetof(HostActionManagerSuite, GetValueVisible) == 28 * sizeof(HostProc));

// "Action Manager"/"Do Action".
inline constexpr const char* kHostActionCaller = "Action Manager";
inline constexpr const char* kHostDoAction = "Do Action";
struct HostDoActionMessage {
  HostMessageData d;
  const char* eventName;
  HostActionParamValue params;
  int32_t dialogStatus;
  void* userData;
};
