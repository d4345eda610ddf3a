// Resources of the Windows stand-in: the input's bytes as a string table, a menu and a
// named resource of this program, looked up by numbers and by "#<n>" texts, and read
// with LoadStringW (every buffer size, negative ones too) and LoadMenuW.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <windows.h>

#include "qxwin_test.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::vector<unsigned char> bytes(data + 2, data + size);
  const QXWIN_RESOURCE own[] = {{"#6", "#1", bytes.data(), bytes.size()},
                                {"#4", "#1", bytes.data(), bytes.size()},
                                {"blob", "#3", bytes.data(), bytes.size()}};
  qxwinRegisterResources(own, own, 3);
  HMODULE self = qxwinModuleFromAddress(own);

  WCHAR buffer[64];
  const int max = static_cast<int8_t>(data[0]) % 65;  // -64..64
  for (UINT id = 0; id < 16; ++id) {
    const int n = LoadStringW(self, id, buffer, max > 0 ? max : 64);
    if (n < 0 || n >= 64) std::abort();
  }
  buffer[0] = u'x';
  if (LoadStringW(self, data[1] % 16, buffer, max < 0 ? max : -1) != 0 || buffer[0] != u'x')
    std::abort();  // a negative size writes nothing
  const WCHAR* direct = nullptr;
  LoadStringW(self, data[1] % 16, reinterpret_cast<LPWSTR>(&direct), 0);

  if (HMENU menu = LoadMenuW(self, MAKEINTRESOURCEW(1))) DestroyMenu(menu);

  // A name text of the input: found only when it is "#3" in some spelling.
  std::u16string name;
  for (size_t i = 2; i < size && i < 24; ++i) name.push_back(static_cast<char16_t>(data[i]));
  if (!name.empty()) FindResourceW(self, name.c_str(), u"blob");
  qxwinUnregisterResources(own);
  return 0;
}
