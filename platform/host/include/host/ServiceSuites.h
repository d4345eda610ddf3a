// The host's remaining service suites: paint, colour and swatches, live effects, filters
// and actions, masks, rasters and meshes, symbols and placed art, hit testing and cursor
// snapping, workspaces and the toolbox. Their operations are not built yet: every position
// answers hosterr::kUnimplemented and the call is logged (the paint resources and rasters that
// are built: host/PaintSuites.h, host/RasterSuites.h; meshes and conversions:
// host/MeshSuites.h). Each table has 32 positions; give
// a position a name and type when it is built (live effects: host/EffectSuites.h).
#pragma once

#include "host/ActionSuites.h"
#include "host/ColorSuites.h"
#include "host/MeshSuites.h"
#include "host/Notifiers.h"
#include "host/PaintSuites.h"
#include "host/RasterSuites.h"
#include "host/SuiteCommon.h"
#include "host/ToolSuites.h"

QX_HOST_OPAQUE_SUITE(HostAssertionSuite, host::suite::kAssertion, 1, 32);
QX_HOST_OPAQUE_SUITE(HostDrawArtSuite, host::suite::kDrawArt, 11, 32);
QX_HOST_OPAQUE_SUITE(HostIsolationModeSuite, "AI Isolation Mode", 6, 32);
QX_HOST_OPAQUE_SUITE(HostSlicingSuite, host::suite::kSlicing, 4, 32);
QX_HOST_OPAQUE_SUITE(HostSymbolPaletteSuite, host::suite::kSymbolPalette, 3, 32);
