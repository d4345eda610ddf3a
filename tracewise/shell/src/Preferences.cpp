// The module's preference keys (Preferences.h), in read and write order, with the two
// rules no range says: the gradient conversion affects fills when it would affect nothing,
// and the snap step is one of its five values.
#include "tracewise/shell/Preferences.h"

#include <algorithm>
#include <iterator>

#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"

// The key table's rows over the module's preference record.
#define QX_PREFERENCE_RECORD TracewisePreferences
#include "products/shared/PreferenceKeys.h"

namespace tracewise {

namespace {

using namespace qxshared::preferenceflag;

constexpr qxshared::PreferenceKey<TracewisePreferences> kKeys[] = {
    // Circle by Points
    QX_RANGED("CBPAnnoColor", Int, CBPAnnoColor, 0, 5),
    QX_KEY("CBPAnnotateCenter", Flag, CBPAnnotateCenter),
    QX_KEY("CBPAnnotateRadii", Flag, CBPAnnotateRadii),
    QX_KEY("CBPAnnotateDiameterValue", Flag, CBPAnnotateDiameterValue),
    QX_KEY("CBPStandardAnchorPlacement", Flag, CBPStandardAnchorPlacement),
    QX_KEY("CBPThirdPtMustBeDragged", Flag, CBPThirdPtMustBeDragged),
    QX_KEY("CBPMakeDynamic", Flag, CBPMakeDynamic),
    // Tangent Circle
    QX_RANGED("TCAnnoColor", Int, TCAnnoColor, 0, 5),
    QX_KEY("TCAnnotateCenter", Flag, TCAnnotateCenter),
    QX_KEY("TCAnnotateRadii", Flag, TCAnnotateRadii),
    QX_KEY("TCAskUpdatesDefault", Flag, TCAskUpdatesDefault),
    QX_RANGED("TCDefaultRadius", Real, TCDefaultRadius, 0.001, 16384.0),
    QX_KEY("TCAskForRadius", Flag, TCAskForRadius),
    QX_RANGED("TCSnapTolerance", Int, TCSnapTolerance, 2, 36),
    QX_KEY("TCSnapWithoutSG", Flag, TCSnapWithoutSG),
    QX_KEY("TCAddPointsToExisting", Flag, TCAddPointsToExisting),
    // Curvature Circle
    QX_RANGED("CCSnapTolerance", Int, CCSnapTolerance, 2, 36),
    QX_KEY("CCSnapWithoutSG", Flag, CCSnapWithoutSG),
    QX_KEY("CCAnnotateRadiusValue", Flag, CCAnnotateRadiusValue),
    QX_KEY("CCStandardAnchorPlacement", Flag, CCStandardAnchorPlacement),
    QX_KEY("CCBezierArcsConstantRadius", Flag, CCBezierArcsConstantRadius),
    QX_KEY("CCMakeDynamic", Flag, CCMakeDynamic),
    // Arc by Points
    QX_KEY("ABPThirdPointIsDirection", Flag, ABPThirdPointIsDirection),
    QX_RANGED("ABPAnnoColor", Int, ABPAnnoColor, 0, 5),
    QX_KEY("ABPAnnotateCenter", Flag, ABPAnnotateCenter),
    QX_KEY("ABPAnnotateRadiusValue", Flag, ABPAnnotateRadiusValue),
    QX_KEY("ABPAutoJoin", Flag, ABPAutoJoin),
    QX_KEY("ABPReplaceSegments", Flag, ABPReplaceSegments),
    QX_KEY("ABPRetainSelection", Flag, ABPRetainSelection),
    QX_KEYF("ABPSlowDragDivider", Real, kClamped | kReadOnly, 1.0, 500.0, ABPSlowDragDivider),
    QX_KEY("ABPSnapToEndpoints", Flag, ABPSnapToEndpoints),
    QX_KEY("ABPSnapToTangentJoins", Flag, ABPSnapToTangentJoins),
    // Perpendicular Line and Tangent Line
    QX_RANGED("PLTLMultiLineCount", Int, PLTLMultiLineCount, 2, 8000),
    QX_KEY("PLTLMultiLineGrouped", Flag, PLTLMultiLineGrouped),
    QX_KEY("PLTLMultiLineOverlap", Flag, PLTLMultiLineOverlap),
    QX_KEY("PLTLMultiLineCentered", Flag, PLTLMultiLineCentered),
    QX_RANGED("PLTLMultiLineRandom", Int, PLTLMultiLineRandom, 0, 3),
    QX_RANGED("PLTLMultiLineRandomVariation", Int, PLTLMultiLineRandomVariation, 0, 100),
    QX_KEY("PLTLAnnotateLength", Flag, PLTLAnnotateLength),
    QX_RANGED("PLTLSnapTolerance", Int, PLTLSnapTolerance, 2, 36),
    QX_KEY("PLTLSnapWithoutSG", Flag, PLTLSnapWithoutSG),
    QX_KEY("PLTLAddPointsToExisting", Flag, PLTLAddPointsToExisting),
    QX_KEY("PLTLBisectCorners", Flag, PLTLBisectCorners),
    QX_KEY("PLTLIgnoreStartingCornerPoints", Flag, PLTLIgnoreStartingCornerPoints),
    // Connect
    QX_RANGED("COSnapTolerance", Int, COSnapTolerance, 2, 36),
    QX_RANGED("COAnnoColor", Int, COAnnoColor, 0, 5),
    QX_KEY("COSelectConnectedPoints", Flag, COSelectConnectedPoints),
    QX_KEY("COLongerDefaultHandles", Flag, COLongerDefaultHandles),
    // Straighten
    QX_RANGED("STSnapTolerance", Int, STSnapTolerance, 2, 36),
    QX_KEY("STIgnoreConstrainAngle", Flag, STIgnoreConstrainAngle),
    // Lock Unlock
    QX_KEYF("LUSnapTolerance", Int, kClamped | kReadOnly, 2, 36, LUSnapTolerance),
    QX_KEYF("LUIgnoreTemplateLayers", Flag, kReadOnly, 0, 0, LUIgnoreTemplateLayers),
    // Orient
    QX_RANGED("ORSnapTolerance", Int, ORSnapTolerance, 2, 36),
    QX_RANGED("ORAnnoColor", Int, ORAnnoColor, 0, 5),
    QX_KEY("ORSnapToObjectsOnly", Flag, ORSnapToObjectsOnly),
    // Orient Transform
    QX_RANGED("OTSnapTolerance", Int, OTSnapTolerance, 2, 36),
    QX_RANGED("OTAnnoColor", Int, OTAnnoColor, 0, 5),
    QX_KEY("OTSnapToObjectsOnly", Flag, OTSnapToObjectsOnly),
    QX_KEY("OTDoubleclickResets", Flag, OTDoubleclickResets),
    // Rampwright
    QX_KEY("GRSetAngleMode", Flag, GRSetAngleMode),
    QX_KEY("GRLengthFromCenter", Flag, GRLengthFromCenter),
    QX_RANGED("GRAngleChange", Real, GRAngleChange, -360.0, 360.0),
    QX_KEY("GRLinearOriginTipDisabled", Flag, GRLinearOriginTipDisabled),
    QX_KEY("GRLengthLimitWarningDisabled", Flag, GRLengthLimitWarningDisabled),
    QX_KEY("GRSharedMatrixWarningDisabled", Flag, GRSharedMatrixWarningDisabled),
    QX_RANGED("GRFCTGLightenVal", Int, GRFCTGLightenVal, 0, 100),
    QX_RANGED("GRFCTGDarkenVal", Int, GRFCTGDarkenVal, -100, 0),
    QX_RANGED("GRFCTGSaturateVal", Int, GRFCTGSaturateVal, 0, 100),
    QX_RANGED("GRFCTGDesaturateVal", Int, GRFCTGDesaturateVal, -100, 0),
    QX_KEY("GRFCTGLightenUseHSLuv", Flag, GRFCTGLightenUseHSLuv),
    QX_KEY("GRFCTGDarkenUseHSLuv", Flag, GRFCTGDarkenUseHSLuv),
    QX_KEY("GRFCTGSaturateUseHSLuv", Flag, GRFCTGSaturateUseHSLuv),
    QX_KEY("GRFCTGDesaturateUseHSLuv", Flag, GRFCTGDesaturateUseHSLuv),
    QX_RANGED("GRGTFCMode", Int, GRGTFCMode, 0, 2),
    QX_RANGED("GRGTFCSingleStopIndex", Int, GRGTFCSingleStopIndex, 0, 99999),
    QX_KEY("GRGTFCAffectFills", Flag, GRGTFCAffectFills),
    QX_KEY("GRGTFCAffectStrokes", Flag, GRGTFCAffectStrokes),
    // Gradient Foundry
    QX_KEY("GFDisplayInfoText", Flag, GFDisplayInfoText),
    QX_KEY("GFPreferFillSource", Flag, GFPreferFillSource),
    QX_KEY("GFLivePreview", Flag, GFLivePreview),
    QX_KEY("GFOptionToAddStop", Flag, GFOptionToAddStop),
    QX_KEY("GFUseHSLuv", Flag, GFUseHSLuv),
    QX_KEY("GFAdjustingColorMode", Flag, GFAdjustingColorMode),
    QX_KEY("GFSnapLocations", Flag, GFSnapLocations),
    QX_KEY("GFSnapLocationValue", Real, GFSnapLocationValue),
    QX_KEY("GFSnapToCenters", Flag, GFSnapToCenters),
    QX_RANGED("GFShiftValue", Real, GFShiftValue, 0.0, 1000.0),
    QX_RANGED("GFDistributeEasingValue", Real, GFDistributeEasingValue, 13.0, 87.0),
    QX_RANGED("GFAdjustHueValue", Int, GFAdjustHueValue, -180, 180),
    QX_RANGED("GFAdjustSaturationValue", Int, GFAdjustSaturationValue, -100, 100),
    QX_RANGED("GFAdjustLightnessValue", Int, GFAdjustLightnessValue, -100, 100),
    QX_KEY("GFGlobalEditing", Flag, GFGlobalEditing),
    QX_KEY("GFGlobalEditingTipDisabled", Flag, GFGlobalEditingTipDisabled),
    QX_KEY("GFSwatchEditingTipDisabled", Flag, GFSwatchEditingTipDisabled),
    QX_KEY("GFToGradientReverseOrder", Flag, GFToGradientReverseOrder),
    QX_KEY("GFToGradientLinear", Flag, GFToGradientLinear),
    QX_KEY("GFExpandedPocketArea", Flag, GFExpandedPocketArea),
    // Vav Arudivad
    // Three references: the art's bounds, its first anchor, its last anchor.
    QX_RANGED("SWReferenceType", Int, SWReferenceType, 0, 2),
    QX_RANGED("SWReferenceOrient", Int, SWReferenceOrient, 0, 8),
    QX_KEY("SWUseExistingBB", Flag, SWUseExistingBB),
    QX_KEY("SWKeepAspectRatio", Flag, SWKeepAspectRatio),
    QX_KEY("SWRetainStackingOrder", Flag, SWRetainStackingOrder),
    // QX Layer Comps
    QX_KEY("LCClearBrokenWarningDisabled", Flag, LCClearBrokenWarningDisabled),
    QX_KEY("LCNewCompCapturesCenterPos", Flag, LCNewCompCapturesCenterPos),
    QX_KEY("LCNewCompCapturesZoom", Flag, LCNewCompCapturesZoom),
    // Dirodava Rido Vod
    QX_RANGED("GAAnnotationColor", Int, GAAnnotationColor, 0, 5),
    QX_KEY("GAAnnotateWithOutline", Flag, GAAnnotateWithOutline),
    QX_KEY("GADraggingStartsNewLine", Flag, GADraggingStartsNewLine),
    QX_KEY("GADraggingCreatesTwoPointLine", Flag, GADraggingCreatesTwoPointLine),
    QX_KEY("GAIgnoreShortDrags", Flag, GAIgnoreShortDrags),
    QX_KEY("GAAverageNodeSampling", Flag, GAAverageNodeSampling),
    QX_RANGED("GAFidelity", Int, GAFidelity, 1, 10),
    QX_RANGED("GASmoothness", Int, GASmoothness, 0, 100),
    QX_KEY("GAAllowTransparency", Flag, GAAllowTransparency),
    QX_KEY("GAForceGrayscale", Flag, GAForceGrayscale),
    QX_KEY("GAAutoCrop", Flag, GAAutoCrop),
    QX_KEY("GANodeOnlySampling", Flag, GANodeOnlySampling),
    // QX Color Select
    QX_KEY("CSHighResSampling", Flag, CSHighResSampling),
    QX_KEY("CSDisplayPreview", Flag, CSDisplayPreview),
    QX_KEY("CSDisplayTips", Flag, CSDisplayTips),
    QX_KEY("CSTransparencyWarningDisabled", Flag, CSTransparencyWarningDisabled),
    // SnapActs
    QX_KEY("UTDTGPreview", Flag, UTDTGPreview),
    QX_KEY("UTSJPreview", Flag, UTSJPreview),
    QX_KEY("UTSSPreview", Flag, UTSSPreview),
    QX_KEY("UTSSShowEdges", Flag, UTSSShowEdges),
    QX_KEY("UTDTGFixedSpacing", Flag, UTDTGFixedSpacing),
    QX_KEY("UTDTGUsePreviewBounds", Flag, UTDTGUsePreviewBounds),
    QX_RANGED("UTDTGRowCount", Int, UTDTGRowCount, 1, 1000),
    QX_RANGED("UTDTGColumnCount", Int, UTDTGColumnCount, 1, 1000),
    QX_RANGED("UTDTGFixedDistance", Real, UTDTGFixedDistance, 0.0, 4000.0),
    QX_RANGED("UTDTGGapDistance", Real, UTDTGGapDistance, 0.0, 4000.0),
    QX_RANGED("UTDTGOrientation", Int, UTDTGOrientation, 0, 8),
    QX_RANGED("UTDTGStackingOrder", Int, UTDTGStackingOrder, 0, 3),
    QX_RANGED("UTDTGGridLines", Int, UTDTGGridLines, 0, 2),
    QX_KEY("UTDTGGridLinesColor", Color, UTDTGGridLinesColor),
    QX_RANGED("UTDTGGridLinesWeight", Real, UTDTGGridLinesWeight, 0.0, 1000.0),
    QX_KEY("UTRABCStrokeColor", Color, UTRABCStrokeColor),
    QX_RANGED("UTRABStrokeWeight", Real, UTRABStrokeWeight, 0.0, 1000.0),
    QX_RANGED("UTRABPositioning", Int, UTRABPositioning, 0, 2),
    QX_KEY("UTRABKeepSelection", Flag, UTRABKeepSelection),
    QX_KEY("UTRABGroupBounds", Flag, UTRABGroupBounds),
    QX_KEY("UTRABTCStrokeColor", Color, UTRABTCStrokeColor),
    QX_RANGED("UTRABTStrokeWeight", Real, UTRABTStrokeWeight, 0.0, 1000.0),
    QX_RANGED("UTRABTPositioning", Int, UTRABTPositioning, 0, 2),
    QX_KEY("UTRABTKeepSelection", Flag, UTRABTKeepSelection),
    QX_KEY("UTRABTGroupBounds", Flag, UTRABTGroupBounds),
    QX_KEY("UTTOPShiftStartOnly", Flag, UTTOPShiftStartOnly),
    QX_KEY("UTTOPSplitVSW", Flag, UTTOPSplitVSW),
    QX_RANGED("UTSSMethod", Int, UTSSMethod, 0, 1),
    QX_RANGED("UTSSAbsoluteAmount", Real, UTSSAbsoluteAmount, -1000.0, 1000.0),
    QX_RANGED("UTSSRRelativeAmount", Real, UTSSRRelativeAmount, 0.01, 10000.0),
    QX_KEY("UTSSUseMinimum", Flag, UTSSUseMinimum),
    QX_RANGED("UTSSMinimumVal", Real, UTSSMinimumVal, 0.001, 500.0),
    QX_KEY("UTSSRoundWeight", Flag, UTSSRoundWeight),
    QX_RANGED("UTSSRoundWeightPrecision", Int, UTSSRoundWeightPrecision, 0, 5),
    QX_KEY("UTSSScaleDashes", Flag, UTSSScaleDashes),
    QX_KEY("UTSSIncludeBrushed", Flag, UTSSIncludeBrushed),
    QX_KEY("UTSSIncludeVariableWidth", Flag, UTSSIncludeVariableWidth),
};

constexpr qxshared::PreferenceTable<TracewisePreferences> kTable{kPreferenceSection, kKeys};
static_assert(kTable.consistent(), "every key's field has its kind's type");

// The snap steps in tenths of a percent; another stored value is the default step.
constexpr double kSnapSteps[] = {5, 10, 20, 50, 100};
constexpr double kDefaultSnapStep = 10;

}  // namespace

ParamColor fourColorBlack() {
  ParamColor black;
  black.resetToBlack();
  return black;
}

void readPreferences(TracewisePreferences& p, qxshared::SuitePreferences& suite) {
  qxshared::suitePreferenceTable().read(suite);
  kTable.read(p);
  if (!p.GRGTFCAffectFills && !p.GRGTFCAffectStrokes) p.GRGTFCAffectFills = true;
  if (std::find(std::begin(kSnapSteps), std::end(kSnapSteps), p.GFSnapLocationValue) ==
      std::end(kSnapSteps))
    p.GFSnapLocationValue = kDefaultSnapStep;

  const char16_t* text = nullptr;
  if (sAIPreference != nullptr &&
      sAIPreference->GetUnicodeStringPreference(kPreferenceSection, "UTButtonConfig", &text) == 0 &&
      text != nullptr)
    p.UTButtonConfig = text;
}

void writePreferences(const TracewisePreferences& p) {
  kTable.write(p);
  if (sAIPreference != nullptr)
    sAIPreference->PutUnicodeStringPreference(kPreferenceSection, "UTButtonConfig",
                                              p.UTButtonConfig.c_str());
}

size_t preferenceKeyCount() { return kTable.keyCount(); }
size_t writtenPreferenceKeyCount() { return kTable.writtenKeyCount(); }

}  // namespace tracewise
