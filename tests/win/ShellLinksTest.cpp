// The shell's file information and its shell link over shortcut files written here byte by
// byte in the documented shell link layout (the header, an item list, the link
// information in its code-page and its UTF-16 forms); the disk is set up and checked
// through std::filesystem.
#include <gtest/gtest.h>

#include <objidl.h>
#include <shellapi.h>
#include <shobjidl.h>
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

void put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void put16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}

// A shortcut: the 76-byte header (size 0x4C, the link class 00021401-0000-0000-C000-
// 000000000046, the flags, then zeros for attributes, times, size, icon, show and hot key),
// an item list of `idList` bytes when asked, and the link information naming `base` and
// `suffix` (in UTF-16 with the 0x24-byte information header, else in the code page).
Bytes shortcut(bool withIdList, bool withInfo, const std::string& base, const std::string& suffix,
               bool wide) {
  Bytes b;
  put32(b, 0x4C);
  const unsigned char clsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                   0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
  b.insert(b.end(), clsid, clsid + 16);
  put32(b, (withIdList ? 0x1u : 0u) | (withInfo ? 0x2u : 0u) | 0x80u);
  b.resize(0x4C, 0);
  if (withIdList) {
    put16(b, 6);
    put16(b, 4);  // one item of 4 bytes (its size and two of data), then the ending 0
    put16(b, 0xABCD);
    put16(b, 0);
  }
  if (!withInfo) return b;
  Bytes strings;
  const uint32_t header = wide ? 0x24 : 0x1C;
  const uint32_t volume = header;  // a volume record of 16 bytes, its label empty
  Bytes volumeRecord;
  put32(volumeRecord, 16);
  put32(volumeRecord, 3);  // a fixed drive
  put32(volumeRecord, 0x1234);
  put32(volumeRecord, 16);
  const uint32_t ansiBase = volume + 16;
  Bytes tail = volumeRecord;
  for (char c : base) tail.push_back(static_cast<unsigned char>(c));
  tail.push_back(0);
  const uint32_t ansiSuffix = header + static_cast<uint32_t>(tail.size());
  for (char c : suffix) tail.push_back(static_cast<unsigned char>(c));
  tail.push_back(0);
  uint32_t wideBase = 0, wideSuffix = 0;
  if (wide) {
    wideBase = header + static_cast<uint32_t>(tail.size());
    for (char c : base) put16(tail, static_cast<uint16_t>(c));
    put16(tail, 0);
    wideSuffix = header + static_cast<uint32_t>(tail.size());
    for (char c : suffix) put16(tail, static_cast<uint16_t>(c));
    put16(tail, 0);
  }
  Bytes info;
  put32(info, header + static_cast<uint32_t>(tail.size()));
  put32(info, header);
  put32(info, 0x1);  // a volume and a local base path
  put32(info, volume);
  put32(info, ansiBase);
  put32(info, 0);  // no network location
  put32(info, ansiSuffix);
  if (wide) {
    put32(info, wideBase);
    put32(info, wideSuffix);
  }
  info.insert(info.end(), tail.begin(), tail.end());
  b.insert(b.end(), info.begin(), info.end());
  put32(b, 0);  // no extra blocks
  return b;
}

class ShellLinks : public ::testing::Test {
 protected:
  fs::path write(const std::string& name, const Bytes& bytes) {
    const fs::path p = root / name;
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return p;
  }
  // Loaded through the link's IPersistFile; the path GetPath gives, with its result.
  HRESULT load(const fs::path& file, std::u16string& path, int capacity = MAX_PATH) {
    IShellLinkW* link = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                               reinterpret_cast<void**>(&link)),
              S_OK);
    if (link == nullptr) return E_FAIL;
    IPersistFile* persist = nullptr;
    EXPECT_EQ(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)), S_OK);
    HRESULT hr = persist->Load(file.u16string().c_str(), STGM_READ);
    persist->Release();
    if (SUCCEEDED(hr)) {
      std::vector<char16_t> buffer(static_cast<size_t>(capacity), u'#');
      WIN32_FIND_DATAW found{};
      hr = link->GetPath(buffer.data(), capacity, &found, 0);
      path = buffer.data();
      attributes = found.dwFileAttributes;
    }
    link->Release();
    return hr;
  }
  qxtest::TempFolder folder{"qxwin-links"};
  const fs::path root = folder.path();
  DWORD attributes = 0;
};

TEST_F(ShellLinks, AShortcutGivesItsTargetsPathInEitherForm) {
  fs::create_directories(root / "Roaming Target" / "Inner");
  const std::string base = (root / "Roaming Target").string();
  struct Case {
    bool idList, wide;
    std::string suffix, want;
  };
  const Case cases[] = {
      {false, false, "", base},
      {true, false, "", base},
      {true, true, "", base},
      {false, true, "/Inner", base + "/Inner"},
      {true, false, "/Inner", base + "/Inner"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const fs::path link = write("case" + std::to_string(n++) + ".lnk",
                                shortcut(c.idList, true, base, c.suffix, c.wide));
    std::u16string path;
    ASSERT_EQ(load(link, path), S_OK) << n;
    EXPECT_EQ(fs::path(path), fs::path(c.want)) << n;
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY) << n;
  }
  // A short buffer takes what fits and its end.
  std::u16string cut;
  ASSERT_EQ(load(root / "case0.lnk", cut, 5), S_OK);
  EXPECT_EQ(cut, fs::path(base).u16string().substr(0, 4));
}

TEST_F(ShellLinks, WhatIsNoShortcutIsRefused) {
  std::u16string path;
  // No file.
  EXPECT_TRUE(FAILED(load(root / "missing.lnk", path)));
  // Another class in the header.
  Bytes other = shortcut(false, true, "/x", "", false);
  other[4] ^= 0xFF;
  EXPECT_EQ(load(write("other.lnk", other), path), E_FAIL);
  // Link information running past the end of the file.
  Bytes cut = shortcut(true, true, "/x/y", "", true);
  cut.resize(0x4C + 8 + 20);
  EXPECT_EQ(load(write("cut.lnk", cut), path), E_FAIL);
  // A header alone is a link to nothing: no path, S_FALSE.
  EXPECT_EQ(load(write("bare.lnk", shortcut(true, false, "", "", false)), path), S_FALSE);
  EXPECT_EQ(path, u"");
  // Another class is not made.
  void* object = nullptr;
  const CLSID unknown = {0x12345678, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
  EXPECT_EQ(CoCreateInstance(unknown, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, &object),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(object, nullptr);
}

TEST_F(ShellLinks, FileInfoTellsFoldersShortcutsAndTheNamesOnDisk) {
  fs::create_directories(root / "Presets");
  write("Plain.txt", {'a'});
  write("Presets Link.lnk", shortcut(false, true, (root / "Presets").string(), "", false));
  const auto query = [&](const std::string& name, UINT flags, SHFILEINFOW& info) {
    const std::u16string p = (root / name).u16string();
    return SHGetFileInfoW(p.c_str(), 0, &info, sizeof info, flags);
  };
  struct Case {
    const char* name;
    DWORD want;
  };
  const Case cases[] = {
      {"Presets", SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR},
      {"presets", SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR},
      {"Presets Link.lnk", SFGAO_LINK | SFGAO_FILESYSTEM},
      {"Plain.txt", SFGAO_FILESYSTEM},
  };
  for (const Case& c : cases) {
    SHFILEINFOW info{};
    ASSERT_NE(query(c.name, SHGFI_ATTRIBUTES, info), 0u) << c.name;
    EXPECT_EQ(info.dwAttributes, c.want) << c.name;
  }
  SHFILEINFOW info{};
  EXPECT_EQ(query("Missing", SHGFI_ATTRIBUTES, info), 0u);
  EXPECT_EQ(query("Missing.lnk", SHGFI_ATTRIBUTES, info), 0u);
  // The name as the disk spells it.
  ASSERT_NE(query("PLAIN.TXT", SHGFI_ATTRIBUTES | SHGFI_DISPLAYNAME, info), 0u);
  EXPECT_EQ(std::u16string(info.szDisplayName), u"Plain.txt");
  // A request the stand-in does not answer (the icon) fails rather than answering nothing.
  constexpr UINT kIcon = 0x100;
  EXPECT_EQ(query("Plain.txt", SHGFI_ATTRIBUTES | kIcon, info), 0u);
  // A read-only file says so.
  fs::permissions(root / "Plain.txt", fs::perms::owner_write, fs::perm_options::remove);
  ASSERT_NE(query("Plain.txt", SHGFI_ATTRIBUTES, info), 0u);
  EXPECT_EQ(info.dwAttributes, static_cast<DWORD>(SFGAO_FILESYSTEM | SFGAO_READONLY));
}

}  // namespace
