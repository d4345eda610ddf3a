// The panel menu's texts and enabling as they show after opening.
#include <cstring>

#include "pathmend/dialogs/ParameterDialogs.h"
#include "pathmend/panel/PathmendPanel.h"

namespace pathmend {

namespace {

// The menu texts of the checkable operations, in operation-number order.
constexpr const char* kOperationEntries[kCheckableCount] = {
    "Remove Stray Points",
    "Remove Unneeded Points",
    "Remove Redundant Points",
    "Remove Empty Text Paths",
    "Remove Unnecessary Clip Groups",
    "Remove Unnecessary Groups",
    "Remove Unnecessary Compound Paths",
    "Remove Unpainted Paths",
    "Remove Duplicate Art",
    "Remove Off-Artboard Art",
    "Remove Unused Symbols",
    "Remove Unused Swatches",
    "Remove Unused Graphic Styles",
    "Remove Unused Artboards",
    "Retract Short Handles",
    "Close Barely-Open Paths",
    "Close Filled Unstroked Paths",
    "Align Close Points",
    "Axis-Align Paths",
    "Remove Zero Opacities",
    "Modify Point Types",
    "Remove Unnecessary Handles",
};

// Widens char by char, which gives the right text only for plain ASCII; the argument must be a
// non-null, terminated string.
std::u16string ascii(const char* text) { return std::u16string(text, text + std::strlen(text)); }

}  // namespace

// Ids are numbered as if the morph figures entry did not exist, so they stay the same whether it
// is shown or not. With it shown, its own position gives -1 and kMorphFigures + 1 gives
// kMorphFigures; positions before it pass through unchanged.
int32_t panelMenuEntryId(int32_t position, bool morphFigures) {
  if (!morphFigures || position < menuentry::kMorphFigures) return position;
  return position == menuentry::kMorphFigures ? -1 : position - 1;
}

// An entry with empty text is a separator. It takes up an index like any other entry, so adding or
// moving one shifts everything after it.
std::vector<MenuEntry> panelMenuOnOpen(const MenuOpenState& s) {
  std::vector<MenuEntry> menu;
  for (int32_t op = 0; op < kCheckableCount; ++op) {
    std::u16string text = ascii(kOperationEntries[op]);
    // The loop index is both table index and operation number, so the dots land on the right text
    // only while the table keeps that order.
    if (s.alt && operationDialog(op) != 0) text += u"...";
    menu.push_back({text, s.documentOpen});
  }
  menu.push_back({u"", true});
  // The first piece must be a std::u16string, since two plain literals cannot be added with +.
  menu.push_back({std::u16string(u"Fix ") + (s.hasSelectedArt ? u"Selection " : u"Document ") +
                      u"Using Profile '" + s.manualProfile + u"'",
                  s.documentOpen});
  menu.push_back({u"", true});
  menu.push_back({u"Change Point Text Alignment...", s.documentOpen && s.pointTextSelected});
  menu.push_back({u"Break Text Apart...", s.documentOpen && s.textSelected});
  // Without a text selection the insertion point wording shows too, but disabled.
  menu.push_back({s.textSelection && !s.emptyTextRange ? u"Break Text at Selection"
                                                       : u"Break Text at Insertion Point",
                  s.documentOpen && s.textSelection});
  menu.push_back({u"Remove Text Transforms", s.documentOpen && s.textSelected});
  menu.push_back({s.shift ? u"Completely Ungroup" : u"Completely Ungroup...", s.documentOpen});
  menu.push_back({u"Remove Opacity Masks", s.documentOpen && s.hasSelectedArt});
  // The only entry that may be absent; the other conditions change text or enabling and leave the
  // indices alone.
  if (s.morphFigures) menu.push_back({u"Convert to Morph Figures", s.documentOpen});
  menu.push_back({u"", true});
  menu.push_back({u"Flush Font Data Cache", s.cacheHasFonts});
  menu.push_back({u"", true});
  menu.push_back({u"Remove All Brivel Graphics Active Content...", true});
  menu.push_back({u"", true});
  // The text names what choosing the entry will do, hence the opposite of the current state.
  menu.push_back(
      {s.showTextButtons ? u"Hide Text Operation Buttons" : u"Show Text Operation Buttons", true});
  menu.push_back({s.showExplanation ? u"Hide Explanatory Text" : u"Show Explanatory Text", true});
  menu.push_back({u"Pathmend Preferences...", true});
  return menu;
}

}  // namespace pathmend
