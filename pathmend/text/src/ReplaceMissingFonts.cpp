// Replace All Missing Fonts over the text runs of the frames in a set.
#include "pathmend/text/ReplaceMissingFonts.h"

#include <algorithm>
#include <vector>

#include "TextSuites.h"
#include "pathmend/cleanup/ArtChecks.h"
#include "pathmend/cleanup/ArtSets.h"
#include "pathmend/cleanup/DocumentHelpers.h"
#include "pathmend/text/TextOperations.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/Outlines.h"

namespace pathmend {

using namespace textengine;

// Swaps missing fonts for one named replacement, run by run, in the text frames of an art set. The
// outer entry point builds that set from the selection or the document, passes it to the replacing
// function and disposes of it afterwards. The result counts distinct missing fonts, not runs: two
// runs in one missing font and a third in another give 2. A separate function only sends a
// notification to the host.
int32_t replaceMissingFonts(const std::u16string& fontName, HostArtSet set) {
  if (sAIFont == nullptr || set == nullptr) return 0;
  // findFontByName falls back to the default font: only the named one will do.
  const HostFontKey replacement = findFontByName(fontName);
  if (replacement == nullptr || fullNameOf(replacement) != fontName) return 0;
  std::vector<HostFontKey> replaced;
  size_t count = 0;
  ai::check(sAIArtSet->CountArtSet(set, &count));
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    ai::check(sAIArtSet->IndexArtSet(set, i, &art));
    if (!isTextFrame(art)) continue;
    Range all;
    ai::check(qxartkit::sAITextFrame->GetATETextRange(art, all.out()));
    // The runs first: setting a font may merge a run with its neighbour.
    std::vector<std::pair<int32_t, int32_t>> runs;
    TextRunIterator it;
    ai::check(ranges().GetTextRuns(all.get(), it.out()));
    for (;;) {
      HostBool done = 1;
      ai::check(textRuns().IsDone(it.get(), &done));
      if (done) break;
      Range run;
      ai::check(textRuns().Item(it.get(), run.out()));
      runs.emplace_back(rangeStart(run.get()), rangeEnd(run.get()));
      ai::check(textRuns().Next(it.get()));
    }
    for (const auto& [start, end] : runs) {
      // The stored positions stay usable through this loop, since a font change neither adds nor
      // removes characters.
      if (start >= end) continue;
      Range run = subRange(all.get(), start, end);
      // The run's font as its character inspector lists it.
      HostFontKey font = nullptr;
      if (!firstInspectedFont(run.get(), font)) continue;
      HostBool missing = 0;
      // A failed query counts as not missing, so the run keeps its font.
      if (sAIFont->IsFontMissing(font, &missing) != 0 || !missing) continue;
      if (std::find(replaced.begin(), replaced.end(), font) == replaced.end())
        replaced.push_back(font);
      // From here to the end of the block `set` means these features and hides the art set
      // parameter.
      CharFeatures set;
      ai::check(charFeatures().Initialize(set.out()));
      ai::check(charFeatures().SetFont(set.get(), replacement));
      ai::check(ranges().ReplaceOrAddLocalCharFeatures(run.get(), set.get()));
    }
  }
  return static_cast<int32_t>(replaced.size());
}

int32_t runReplaceMissingFonts(const std::u16string& fontName, bool affectLockedItems) {
  HostArtSet set = nullptr;
  uint64_t count = 0;
  // A selection takes precedence; affectLockedItems matters only when the whole document is
  // collected.
  if (documentHasSelectedArt()) collectSelectedArt(set, count);
  else collectDocumentArt(set, count, affectLockedItems);
  if (set == nullptr) return 0;
  int32_t replaced = 0;
  try {
    replaced = replaceMissingFonts(fontName, set);
  } catch (...) {
    // The set belongs to this function, so it is disposed of before the exception travels on.
    sAIArtSet->DisposeArtSet(&set);
    throw;
  }
  sAIArtSet->DisposeArtSet(&set);
  // The undo entry is named only when a run really changed.
  if (replaced > 0) pluginbase::setUndoRedoNames("Replace All Missing Fonts");
  return replaced;
}

void sendConvertToMorphFiguresRequest() {
  if (sAINotifier != nullptr) sAINotifier->Notify("Brivel Convert To MF Notifier", nullptr);
}

}  // namespace pathmend
