// Seekswap's saved-search text read from any bytes: the reader answers 0, or that the text
// did not read whole; either way the rows obey the list's limits and the kind, every value read
// lies within its key's range, and what was read writes a text that reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "TextStream.h"
#include "seekswap/criteria/CriteriaRows.h"
#include "seekswap/criteria/SearchFile.h"

namespace {

using namespace seekswap;

void check(bool ok) {
  if (!ok) std::abort();
}

std::string written(const SearchCriteria& c, const RowPictures& p) {
  scatterly::TextStream out;
  writeSearchFile(c, p, out);
  return out.text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  scatterly::TextStream in(std::string(reinterpret_cast<const char*>(data), size));
  SearchCriteria c;
  RowPictures pictures;
  const int32_t read = readSearchFile(c, pictures, in);
  check(read == 0 || read == kSearchFileDamaged);
  check(c.art_kind >= 0 && c.art_kind < kArtKindCount);
  check(c.attribute_ids.size() == c.row_slots.size());
  int tops = 0;
  for (int32_t id : c.attribute_ids) {
    check(kindAdmitsAttribute(c.art_kind, id));
    tops += isSubAttribute(id) ? 0 : 1;
  }
  check(tops <= kMaxTopRows);
  check(c.path_geometry_subpath.size() == c.path_geometry_subpath_closed.size());
  check(c.any_opacity_min >= 0 && c.any_opacity_max <= 100);
  check(c.any_effects_type >= 0 && c.any_effects_type <= kLastEffectCode &&
        c.any_effects_type != kEffectsUnused);
  check(c.path_geometry_tolerance >= 0.0009999999 && c.path_geometry_tolerance <= 1);
  check(c.group_size_min >= 1 && c.group_size_max <= 999999);
  check(c.any_name_string.back() == 0 && c.symbol_instance_name.back() == 0);
  const std::string once = written(c, pictures);
  scatterly::TextStream again(once);
  SearchCriteria back;
  RowPictures backPictures;
  check(readSearchFile(back, backPictures, again) == 0);
  check(written(back, backPictures) == once);
  return 0;
}
