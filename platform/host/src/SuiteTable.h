// Building the host's suite tables: every position starts as a stub of its own, of the
// position's own function type, that logs the call (caller, suite, version, position) and
// answers hosterr::kUnimplemented (the empty value where the result is no error code); the
// operations that are built are set by member, the one way every table is made:
//
//   const HostArtSuite kArt = qxhost::detail::SuiteBuilder<HostArtSuite>()
//                                 .set<&HostArtSuite::NewArt>(newArt)
//                                 .build();
//
// and offer it with qxhost::detail::offer(host, &kArt) from the file that builds it (a
// later offer of the same name and version replaces the table; the host lists the
// offering file and the member names of the positions left unbuilt). An operation whose
// result is not an error code must be built before a module relies on its value.
#pragma once

#include <cstddef>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "SuiteMembers.h"
#include "host/SuiteCommon.h"
#include "qxhost/Host.h"

namespace qxhost::detail {

// Logs one call of an unbuilt position through the host's call log; answers 'UNIM'.
HostErr unbuiltCalled(const char* suite, int32_t version, size_t position);
// The same for a position whose result is no error code: the log line says that the
// caller got an empty value (false, null, zero) that answers nothing.
void unbuiltValueCalled(const char* suite, int32_t version, size_t position);
// The host tells built positions from unbuilt ones by the stubs' addresses: those that
// answer 'UNIM', and the value stubs (see ValueStub).
void noteUnbuiltStubs(const HostProc* stubs, size_t count);
void noteValueStub(HostProc stub);
bool isUnbuiltStub(HostProc proc);
// Positions of a table of `positions` function pointers that answer 'UNIM', and those
// that are value stubs.
std::vector<size_t> unbuiltPositions(const void* procs, size_t positions);
std::vector<size_t> valueStubPositions(const void* procs, size_t positions);

template <class T>
inline constexpr size_t kSuitePositions = sizeof(T) / sizeof(HostProc);

// The source a table is offered from, and the member name of each of its positions.
// The calling file comes from __builtin_FILE() as a default argument rather than from
// std::source_location, which the library does not offer to clang 14 (the fuzzing build).
template <class T>
SuiteSource sourceOf(const char* file) {
  return {file, suitePositionNames<T>().data()};
}

// Adds a table under a name and version (tables without kName/kVersion members); the
// host records the calling file as the one that built it.
template <class T>
void addTable(Host& host, const char* name, int32_t version, const T* table,
              const char* file = __builtin_FILE()) {
  host.addSuite(name, version, table, kSuitePositions<T>, sourceOf<T>(file));
}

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

// The stub of an unbuilt position, of the member's own function type: a module calls it
// through that type, and a call through a pointer of another type is undefined behaviour
// (clang's -fsanitize=function stops it). It logs the call; it answers 'UNIM' where the
// result is an error code, and the empty value of any other result.
template <class T, size_t Member, class F>
struct TypedStub;
template <class R>
R unbuiltAnswer(HostErr code) {
  if constexpr (std::is_same_v<R, HostErr>) return code;
  else if constexpr (!std::is_void_v<R>) return R{};
}
template <class T, size_t Member, class R, class... A>
struct TypedStub<T, Member, R (*)(A...)> {
  static inline size_t position = 0;
  static R call(A...) {
    return unbuiltAnswer<R>(
        unbuiltCalled(SuiteIdentity<T>::name, SuiteIdentity<T>::version, position));
  }
};
template <class T, size_t Member, class R, class... A>
struct TypedStub<T, Member, R (*)(A..., ...)> {
  static inline size_t position = 0;
  static R call(A..., ...) {
    return unbuiltAnswer<R>(
        unbuiltCalled(SuiteIdentity<T>::name, SuiteIdentity<T>::version, position));
  }
};

// Gives member `Member` (at `position`) its stub when it is empty: an array of untyped
// positions the stubs of those positions, a typed member the stub of its type.
template <class T, size_t Member, class S>
void fillSlot(S& slot, size_t position, const HostProc* stubs) {
  if constexpr (std::is_array_v<S>) {
    static_assert(std::is_same_v<std::remove_extent_t<S>, HostProc>,
                  "an array of positions holds untyped positions");
    for (size_t k = 0; k < std::extent_v<S>; ++k)
      if (!slot[k]) slot[k] = stubs[position + k];
  } else {
    if (slot) return;
    using Stub = TypedStub<T, Member, S>;
    Stub::position = position;
    slot = &Stub::call;
    HostProc address;
    std::memcpy(&address, &slot, sizeof address);  // only compared, never called
    noteUnbuiltStubs(&address, 1);
  }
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
  const char* base = reinterpret_cast<const char*>(&table);
  auto positionOf = [base](const auto& slot) {
    return static_cast<size_t>(reinterpret_cast<const char*>(&slot) - base) / sizeof(HostProc);
  };
  members::withMembers<members::memberCount<T>()>(table, [&](auto&... slot) {
    auto slots = std::tie(slot...);
    [&]<size_t... I>(std::index_sequence<I...>) {
      (fillSlot<T, I>(std::get<I>(slots), positionOf(std::get<I>(slots)), stubs), ...);
    }
    (std::index_sequence_for<decltype(slot)...>{});
    return 0;
  });
}

// The stub of a position whose result is not an error code (a flag, a count, a handle, a
// text): it logs the call like every unbuilt position and answers the empty value of its
// result type (false, 0, null) instead of a code a caller would take for a value.
template <class T, auto Member, class F>
struct ValueStub;
template <class T, auto Member, class R, class... A>
struct ValueStub<T, Member, R (*)(A...)> {
  static inline size_t position = 0;
  static R call(A...) {
    unbuiltValueCalled(SuiteIdentity<T>::name, SuiteIdentity<T>::version, position);
    if constexpr (!std::is_void_v<R>) return R{};
  }
};

// Sets positions by member; build() fills the rest with stubs.
template <class T>
class SuiteBuilder {
 public:
  template <auto Member, class F>
  SuiteBuilder& set(F fn) {
    table_.*Member = fn;
    return *this;
  }
  // Leaves a position unbuilt with the stub of ValueStub (for results that are not
  // error codes).
  template <auto Member>
  SuiteBuilder& unbuiltValue() {
    using Stub =
        ValueStub<T, Member, std::remove_reference_t<decltype(std::declval<T&>().*Member)>>;
    Stub::position = static_cast<size_t>(reinterpret_cast<const char*>(&(table_.*Member)) -
                                         reinterpret_cast<const char*>(&table_)) /
                     sizeof(HostProc);
    table_.*Member = &Stub::call;
    auto call = &Stub::call;
    HostProc stub;
    std::memcpy(&stub, &call, sizeof stub);  // the address is only compared, never called
    noteValueStub(stub);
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

// Offers a catalogue table on the host under its name and version; the host records the
// calling file as the one that built it.
template <class T>
void offer(Host& host, const T* table, const char* file = __builtin_FILE()) {
  host.addSuite(T::kName, T::kVersion, table, kSuitePositions<T>, sourceOf<T>(file));
}

}  // namespace qxhost::detail

namespace qxhost::detail {

// Offers every table of the catalogue, unbuilt, and then the tables of each area that
// builds operations (they replace the unbuilt ones of the same name and version).
void installSuiteCatalogue(Host& host);

// Areas (src/suites/<Area>Suites.cpp).
void installPlumbingSuites(Host& host);
void installDocumentSuites(Host& host);  // documents, art, dictionaries (suites/DocumentSuites.cpp)
void installColorSuites(Host& host);  // colour conversion (suites/ColorSuites.cpp)
void installPaintSuites(Host& host);  // custom colours, swatches, gradients, patterns, symbols
void installRasterSuites(Host& host);  // raster art and rasterizing (suites/RasterSuites.cpp)
void installFontSuite(Host& host);  // the machine's fonts (suites/FontSuites.cpp)
void installTextSuites(Host& host);  // text frames and the text engine (suites/TextSuites.cpp)
void installMeshSuites(Host& host);  // meshes, their vertices and segments (suites/MeshSuites.cpp)
// The flattening layer, conversions, variable-width strokes, smooth shadings
// (suites/ConversionSuites.cpp).
void installConversionSuites(Host& host);

}  // namespace qxhost::detail
