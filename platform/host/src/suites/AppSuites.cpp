// The host application's own suites (see host/HostAppSuites.h and qxhost/App.h):
// Unicode strings, menus, timers, tools and the interface suite. State kept here, tables
// offered on the host by installAppSuites.
#include "qxhost/App.h"
#include "doc/TextCodec.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "BufferCopy.h"
#include "SuiteTable.h"
#include "qxhost/Host.h"

struct HostUnicodeStringRec {
  std::u16string text;
};
struct HostMenuGroupRec {
  std::string name;
  int32_t options = 0;
  HostMenuItemHandle parent = nullptr;  // the item it is the submenu of
};
struct HostMenuItemRec {
  qxhost::app::MenuItemState s;
};
struct HostTimerRec {
  HostPluginRef owner = nullptr;
  std::string name;
  int32_t period = 0;
  bool active = true;
  int64_t due = 0;
};
struct HostToolRec {
  HostPluginRef owner = nullptr;
  std::string name, title, tooltip;
  int32_t options = 0;
  int32_t iconId = 0, darkIconId = 0, sameGroupAs = kHostNewToolGroup,
          sameToolsetAs = kHostNewToolGroup;
  std::vector<int32_t> infoVars;
};

namespace qxhost::app {
namespace {

constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

struct State {
  std::set<HostUnicodeString> strings;
  std::vector<std::unique_ptr<HostMenuGroupRec>> groups;
  std::vector<std::unique_ptr<HostMenuItemRec>> items;
  std::vector<std::unique_ptr<HostTimerRec>> timers;
  int64_t clock = 0;
  int64_t clockMsRemainder = 0;
  std::vector<std::unique_ptr<HostToolRec>> tools;
  std::vector<std::unique_ptr<HostToolRec>> ownTools;  // the host's, without an owner
  HostToolHandle selected = nullptr;
  std::map<int32_t, double> info;  // the Info panel
};

State& st() {
  static State s;
  return s;
}


void log(const std::string& line) {
  if (Host* h = Host::current()) h->logLine("host app: " + line);
}

std::string narrow(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

bool knownPlugin(HostPluginRef ref) {
  Host* h = Host::current();
  return ref && h && h->find(ref);
}

// The owner's module when it has started and not shut down, else null.
Module* runningOwner(HostPluginRef owner) {
  Host* h = Host::current();
  Module* m = h ? h->find(owner) : nullptr;
  return m && m->started ? m : nullptr;
}

template <class Rec>
Rec* lookup(const std::vector<std::unique_ptr<Rec>>& list, const Rec* handle) {
  if (!handle) return nullptr;
  for (auto& r : list)
    if (r.get() == handle) return r.get();
  return nullptr;
}

template <class Rec, class Handle>
HostErr nth(const std::vector<std::unique_ptr<Rec>>& list, int32_t n, Handle* out) {
  if (!out) return hosterr::kBadParameter;
  if (n < 0 || static_cast<size_t>(n) >= list.size()) {
    *out = nullptr;
    return hosterr::kBadParameter;
  }
  *out = list[static_cast<size_t>(n)].get();
  return hosterr::kNoError;
}

template <class Rec>
HostErr count(const std::vector<std::unique_ptr<Rec>>& list, int32_t* out) {
  if (!out) return hosterr::kBadParameter;
  *out = static_cast<int32_t>(list.size());
  return hosterr::kNoError;
}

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
  if (text)
    w = length < 0 ? std::u16string(text) : std::u16string(text, static_cast<size_t>(length));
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

// UTF-8 to UTF-16; false on malformed input (bad lead or continuation bytes, overlong
// forms, surrogates, code points past U+10FFFF).
bool fromUTF8(std::string_view in, std::u16string& out) {
  for (size_t i = 0; i < in.size();) {
    auto c = static_cast<unsigned char>(in[i]);
    size_t n = c < 0x80             ? 1
               : (c & 0xE0) == 0xC0 ? 2
               : (c & 0xF0) == 0xE0 ? 3
               : (c & 0xF8) == 0xF0 ? 4
                                    : 0;
    if (n == 0 || i + n > in.size()) return false;
    uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
      auto cc = static_cast<unsigned char>(in[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return false;
    qxhost::doc::appendUtf16(out, cp);
    i += n;
  }
  return true;
}

std::string toUTF8(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;  // a lone surrogate
    }
    qxhost::doc::appendUtf8(out, c);
  }
  return out;
}

HostErr newFromUTF8(const char* text, int32_t length, HostUnicodeString* out) {
  if (!out || length < -1 || (!text && length > 0)) return hosterr::kBadParameter;
  std::u16string w;
  if (text) {
    size_t n = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
    if (!fromUTF8(std::string_view(text, n), w)) return hosterr::kBadParameter;
  }
  return newString(std::move(w), out);
}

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

HostErr appendUTF16(HostUnicodeString str, const char16_t* text, int32_t length) {
  HostUnicodeStringRec* s = stringOf(str);
  if (!s || length < -1 || (!text && length > 0)) return hosterr::kBadParameter;
  if (text)
    s->text +=
        length < 0 ? std::u16string(text) : std::u16string(text, static_cast<size_t>(length));
  return hosterr::kNoError;
}

char toPlatform(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c < 0x100)) return static_cast<char>(c);
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == c) return static_cast<char>(0x80 + i);
  return '?';
}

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
    out.push_back(toPlatform(c));
  }
  return detail::copyOut(out, buffer, capacity, len, false);
}

HostErr getUTF8(HostUnicodeString str, char* buffer, size_t capacity, size_t* len) {
  HostUnicodeStringRec* s = stringOf(str);
  if (!s) return hosterr::kBadParameter;
  return detail::copyOut(toUTF8(s->text), buffer, capacity, len);
}

HostErr clear(HostUnicodeString str) {
  HostUnicodeStringRec* s = stringOf(str);
  if (!s) return hosterr::kBadParameter;
  s->text.clear();
  return hosterr::kNoError;
}

HostErr setUTF16(HostUnicodeString str, const char16_t* text, int32_t length) {
  HostUnicodeStringRec* s = stringOf(str);
  if (!s || length < -1 || (!text && length > 0)) return hosterr::kBadParameter;
  s->text = !text        ? std::u16string()
            : length < 0 ? std::u16string(text)
                         : std::u16string(text, static_cast<size_t>(length));
  return hosterr::kNoError;
}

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
  auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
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

HostErr insert(HostUnicodeString str, int32_t pos, HostUnicodeString text) {
  HostUnicodeStringRec* s = stringOf(str);
  HostUnicodeStringRec* t = stringOf(text);
  if (!s || !t || pos < 0 || static_cast<size_t>(pos) > s->text.size())
    return hosterr::kBadParameter;
  s->text.insert(static_cast<size_t>(pos), std::u16string(t->text));
  return hosterr::kNoError;
}

HostErr erase(HostUnicodeString str, int32_t pos, int32_t count) {
  HostUnicodeStringRec* s = stringOf(str);
  if (!s || pos < 0 || static_cast<size_t>(pos) > s->text.size() || count < -1)
    return hosterr::kBadParameter;
  s->text.erase(static_cast<size_t>(pos),
                count < 0 ? std::u16string::npos : static_cast<size_t>(count));
  return hosterr::kNoError;
}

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
  size_t at = s->text.rfind(p->text, start < 0 ? std::u16string::npos : static_cast<size_t>(start));
  *position = at == std::u16string::npos ? -1 : static_cast<int32_t>(at);
  return hosterr::kNoError;
}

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

// ---- AI Menu Suite

HostMenuGroupRec* groupOf(HostMenuGroup g) { return lookup(st().groups, g); }
HostMenuItemRec* itemOf(HostMenuItemHandle i) { return lookup(st().items, i); }

HostMenuGroupRec* groupNamed(const std::string& name) {
  for (auto& g : st().groups)
    if (g->name == name) return g.get();
  return nullptr;
}
HostMenuItemRec* itemNamed(const std::string& name) {
  for (auto& i : st().items)
    if (i->s.name == name) return i.get();
  return nullptr;
}

HostErr addGroup(const char* name, int32_t options, HostMenuItemHandle parent, HostMenuGroup* out) {
  if (!name || !*name || !out) return hosterr::kBadParameter;
  if (groupNamed(name)) {
    log("menu group '" + std::string(name) + "' exists already");
    return hosterr::kBadParameter;
  }
  auto g = std::make_unique<HostMenuGroupRec>();
  g->name = name;
  g->options = options;
  g->parent = parent;
  *out = g.get();
  st().groups.push_back(std::move(g));
  return hosterr::kNoError;
}

HostErr addMenuItem(HostPluginRef self, const char* name, const char* group, HostUnicodeString text,
                    int32_t options, HostMenuItemHandle* out) {
  if (!out || !name || !*name || !group || !knownPlugin(self)) return hosterr::kBadParameter;
  HostUnicodeStringRec* t = stringOf(text);
  if (!t) return hosterr::kBadParameter;
  HostMenuGroupRec* g = groupNamed(group);
  if (!g) return hosterr::kNotFound;
  if (itemNamed(name)) {
    log("menu item '" + std::string(name) + "' exists already");
    return hosterr::kBadParameter;
  }
  auto i = std::make_unique<HostMenuItemRec>();
  i->s.owner = self;
  i->s.name = name;
  i->s.group = g;
  i->s.text = t->text;
  i->s.options = options;
  *out = i.get();
  st().items.push_back(std::move(i));
  log("menu item '" + std::string(name) + "' in '" + g->name + "'");
  return hosterr::kNoError;
}

HostErr addMenuGroup(const char* name, int32_t options, HostMenuGroup* out) {
  return addGroup(name, options, nullptr, out);
}

HostErr addMenuGroupAsSubMenu(const char* name, int32_t options, HostMenuItemHandle item,
                              HostMenuGroup* out) {
  HostMenuItemRec* i = itemOf(item);
  if (!i || i->s.submenu) return hosterr::kBadParameter;
  HostErr r = addGroup(name, options, item, out);
  if (r == hosterr::kNoError) i->s.submenu = *out;
  return r;
}

HostErr getMenuItemKeyName(HostMenuItemHandle item, const char** name) {
  HostMenuItemRec* i = itemOf(item);
  if (!i || !name) return hosterr::kBadParameter;
  *name = i->s.name.c_str();
  return hosterr::kNoError;
}

HostErr getMenuItemPlugin(HostMenuItemHandle item, HostPluginRef* plugin) {
  HostMenuItemRec* i = itemOf(item);
  if (!i || !plugin) return hosterr::kBadParameter;
  *plugin = i->s.owner;
  return hosterr::kNoError;
}

HostErr getMenuItemGroup(HostMenuItemHandle item, HostMenuGroup* group) {
  HostMenuItemRec* i = itemOf(item);
  if (!i || !group) return hosterr::kBadParameter;
  *group = i->s.group;
  return hosterr::kNoError;
}

HostErr countMenuItems(int32_t* n) { return count(st().items, n); }
HostErr getNthMenuItem(int32_t n, HostMenuItemHandle* item) { return nth(st().items, n, item); }

HostErr setEnabled(HostMenuItemHandle item, bool enabled) {
  HostMenuItemRec* i = itemOf(item);
  if (!i) return hosterr::kBadParameter;
  i->s.enabled = enabled;
  return hosterr::kNoError;
}
HostErr enableItem(HostMenuItemHandle item) { return setEnabled(item, true); }
HostErr disableItem(HostMenuItemHandle item) { return setEnabled(item, false); }

HostErr isItemEnabled(HostMenuItemHandle item, HostBool* enabled) {
  HostMenuItemRec* i = itemOf(item);
  if (!i || !enabled) return hosterr::kBadParameter;
  *enabled = i->s.enabled ? 1 : 0;
  return hosterr::kNoError;
}

HostErr checkItem(HostMenuItemHandle item, HostBool checked) {
  HostMenuItemRec* i = itemOf(item);
  if (!i) return hosterr::kBadParameter;
  i->s.checked = checked != 0;
  return hosterr::kNoError;
}

HostErr isItemChecked(HostMenuItemHandle item, HostBool* checked) {
  HostMenuItemRec* i = itemOf(item);
  if (!i || !checked) return hosterr::kBadParameter;
  *checked = i->s.checked ? 1 : 0;
  return hosterr::kNoError;
}

HostErr setItemText(HostMenuItemHandle item, HostUnicodeString text) {
  HostMenuItemRec* i = itemOf(item);
  HostUnicodeStringRec* t = stringOf(text);
  if (!i || !t) return hosterr::kBadParameter;
  i->s.text = t->text;
  return hosterr::kNoError;
}

HostErr getItemText(HostMenuItemHandle item, HostUnicodeString* text) {
  HostMenuItemRec* i = itemOf(item);
  if (!i || !text) return hosterr::kBadParameter;
  return newString(i->s.text, text);
}

HostErr getMenuGroupName(HostMenuGroup group, const char** name) {
  HostMenuGroupRec* g = groupOf(group);
  if (!g || !name) return hosterr::kBadParameter;
  *name = g->name.c_str();
  return hosterr::kNoError;
}

HostErr countMenuGroups(int32_t* n) { return count(st().groups, n); }
HostErr getNthMenuGroup(int32_t n, HostMenuGroup* group) { return nth(st().groups, n, group); }

HostErr updateMenuItemAutomatically(HostMenuItemHandle item, int32_t action, int32_t inArtwork,
                                    int32_t notInArtwork, int32_t selected, int32_t notSelected,
                                    int32_t ifTrue, int32_t ifNotTrue) {
  HostMenuItemRec* i = itemOf(item);
  if (!i || (action != kHostAutoEnable && action != kHostAutoCheck)) return hosterr::kBadParameter;
  i->s.autoUpdate = {action, inArtwork, notInArtwork, selected, notSelected, ifTrue, ifNotTrue};
  return hosterr::kNoError;
}

HostErr invokeMenuAction(int32_t command) { return invokeCommand(command); }

const HostMenuSuite kMenuSuite =
    detail::SuiteBuilder<HostMenuSuite>()
        .set<&HostMenuSuite::AddMenuItem>(addMenuItem)
        .set<&HostMenuSuite::AddMenuGroup>(addMenuGroup)
        .set<&HostMenuSuite::GetMenuItemKeyName>(getMenuItemKeyName)
        .set<&HostMenuSuite::AddMenuGroupAsSubMenu>(addMenuGroupAsSubMenu)
        .set<&HostMenuSuite::GetMenuItemPlugin>(getMenuItemPlugin)
        .set<&HostMenuSuite::GetMenuItemGroup>(getMenuItemGroup)
        .set<&HostMenuSuite::CountMenuItems>(countMenuItems)
        .set<&HostMenuSuite::GetNthMenuItem>(getNthMenuItem)
        .set<&HostMenuSuite::EnableItem>(enableItem)
        .set<&HostMenuSuite::DisableItem>(disableItem)
        .set<&HostMenuSuite::IsItemEnabled>(isItemEnabled)
        .set<&HostMenuSuite::CheckItem>(checkItem)
        .set<&HostMenuSuite::IsItemChecked>(isItemChecked)
        .set<&HostMenuSuite::SetItemText>(setItemText)
        .set<&HostMenuSuite::GetItemText>(getItemText)
        .set<&HostMenuSuite::UpdateMenuItemAutomatically>(updateMenuItemAutomatically)
        .set<&HostMenuSuite::InvokeMenuAction>(invokeMenuAction)
        .set<&HostMenuSuite::GetMenuGroupName>(getMenuGroupName)
        .set<&HostMenuSuite::CountMenuGroups>(countMenuGroups)
        .set<&HostMenuSuite::GetNthMenuGroup>(getNthMenuGroup)
        .build(kHostMenuSuite, kHostMenuSuiteVersion);

// "AI Menu" message for one item; kNotHandled when its owner does not run.
HostErr sendMenu(HostMenuItemHandle item, const char* selector) {
  HostMenuItemRec* i = itemOf(item);
  if (!i) return hosterr::kBadParameter;
  Module* m = runningOwner(i->s.owner);
  if (!m) {
    log("menu item '" + i->s.name + "': owner not running, no '" + selector + "'");
    return hosterr::kNotHandled;
  }
  HostMenuItemMessage msg{};
  msg.menuItem = item;
  return Host::current()->send(*m, hostmsg::kMenu, selector, &msg.d);
}

// ---- AI Timer Suite

HostTimerRec* timerOf(HostTimerHandle t) { return lookup(st().timers, t); }

HostErr addTimer(HostPluginRef self, const char* name, int32_t period, HostTimerHandle* out) {
  if (!out || !name || period < 0 || !knownPlugin(self)) return hosterr::kBadParameter;
  auto t = std::make_unique<HostTimerRec>();
  t->owner = self;
  t->name = name;
  t->period = period;
  t->due = st().clock + std::max(period, 1);
  *out = t.get();
  st().timers.push_back(std::move(t));
  log("timer '" + std::string(name) + "' every " + std::to_string(period) + " tick(s)");
  return hosterr::kNoError;
}

HostErr getTimerName(HostTimerHandle timer, const char** name) {
  HostTimerRec* t = timerOf(timer);
  if (!t || !name) return hosterr::kBadParameter;
  *name = t->name.c_str();
  return hosterr::kNoError;
}

HostErr getTimerActive(HostTimerHandle timer, HostBool* active) {
  HostTimerRec* t = timerOf(timer);
  if (!t || !active) return hosterr::kBadParameter;
  *active = t->active ? 1 : 0;
  return hosterr::kNoError;
}

HostErr setTimerActive(HostTimerHandle timer, HostBool active) {
  HostTimerRec* t = timerOf(timer);
  if (!t) return hosterr::kBadParameter;
  if (active && !t->active) t->due = st().clock + std::max(t->period, 1);
  t->active = active != 0;
  return hosterr::kNoError;
}

HostErr getTimerPeriod(HostTimerHandle timer, int32_t* period) {
  HostTimerRec* t = timerOf(timer);
  if (!t || !period) return hosterr::kBadParameter;
  *period = t->period;
  return hosterr::kNoError;
}

HostErr setTimerPeriod(HostTimerHandle timer, int32_t period) {
  HostTimerRec* t = timerOf(timer);
  if (!t || period < 0) return hosterr::kBadParameter;
  t->period = period;
  t->due = st().clock + std::max(period, 1);
  return hosterr::kNoError;
}

HostErr getTimerPlugin(HostTimerHandle timer, HostPluginRef* plugin) {
  HostTimerRec* t = timerOf(timer);
  if (!t || !plugin) return hosterr::kBadParameter;
  *plugin = t->owner;
  return hosterr::kNoError;
}

HostErr countTimers(int32_t* n) { return count(st().timers, n); }
HostErr getNthTimer(int32_t n, HostTimerHandle* timer) { return nth(st().timers, n, timer); }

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

// ---- AI Tool Suite

HostToolRec* toolOf(HostToolHandle t) {
  HostToolRec* r = lookup(st().tools, t);
  return r ? r : lookup(st().ownTools, t);
}

HostToolRec* toolNamed(const std::string& name) {
  for (auto* list : {&st().tools, &st().ownTools})
    for (auto& t : *list)
      if (t->name == name) return t.get();
  return nullptr;
}

bool validToolRef(int32_t number) {
  return number == kHostNewToolGroup ||
         (number >= 0 && static_cast<size_t>(number) < st().tools.size());
}

HostErr addTool(HostPluginRef self, const char* name, const HostAddToolData* data, int32_t options,
                HostToolHandle* out) {
  if (!out || !name || !*name || !data || !knownPlugin(self) || !validToolRef(data->sameGroupAs) ||
      !validToolRef(data->sameToolsetAs))
    return hosterr::kBadParameter;
  if (toolNamed(name)) {
    log("tool '" + std::string(name) + "' exists already");
    return hosterr::kBadParameter;
  }
  auto t = std::make_unique<HostToolRec>();
  t->owner = self;
  t->name = name;
  t->title = data->title ? data->title : name;
  t->tooltip = data->tooltip ? data->tooltip : t->title;
  t->options = options;
  t->iconId = data->iconId;
  t->darkIconId = data->darkIconId;
  t->sameGroupAs = data->sameGroupAs;
  t->sameToolsetAs = data->sameToolsetAs;
  *out = t.get();
  st().tools.push_back(std::move(t));
  log("tool '" + std::string(name) + "' number " + std::to_string(st().tools.size() - 1));
  return hosterr::kNoError;
}

HostErr getToolName(HostToolHandle tool, const char** name) {
  HostToolRec* t = toolOf(tool);
  if (!t || !name) return hosterr::kBadParameter;
  *name = t->name.c_str();
  return hosterr::kNoError;
}

HostErr getToolOptions(HostToolHandle tool, int32_t* options) {
  HostToolRec* t = toolOf(tool);
  if (!t || !options) return hosterr::kBadParameter;
  *options = t->options;
  return hosterr::kNoError;
}

HostErr setToolOptions(HostToolHandle tool, int32_t options) {
  HostToolRec* t = toolOf(tool);
  if (!t) return hosterr::kBadParameter;
  t->options = options;
  return hosterr::kNoError;
}

HostErr getToolPlugin(HostToolHandle tool, HostPluginRef* plugin) {
  HostToolRec* t = toolOf(tool);
  if (!t || !plugin) return hosterr::kBadParameter;
  *plugin = t->owner;
  return hosterr::kNoError;
}

HostErr getSelectedTool(HostToolHandle* tool) {
  if (!tool) return hosterr::kBadParameter;
  *tool = st().selected;
  return hosterr::kNoError;
}

HostErr sendTool(HostToolHandle tool, const char* selector, HostToolMessage msg = {}) {
  HostToolRec* t = toolOf(tool);
  Module* m = t ? runningOwner(t->owner) : nullptr;
  if (!m) return hosterr::kNotHandled;
  msg.tool = tool;
  return Host::current()->send(*m, hostmsg::kTool, selector, &msg.d);
}

HostErr setSelectedTool(HostToolHandle tool) {
  HostToolRec* t = toolOf(tool);
  if (!t) return hosterr::kBadParameter;
  if (st().selected == tool) return hosterr::kNoError;
  HostToolHandle previous = st().selected;
  st().selected = tool;
  st().info.clear();
  log("tool '" + t->name + "' selected");
  if (previous) sendTool(previous, hostmsg::kDeselect);
  // The owners may select another tool while they are told; the host reports the tool
  // in effect afterwards.
  if (st().selected == tool) sendTool(tool, hostmsg::kSelect);
  if (st().selected == tool) {
    HostEffectiveToolChangedData data{t->name.c_str()};
    if (Host* h = Host::current()) h->broadcast(hostmsg::kEffectiveToolChangedNotifier, &data);
  }
  return hosterr::kNoError;
}

HostErr countTools(int32_t* n) { return count(st().tools, n); }
HostErr getNthTool(int32_t n, HostToolHandle* tool) { return nth(st().tools, n, tool); }

HostErr getToolTitle(HostToolHandle tool, const char** title) {
  HostToolRec* t = toolOf(tool);
  if (!t || !title) return hosterr::kBadParameter;
  *title = t->title.c_str();
  return hosterr::kNoError;
}

HostErr setToolTitle(HostToolHandle tool, const char* title) {
  HostToolRec* t = toolOf(tool);
  if (!t || !title) return hosterr::kBadParameter;
  t->title = title;
  return hosterr::kNoError;
}

HostErr getToolNumberFromHandle(HostToolHandle tool, int32_t* number) {
  if (!number || !toolOf(tool)) return hosterr::kBadParameter;
  for (size_t i = 0; i < st().tools.size(); ++i)
    if (st().tools[i].get() == tool) *number = static_cast<int32_t>(i);
  for (size_t i = 0; i < st().ownTools.size(); ++i)
    if (st().ownTools[i].get() == tool) *number = kHostOwnToolNumber + static_cast<int32_t>(i);
  return hosterr::kNoError;
}

HostErr getToolHandleFromNumber(int32_t number, HostToolHandle* tool) {
  if (number >= kHostOwnToolNumber) return nth(st().ownTools, number - kHostOwnToolNumber, tool);
  return nth(st().tools, number, tool);
}

HostErr setToolInfoVars(HostToolHandle tool, const int32_t* vars) {
  HostToolRec* t = toolOf(tool);
  if (!t || !vars) return hosterr::kBadParameter;
  std::vector<int32_t> list;
  for (; *vars != -1; ++vars) {
    if (*vars < 0 || list.size() == 16) return hosterr::kBadParameter;
    list.push_back(*vars);
  }
  t->infoVars = std::move(list);
  return hosterr::kNoError;
}

HostErr setToolInfoVarValues(const int32_t* vars, const void* const* values) {
  HostToolRec* t = toolOf(st().selected);
  if (!t || !vars || !values) return hosterr::kBadParameter;
  std::map<int32_t, double> set;
  for (size_t i = 0; vars[i] != -1; ++i) {
    if (i == 16 || !values[i] ||
        std::find(t->infoVars.begin(), t->infoVars.end(), vars[i]) == t->infoVars.end())
      return hosterr::kBadParameter;
    set[vars[i]] = *static_cast<const double*>(values[i]);
  }
  for (auto& [var, value] : set) st().info[var] = value;
  return hosterr::kNoError;
}

HostErr getToolHandleFromName(const char* name, HostToolHandle* tool) {
  if (!name || !tool) return hosterr::kBadParameter;
  *tool = toolNamed(name);
  return *tool ? hosterr::kNoError : hosterr::kNotFound;
}

HostErr setSelectedToolByName(const char* name) {
  HostToolRec* t = name ? toolNamed(name) : nullptr;
  return t ? setSelectedTool(t) : hosterr::kNotFound;
}

const HostToolSuite kToolSuite =
    detail::SuiteBuilder<HostToolSuite>()
        .set<&HostToolSuite::AddTool>(addTool)
        .set<&HostToolSuite::GetToolName>(getToolName)
        .set<&HostToolSuite::GetToolOptions>(getToolOptions)
        .set<&HostToolSuite::SetToolOptions>(setToolOptions)
        .set<&HostToolSuite::GetToolPlugin>(getToolPlugin)
        .set<&HostToolSuite::GetSelectedTool>(getSelectedTool)
        .set<&HostToolSuite::SetSelectedTool>(setSelectedTool)
        .set<&HostToolSuite::CountTools>(countTools)
        .set<&HostToolSuite::GetNthTool>(getNthTool)
        .set<&HostToolSuite::GetToolTitle>(getToolTitle)
        .set<&HostToolSuite::SetToolTitle>(setToolTitle)
        .set<&HostToolSuite::GetToolNumberFromHandle>(getToolNumberFromHandle)
        .set<&HostToolSuite::GetToolHandleFromNumber>(getToolHandleFromNumber)
        .set<&HostToolSuite::SetToolInfoVars>(setToolInfoVars)
        .set<&HostToolSuite::SetToolInfoVarValues>(setToolInfoVarValues)
        .set<&HostToolSuite::GetToolHandleFromName>(getToolHandleFromName)
        .set<&HostToolSuite::SetSelectedToolByName>(setSelectedToolByName)
        .build(kHostToolSuite, kHostToolSuiteVersion);

// ---- SP Interface Suite

const HostInterfaceSuite kInterfaceSuite = detail::SuiteBuilder<HostInterfaceSuite>().build(
    kHostInterfaceSuite, kHostInterfaceSuiteVersion);

}  // namespace

void reset() {
  State& s = st();
  for (HostUnicodeString str : s.strings) delete str;
  s.strings.clear();
  s.items.clear();
  s.groups.clear();
  for (const char* name : {kHostToolPalettesMenuGroup, kHostWindowUtilitiesMenuGroup, "About",
                           "Help Menu", "SelectExternal", "Effects", "Object Utilities"}) {
    auto g = std::make_unique<HostMenuGroupRec>();
    g->name = name;
    s.groups.push_back(std::move(g));
  }
  s.timers.clear();
  s.clock = 0;
  s.clockMsRemainder = 0;
  s.tools.clear();
  s.ownTools.clear();
  for (const char* name : {"Selection Tool", "Direct Selection Tool", "Pen Tool"}) {
    auto t = std::make_unique<HostToolRec>();
    t->name = t->title = t->tooltip = name;
    s.ownTools.push_back(std::move(t));
  }
  s.selected = nullptr;
  s.info.clear();
}

void installAppSuites(Host& host) {
  reset();
  auto add = [&](const char* name, int32_t version, const auto* table) {
    detail::addTable(host, name, version, table);
  };
  add(kHostInterfaceSuite, kHostInterfaceSuiteVersion, &kInterfaceSuite);
  add(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, &kUnicodeStringSuite);
  add(kHostMenuSuite, kHostMenuSuiteVersion, &kMenuSuite);
  add(kHostTimerSuite, kHostTimerSuiteVersion, &kTimerSuite);
  add(kHostToolSuite, kHostToolSuiteVersion, &kToolSuite);
}

int liveUnicodeStrings() { return static_cast<int>(st().strings.size()); }

std::u16string unicodeText(HostUnicodeString str) {
  HostUnicodeStringRec* s = stringOf(str);
  return s ? s->text : std::u16string();
}

HostMenuItemHandle findMenuItem(const std::string& name) { return itemNamed(name); }
HostMenuGroup findMenuGroup(const std::string& name) { return groupNamed(name); }
const MenuItemState* menuItem(HostMenuItemHandle item) {
  HostMenuItemRec* i = itemOf(item);
  return i ? &i->s : nullptr;
}

void updateMenus() {
  for (auto& i : st().items) {
    const MenuAutoUpdate& u = i->s.autoUpdate;
    if (!u.action) continue;
    (u.action == kHostAutoEnable ? i->s.enabled : i->s.checked) = autoUpdateHolds(u);
  }
  // Items added while the owners are told wait for the next time.
  std::vector<HostMenuItemHandle> items;
  for (auto& i : st().items)
    if (i->s.options & kHostMenuItemWantsUpdate) items.push_back(i.get());
  for (HostMenuItemHandle item : items)
    if (itemOf(item) && runningOwner(item->s.owner)) sendMenu(item, hostmsg::kUpdate);
}

HostErr chooseMenuItem(HostMenuItemHandle item) {
  if (!itemOf(item)) return hosterr::kBadParameter;
  updateMenus();
  HostMenuItemRec* i = itemOf(item);
  if (!i->s.enabled) {
    log("menu item '" + i->s.name + "' is disabled");
    return hosterr::kNotHandled;
  }
  log("menu item '" + i->s.name + "' chosen ('" + narrow(i->s.text) + "')");
  return sendMenu(item, hostmsg::kGo);
}

int64_t clockTicks() { return st().clock; }

void advanceClock(int64_t ticks) {
  State& s = st();
  if (ticks <= 0) return;
  const int64_t end = s.clock + ticks;
  for (;;) {
    // The earliest due time among active timers, not after the end.
    int64_t next = end + 1;
    for (auto& t : s.timers)
      if (t->active && t->due < next) next = t->due;
    if (next > end) break;
    s.clock = next;
    std::vector<HostTimerHandle> due;
    for (auto& t : s.timers)
      if (t->active && t->due == next) due.push_back(t.get());
    for (HostTimerHandle handle : due) {
      HostTimerRec* t = timerOf(handle);
      // Stopped or rescheduled by an earlier timer's message at this tick.
      if (!t || !t->active || t->due != next) continue;
      t->due = next + std::max(t->period, 1);
      Module* m = runningOwner(t->owner);
      if (!m) continue;
      HostTimerMessage msg{};
      msg.timer = handle;
      Host::current()->send(*m, hostmsg::kTimer, hostmsg::kGo, &msg.d);
    }
  }
  s.clock = end;
}

void advanceClockMilliseconds(int64_t ms) {
  if (ms <= 0) return;
  State& s = st();
  int64_t total = s.clockMsRemainder + ms * 60;
  s.clockMsRemainder = total % 1000;
  advanceClock(total / 1000);
}

HostToolHandle findTool(const std::string& name) { return toolNamed(name); }
HostToolHandle selectedTool() { return st().selected; }
HostErr selectTool(HostToolHandle tool) { return setSelectedTool(tool); }
const HostToolSuite& toolSuite() { return kToolSuite; }
const HostMenuSuite& menuSuite() { return kMenuSuite; }
int32_t toolOptions(HostToolHandle tool) {
  HostToolRec* t = toolOf(tool);
  return t ? t->options : 0;
}
HostErr sendToSelectedTool(const char* selector, const HostToolMessage& msg) {
  if (!st().selected) return hosterr::kNotHandled;
  return sendTool(st().selected, selector, msg);
}
const std::map<int32_t, double>& infoPanel() { return st().info; }

}  // namespace qxhost::app
