// The host application's own suites (see host/HostAppSuites.h and qxhost/App.h):
// Unicode strings, menus, timers and the interface suite, offered on the host by
// installAppSuites with the Tool suite (suites/ToolSuite.cpp). The strings are kept here;
// the menus and timers are the application's state (app/AppState.h), which these tables
// only check their arguments for and call.
#include "qxhost/App.h"
#include "doc/TextCodec.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "BufferCopy.h"
#include "SuiteTable.h"
#include "app/AppState.h"
#include "qxhost/Host.h"

// Implements the function tables for Unicode strings, menus and timers and puts them on a host
// together with an interface table. A string handle is the address of a heap record listed in
// strings(), and stringOf looks it up there before the record is read, so suite functions can
// refuse unknown handles with kBadParameter. Functions that create a string end in newString, and
// the record then lives until disposeString or reset frees it. Menu and timer functions resolve
// their handles through menus() and timers() in the same way, then read or change the record
// found. installAppSuites calls reset before it offers the tables, so handles from before that
// call are no longer known.
struct HostUnicodeStringRec {
  std::u16string text;
};

namespace qxhost::app {
namespace {

// UTF-16 units for the bytes 0x80 to 0x9F, indexed by byte minus 0x80: byte 0x85 is entry 5,
// 0x2026. Five entries, such as 0x0081, equal their own byte, so those bytes survive a trip
// through newFromPlatform and toPlatform.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The Unicode strings the modules hold (the menus, timers and tools are the
// application's state, app/AppState.h).
std::set<HostUnicodeString>& strings() {
  static std::set<HostUnicodeString> s;
  return s;
}

// ---- AI Unicode String Suite

HostUnicodeStringRec* stringOf(HostUnicodeString str) {
  // Searches by address without reading the record, so a handle already disposed of gives nullptr
  // rather than a read of freed memory.
  return str && strings().contains(str) ? str : nullptr;
}

// The one place where records are allocated and listed. A null out is refused before the
// allocation, so nothing leaks, and the caller owns the new string until it calls disposeString.
HostErr newString(std::u16string text, HostUnicodeString* out) {
  if (!out) return hosterr::kBadParameter;
  auto* rec = new HostUnicodeStringRec{std::move(text)};
  strings().insert(rec);
  *out = rec;
  return hosterr::kNoError;
}

// A length of -1 means the text ends at its first zero; other negative lengths are refused. Null
// text is accepted with length 0 or -1 and gives an empty string. The other functions that take
// text and a length check them by the same rule.
HostErr newFromPlatform(const char* text, int32_t length, HostUnicodeString* out) {
  if (!out || length < -1 || (!text && length > 0)) return hosterr::kBadParameter;
  std::u16string w;
  if (text) {
    size_t n = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
    w.reserve(n);
    for (size_t i = 0; i < n; ++i) {
      // Plain char may be signed, and a byte such as 0x93 would then be negative and fail the
      // range test below.
      auto c = static_cast<unsigned char>(text[i]);
      // Only 0x80 to 0x9F go through the table; other bytes equal their code point. Byte 0x93
      // takes entry 19, 0x201C, while 0xE9 stays U+00E9.
      w.push_back(c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : char16_t(c));
    }
  }
  return newString(std::move(w), out);
}

// Units are copied as they come, without a check of surrogate pairs, so a string may hold a lone
// surrogate; toUTF8 and getPlatform have to cope with that.
HostErr newFromUTF16(const char16_t* text, int32_t length, HostUnicodeString* out) {
  if (!out || length < -1 || (!text && length > 0)) return hosterr::kBadParameter;
  std::u16string w;
  if (text)
    w = length < 0 ? std::u16string(text) : std::u16string(text, static_cast<size_t>(length));
  return newString(std::move(w), out);
}

// Disposing of null is allowed and does nothing.
HostErr disposeString(HostUnicodeString str) {
  if (!str) return hosterr::kNoError;
  if (!stringOf(str)) return hosterr::kBadParameter;  // unknown, or disposed of twice
  // Taken off the list before the delete, so strings() does not hold a freed address.
  strings().erase(str);
  delete str;
  return hosterr::kNoError;
}

// Lends the string's own buffer: the pointer is good until the string is changed or disposed of.
// The length is optional, but a string made with an explicit length can contain zero units, and
// then only the length tells where it ends.
HostErr getUTF16(HostUnicodeString str, const char16_t** text, int32_t* length) {
  HostUnicodeStringRec* s = stringOf(str);
  if (!s || !text) return hosterr::kBadParameter;
  *text = s->text.c_str();
  if (length) *length = static_cast<int32_t>(s->text.size());
  return hosterr::kNoError;
}

// The part [pos, pos + count) of a string; false when pos lies beyond the end.
bool part(const std::u16string& text, int32_t pos, int32_t count, std::u16string_view& out) {
  // A position equal to the size is allowed and gives an empty part: for four units, 4 succeeds
  // and 5 fails.
  if (pos < 0 || static_cast<size_t>(pos) > text.size()) return false;
  // A negative count means up to the end, and substr cuts a count that is too large: position 3
  // and count 10 in five units give two. The view points into text, so it must not outlive a
  // change to it.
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
  // Compares unit by unit, without case folding or language rules. The library promises only the
  // sign of the result, so it is reduced to -1, 0 or 1 for the caller.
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

// No match is not an error: position becomes -1, also when start lies beyond the end. A position
// found counts from the beginning of the string, not from start.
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

// UTF-8 to UTF-16; false on malformed input (bad lead or continuation bytes, overlong
// forms, surrogates, code points past U+10FFFF).
bool fromUTF8(std::string_view in, std::u16string& out) {
  for (size_t i = 0; i < in.size();) {
    auto c = static_cast<unsigned char>(in[i]);
    // The lead byte gives the length of the sequence. Continuation bytes (0x80 to 0xBF) and 0xF8
    // and above match no pattern, get 0 and are refused below, as is a sequence cut off by the end
    // of the input.
    size_t n = c < 0x80             ? 1
               : (c & 0xE0) == 0xC0 ? 2
               : (c & 0xF0) == 0xE0 ? 3
               : (c & 0xF8) == 0xF0 ? 4
                                    : 0;
    if (n == 0 || i + n > in.size()) return false;
    // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. E2 82 AC starts as 0x02, becomes 0x82 and ends as 0x20AC.
    uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
      auto cc = static_cast<unsigned char>(in[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // The smallest code point that needs n bytes, indexed by n. C0 80 decodes to 0 with n = 2,
    // which is below 0x80, so it is refused as overlong. On failure out keeps what was decoded
    // before the bad sequence, and the caller must discard it.
    static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return false;
    qxhost::doc::appendUtf16(out, cp);
    i += n;
  }
  return true;
}

// Cannot fail: a lone surrogate, which UTF-8 cannot express, becomes U+FFFD, so fromUTF8 would
// accept the result.
std::string toUTF8(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      // Joins a pair into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600. The extra step of i skips the second half, which would otherwise count as a lone
      // surrogate.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;  // a lone surrogate
    }
    qxhost::doc::appendUtf8(out, c);
  }
  return out;
}

// Malformed text is refused as a whole: no string is made and out is not written.
HostErr newFromUTF8(const char* text, int32_t length, HostUnicodeString* out) {
  if (!out || length < -1 || (!text && length > 0)) return hosterr::kBadParameter;
  std::u16string w;
  if (text) {
    size_t n = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
    if (!fromUTF8(std::string_view(text, n), w)) return hosterr::kBadParameter;
  }
  return newString(std::move(w), out);
}

// The copy is a record of its own, to be disposed of separately.
HostErr duplicate(HostUnicodeString str, HostUnicodeString* copy) {
  HostUnicodeStringRec* s = stringOf(str);
  if (!s || !copy) return hosterr::kBadParameter;
  return newString(s->text, copy);
}

HostErr append(HostUnicodeString str, HostUnicodeString tail) {
  HostUnicodeStringRec* s = stringOf(str);
  HostUnicodeStringRec* t = stringOf(tail);
  if (!s || !t) return hosterr::kBadParameter;
  s->text += std::u16string(t->text);  // the same string may be its own tail
  return hosterr::kNoError;
}

// Null text with length 0 or -1 leaves the string as it is. The added units are first copied into
// a temporary, so text may point into this same string, as a pointer from getUTF16 does.
HostErr appendUTF16(HostUnicodeString str, const char16_t* text, int32_t length) {
  HostUnicodeStringRec* s = stringOf(str);
  if (!s || length < -1 || (!text && length > 0)) return hosterr::kBadParameter;
  if (text)
    s->text +=
        length < 0 ? std::u16string(text) : std::u16string(text, static_cast<size_t>(length));
  return hosterr::kNoError;
}

// Reverse of the mapping in newFromPlatform: ASCII and 0xA0 to 0xFF pass unchanged, 0x2026 is
// found at entry 5 and gives byte 0x85, and a unit without a byte becomes '?'.
char toPlatform(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c < 0x100)) return static_cast<char>(c);
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == c) return static_cast<char>(0x80 + i);
  return '?';
}

// Produces one byte for each character, so the result can be shorter than the number of units: 'a'
// followed by a surrogate pair gives "a?".
HostErr getPlatform(HostUnicodeString str, char* buffer, size_t capacity, size_t* len) {
  HostUnicodeStringRec* s = stringOf(str);
  if (!s) return hosterr::kBadParameter;
  std::string out;
  for (size_t i = 0; i < s->text.size(); ++i) {
    char16_t c = s->text[i];
    // A surrogate pair is one character: one '?'.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s->text.size() && s->text[i + 1] >= 0xDC00 &&
        s->text[i + 1] < 0xE000)
      ++i;
    // For a pair, c is still the first half, which has no byte in the table and so becomes the
    // single '?'.
    out.push_back(toPlatform(c));
  }
  return detail::copyOut(out, buffer, capacity, len, false);
}

HostErr getUTF8(HostUnicodeString str, char* buffer, size_t capacity, size_t* len) {
  HostUnicodeStringRec* s = stringOf(str);
  if (!s) return hosterr::kBadParameter;
  return detail::copyOut(toUTF8(s->text), buffer, capacity, len);
}

// Empties the text but keeps the record, so the handle stays valid and still has to be disposed
// of.
HostErr clear(HostUnicodeString str) {
  HostUnicodeStringRec* s = stringOf(str);
  if (!s) return hosterr::kBadParameter;
  s->text.clear();
  return hosterr::kNoError;
}

HostErr setUTF16(HostUnicodeString str, const char16_t* text, int32_t length) {
  HostUnicodeStringRec* s = stringOf(str);
  if (!s || length < -1 || (!text && length > 0)) return hosterr::kBadParameter;
  // Null text empties the string, where appendUTF16 would leave it alone. The new value is built
  // completely before it is assigned, so text may point into the old one.
  s->text = !text        ? std::u16string()
            : length < 0 ? std::u16string(text)
                         : std::u16string(text, static_cast<size_t>(length));
  return hosterr::kNoError;
}

// Position and count follow part: a position at the end gives a new empty string, a negative count
// takes the rest.
HostErr substring(HostUnicodeString str, int32_t pos, int32_t count, HostUnicodeString* out) {
  HostUnicodeStringRec* s = stringOf(str);
  std::u16string_view p;
  if (!s || !out || !part(s->text, pos, count, p)) return hosterr::kBadParameter;
  return newString(std::u16string(p), out);
}

HostErr compareNoCase(HostUnicodeString a, HostUnicodeString b, int32_t* result) {
  HostUnicodeStringRec* sa = stringOf(a);
  HostUnicodeStringRec* sb = stringOf(b);
  if (!sa || !sb || !result) return hosterr::kBadParameter;
  // Folds only A to Z, by adding 32; accented and other letters must match exactly.
  auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
  // The common length is compared first, and the lengths decide only if that part is equal: "Ab"
  // against "abc" gives -1, because the shorter one sorts first.
  size_t n = std::min(sa->text.size(), sb->text.size());
  for (size_t i = 0; i < n; ++i) {
    char16_t x = fold(sa->text[i]), y = fold(sb->text[i]);
    if (x != y) {
      *result = x < y ? -1 : 1;
      return hosterr::kNoError;
    }
  }
  *result = sa->text.size() == sb->text.size() ? 0 : (sa->text.size() < sb->text.size() ? -1 : 1);
  return hosterr::kNoError;
}

HostErr isEmpty(HostUnicodeString str, HostBool* empty) {
  HostUnicodeStringRec* s = stringOf(str);
  if (!s || !empty) return hosterr::kBadParameter;
  *empty = s->text.empty() ? 1 : 0;
  return hosterr::kNoError;
}

// A position equal to the length appends.
HostErr insert(HostUnicodeString str, int32_t pos, HostUnicodeString text) {
  HostUnicodeStringRec* s = stringOf(str);
  HostUnicodeStringRec* t = stringOf(text);
  if (!s || !t || pos < 0 || static_cast<size_t>(pos) > s->text.size())
    return hosterr::kBadParameter;
  // Inserts from a copy, since both handles may name the same string: "ab" put into itself at 1
  // gives "aabb".
  s->text.insert(static_cast<size_t>(pos), std::u16string(t->text));
  return hosterr::kNoError;
}

// A count of -1 erases to the end, and one that is too large is cut there. Counts below -1 are
// refused, while part takes any negative count.
HostErr erase(HostUnicodeString str, int32_t pos, int32_t count) {
  HostUnicodeStringRec* s = stringOf(str);
  if (!s || pos < 0 || static_cast<size_t>(pos) > s->text.size() || count < -1)
    return hosterr::kBadParameter;
  s->text.erase(static_cast<size_t>(pos),
                count < 0 ? std::u16string::npos : static_cast<size_t>(count));
  return hosterr::kNoError;
}

// Unlike insert and erase, a position equal to the length is refused, since there is no unit to
// return. The unit may be one half of a surrogate pair.
HostErr unitAt(HostUnicodeString str, int32_t pos, char16_t* unit) {
  HostUnicodeStringRec* s = stringOf(str);
  if (!s || !unit || pos < 0 || static_cast<size_t>(pos) >= s->text.size())
    return hosterr::kBadParameter;
  *unit = s->text[static_cast<size_t>(pos)];
  return hosterr::kNoError;
}

HostErr findLast(HostUnicodeString str, HostUnicodeString pattern, int32_t start,
                 int32_t* position) {
  HostUnicodeStringRec* s = stringOf(str);
  HostUnicodeStringRec* p = stringOf(pattern);
  if (!s || !p || !position || start < -1) return hosterr::kBadParameter;
  // start is the last index at which a match may begin, not where it must end: in "abcabc" the
  // pattern "abc" gives 0 for start 2 and 3 for start 3. A start of -1 searches the whole string.
  size_t at = s->text.rfind(p->text, start < 0 ? std::u16string::npos : static_cast<size_t>(start));
  *position = at == std::u16string::npos ? -1 : static_cast<int32_t>(at);
  return hosterr::kNoError;
}

// A constant at namespace scope, because the host is given its address; the menu, timer and
// interface tables are kept the same way.
const HostUnicodeStringSuite kUnicodeStringSuite =
    detail::SuiteBuilder<HostUnicodeStringSuite>()
        .set<&HostUnicodeStringSuite::NewFromPlatform>(newFromPlatform)
        .set<&HostUnicodeStringSuite::NewFromUTF16>(newFromUTF16)
        .set<&HostUnicodeStringSuite::Dispose>(disposeString)
        .set<&HostUnicodeStringSuite::GetUTF16>(getUTF16)
        .set<&HostUnicodeStringSuite::NewFromUTF8>(newFromUTF8)
        .set<&HostUnicodeStringSuite::Duplicate>(duplicate)
        .set<&HostUnicodeStringSuite::Append>(append)
        .set<&HostUnicodeStringSuite::AppendUTF16>(appendUTF16)
        .set<&HostUnicodeStringSuite::GetPlatform>(getPlatform)
        .set<&HostUnicodeStringSuite::GetUTF8>(getUTF8)
        .set<&HostUnicodeStringSuite::Clear>(clear)
        .set<&HostUnicodeStringSuite::SetUTF16>(setUTF16)
        .set<&HostUnicodeStringSuite::Substring>(substring)
        .set<&HostUnicodeStringSuite::Compare>(compare)
        .set<&HostUnicodeStringSuite::CompareNoCase>(compareNoCase)
        .set<&HostUnicodeStringSuite::IsEmpty>(isEmpty)
        .set<&HostUnicodeStringSuite::Length>(length)
        .set<&HostUnicodeStringSuite::Insert>(insert)
        .set<&HostUnicodeStringSuite::Erase>(erase)
        .set<&HostUnicodeStringSuite::UnitAt>(unitAt)
        .set<&HostUnicodeStringSuite::Find>(find)
        .set<&HostUnicodeStringSuite::FindLast>(findLast)
        .build(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);

// ---- AI Menu Suite (app/Menus.cpp)

HostErr addMenuItem(HostPluginRef self, const char* name, const char* group, HostUnicodeString text,
                    int32_t options, HostMenuItemHandle* out) {
  // The item needs a name that is not empty, a group, a known plugin and a live string for its
  // text. All of this is checked before the menus are touched.
  if (!out || !name || !*name || !group || !knownPlugin(self)) return hosterr::kBadParameter;
  HostUnicodeStringRec* t = stringOf(text);
  if (!t) return hosterr::kBadParameter;
  return menus().addItem(self, name, group, t->text, options, out);
}

// Passes nullptr where addMenuGroupAsSubMenu passes an item, so this group hangs under none. The
// arguments are not checked here, and the result of addGroup is returned as it is.
HostErr addMenuGroup(const char* name, int32_t options, HostMenuGroup* out) {
  return menus().addGroup(name, options, nullptr, out);
}

HostErr addMenuGroupAsSubMenu(const char* name, int32_t options, HostMenuItemHandle item,
                              HostMenuGroup* out) {
  HostMenuItemRec* i = menus().item(item);
  // An item holds one submenu at most, so a second one is refused rather than replacing the first.
  if (!i || i->s.submenu) return hosterr::kBadParameter;
  HostErr r = menus().addGroup(name, options, item, out);
  // Linked only after success, so a failed call leaves the item without a submenu and it can be
  // tried again.
  if (r == hosterr::kNoError) i->s.submenu = *out;
  return r;
}

// The name is lent from the item's record, not copied for the caller, who must not free it.
HostErr getMenuItemKeyName(HostMenuItemHandle item, const char** name) {
  HostMenuItemRec* i = menus().item(item);
  if (!i || !name) return hosterr::kBadParameter;
  *name = i->s.name.c_str();
  return hosterr::kNoError;
}

HostErr getMenuItemPlugin(HostMenuItemHandle item, HostPluginRef* plugin) {
  HostMenuItemRec* i = menus().item(item);
  if (!i || !plugin) return hosterr::kBadParameter;
  *plugin = i->s.owner;
  return hosterr::kNoError;
}

HostErr getMenuItemGroup(HostMenuItemHandle item, HostMenuGroup* group) {
  HostMenuItemRec* i = menus().item(item);
  if (!i || !group) return hosterr::kBadParameter;
  *group = i->s.group;
  return hosterr::kNoError;
}

HostErr countMenuItems(int32_t* n) { return countOf(menus().items(), n); }
HostErr getNthMenuItem(int32_t n, HostMenuItemHandle* item) {
  return nthOf(menus().items(), n, item);
}

// Shared by enableItem and disableItem, which differ only in the value passed.
HostErr setEnabled(HostMenuItemHandle item, bool enabled) {
  HostMenuItemRec* i = menus().item(item);
  if (!i) return hosterr::kBadParameter;
  i->s.enabled = enabled;
  return hosterr::kNoError;
}
HostErr enableItem(HostMenuItemHandle item) { return setEnabled(item, true); }
HostErr disableItem(HostMenuItemHandle item) { return setEnabled(item, false); }

HostErr isItemEnabled(HostMenuItemHandle item, HostBool* enabled) {
  HostMenuItemRec* i = menus().item(item);
  if (!i || !enabled) return hosterr::kBadParameter;
  *enabled = i->s.enabled ? 1 : 0;
  return hosterr::kNoError;
}

// Any value other than 0 counts as checked, and isItemChecked reports it back as 1.
HostErr checkItem(HostMenuItemHandle item, HostBool checked) {
  HostMenuItemRec* i = menus().item(item);
  if (!i) return hosterr::kBadParameter;
  i->s.checked = checked != 0;
  return hosterr::kNoError;
}

HostErr isItemChecked(HostMenuItemHandle item, HostBool* checked) {
  HostMenuItemRec* i = menus().item(item);
  if (!i || !checked) return hosterr::kBadParameter;
  *checked = i->s.checked ? 1 : 0;
  return hosterr::kNoError;
}

HostErr setItemText(HostMenuItemHandle item, HostUnicodeString text) {
  HostMenuItemRec* i = menus().item(item);
  HostUnicodeStringRec* t = stringOf(text);
  if (!i || !t) return hosterr::kBadParameter;
  // The item takes a copy, so the caller may change or dispose of its string afterwards without
  // affecting the menu.
  i->s.text = t->text;
  return hosterr::kNoError;
}

// Makes a new string on each call, which the caller must dispose of; changing it does not change
// the item.
HostErr getItemText(HostMenuItemHandle item, HostUnicodeString* text) {
  HostMenuItemRec* i = menus().item(item);
  if (!i || !text) return hosterr::kBadParameter;
  return newString(i->s.text, text);
}

HostErr getMenuGroupName(HostMenuGroup group, const char** name) {
  HostMenuGroupRec* g = menus().group(group);
  if (!g || !name) return hosterr::kBadParameter;
  *name = g->name.c_str();
  return hosterr::kNoError;
}

HostErr countMenuGroups(int32_t* n) { return countOf(menus().groups(), n); }
HostErr getNthMenuGroup(int32_t n, HostMenuGroup* group) {
  return nthOf(menus().groups(), n, group);
}

// Only stores the rule with the item; its state is not changed here. An item has room for one
// rule, so a later call replaces the earlier one. The action must be one of the two known values,
// while the other numbers are stored unchecked.
HostErr updateMenuItemAutomatically(HostMenuItemHandle item, int32_t action, int32_t inArtwork,
                                    int32_t notInArtwork, int32_t selected, int32_t notSelected,
                                    int32_t ifTrue, int32_t ifNotTrue) {
  HostMenuItemRec* i = menus().item(item);
  if (!i || (action != kHostAutoEnable && action != kHostAutoCheck)) return hosterr::kBadParameter;
  i->s.autoUpdate = {action, inArtwork, notInArtwork, selected, notSelected, ifTrue, ifNotTrue};
  return hosterr::kNoError;
}

HostErr invokeMenuAction(int32_t command) { return invokeCommand(command); }

HostErr removeMenuItem(HostMenuItemHandle item) { return menus().removeItem(item); }

using MenuSuite = HostMenuSuite;
const HostMenuSuite kMenuSuite =
    detail::SuiteBuilder<MenuSuite>()
        .set<&MenuSuite::AddMenuItem>(addMenuItem)
        .set<&MenuSuite::AddMenuGroup>(addMenuGroup)
        .set<&MenuSuite::GetMenuItemKeyName>(getMenuItemKeyName)
        .set<&MenuSuite::AddMenuGroupAsSubMenu>(addMenuGroupAsSubMenu)
        .set<&MenuSuite::GetMenuItemPlugin>(getMenuItemPlugin)
        .set<&MenuSuite::GetMenuItemGroup>(getMenuItemGroup)
        .set<&MenuSuite::CountMenuItems>(countMenuItems)
        .set<&MenuSuite::GetNthMenuItem>(getNthMenuItem)
        .set<&MenuSuite::EnableItem>(enableItem)
        .set<&MenuSuite::DisableItem>(disableItem)
        .set<&MenuSuite::IsItemEnabled>(isItemEnabled)
        .set<&MenuSuite::CheckItem>(checkItem)
        .set<&MenuSuite::IsItemChecked>(isItemChecked)
        .set<&MenuSuite::SetItemText>(setItemText)
        .set<&MenuSuite::GetItemText>(getItemText)
        .set<&MenuSuite::UpdateMenuItemAutomatically>(updateMenuItemAutomatically)
        .set<&MenuSuite::InvokeMenuAction>(invokeMenuAction)
        .set<&MenuSuite::RemoveMenuItem>(removeMenuItem)
        .set<&MenuSuite::GetMenuGroupName>(getMenuGroupName)
        .set<&MenuSuite::CountMenuGroups>(countMenuGroups)
        .set<&MenuSuite::GetNthMenuGroup>(getNthMenuGroup)
        .build(kHostMenuSuite, kHostMenuSuiteVersion);

// ---- AI Timer Suite (app/Timers.cpp)

HostErr addTimer(HostPluginRef self, const char* name, int32_t period, HostTimerHandle* out) {
  // A period of 0 is accepted and a negative one refused, the same rule as in setTimerPeriod. The
  // owner must be a known plugin.
  if (!out || !name || period < 0 || !knownPlugin(self)) return hosterr::kBadParameter;
  *out = timers().add(self, name, period);
  return hosterr::kNoError;
}

HostErr getTimerName(HostTimerHandle timer, const char** name) {
  HostTimerRec* t = timers().timer(timer);
  if (!t || !name) return hosterr::kBadParameter;
  *name = t->name.c_str();
  return hosterr::kNoError;
}

HostErr getTimerActive(HostTimerHandle timer, HostBool* active) {
  HostTimerRec* t = timers().timer(timer);
  if (!t || !active) return hosterr::kBadParameter;
  *active = t->active ? 1 : 0;
  return hosterr::kNoError;
}

HostErr setTimerActive(HostTimerHandle timer, HostBool active) {
  HostTimerRec* t = timers().timer(timer);
  if (!t) return hosterr::kBadParameter;
  // Goes through timers() instead of writing the field directly, as the menu setters do, so the
  // timer state takes part in the change. setTimerPeriod does the same.
  timers().setActive(*t, active != 0);
  return hosterr::kNoError;
}

HostErr getTimerPeriod(HostTimerHandle timer, int32_t* period) {
  HostTimerRec* t = timers().timer(timer);
  if (!t || !period) return hosterr::kBadParameter;
  *period = t->period;
  return hosterr::kNoError;
}

HostErr setTimerPeriod(HostTimerHandle timer, int32_t period) {
  HostTimerRec* t = timers().timer(timer);
  if (!t || period < 0) return hosterr::kBadParameter;
  timers().setPeriod(*t, period);
  return hosterr::kNoError;
}

HostErr getTimerPlugin(HostTimerHandle timer, HostPluginRef* plugin) {
  HostTimerRec* t = timers().timer(timer);
  if (!t || !plugin) return hosterr::kBadParameter;
  *plugin = t->owner;
  return hosterr::kNoError;
}

HostErr countTimers(int32_t* n) { return countOf(timers().timers(), n); }
HostErr getNthTimer(int32_t n, HostTimerHandle* timer) {
  return nthOf(timers().timers(), n, timer);
}

const HostTimerSuite kTimerSuite = detail::SuiteBuilder<HostTimerSuite>()
                                       .set<&HostTimerSuite::AddTimer>(addTimer)
                                       .set<&HostTimerSuite::GetTimerName>(getTimerName)
                                       .set<&HostTimerSuite::GetTimerActive>(getTimerActive)
                                       .set<&HostTimerSuite::SetTimerActive>(setTimerActive)
                                       .set<&HostTimerSuite::GetTimerPeriod>(getTimerPeriod)
                                       .set<&HostTimerSuite::SetTimerPeriod>(setTimerPeriod)
                                       .set<&HostTimerSuite::GetTimerPlugin>(getTimerPlugin)
                                       .set<&HostTimerSuite::CountTimers>(countTimers)
                                       .set<&HostTimerSuite::GetNthTimer>(getNthTimer)
                                       .build(kHostTimerSuite, kHostTimerSuiteVersion);

// ---- SP Interface Suite

const HostInterfaceSuite kInterfaceSuite = detail::SuiteBuilder<HostInterfaceSuite>().build(
    kHostInterfaceSuite, kHostInterfaceSuiteVersion);

}  // namespace

// Frees the string records before the list is cleared, since the list holds plain pointers that
// own nothing by themselves. Handles that modules still hold are unknown from then on.
void reset() {
  for (HostUnicodeString str : strings()) delete str;
  strings().clear();
  menus().reset();
  timers().reset();
  tools().reset();
}

void installAppSuites(Host& host) {
  // The strings, menus, timers and tools are shared by the whole process and not kept per host, so
  // installing on a second host also drops what the first one had.
  reset();
  // A generic lambda, because each table has a different type.
  auto add = [&](const char* name, int32_t version, const auto* table) {
    detail::addTable(host, name, version, table);
  };
  // This table is built without any function set, so it offers the suite's name and version only.
  add(kHostInterfaceSuite, kHostInterfaceSuiteVersion, &kInterfaceSuite);
  add(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, &kUnicodeStringSuite);
  add(kHostMenuSuite, kHostMenuSuiteVersion, &kMenuSuite);
  add(kHostTimerSuite, kHostTimerSuiteVersion, &kTimerSuite);
  installToolSuite(host);
}

// Counts the strings made and not disposed of since the last reset.
int liveUnicodeStrings() { return static_cast<int>(strings().size()); }

// Returns a copy that is independent of the handle. An unknown handle gives empty text, which the
// caller cannot tell from a string that is really empty.
std::u16string unicodeText(HostUnicodeString str) {
  HostUnicodeStringRec* s = stringOf(str);
  return s ? s->text : std::u16string();
}

// The same table that installAppSuites offers, for callers that do not go through the host.
const HostMenuSuite& menuSuite() { return kMenuSuite; }

}  // namespace qxhost::app
