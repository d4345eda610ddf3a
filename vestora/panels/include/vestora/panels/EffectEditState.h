// The editing state of the Vestora tool, held once by the module and shared by the tool,
// its editors and their widgets: the view's zoom and the annotation scale, the part under
// the pointer, the gesture's phase, the readout, the value slots of the value dialogs and
// the tool's own gesture record (press, sync, latches).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/HostTypes.h"

namespace vestora {

namespace mousephase {
inline constexpr int32_t kPressed = 0, kDragging = 1, kReleasing = 2, kIdle = 3;
}

// Readout kinds: text from the buffer, else an entry of string list 17100.
namespace readoutkind {
inline constexpr int32_t kText = -1, kPickColor = 1, kGuidesOn = 2, kGuidesOff = 3,
                         kClickToTarget = 5, kDragToSync = 6, kSyncEffect = 7;
}
inline constexpr int32_t kReadoutStringList = 17100;
// A readout hides this long after it was last shown.
inline constexpr uint32_t kReadoutLifeMs = 1250;
// No sync target is under the pointer.
inline constexpr int64_t kNoSyncTarget = 99999;

struct EffectEditState {
  // ---- What the editors use ----
  double viewZoom = 1;  // never 0 (0.01 stands for it)
  double viewRotation = 0;  // radians
  double annotationScale = 1;
  int32_t activePart = 0;
  std::array<uint8_t, 6> partHighlight{};
  bool popupListOpen = false;
  int32_t mousePhase = mousephase::kIdle;
  bool dragged = false;
  bool clickArmed = false;
  bool firstDragStep = false;
  HostRealPoint pointOfAction{};
  HostRealPoint hitPoint{};
  std::string readout;  // at most 511 characters
  int32_t readoutKind = readoutkind::kText;
  bool readoutVisible = false;
  uint32_t readoutTicks = 0;
  double dialogValue = 0, dialogValue2 = 0;
  int32_t dialogInteger = 0;
  double rememberedShadowAngle = 0;
  int32_t textPrecision = 2;
  // The undo text of the change the editor made; the release that writes it names the
  // step (a name given mid-drag would make a step of every drag message).
  std::string undoName;
  // The host's snapping tolerance in artwork units (its view pixels over the zoom).
  double snapTolerance = 5;
  // Shift, Alt and Ctrl as the current message has them.
  bool shift = false, alt = false, ctrl = false;
  // The document's scale factor and the host's constrain angle (degrees).
  double documentScale = 1;
  double constrainAngle = 0;
  // Milliseconds of the tick count when the state was last stamped.
  uint32_t now = 0;

  // ---- The tool's own gesture record ----
  bool toolSelected = false;
  HostRealPoint previousPoint{}, currentPoint{}, pressPoint{}, dragPoint{};
  HostRealPoint hoverPoint{}, previousHoverPoint{};
  bool pressedOnEditor = false, pressedOnOtherHandle = false;
  bool syncCandidate = false, pressedOnHandle = false;
  bool targetHint = false;
  bool syncMode = false, syncCancelled = false, dragCancelled = false;
  bool snapToggleAllowed = false, smartGuidesOff = false;
  HostRealPoint syncAnchor{};
  int32_t syncKind = -1;
  std::vector<size_t> syncTargets;
  int64_t nearestSyncTarget = kNoSyncTarget;
  int32_t annotationColorIndex = 0;
  double slowDragDivider = 4;
  int32_t lastEditArtKind = 0;  // 1 group, 2 other art, 0 none since selection

  void showReadout(const std::string& text) {
    readout = text.size() > 511 ? text.substr(0, 511) : text;
    readoutKind = readoutkind::kText;
    readoutVisible = true;
    readoutTicks = now;
  }
  void showReadoutKind(int32_t kind) {
    readoutKind = kind;
    readoutVisible = true;
    readoutTicks = now;
  }
  // Ages the readout so that the next check hides it.
  void ageReadout() { readoutTicks -= kReadoutLifeMs; }
  // Hides the readout once its life has passed; true while it shows.
  bool readoutShows() {
    if (readoutVisible && now - readoutTicks >= kReadoutLifeMs) readoutVisible = false;
    return readoutVisible;
  }
};

}  // namespace vestora
