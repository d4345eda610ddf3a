// The folder picker of the library's dialogs (export and packaging destinations).
#pragma once

#include <string>

#include "mottlex/library/TextureLibrary.h"

namespace mottlex {

inline constexpr const char16_t* kDestinationFolderTitle = u"Choose Destination Folder";

// The shell's folder picker, owned by the host's main window: the chosen folder's path, or
// empty when the picker cannot be made, is cancelled or gives no path. The library's
// picker-open flag is set while it shows; nothing is shown while it is set already.
std::u16string chooseDestinationFolder(TextureLibraryState& library);

}  // namespace mottlex
