// The on-canvas machinery every tool of the module shares: the mapping to the front view,
// cursor snapping, lines, cubics and circles drawn clipped to the view (the host answers
// -32768 or 32767 for view coordinates out of its range), the two cursor tips and the key
// hints. All of it works on the plug-in object's ToolState.
//
// Sections: pixels and clipping (no host); the view; drawing; tips and hints.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/CanvasSuites.h"
#include "host/HostAppSuites.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

// ---------------------------------------------------------------- pixels and clipping

// The view coordinates the host gives a point outside its range.
inline constexpr int32_t kViewOverflowLow = -32768, kViewOverflowHigh = 32767;
// Circles whose view rectangle stays within this are drawn as ellipses; larger ones as
// chords (the host's ellipse needs its rectangle well inside the coordinate range).
inline constexpr int32_t kEllipseViewLimit = 16384;
// Chords of a circle too large for an ellipse: steps of 0.2 degrees.
inline constexpr int kCircleChords = 1800;

// An on-canvas distance of k pixels at the UI scale: trunc(k * uiScale), each term on its
// own.
int32_t scaledPixels(double k, double uiScale);

// Cohen-Sutherland outcode of a point against an artwork rectangle (top the larger y):
// 1 above top, 2 below bottom, 4 right of right, 8 left of left.
int rectOutcode(const HostRealPoint& p, const HostRealRect& rect);
// Clips the segment a-b in place; false when it lies wholly outside.
bool clipLineToRect(HostRealPoint& a, HostRealPoint& b, const HostRealRect& rect);

// The chords of a circle too large for an ellipse, as artwork points: from (cx + r, cy)
// round in 1800 steps, only those whose start or end lies inside `viewBounds`.
void forEachVisibleCircleChord(
    const HostRealPoint& centre, double radius, const HostRealRect& viewBounds,
    const std::function<void(const HostRealPoint&, const HostRealPoint&)>& chord);

// The stretches of such a circle that meet `viewBounds`, as chords no farther than
// `maxDeviation` (artwork units) from the circle: each of the 1800 steps whose arc's box
// meets the view is divided finely enough and its pieces whose boxes meet the view are
// given, so that a view much shorter than one step (a huge circle at a high zoom) still
// shows its stretch of the circle.
void forEachCircleArcInView(
    const HostRealPoint& centre, double radius, const HostRealRect& viewBounds, double maxDeviation,
    const std::function<void(const HostRealPoint&, const HostRealPoint&)>& chord);
// Whether a view point carries the host's out-of-range value.
bool viewPointOverflows(const HostViewPoint& p);

// A cubic drawn in view pixels: straight when both handles are retracted, nothing when
// all four points are one, halved at t = 0.5 until its view points are all in range.
// `toView` converts artwork points; `line` and `cubic` draw. Nothing when the control
// box misses `viewBounds`.
struct CubicDrawing {
  std::function<HostViewPoint(const HostRealPoint&)> toView;
  std::function<void(const HostRealPoint&, const HostRealPoint&)> line;  // artwork points
  std::function<void(const HostViewPoint (&)[4])> cubic;
};
void drawClippedCubic(const HostRealPoint (&p)[4], const HostRealRect& viewBounds,
                      const CubicDrawing& drawing);

// The ring that marks a point the tools snap onto or join at: 8 pixels round `centre` at the
// UI scale, its line 3 pixels wide, in the drawer's colour; the line width 1 again after.
void drawPointRing(HostAnnotatorDrawer drawer, const HostViewPoint& centre, double uiScale);

// ---------------------------------------------------------------- the view

// The front view, its bounds and annotation rectangle; currentView null without a document.
void updateViewMapping(TracewiseNeoPlugin& plugin, HostDocumentView view);
void invalidateAnnotations(TracewiseNeoPlugin& plugin);
// A document opened or another view became active: the tools take the front view and its
// mapping before the tools' own steps (installed ahead of the tools).
void installViewRefresh(TracewiseNeoPlugin& plugin);
// The tools' answer to their annotator's invalidate message: the mapping of the message's
// view, its annotation rectangle invalidated.
void answerAnnotatorInvalidate(TracewiseNeoPlugin& plugin, const HostAnnotatorMessage& message);
// Turns the annotator of that name on or off.
void setAnnotatorActive(const TracewiseNeoPlugin& plugin, const char* name, bool on);
// Artwork to the current view's pixels (turning with the view on hosts that turn views).
HostViewPoint artworkToView(const TracewiseNeoPlugin& plugin, const HostRealPoint& p);
// The view rectangle of a circle about `c`: in a turned view, from the four points of the
// circle that the view shows at its extremes.
HostViewRect circleViewRect(const TracewiseNeoPlugin& plugin, const HostRealPoint& c, double r);
// The current view's zoom, 1 when there is none.
double currentViewZoom(const TracewiseNeoPlugin& plugin);
// The message's cursor snapped by the host with a tool's control string (unsnapped
// without a view).
HostRealPoint snapCursor(const HostToolMessage& message, const char* control);
// The snap control string of most tools.
inline constexpr const char* kDefaultSnapControl = "ATFGPLMXYZ v i o";

// ---------------------------------------------------------------- drawing

void drawAnnotationLine(const TracewiseNeoPlugin& plugin, HostAnnotatorDrawer drawer,
                        HostRealPoint a, HostRealPoint b);
void drawBezierSegmentAnnotation(const TracewiseNeoPlugin& plugin, HostAnnotatorDrawer drawer,
                                 const HostRealPoint (&p)[4]);
void drawCircleAnnotation(const TracewiseNeoPlugin& plugin, HostAnnotatorDrawer drawer,
                          const HostRealPoint& centre, double radius);
// Invalidates the view square around a circle, grown by 6 pixels (the stroke and marks);
// nothing for radius 0.
void invalidateCircleSquare(const TracewiseNeoPlugin& plugin, const HostRealPoint& centre,
                            double radius);
// The colour previews take when the host answers no layer colour: its first layer colour.
inline constexpr HostRGBColor kLayerPreviewColor{0x4F4F, 0x8080, 0xFFFF};
// The colour the host gives the current layer, and the layer of `art` (the current layer's
// when `art` is null), as the previews of new art draw in it.
HostRGBColor currentLayerPreviewColor();
HostRGBColor layerPreviewColorOf(HostArtHandle art);

// A direction handle as the host draws it: the line from `from` to `to` (view points) at
// width 1, then the end mark at `to` by the host's mark settings.
void drawHandleMark(const ToolState& state, HostAnnotatorDrawer drawer, const HostRGBColor& color,
                    const HostViewPoint& from, const HostViewPoint& to);
// An anchor as the host draws it at a view point.
void drawAnchorMark(const ToolState& state, HostAnnotatorDrawer drawer, const HostRGBColor& color,
                    const HostViewPoint& at);
// The banner text in a rounded yellow box centred at the top of the view (the annotation
// rectangle), its offsets at the UI scale.
void drawViewBanner(const ToolState& state, double uiScale, HostAnnotatorDrawer drawer);

// ---------------------------------------------------------------- tips and hints

// The tick count now (ToolState::ticks, else the system's).
uint32_t toolTicks(const TracewiseNeoPlugin& plugin);
// Expired once (unsigned) now - shownAt reaches the lifetime, across wrap-around.
bool isCursorTipExpired(const CursorTip& tip, uint32_t now);
void showCursorTip(TracewiseNeoPlugin& plugin, int which, std::string text);
// Moves the tip's time back by its lifetime so that the next refresh hides it.
void expireCursorTip(TracewiseNeoPlugin& plugin, int which);
// Invalidates the tip areas around two artwork points and hides expired tips.
void refreshCursorTips(TracewiseNeoPlugin& plugin, const HostRealPoint& a, const HostRealPoint& b);
// One tip box at a view point: tip 1 when `useTip1`, else tip 0; entry `stringIndex` of
// the tip texts when it is not -1.
void drawCursorTip(const TracewiseNeoPlugin& plugin, HostAnnotatorDrawer drawer,
                   const HostViewPoint& at, int32_t stringIndex, bool useTip1);
// Tip 1 when visible, else tip 0, beside the cursor's view point.
void drawVisibleCursorTip(const TracewiseNeoPlugin& plugin, HostAnnotatorDrawer drawer,
                          const HostRealPoint& cursor);

// Sends "Brivel ToolKeysShow Notifier" with {tool, state}.
void broadcastToolKeys(TracewiseNeoPlugin& plugin, uint8_t tool, uint8_t state);
// Sends "Brivel Convert To MF Notifier" with no data.
void sendConvertNotifier();

}  // namespace tracewise
