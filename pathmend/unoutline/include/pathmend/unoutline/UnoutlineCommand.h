// The Unoutline Text command: the art of the selection or the document, the font outline
// data made sure of (built in a scratch document the first time, after asking), the
// conversion with locked layers made editable as the preferences ask, and the resulting
// texts selected.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pathmend/unoutline/FontDataBuild.h"
#include "pathmend/unoutline/UnoutlineText.h"

namespace pathmend {

inline constexpr const char16_t* kScratchDocumentTitle = u"Pathmend Font Data Creation";
inline constexpr double kScratchDocumentSide = 8000;
inline constexpr const char16_t* kNotAllFontsBuilt =
    u"Not all fonts could be created in one pass. Please run the Unoutline operation again to "
    u"continue.";

// What the command keeps between runs.
struct UnoutlineCommandState {
  bool fontDataNeedsCheck = true;
  bool unoutlineSetChanged = false;
  bool fontDataComplete = true;
  std::vector<int32_t> preparedSets;
};

// What the command asks of the user and the host beyond the conversion's own hooks.
struct UnoutlineCommandHooks {
  std::function<bool()> askFirstUse;  // the first-use dialog: true on OK
  std::function<void(const std::u16string&)> alert;
  FontBuildHost* build = nullptr;  // the host's own when none
};

// The fonts the frames use, without repeats, as a set appended to `sets`; false (nothing
// appended) when they use none.
bool makeTemporaryFontSet(const std::vector<HostArtHandle>& frames,
                          std::vector<UnoutlineSet>& sets);

// The whole command: -1 when the first use was cancelled, 0 when nothing was converted or no
// data was made, else the number of texts selected at the end.
int32_t runUnoutlineText(UnoutlineState& state, UnoutlineCommandState& command,
                         std::vector<UnoutlineSet>& sets, bool combineGlyphs,
                         bool ignoreClippingPaths, int32_t setIndex, bool affectLockedItems,
                         const UnoutlineHooks& hooks, const UnoutlineCommandHooks& commandHooks);

}  // namespace pathmend
