// The editors the Vestora tool builds, by kind: a kind without an editor of its own yet
// makes none, and its instances are then not recognised.
#pragma once

#include <memory>

#include "host/StyleSuites.h"
#include "vestora/panels/EditableLE.h"
#include "vestora/settings/Favorites.h"

namespace vestora {

// The editor of an instance of that kind, or null.
EditorRef makeEditorOf(int kind, HostArtHandle art, HostParserLiveEffect entry, int32_t index,
                       std::shared_ptr<EffectEditState> edit);
// A prototype of the kind (the defaults without art), or null.
EditorRef makePrototype(int kind);
// The same editor as the favourites see it (null when it is none of the kinds' editors).
std::shared_ptr<FavoriteEditor> asFavoriteEditor(const EditorRef& editor);

}  // namespace vestora
