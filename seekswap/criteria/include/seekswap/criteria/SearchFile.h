// The saved-search text: a search record (its kind, rows and the values of the listed
// attributes) as key lines, the one format of saved searches, the history and the
// last-used searches.
#pragma once

#include "plugin_base/QXFile.h"
#include "seekswap/Seekswap.h"
#include "seekswap/criteria/SearchColorText.h"

namespace seekswap {

void writeSearchFile(const SearchCriteria& c, const RowPictures& pictures, QXFile& file);
// Fills the record from the text and answers 0 when it read the text whole, else
// kSearchFileDamaged (a value that does not parse or is not finite, a colour, geometry or
// reference block cut short or out of order): the record then holds what could be read,
// which the caller should not take for the user's search. Unknown keys are skipped. The
// kind is reset to "any" and the geometry emptied first; every other value stays unless
// the text sets it. The row list should come in empty.
inline constexpr int32_t kSearchFileDamaged = hostCode("INVD");
int32_t readSearchFile(SearchCriteria& c, RowPictures& pictures, QXFile& file);

}  // namespace seekswap
