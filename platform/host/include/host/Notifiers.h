// The notifier types the host sends, by name: every module, the plug-in base and the host
// itself name a notifier through these constants, never through a literal of its own.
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
