// The notifier types the host sends and the suites it serves, by name: every module, the
// plug-in base and the host itself name a notifier or a suite through these constants,
// never through a literal of its own.
// The data each one carries is described beside the sender (host/DocumentNotices.h,
// host/HostMessages.h, qxhost/Notices.h).
#pragma once

namespace host::notifier {

// State changes of the application, its documents, their art and the tools.
inline constexpr const char* kAlignmentKeyArtChanged = "AI Alignment Key Art Changed Notifier";
inline constexpr const char* kAllPlugInsStarted = "AI All Plug-ins Started Notifier";
inline constexpr const char* kApplicationShutdown = "AI Application Shutdown Notifier";
inline constexpr const char* kApplicationStarted = "AI Application Started Notifier";
inline constexpr const char* kArtCustomColorChanged = "AI Art Custom Color Changed Notifier";
inline constexpr const char* kArtObjectsChanged = "AI Art Objects Changed Notifier";
inline constexpr const char* kArtPropertiesChanged = "AI Art Properties Changed Notifier";
inline constexpr const char* kArtSelectionChanged = "AI Art Selection Changed Notifier";
inline constexpr const char* kArtStyleFocusChanged = "AI Art Style Focus Changed Notifier";
inline constexpr const char* kArtSymbolSetChanged = "AI Art Symbol Set Changed Notifier";
inline constexpr const char* kCurrentCoordinateSystemChanged =
    "AI Current Coordinate System Changed Notifier";
inline constexpr const char* kCurrentLayer = "AI Current Layer Notifier";
inline constexpr const char* kDocSwatchesSelectionChanged =
    "AI Doc Swatches Selection Changed Notifier";
inline constexpr const char* kDocumentAboutToClose = "AI Document About To Close Notifier";
inline constexpr const char* kDocumentChanged = "AI Document Changed Notifier";
inline constexpr const char* kDocumentClosed = "AI Document Closed Notifier";
inline constexpr const char* kDocumentColorModelChanged =
    "AI Document Color Model Changed Notifier";
inline constexpr const char* kDocumentNew = "AI Document New Notifier";
inline constexpr const char* kDocumentOpened = "AI Document Opened Notifier";
inline constexpr const char* kDocumentRulerOriginChanged =
    "AI Document Ruler Origin Changed Notifier";
inline constexpr const char* kDocumentRulerUnitChanged = "AI Document Ruler Unit Changed Notifier";
inline constexpr const char* kDocumentScaleConverted = "AI Document Scale Converted Notifier";
inline constexpr const char* kDocumentViewChanged = "AI Document View Changed Notifier";
inline constexpr const char* kDocumentViewStyleActiveViewChanged =
    "AI Document View Style Active View Changed Notifier";
inline constexpr const char* kDocumentWritePreprocess = "AI Document Write Preprocess Notifier";
inline constexpr const char* kEffectiveToolChanged = "AI Effective Tool Changed Notifier";
inline constexpr const char* kFontListChanged = "AI Font List Changed Notifier";
inline constexpr const char* kIsolationModeChanged = "AI Isolation Mode Changed Notifier";
inline constexpr const char* kLayerOptions = "AI Layer Options Notifier";
inline constexpr const char* kLayerSet = "AI Layer Set Notifier";
inline constexpr const char* kPaintStyleFillStrokeChanged =
    "AI Paint Style Fill Stroke Changed Notifier";
inline constexpr const char* kPaintStyleGradientStopChanged =
    "AI Paint Style Gradient Stop Changed Notifier";
inline constexpr const char* kPreferenceChanged = "AI Preference Changed Notifier";
inline constexpr const char* kSwatchListChanged = "AI Swatch List Changed Notifier";
inline constexpr const char* kSwatchListChangedInternally =
    "AI Swatch List Changed Internally Notifier";
inline constexpr const char* kTabletPointerTypeChanged = "AI Tablet Pointer Type Changed Notifier";
inline constexpr const char* kToolChanged = "AI Tool Changed Notifier";
inline constexpr const char* kToolResume = "AI Tool Resume Notifier";
inline constexpr const char* kToolResumedByCmdKey = "AI Tool Resumed by Cmd Key Notifier";
inline constexpr const char* kToolResumedBySpacebar = "AI Tool Resumed by Spacebar Notifier";
inline constexpr const char* kToolSuspend = "AI Tool Suspend Notifier";
inline constexpr const char* kToolSuspendedByCmdKey = "AI Tool Suspended by Cmd Key Notifier";
inline constexpr const char* kToolSuspendedBySpacebar = "AI Tool Suspended by Spacebar Notifier";
inline constexpr const char* kUIBrightnessChanged = "AI UI Brightness Changed Notifier";

// The command notifiers, sent before and after the host's own commands.
inline constexpr const char* kCommandAfterColorModeCMYK =
    "AI Command Notifier: After Color Mode CMYK";
inline constexpr const char* kCommandAfterColorModeRGB =
    "AI Command Notifier: After Color Mode RGB";
inline constexpr const char* kCommandAfterEnableDisableGridSnap =
    "AI Command Notifier: After Enable/Disable Grid Snap";
inline constexpr const char* kCommandAfterExpandStyle = "AI Command Notifier: After Expand Style";
inline constexpr const char* kCommandAfterLock = "AI Command Notifier: After Lock";
inline constexpr const char* kCommandAfterLockUnlockGuides =
    "AI Command Notifier: After Lock/Unlock Guides";
inline constexpr const char* kCommandAfterRedo = "AI Command Notifier: After Redo";
inline constexpr const char* kCommandAfterSelectAll = "AI Command Notifier: After Select All";
inline constexpr const char* kCommandAfterShowHideGrid =
    "AI Command Notifier: After Show/Hide Grid";
inline constexpr const char* kCommandAfterShowHideGuides =
    "AI Command Notifier: After Show/Hide Guides";
inline constexpr const char* kCommandAfterUndo = "AI Command Notifier: After Undo";
inline constexpr const char* kCommandAfterUnlockAll = "AI Command Notifier: After Unlock All";
inline constexpr const char* kCommandBeforeExpandStyle = "AI Command Notifier: Before Expand Style";
inline constexpr const char* kCommandBeforeSave = "AI Command Notifier: Before Save";
inline constexpr const char* kCommandBeforeSaveAs = "AI Command Notifier: Before Save As";

}  // namespace host::notifier

// The suites the host serves, by name (each table type's kName, and the kHost...Suite
// constants of the tables without one, are these); grouped by the header that declares
// the table.
namespace host::suite {

// host/ActionSuites.h
inline constexpr const char* kActionManager = "AI Action Manager Suite";

// host/ArtSuites.h
inline constexpr const char* kArt = "AI Art Suite";
inline constexpr const char* kArtSet = "AI Art Set Suite";
inline constexpr const char* kMatchingArt = "AI Matching Art Suite";
inline constexpr const char* kGroup = "AI Group Suite";
inline constexpr const char* kPath = "AI Path Suite";
inline constexpr const char* kPathStyle = "AI Path Style Suite";
inline constexpr const char* kTransformArt = "AI Transform Art Suite";
inline constexpr const char* kUUID = "AI UUID Suite";
inline constexpr const char* kLayer = "AI Layer Suite";
inline constexpr const char* kLayerList = "AI Layer List";
inline constexpr const char* kArtboard = "AI Artboard Suite";
inline constexpr const char* kLimits = "AI Limits Suite";
inline constexpr const char* kDocument = "AI Document Suite";
inline constexpr const char* kDocumentList = "AI Document List Suite";
inline constexpr const char* kDocumentView = "AI Document View Suite";
inline constexpr const char* kHardSoft = "AI Hard Soft Suite";
inline constexpr const char* kUndo = "AI Undo Suite";

// host/CanvasSuites.h
inline constexpr const char* kAnnotator = "AI Annotator Suite";
inline constexpr const char* kAnnotatorDrawer = "AI Annotator Drawer Suite";
inline constexpr const char* kArtStyle = "AI Art Style Suite";
inline constexpr const char* kURL = "AI URL Suite";

// host/ColorSuites.h
inline constexpr const char* kColorConversion = "AI Color Conversion Suite";

// host/DictionarySuites.h
inline constexpr const char* kDictionary = "AI Dictionary Suite";
inline constexpr const char* kDictionaryIterator = "AI Dictionary Iterator Suite";
inline constexpr const char* kEntry = "AI Entry Suite";
inline constexpr const char* kArray = "AI Array Suite";
inline constexpr const char* kCountedObject = "AI Counted Object Suite";

// host/EffectSuites.h
inline constexpr const char* kLiveEffect = "AI Live Effect Suite";

// host/FilterSuites.h
inline constexpr const char* kFilter = "AI Filter Suite";

// host/FontSuites.h
inline constexpr const char* kFont = "AI Font Suite";

// host/HostAppSuites.h
inline constexpr const char* kInterface = "SP Interface Suite";
inline constexpr const char* kUnicodeString = "AI Unicode String Suite";
inline constexpr const char* kMenu = "AI Menu Suite";
inline constexpr const char* kTimer = "AI Timer Suite";
inline constexpr const char* kTool = "AI Tool Suite";

// host/HostSuites.h
inline constexpr const char* kBasic = "SP Basic Suite";
inline constexpr const char* kAccess = "SP Access Suite";
inline constexpr const char* kPlugIns = "SP Plug-ins Suite";
inline constexpr const char* kBlocks = "SP Blocks Suite";
inline constexpr const char* kSuites = "SP Suites Suite";
inline constexpr const char* kNotifier = "AI Notifier Suite";
inline constexpr const char* kContext = "AI Context Suite";
inline constexpr const char* kFilePath = "AI File Path Suite";

// host/HostUISuites.h
inline constexpr const char* kUser = "AI User Suite";
inline constexpr const char* kPanel = "AI Panel Suite";
inline constexpr const char* kRuntime = "AI Runtime Suite";
inline constexpr const char* kUserInterfaceTheme = "AI User Interface Theme Suite";
inline constexpr const char* kPanelFlyoutMenu = "AI Panel Flyout Menu Suite";
inline constexpr const char* kPreference = "AI Preference Suite";
inline constexpr const char* kModalParent = "AI Modal Parent Suite";

// host/MeshSuites.h
inline constexpr const char* kMesh = "AI Mesh Suite";
inline constexpr const char* kMeshVertex = "AI Mesh Vertex Suite";
inline constexpr const char* kMeshSegment = "AI Mesh Segment Suite";
inline constexpr const char* kMeshSelection = "AI Mesh Selection Suite";
inline constexpr const char* kMaskFlattener = "AI Mask Flattener Suite";
inline constexpr const char* kFOConversion = "AI FO Conversion Suite";
inline constexpr const char* kArtConverter = "AI Art Converter Suite";
inline constexpr const char* kBeautifulStrokes = "AI Beautiful Strokes Suite";
inline constexpr const char* kSmoothShadingStyle = "AI Smooth Shading Style Suite";

// host/PaintSuites.h
inline constexpr const char* kCustomColor = "AI Custom Color Suite";
inline constexpr const char* kSwatchList = "AI Swatch List Suite";
inline constexpr const char* kSwatchLibraries = "AI Swatch Libraries Suite";
inline constexpr const char* kSwatchGroup = "AI Swatch Group Suite";
inline constexpr const char* kGradient = "AI Gradient Suite";
inline constexpr const char* kPattern = "AI Pattern Suite";
inline constexpr const char* kSymbol = "AI Symbol Suite";
inline constexpr const char* kPaintStyle = "AI Paint Style Suite";

// host/PluginGroupSuites.h
inline constexpr const char* kPluginGroup = "AI Plugin Group Suite";
inline constexpr const char* kExpand = "AI Expand Suite";

// host/PlumbingSuites.h
inline constexpr const char* kBlock = "AI Block Suite";
inline constexpr const char* kMdMemory = "AI MdMemory Suite";
inline constexpr const char* kCharacterEncoding = "AI Character Encoding Suite";
inline constexpr const char* kFolders = "AI Folders Suite";
inline constexpr const char* kRealMath = "AI Real Math Suite";
inline constexpr const char* kRealBezier = "AI Real Bezier Suite";

// host/RasterSuites.h
inline constexpr const char* kRaster = "AI Raster Suite";
inline constexpr const char* kRasterize = "AI Rasterize Suite";
inline constexpr const char* kPlaced = "AI Placed Suite";
inline constexpr const char* kColorSpace = "AI Color Space Suite";

// host/ServiceSuites.h
inline constexpr const char* kAssertion = "AI Assertion Suite";
inline constexpr const char* kDrawArt = "AI Draw Art Suite";
inline constexpr const char* kIsolationMode = "AI Isolation Mode";
inline constexpr const char* kSlicing = "AI Slicing Suite";
inline constexpr const char* kSymbolPalette = "AI Symbol Palette Suite";

// host/StyleSuites.h
inline constexpr const char* kBlendStyle = "AI Blend Style Suite";
inline constexpr const char* kMask = "AI Mask Suite";
inline constexpr const char* kArtStyleParser = "AI Art Style Parser Suite";

// host/TextEngineSuites.h
inline constexpr const char* kTextFrame = "AI Text Frame Suite";
inline constexpr const char* kAIATEPaint = "AIATE Paint Suite";
inline constexpr const char* kATETextFrame = "ATE TextFrame Suite";
inline constexpr const char* kATETextRange = "ATE TextRange Suite";
inline constexpr const char* kATETextRunsIterator = "ATE TextRunsIterator Suite";
inline constexpr const char* kATEParagraphsIterator = "ATE ParagraphsIterator Suite";
inline constexpr const char* kATEParagraph = "ATE Paragraph Suite";
inline constexpr const char* kATEStory = "ATE Story Suite";
inline constexpr const char* kATECharFeatures = "ATE CharFeatures Suite";
inline constexpr const char* kATEParaFeatures = "ATE ParaFeatures Suite";
inline constexpr const char* kATETextRanges = "ATE TextRanges Suite";
inline constexpr const char* kATEApplicationPaint = "ATE ApplicationPaint Suite";
inline constexpr const char* kATETextUtil = "AI ATE Text Util Suite";
inline constexpr const char* kATEApplicationTextResources = "ATE ApplicationTextResources Suite";
inline constexpr const char* kATEArrayApplicationPaintRef = "ATE ArrayApplicationPaintRef Suite";
inline constexpr const char* kATEArrayArrayReal = "ATE ArrayArrayReal Suite";
inline constexpr const char* kATEArrayAutoKernType = "ATE ArrayAutoKernType Suite";
inline constexpr const char* kATEArrayBaselineDirection = "ATE ArrayBaselineDirection Suite";
inline constexpr const char* kATEArrayBool = "ATE ArrayBool Suite";
inline constexpr const char* kATEArrayBurasagariType = "ATE ArrayBurasagariType Suite";
inline constexpr const char* kATEArrayComposerEngine = "ATE ArrayComposerEngine Suite";
inline constexpr const char* kATEArrayDiacVPos = "ATE ArrayDiacVPos Suite";
inline constexpr const char* kATEArrayDigitSet = "ATE ArrayDigitSet Suite";
inline constexpr const char* kATEArrayDirOverride = "ATE ArrayDirOverride Suite";
inline constexpr const char* kATEArrayFigureStyle = "ATE ArrayFigureStyle Suite";
inline constexpr const char* kATEArrayFontBaselineOption = "ATE ArrayFontBaselineOption Suite";
inline constexpr const char* kATEArrayFontCapsOption = "ATE ArrayFontCapsOption Suite";
inline constexpr const char* kATEArrayFontOpenTypePositionOption =
    "ATE ArrayFontOpenTypePositionOption Suite";
inline constexpr const char* kATEArrayFontRef = "ATE ArrayFontRef Suite";
inline constexpr const char* kATEArrayGlyphID = "ATE ArrayGlyphID Suite";
inline constexpr const char* kATEArrayInteger = "ATE ArrayInteger Suite";
inline constexpr const char* kATEArrayJustificationMethod = "ATE ArrayJustificationMethod Suite";
inline constexpr const char* kATEArrayKashidaWidth = "ATE ArrayKashidaWidth Suite";
inline constexpr const char* kATEArrayKashidas = "ATE ArrayKashidas Suite";
inline constexpr const char* kATEArrayKinsokuRef = "ATE ArrayKinsokuRef Suite";
inline constexpr const char* kATEArrayLanguage = "ATE ArrayLanguage Suite";
inline constexpr const char* kATEArrayLeadingType = "ATE ArrayLeadingType Suite";
inline constexpr const char* kATEArrayLine = "ATE ArrayLine Suite";
inline constexpr const char* kATEArrayLineCapType = "ATE ArrayLineCapType Suite";
inline constexpr const char* kATEArrayLineJoinType = "ATE ArrayLineJoinType Suite";
inline constexpr const char* kATEArrayMojiKumiRef = "ATE ArrayMojiKumiRef Suite";
inline constexpr const char* kATEArrayMojiKumiSetRef = "ATE ArrayMojiKumiSetRef Suite";
inline constexpr const char* kATEArrayParagraphDirection = "ATE ArrayParagraphDirection Suite";
inline constexpr const char* kATEArrayParagraphJustification =
    "ATE ArrayParagraphJustification Suite";
inline constexpr const char* kATEArrayPreferredKinsokuOrder =
    "ATE ArrayPreferredKinsokuOrder Suite";
inline constexpr const char* kATEArrayReal = "ATE ArrayReal Suite";
inline constexpr const char* kATEArrayRealMatrix = "ATE ArrayRealMatrix Suite";
inline constexpr const char* kATEArrayRealPoint = "ATE ArrayRealPoint Suite";
inline constexpr const char* kATEArrayStrikethroughPosition =
    "ATE ArrayStrikethroughPosition Suite";
inline constexpr const char* kATEArrayStyleRunAlignment = "ATE ArrayStyleRunAlignment Suite";
inline constexpr const char* kATEArrayTabStopsRef = "ATE ArrayTabStopsRef Suite";
inline constexpr const char* kATEArrayUnderlinePosition = "ATE ArrayUnderlinePosition Suite";
inline constexpr const char* kATEArrayWariChuJustification = "ATE ArrayWariChuJustification Suite";
inline constexpr const char* kATECharInspector = "ATE CharInspector Suite";
inline constexpr const char* kATECharStyle = "ATE CharStyle Suite";
inline constexpr const char* kATECharStyles = "ATE CharStyles Suite";
inline constexpr const char* kATECharStylesIterator = "ATE CharStylesIterator Suite";
inline constexpr const char* kATECompFont = "ATE CompFont Suite";
inline constexpr const char* kATECompFontClass = "ATE CompFontClass Suite";
inline constexpr const char* kATECompFontClassSet = "ATE CompFontClassSet Suite";
inline constexpr const char* kATECompFontComponent = "ATE CompFontComponent Suite";
inline constexpr const char* kATECompFontSet = "ATE CompFontSet Suite";
inline constexpr const char* kATEDocumentTextResources = "ATE DocumentTextResources Suite";
inline constexpr const char* kATEFind = "ATE Find Suite";
inline constexpr const char* kATEFont = "ATE Font Suite";
inline constexpr const char* kATEGlyph = "ATE Glyph Suite";
inline constexpr const char* kATEGlyphRun = "ATE GlyphRun Suite";
inline constexpr const char* kATEGlyphRunsIterator = "ATE GlyphRunsIterator Suite";
inline constexpr const char* kATEGlyphs = "ATE Glyphs Suite";
inline constexpr const char* kATEGlyphsIterator = "ATE GlyphsIterator Suite";
inline constexpr const char* kATEKinsoku = "ATE Kinsoku Suite";
inline constexpr const char* kATEKinsokuSet = "ATE KinsokuSet Suite";
inline constexpr const char* kATEMojiKumi = "ATE MojiKumi Suite";
inline constexpr const char* kATEMojiKumiSet = "ATE MojiKumiSet Suite";
inline constexpr const char* kATEParaInspector = "ATE ParaInspector Suite";
inline constexpr const char* kATEParaStyle = "ATE ParaStyle Suite";
inline constexpr const char* kATEParaStyles = "ATE ParaStyles Suite";
inline constexpr const char* kATEParaStylesIterator = "ATE ParaStylesIterator Suite";
inline constexpr const char* kATESpell = "ATE Spell Suite";
inline constexpr const char* kATEStories = "ATE Stories Suite";
inline constexpr const char* kATETabStop = "ATE TabStop Suite";
inline constexpr const char* kATETabStops = "ATE TabStops Suite";
inline constexpr const char* kATETabStopsIterator = "ATE TabStopsIterator Suite";
inline constexpr const char* kATETextFramesIterator = "ATE TextFramesIterator Suite";
inline constexpr const char* kATETextLine = "ATE TextLine Suite";
inline constexpr const char* kATETextLinesIterator = "ATE TextLinesIterator Suite";
inline constexpr const char* kATETextRangesIterator = "ATE TextRangesIterator Suite";
inline constexpr const char* kATETextResources = "ATE TextResources Suite";
inline constexpr const char* kATEVersionInfo = "ATE VersionInfo Suite";
inline constexpr const char* kATEWordsIterator = "ATE WordsIterator Suite";

// host/ToolSuites.h
inline constexpr const char* kHitTest = "AI Hit Test Suite";
inline constexpr const char* kCursorSnap = "AI Cursor Snap Suite";
inline constexpr const char* kToolbox = "AI Toolbox Suite";
inline constexpr const char* kCommandManager = "AI Command Manager Suite";
inline constexpr const char* kTransformAgain = "AI Transform Again Suite";
inline constexpr const char* kWorkspace = "AI Workspace Suite";

}  // namespace host::suite
