// The Scatterlet tool: an on-canvas control over the selection whose three values (an
// offset distance, a scale factor, a rotation range) become one random transform per
// selected object, previewed while the handles are dragged and committed by its Apply
// button as one undoable step. Its hue button randomises the selection's hues. Without a
// selection a click selects the object under the pointer and a drag draws a marquee.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/CanvasSuites.h"
#include "host/DocumentTypes.h"
#include "host/HostAppSuites.h"
#include "host/ToolSuites.h"
#include "scatterly/engine/RandomEngine.h"

struct HostPluginGroupSuite;

namespace scatterly::tools {

// Filled by the module's import table (tests acquire them from the headless host).
extern const HostHitTestSuite* sAIHitTest;
extern const HostPluginGroupSuite* sAIPluginGroup;

inline constexpr int32_t kFingerCursor = 16019;
inline constexpr int32_t kFirstIdleCursor = 16022;  // six variants
inline constexpr int32_t kMarqueeCursor = 16028;
inline constexpr int32_t kMoveCursor = 16029;
inline constexpr uint8_t kScatterletKeyCode = 39;
// The key-hint state while another tool stands in for this one.
inline constexpr uint8_t kSuspendedKeyState = 255;
// The annotation centre is placed afresh while the anchor holds this value.
inline constexpr double kUnsetAnchor = 99999;

// How artwork lengths reach the screen: the view zoom (never 0) and the UI scale.
struct SLMetrics {
  double z = 1;
  double s = 1;
  // Artwork point to integer view point; identity rounding when empty.
  std::function<HostViewPoint(HostRealPoint)> toView{};
  HostViewPoint view(HostRealPoint p) const;
};

// The two sliders share their hit testing and geometry; the value mappings differ.
class SLAnnoSlider {
 public:
  virtual ~SLAnnoSlider() = default;
  // 0 miss, 1 knob, 2 track; on a hit `hitPoint` is the knob or the nearest track point.
  virtual int hitTest(HostRealPoint p, const SLMetrics& m, HostRealPoint& hitPoint) const;
  virtual double valueToPosition(double v) const { return v; }
  virtual double positionToValue(double t) const { return t; }
  HostRealPoint knobPoint(const SLMetrics& m) const;
  double pointToValue(HostRealPoint p, const SLMetrics& m) const;
  void init(HostRealPoint c, double a, double v) {
    centre = c;
    angle = a;
    value = v;
  }

  HostRealPoint centre{};
  double angle = 0;
  double value = 0;
};

class SLAnnoScaleSlider : public SLAnnoSlider {
 public:
  double valueToPosition(double v) const override;  // (log10 v + 2) / 4
  double positionToValue(double t) const override;  // 10^(4t - 2)
};

class SLAnnoOffsetSlider : public SLAnnoSlider {
 public:
  double valueToPosition(double v) const override;  // log10(v + 1) / log10(1001)
  double positionToValue(double t) const override;  // 10^(t log10 1001) - 1
};

// The hue button (+60 degrees) and the Apply button (-60 degrees), 54 UI units out.
struct SLAnnoHueButton {
  HostRealPoint centre{};
  double angle = 0;
  HostRealPoint centrePoint(const SLMetrics& m) const;
  HostViewRect frameRect(const SLMetrics& m) const;
  bool contains(HostRealPoint p, const SLMetrics& m) const;
};
struct SLAnnoApplyButton {
  HostRealPoint centre{};
  double angle = 0;
  HostRealPoint centrePoint(const SLMetrics& m) const;
  HostViewRect frameRect(const SLMetrics& m) const;
  bool contains(HostRealPoint p, const SLMetrics& m) const;
};

// The part of the control under the pointer or being dragged.
enum SLPart : int32_t {
  kNoPart = 0,
  kRotationHandle = 1,
  kOffsetKnob = 2,
  kOffsetTrack = 3,
  kScaleKnob = 4,
  kScaleTrack = 5,
  kHueButton = 6,
  kHueOff = 7,
  kApplyButton = 8,
  kApplyOff = 9,
  kCentre = 10,
  kCentreDragged = 11,
};

// The state of one gesture that the control reads and writes.
struct SLInteraction {
  int32_t hitPart = kNoPart;
  HostRealPoint hitPoint{};
  bool onHandle = false, overCentre = false, overHue = false, overApply = false;
  bool applyPressed = false, huePressed = false, resetPressed = false;
  int32_t toolPhase = 3;  // 0 pressed, 1 dragging, 2 released, 3 idle
  bool dragged = false, firstDrag = false, clickFlag = false;
  int32_t cursorId = kFirstIdleCursor;
  bool shift = false;  // read by tracking
  double constrainAngle = 0;  // degrees, the host's "constrain/angle"
  int32_t rulerUnits = 1;  // the document's ruler unit code
  bool announceDrag = false;  // set by tracking when a drag should broadcast state 5
  bool hintExpire = false;  // set by tracking when the hint should go at once
  // The value dialogs (rotation 1, offset 2, scale 4): true on OK with the new value.
  std::function<bool(int32_t part, double& editValue)> valueDialog{};
};

struct SLAnnotation {
  double offset = 0;  // points, 0..1000
  double scale = 1;  // 0.01..100
  double rotation = 0;  // radians; only the magnitude counts
  HostRealPoint centre{};
  SLAnnoApplyButton applyButton;
  SLAnnoScaleSlider scaleSlider;
  SLAnnoOffsetSlider offsetSlider;
  SLAnnoHueButton hueButton;

  SLAnnotation();
  void reset();  // the values, not the centre
  void setCentre(HostRealPoint c);
  // Puts the elements' angles and values in step with rotation, scale and offset.
  void sync();
  HostRealPoint rotationHandlePoint(const SLMetrics& m) const;
  bool hitsCentre(HostRealPoint p, const SLMetrics& m) const;
  bool hitTest(HostRealPoint p, const SLMetrics& m, SLInteraction& in) const;
  bool track(HostRealPoint p, const SLMetrics& m, SLInteraction& in);
  // The hint for the part; empty when the part has none.
  std::string hintText(const SLInteraction& in) const;
  bool isIdentity() const { return offset == 0 && scale == 1 && rotation == 0; }
};

// Offset snapping with Shift: the step by ruler unit and size, in the unit, back in points.
double roundOffsetStep(double points, int32_t unitCode);

// One path of the preview: anchors with their in and out points.
struct SLOutlineSegment {
  HostRealPoint p, in, out;
  bool corner = false;
};
using SLOutline = std::vector<SLOutlineSegment>;
using SLQuad = std::array<HostRealPoint, 4>;

// One selected object's outlines as they are, and the centre it turns about: kept from the
// selection's rebuild so that a drag only transforms them.
struct SLCachedArt {
  HostRealPoint centre{};
  std::vector<SLOutline> paths, meshes;
  std::vector<SLQuad> images, symbols, texts;
};

// p transformed by the host matrix (x' = a x + c y + tx, y' = b x + d y + ty).
HostRealPoint transformPoint(const HostRealMatrix& m, HostRealPoint p);

// The tool: its selection, preview, control and gesture state.
struct ScatterletTool {
  SLAnnotation annotation;
  SLInteraction in;
  SLMetrics metrics;
  std::vector<HostArtHandle> selectedArt;
  std::vector<HostRealMatrix> previewMatrices;
  std::vector<SLOutline> pathOutlines, meshOutlines;
  std::vector<SLQuad> imageQuads, symbolQuads, textQuads;
  std::vector<SLCachedArt> outlineCache;  // one per selected object
  HostRealPoint anchor{kUnsetAnchor, kUnsetAnchor};
  uint32_t toolSeed = 0;
  int32_t cursorVariant = 0, trackCount = 0;
  bool ignoreGrouping = false;
  int32_t colorIndex = 0;
  bool colorKeyLatch = false, groupKeyLatch = false, hueApplied = false;
  int32_t marqueeMode = 0;
  HostRealPoint marqueeStart{}, marqueeEnd{}, marqueePrevEnd{};
  HostViewRect marqueeViewRect{};
  HostRealPoint downPoint{}, dragPoint{}, prevDragPoint{}, effectiveDragPoint{};
  HostRealPoint cursorPoint{}, prevCursorPoint{}, snappedPoint{};
  bool suppressAnnotation = false, toolActive = false;
  // The view the control is placed in (the front view at the last refresh; none without a
  // document).
  HostDocumentView currentView = nullptr;
  double documentScale = 1;
  bool highDensity = false;  // the display scale is exactly 2
  // The hint label beside the pointer (custom text) and the temporary messages of the
  // string list 17000 (0 none).
  std::string hintText;
  bool hintShown = false;
  uint32_t hintStamp = 0;
  int32_t tempMessage = 0;
  uint32_t tempStamp = 0;

  // What the module supplies.
  RandomDraws* draws = nullptr;  // the plug-in's generator
  std::function<uint32_t()> nextSeed{};
  std::function<void(int32_t cursor)> setCursor{};
  std::function<void(uint8_t tool, uint8_t state)> broadcastKeys{};
  std::function<uint32_t()> now{};
  std::function<bool(int32_t key)> keyDown{};  // a virtual key is held
  std::function<void()> refreshView{};  // invalidate the control's area
  std::function<void(HostRealPoint before, HostRealPoint after)> invalidateHint{};
  std::function<bool()> optionsDialog{};  // true on OK
  // The hue randomising of one object.
  std::function<void(HostArtHandle)> randomizeHue{};
  // Reads the current view's zoom into metrics.z (0 becomes 0.01).
  std::function<void()> refreshZoom{};
  // The bytes of one of the module's PNG icons; false when it has none.
  std::function<bool(int32_t id, const uint8_t*& bytes, uint32_t& size)> loadImage{};
  // Host boolean preferences without prefix.
  std::function<bool(const char*)> boolPreference{};

  void refreshToolAnnotations();
  void buildToolPreview();
  void clearToolPreview();
  void randomizeToolArt();
  void randomizeToolArtHues();

  HostErr toolSelect();
  HostErr toolDeselect();
  HostErr toolEditOptions();
  HostErr toolTrackCursor(const HostToolMessage& m);
  HostErr toolMouseDown(const HostToolMessage& m);
  HostErr toolMouseDrag(const HostToolMessage& m);
  HostErr toolMouseUp(const HostToolMessage& m);
  // The tool in effect changed while this one is selected: `ours` when it is this tool
  // again, otherwise another one lent for a while (a modifier held), which hides the
  // control, forgets the gesture and tells the shortcut panel {0, 255}.
  void effectiveToolChanged(bool ours);
  // Draws the preview, the control, the marquee and the label into the drawer, clipped to
  // the rectangles the host asks for; only in `currentView`, whose coordinates the control
  // is placed in, and only when some rectangle is to be drawn.
  void drawToolAnnotation(HostAnnotatorDrawer drawer, HostDocumentView view,
                          const HostRealRect* invalid, int32_t invalidCount,
                          const std::function<void(HostAnnotatorDrawer)>& drawLabel);

  // Selection without a selection of the tool's own.
  void clickSelect(const HostToolMessage& m);
  void marqueeDrag(HostRealPoint p);
  void marqueeSelectArt();

 private:
  void broadcast(uint8_t state) {
    if (broadcastKeys) broadcastKeys(kScatterletKeyCode, state);
  }
  void showHint();
  void expireHint();
  void cacheOutlines();
  // `visited`: the objects outlined in this pass, each outlined once.
  void collectPreviewOutline(HostArtHandle art, const HostRealMatrix& m,
                             std::unordered_set<HostArtHandle>& visited);
  void previewPathOutline(HostArtHandle path, const HostRealMatrix& m,
                          std::vector<SLOutline>& into);
};

// The icons of the control: the knob of a slider (`offset` or the scale's) and the hue
// button's icon for the colour, the UI scale and whether the display has twice the density.
int32_t knobImageId(bool offset, int32_t colorIndex, double s, bool highDensity);
int32_t hueImageId(double s, bool highDensity);

// The control colours, 0 red, 1 blue, 2 magenta, 3 green, 4 black.
HostRGBColor annotationColor(int32_t index);

}  // namespace scatterly::tools
