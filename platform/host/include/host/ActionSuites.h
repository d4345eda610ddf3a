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
inline constexpr uint32_t kHostActionReal = hostActionCode("utrl");
inline constexpr uint32_t kHostActionUnicode = hostActionCode("ustr");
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
  // Sends the event to its module now, with a copy of the block.
  HostErr (*PlayActionEvent)(const char* eventName, int32_t dialogStatus,
                             HostActionParamValue params);  // 18
};
static_assert(sizeof(HostActionManagerSuite) == 19 * sizeof(HostProc));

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
