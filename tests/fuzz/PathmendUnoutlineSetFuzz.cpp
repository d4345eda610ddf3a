// A Pathmend unoutline set file read from any text: a set that reads holds names of 1 to
// 255 bytes without line ends; a set the writer takes reads back with the same fonts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "pathmend/unoutline/UnoutlineSets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pathmend;
  const std::string text(reinterpret_cast<const char*>(data), size);
  UnoutlineSet set;
  if (!readUnoutlineSetText(text, set)) return 0;
  for (const UnoutlineSetFont& f : set.fonts)
    if (f.fontName.empty() || f.fontName.size() > kSetFontNameLength ||
        f.fontName.find_first_of("\r\n") != std::string::npos || f.flag != 0)
      std::abort();
  std::string written;
  if (!unoutlineSetText(set, written)) {
    // Only a name that begins with a blank (one was dropped, another kept) is refused.
    bool blank = false;
    for (const UnoutlineSetFont& f : set.fonts)
      blank = blank || f.fontName[0] == ' ' || f.fontName[0] == '\t' || f.fontName[0] == '\v';
    if (!blank) std::abort();
    return 0;
  }
  UnoutlineSet back;
  if (!readUnoutlineSetText(written, back) || back.fontNames() != set.fontNames()) std::abort();
  return 0;
}
