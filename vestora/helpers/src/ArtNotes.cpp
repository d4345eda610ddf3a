#include "vestora/helpers/ArtNotes.h"

#include <algorithm>
#include <string>

#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"

namespace vestora {

using pluginbase::HostString;

void setArtNote(HostArtHandle art, const char* note) {
  HostString text = HostString::fromPlatform(note);
  sAIArt->SetNote(art, text.get());
}

bool artNoteIs(HostArtHandle art, const char* note) {
  if (!sAIArt->HasNote(art)) return false;
  HostString text = HostString::fromPlatform("");
  if (sAIArt->GetNote(art, text.get()) != 0) return false;
  // The effects' notes are short; a longer note is cut and differs from all of them.
  char buffer[64] = {};
  size_t length = 0;
  sAIUnicodeString->GetUTF8(text.get(), buffer, sizeof buffer, &length);
  return std::string(buffer, std::min(length, sizeof buffer)) == note;
}

}  // namespace vestora
