// The panel's Unoutline Text button.
#include "pathmend/unoutline/UnoutlineButton.h"

#include "pathmend/unoutline/FontDataBuild.h"
#include "pathmend/unoutline/UnoutlineCommand.h"
#include "plugin_base/ProductSuites.h"

namespace pathmend {

namespace {

// Runs the Unoutline Text command from the panel, with one state that lasts from one click to the
// next. Each run first points that state at the caller's font data and sets, then turns the chosen
// set's name into an index, wraps the host's progress and alert calls as hooks and hands
// everything to runUnoutlineText. Between runs, markUnoutlineSetsChanged can flag edited sets so
// that the next run checks the font data again.
struct ButtonState {
  UnoutlineState conversion;
  UnoutlineCommandState command;
};
ButtonState& buttonState() {
  static ButtonState state;
  return state;
}

}  // namespace

void markUnoutlineSetsChanged() { buttonState().command.unoutlineSetChanged = true; }

int32_t runUnoutlineButton(FontDataStore& store, std::vector<UnoutlineSet>& sets,
                           const UnoutlineButtonRun& run) {
  ButtonState& b = buttonState();
  b.conversion.store = &store;
  b.conversion.sets = &sets;
  b.conversion.tryCyrillicGlyphs = run.tryCyrillicGlyphs;
  // The lambda keeps a reference to store and stays in the static state after the run, so it is
  // assigned anew on each run along with the pointers.
  b.conversion.boxOutlineFor = [&store](HostFontKey f, uint16_t glyph, uint16_t ch) {
    return boxOutlineFor(store, f, glyph, ch,
                         [](HostFontKey k, uint16_t g, uint16_t c, GlyphOutline& o) {
                           return makeGlyphOutline(hostFontBuild(), k, g, c, o);
                         });
  };
  // An index of -1 makes the command load the data of all fonts, which is also what a chosen name
  // matching no set gets.
  int32_t setIndex = -1;
  for (size_t i = 0; i < sets.size(); ++i)
    if (std::u16string(sets[i].name.data()) == run.chosenSetName) {
      setIndex = static_cast<int32_t>(i);
      break;
    }
  UnoutlineHooks hooks;
  hooks.warnSuspectedPaths = run.warnSuspectedPaths;
  FontBuildHost& host = hostFontBuild();
  hooks.openProgress = [&host](const char* text) { host.openProgress(text); };
  hooks.progress = [&host](size_t done, size_t total) { return host.updateProgress(done, total); };
  hooks.closeProgress = [&host] { host.closeProgress(); };
  UnoutlineCommandHooks commandHooks;
  commandHooks.askFirstUse = run.askFirstUse;
  commandHooks.alert = [](const std::u16string& text) {
    if (sAIUser != nullptr) sAIUser->ErrorAlert(text.c_str());
  };
  return runUnoutlineText(b.conversion, b.command, sets, run.combineGlyphs, run.ignoreClippingPaths,
                          setIndex, run.affectLockedItems, hooks, commandHooks);
}

}  // namespace pathmend
