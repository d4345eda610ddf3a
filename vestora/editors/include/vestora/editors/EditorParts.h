// What every on-canvas editor uses beside its widgets: the cursors its parts show, the
// key hints it announces, its value dialogs, and the centre box it draws. The module
// connects the hints and dialogs when it installs the editors (EditorEnvironment).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/CanvasSuites.h"
#include "host/ToolSuites.h"
#include "vestora/panels/EffectEditState.h"

namespace vestora {

namespace editorcursor {
inline constexpr int32_t kCrosshair = 16021, kMove = 16022, kFinger = 16024, kCompass = 16029;
}

// The value dialogs the editors run (layout resources).
namespace editordialog {
inline constexpr int32_t kSingleValue = 16006, kDropShadowOffset = 16007,
                         kGaussianBlurRadius = 16008, kCornerPosition = 16009,
                         kTransformScaling = 16010;
}

// What a value dialog shows: its layout, title, the field's name ("Blur") and limits, and
// the kind of value (the single-value dialog's variants). The value goes in and comes out
// through the edit state's first dialog value (the integer slot for integers).
struct ValueDialogRequest {
  // `point`: two ruler coordinates (the corner dialog), limited by the document's bounds.
  // `offset`: x and y in the ruler units within the limits, with their distance and angle
  // beside them, each pair following the other (the offset dialog). `scaling`: two
  // percentages within the limits (the Transform's scaling dialog). Both pass their values
  // through the edit state's two dialog values.
  enum class Kind { integer, angle, percent, length, pixels, point, offset, scaling };
  int32_t layout = editordialog::kSingleValue;
  const char* title = "";
  const char* name = "";
  double minimum = 0, maximum = 0;
  Kind kind = Kind::length;
  // Decimal places of the lengths (-1: the text precision) and of the offset's angle.
  int32_t precision = -1, anglePrecision = 2;
};

struct EditorEnvironment {
  // Broadcasts the Vestora tool's key hints {14, state}.
  std::function<void(uint8_t state)> keyHints;
  // Runs a value dialog over the edit state's value slots; the item that closed it (1 OK).
  std::function<int32_t(const ValueDialogRequest& request, EffectEditState& edit)> runDialog;
  // The preference "OffsetByXY": offsets read out as x and y (else distance and angle).
  bool* offsetByXY = nullptr;
  // Artwork coordinates to the rulers' (origin and direction) and back.
  std::function<void(double&x, double&y)> toRuler, fromRuler;
  // A length as the user sees it: in the ruler units, as the main panel's fields show it.
  std::function<std::string(double points)> formatLength;
  // True when the rulers' y grows downward (the host preference "isRulerIn4thQuad").
  std::function<bool()> rulersGrowDown;
  // The dialog manager's error alert (a refused numeric entry says why).
  std::function<void(const char* text)> alert;
  // The host's cursor snapping of a point for the current view and message, with its
  // control letters; false (the point left as it is) without it.
  std::function<bool(const HostRealPoint& point, const char* control, HostRealPoint& snapped)>
      trackSnap;
  // The custom snapping lines: set one (through a point, at an angle in degrees) or none.
  std::function<void(const HostSnapConstraint* lines, int32_t count)> snapLines;
  // Sets the tool's cursor while a drag goes on (a turn's cursor follows its direction).
  std::function<void(int32_t cursor)> setCursor;
};
EditorEnvironment& editorEnvironment();

void sendEditorKeyHints(uint8_t state);
// The length in the ruler units ("12.5 pt" without a way to format them).
std::string lengthText(double points);
// 2 (Cancel) when the module runs no dialogs.
int32_t runEditorDialog(const ValueDialogRequest& request, EffectEditState& edit);
bool rulersGrowDown();
void editorAlert(const char* text);
// The point snapped by the host's smart guides with the control letters; the point itself
// without them.
HostRealPoint snapDragPoint(const HostRealPoint& point, const char* control);
// Tracks a point far off the page, so that no snapping feedback stays on screen.
void clearSnapFeedback();
// One custom snapping line through the point at the angle (degrees), or none.
void setSnapLine(const HostRealPoint& origin, double degrees);
void clearSnapLine();
// The control letters of the editors' snapped drags: anchors, bounds, guides, outlines and
// the rest the host knows; and the far point's.
inline constexpr const char* kDragSnapControl = "ATFGPLM v i o f";
inline constexpr const char* kFarSnapControl = "AP v i o";
// The centre box of every editor: a white square of half-side 8 view pixels, outlined in
// the annotation colour.
void drawCentreBox(HostAnnotatorDrawer drawer, const HostRealPoint& centre,
                   const EffectEditState& edit);

}  // namespace vestora
