// The SnapActs panel's thirteen operations (letters A to M), which of them the panel shows
// in which order, the stored form of that choice, the panel's geometry and the rule that
// enables each button. No host code: the panel and its dialogs build on this.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tracewise::snapacts {

inline constexpr int kLetterCount = 13;
inline constexpr int kHidden = -1;
// One row per letter: the row (0 the top) at which its button stands, or kHidden.
using ButtonRows = std::array<int32_t, kLetterCount>;

// What the panel knows of each operation.
struct Operation {
  char letter;
  const char* label;  // button text and flyout text
  int32_t button;  // the push button's item id
  int32_t preferences;  // the preferences button's id, 0 for none
  int32_t flyout;  // the flyout menu's item id
  const char* tip;  // the push button's tip, or nullptr (K's follows its setting)
};
extern const std::array<Operation, kLetterCount> kOperations;
// The letter index of a button id (push or preferences button) or of a flyout id; -1 for
// none.
int letterOfItem(int32_t item);
int letterOfFlyout(int32_t flyout);

inline constexpr std::u16string_view kDefaultConfig = u"ABCDEFGHIJKLM";
// A stored text shorter than thirteen characters, completed from the default's characters
// from its length on (older values keep the letters they did not know at their defaults).
std::u16string completeButtonConfig(std::u16string_view stored);
// The rows a text asks for: character k (a signed byte) minus 'A' is letter k's requested
// row, below 0 hiding it; a letter beyond the text is hidden, characters after the
// thirteenth are ignored. The shown letters take rows 0..n-1 by request, ties by letter;
// when none is shown, A alone is.
ButtonRows parseButtonConfig(std::u16string_view text);
// The stored form: 'A' + row per letter, '@' for a hidden one; always thirteen characters.
std::u16string writeButtonConfig(const ButtonRows& rows);
ButtonRows defaultButtonRows();
int shownCount(const ButtonRows& rows);

// ---- geometry: b is 16 with the banner shown, else 0.
struct ItemRect {
  int32_t left, top, right, bottom;
};
ItemRect pushButtonRect(int32_t row, int32_t b);
ItemRect preferencesButtonRect(int32_t row, int32_t b);
int32_t panelHeight(const ButtonRows& rows, bool banners);

// ---- which buttons can apply, from what the state walk found.
struct SelectionFacts {
  size_t targeted = 0;  // targeted art
  bool selectedAny = false;  // the selected-object list is not empty
  bool stroked = false, open = false, pattern = false, text = false;
};
bool letterEnabled(int letter, const SelectionFacts& facts);

// The spin step of a stroke weight in points: finer steps for thinner weights.
double weightIncrementScale(double value);

// ---- the configuration dialog's model: the letters off and on the panel, the marks of
// the selected entries, and the four buttons' moves.
class PanelConfiguration {
 public:
  explicit PanelConfiguration(const ButtonRows& rows);
  const std::vector<int>& available() const { return available_; }
  const std::vector<int>& panel() const { return panel_; }
  bool marked(int letter) const { return marks_[static_cast<size_t>(letter)]; }
  void setMark(int letter, bool on) { marks_[static_cast<size_t>(letter)] = on; }
  // Add: the marked available letters go below the last marked panel letter (at the end
  // when none is marked), in their list order; the available entry after the last moved
  // one (else the last one left before it) becomes marked.
  void add();
  // Remove: the marked panel letters go back to the available list (sorted); when all are
  // marked the first stays. The panel entry after the last marked one (else the last
  // unmarked one) becomes marked.
  void remove();
  // Up and Down move every marked block one place, unless the block touches the end.
  void up();
  void down();
  bool canAdd() const;
  bool canRemove() const;
  bool canMoveUp() const;
  bool canMoveDown() const;
  ButtonRows rows() const;

 private:
  // A refilled available list with nothing selected selects its first entry.
  void markFirstAvailable();
  std::vector<int> available_, panel_;
  std::array<bool, kLetterCount> marks_{};
};

}  // namespace tracewise::snapacts
