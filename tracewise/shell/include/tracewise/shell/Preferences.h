// The module's keys in the host's preference store, section "Tracewise": the settings of
// every tool and panel, those of owners not linked yet included, so that a run without
// them keeps what the user set. Read at start-up, each clamped as it is read, and written
// back at shut-down, except the keys that the user alone sets.
//
// Field names are the keys, so the record and the store read alike.
#pragma once

#include <cstdint>
#include <string>

#include "plugin_base/ParamColor.h"
#include "products/shared/PreferenceTable.h"

namespace tracewise {

using pluginbase::ParamColor;

inline constexpr const char* kPreferenceSection = "Tracewise";

// Four-colour black (cyan, magenta and yellow 0, black 1, tint 1), the colours' default.
ParamColor fourColorBlack();

struct TracewisePreferences {
  // Circle by Points
  int32_t CBPAnnoColor = 0;
  bool CBPAnnotateCenter = true;
  bool CBPAnnotateRadii = true;
  bool CBPAnnotateDiameterValue = true;
  bool CBPStandardAnchorPlacement = false;
  bool CBPThirdPtMustBeDragged = true;
  bool CBPMakeDynamic = false;
  // Tangent Circle
  int32_t TCAnnoColor = 0;
  bool TCAnnotateCenter = true;
  bool TCAnnotateRadii = true;
  bool TCAskUpdatesDefault = false;
  double TCDefaultRadius = 200.0;
  bool TCAskForRadius = true;
  int32_t TCSnapTolerance = 12;
  bool TCSnapWithoutSG = true;
  bool TCAddPointsToExisting = false;
  // Curvature Circle
  int32_t CCSnapTolerance = 12;
  bool CCSnapWithoutSG = true;
  bool CCAnnotateRadiusValue = true;
  bool CCStandardAnchorPlacement = false;
  bool CCBezierArcsConstantRadius = true;
  bool CCMakeDynamic = false;
  // Arc by Points
  bool ABPThirdPointIsDirection = false;
  int32_t ABPAnnoColor = 0;
  bool ABPAnnotateCenter = true;
  bool ABPAnnotateRadiusValue = true;
  bool ABPAutoJoin = true;
  bool ABPReplaceSegments = false;
  bool ABPRetainSelection = false;
  double ABPSlowDragDivider = 10.0;
  bool ABPSnapToEndpoints = true;
  bool ABPSnapToTangentJoins = true;
  // Perpendicular Line and Tangent Line
  int32_t PLTLMultiLineCount = 32;
  bool PLTLMultiLineGrouped = true;
  bool PLTLMultiLineOverlap = true;
  bool PLTLMultiLineCentered = false;
  int32_t PLTLMultiLineRandom = 0;
  int32_t PLTLMultiLineRandomVariation = 50;
  bool PLTLAnnotateLength = true;
  int32_t PLTLSnapTolerance = 12;
  bool PLTLSnapWithoutSG = true;
  bool PLTLAddPointsToExisting = false;
  bool PLTLBisectCorners = true;
  bool PLTLIgnoreStartingCornerPoints = true;
  // Connect
  int32_t COSnapTolerance = 12;
  int32_t COAnnoColor = 0;
  bool COSelectConnectedPoints = false;
  bool COLongerDefaultHandles = false;
  // Straighten
  int32_t STSnapTolerance = 12;
  bool STIgnoreConstrainAngle = false;
  // Lock Unlock
  int32_t LUSnapTolerance = 12;
  bool LUIgnoreTemplateLayers = true;
  // Orient
  int32_t ORSnapTolerance = 12;
  int32_t ORAnnoColor = 0;
  bool ORSnapToObjectsOnly = true;
  // Orient Transform
  int32_t OTSnapTolerance = 12;
  int32_t OTAnnoColor = 0;
  bool OTSnapToObjectsOnly = true;
  bool OTDoubleclickResets = true;
  // Rampwright
  bool GRSetAngleMode = true;
  bool GRLengthFromCenter = false;
  double GRAngleChange = 45.0;  // the Change button's amount, degrees
  bool GRLinearOriginTipDisabled = false;
  bool GRLengthLimitWarningDisabled = false;
  bool GRSharedMatrixWarningDisabled = false;
  int32_t GRFCTGLightenVal = 40;
  int32_t GRFCTGDarkenVal = -40;
  int32_t GRFCTGSaturateVal = 25;
  int32_t GRFCTGDesaturateVal = -25;
  bool GRFCTGLightenUseHSLuv = false;
  bool GRFCTGDarkenUseHSLuv = false;
  bool GRFCTGSaturateUseHSLuv = false;
  bool GRFCTGDesaturateUseHSLuv = false;
  int32_t GRGTFCMode = 2;
  int32_t GRGTFCSingleStopIndex = 0;
  bool GRGTFCAffectFills = true;
  bool GRGTFCAffectStrokes = true;
  // Gradient Foundry
  bool GFDisplayInfoText = true;
  bool GFPreferFillSource = true;
  bool GFLivePreview = false;
  bool GFOptionToAddStop = false;
  bool GFUseHSLuv = false;
  bool GFAdjustingColorMode = false;
  bool GFSnapLocations = true;
  double GFSnapLocationValue = 10.0;
  bool GFSnapToCenters = true;
  double GFShiftValue = 10.0;
  double GFDistributeEasingValue = 50.0;
  int32_t GFAdjustHueValue = 0;
  int32_t GFAdjustSaturationValue = 0;
  int32_t GFAdjustLightnessValue = 0;
  bool GFGlobalEditing = false;
  bool GFGlobalEditingTipDisabled = false;
  bool GFSwatchEditingTipDisabled = false;
  bool GFToGradientReverseOrder = false;
  bool GFToGradientLinear = true;
  bool GFExpandedPocketArea = false;
  // Vav Arudivad
  int32_t SWReferenceType = 0;
  int32_t SWReferenceOrient = 4;
  bool SWUseExistingBB = false;
  bool SWKeepAspectRatio = false;
  bool SWRetainStackingOrder = false;
  // QX Layer Comps
  bool LCClearBrokenWarningDisabled = false;
  bool LCNewCompCapturesCenterPos = false;
  bool LCNewCompCapturesZoom = false;
  // Dirodava Rido Vod
  int32_t GAAnnotationColor = 0;
  bool GAAnnotateWithOutline = true;
  bool GADraggingStartsNewLine = true;
  bool GADraggingCreatesTwoPointLine = true;
  bool GAIgnoreShortDrags = false;
  bool GAAverageNodeSampling = false;
  int32_t GAFidelity = 3;
  int32_t GASmoothness = 3;
  bool GAAllowTransparency = false;
  bool GAForceGrayscale = false;
  bool GAAutoCrop = true;
  bool GANodeOnlySampling = false;
  // QX Color Select
  bool CSHighResSampling = false;
  bool CSDisplayPreview = true;
  bool CSDisplayTips = true;
  bool CSTransparencyWarningDisabled = false;
  // SnapActs
  bool UTDTGPreview = true;
  bool UTSJPreview = true;
  bool UTSSPreview = true;
  bool UTSSShowEdges = false;
  bool UTDTGFixedSpacing = true;
  bool UTDTGUsePreviewBounds = true;
  int32_t UTDTGRowCount = 5;
  int32_t UTDTGColumnCount = 5;
  double UTDTGFixedDistance = 144.0;
  double UTDTGGapDistance = 12.0;
  int32_t UTDTGOrientation = 4;
  int32_t UTDTGStackingOrder = 0;
  int32_t UTDTGGridLines = 0;
  ParamColor UTDTGGridLinesColor = fourColorBlack();
  double UTDTGGridLinesWeight = 1.0;
  ParamColor UTRABCStrokeColor = fourColorBlack();
  double UTRABStrokeWeight = 1.0;
  int32_t UTRABPositioning = 0;
  bool UTRABKeepSelection = true;
  bool UTRABGroupBounds = true;
  ParamColor UTRABTCStrokeColor = fourColorBlack();
  double UTRABTStrokeWeight = 1.0;
  int32_t UTRABTPositioning = 0;
  bool UTRABTKeepSelection = true;
  bool UTRABTGroupBounds = true;
  bool UTTOPShiftStartOnly = false;
  bool UTTOPSplitVSW = true;
  int32_t UTSSMethod = 1;
  double UTSSAbsoluteAmount = 1.0;
  double UTSSRRelativeAmount = 200.0;
  bool UTSSUseMinimum = false;
  double UTSSMinimumVal = 0.25;
  bool UTSSRoundWeight = false;
  int32_t UTSSRoundWeightPrecision = 2;
  bool UTSSScaleDashes = true;
  bool UTSSIncludeBrushed = true;
  bool UTSSIncludeVariableWidth = true;

  // The SnapActs button configuration as stored: one letter per button from "A". Kept
  // as read until its owner parses it.
  std::u16string UTButtonConfig = u"ABCDEFGHIJKLM";
};

// Reads every key (the store must be there: the preference suite acquired).
// The suite's keys outside the section (read, never written) go to `suite`.
void readPreferences(TracewisePreferences& preferences, qxshared::SuitePreferences& suite);
// Writes every key of the section but the read-only ones, as they are (no clamping).
void writePreferences(const TracewisePreferences& preferences);

// How many keys of the section the table reads and writes (the button configuration apart).
size_t preferenceKeyCount();
size_t writtenPreferenceKeyCount();

}  // namespace tracewise
