// The Offset tool: puts an Offset effect on the art under the cursor, or edits the art's
// existing one, by dragging on the canvas.
//
// Sections: the records of what lies under the cursor and of the cached target geometry;
// the tool's preferences; the links to the effect and its panel; the tool itself
// (messages, keys, release), its targets and preview geometry, and its annotation.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/CanvasSuites.h"
#include "vestora/helpers/EffectParams.h"
#include "vestora/helpers/PathConversion.h"
#include "vestora/offset/tools/EffectTool.h"
#include "vestora/offset/tools/PathHitTest.h"
#include "vestora/settings/VestoraPreferences.h"

namespace vestora {

// The tool's number in the key hints of the shortcut-help panel.
inline constexpr uint8_t kOffsetToolKeyHints = 35;

// Outlines in drawable form: subpaths of host segments, a closed one repeating its first
// segment at the end.
using AnchorLists = std::vector<std::vector<PathSegmentRecord>>;
// The outline of one source path: one cubic list per subpath.
using SegmentLists = std::vector<BezierList>;

// What lies under the cursor.
struct OffsetHoverTarget {
  HostArtHandle hitArt = nullptr;
  HostArtHandle targetArt = nullptr;
  bool nibwave = false;
  bool hollow = false;
  bool ownParameters = false;
  OffsetParams parameters;
  int16_t hitKind = 0;
  int32_t anchorHit = 0;
  bool ownHit = false;
  int16_t segment = 0;
  double t = -1;
  GeomPoint a;  // the hit point
  double tangentAngle = 0;
  GeomPoint b;  // end of the Fast preview's handle line

  // Forgets the art and the flags; B returns to A.
  void clear();
};

// One target of the cache.
struct OffsetTargetEntry {
  HostArtHandle art = nullptr;
  uint32_t stamp = 0;
  std::vector<SegmentLists> segmentLists;
  std::vector<CompoundPath> sources;
  std::vector<int32_t> orientations;
  CompoundPath combined;
  int32_t combinedOrientation = 0;
  AnchorLists preview;
  bool keep = false;
  OffsetParams parameters;
};

// The outline of one hit path with its outline offset outwards by 1 point.
struct OffsetHoverGeometry {
  HostArtHandle art = nullptr;
  uint32_t stamp = 0;
  SegmentLists segmentLists;
  AnchorLists outlines;
};

// The tool's preferences (section "Vestora", the "LO" keys): the record the module reads
// at start-up and writes at shut-down.
using OffsetToolPreferences = OffsetSettings;

// What the tool needs of the effect, its panel and the shell.
struct OffsetEffectLinks {
  std::function<int32_t(HostArtHandle)> countInstances;
  // The first instance of the art; false when it has none.
  std::function<bool(HostArtHandle, OffsetParams&)> readFirstInstance;
  std::function<void(HostArtHandle, const OffsetParams&)> writeFirstInstance;
  std::function<void(HostArtHandle, bool aboveStrokes)> applyEffect;
  std::function<std::vector<double>(const OffsetParams&)> stepDistances;
  std::function<bool(HostArtHandle)> hasComplexStroke;
  // The art an effect on `art` acts on (for a group its members), with `art` excluded.
  std::function<void(HostArtHandle, ArtList&)> effectTargets;
  std::function<void()> refreshPanel;
  std::function<void()> resetPanelToDefaults;
  std::function<void()> showPanel;
  // Initialisation procedure of the complex-stroke tip (the Offset panel's).
  ADMDialogInitProc complexStrokeTipInit = nullptr;
};

// Tool states (toolstate of EffectTool.h).
namespace offsetstate = toolstate;

class OffsetTool
    : public EffectTool<OffsetTool, OffsetParams, OffsetToolPreferences, OffsetEffectLinks> {
 public:
  OffsetTool(ToolContext& context, OffsetParams& panel, OffsetToolPreferences& preferences,
             OffsetEffectLinks links);

  static constexpr uint8_t kKeyHints = kOffsetToolKeyHints;
  // What its preferences dialog and pattern-editing warning say, and their layouts.
  static const qxshared::EffectToolDialogText kDialogText;
  static const ToolDialogLayout kPreferencesDialog, kPatternWarningDialog;

  // ---- Messages ----
  HostErr select(const HostToolMessage& message);
  HostErr deselect(const HostToolMessage& message);
  HostErr trackCursor(const HostToolMessage& message);
  HostErr mouseDown(const HostToolMessage& message);
  HostErr mouseDrag(const HostToolMessage& message);
  HostErr mouseUp(const HostToolMessage& message);
  HostErr annotate(const HostAnnotatorMessage& message);

  // ']' and '[': one step more or less; the digits and arrows: the easing.
  void showStepsReadout(bool increase);
  void changeEasing(double value, bool increase);
  bool hasTargets() const;
  // With "LOSelectedOnly" on, the no-selection flag from the selection; answers whether
  // art is selected.
  bool refreshNoSelection();
  // Empties the geometry of targets whose art changed since it was built.
  void dropStaleGeometry();
  void showDistanceReadout(const OffsetParams& parameters, bool negate);

  // ---- Targets and preview geometry ----
  void findTarget(const GeomPoint& p, OffsetHoverTarget& h);
  int32_t ensureTargetEntry(const OffsetHoverTarget& h);
  int32_t findTargetIndex(HostArtHandle art) const;
  void buildPreview(HostArtHandle art, bool useOwnParameters);
  void prepareHoverGeometry(HostArtHandle path);
  void selectHoverGeometry(OffsetHoverTarget& h, int32_t targetIndex);
  void clearTargetHitGeometry(HostArtHandle art);
  void refreshTarget(HostArtHandle art);
  void clearPreviews();
  void clearTargets();
  // Whether the tool's own hit test walks the paths one by one instead of asking the
  // index (both give the same answers).
  void setLinearHitTest(bool linear) { linearHitTest_ = linear; }

  // ---- State, for the shell and tests ----
  bool noSelection() const { return noSelection_; }
  const OffsetHoverTarget& hover() const { return hover_; }
  const std::vector<OffsetTargetEntry>& targets() const { return targets_; }
  const OffsetHoverGeometry* currentHoverGeometry() const;
  double lastStepDistance() const { return lastStepDistance_; }
  const GeomPoint& dragAnchor() const { return dragAnchor_; }
  double dragAngle() const { return dragAngle_; }
  const ArtList& excluded() const { return excluded_; }

 private:
  void forgetHover() override;
  std::vector<double> distances(const OffsetParams& p) const;
  double lastDistanceOf(const OffsetParams& p) const;
  int32_t targetCursor() const;
  uint8_t pressHint() const;
  void message(const std::string& text, bool refreshPanel);
  void handleDragKeys(bool& forcePreview, bool smartGuides, const HostToolMessage& message);
  void invalidatePreview(const OffsetHoverTarget& h);
  void invalidateArtArea(HostArtHandle art, double margin);
  void invalidateMarks(const HostRealPoint& a, const HostRealPoint& b);
  bool lengthyTextRefused(OffsetHoverTarget& h);
  void collectTargetSegmentLists(HostArtHandle art, std::vector<SegmentLists>& lists);
  void buildTargetGeometry(OffsetTargetEntry& entry);
  void buildHoverOutlines(HostArtHandle art, const SegmentLists& lists, AnchorLists& out);
  bool ownHitTest(const GeomPoint& p, double tolerance, PathHit& hit);
  void resolveTarget(OffsetHoverTarget& h);

  bool snappingOff_ = false;
  HostRealPoint previous_{}, current_{}, snapped_{}, mouseDown_{}, lastMouseUp_{};
  HostViewPoint mouseDownView_{};
  bool hovering_ = false;
  bool noSelection_ = false;
  ArtList excluded_;
  ArtList confirmedText_;
  GeomPoint dragAnchor_, dragPoint_;
  double dragAngle_ = 0;
  double lastStepDistance_ = 0;
  int32_t targetIndex_ = -1;
  OffsetHoverTarget hover_;
  HostArtHandle previewed_ = nullptr;

  std::vector<OffsetTargetEntry> targets_;
  std::vector<OffsetHoverGeometry> hoverGeometry_;
  int32_t currentHover_ = -1;
  PathHitIndex index_;
  bool linearHitTest_ = false;
};

// ---- Geometry of the targets ----

// Point and direction of a path at a segment position, well defined at corners: t 1 is
// the next anchor, t 0 of a corner takes the side nearer to `reference`.
double pathPointAndTangent(HostArtHandle path, const GeomPoint& reference, double& t,
                           int16_t& segment, GeomPoint& point);
double anchorTangentAngle(HostArtHandle path, int32_t anchor);
// The nearest point of the outline to `p`: its distance (9999999 for no outline), the
// point and the direction there.
double nearestPointOnSegmentLists(BezierScratch& scratch, const SegmentLists& lists,
                                  const GeomPoint& p, GeomPoint& nearest, double& angle);
// Normalises a source: a single simple closed subpath stays as it is and answers the sign
// that makes its offset go outwards; anything else becomes the union of its closed
// subpaths plus its open ones and answers 0.
int32_t normalizeCompoundPath(const CompoundPath& source, CompoundPath& out);
// One offset step of a normalised source at distance d on side `side` (+1, -1).
CompoundPath offsetSourceStep(const CompoundPath& source, int32_t orientation, double d,
                              int32_t side, const OffsetParams& p);
void appendAnchorLists(const CompoundPath& path, AnchorLists& out);

// Key-hint state while pressing or dragging.
uint8_t offsetPressHint(const OffsetParams& p, bool autoEasing);

// ---- Annotation ----
// Draws outlines as chains of cubics in the current view (a one-segment subpath as a
// small cross), filled or not.
void drawOutlineLists(const qxshared::ViewState& view, HostAnnotatorDrawer drawer,
                      const AnchorLists& lists, bool fill);

// The preview-colour popups of the tools' preferences dialogs: the default drawing of the
// popup and of its entries, with a framed swatch of the palette colour of the selected
// entry (popup) or of the entry. showColorSwatches installs both on a popup.
void drawColorPopupSwatch(ADMItemRef item, ADMDrawerRef drawer);
void drawColorEntrySwatch(ADMEntryRef entry, ADMDrawerRef drawer);
void showColorSwatches(ADMItemRef popup);

// Procedures of the preferences dialog and of the pattern-editing warning.
ADMErr initOffsetToolPreferences(ADMDialogRef dialog);
void onOffsetPreferenceOK(ADMItemRef item, ADMNotifierRef notifier);
ADMErr initOffsetPatternWarning(ADMDialogRef dialog);

}  // namespace vestora
