// The Unoutline Text command.
#include "pathmend/unoutline/UnoutlineCommand.h"

#include <algorithm>
#include <array>

#include "pathmend/cleanup/ArtChecks.h"
#include "pathmend/cleanup/ArtTests.h"
#include "pathmend/cleanup/DocumentHelpers.h"
#include "pathmend/cleanup/LockedLayers.h"
#include "pathmend/unoutline/GlyphAssembly.h"
#include "pathmend/cleanup/PointCleanups.h"
#include "pathmend/cleanup/StructureCleanups.h"
#include "pathmend/unoutline/FontData.h"
#include "pathmend/unoutline/FontDataBuild.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"

namespace pathmend {

namespace {

constexpr int16_t kTextFrameArt = 12;

int16_t artType(HostArtHandle art) {
  int16_t type = 0;
  if (art == nullptr || sAIArt->GetArtType(art, &type) != 0) return -1;
  return type;
}

bool isSelected(HostArtHandle art) { return pluginbase::hasUserAttribute(art, hostart::kSelected); }

void select(HostArtHandle art, bool on) {
  sAIArt->SetArtUserAttr(art, hostart::kSelected, on ? hostart::kSelected : 0);
}

// The paths and compound paths to convert, and the selected text frames.
void collectArt(bool selection, bool affectLocked, std::vector<HostArtHandle>& arts,
                std::vector<HostArtHandle>& frames) {
  for (HostArtHandle a : allDocumentArt()) {
    const int16_t type = artType(a);
    if (selection && !isSelected(a)) continue;
    if (type == kTextFrameArt) {
      if (selection) frames.push_back(a);
      continue;
    }
    if (type != hostart::kPath && type != hostart::kCompoundPath) continue;
    if (type == hostart::kPath && isCompoundMember(a)) continue;
    // Locked art only without a selection and with "AffectLockedItems"; hidden art never.
    if (isLockedInHierarchy(a) && (selection || !affectLocked)) continue;
    if (!selection && isHiddenInHierarchy(a)) continue;
    arts.push_back(a);
  }
}

// Removes the temporary set on every way out.
struct TemporarySet {
  std::vector<UnoutlineSet>& sets;
  bool made = false;
  ~TemporarySet() {
    if (made && !sets.empty()) sets.pop_back();
  }
};

// The scratch text torn down on every way out.
struct ScratchScope {
  ScratchText text;
  bool up = false;
  bool setUp() { return up = setUpScratchText(text); }
  void tearDown() {
    if (up) tearDownScratchText(text);
    up = false;
  }
  ~ScratchScope() { tearDown(); }
};

void loadData(FontDataStore& store, const std::vector<UnoutlineSet>& sets, int32_t setIndex) {
  if (setIndex < 0 || static_cast<size_t>(setIndex) >= sets.size()) loadAllFontData(store);
  else loadSetFontData(store, sets[static_cast<size_t>(setIndex)].fontNames());
}

}  // namespace

bool makeTemporaryFontSet(const std::vector<HostArtHandle>& frames,
                          std::vector<UnoutlineSet>& sets) {
  std::vector<HostFontKey> keys;
  for (HostArtHandle f : frames) getTextFonts(f, keys);
  UnoutlineSet set;
  set.kind = 1;
  std::vector<HostFontKey> seen;
  for (HostFontKey k : keys) {
    if (std::find(seen.begin(), seen.end(), k) != seen.end()) continue;
    seen.push_back(k);
    std::array<char, 256> name{};
    if (sAIFont == nullptr || sAIFont->GetPostScriptName(k, name.data(), name.size()) != 0)
      continue;
    set.fonts.push_back({name.data(), 0});
  }
  if (set.fonts.empty()) return false;
  sets.push_back(std::move(set));
  return true;
}

int32_t runUnoutlineText(UnoutlineState& state, UnoutlineCommandState& command,
                         std::vector<UnoutlineSet>& sets, bool combineGlyphs,
                         bool ignoreClippingPaths, int32_t setIndex, bool affectLockedItems,
                         const UnoutlineHooks& hooks, const UnoutlineCommandHooks& commandHooks) {
  FontDataStore& store = *state.store;
  FontBuildHost& build = commandHooks.build != nullptr ? *commandHooks.build : hostFontBuild();
  const auto alert = [&](const std::u16string& text) {
    if (commandHooks.alert) commandHooks.alert(text);
  };

  // 2. The art, and the selection to give back when nothing is converted.
  const bool selection = documentHasSelectedArt();
  std::vector<HostArtHandle> arts, frames, selectedBefore;
  collectArt(selection, affectLockedItems, arts, frames);
  if (selection)
    for (HostArtHandle a : allDocumentArt())
      if (isSelected(a)) selectedBefore.push_back(a);

  // 3. The set in use: the fonts of selected text, else the chosen one.
  TemporarySet temporary{sets};
  int32_t useSet = setIndex;
  if (!frames.empty() && makeTemporaryFontSet(frames, sets)) {
    temporary.made = true;
    useSet = static_cast<int32_t>(sets.size()) - 1;
    command.unoutlineSetChanged = true;
  } else if (std::find(command.preparedSets.begin(), command.preparedSets.end(), setIndex) ==
             command.preparedSets.end()) {
    command.preparedSets.push_back(setIndex);
    command.unoutlineSetChanged = true;
  }

  // 4. No data at all: the first use, after asking; but where the data's folder cannot be
  // had, no file of it could be kept, and the user is told so instead of asked.
  if (store.fontGlyphTables.empty() && scanFontDataFiles().empty()) {
    qxshared::OwnedFilePath folder;
    if (!getFontDataFolder(folder.get())) {
      alert(kFontDataNotWritten);
      return 0;
    }
    command.fontDataComplete = false;
    if (!commandHooks.askFirstUse || !commandHooks.askFirstUse()) return -1;
  }

  if (command.fontDataComplete) {
    // 5. The data checked and loaded when the set or the data may have changed.
    if (command.fontDataNeedsCheck || command.unoutlineSetChanged) {
      ScratchScope scratch;
      if (scratch.setUp()) {
        bool complete = true;
        buildFontData(build, store, sets, useSet, complete);
        scratch.tearDown();
        loadData(store, sets, useSet);
        command.unoutlineSetChanged = false;
      }
    }
  } else {
    // 6. Every usable font built in a scratch document of its own.
    HostDocumentHandle before = nullptr, scratchDocument = nullptr;
    sAIDocumentList->GetActiveDocument(&before);
    HostUnicodeString title = nullptr;
    sAIUnicodeString->NewFromUTF16(kScratchDocumentTitle, -1, &title);
    HostNewDocumentPreset preset{title, kScratchDocumentSide, kScratchDocumentSide, 2, 1};
    const HostErr made = sAIDocumentList->New(title, &preset, 0, &scratchDocument);
    if (title != nullptr) sAIUnicodeString->Dispose(title);
    if (made != 0 || scratchDocument == nullptr) {
      std::string text = "Couldn't create new document: error " + std::to_string(made);
      alert(std::u16string(text.begin(), text.end()));
      return 0;
    }
    {
      ScratchScope scratch;
      bool complete = true;
      if (scratch.setUp()) buildFontData(build, store, sets, -1, complete);
      command.fontDataComplete = complete;
    }
    sAIDocument->SetDocumentModified(0);
    sAIDocumentList->Close(scratchDocument);
    if (before != nullptr) sAIDocumentList->Activate(before, 1);
  }

  // 7. A first use that could not take every font asks for another run.
  if (!command.fontDataComplete) {
    alert(kNotAllFontsBuilt);
    return 0;
  }

  // 8, 9. The conversion, locked layers made editable as asked.
  ScratchScope scratch;
  if (!scratch.setUp()) {
    command.fontDataNeedsCheck = false;
    return 0;
  }
  state.scratch = &scratch.text;
  int32_t converted = 0;
  {
    std::vector<HostLayerHandle> unlocked;
    UnlockedLayersScope unlocking(affectLockedItems, unlocked);
    // Lines of glyphs are joined into one text each unless the caller joins them itself.
    UnoutlineHooks runHooks = hooks;
    if (!runHooks.combine) runHooks.combine = assembleGlyphs;
    if (!arts.empty())
      converted = unoutlineArt(state, arts, combineGlyphs, ignoreClippingPaths, useSet, runHooks);
    unlocking.finish(std::max(converted, 0));
  }
  command.fontDataNeedsCheck = false;
  scratch.tearDown();
  state.scratch = nullptr;

  // 10. The results selected and their groups simplified.
  for (HostArtHandle a : allDocumentArt())
    if (isSelected(a)) select(a, false);
  std::vector<HostArtHandle> results;
  for (const GlyphTemplate& t : state.glyphTemplates) results.push_back(t.text);
  results.insert(results.end(), state.convertedTexts.begin(), state.convertedTexts.end());
  state.convertedSourceArts.clear();
  state.glyphTemplates.clear();
  state.templateIndex = {};
  state.convertedTexts.clear();
  int32_t count = 0;
  std::vector<HostArtHandle> counted;
  for (HostArtHandle t : results)
    if (t != nullptr && sAIArt->ValidArt(t, 1)) {
      select(t, true);
      counted.push_back(t);
      ++count;
    }
  if (count > 0) {
    IssueList issues;
    for (HostArtHandle t : counted) {
      if (!sAIArt->ValidArt(t, 1)) continue;
      HostArtHandle parent = nullptr;
      if (sAIArt->GetArtParent(t, &parent) == 0 && parent != nullptr &&
          artType(parent) == hostart::kGroup) {
        int32_t counter = 0;
        ungroupIfUnnecessary(parent, 0, counter, issues, false);
      }
    }
  } else {
    for (HostArtHandle a : selectedBefore)
      if (sAIArt->ValidArt(a, 1)) select(a, true);
  }
  return count;
}

}  // namespace pathmend
