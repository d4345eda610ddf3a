// The shell's file information (SHGetFileInfoW) and its shell link object: a shortcut file
// read in the documented shell link format (a 76-byte header, an optional item list, then
// the link information whose local base path and common suffix name the target).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <objidl.h>
#include <shellapi.h>
#include <shobjidl.h>

#include "Utf16_p.h"
#include "WinInternal.h"

#ifndef HRESULT_FROM_WIN32
#define HRESULT_FROM_WIN32(x) \
  ((HRESULT)(x) <= 0 ? ((HRESULT)(x)) : ((HRESULT)(((x)&0x0000FFFF) | (7 << 16) | 0x80000000)))
#endif

namespace {

constexpr DWORD kHeaderSize = 0x4C;
constexpr DWORD kHasTargetIdList = 0x1, kHasLinkInfo = 0x2;
constexpr DWORD kVolumeIdAndLocalBasePath = 0x1;
constexpr DWORD kLinkInfoUnicodeHeader = 0x24;
// Shortcut files are small; a larger one is not read.
constexpr LONGLONG kLargestLink = 1 << 20;

uint32_t le32(const std::vector<unsigned char>& b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
         static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t le16(const std::vector<unsigned char>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

// The bytes of a file through the stand-in's own file handles; false when it cannot be read.
bool readWhole(LPCWSTR name, std::vector<unsigned char>& out) {
  HANDLE f = CreateFileW(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  bool ok = GetFileSizeEx(f, &size) && size.QuadPart >= 0 && size.QuadPart <= kLargestLink;
  if (ok) {
    out.resize(static_cast<size_t>(size.QuadPart));
    DWORD got = 0;
    ok = out.empty() || (ReadFile(f, out.data(), static_cast<DWORD>(out.size()), &got, nullptr) &&
                         got == out.size());
  }
  CloseHandle(f);
  return ok;
}

// A zero-ended string of the block from `at`, stopping at `end`; false without its end.
bool ansiAt(const std::vector<unsigned char>& b, size_t at, size_t end, std::u16string& out) {
  out.clear();
  for (size_t i = at; i < end; ++i) {
    if (b[i] == 0) return true;
    // The link's code page is the system's; the stand-in's is Windows-1252, whose letters
    // below 0x80 and from 0xA0 are their own code points.
    out.push_back(static_cast<char16_t>(b[i]));
  }
  return false;
}
bool wideAt(const std::vector<unsigned char>& b, size_t at, size_t end, std::u16string& out) {
  out.clear();
  for (size_t i = at; i + 1 < end; i += 2) {
    const char16_t c = le16(b, i);
    if (c == 0) return true;
    out.push_back(c);
  }
  return false;
}

// The target's path of a shortcut's bytes; false when they are not a shell link.
bool targetPath(const std::vector<unsigned char>& b, std::u16string& path) {
  static constexpr unsigned char kLinkClsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                   0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
  path.clear();
  if (b.size() < kHeaderSize || le32(b, 0) != kHeaderSize ||
      std::memcmp(b.data() + 4, kLinkClsid, sizeof kLinkClsid) != 0)
    return false;
  const DWORD flags = le32(b, 20);
  size_t at = kHeaderSize;
  if (flags & kHasTargetIdList) {
    if (at + 2 > b.size()) return false;
    at += 2 + le16(b, at);
    if (at > b.size()) return false;
  }
  if (!(flags & kHasLinkInfo)) return true;  // a link without a path of its own
  if (at + 28 > b.size()) return false;
  const size_t infoSize = le32(b, at), headerSize = le32(b, at + 4);
  if (infoSize < 28 || at + infoSize > b.size() || headerSize > infoSize) return false;
  const size_t end = at + infoSize;
  const DWORD infoFlags = le32(b, at + 8);
  if (!(infoFlags & kVolumeIdAndLocalBasePath)) return true;  // a network target: none here
  std::u16string base, suffix;
  const size_t baseOffset = le32(b, at + 16), suffixOffset = le32(b, at + 24);
  if (headerSize >= kLinkInfoUnicodeHeader) {
    const size_t wideBase = le32(b, at + 28), wideSuffix = le32(b, at + 32);
    if (wideBase == 0 || wideBase >= infoSize || !wideAt(b, at + wideBase, end, base)) return false;
    if (wideSuffix != 0 && (wideSuffix >= infoSize || !wideAt(b, at + wideSuffix, end, suffix)))
      return false;
  } else {
    if (baseOffset == 0 || baseOffset >= infoSize || !ansiAt(b, at + baseOffset, end, base))
      return false;
    if (suffixOffset != 0 &&
        (suffixOffset >= infoSize || !ansiAt(b, at + suffixOffset, end, suffix)))
      return false;
  }
  path = base + suffix;
  return true;
}

class ShellLink final : public IShellLinkW, public IPersistFile {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IShellLinkW) {
      *object = static_cast<IShellLinkW*>(this);
    } else if (iid == IID_IPersistFile) {
      *object = static_cast<IPersistFile*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++count_; }
  ULONG Release() override {
    const ULONG left = --count_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT Load(LPCOLESTR fileName, DWORD) override {
    if (!fileName) return E_POINTER;
    std::vector<unsigned char> bytes;
    if (!readWhole(fileName, bytes)) return HRESULT_FROM_WIN32(GetLastError());
    std::u16string path;
    if (!targetPath(bytes, path)) return E_FAIL;
    path_ = std::move(path);
    loaded_ = true;
    return S_OK;
  }
  HRESULT GetPath(LPWSTR file, int capacity, WIN32_FIND_DATAW* findData, DWORD) override {
    if (!file || capacity <= 0) return E_INVALIDARG;
    if (findData) std::memset(findData, 0, sizeof *findData);
    const size_t n = (std::min)(path_.size(), static_cast<size_t>(capacity - 1));
    std::memcpy(file, path_.data(), n * sizeof(char16_t));
    file[n] = 0;
    if (!loaded_ || path_.empty()) return S_FALSE;
    if (findData) {
      const DWORD attributes = GetFileAttributesW(file);
      findData->dwFileAttributes = attributes == INVALID_FILE_ATTRIBUTES ? 0 : attributes;
      const size_t slash = path_.find_last_of(u"\\/");
      const std::u16string name = slash == std::u16string::npos ? path_ : path_.substr(slash + 1);
      const size_t m = (std::min)(name.size(), static_cast<size_t>(MAX_PATH - 1));
      std::memcpy(findData->cFileName, name.data(), m * sizeof(char16_t));
    }
    return S_OK;
  }

 private:
  ~ShellLink() = default;
  ULONG count_ = 1;
  bool loaded_ = false;
  std::u16string path_;
};

bool endsWithLnk(const std::u16string& name) {
  if (name.size() < 4) return false;
  std::u16string ext = name.substr(name.size() - 4);
  for (char16_t& c : ext)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return ext == u".lnk";
}

}  // namespace

namespace qxwin {
HRESULT createShellLink(REFIID iid, void** object) {
  auto* link = new ShellLink();
  const HRESULT hr = link->QueryInterface(iid, object);
  static_cast<IShellLinkW*>(link)->Release();
  return hr;
}
}  // namespace qxwin

QXWIN_FN DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD, SHFILEINFOW* info, UINT infoSize,
                                  UINT flags) {
  constexpr UINT kAnswered = SHGFI_ATTRIBUTES | SHGFI_DISPLAYNAME;
  if (!path || !*path || !info || infoSize < sizeof(SHFILEINFOW) || (flags & ~kAnswered) ||
      flags == 0)
    return 0;
  const DWORD attributes = GetFileAttributesW(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
  std::memset(info, 0, sizeof *info);
  const std::u16string given(path, qxwin::wideLen(path));
  const bool folder = attributes & FILE_ATTRIBUTE_DIRECTORY;
  if (flags & SHGFI_ATTRIBUTES) {
    DWORD a = SFGAO_FILESYSTEM;
    if (folder) a |= SFGAO_FOLDER | SFGAO_FILESYSANCESTOR;
    else if (endsWithLnk(given)) a |= SFGAO_LINK;
    if (!folder && (attributes & FILE_ATTRIBUTE_READONLY)) a |= SFGAO_READONLY;
    info->dwAttributes = a;
  }
  if (flags & SHGFI_DISPLAYNAME) {
    // The entry's name as the disk spells it (the listing finds it without case).
    WIN32_FIND_DATAW found{};
    HANDLE h = FindFirstFileW(path, &found);
    if (h == INVALID_HANDLE_VALUE) return 0;
    FindClose(h);
    std::memcpy(info->szDisplayName, found.cFileName, sizeof info->szDisplayName);
    info->szDisplayName[MAX_PATH - 1] = 0;
  }
  return 1;
}
