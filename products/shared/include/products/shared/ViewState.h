// Lengths in the user's units, ruler and view coordinates, zoom-step rounding, on-canvas
// readout labels and short-lived readout slots, key hints for the shortcut-help panel,
// the scratch block and the plug-in's random numbers. The values these routines keep
// live in ViewState, which a product's plug-in object holds (one per module).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/ArtSuites.h"
#include "host/CanvasSuites.h"
#include "host/HostAppSuites.h"
#include "plugin_base/HostNames.h"

namespace qxshared {

// Unit codes of numeric edit items.
namespace unit {
inline constexpr int32_t kPoints = 1, kInches = 2, kMillimeters = 3, kCentimeters = 4, kPicas = 5,
                         kQ = 8, kPixels = 10, kFeetInches = 13, kMeters = 14, kYards = 15,
                         kFeet = 16;
}

// The notifier of the shortcut-help panel and the record sent with it.
inline constexpr const char* kToolKeysShowNotifier = pluginbase::suitenotifier::kToolKeysShow;
struct KeyHints {
  uint8_t tool = 0;
  uint8_t state = 0;
};

// A short-lived readout of a tool: a value shown until 1250 ms after it was set.
struct ReadoutSlot {
  int32_t value = 0;
  bool active = false;
  uint32_t stamp = 0;  // tick count in milliseconds
};
inline constexpr uint32_t kReadoutLifetimeMs = 1250;

struct ViewState {
  double cachedViewZoom = 1;
  HostDocumentView currentView = nullptr;
  HostViewRect currentViewRect{};
  HostRealPoint scrollReferencePoint{};
  HostViewPoint lastReferenceViewPoint{};
  int32_t rulersOnArtboard = 0;
  int32_t rulerIn4thQuad = 1;  // the host preference "isRulerIn4thQuad"
  bool usesNewerViewSuites = false;
  double imageScaleFactor = 1;
  HostRGBColor labelFillColor{0x3333, 0x3333, 0x3333};
  HostRGBColor labelTextColor{0xFFFF, 0xFFFF, 0xFFFF};
  double labelOpacity = 0.75;
  std::string readoutText;
  std::string secondReadoutText;
  ReadoutSlot readoutSlots[2];
  KeyHints keyHints;
  std::u16string preferenceHint;
  void* scratchBlock = nullptr;
  size_t scratchSize = 0;
  uint32_t randomState[4] = {123456789, 987654321, 43219876, 6543217};
  char decimalSeparator = '.';
};

// Whether the host's version is above 25.2 (view suite 15 then).
bool hostUsesNewerViewSuites(int32_t major, int32_t minor);
// The annotation scale of a dialog-manager UI scale K.
double imageScaleFactorOf(double uiScale);

double toPointsByUnit(double value, int32_t unitCode);
double fromPointsByUnit(double value, int32_t unitCode);
int32_t getRulerUnits();
// The active artboard's ruler origin and its rectangle; false when the host cannot give them.
bool activeArtboard(HostRealPoint& origin, HostRealRect& bounds);
// Whether the host has a document open.
bool documentOpen();
// The tool message's cursor point, snapped by the host's cursor snapping when a document
// view exists.
HostRealPoint snapPoint(const ViewState& state, const HostToolMessage& message);
// Rounds a length in points to a step of the ruler units that suits the zoom.
double roundToViewStep(const ViewState& state, double points);
// The point on the way from `start` toward `point` at their distance rounded to the
// view step.
HostRealPoint snapPointToRoundedDistance(const ViewState& state, const HostRealPoint& start,
                                         const HostRealPoint& point);
void toRulerCoordinates(const ViewState& state, double& x, double& y);
void fromRulerCoordinates(const ViewState& state, double& x, double& y);
double getViewRotationRadians(const ViewState& state);
void updateCachedViewZoom(ViewState& state);
HostViewRect artRectToViewRect(const ViewState& state, const HostRealRect& rect);
HostViewRect getViewRect(const ViewState& state, HostDocumentView view);
void invalidateView(ViewState& state);
void refreshViewIfScrolled(ViewState& state);

// Draws a rounded label with a text at a view point. `text` is the string to show (the
// caller takes it from a string list or from the readout texts).
void drawAnnotationLabel(const ViewState& state, HostAnnotatorDrawer drawer,
                         const HostViewPoint& anchor, const std::string& text);
void setDrawerRGBColor(HostAnnotatorDrawer drawer, const double rgb[3]);

void setFeedbackSlot(ViewState& state, int32_t value, bool slotB, uint32_t now);
void expireFeedbackSlot(ViewState& state, bool slotB);
void invalidateFeedbackPoints(ViewState& state, const HostRealPoint& a, const HostRealPoint& b,
                              uint32_t now);

HostErr sendToolKeysShow(ViewState& state, uint8_t tool, uint8_t hintState);
void setPreferenceHintDefault(ViewState& state);

// A grow-only buffer of at least `size` bytes, or null when the host refuses (the old
// block is kept).
void* getScratchBlock(ViewState& state, size_t size);
void releaseScratchBlock(ViewState& state);
uint32_t nextRandom32(ViewState& state);

// Small routines.
double distanceToRect(const HostRealPoint& p, const HostRealRect& r);
HostRealRect inflateRect(const HostRealRect& r, double distance);
void appendDegreeSign(std::string& text);

}  // namespace qxshared
