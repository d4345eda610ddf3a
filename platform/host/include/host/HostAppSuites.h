// The host application's own suites: host Unicode strings, menus, timers, tools and the
// plug-in interface suite, as tables of functions acquired by name and version through
// the basic suite, with the message records the host sends for menus, timers and tools.
// Positions in each table are part of the interface: never reorder. Positions that the
// host offers nobody are filled with an entry that answers kUnimplemented.
//
// Every handle a module hands back (string, menu item, menu group, timer, tool, plug-in)
// is looked up first; an unknown one is answered with hosterr::kBadParameter. A name
// that names nothing (a menu group, a tool) is answered with hosterr::kNotFound.
#pragma once

#include <cstdint>
#include <string>

#include "host/HostMessages.h"
#include "host/HostTypes.h"

struct HostUnicodeStringRec;
using HostUnicodeString = HostUnicodeStringRec*;

using HostAppReservedProc = HostErr (*)();

// ---- "SP Interface Suite" 2. The host sends messages itself; the suite offers modules
// nothing yet beyond being there to acquire.
inline constexpr const char* kHostInterfaceSuite = "SP Interface Suite";
inline constexpr int32_t kHostInterfaceSuiteVersion = 2;
struct HostInterfaceSuite {
  HostAppReservedProc reserved0;                                                   // 0
};

// ---- "AI Unicode String Suite" 9: host string objects holding UTF-16 text. Lengths and
// positions count UTF-16 units. Platform text is 8-bit Windows-1252.
inline constexpr const char* kHostUnicodeStringSuite = "AI Unicode String Suite";
inline constexpr int32_t kHostUnicodeStringSuiteVersion = 9;
struct HostUnicodeStringSuite {
  // length -1: up to the terminator. A null text makes an empty string.
  HostErr (*NewFromPlatform)(const char* text, int32_t length, HostUnicodeString* str);   // 0
  HostErr (*NewFromUTF16)(const char16_t* text, int32_t length, HostUnicodeString* str);  // 1
  HostErr (*Dispose)(HostUnicodeString str);                                       // 2: null is fine
  // The string's units and their count; host-owned, NUL-terminated, valid until the
  // string is disposed of.
  HostErr (*GetUTF16)(HostUnicodeString str, const char16_t** text, int32_t* length);  // 3
  HostAppReservedProc reserved4[9];                                                // 4-12
  // Compares a[aPos, aPos + aCount) with b[bPos, bPos + bCount) unit by unit; a count of
  // -1 (or one past the end) runs to the end. result < 0, 0 or > 0. A position beyond the
  // end answers kBadParameter.
  HostErr (*Compare)(HostUnicodeString a, int32_t aPos, int32_t aCount, HostUnicodeString b,
                     int32_t bPos, int32_t bCount, int32_t* result);               // 13
  HostAppReservedProc reserved14[2];                                               // 14-15
  HostErr (*Length)(HostUnicodeString str, int32_t* length);                       // 16
  HostAppReservedProc reserved17[3];                                               // 17-19
  // First occurrence of `pattern` at or after `start`; -1 when there is none.
  HostErr (*Find)(HostUnicodeString str, HostUnicodeString pattern, int32_t start,
                  int32_t* position);                                              // 20
};

namespace qxhost {
class Host;

// The application state behind these suites, for the host and for tests.
namespace app {

// Offers these suites on the host (again after a host is made) and resets the state.
void installAppSuites(Host& host);
void reset();

// Unicode strings not yet disposed of, and the text of one (empty when unknown).
int liveUnicodeStrings();
std::u16string unicodeText(HostUnicodeString str);

}  // namespace app
}  // namespace qxhost
