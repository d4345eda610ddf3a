// Resources embedded per module: look-ups by number and by name, string tables, menus,
// and two modules that use the same ids for different contents.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

#include "WinTestSupport.h"

namespace {

// Loads test modules as shared libraries and reads their embedded resources through the Win32
// calls, then does the same with a table registered by this program itself. Module opens a library
// and fetches its handle and its string function; bytesOf turns a find, load and lock into a
// string that tests can compare. A handle serves only while its Module lives, because the
// destructor closes the library. A failed load leaves the members null, so tests assert the handle
// before using it.
struct Module {
  void* lib = nullptr;
  HMODULE handle = nullptr;
  int (*loadString)(UINT, WCHAR*, int) = nullptr;
  explicit Module(const char* path) {
    // Both modules export the same symbol names; RTLD_LOCAL keeps one's symbols from serving the
    // other's references, and RTLD_NOW makes an unresolved function fail here instead of at its
    // first call.
    lib = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;
    auto h = reinterpret_cast<HMODULE (*)()>(dlsym(lib, "testModuleHandle"));
    loadString = reinterpret_cast<int (*)(UINT, WCHAR*, int)>(dlsym(lib, "testModuleString"));
    handle = h ? h() : nullptr;
  }
  ~Module() {
    if (lib) dlclose(lib);
  }
};

// The marker "<missing>" tells an absent resource from an empty one. Resource data has no ending
// null, so the length comes from SizeofResource.
std::string bytesOf(HMODULE m, LPCWSTR name, LPCWSTR type) {
  HRSRC r = FindResourceW(m, name, type);
  if (!r) return "<missing>";
  auto* p = static_cast<const char*>(LockResource(LoadResource(m, r)));
  return std::string(p, SizeofResource(m, r));
}

TEST(Resources, TwoModulesKeepTheirOwnResourcesUnderTheSameIds) {
  Module a(QXWIN_TEST_MODULE_A), b(QXWIN_TEST_MODULE_B);
  ASSERT_NE(a.handle, nullptr) << dlerror();
  ASSERT_NE(b.handle, nullptr);
  EXPECT_NE(a.handle, b.handle);
  EXPECT_EQ(bytesOf(a.handle, MAKEINTRESOURCEW(16000), u"QXEV"), "dialog module A");
  EXPECT_EQ(bytesOf(b.handle, MAKEINTRESOURCEW(16000), u"QXEV"), "dialog module B, longer");
  EXPECT_EQ(bytesOf(b.handle, u"#16000", u"qxev"),
            "dialog module B, longer");  // "#n" names and any case

  WCHAR buf[64];
  // The result counts UTF-16 units without the ending null: "first module error list" is 23.
  ASSERT_EQ(a.loadString(16050, buf, 64), 23);
  EXPECT_EQ(std::u16string(buf), u"first module error list");
  ASSERT_GT(LoadStringW(b.handle, 16050, buf, 64), 0);
  EXPECT_EQ(std::u16string(buf), u"second module");
  EXPECT_EQ(LoadStringW(b.handle, 16051, buf, 64), 0);  // only the first module has it
  // The buffer still held "second module", so a zero here shows that the failed call wrote an
  // empty string.
  EXPECT_EQ(buf[0], 0);

  HMODULE fromAddress = nullptr;
  // With the address flag the name argument is any address inside the module, here a function of
  // module A. The unchanged-refcount flag means that no release is owed.
  ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                     GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 reinterpret_cast<LPCWSTR>(a.loadString), &fromAddress));
  EXPECT_EQ(fromAddress, a.handle);
  EXPECT_EQ(GetModuleHandleW(nullptr), qxwinThisModule());  // the test executable itself
}

TEST(Resources, LookUpsByNameStringsAndMenus) {
  Module a(QXWIN_TEST_MODULE_A);
  ASSERT_NE(a.handle, nullptr);
  EXPECT_EQ(bytesOf(a.handle, u"IDToFile", u"txt").substr(0, 2), "//");
  std::string png = bytesOf(a.handle, u"dot", u"PNG");
  // Guards the substr below, which throws when its start lies past the end. A PNG file begins with
  // one non-text byte, then "PNG".
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(bytesOf(a.handle, MAKEINTRESOURCEW(2005), u"PNGI"), png);

  // A known type without the name and an unknown type give different error codes.
  EXPECT_EQ(FindResourceW(a.handle, u"Nothing", u"png"), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(FindResourceW(a.handle, u"Dot", u"gif"), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_TYPE_NOT_FOUND));
  EXPECT_EQ(FindResourceA(a.handle, "Dot", "png") != nullptr, true);

  WCHAR buf[64];
  // The tab counts as one unit: 11 for "second line", 1 for the tab, 10 for the rest.
  EXPECT_EQ(LoadStringW(a.handle, 16051, buf, 64), 22);
  EXPECT_EQ(std::u16string(buf), u"second line\twith a tab");
  EXPECT_EQ(LoadStringW(a.handle, 16600, buf, 64), 10);
  EXPECT_EQ(std::u16string(buf), u"\u00dcn\u00efc\u00f6d\u00e9 ok");
  // Seven units hold six characters and the ending null.
  EXPECT_EQ(LoadStringW(a.handle, 16051, buf, 7), 6);  // cut to the buffer
  EXPECT_EQ(std::u16string(buf), u"second");
  const WCHAR* direct = nullptr;
  // With a size of 0 the call stores a pointer to the text itself in the buffer argument and
  // returns its length, hence the cast of a pointer's address.
  EXPECT_EQ(LoadStringW(a.handle, 16050, reinterpret_cast<LPWSTR>(&direct), 0), 23);
  ASSERT_NE(direct, nullptr);
  char narrow[64];
  // One byte per character in the code page; UTF-8 would need 14 bytes, as four of the ten are
  // accented.
  EXPECT_EQ(LoadStringA(a.handle, 16600, narrow, 64), 10);
  // The literal is split because a hex escape takes in every hex digit after it: \xEF followed by
  // c would read as \xEFC.
  EXPECT_EQ(std::string(narrow),
            "\xDCn\xEF"
            "c\xF6"
            "d\xE9 ok");

  // the menu in the standard layout: header, then "File" popup with MF_POPUP
  std::string menu = bytesOf(a.handle, MAKEINTRESOURCEW(300), RT_MENU);
  ASSERT_GE(menu.size(), 8u);
  // Reads the i-th little-endian 16-bit word. The uint8_t casts stop bytes above 0x7F from being
  // sign-extended.
  auto word = [&](size_t i) {
    return unsigned(uint8_t(menu[i * 2])) | (unsigned(uint8_t(menu[i * 2 + 1])) << 8);
  };
  EXPECT_EQ(word(0), 0u);
  EXPECT_EQ(word(1), 0u);
  EXPECT_EQ(word(2), 0x10u);
  // A popup entry carries no id, so its text follows the flags word directly.
  EXPECT_EQ(word(3), unsigned('F'));
}

}  // namespace

namespace {

// Resources of this test program, registered under its own handle.
std::vector<unsigned char> gNested;  // a menu of popups nested far too deep
// A string block holds 16 strings, each led by its length in units; string id n lies in block n /
// 16 + 1, so id 0 is in block 1.
const unsigned char kStrings[] = {2, 0, 'o', 0, 'k', 0};  // string 0 of block 1: "ok"
// Entries give type, then name. Type 6 is a string table and type 4 a menu; the test fills in the
// menu's data before registering.
QXWIN_RESOURCE gOwn[] = {{"#6", "#1", kStrings, sizeof kStrings},
                         {"#4", "#7", nullptr, 0},
                         {"txt", "#1", kStrings, sizeof kStrings}};

TEST(Resources, HostileLookUpsAndDataAreRefused) {
  // A header, then 100,000 popups each inside the one before.
  gNested.assign(4, 0);
  for (int i = 0; i < 100000; ++i) gNested.insert(gNested.end(), {0x10, 0, 'p', 0, 0, 0});
  // Taken after the last insert, since a growing vector moves its storage.
  gOwn[1].data = gNested.data();
  gOwn[1].size = gNested.size();
  qxwinRegisterResources(gOwn, gOwn, 3);
  HMODULE self = qxwinModuleFromAddress(gOwn);

  WCHAR buf[4] = {u'x', u'x', u'x', u'x'};
  EXPECT_EQ(LoadStringW(self, 0, buf, 4), 2);
  EXPECT_EQ(std::u16string(buf), u"ok");
  // Puts the mark back after the good call, so the check below can tell that the refused call
  // wrote nothing.
  buf[0] = u'x';
  EXPECT_EQ(LoadStringW(self, 0, buf, -1), 0);  // not a buffer of 2^32 - 1 units
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(buf[0], u'x');

  EXPECT_NE(FindResourceW(self, u"#1", u"txt"), nullptr);
  EXPECT_NE(FindResourceW(self, u"#00001", u"txt"), nullptr);
  // 4294967297 is 2^32 + 1 and 65537 is 2^16 + 1; either would become 1 if cut to 32 or 16 bits.
  EXPECT_EQ(FindResourceW(self, u"#4294967297", u"txt"), nullptr);  // not resource 1
  EXPECT_EQ(FindResourceW(self, u"#65537", u"txt"), nullptr);
  EXPECT_EQ(FindResourceW(self, u"#1", u"#4294967302"), nullptr);  // not type 6

  EXPECT_EQ(LoadMenuW(self, MAKEINTRESOURCEW(7)), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA));
  // The checks above are all EXPECT, which carry on after a failure, so the table is taken back in
  // that case too.
  qxwinUnregisterResources(gOwn);
}

TEST(Resources, MenuResourceLoadsIntoAMenu) {
  Module a(QXWIN_TEST_MODULE_A);
  ASSERT_NE(a.handle, nullptr);
  HMENU bar = LoadMenuW(a.handle, MAKEINTRESOURCEW(300));
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(GetMenuItemCount(bar), 2);
  HMENU file = GetSubMenu(bar, 0);
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(GetMenuItemCount(file), 3);
  EXPECT_EQ(GetMenuItemID(file, 0), 100u);
  WCHAR text[32];
  MENUITEMINFOW mi{};
  mi.cbSize = sizeof mi;
  // GetMenuItemInfoW fills in only what the mask asks for, and needs cbSize, the text buffer and
  // its length set beforehand.
  mi.fMask = MIIM_STRING | MIIM_FTYPE | MIIM_STATE | MIIM_ID;
  mi.dwTypeData = text;
  mi.cch = 32;
  // TRUE makes 2 a position, the third item, not a command id.
  ASSERT_TRUE(GetMenuItemInfoW(file, 2, TRUE, &mi));
  EXPECT_EQ(std::u16string(text), u"Close");
  EXPECT_EQ(mi.wID, 101u);
  EXPECT_EQ(mi.fState & MFS_GRAYED, UINT(MF_GRAYED));
  EXPECT_TRUE(GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ(GetMenuItemID(bar, 1), 200u);
  EXPECT_TRUE(DestroyMenu(bar));
  EXPECT_FALSE(IsMenu(file));  // submenus go with their menu
  EXPECT_EQ(LoadMenuW(a.handle, MAKEINTRESOURCEW(301)), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
}

}  // namespace
