// The text operations' dialogs: "Change Point Text Alignment" (16030) and "Break Text
// Apart" (16031), each a row of radio buttons on the stored choice.
#pragma once

#include <cstdint>

#include "host/HostTypes.h"

namespace pathmend {

inline constexpr int32_t kAlignmentDialog = 16030, kBreakTextDialog = 16031;

// Break Text Apart's mode from its radio buttons: item 4 paragraphs (3), else 5 lines (0),
// else 6 words (1), else glyphs (2); and the item that shows a mode.
int32_t breakModeOfItems(bool item4, bool item5, bool item6);
int32_t breakModeItem(int32_t mode);
// The alignment (0 left, 1 right, 2 centre) from items 4 and 5; the item that shows it.
int32_t alignmentOfItems(bool item4, bool item5);
int32_t alignmentItem(int32_t alignment);

// Each runs its dialog on the stored choice: true when it ended with OK, which stored the
// dialog's choice.
bool runBreakTextDialog(HostPluginRef plugin, int32_t& mode);
bool runAlignmentDialog(HostPluginRef plugin, int32_t& alignment);

}  // namespace pathmend
