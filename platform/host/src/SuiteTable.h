// Building the host's suite tables: every position starts as a stub of its own that logs
// the call (caller, suite, version, position) and answers hosterr::kUnimplemented; the
// operations that are built are then set by member.
//
//   HostArtSuite t = qxhost::detail::unbuiltTable<HostArtSuite>();
//   t.NewArt = newArt;
//
// or, keeping the table constant:
//
//   const HostArtSuite kArt = qxhost::detail::SuiteBuilder<HostArtSuite>()
//                                 .set<&HostArtSuite::NewArt>(newArt)
//                                 .build();
//
// and offer it with qxhost::detail::offer(host, &kArt) (a later offer of the same name
// and version replaces the table). A stub answers with a 32-bit error code whatever the
// position's declared result, so an operation whose result is not an error code must be
// built before a module relies on its value.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/SuiteCommon.h"
#include "qxhost/Host.h"

namespace qxhost::detail {

// Logs one call of an unbuilt position through the host's call log; answers 'UNIM'.
HostErr unbuiltCalled(const char* suite, int32_t version, size_t position);
// The host tells built positions from unbuilt ones by the stubs' addresses.
void noteUnbuiltStubs(const HostProc* stubs, size_t count);
bool isUnbuiltStub(HostProc proc);
// Unbuilt positions of a table of `positions` function pointers.
std::vector<size_t> unbuiltPositions(const void* procs, size_t positions);

template <class T>
inline constexpr size_t kSuitePositions = sizeof(T) / sizeof(HostProc);

template <class T>
struct SuiteIdentity {
  static inline const char* name = "?";
  static inline int32_t version = 0;
};

template <class T, size_t Position>
HostErr unbuiltAt() {
  return unbuiltCalled(SuiteIdentity<T>::name, SuiteIdentity<T>::version, Position);
}

template <class T, size_t... I>
const HostProc* unbuiltStubs(std::index_sequence<I...>) {
  static const HostProc stubs[] = {&unbuiltAt<T, I>...};
  return stubs;
}

// Fills every empty (null) position of `table` with its stub.
template <class T>
void fillUnbuilt(T& table, const char* name, int32_t version) {
  static_assert(std::is_trivially_copyable_v<T> && std::is_standard_layout_v<T>);
  static_assert(sizeof(T) % sizeof(HostProc) == 0, "a suite table holds function pointers only");
  constexpr size_t n = kSuitePositions<T>;
  SuiteIdentity<T>::name = name;
  SuiteIdentity<T>::version = version;
  const HostProc* stubs = unbuiltStubs<T>(std::make_index_sequence<n>{});
  noteUnbuiltStubs(stubs, n);
  HostProc slots[n];
  std::memcpy(slots, &table, sizeof table);
  for (size_t i = 0; i < n; ++i)
    if (!slots[i]) slots[i] = stubs[i];
  std::memcpy(&table, slots, sizeof table);
}

// A table of the catalogue (kName, kVersion) with every position unbuilt.
template <class T>
T unbuiltTable() {
  T table{};
  fillUnbuilt(table, T::kName, T::kVersion);
  return table;
}

// Sets positions by member; build() fills the rest with stubs.
template <class T>
class SuiteBuilder {
 public:
  template <auto Member, class F>
  SuiteBuilder& set(F fn) {
    table_.*Member = fn;
    return *this;
  }
  T build(const char* name = T::kName, int32_t version = T::kVersion) const {
    T t = table_;
    fillUnbuilt(t, name, version);
    return t;
  }

 private:
  T table_{};
};

// Offers a catalogue table on the host under its name and version.
template <class T>
void offer(Host& host, const T* table) {
  host.addSuite(T::kName, T::kVersion, table, kSuitePositions<T>);
}

}  // namespace qxhost::detail

namespace qxhost::detail {

// Offers every table of the catalogue, unbuilt, and then the tables of each area that
// builds operations (they replace the unbuilt ones of the same name and version).
void installSuiteCatalogue(Host& host);

// Areas (src/suites/<Area>Suites.cpp).
void installPlumbingSuites(Host& host);

}  // namespace qxhost::detail
