// The host's remaining service suites: paint, colour and swatches, live effects, filters
// and actions, masks, rasters and meshes, symbols and placed art, hit testing and cursor
// snapping, workspaces and the toolbox. Their operations are not built yet: every position
// answers hosterr::kUnimplemented and the call is logged (the paint resources and rasters that
// are built: host/PaintSuites.h, host/RasterSuites.h; meshes and conversions:
// host/MeshSuites.h). Each table has 32 positions; give
// a position a name and type when it is built (live effects: host/EffectSuites.h).
#pragma once

#include "host/ActionSuites.h"
#include "host/CanvasSuites.h"
#include "host/ColorSuites.h"
#include "host/MeshSuites.h"
#include "host/Notifiers.h"
#include "host/PaintSuites.h"
#include "host/RasterSuites.h"
#include "host/SuiteCommon.h"
#include "host/ToolSuites.h"

QX_HOST_OPAQUE_SUITE(HostAssertionSuite, host::suite::kAssertion, 1, 32);
// ---- "AI Draw Art Suite" 11: the host drawing art into a view's picture for an annotator.
struct HostDrawArtSuite {
  static constexpr const char* kName = host::suite::kDrawArt;
  static constexpr int32_t kVersion = 11;
  // The art highlight: the outline of `art` drawn with an annotator's drawer (during its
  // draw pass, under the drawer's clip), `thickness` view pixels wide in `color`. The
  // curves of every path it is or holds (through groups, compound paths, plug-in groups and
  // a layer's group art), the box of any other leaf; hidden art is left out. A bad
  // drawer or art, no colour, or a thickness that is not positive and finite: kBadParameter.
  HostErr (*DrawArtHighlight)(HostAnnotatorDrawer drawer, HostArtHandle art,
                              const HostRGBColor* color, double thickness);  // 0
  HostProc unbuilt[31];  // 1-31
};
static_assert(sizeof(HostDrawArtSuite) == 32 * sizeof(HostProc));

// ---- "AI Isolation Mode" 6: editing one object apart from the rest of the document.
// Pattern and symbol editing are kinds of isolation: the query answers true in them too.
inline constexpr int32_t kHostIsolationNone = 0, kHostIsolationArt = 1, kHostIsolationPattern = 2,
                         kHostIsolationSymbol = 3;
struct HostIsolationModeSuite {
  static constexpr const char* kName = host::suite::kIsolationMode;
  static constexpr int32_t kVersion = 6;
  // Isolates art of the current document (leaving any mode on first).
  HostErr (*EnterIsolationMode)(HostArtHandle art);  // 0
  // kNotHandled when no mode is on.
  HostErr (*ExitIsolationMode)();  // 1
  HostBool (*IsInIsolationMode)();  // 2
  // The isolated art, or the definition of the edited pattern or symbol; null otherwise.
  HostErr (*GetIsolatedArt)(HostArtHandle* art);  // 3
  HostBool (*CanIsolateArt)(HostArtHandle art);  // 4
  // kHostIsolationNone ... kHostIsolationSymbol.
  HostErr (*GetIsolationModeType)(int32_t* type);  // 5
  // How strongly the art outside the isolation is shown, 0 to 1 (0.5 at start-up).
  HostErr (*GetIsolationModeOpacity)(double* opacity);  // 6
  HostErr (*SetIsolationModeOpacity)(double opacity);  // 7
  HostProc unbuilt[24];  // 8-31
};
static_assert(sizeof(HostIsolationModeSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostIsolationModeSuite, SetIsolationModeOpacity) == 7 * sizeof(HostProc));
// "AI Isolation Mode Changed Notifier": after a mode is entered (entered true, its kind
// and art) and after it is left (entered false, the kind and art it had).
struct HostIsolationModeChangedData {
  HostBool entered;
  int32_t type;
  HostArtHandle art;
};
QX_HOST_OPAQUE_SUITE(HostSlicingSuite, host::suite::kSlicing, 4, 32);
QX_HOST_OPAQUE_SUITE(HostSymbolPaletteSuite, host::suite::kSymbolPalette, 3, 32);
