// Replace All Missing Fonts: an installed font set on every text run whose font the
// machine lacks, and the request that hands the selection to the morph figures product.
#pragma once

#include <string>

#include "host/DocumentTypes.h"

namespace pathmend {

// The number of distinct missing fonts replaced in the text frames of `set` by the
// installed font whose full name is `fontName`; 0, changing nothing, when there is none.
int32_t replaceMissingFonts(const std::u16string& fontName, HostArtSet set);
// On the selected art when the document has some, else on the whole document (locked
// items with `affectLockedItems`); names the undo step when it replaced a font.
int32_t runReplaceMissingFonts(const std::u16string& fontName, bool affectLockedItems);

// Asks the morph figures product to convert the selection: broadcasts "Brivel Convert To
// MF Notifier" with no data. Nothing happens when no plug-in listens.
void sendConvertToMorphFiguresRequest();

}  // namespace pathmend
