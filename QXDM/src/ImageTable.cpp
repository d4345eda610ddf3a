// The image-id table.
#include "QXDM/ImageTable.h"

#include <stdexcept>

#include "QXDM/Startup.h"

namespace QXDM {

namespace {
IDToFileTable gTable;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineBreak(char c) { return c == '\r' || c == '\n'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNameChar(char c) { return isLetter(c) || isDigit(c) || c == '_' || c == '@' || c == '-'; }
bool isTypeStart(char c) { return isLetter(c) || c == '_' || c == '@' || c == '-'; }
}  // namespace

const IDToFileTable& IDToFileMap() { return gTable; }

void clearIDToFileMap() { gTable.clear(); }

HMODULE pluginModule(HostPluginRef plugin) {
  const HostAccessSuite* access = hostSuites().access;
  if (!access || !plugin) return nullptr;
  HostAccessRef record = nullptr;
  void* handle = nullptr;
  if (access->GetPluginAccess(plugin, &record) != 0) return nullptr;
  if (access->GetPlatformAccess(record, &handle) != 0) return nullptr;
  return static_cast<HMODULE>(handle);
}

ResourceBytes loadIDToFileResource(HostPluginRef plugin) {
  HMODULE module = pluginModule(plugin);
  if (!module) return {};
  HRSRC res = FindResourceA(module, "IDToFile", "txt");
  if (!res) return {};
  DWORD size = SizeofResource(module, res);
  if (size == 0) return {};
  HGLOBAL loaded = LoadResource(module, res);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return {};
  return {static_cast<const char*>(bytes), size};
}

bool parseIDToFileLine(const char** cursor, const char* end) {
  if (!cursor || !*cursor) return false;
  const char* p = *cursor;
  while (p < end && isBlank(*p)) ++p;
  if (p >= end || !isDigit(*p)) return false;
  int64_t id = 0;
  while (p < end && isDigit(*p)) {
    id = id * 10 + (*p - '0');
    if (id > INT32_MAX) return false;  // an id that does not fit is not an id
    ++p;
  }
  if (p >= end || *p != '.') return false;
  ++p;
  if (p >= end || !isTypeStart(*p)) return false;
  const char* typeStart = p;
  while (p < end && isNameChar(*p)) ++p;
  std::string type(typeStart, p);
  if (p >= end || !isBlank(*p)) return false;  // one or more blanks before the file name
  while (p < end && isBlank(*p)) ++p;
  const char* nameStart = p;
  while (p < end && isNameChar(*p)) ++p;
  if (p == nameStart || p >= end || *p != '.') return false;
  std::string name(nameStart, p);
  ++p;
  const char* extStart = p;
  while (p < end && isNameChar(*p)) ++p;
  if (p == extStart) return false;
  std::string extension(extStart, p);
  while (p < end && isBlank(*p)) ++p;
  if (p < end && !isLineBreak(*p)) return false;
  while (p < end && isLineBreak(*p)) ++p;
  gTable.emplace(IDToFileKey{static_cast<int32_t>(id), type}, IDToFileName{name, extension});
  *cursor = p;
  return true;
}

void readIDToFileText(const char* data, size_t length) {
  if (!data || length == 0) return;
  const char* p = data;
  const char* end = data + length;
  for (;;) {
    while (p < end && (isBlank(*p) || isLineBreak(*p))) ++p;
    const char* q = p;
    while (q < end && isBlank(*q)) ++q;
    if (end - q >= 2 && q[0] == '/' && q[1] == '/') {
      while (q < end && !isLineBreak(*q)) ++q;
      p = q;
      continue;
    }
    if (p >= end) return;
    if (!parseIDToFileLine(&p, end)) {
      clearIDToFileMap();
      throw std::runtime_error("malformed image-id table");
    }
  }
}

void readIDToFileTable(HostPluginRef plugin) {
  ResourceBytes bytes = loadIDToFileResource(plugin);
  readIDToFileText(bytes.data, bytes.length);
}

}  // namespace QXDM
