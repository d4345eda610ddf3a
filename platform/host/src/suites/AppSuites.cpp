// The host application's own suites (see host/HostAppSuites.h): Unicode strings, menus,
// timers, tools and the interface suite. State kept here, tables offered on the host by
// installAppSuites.
#include "host/HostAppSuites.h"

#include <cstring>
#include <memory>
#include <set>

#include "qxhost/Host.h"

struct HostUnicodeStringRec {
  std::u16string text;
};

namespace qxhost::app {
namespace {

constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

struct State {
  std::set<HostUnicodeString> strings;
};

State& st() {
  static State s;
  return s;
}

HostErr unimplemented() { return hosterr::kUnimplemented; }

// ---- AI Unicode String Suite

HostUnicodeStringRec* stringOf(HostUnicodeString str) {
  return str && st().strings.contains(str) ? str : nullptr;
}

HostErr newString(std::u16string text, HostUnicodeString* out) {
  if (!out) return hosterr::kBadParameter;
  auto* rec = new HostUnicodeStringRec{std::move(text)};
  st().strings.insert(rec);
  *out = rec;
  return hosterr::kNoError;
}

HostErr newFromPlatform(const char* text, int32_t length, HostUnicodeString* out) {
  if (!out || length < -1 || (!text && length > 0)) return hosterr::kBadParameter;
  std::u16string w;
  if (text) {
    size_t n = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
    w.reserve(n);
    for (size_t i = 0; i < n; ++i) {
      auto c = static_cast<unsigned char>(text[i]);
      w.push_back(c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : char16_t(c));
    }
  }
  return newString(std::move(w), out);
}

HostErr newFromUTF16(const char16_t* text, int32_t length, HostUnicodeString* out) {
  if (!out || length < -1 || (!text && length > 0)) return hosterr::kBadParameter;
  std::u16string w;
  if (text) w = length < 0 ? std::u16string(text) : std::u16string(text, static_cast<size_t>(length));
  return newString(std::move(w), out);
}

HostErr disposeString(HostUnicodeString str) {
  if (!str) return hosterr::kNoError;
  if (!stringOf(str)) return hosterr::kBadParameter;  // unknown, or disposed of twice
  st().strings.erase(str);
  delete str;
  return hosterr::kNoError;
}

HostErr getUTF16(HostUnicodeString str, const char16_t** text, int32_t* length) {
  HostUnicodeStringRec* s = stringOf(str);
  if (!s || !text) return hosterr::kBadParameter;
  *text = s->text.c_str();
  if (length) *length = static_cast<int32_t>(s->text.size());
  return hosterr::kNoError;
}

// The part [pos, pos + count) of a string; false when pos lies beyond the end.
bool part(const std::u16string& text, int32_t pos, int32_t count, std::u16string_view& out) {
  if (pos < 0 || static_cast<size_t>(pos) > text.size()) return false;
  size_t n = count < 0 ? std::u16string::npos : static_cast<size_t>(count);
  out = std::u16string_view(text).substr(static_cast<size_t>(pos), n);
  return true;
}

HostErr compare(HostUnicodeString a, int32_t aPos, int32_t aCount, HostUnicodeString b,
                int32_t bPos, int32_t bCount, int32_t* result) {
  HostUnicodeStringRec* sa = stringOf(a);
  HostUnicodeStringRec* sb = stringOf(b);
  std::u16string_view pa, pb;
  if (!sa || !sb || !result || !part(sa->text, aPos, aCount, pa) ||
      !part(sb->text, bPos, bCount, pb))
    return hosterr::kBadParameter;
  int c = pa.compare(pb);
  *result = c < 0 ? -1 : (c > 0 ? 1 : 0);
  return hosterr::kNoError;
}

HostErr length(HostUnicodeString str, int32_t* out) {
  HostUnicodeStringRec* s = stringOf(str);
  if (!s || !out) return hosterr::kBadParameter;
  *out = static_cast<int32_t>(s->text.size());
  return hosterr::kNoError;
}

HostErr find(HostUnicodeString str, HostUnicodeString pattern, int32_t start, int32_t* position) {
  HostUnicodeStringRec* s = stringOf(str);
  HostUnicodeStringRec* p = stringOf(pattern);
  if (!s || !p || !position || start < 0) return hosterr::kBadParameter;
  size_t at = static_cast<size_t>(start) > s->text.size()
                  ? std::u16string::npos
                  : s->text.find(p->text, static_cast<size_t>(start));
  *position = at == std::u16string::npos ? -1 : static_cast<int32_t>(at);
  return hosterr::kNoError;
}

HostUnicodeStringSuite makeUnicodeStringSuite() {
  HostUnicodeStringSuite s{};
  s.NewFromPlatform = newFromPlatform;
  s.NewFromUTF16 = newFromUTF16;
  s.Dispose = disposeString;
  s.GetUTF16 = getUTF16;
  for (auto& p : s.reserved4) p = unimplemented;
  s.Compare = compare;
  for (auto& p : s.reserved14) p = unimplemented;
  s.Length = length;
  for (auto& p : s.reserved17) p = unimplemented;
  s.Find = find;
  return s;
}
const HostUnicodeStringSuite kUnicodeStringSuite = makeUnicodeStringSuite();

// ---- SP Interface Suite

const HostInterfaceSuite kInterfaceSuite = {unimplemented};

}  // namespace

void reset() {
  State& s = st();
  for (HostUnicodeString str : s.strings) delete str;
  s.strings.clear();
}

void installAppSuites(Host& host) {
  reset();
  host.addSuite(kHostInterfaceSuite, kHostInterfaceSuiteVersion, &kInterfaceSuite);
  host.addSuite(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, &kUnicodeStringSuite);
}

int liveUnicodeStrings() { return static_cast<int>(st().strings.size()); }

std::u16string unicodeText(HostUnicodeString str) {
  HostUnicodeStringRec* s = stringOf(str);
  return s ? s->text : std::u16string();
}

}  // namespace qxhost::app
