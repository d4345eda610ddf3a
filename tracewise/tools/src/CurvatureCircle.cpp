/*
 * Finds the path under the cursor, works out the circle that matches its curvature at that point,
 * previews it and creates it when the button is released. Cursor moves and drags go through track,
 * which calls locate and then measure; these leave the hit in located_ and the circle in the
 * shared tool state. draw and mouseUp use only what the last track left there. The second half
 * holds the tool's options dialog, and the install function at the end links both to the plugin.
 */
#include "tracewise/tools/CurvatureCircle.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/EffectToolDialogs.h"
#include "products/shared/KeyLatches.h"
#include "products/shared/ViewState.h"
#include "tracewise/geometry/PointQueries.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/toolbase/Annotations.h"
#include "tracewise/toolbase/PathCreation.h"
#include "tracewise/toolbase/PathHits.h"
#include "tracewise/toolbase/ToolCircle.h"
#include "tracewise/toolbase/ToolSteps.h"
#include "tracewise/toolbase/Units.h"
#include "tracewise/tools/ToolLinks.h"
#include "tracewise/tools/ToolDialogs.h"
#include "tracewise/tools/ToolHits.h"

namespace tracewise {

namespace {

constexpr const char* kToolName = "Curvature Circle Tool";
constexpr const char* kAnnotatorName = "BrivelTracewiseCCAnnotator";
constexpr const char* kSnapControl = "A v i o";
constexpr const char* kHelpTopic = "twcd3:3feae9e6-6a1e-4c1b-834e-769f4e7393d3";
// The host version the arc recognition assumes when the runtime cannot say.
constexpr int32_t kDefaultHostMajor = 25;

// False for radius 0, which means no circle or a straight spot, and for radii above the limit.
// Drawing, creating and erasing all depend on it, so a circle that is too large is only reported
// in the cursor tip.
bool previewable(const ToolCircle& c) { return c.radius > 0 && c.radius <= kMaxToolCircleRadius; }

int32_t hostMajorVersion() {
  int32_t major = kDefaultHostMajor;
  // A failed call may have changed major, so the default is returned by name and not through the
  // variable.
  if (sAIRuntime == nullptr || sAIRuntime->GetAppMajorVersion(&major) != 0)
    return kDefaultHostMajor;
  return major;
}

// Keeps references to the plugin and its tool state, so the plugin must outlive it. located_ and
// s_.circle belong together: a circle counts only while located_.path is set.
class CurvatureCircle {
 public:
  explicit CurvatureCircle(TracewiseNeoPlugin& plugin) : p_(plugin), s_(plugin.tool) {}

  static constexpr uint8_t keyCode = kCurvatureCircleCode;
  // The key state depends on a path being found, and the next track broadcasts that, so a resumed
  // tool starts from 0.
  static uint8_t resumedKeyState() { return 0; }

  void select() {
    selectConstructionTool(p_, kCurvatureCircleCode, kAnnotatorName);
    // A hit left from an earlier use may name a path that is gone by now.
    located_ = {};
  }

  void deselect() { deselectConstructionTool(p_, kAnnotatorName); }

  void reset() {
    expireCursorTip(p_, 0);
    s_.cursorTips[0].visible = false;
    located_ = {};
    s_.circle.radius = 0;
  }

  HostErr trackCursor(HostToolMessage& m) {
    s_.pointer.previous = s_.pointer.current;
    s_.pointer.current = m.cursor;
    track(m, false);
    setToolCursor(p_, kCrosshairCursor);
    refreshCursorTips(p_, s_.pointer.previous, s_.pointer.current);
    updateInfo();
    return 0;
  }

  HostErr mouseDown(HostToolMessage& m) {
    pressPointer(s_.pointer, m);
    if (!insertionEditable()) s_.pointer.phase = 0;
    else resolveInsertionArt(s_.insertionArt);
    updateInfo();
    setToolCursor(p_, kCrosshairCursor);
    return 0;
  }

  HostErr drag(HostToolMessage& m) {
    PointerState& ptr = s_.pointer;
    const bool atDown = m.cursor.h == ptr.mouseDown.h && m.cursor.v == ptr.mouseDown.v;
    // The drag begins with the first position that differs from the press. Until then no tracking
    // is done, so a plain click keeps the circle found before it.
    if (!ptr.dragging && !atDown) {
      ptr.moved = ptr.dragging = true;
      ptr.mousePhase = 1;
    } else if (ptr.dragging) {
      ptr.moved = false;
    }
    if (ptr.dragging) {
      ptr.previous = ptr.current;
      ptr.current = m.cursor;
      track(m, true);
    }
    setToolCursor(p_, kCrosshairCursor);
    updateInfo();
    refreshCursorTips(p_, ptr.previous, ptr.current);
    return 0;
  }

  HostErr mouseUp(HostToolMessage& m) {
    s_.pointer.mousePhase = 2;
    s_.pointer.current = m.cursor;
    // Uses the circle of the last track and does not measure again at the release position, so the
    // user gets the circle that was previewed.
    if (located_.path != nullptr && previewable(s_.circle)) {
      if (sAIMatchingArt != nullptr) sAIMatchingArt->DeselectAll();
      // Named, and offered for conversion, only when the host made the circle.
      if (createCircle()) {
        pluginbase::setUndoRedoNames(kCurvatureCircleUndo);
        if (p_.preferences.CCMakeDynamic) sendConvertNotifier();
      }
    }
    // Must follow the creation: track clears located_, and createCircle needs its path for placing
    // the new circle. The search then starts again under the cursor.
    track(m, false);
    setToolCursor(p_, kCrosshairCursor);
    s_.pointer.dragging = false;
    invalidateAnnotations(p_);
    updateInfo();
    return 0;
  }

  HostErr draw(HostAnnotatorMessage& m) {
    if (m.invalidationRectCount <= 0 || m.view != s_.currentView) return 0;
    if (located_.path != nullptr && previewable(s_.circle)) {
      // The colour comes from the layer of the path that was hit, not from the current layer.
      const HostRGBColor layerColor = layerPreviewColorOf(located_.path);
      sAIAnnotatorDrawer->SetColor(m.drawer, &layerColor);
      sAIAnnotatorDrawer->SetMode(m.drawer, 1, 1);
      sAIAnnotatorDrawer->SetLineWidth(m.drawer, 1.5 * std::min(1.5, p_.uiScale));
      drawCircleAnnotation(p_, m.drawer, s_.circle.centre, s_.circle.radius);
      sAIAnnotatorDrawer->SetLineWidth(m.drawer, 1.0);
      sAIAnnotatorDrawer->SetMode(m.drawer, 1, 0);
    }
    if (s_.cursorTips[0].visible) drawVisibleCursorTip(p_, m.drawer, s_.pointer.current);
    return 0;
  }


 private:
  // The tools' own search with Smart Guides off, else the host's snapping and hit test.
  bool locate(const HostToolMessage& m) {
    const TracewisePreferences& prefs = p_.preferences;
    const ToolPathSearch search{prefs.CCSnapWithoutSG, prefs.CCSnapTolerance,
                                PathHitOptions{false, false, true}, kSnapControl};
    return locatePathUnderCursor(p_, finder_, m, search, located_);
  }

  void track(const HostToolMessage& m, bool dragging) {
    const bool shift = qxshared::keyDown(VK_SHIFT);
    ToolCircle& circle = s_.circle;
    // Must come before the radius is cleared, since the old centre and radius give the area to
    // erase.
    if (previewable(circle)) invalidateCircleSquare(p_, circle.centre, circle.radius);
    // Remembered from the last call, so that the tip is expired and the key state sent only when
    // something changes.
    const bool hadPath = located_.path != nullptr, hadFound = found_;
    circle.radius = 0;
    located_ = {};
    found_ = false;
    if (!locate(m)) {
      // Drops anything a failed search may have written, because other methods take a set path as
      // a hit.
      located_ = {};
      if (hadPath) expireCursorTip(p_, 0);
    } else {
      found_ = true;
      measure(shift);
      if (!dragging && sAIDocument != nullptr) sAIDocument->RedrawDocument();
    }
    // Broadcasts only on a change between found and not found: 0 when the path is lost, and when
    // one is found 1 after a release, otherwise 2.
    if (hadFound && !found_) broadcastToolKeys(p_, kCurvatureCircleCode, 0);
    else if (!hadFound && found_)
      broadcastToolKeys(p_, kCurvatureCircleCode, s_.pointer.mousePhase == 2 ? 1 : 2);
  }

  // Turns the hit into a circle and a tip text. The radius comes from the curvature at t, or from
  // the whole segment if it passes as a circular arc. track has already set the circle's radius to
  // 0, so a straight spot needs no clearing here.
  void measure(bool shift) {
    const twgeom::CubicBezier c = cubic();
    const double t = located_.t;
    const twgeom::GeomPoint on = c.pointAt(t);
    // Replaces the hit's position by the exact point on the curve, which updateInfo then reports.
    located_.point = {on.x, on.y};
    double direction = 0;
    twgeom::GeomPoint centre{0, 0};
    double r = twgeom::radiusOfCurvatureAt(c, t, direction, centre);
    std::string mark;
    double arcRadius = 0;
    twgeom::GeomPoint arcCentre{};
    if (p_.preferences.CCBezierArcsConstantRadius &&
        twgeom::asCircularArc(c, hostMajorVersion(), arcRadius, arcCentre)) {
      r = arcRadius;
      mark = "*";
      // At the middle of an arc the tangent runs parallel to the chord from p0 to p3, so the
      // centre lies at distance r from the midpoint, square to the chord, on one side or the
      // other.
      double phi = std::atan2(c.p3.y - c.p0.y, c.p3.x - c.p0.x);
      if (phi < 0) phi += 2 * std::numbers::pi;
      const twgeom::GeomPoint mid = c.pointAt(0.5);
      const double h = std::numbers::pi / 2;
      const twgeom::GeomPoint a{mid.x + r * std::cos(phi - h), mid.y + r * std::sin(phi - h)};
      const twgeom::GeomPoint b{mid.x + r * std::cos(phi + h), mid.y + r * std::sin(phi + h)};
      const double da = std::hypot(a.x - centre.x, a.y - centre.y);
      const double db = std::hypot(b.x - centre.x, b.y - centre.y);
      // The centre of curvature tells which side is right. For a quarter arc from (1, 0) to (0, 1)
      // with r = 1, phi is 135 degrees and the midpoint about (0.707, 0.707); a is then (1.414,
      // 1.414) and b is (0, 0), so b is taken.
      centre = da < db ? a : b;
    }
    std::string text;
    if (r > 0) {
      // The mirror circle touches the path at the same point from the other side.
      if (shift) centre = {2 * on.x - centre.x, 2 * on.y - centre.y};
      s_.circle = {{centre.x, centre.y}, r, direction};
      // The circle is stored even when it is too large; previewable then keeps it from being drawn
      // or created.
      if (r <= kMaxToolCircleRadius) {
        text = "R: " + formatLength(r, p_.documentScale, currentRulerUnit()) + mark;
        invalidateCircleSquare(p_, s_.circle.centre, r);
      } else {
        text = "Circle too large";
      }
    } else {
      text = "R: Infinite";
    }
    showCursorTip(p_, 0, text);
  }

  twgeom::CubicBezier cubic() const {
    const HostPathGeometry paths;
    // The segment is read from the path afresh for each measurement, so no copy of the curve can
    // go stale between events.
    return paths.bezier(HostPathGeometry::idOf(located_.path), located_.segmentIndex);
  }

  bool createCircle() {
    // constrainAngle is in degrees and turned into radians here: 45 gives about 0.785. Without
    // standard placement the anchors start at the circle's own angle.
    const double angle = p_.preferences.CCStandardAnchorPlacement
                             ? p_.constrainAngle / 180 * std::numbers::pi
                             : s_.circle.startAngle;
    makeCircleSegments(s_.circle.centre, s_.circle.radius, angle, s_.segments);
    // Places the new circle directly by the path it was measured on, so located_.path must still
    // be set. A null result tells mouseUp to skip the undo name and the conversion.
    return createPathAt(s_.segments, true, hostart::kPlaceAbove, located_.path) != nullptr;
  }

  // The located point, else the cursor's.
  void updateInfo() {
    if (sAITool == nullptr) return;
    // at is a local copy whose members are passed by address, so it has to last until the call
    // below.
    const HostRealPoint at = located_.path != nullptr ? located_.point : s_.pointer.current;
    const int32_t vars[] = {15, 16, -1};
    const void* values[] = {&at.h, &at.v};
    sAITool->SetToolInfoVarValues(vars, values);
  }

  TracewiseNeoPlugin& p_;
  ToolState& s_;
  PathHit located_;
  bool found_ = false;
  PathHitFinder finder_;
};

// ---------------------------------------------------------------- the options dialog

namespace item {
// kTips repeats these numbers as plain values, so both must change together.
inline constexpr int32_t kOK = 1, kCancel = 2, kHintIcon = 3, kHintArea = 4, kTolerance = 6,
                         kWithoutGuides = 8, kAnnotateRadius = 9, kStandard = 10, kArcs = 11,
                         kDynamic = 12, kHelp = 13;
}
// The snap tolerance's range in pixels.
constexpr int32_t kMinTolerance = 2, kMaxTolerance = 36;

constexpr qxshared::PreferenceTip kTips[] = {
    {5, 6,
     "Snapping tolerance when locating the circle (when Smart Guides are enabled, its tolerance "
     "is used if larger)"},
    {8, 8,
     "When enabled, and Smart Guides are off, the cursor is still snapped to paths using the "
     "above tolerance"},
    {9, 9, "When enabled, the numerical value of the circle's current radius is shown"},
    {10, 10,
     "When enabled, the circle is always created using four anchor points in the standard "
     "north-east-south-west positions (taking into account the constrain angle)"},
    {11, 11,
     "When enabled, bezier arcs of 90 degrees or less which are mathematically as close to true "
     "circular arcs as possible are treated as if they had constant radius. An asterisk (*) will "
     "be appended to the radius value."},
    {12, 12,
     "When enabled, circles will be automatically made dynamic for use with Nodecraft's Morph "
     "Figures tool"},
    {13, 13, "Click for help (opens in Brivel Manager)"},
};

struct CurvatureCircleDialogs {
  static constexpr qxshared::EffectToolDialogText kDialogText{nullptr, kHelpTopic, item::kHelp,
                                                              kTips, kToolIdleHint};
};
using Dialogs = qxshared::EffectToolDialogs<CurvatureCircleDialogs>;
// Shared by initDialog, which puts the idle hint into it, and editOptions, which runs the dialog
// with it.
qxshared::ViewState gHint;

// One table serves for loading and for storing; the tolerance is a number and is handled apart
// from it.
constexpr SettingCheck kChecks[] = {
    {item::kWithoutGuides, &TracewisePreferences::CCSnapWithoutSG},
    {item::kAnnotateRadius, &TracewisePreferences::CCAnnotateRadiusValue},
    {item::kStandard, &TracewisePreferences::CCStandardAnchorPlacement},
    {item::kArcs, &TracewisePreferences::CCBezierArcsConstantRadius}};
// Shown and stored only while the other product that makes circles dynamic is there.
constexpr SettingCheck kDynamicCheck[] = {{item::kDynamic, &TracewisePreferences::CCMakeDynamic}};

void onOK(ADMItemRef ok, ADMNotifierRef notifier) {
  TracewiseNeoPlugin* plugin = tracewisePlugin();
  ADMDialogRef dialog = admItemSuite->GetDialog(ok);
  if (plugin != nullptr) {
    TracewisePreferences& prefs = plugin->preferences;
    // The new tolerance reaches the tool through the preferences, which locate reads at each
    // search.
    prefs.CCSnapTolerance =
        pixelValue(itemOf(dialog, item::kTolerance), kMinTolerance, kMaxTolerance);
    storeChecks(dialog, prefs, kChecks);
    // While newerNC is false the option is not on show, and its stored value stays untouched.
    if (plugin->newerNC) storeChecks(dialog, prefs, kDynamicCheck);
    invalidateAnnotations(*plugin);
  }
  admItemSuite->DefaultNotify(ok, notifier);
}

ADMErr initDialog(ADMDialogRef dialog) {
  TracewiseNeoPlugin* plugin = tracewisePlugin();
  // With no plugin there is nothing to fill in, and the dialog is not stopped by an error.
  if (plugin == nullptr) return 0;
  const TracewisePreferences& prefs = plugin->preferences;
  Dialogs::showIdleHint(gHint);
  Dialogs::setUpPreferences(dialog, onOK);
  showPixelItem(itemOf(dialog, item::kTolerance), prefs.CCSnapTolerance, kMinTolerance,
                kMaxTolerance);
  showChecks(dialog, prefs, kChecks);
  if (plugin->newerNC) showChecks(dialog, prefs, kDynamicCheck);
  else
    closeItemGap(dialog, item::kDynamic, item::kHintIcon,
                 {item::kOK, item::kCancel, item::kHintIcon, item::kHintArea, item::kHelp});
  return 0;
}

HostErr editOptions(TracewiseNeoPlugin& plugin) {
  return runOptionsDialog<Dialogs>(plugin, gHint, "TracewiseCCPreferenceDLOG",
                                   kCurvatureCircleLayout, initDialog);
}

}  // namespace

void installCurvatureCircle(TracewiseNeoPlugin& plugin) {
  // The tool object and the options callback both refer to plugin, which must outlive the link.
  linkTool(plugin, kToolName, kAnnotatorName, std::make_shared<CurvatureCircle>(plugin),
           [&plugin] { return editOptions(plugin); });
}

}  // namespace tracewise
