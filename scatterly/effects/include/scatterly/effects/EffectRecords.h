// What the seeded effects' parameter records share: their entries in an instance's
// dictionary, their custom-defaults texts and the filter by type over an art unit.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "host/ArtSuites.h"
#include "host/DictionarySuites.h"

namespace scatterly::effects {

// One field of a record under its dictionary key: an integer, a switch (a boolean entry
// holding 0 or 1) or a real.
enum class EntryKind : uint8_t { kInteger, kSwitch, kReal };
struct RecordEntry {
  const char* key;
  EntryKind kind;
  int32_t* integer;  // integers and switches
  double* real;  // reals
};

// Every entry the dictionary holds is read over its field (one that cannot be read keeps
// the field); writing sets every entry.
void readRecordEntries(HostDictionaryRef dictionary, std::span<const RecordEntry> entries);
void writeRecordEntries(HostDictionaryRef dictionary, std::span<const RecordEntry> entries);

// The defaults text "key: value" line by line: each known key's number goes to `store`
// (its index among `keys`, the number truncated toward zero and as read); an unknown key's
// line is skipped whole; reading stops at a key without ":" within 299 characters.
void readDefaultsText(std::string_view text, std::span<const char* const> keys,
                      const std::function<void(size_t, int32_t, double)>& store);

// The defaults text and its reading for a record of integers and one real (the chance, at
// `realIndex` among the keys, where `integers` holds null).
std::string writeDefaultsText(std::span<const char* const> keys, std::span<int32_t* const> integers,
                              size_t realIndex, double real);
void readDefaultsInto(std::string_view text, std::span<const char* const> keys,
                      std::span<int32_t* const> integers, size_t realIndex, double& real);

// The filter by type's switches.
struct TypeFilter {
  bool path, text, image, mesh, symbol;
};

// The objects of a unit that the filter by type hands over: the unit itself when the filter
// is off; else groups holding no leaf of a switched-off type whole, other groups opened
// (`opened` is told, and the children judged the last first), and leaves by their type's
// switch (art of other types always).
void visitTypeFiltered(HostArtHandle unit, bool filterOn, const TypeFilter& types,
                       const std::function<void(HostArtHandle)>& handOver,
                       const std::function<void(HostArtHandle)>& opened);

}  // namespace scatterly::effects
