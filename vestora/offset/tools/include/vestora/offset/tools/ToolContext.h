// What Vestora's on-canvas tools share: the host suites they use beyond the product's
// own, the feedback labels beside the cursor, the per-key latches of a drag, and the
// context the plug-in object lends each tool (view state, Bezier scratch, edited-art
// list, cursor and dialog hooks).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "QXDM/ADMProcs.h"
#include "host/ArtSuites.h"
#include "host/CanvasSuites.h"
#include "host/HostAppSuites.h"
#include "host/PaintSuites.h"
#include "host/PluginGroupSuites.h"
#include "host/TextEngineSuites.h"
#include "host/ToolSuites.h"
#include "vestora/helpers/ArtCollection.h"
#include "vestora/helpers/BezierHelpers.h"
#include "products/shared/EffectToolDialogs.h"
#include "products/shared/KeyLatches.h"
#include "products/shared/ToolReadouts.h"
#include "products/shared/ViewState.h"

namespace vestora {

// Art type of text frames.
inline constexpr int16_t kTextFrameArt = 12;
// Tracking this point clears the cursor snapping's feedback.
inline constexpr HostRealPoint kFarPoint{50000, 50000};
// The control string of cursor snapping that only clears its feedback.
inline constexpr const char* kClearSnapControl = "AP v i o";
// The tools' hit tolerance in view pixels.
inline constexpr double kToolHitPixels = 12;

// Cursors of the tools (the plug-in's cursor resources).
namespace cursor {
inline constexpr int32_t kCrosshair = 16021, kLayerLocked = 16023, kOffsetDefine = 16039,
                         kOffsetDefineHollow = 16040, kShadowDefine = 16041,
                         kShadowDefineHollow = 16042, kShadowDefineDetach = 16043,
                         kShadowDefineHollowDetach = 16044;
}

// Host suites of the tools that the product's shared pointers do not hold.
struct ToolHostSuites {
  const HostHitTestSuite* hitTest = nullptr;
  const HostHardSoftSuite* hardSoft = nullptr;
  const HostLayerSuite* layer = nullptr;
  const HostExpandSuite* expand = nullptr;
  const HostTextFrameSuite* textFrame = nullptr;
  const HostSymbolSuite* symbol = nullptr;
  const HostATETextRangeSuite* textRange = nullptr;
};

// The tools' feedback labels and readout lengths (products/shared/ToolReadouts.h).
using qxshared::expireLabel;
using qxshared::hideLabel;
using qxshared::Label;
using qxshared::labelShown;
using qxshared::labelText;
using qxshared::rulerLengthText;
using qxshared::showLabel;

// The per-key latches and the keyboard state (products/shared/KeyLatches.h).
using qxshared::keyDown;
using qxshared::KeyLatches;
// The lowest digit held (-1 for none) of a set.
int lowestDigitDown(const char* digits);

// What the plug-in object lends a tool.
struct ToolContext {
  qxshared::ViewState* view = nullptr;
  BezierScratch* scratch = nullptr;
  ToolHostSuites suites;
  ArtList* editedArt = nullptr;
  HostPluginRef plugin = nullptr;
  HostAnnotatorHandle annotator = nullptr;
  // The host's UI scale factor (sizes of marks on screen).
  double uiScale = 1;
  // The document's scale factor (lengths are shown multiplied by it).
  double documentScale = 1;
  // The host's constrain angle in degrees.
  double constrainAngle = 0;
  // Shows a cursor resource; empty: the cursor is only remembered.
  std::function<void(int32_t)> setCursor;
  // Runs a modal layout dialog (style 0) and answers the id of the item that closed it;
  // empty: the layout binding runs it with the plug-in's resources.
  std::function<int32_t(const char* name, int32_t layoutId, ADMDialogInitProc init)> runModal;
  // Opens a help topic in the companion application (the envoy message and the docs
  // request); empty: no help.
  std::function<void(const std::string& topic)> showHelp;
  // Milliseconds of the system tick count; empty: GetTickCount.
  std::function<uint32_t()> ticks;

  uint32_t now() const;
  int32_t modal(const char* name, int32_t layoutId, ADMDialogInitProc init) const;
};

// The current view's zoom (1 when it cannot be read).
double currentZoom(const qxshared::ViewState& view);
bool isPatternEditing();
// Whether the host's insertion point can take new art.
bool insertionPointEditable();
// Clears the cursor snapping's feedback by tracking the far point.
void clearSnapFeedback(const qxshared::ViewState& view, const HostToolMessage& message);
bool smartGuidesOn(const qxshared::ViewState& view);
HostArtHandle layerGroupOf(HostArtHandle art);
// The outermost ancestor of `art` below its layer group (the art itself in a layer).
HostArtHandle topArtBelowLayer(HostArtHandle art);
bool isLayerGroup(HostArtHandle art);
bool inList(const ArtList& list, HostArtHandle art);
// Invalidates the area of the prohibited mark and the "No Selection" note beside a point.
void invalidateProhibitedMark(const qxshared::ViewState& view, const HostRealPoint& point);
// Invalidates an artwork rectangle of the current view grown by `margin` view pixels.
void invalidateArtworkRect(const qxshared::ViewState& view, const HostRealRect& rect,
                           int32_t margin);
uint32_t artTimeStamp(HostArtHandle art);
void deselectAllArt();
void selectArt(HostArtHandle art);

// The shared part of selecting a tool: its annotator on, the view invalidated, its panel
// shown when panels show with their tools ("BrivelAutoshowPanels"). And of deselecting
// it: both labels hidden, the annotator off, the key hints of no tool, the view
// invalidated.
void activateTool(ToolContext& context, const std::function<void()>& showPanel);
void deactivateTool(ToolContext& context);

// The shared frame of the tools' annotation: `begin` answers false when nothing is to be
// drawn (a cancelled drag, no rectangles, another view), else clips to the message's
// rectangles and turns the drawer's annotation mode on; `end` turns it off and draws the
// message label, else the readout label, beside the cursor.
bool beginToolAnnotation(const qxshared::ViewState& view, const HostAnnotatorMessage& message,
                         bool cancelled);
void endToolAnnotation(const qxshared::ViewState& view, HostAnnotatorDrawer drawer,
                       const GeomPoint& cursor);
// The prohibited mark of pattern-editing mode beside the cursor (view pixels).
void drawProhibitedMark(HostAnnotatorDrawer drawer, const HostViewPoint& cursor, double scale);
HostViewPoint artworkToView(const qxshared::ViewState& view, const GeomPoint& p);
// The art an effect on `art` acts on: `effectTargets` when given, else the group's leaves.
ArtList effectTargetsOf(const std::function<void(HostArtHandle, ArtList&)>& effectTargets,
                        HostArtHandle art);
// Whether the art, or for a group one of its effect targets, is Nibwave art.
bool isOrHoldsNibwaveArt(const std::function<void(HostArtHandle, ArtList&)>& effectTargets,
                         HostArtHandle art);
// The binding of a tool's dialogs (products/shared/EffectToolDialogs.h): its view's
// preference hint, the pattern warning's flag of its preferences, its context's help
// (looked up when the help button is pressed). Null preferences, view and context: none.
template <class Preferences>
qxshared::EffectToolDialogBinding toolDialogBinding(Preferences* preferences,
                                                    qxshared::ViewState* view,
                                                    const ToolContext* context) {
  qxshared::EffectToolDialogBinding binding;
  binding.view = view;
  binding.patternWarningDisabled =
      preferences ? &preferences->patternEditingWarningDisabled : nullptr;
  if (context)
    binding.showHelp = [context](const std::string& topic) {
      if (context->showHelp) context->showHelp(topic);
    };
  return binding;
}
// Plain art standing for a text frame (a copy of it above it, turned into outlines: a
// group of one compound path a glyph) or a symbol instance (a copy of it expanded): runs
// `visit` with it, then disposes of it and of the copy, so that nothing stays in the
// document. False, without a visit, for other art or when the host made nothing.
bool visitOutlineArt(const ToolHostSuites& suites, HostArtHandle art,
                     const std::function<void(HostArtHandle)>& visit);
// The parts of a text frame or symbol instance that the tools outline: each glyph (the
// compound paths among the effect targets of the outlined copy), or the expanded copy of
// the symbol. Nothing for other art.
void visitOutlineParts(const ToolHostSuites& suites,
                       const std::function<void(HostArtHandle, ArtList&)>& effectTargets,
                       HostArtHandle art, const std::function<void(HostArtHandle)>& visit);
// The number of characters of a text frame's text (0 when it cannot be read).
int32_t textFrameLength(const ToolHostSuites& suites, HostArtHandle frame);
// A path's segments and closed flag (empty when it cannot be read).
std::vector<HostPathSegment> readPathSegments(HostArtHandle path, bool& closed);

inline GeomPoint toGeom(const HostRealPoint& p) { return {p.h, p.v}; }
inline HostRealPoint toHost(const GeomPoint& p) { return {p.x, p.y}; }

}  // namespace vestora
