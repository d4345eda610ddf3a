// Mottlex's import names fed any chosen file name: the destination stays in the Textures
// folder as "<stem>.png" with a stem of 1 to 64 units that a file may have, and the rename
// rule's names, whatever is taken, stay within 64 units and keep the stem file-safe.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzBytes.h"
#include "mottlex/import/TextureImport.h"
#include "mottlex/names/TextureNames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qxfuzz::Bytes in{data, size};
  const size_t takenCount = in.byte() % 8;
  std::u16string name;
  while (in.more() && name.size() < 300) name.push_back(in.raw<char16_t>());
  std::erase(name, u'\0');
  // Names on this file system are whole UTF-16: an unpaired surrogate reads as U+FFFD.
  for (size_t i = 0; i < name.size(); ++i) {
    const bool high = name[i] >= 0xD800 && name[i] <= 0xDBFF,
               low = name[i] >= 0xDC00 && name[i] <= 0xDFFF;
    if (high && i + 1 < name.size() && name[i + 1] >= 0xDC00 && name[i + 1] <= 0xDFFF) ++i;
    else if (high || low) name[i] = 0xFFFD;
  }
  const std::filesystem::path folder = "/lib/Textures";
  const std::filesystem::path source =
      std::filesystem::path(u"/chosen") / std::filesystem::path(name);
  const std::filesystem::path d = mottlex::importDestination(folder, source);
  const std::u16string stem = d.stem().u16string();
  if (d.parent_path() != folder || d.extension() != ".png" || stem.empty() || stem.size() > 64 ||
      mottlex::fileNameProblem(stem) != nullptr || d.filename().u16string() != stem + u".png")
    std::abort();
  // The first names the rule proposes are taken.
  size_t asked = 0;
  const std::u16string renamed =
      mottlex::renamedImportName(stem, [&](const std::u16string&) { return asked++ < takenCount; });
  if (renamed.size() > 64 || mottlex::fileNameProblem(renamed) != nullptr ||
      !renamed.ends_with(u"]"))
    std::abort();
  return 0;
}
