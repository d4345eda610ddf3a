// The pan pad (item 52) and the zoom field (item 54), which move the document view, and
// their arithmetic.
#include "OutputPreviewDialog_p.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace huefinder {

// Packs the state into one word for the item's user data: step from bit 16 up, horizontal in bits
// 8 to 15, vertical in the low byte. Going through uint8_t stops a -1 from filling the higher
// bits: step 10, horizontal -1, vertical 1 gives 0x000AFF01.
uint32_t packPanState(const PanState& s) {
  const auto byte = [](int32_t v) { return static_cast<uint32_t>(static_cast<uint8_t>(v)); };
  return (static_cast<uint32_t>(s.step) << 16) | (byte(s.horizontal) << 8) | byte(s.vertical);
}

// The casts to int8_t restore the sign, so 0xFF reads as -1 again. The step survives only if it
// fits in 16 bits.
PanState unpackPanState(uint32_t word) {
  return {static_cast<int32_t>(word >> 16), static_cast<int8_t>((word >> 8) & 0xFF),
          static_cast<int8_t>(word & 0xFF)};
}

// Splits the extent into thirds, multiplying instead of dividing to avoid rounding. With an extent
// of 90, positions up to 29 give -1, 30 to 59 give 0, and 60 on give 1.
int32_t panDirection(int32_t position, int32_t extent) {
  if (extent <= 0) return 0;
  if (position * 3 < extent) return -1;
  if (position * 3 >= extent * 2) return 1;
  return 0;
}

// Shift wins when both keys are held.
int32_t panStep(bool control, bool shift) { return shift ? 40 : control ? 20 : 10; }

// Dividing by the zoom keeps the movement on screen even: step 20 at zoom 2 moves 10 document
// units. The vertical sign flips because item coordinates grow downwards and the view's upwards.
void panDelta(const PanState& s, double divisor, double& dx, double& dy) {
  const double step = divisor > 0 ? s.step / divisor : s.step;
  dx = s.horizontal * step;
  dy = -s.vertical * step;
}

// The nine pictures form a 3 by 3 grid numbered row by row: up and left is 16255, the centre
// 16259, down and right 16263.
int32_t panPicture(const PanState& s) { return 16259 + 3 * s.vertical + s.horizontal; }

double fitZoomPercent(double viewWidth, double viewHeight, double zoom, double width, double height,
                      double scale) {
  if (!(width > 0) || !(height > 0) || !(scale > 0)) return 100;
  // View size times zoom is its size on screen, and the tighter direction decides. An 800 by 500
  // view at zoom 1 with a 300 by 300 board gives 1.666.
  const double fit = (std::min)(viewWidth * zoom / width, viewHeight * zoom / height);
  // Rounded down to a whole percent so the board never overshoots the view: 1.666 becomes 166,
  // which is then divided by the document scale.
  return std::floor(fit * 100) / 100 * 100 / scale;
}

// Returns the number counted from 1, or 0 when no artboard is named. "Artboard 3" gives 3;
// "Artboard 0" and other text give 0. Characters outside ASCII become '?', so they cannot match
// the word.
int32_t artboardOfZoomText(const std::u16string& text) {
  std::string narrow;
  for (char16_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
  int32_t n = 0;
  if (std::sscanf(narrow.c_str(), "Artboard %d", &n) != 1) return 0;
  return n > 0 ? n : 0;
}

}  // namespace huefinder

namespace huefinder::opdialog {

SOutputPreview* dialogOwner(ADMItemRef item) { return ownerOf(admItemSuite->GetDialog(item)); }

namespace {

void scrollView(const PanState& s, double divisor) {
  if (sAIDocumentView == nullptr || (s.horizontal == 0 && s.vertical == 0)) return;
  double dx = 0, dy = 0;
  panDelta(s, divisor, dx, dy);
  const HostRealPoint delta{dx, dy};
  sAIDocumentView->DocumentViewScrollDelta(frontView(), &delta);
}

}  // namespace

double viewZoom() {
  double zoom = 1;
  if (sAIDocumentView == nullptr || sAIDocumentView->GetDocumentViewZoom(frontView(), &zoom) != 0 ||
      !(zoom > 0))
    return 1;
  return zoom;
}

namespace {

// Reads the state afresh on each tick, which is how trackPanControl steers a running timer: a drag
// stores a new direction, and releasing the button stores zeros, which makes this return false.
ADMBoolean panTimer(ADMItemRef item, ADMTimerRef) {
  const PanState s = unpackPanState(static_cast<uint32_t>(admItemSuite->GetUserData(item)));
  if (s.horizontal == 0 && s.vertical == 0) return false;
  AppContextScope scope(context().self);
  scrollView(s, viewZoom());
  return true;
}

}  // namespace

void drawPanControl(ADMItemRef item, ADMDrawerRef drawer) {
  const PanState s = unpackPanState(static_cast<uint32_t>(admItemSuite->GetUserData(item)));
  const ADMPoint at{0, 0};
  admDrawerSuite->DrawResPicture(drawer, context().self, panPicture(s), &at);
}

// The item's user data is the only state shared with the drawing and the timer, so each change
// ends up there.
ADMBoolean trackPanControl(ADMItemRef item, ADMTrackerRef tracker) {
  const int32_t action = admTrackerSuite->GetAction(tracker);
  if (action != kButtonDown && action != kMouseMovedDown && action != kButtonUp) return false;
  uint32_t word = static_cast<uint32_t>(admItemSuite->GetUserData(item));
  PanState s = unpackPanState(word);
  if (action == kButtonUp) {
    s.horizontal = s.vertical = 0;
  } else {
    ADMRect r{};
    admItemSuite->GetLocalRect(item, &r);
    ADMPoint at{};
    admTrackerSuite->GetPoint(tracker, &at);
    // A press always sets the direction. A drag does so only inside the item; outside it the last
    // direction stays and the panning goes on.
    if (action == kButtonDown ||
        (at.h >= r.left && at.h < r.right && at.v >= r.top && at.v < r.bottom)) {
      s.horizontal = panDirection(at.h - r.left, r.right - r.left);
      s.vertical = panDirection(at.v - r.top, r.bottom - r.top);
    }
    if (action == kButtonDown) {
      // Modifiers are read at the press alone, so the step stays the same for the whole drag.
      const uint32_t mods = admTrackerSuite->GetModifiers(tracker);
      s.step = panStep((mods & kControlKey) != 0, (mods & kShiftKey) != 0);
      AppContextScope scope(context().self);
      // Scrolls once right away, so that even a short click moves the view before the timer's
      // first tick.
      scrollView(s, documentScale());
      constexpr uint32_t kAbortMask = 0x60002;
      admItemSuite->CreateTimer(item, 100, kAbortMask, panTimer, nullptr, 0);
    }
  }
  const uint32_t next = packPanState(s);
  // Storing and repainting only on a change spares a redraw for each mouse move within the same
  // third.
  if (next != word) {
    admItemSuite->SetUserData(item, static_cast<intptr_t>(next));
    admItemSuite->Invalidate(item);
  }
  return true;
}

// A number typed keeps the dialog manager's reading; any other text fits an artboard (the
// one named, else the active one) into the view.
ADMBoolean parseZoomText(ADMItemRef item, const char* text, float* value) {
  // Done first so that `value` has the default reading on every early return below.
  const ADMBoolean read = admItemSuite->DefaultTextToFloat(item, text, value);
  if (text != nullptr && text[0] >= '0' && text[0] <= '9') return read;
  AppContextScope scope(context().self);
  std::u16string wide;
  for (const char* c = text; c != nullptr && *c != 0; ++c)
    wide += static_cast<char16_t>(static_cast<unsigned char>(*c));
  HostArtboardList list = nullptr;
  if (sAIArtboard == nullptr || sAIDocumentView == nullptr ||
      sAIArtboard->GetArtboardList(&list) != 0)
    return read;
  // Names count from 1 and the list from 0. Text that names no artboard gives -1, and that, like a
  // number past the count, falls back to the active artboard.
  int32_t index = artboardOfZoomText(wide) - 1;
  int32_t count = 0;
  sAIArtboard->GetCount(list, &count);
  if (index < 0 || index >= count) sAIArtboard->GetActive(list, &index);
  HostArtboardProperties props = nullptr;
  HostRealRect board{};
  bool found = false;
  if (sAIArtboard->Init(&props) == 0) {
    found = sAIArtboard->GetArtboardProperties(list, index, &props) == 0 &&
            sAIArtboard->GetPosition(props, &board) == 0;
    sAIArtboard->Dispose(props);
  }
  // Nothing returns between obtaining the list and this call, so it is released whether or not the
  // artboard was found.
  sAIArtboard->ReleaseArtboardList(list);
  if (!found) return read;
  HostDocumentView view = frontView();
  const HostRealPoint centre{(board.left + board.right) / 2, (board.top + board.bottom) / 2};
  sAIDocumentView->SetDocumentViewCenter(view, &centre);
  HostRealRect bounds{};
  sAIDocumentView->GetDocumentViewBounds(view, &bounds);
  // Absolute differences make the sizes independent of which way the axis runs. Only the
  // percentage is handed back here; zoomChanged applies the zoom.
  const double percent = fitZoomPercent(
      std::fabs(bounds.right - bounds.left), std::fabs(bounds.top - bounds.bottom), viewZoom(),
      std::fabs(board.right - board.left), std::fabs(board.top - board.bottom), documentScale());
  *value = static_cast<float>(percent);
  return true;
}

void zoomChanged(ADMDialogRef dialog) {
  ADMItemRef field = itemOf(dialog, opitem::kZoom);
  if (field == nullptr || sAIDocumentView == nullptr) return;
  // Undoes the division by document scale in fitZoomPercent: 150 percent at scale 2 becomes a view
  // zoom of 3.
  const double zoom = admItemSuite->GetFloatValue(field) * 0.01 * documentScale();
  if (zoom != viewZoom()) {
    std::printf("setUserVisibleZoom: %g\n", zoom);
    std::fflush(stdout);
    sAIDocumentView->SetDocumentViewZoom(frontView(), zoom);
  }
  // Runs even when the zoom stays the same, since parseZoomText may have moved the view's centre
  // alone.
  repaintView();
}

}  // namespace huefinder::opdialog
