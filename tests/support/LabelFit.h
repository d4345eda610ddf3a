// The text labels of a window that their layout leaves too small. A one-line label draws
// its text whole only when the text, measured in the label's font, fits its width (else the
// text is cut with an ellipsis); a label at least two lines high wraps a text wider than
// itself, and shows it whole when the wrapped lines fit its height.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "QXDM/Fonts.h"
#include "QXDM/HWNDBased.h"
#include "QXDM/StaticItems.h"
#include "QXDM/WideText.h"

namespace qxtest {

struct CutLabel {
  std::u16string text;
  int32_t needed;  // device pixels: the width, or the height of the wrapped lines
  int32_t width;  // the label's width, or its height when `wrapped`
  bool wrapped = false;
};

// Every shown label below `parent` (child windows of child windows too).
inline void collectCutLabels(HWND parent, std::vector<CutLabel>& out) {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!IsWindowVisible(c)) continue;
    collectCutLabels(c, out);
    auto* label = dynamic_cast<QXDM::QXDMLabel*>(QXDM::objectFromWindow(c));
    if (!label) continue;
    const std::u16string text = QXDM::windowText(c);
    if (text.empty()) continue;
    RECT r{};
    GetClientRect(c, &r);
    const int32_t width = r.right - r.left, height = r.bottom - r.top;
    const int32_t needed = QXDM::measureTextWidth(text.c_str(), label->fontID);
    const TEXTMETRICW font = QXDM::getFontMetrics(label->fontID);
    const int32_t line = font.tmHeight + font.tmExternalLeading;
    if (label->multiLine || (needed > width && height >= 2 * line)) {
      const int32_t lines = QXDM::measureWrappedText(text.c_str(), label->fontID, width);
      if (lines > height) out.push_back({text, lines, height, true});
    } else if (needed > width) {
      out.push_back({text, needed, width});
    }
  }
}

inline std::vector<CutLabel> cutLabels(HWND window) {
  std::vector<CutLabel> out;
  collectCutLabels(window, out);
  return out;
}

inline std::string describe(const std::vector<CutLabel>& cut) {
  std::string s;
  for (const CutLabel& c : cut) {
    s += '"';
    for (char16_t ch : c.text) s += ch < 0x80 ? char(ch) : '?';
    s += "\" needs " + std::to_string(c.needed) + " of " + std::to_string(c.width) +
         (c.wrapped ? " pixels high; " : " pixels wide; ");
  }
  return s;
}

}  // namespace qxtest
