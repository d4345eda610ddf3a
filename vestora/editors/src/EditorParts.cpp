/*
 * Gives the editors their common helpers for readouts, dialogs, snapping and the centre box. Most
 * of them go through callbacks in one shared EditorEnvironment and fall back to a plain result
 * when a callback is not set.
 */
#include "vestora/editors/EditorParts.h"

#include <cstdio>

#include "plugin_base/ProductSuites.h"
#include "vestora/editors/Widgets.h"

namespace vestora {

namespace {
constexpr double kBoxHalfPixels = 8, kBoxLineWidth = 3;
constexpr int32_t kCancelItem = 2;
constexpr HostRGBColor kBoxFill{65535, 65535, 65535};
}  // namespace

// The object is created at the first call and shared by all callers, so a callback set through the
// reference serves every editor.
EditorEnvironment& editorEnvironment() {
  static EditorEnvironment environment;
  return environment;
}

void sendEditorKeyHints(uint8_t state) {
  if (const auto& hints = editorEnvironment().keyHints) hints(state);
}

// Without a formatter, or when it returns an empty text, 12.5 becomes "12.50 pt".
std::string lengthText(double points) {
  if (const auto& format = editorEnvironment().formatLength) {
    std::string text = format(points);
    if (!text.empty()) return text;
  }
  char text[48];
  std::snprintf(text, sizeof text, "%.2f pt", points);
  return text;
}

// Without a dialog callback the answer is the cancel item, so callers that test for 1 change
// nothing.
int32_t runEditorDialog(const ValueDialogRequest& request, EffectEditState& edit) {
  const auto& run = editorEnvironment().runDialog;
  return run ? run(request, edit) : kCancelItem;
}

bool rulersGrowDown() {
  const auto& down = editorEnvironment().rulersGrowDown;
  return down && down();
}

void editorAlert(const char* text) {
  if (const auto& alert = editorEnvironment().alert) alert(text);
}

HostRealPoint snapDragPoint(const HostRealPoint& point, const char* control) {
  HostRealPoint snapped = point;
  const auto& track = editorEnvironment().trackSnap;
  // The callback may have written to snapped and still return false; the original point is
  // returned then.
  return track && track(point, control, snapped) ? snapped : point;
}

void clearSnapFeedback() { snapDragPoint({kHostSnapFarPoint, kHostSnapFarPoint}, kFarSnapControl); }

void setSnapLine(const HostRealPoint& origin, double degrees) {
  const HostSnapConstraint line{origin, degrees};
  if (const auto& lines = editorEnvironment().snapLines) lines(&line, 1);
}

void clearSnapLine() {
  if (const auto& lines = editorEnvironment().snapLines) lines(nullptr, 0);
}

void drawCentreBox(HostAnnotatorDrawer drawer, const HostRealPoint& centre,
                   const EffectEditState& edit) {
  const double s = edit.annotationScale;
  HostRGBColor annotation{};
  // The drawer's colour is saved because the white fill replaces it. The frame, and whatever the
  // editor draws afterwards, needs the annotation colour again.
  sAIAnnotatorDrawer->GetColor(drawer, &annotation);
  const HostViewPoint c = toView(centre);
  sAIAnnotatorDrawer->SetColor(drawer, &kBoxFill);
  drawSquare(drawer, c, kBoxHalfPixels * s, true);
  sAIAnnotatorDrawer->SetColor(drawer, &annotation);
  sAIAnnotatorDrawer->SetLineWidth(drawer, kBoxLineWidth * s);
  drawSquare(drawer, c, kBoxHalfPixels * s, false);
}

}  // namespace vestora
