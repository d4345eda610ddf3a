// What the module's on-canvas tools share, held by the plug-in object: the mapping to the
// front view, the two cursor tips, the key hints, the pointer state of whichever tool is
// selected, the tool circle and the segments the construction tools build. The tool
// framework (tracewise/toolbase/) works on it; each tool keeps its own settings.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/ArtSuites.h"
#include "host/CanvasSuites.h"
#include "host/DocumentTypes.h"

namespace tracewise {

// How long a cursor tip stays after it was last shown: the next cursor event at least this
// long afterwards hides it.
inline constexpr uint32_t kCursorTipLifetimeMs = 1250;

// A short text in a rounded box beside the cursor.
struct CursorTip {
  bool visible = false;
  int32_t stringIndex = -1;  // -1: `text`; otherwise an entry of string list 17000
  std::string text;
  uint32_t shownAt = 0;  // tick count in milliseconds
};

// The circle of the construction tools. A radius of 0 stands for coincident points and -1
// for collinear ones; circles are previewed and created only while 0 < radius <= 8192.
struct ToolCircle {
  HostRealPoint centre{};
  double radius = 0;
  double startAngle = 0;  // radians in [0, 2 pi), from the first picked point
};

// The pointer state of the selected tool (one set, whichever tool is selected).
struct PointerState {
  HostRealPoint current{}, previous{}, mouseDown{};
  HostRealPoint tracked{}, previousTracked{};  // after snapping
  bool moved = false, dragging = false, escCancelled = false;
  int32_t mousePhase = 2;  // 0 down, 1 dragging, 2 button up
  int32_t phase = 0;  // the selected tool's own step
};

struct ToolKeyHints {
  uint8_t tool = 0;
  uint8_t state = 0;
};

// How the host itself draws anchors and handles, which the tools' marks follow (read at
// start-up and whenever the host's preferences change).
struct MarkStyle {
  bool newHandleStyle = true;  // host 22.1 or later: round handles of `anchorSize`
  int32_t anchorSize = 5;  // at least 3
  bool hollowHandles = false;
  bool largeUnselectedAnchors = false, largeSelectedAnchors = false;
  int32_t directionHandleMark = 4;  // older hosts' handle mark type
};

struct ToolState {
  // --- the view of the last annotation message
  bool viewRotationAware = false;
  HostDocumentView currentView = nullptr;
  HostRealRect viewBounds{};  // artwork; top is the larger y
  HostViewRect annotationRect{};  // {0, 0, x, y}: the view point of viewBounds' right-bottom
  // --- cursor tips (tip 1 wins when both are visible) and their colours
  std::array<CursorTip, 2> cursorTips{};
  double tipOpacity = 0.5;
  HostRGBColor tipFillColor{0, 0, 0};
  HostRGBColor tipTextColor{65535, 65535, 65535};
  ToolKeyHints keyHints;
  // --- marks and the banner
  MarkStyle marks;
  HostRGBColor markWhite{65535, 65535, 65535};  // the fill of hollow handle marks
  std::string bannerText;
  std::u16string hintText;
  // --- the selected tool
  PointerState pointer;
  // The toolbox number of the tool that was current before a role of the shared tool
  // selected it (-1: none yet); the next role goes back to it first.
  int32_t toolBeforeSharedTool = -1;
  HostRealPoint firstPoint{}, secondPoint{}, thirdPoint{};
  ToolCircle circle;
  std::vector<HostPathSegment> segments;
  HostArtHandle insertionArt = nullptr;  // below which new art goes in draw-behind mode
  // Milliseconds of the system tick count; tests replace it.
  std::function<uint32_t()> ticks;
};

}  // namespace tracewise
