// The drawing of the panel's title, introduction and help page through the dialog
// manager's drawer.
#include <algorithm>
#include <cstring>
#include <string>

#include "QXDM/ADMSuites.h"
#include "guidlet/pages/HelpPages.h"
#include "guidlet/panel/HelpPageDrawing.h"

#undef DrawText  // the drawer's member, not the system's wide-text macro

namespace guidlet {

namespace {

// The drawer's fonts and colour codes.
constexpr int32_t kPaletteFont = 2, kItalicFont = 4, kBoldFont = 6;
constexpr int32_t kThemeText = 15;

// The title's baseline sits this far above its item's bottom.
constexpr int32_t kTitleBaselineLift = 3;
// Key rows: the first below the context line, each one row high with a unit between.
constexpr int32_t kFirstRowOffset = 22, kRowHeight = 15, kRowPitch = 16;
// The key column is at least this wide, and one unit wider than its widest key.
constexpr int32_t kMinKeyColumn = 30;
// The action starts this far right of the key column.
constexpr int32_t kActionGap = 8;

constexpr const char* kIntroText =
    "This Guidlet panel gives keyboard shortcut help when using tools in the following Brivel "
    "Graphics plugins:\n\n      Bumpline\n      Gesturo\n      Penloom\n      Nibwave\n      "
    "Reflecta\n      Scatterly\n      Reshapia\n      Vestora\n      Tracewise\n      Mottlex\n "
    "     Nodecraft\n      Stroketon\n\nKeypresses and descriptions are shown when the tool is "
    "in use.";

constexpr const char* kUpDown = "u-d";
constexpr const char* kLeftRight = "l-r";

// The letters a keyboard layout puts elsewhere, by layout.
struct KeyRemap {
  int32_t layout;
  const char* key;
  const char* shown;
};
constexpr KeyRemap kRemaps[] = {
    {keyboard::kQwertz, "Z", "Y"}, {keyboard::kQwertz, "Y", "Z"}, {keyboard::kAzerty, "Q", "A"},
    {keyboard::kAzerty, "W", "Z"}, {keyboard::kAzerty, "A", "Q"}, {keyboard::kAzerty, "Z", "W"},
    {keyboard::kAzerty, "M", ","},
};

// Reads the bounds, clears them to the background and takes the theme's text colour, as
// every procedure of the panel starts.
ADMRect beginDrawing(ADMDrawerRef drawer) {
  ADMRect bounds{};
  admDrawerSuite->GetBoundsRect(drawer, &bounds);
  admDrawerSuite->ClearRect(drawer, &bounds);
  admDrawerSuite->SetADMColor(drawer, kThemeText);
  return bounds;
}

void line(ADMDrawerRef drawer, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const ADMPoint a{x1, y1}, b{x2, y2};
  admDrawerSuite->DrawLine(drawer, &a, &b);
}

// The page of `tool` at `state`, or null when the table has none that can be drawn.
const HelpPage* pageOf(int64_t tool, int64_t state) {
  const size_t index = helpPageIndex(tool, state);
  if (index >= helpPages().size()) return nullptr;
  const HelpPage& page = helpPages()[index];
  return page.size() >= 2 && page.size() % 2 == 0 ? &page : nullptr;
}

}  // namespace

const char* shownKey(const char* key, int32_t keyboardLayout) {
  for (const KeyRemap& remap : kRemaps)
    if (remap.layout == keyboardLayout && std::strcmp(remap.key, key) == 0) return remap.shown;
  return key;
}

void drawUpDownGlyph(ADMDrawerRef drawer, int32_t right, int32_t y) {
  const int32_t up = right - 15, down = right - 5;
  line(drawer, up, y + 5, up, y + 12);
  line(drawer, up, y + 5, up - 2, y + 7);
  line(drawer, up, y + 5, up + 2, y + 7);
  line(drawer, down, y + 5, down, y + 12);
  line(drawer, down, y + 12, down - 2, y + 10);
  line(drawer, down, y + 12, down + 2, y + 10);
}

void drawLeftRightGlyph(ADMDrawerRef drawer, int32_t right, int32_t y) {
  line(drawer, right - 18, y + 9, right - 12, y + 9);
  line(drawer, right - 18, y + 9, right - 16, y + 7);
  line(drawer, right - 18, y + 9, right - 16, y + 11);
  line(drawer, right - 8, y + 9, right - 2, y + 9);
  line(drawer, right - 2, y + 9, right - 4, y + 7);
  line(drawer, right - 2, y + 9, right - 4, y + 11);
}

void drawGuidletTitle(ADMDrawerRef drawer, const GuidletState& state) {
  const ADMRect bounds = beginDrawing(drawer);
  if (state.tool <= 0) return;
  const size_t first = helpPageIndex(state.tool, 0);
  if (first >= helpPages().size()) return;
  admDrawerSuite->SetFont(drawer, kBoldFont);
  const ADMPoint baseline{bounds.left, bounds.bottom - kTitleBaselineLift};
  admDrawerSuite->DrawText(drawer, helpPages()[first][0].c_str(), &baseline);
}

void drawGuidletIntro(ADMDrawerRef drawer, const GuidletState& state) {
  const ADMRect bounds = beginDrawing(drawer);
  if (state.tool != 0) return;
  admDrawerSuite->DrawTextInABox(drawer, &bounds, kIntroText);
}

void drawHelpPage(ADMDrawerRef drawer, GuidletState& state, uint32_t keyColour) {
  const ADMRect bounds = beginDrawing(drawer);
  if (state.tool == 0) return;
  // A tool above the table has no count to compare with; its page is missing anyway.
  if (state.tool >= 1 && state.tool <= kHighestTool &&
      state.state > helpPageCounts[static_cast<size_t>(state.tool)])
    state.state = 0;
  const HelpPage* page = pageOf(state.tool, state.state);
  if (page == nullptr) return;
  if (state.state == 0) {
    admDrawerSuite->DrawTextInABox(drawer, &bounds, (*page)[1].c_str());
    return;
  }
  admDrawerSuite->SetFont(drawer, kItalicFont);
  admDrawerSuite->DrawTextInABox(drawer, &bounds, (*page)[1].c_str());
  admDrawerSuite->SetFont(drawer, kPaletteFont);

  int32_t width = kMinKeyColumn;
  for (size_t k = 2; k < page->size(); k += 2)
    width = std::max(width, admDrawerSuite->GetTextWidth(drawer, (*page)[k].c_str()) + 1);

  int32_t y = bounds.top + kFirstRowOffset;
  for (size_t k = 2; k < page->size(); k += 2, y += kRowPitch) {
    const std::string& key = (*page)[k];
    const ADMRect keyRect{bounds.left, y, bounds.left + width, y + kRowHeight};
    admDrawerSuite->SetADMColor(drawer, static_cast<int32_t>(keyColour));
    if (key == kUpDown) drawUpDownGlyph(drawer, keyRect.right, y);
    else if (key == kLeftRight) drawLeftRightGlyph(drawer, keyRect.right, y);
    else
      admDrawerSuite->DrawTextRight(drawer, shownKey(key.c_str(), state.prefs.keyboardLayout),
                                    &keyRect);
    admDrawerSuite->SetADMColor(drawer, kThemeText);
    const ADMRect actionRect{keyRect.right + kActionGap, y, bounds.right, y + kRowHeight};
    admDrawerSuite->DrawTextLeft(drawer, (*page)[k + 1].c_str(), &actionRect);
  }
}

}  // namespace guidlet
