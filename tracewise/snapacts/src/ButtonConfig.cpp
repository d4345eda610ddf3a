/*
 * Holds the table of operations and the rules for which buttons the panel shows, in what order,
 * where and when enabled. An operation is known by its index in kOperations, and ButtonRows maps
 * that index to a row or kHidden. The stored text has one unit per operation: completeButtonConfig
 * fills it up, parseButtonConfig turns it into rows and writeButtonConfig turns rows back into
 * text. PanelConfiguration edits the same rows as two lists, the available operations and those on
 * the panel.
 */
#include "tracewise/snapacts/ButtonConfig.h"

#include <algorithm>
#include <numeric>

namespace tracewise::snapacts {

// The position in this table is the operation's number in the stored text and in letterEnabled, so
// reordering entries changes the meaning of both. A 0 as the second item number means there is no
// preferences button.
const std::array<Operation, kLetterCount> kOperations = {{
    {'A', "Guide Through Points", 2, 0, 104, nullptr},
    {'B', "Rectangle At Bounds", 3, 4, 105, "Shift-click to ignore grouping"},
    {'C', "Rectangle At Bounds (Text)", 5, 6, 106, "Shift-click to use bounds of each glyph"},
    {'D', "Shift Art...", 7, 0, 108, nullptr},
    {'E', "Center-Center Objects", 8, 0, 101, "Shift-click to treat entire selection as a group"},
    {'F', "Expand-Expand Appearance", 9, 0, 103, "Shift-click to retain strokes"},
    {'G', "Distribute to Grid...", 10, 0, 102, nullptr},
    {'H', "Align Pattern...", 11, 0, 100,
     "Shift-click to affect patterns in strokes instead of fills"},
    {'I', "Text-Aware Reflect", 12, 0, 109, "Shift-click to reflect across the horizontal axis"},
    {'J', "Scale Justify...", 13, 0, 107, nullptr},
    {'K', "Trim Open Paths", 14, 15, 110, nullptr},
    {'L', "Set Bounding Box Angle...", 16, 0, 111,
     "Shift-click to set the angle back to its previous value"},
    {'M', "Scale Strokes...", 17, 0, 112, nullptr},
}};

// A push button and its preferences button give the same index: items 3 and 4 both answer 1. The
// test against 0 keeps item 0 from matching operations without preferences.
int letterOfItem(int32_t item) {
  for (int k = 0; k < kLetterCount; ++k)
    if (kOperations[k].button == item ||
        (kOperations[k].preferences != 0 && kOperations[k].preferences == item))
      return k;
  return -1;
}

int letterOfFlyout(int32_t flyout) {
  for (int k = 0; k < kLetterCount; ++k)
    if (kOperations[k].flyout == flyout) return k;
  return -1;
}

// A text of 11 units keeps them and takes the default's from position 11 on; a longer one is left
// whole.
std::u16string completeButtonConfig(std::u16string_view stored) {
  std::u16string text(stored);
  if (text.size() < kDefaultConfig.size()) text += kDefaultConfig.substr(text.size());
  return text;
}

ButtonRows parseButtonConfig(std::u16string_view text) {
  std::array<int32_t, kLetterCount> request{};
  std::vector<int> shown;
  for (int k = 0; k < kLetterCount; ++k) {
    request[k] = kHidden;
    if (static_cast<size_t>(k) >= text.size()) continue;
    // The stored text is 8-bit: a unit is read as the signed byte it was written as.
    const int c = static_cast<signed char>(static_cast<unsigned char>(text[k] & 0xFF));
    // Units below 'A' hide the operation, and so do bytes from 0x80 up, which read as negative.
    if (c - 'A' < 0) continue;
    request[k] = c - 'A';
    shown.push_back(k);
  }
  ButtonRows rows;
  rows.fill(kHidden);
  // The panel is not left empty: the first operation is shown instead.
  if (shown.empty()) {
    rows[0] = 0;
    return rows;
  }
  // The units give an order, not final rows: gaps close and equal units keep table order. "DA@A"
  // asks for 3, 0, hidden, 0, which gives operation 1 row 0, operation 3 row 1 and operation 0 row
  // 2.
  std::stable_sort(shown.begin(), shown.end(),
                   [&](int a, int b) { return request[a] < request[b]; });
  for (size_t i = 0; i < shown.size(); ++i) rows[shown[i]] = static_cast<int32_t>(i);
  return rows;
}

std::u16string writeButtonConfig(const ButtonRows& rows) {
  std::u16string text;
  // A hidden operation is written as '@', the unit before 'A', which parseButtonConfig reads back
  // as hidden.
  for (int32_t r : rows) text += static_cast<char16_t>(r == kHidden ? 'A' - 1 : 'A' + r);
  return text;
}

ButtonRows defaultButtonRows() {
  ButtonRows rows;
  std::iota(rows.begin(), rows.end(), 0);
  return rows;
}

int shownCount(const ButtonRows& rows) {
  return static_cast<int>(
      std::count_if(rows.begin(), rows.end(), [](int32_t r) { return r != kHidden; }));
}

// Rows are 27 apart below the banner (16 high when shown) and a 16-pixel margin.
constexpr int32_t kRowPitch = 27, kTopMargin = 16, kButtonHeight = 19;

// With b at 16, row 2 has its top at 2 * 27 + 16 + 16 = 86 and its bottom at 105.
ItemRect pushButtonRect(int32_t row, int32_t b) {
  const int32_t top = row * kRowPitch + b + kTopMargin;
  return {42, top, 198, top + kButtonHeight};
}

ItemRect preferencesButtonRect(int32_t row, int32_t b) {
  const ItemRect push = pushButtonRect(row, b);
  return {205, push.top, 226, push.bottom};
}

// The 39 includes the banner: 13 buttons need 13 * 27 + 39 = 390, or 374 without it.
int32_t panelHeight(const ButtonRows& rows, bool banners) {
  return shownCount(rows) * kRowPitch + 39 - (banners ? 0 : 16);
}

// The cases are indexes into kOperations; the -1 of a failed lookup falls to default and is
// disabled.
bool letterEnabled(int letter, const SelectionFacts& f) {
  switch (letter) {
    case 0:
    case 1:
    case 4:
    case 5:
    case 11: return f.targeted > 0;
    case 2:
    case 8:
    case 9: return f.text;
    case 3: return f.selectedAny;
    case 6: return f.targeted > 1;
    case 7: return f.pattern;
    case 10: return f.open;
    case 12: return f.stroked;
    default: return false;
  }
}

// Upper limits are inclusive: 1 steps by 0.05, 1.2 by 0.1.
double weightIncrementScale(double value) {
  // The display factor for lengths is 1.
  const double v = value;
  if (v <= 0.1) return 0.01;
  if (v <= 1) return 0.05;
  if (v <= 2) return 0.1;
  if (v <= 5) return 0.25;
  if (v <= 10) return 0.5;
  return 1;
}

// ---------------------------------------------------------------- configuration dialog

PanelConfiguration::PanelConfiguration(const ButtonRows& rows) {
  for (int k = 0; k < kLetterCount; ++k)
    if (rows[k] == kHidden) available_.push_back(k);
  // Going row by row puts panel_ in display order, while available_ is in table order.
  for (int32_t i = 0; i < kLetterCount; ++i)
    for (int k = 0; k < kLetterCount; ++k)
      if (rows[k] == i) panel_.push_back(k);
  // The available list starts with its first entry selected.
  markFirstAvailable();
}

// Marked entries go in after the last marked panel entry, or at the end if none is marked. With 5
// marked in available 2, 5, 7 and 1 marked in panel 0, 1, 3, the panel becomes 0, 1, 5, 3.
void PanelConfiguration::add() {
  int last = -1;
  for (size_t i = 0; i < panel_.size(); ++i)
    if (marked(panel_[i])) last = static_cast<int>(i);
  std::vector<int> kept;
  int o = -1, u = -1;
  std::vector<int> moved;
  for (size_t i = 0; i < available_.size(); ++i) {
    const int letter = available_[i];
    if (marked(letter)) {
      moved.push_back(letter);
      o = static_cast<int>(i);
    } else {
      kept.push_back(letter);
      u = static_cast<int>(i);
    }
  }
  int next = -1;
  // The mark passes to the entry after the last one moved, else to the last one staying: moving 5
  // out of 2, 5, 7 marks 7, moving 7 marks 5.
  if (o >= 0) {
    if (static_cast<size_t>(o) + 1 < available_.size()) next = available_[o + 1];
    else if (u >= 0) next = available_[u];
  }
  const auto at = last < 0 ? panel_.end() : panel_.begin() + last + 1;
  panel_.insert(at, moved.begin(), moved.end());
  available_ = kept;
  if (next >= 0) setMark(next, true);
  markFirstAvailable();
}

void PanelConfiguration::markFirstAvailable() {
  if (!available_.empty() && !canAdd()) setMark(available_.front(), true);
}

void PanelConfiguration::remove() {
  if (panel_.empty()) return;
  // With everything marked, the first entry loses its mark and stays, so the panel keeps at least
  // one button.
  if (std::all_of(panel_.begin(), panel_.end(), [&](int l) { return marked(l); }))
    setMark(panel_.front(), false);
  int s = -1, u = -1;
  for (size_t i = 0; i < panel_.size(); ++i) (marked(panel_[i]) ? s : u) = static_cast<int>(i);
  if (s < 0) return;
  int next = -1;
  if (static_cast<size_t>(s) + 1 < panel_.size()) next = panel_[s + 1];
  else if (u >= 0) next = panel_[u];
  std::vector<int> kept;
  for (int letter : panel_) (marked(letter) ? available_ : kept).push_back(letter);
  panel_ = kept;
  // Returned entries were appended, and sorting restores table order.
  std::sort(available_.begin(), available_.end());
  if (next >= 0) setMark(next, true);
}

void PanelConfiguration::up() {
  if (panel_.empty() || marked(panel_.front())) return;
  // Walking from the front moves a marked block as a whole: a, B, C with B and C marked becomes B,
  // a, C and then B, C, a.
  for (size_t i = 1; i < panel_.size(); ++i)
    if (marked(panel_[i])) std::swap(panel_[i], panel_[i - 1]);
}

void PanelConfiguration::down() {
  if (panel_.empty() || marked(panel_.back())) return;
  // Runs from the last but one entry backwards; going forwards would carry a marked entry all the
  // way to the end.
  for (size_t i = panel_.size() - 1; i-- > 0;)
    if (marked(panel_[i])) std::swap(panel_[i], panel_[i + 1]);
}

bool PanelConfiguration::canAdd() const {
  return std::any_of(available_.begin(), available_.end(), [&](int l) { return marked(l); });
}

bool PanelConfiguration::canRemove() const {
  const auto selected =
      std::count_if(panel_.begin(), panel_.end(), [&](int l) { return marked(l); });
  // Stricter than remove itself, which would accept a fully marked list by keeping its first
  // entry.
  return panel_.size() >= 2 && selected > 0 && static_cast<size_t>(selected) < panel_.size();
}

bool PanelConfiguration::canMoveUp() const {
  const bool any = std::any_of(panel_.begin(), panel_.end(), [&](int l) { return marked(l); });
  // Testing any first also keeps front() from being called on an empty list.
  return any && !marked(panel_.front());
}

bool PanelConfiguration::canMoveDown() const {
  const bool any = std::any_of(panel_.begin(), panel_.end(), [&](int l) { return marked(l); });
  return any && !marked(panel_.back());
}

ButtonRows PanelConfiguration::rows() const {
  ButtonRows rows;
  rows.fill(kHidden);
  // The reverse of the constructor: positions in panel_ become consecutive rows from 0, and the
  // rest stay hidden.
  for (size_t i = 0; i < panel_.size(); ++i) rows[panel_[i]] = static_cast<int32_t>(i);
  return rows;
}

}  // namespace tracewise::snapacts
