// What every host suite table of the catalogue shares: the type of a position whose
// operation takes no fixed form yet, the identity (name and version) each table type
// carries, and the declaration of tables whose operations are all still to be built.
//
// A table type names its suite and version as static members (kName, kVersion); they
// take no room, so the type stays a plain C table of function pointers. Positions are
// part of the interface: never reorder, only give an unnamed position a name and type.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/HostTypes.h"

// A position whose operation has no declared form. Until it is built it answers
// hosterr::kUnimplemented (and the host logs the call).
using HostProc = HostErr (*)();

// A suite table with `positions` positions and no named operation yet.
#define QX_HOST_OPAQUE_SUITE(Type, suiteName, suiteVersion, positionCount) \
  struct Type {                                                            \
    static constexpr const char* kName = suiteName;                        \
    static constexpr int32_t kVersion = suiteVersion;                      \
    HostProc positions[positionCount];                                     \
  };                                                                       \
  static_assert(sizeof(Type) == (positionCount) * sizeof(HostProc))
