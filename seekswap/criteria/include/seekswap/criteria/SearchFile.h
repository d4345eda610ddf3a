// The saved-search text: a search record (its kind, rows and the values of the listed
// attributes) as key lines, the one format of saved searches, the history and the
// last-used searches.
#pragma once

#include "plugin_base/QXFile.h"
#include "seekswap/Seekswap.h"
#include "seekswap/criteria/SearchColorText.h"

namespace seekswap {

void writeSearchFile(const SearchCriteria& c, const RowPictures& pictures, QXFile& file);
// Fills the record from the text and answers 0 whatever it met: damaged text gives the
// values that could be read. The kind is reset to "any" and the geometry emptied first;
// every other value stays unless the text sets it. The row list should come in empty.
int32_t readSearchFile(SearchCriteria& c, RowPictures& pictures, QXFile& file);

}  // namespace seekswap
