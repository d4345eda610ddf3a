#include "scatterly/effects/EffectRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/ArtWalks.h"
#include "scatterly/effects/ArtFilter.h"

namespace scatterly::effects {

namespace {

constexpr size_t kKeyCapacity = 299;

bool isBlank(char c) { return c == '\t' || c == '\n' || c == '\v' || c == '\r' || c == ' '; }

// The number on the rest of the line as an integer and a real; false when none is there.
bool numberOf(std::string_view line, int32_t& integer, double& real) {
  const std::string text(line);
  char* end = nullptr;
  real = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || !std::isfinite(real)) return false;
  integer = static_cast<int32_t>(std::clamp(std::trunc(real), -2147483648.0, 2147483647.0));
  return true;
}

bool holdsExcludedType(HostArtHandle group, const TypeFilter& t) {
  return (!t.path && qxartkit::artContainsPaths(group)) ||
         (!t.text && qxartkit::artContainsText(group)) ||
         (!t.image && qxartkit::artContainsImages(group)) ||
         (!t.mesh && qxartkit::artContainsMeshes(group)) ||
         (!t.symbol && qxartkit::artContainsSymbols(group));
}

bool typeSwitchedOn(int16_t type, const TypeFilter& t) {
  switch (type) {
    case hostart::kPath:
    case hostart::kCompoundPath: return t.path;
    case hostart::kPlaced:
    case hostart::kRaster: return t.image;
    case qxartkit::arttype::kMesh: return t.mesh;
    case qxartkit::arttype::kTextFrame: return t.text;
    case hostart::kSymbol: return t.symbol;
    default: return true;
  }
}

}  // namespace

void readRecordEntries(HostDictionaryRef dictionary, std::span<const RecordEntry> entries) {
  if (!sAIDictionary || !dictionary) return;
  for (const RecordEntry& e : entries) {
    const HostDictKey key = sAIDictionary->Key(e.key);
    if (!sAIDictionary->IsKnown(dictionary, key)) continue;
    if (e.kind == EntryKind::kReal) {
      double v = *e.real;
      if (sAIDictionary->GetRealEntry(dictionary, key, &v) == 0) *e.real = v;
    } else if (e.kind == EntryKind::kSwitch) {
      HostBool v = 0;
      if (sAIDictionary->GetBooleanEntry(dictionary, key, &v) == 0) *e.integer = v ? 1 : 0;
    } else {
      int32_t v = 0;
      if (sAIDictionary->GetIntegerEntry(dictionary, key, &v) == 0) *e.integer = v;
    }
  }
}

void writeRecordEntries(HostDictionaryRef dictionary, std::span<const RecordEntry> entries) {
  if (!sAIDictionary || !dictionary) return;
  for (const RecordEntry& e : entries) {
    const HostDictKey key = sAIDictionary->Key(e.key);
    if (e.kind == EntryKind::kReal) sAIDictionary->SetRealEntry(dictionary, key, *e.real);
    else if (e.kind == EntryKind::kSwitch)
      sAIDictionary->SetBooleanEntry(dictionary, key, *e.integer != 0);
    else sAIDictionary->SetIntegerEntry(dictionary, key, *e.integer);
  }
}

void readDefaultsText(std::string_view text, std::span<const char* const> keys,
                      const std::function<void(size_t, int32_t, double)>& store) {
  size_t at = 0;
  while (at < text.size()) {
    if (isBlank(text[at])) {
      ++at;
      continue;
    }
    const size_t colon = text.find(':', at);
    if (colon == std::string_view::npos || colon - at > kKeyCapacity) break;
    const std::string_view key = text.substr(at, colon - at);
    size_t end = text.find('\n', colon);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(colon + 1, end - colon - 1);
    at = end;
    // An unknown key's value ends with its line, so that it cannot become the next key.
    const auto known =
        std::find_if(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
    if (known == keys.end()) continue;
    int32_t integer = 0;
    double real = 0;
    if (numberOf(line, integer, real)) store(size_t(known - keys.begin()), integer, real);
  }
}

std::string writeDefaultsText(std::span<const char* const> keys, std::span<int32_t* const> integers,
                              size_t realIndex, double real) {
  std::string text;
  char value[64];
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i == realIndex) std::snprintf(value, sizeof value, "%.15f", real);
    else std::snprintf(value, sizeof value, "%d", *integers[i]);
    text += std::string(keys[i]) + ": " + value + "\n";
  }
  return text;
}

void readDefaultsInto(std::string_view text, std::span<const char* const> keys,
                      std::span<int32_t* const> integers, size_t realIndex, double& real) {
  readDefaultsText(text, keys, [&](size_t index, int32_t integer, double number) {
    if (index == realIndex) real = number;
    else *integers[index] = integer;
  });
}

void visitTypeFiltered(HostArtHandle unit, bool filterOn, const TypeFilter& types,
                       const std::function<void(HostArtHandle)>& handOver,
                       const std::function<void(HostArtHandle)>& opened) {
  if (!filterOn) {
    handOver(unit);
    return;
  }
  std::vector<HostArtHandle> stack{unit};
  qxartkit::ArtList children;
  while (!stack.empty()) {
    HostArtHandle a = stack.back();
    stack.pop_back();
    const int16_t type = artTypeOf(a);
    if (type == hostart::kGroup) {
      if (!holdsExcludedType(a, types)) {
        handOver(a);
        continue;
      }
      if (opened) opened(a);
      qxartkit::collectChildArt(a, children);
      stack.insert(stack.end(), children.begin(), children.end());
    } else if (typeSwitchedOn(type, types)) {
      handOver(a);
    }
  }
}

}  // namespace scatterly::effects
