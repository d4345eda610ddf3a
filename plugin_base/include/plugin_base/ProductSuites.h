// Module-wide pointers to the host suites that the shared product helpers call (art
// queries and collectors, text and host-string helpers, undo names, annotation fonts,
// menu lookups, live-effect interpolation, path conversions) and the product shell
// (ProductShell.h). A product lists the ones it uses in its import table; every module
// keeps its own copy (hidden visibility).
#pragma once

#include "host/ActionSuites.h"
#include "host/ArtSuites.h"
#include "host/CanvasSuites.h"
#include "host/ColorSuites.h"
#include "host/DictionarySuites.h"
#include "host/EffectSuites.h"
#include "host/HostAppSuites.h"
#include "host/HostUISuites.h"
#include "host/PaintSuites.h"
#include "host/PlumbingSuites.h"
#include "host/RasterSuites.h"
#include "host/StyleSuites.h"
#include "host/ToolSuites.h"

extern const HostArtSuite* sAIArt;
extern const HostArtSetSuite* sAIArtSet;
extern const HostArtStyleSuite* sAIArtStyle;
extern const HostGroupSuite* sAIGroup;
extern const HostMatchingArtSuite* sAIMatchingArt;
extern const HostPathSuite* sAIPath;
extern const HostPathStyleSuite* sAIPathStyle;
extern const HostRealMathSuite* sAIRealMath;
extern const HostUndoSuite* sAIUndo;
extern const HostDocumentViewSuite* sAIDocumentView;
extern const HostAnnotatorDrawerSuite* sAIAnnotatorDrawer;
extern const HostUnicodeStringSuite* sAIUnicodeString;
extern const HostCharacterEncodingSuite* sAICharacterEncoding;
extern const HostMenuSuite* sAIMenu;
extern const HostDictionarySuite* sAIDictionary;
extern const HostEntrySuite* sAIEntry;
extern const HostColorConversionSuite* sAIColorConversion;
extern const HostRuntimeSuite* sAIRuntime;
extern const HostDocumentSuite* sAIDocument;
extern const HostDocumentListSuite* sAIDocumentList;
extern const HostDocumentViewSuite15* sAIDocumentView15;
extern const HostArtboardSuite* sAIArtboard;
extern const HostAnnotatorSuite* sAIAnnotator;
extern const HostPreferenceSuite* sAIPreference;
extern const HostBlockSuite* sAIBlock;
extern const HostArtStyleParserSuite* sAIArtStyleParser;
extern const HostCountedObjectSuite* sAICountedObject;
extern const HostCursorSnapSuite* sAICursorSnap;
extern const HostCustomColorSuite* sAICustomColor;
extern const HostSwatchListSuite* sAISwatchList;
extern const HostGradientSuite* sAIGradient;
extern const HostPatternSuite* sAIPattern;
extern const HostPlacedSuite* sAIPlaced;
extern const HostRasterSuite* sAIRaster;

// The product shell's: registrations, timers, tools, workspaces and the user's settings.
extern const HostActionManagerSuite* sAIActionManager;
extern const HostLiveEffectSuite* sAILiveEffect;
extern const HostTimerSuite* sAITimer;
extern const HostToolSuite* sAITool;
extern const HostUserSuite* sAIUser;
extern const HostWorkspaceSuite* sAIWorkspace;
