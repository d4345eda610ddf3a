/*
 * Each poll edits the brush settings in place from the keys held down and returns flags for the
 * values touched. Arrows, brackets and digits act again on each poll while held, whereas X, D and
 * E pass through latches that the caller keeps between polls.
 */
#include "mottlex/brushes/BrushKeys.h"

#include <algorithm>

namespace mottlex {

namespace {

constexpr double kHardnessStep = 5, kMinSize = 1, kMaxSize = 1000;
constexpr int32_t kColourCount = 6;

// A key that acts once per press: true on the poll that first sees it down.
bool pressed(bool& latch, bool down) {
  const bool fresh = down && !latch;
  latch = down;
  return fresh;
}

}  // namespace

BrushKeyChanges pollBrushKeys(BrushSettings& b, BrushKeyLatches& latches, bool moved,
                              bool somethingToPaint, const std::function<bool(int)>& down) {
  namespace k = brushkey;
  BrushKeyChanges c;
  if (!moved) {
    if (down(k::kRight) || down(k::kLeft)) {
      b.hardness =
          std::clamp(b.hardness + (down(k::kRight) ? kHardnessStep : -kHardnessStep), 0.0, 100.0);
      c.hardness = true;
    }
    if (down(k::kUp) || down(k::kDown)) {
      b.noise = std::clamp(b.noise + (down(k::kUp) ? 1 : -1), 0, 100);
      c.noise = true;
    }
  }
  for (int digit = 0; digit <= 9; ++digit)
    if (down(k::kDigit0 + digit)) {
      // Digit 0 gives full opacity and 3 gives 0.3; with several digits held the highest wins,
      // because the loop reaches it last.
      b.opacity = digit == 0 ? 1.0 : digit / 10.0;
      c.opacity = true;
    }
  if (down(k::kCloseBracket) || (moved && down(k::kRight))) {
    b.size = std::min(kMaxSize, b.size + 1);
    c.size = true;
  }
  if (down(k::kOpenBracket) || (moved && down(k::kLeft))) {
    b.size = std::max(kMinSize, b.size - 1);
    c.size = true;
  }
  if (pressed(latches.x, down(k::kX))) {
    b.showData = !b.showData;
    c.readouts = true;
  }
  // Both latches are updated before the test for something to paint, so a key already held when
  // painting becomes possible does not count as a fresh press.
  const bool d = pressed(latches.d, down(k::kD)), e = pressed(latches.e, down(k::kE));
  if (somethingToPaint && d) {
    b.previewDColor = (b.previewDColor + 1) % kColourCount;
    c.colour = true;
  }
  if (somethingToPaint && e) {
    b.previewEColor = (b.previewEColor + 1) % kColourCount;
    c.colour = true;
  }
  return c;
}

}  // namespace mottlex
