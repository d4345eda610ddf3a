/*
 * Moves the module's preferences between the record's fields and the host's store through one
 * constant table. Each row ties a stored key to a field, with a value type and, where needed,
 * flags and limits. Reading goes through the suite's table first and this module's second, and the
 * counting functions add up the same two tables. The document scale travels with the module's rows
 * because some of them hold lengths. QX_PREFERENCE_RECORD is defined ahead of PreferenceKeys.h, so
 * keep that order when touching the includes.
 */
#include "vestora/settings/VestoraPreferences.h"

#include <span>

#include "plugin_base/ProductSuites.h"

// The key table's rows over the module's preference record.
#define QX_PREFERENCE_RECORD VestoraPreferences
#include "products/shared/PreferenceKeys.h"

namespace vestora {

namespace {

using Key = qxshared::PreferenceKey<VestoraPreferences>;
using namespace qxshared::preferenceflag;
// Combined for lengths that follow the document scale and whose limits follow it too, such as
// LODistance with -16000 to 16000. Ratios, angles and counts use QX_RANGED and name no scale flag.
// The curvature rows CVScale, CVLimitLengthVal and CVColorAbsoluteVal spell out kScaled | kClamped
// and leave out kScaledBounds, so putting kLength there would change how their limits are treated.
constexpr uint8_t kLength = kScaled | kScaledBounds | kClamped;  // effect lengths

// Every key of the section in read order, after the suite's keys. The write order is the
// same, without the read-only keys.
constexpr Key kKeys[] = {
    QX_KEY("OffsetByXY", Flag, general.offsetByXY),
    QX_RANGED("CustomRes1", Int, general.customResolution1, 1, 2400),
    QX_RANGED("CustomRes2", Int, general.customResolution2, 1, 2400),
    QX_KEY("LowerResOnEdit", Flag, general.lowerResolutionOnEdit),
    QX_KEY("AutoPad", Flag, general.autoPad),
    QX_RANGED("AnnotationColor", Int, general.annotationColor, 0, 5),
    QX_RANGED("SlowDragDivider", Real, general.slowDragDivider, 1, 500),
    QX_KEY("AutoPadWarningDisabled", Flag, general.autoPadWarningDisabled),
    QX_KEY("LEExplorerCompact", Flag, general.explorerCompact),

    QX_KEYF("LODistance", Real, kLength, -16000, 16000, offset.distance),
    QX_KEY("LODistanceIsTotal", Flag32, offset.distanceIsTotal),
    QX_KEY("LOBothSides", Flag32, offset.bothSides),
    QX_RANGED("LOCornerType", Int, offset.cornerType, 0, 2),
    QX_RANGED("LOMiterLimit", Int, offset.miterLimit, 1, 500),
    QX_RANGED("LOPositioning", Int, offset.positioning, 0, 2),
    QX_RANGED("LOStepCount", Int, offset.stepCount, 1, 999),
    QX_KEY("LOLoopsInvert", Flag32, offset.loopsInvert),
    QX_KEY("LOUseEasing", Flag32, offset.useEasing),
    QX_RANGED("LOEasingValue", Real, offset.easingValue, 0.01, 0.99),
    QX_KEY("LOUseRandomization", Flag32, offset.useRandomization),
    QX_RANGED("LORandomizationValue", Int, offset.randomizationValue, 1, 100),
    QX_KEY("LORandomSeed", Int, offset.randomSeed),
    QX_KEY("LOUseOpacity", Flag32, offset.useOpacity),
    QX_RANGED("LOOpacityValue", Real, offset.opacityValue, 0, 1),
    QX_RANGED("LOStrokeOp", Int, offset.strokeOp, 0, 5),
    QX_KEY("LOStrokeColorFromGrad", Flag32, offset.strokeColorFromGradient),
    QX_KEY("LOStrokeColor", Color, offset.strokeColor),
    QX_KEY("LOStrokeGradient", Gradient, offset.strokeGradient),
    QX_KEYF("LOStrokeWeight", Real, kLength, 0, 1000, offset.strokeWeight),
    QX_RANGED("LOFillOp", Int, offset.fillOp, 0, 3),
    QX_KEY("LOFillColorFromGrad", Flag32, offset.fillColorFromGradient),
    QX_KEY("LOFillColor", Color, offset.fillColor),
    QX_KEY("LOFillGradient", Gradient, offset.fillGradient),
    QX_KEY("LOGroupAsCompound", Flag32, offset.groupsAsCompound),
    QX_KEY("LOShowReadout", Flag, offsetSettings.showReadout),
    QX_RANGED("LOAnnotationColor", Int, offsetSettings.annotationColor, 0, 5),
    QX_KEY("LOAutoEasing", Flag, offsetSettings.autoEasing),
    QX_RANGED("LOPreviewType", Int, offsetSettings.previewType, 0, 1),
    QX_KEY("LOSelectedOnly", Flag, offsetSettings.selectedOnly),
    QX_KEY("LOPreEffectForComplex", Flag, offsetSettings.preEffectForComplex),
    QX_KEY("LOCFTTipDisabled", Flag, offsetSettings.cftTipDisabled),
    QX_KEY("LOPatternEditingWarningDisabled", Flag, offsetSettings.patternEditingWarningDisabled),
    QX_KEYF("LOEditExistingMembers", Flag, kReadOnly, 0, 0, offsetSettings.editExistingMembers),

    QX_KEY("LLSFixedVP", Flag32, blockShadow.fixedVP),
    QX_RANGED("LLSVPX", Real, blockShadow.vpX, -999999, 999999),
    QX_RANGED("LLSVPY", Real, blockShadow.vpY, -999999, 999999),
    QX_KEYF("LLSLength", Real, kLength, 0, 16000, blockShadow.length),
    QX_RANGED("LLSAngle", Real, blockShadow.angle, -360, 360),
    QX_RANGED("LLSScale", Real, blockShadow.scale, 0, 100),
    QX_KEY("LLSShadowStrokes", Flag32, blockShadow.shadowStrokes),
    QX_KEY("LLSShadowColor", Color, blockShadow.shadowColor),
    QX_RANGED("LLSBlendMode", Int, blockShadow.blendMode, 0, 15),
    QX_RANGED("LLSOpacity", Real, blockShadow.opacity, 0, 1),
    QX_KEY("LLSUseArtworkColor", Flag32, blockShadow.useArtworkColor),
    QX_KEY("LLSConsumeFill", Flag32, blockShadow.consumeFill),
    QX_KEY("LLSShowTimeWarning", Flag, blockShadowSettings.showTimeWarning),
    QX_KEY("LLSShowReadout", Flag, blockShadowSettings.showReadout),
    QX_RANGED("LLSPreviewType", Int, blockShadowSettings.previewType, 0, 2),
    QX_RANGED("LLSAnnotationColor", Int, blockShadowSettings.annotationColor, 0, 5),
    QX_KEY("LLSWireframeOnExisting", Flag, blockShadowSettings.wireframeOnExisting),
    QX_KEY("LLSAutoSwitchPreview", Flag, blockShadowSettings.autoSwitchPreview),
    QX_RANGED("LLSAutoSwitchThreshold", Int, blockShadowSettings.autoSwitchThreshold, 1, 999999),
    QX_KEY("LLSEditExistingRelatively", Flag, blockShadowSettings.editExistingRelatively),
    QX_KEY("LLSLinkVPs", Flag, blockShadowSettings.linkVanishingPoints),
    QX_RANGED("LLSArrowKeyStep", Int, blockShadowSettings.arrowKeyStep, 1, 25),
    QX_KEY("LLSShowAdvancedParams", Flag, blockShadowSettings.showAdvancedParams),
    QX_KEYF("LLSEditExistingMembers", Flag, kReadOnly, 0, 0,
            blockShadowSettings.editExistingMembers),
    QX_KEY("LLSPatternEditingWarningDisabled", Flag,
           blockShadowSettings.patternEditingWarningDisabled),
    QX_KEYF("LLSTimeWarningThreshold", Int, kReadOnly | kClamped, 10, 10000,
            blockShadowSettings.timeWarningThreshold),

    QX_KEY("ARCExtendCurved", Flag32, architect.extendCurved),
    QX_KEY("ARCExtendStraight", Flag32, architect.extendStraight),
    QX_KEY("ARCExtendOnlyIf", Flag32, architect.extendOnlyIf),
    QX_RANGED("ARCExtendOnlyIfAngle", Real, architect.extendOnlyIfAngle, -360, 360),
    QX_RANGED("ARCExtendOnlyIfAngleTol", Real, architect.extendOnlyIfAngleTol, 0, 360),
    QX_KEY("ARCExtendOnlyIfIgnore180", Flag32, architect.extendOnlyIfAngleIgnore180),
    QX_KEY("ARCExtendOnlyIfLength", Flag32, architect.extendOnlyIfLength),
    QX_KEYF("ARCExtendOnlyIfLengthVal", Real, kLength, 0, 1000, architect.extendOnlyIfLengthVal),
    QX_KEY("ARCExtendSmooth", Flag32, architect.extendSmooth),
    QX_KEY("ARCExtendCorner", Flag32, architect.extendCorner),
    QX_KEY("ARCExtendEndpoints", Flag32, architect.extendEndpoints),
    QX_KEY("ARCExtendCPHoles", Flag32, architect.extendCPHoles),
    QX_RANGED("ARCPositioning", Int, architect.positioning, 0, 2),
    QX_RANGED("ARCLengthMode", Int, architect.lengthMode, 0, 1),
    QX_KEYF("ARCLengthAbsoluteVal", Real, kLength, 0, 16000, architect.lengthAbsVal),
    QX_RANGED("ARCLengthRelativeVal", Real, architect.lengthRelVal, 0.001, 100),
    QX_KEY("ARCLineColor", Color, architect.strokeColor),
    QX_KEYF("ARCLineWeight", Real, kLength, 0, 1000, architect.strokeWeight),
    QX_RANGED("ARCExtendAsType", Int, architect.extendAsType, 0, 1),
    QX_RANGED("ARCTerminusType", Int, architect.terminusType, 0, 2),
    QX_RANGED("ARCTerminusDashCount", Int, architect.terminusDashCount, 1, 9),
    QX_RANGED("ARCTerminusLengthMode", Int, architect.terminusLengthMode, 0, 1),
    QX_KEYF("ARCTerminusLengthAbsoluteVal", Real, kLength, 0, 16000,
            architect.terminusLengthAbsVal),
    QX_RANGED("ARCTerminusLengthRelativeVal", Real, architect.terminusLengthRelVal, 0, 1),
    QX_KEY("ARCRandomize", Flag32, architect.randomize),
    QX_KEY("ARCSeed", Int, architect.seed),
    QX_RANGED("ARCDashCountVariation", Real, architect.dashCountVariation, 0, 1),
    QX_RANGED("ARCLengthVariation", Real, architect.lengthVariation, 0, 1),
    QX_RANGED("ARCExtensionProbability", Real, architect.extensionProb, 0, 1),

    QX_RANGED("SPLDensity", Real, splatter.density, 0.001, 999.999),
    QX_RANGED("SPLDensityProfile", Int, splatter.densityProfile, 0, 4),
    QX_KEYF("SPLSize", Real, kLength, 0, 500, splatter.size),
    QX_RANGED("SPLSizeProfile", Int, splatter.sizeProfile, 0, 4),
    QX_KEYF("SPLThrow", Real, kLength, 0, 1000, splatter.throwDistance),
    QX_RANGED("SPLThrowProfile", Int, splatter.throwProfile, 0, 4),
    QX_RANGED("SPLSpread", Real, splatter.spreadAngle, 0, 1),
    QX_RANGED("SPLSpreadProfile", Int, splatter.spreadProfile, 0, 4),
    QX_RANGED("SPLCurvatureBias", Real, splatter.curvatureBias, 0, 1),
    QX_KEY("SPLCurvatureAveraging", Flag32, splatter.curvatureAveraging),
    QX_RANGED("SPLShaping", Real, splatter.shaping, 0, 1),
    QX_RANGED("SPLPositioning", Int, splatter.positioning, 0, 2),
    QX_RANGED("SPLFillOp", Int, splatter.fillOp, 0, 3),
    QX_KEY("SPLFillColor", Color, splatter.fillColor),
    QX_RANGED("SPLFillOpacity", Real, splatter.fillOpacity, 0, 1),
    QX_KEY("SPLSeed", Int, splatter.seed),
    QX_KEY("SPLShowTimeWarning", Flag, splatterSettings.showTimeWarning),
    QX_KEYF("SPLTimeWarningThreshold", Real, kReadOnly | kClamped, 1000, 10000000,
            splatterSettings.timeWarningThreshold),

    QX_KEYF("CVScale", Real, kScaled | kClamped, 1, 100000, curvature.scale),
    QX_KEY("CVLimitLength", Flag32, curvature.limitLength),
    QX_KEYF("CVLimitLengthVal", Real, kScaled | kClamped, 1, 1000, curvature.limitLengthVal),
    QX_BLOCK("CVColorScheme", curvature.colorScheme),
    QX_KEY("CVColorAbsolute", Flag32, curvature.colorAbsolute),
    QX_KEYF("CVColorAbsoluteVal", Real, kScaled | kClamped, 1, 10000, curvature.colorAbsoluteVal),
    QX_RANGED("CVOpacity", Real, curvature.opacity, 0, 1),
    QX_RANGED("CVQuality", Int, curvature.quality, 1, 10),
    QX_RANGED("CVPositioning", Int, curvature.positioning, 0, 2),
    QX_RANGED("CVGrouping", Int, curvature.grouping, 0, 1),

    // The step amounts within their field's range.
    QX_RANGED("PEChangeValPercent", Real, parameterEditor.changePercent, 0, 1e9),
    QX_RANGED("PEChangeValAbsolute", Real, parameterEditor.changeAbsolute, 0, 1e9),
    QX_RANGED("PEChangeValMode", Int, parameterEditor.changeMode, 0, 1),
    QX_KEY("PESyncEffectCopiesPreview", Flag, parameterEditor.syncEffectCopiesPreview),
};

// Reading, writing and both counts go through this table, so a new preference needs one row in
// kKeys and no further code here. The key strings are the names in the store: changing one loses
// touch with values saved under the old name, while a field can be renamed freely. The limits of a
// QX_KEYF row matter only with kClamped. LOEditExistingMembers has 0, 0 without that flag;
// clamping it to 0..0 would leave a Flag that could never be true. LLSTimeWarningThreshold does
// carry kClamped, so its 10 and 10000 count.
constexpr qxshared::PreferenceTable<VestoraPreferences> kTable{kPreferenceSection, kKeys};
// Evaluated during compilation, so a row that breaks the table's own rules stops the build instead
// of surfacing at run time. This requires the rows to stay constant expressions; a limit known
// only at run time cannot go into kKeys.
static_assert(kTable.consistent());

}  // namespace

// Gives these three effect records their reset values before anything is read. The remaining
// members, among them splatter, curvature and the panel settings, are not reset here and keep what
// their own default construction gives them.
VestoraPreferences::VestoraPreferences() {
  offset.reset();
  blockShadow.reset();
  architect.reset();
}

// Overwrites the record in place. `documentScale` has to be the factor of the document in use,
// since the rows flagged kScaled depend on it; VestoraFiles supplies 1.0 when it has no callback
// to ask.
void VestoraPreferences::read(double documentScale) {
  // Without the host's preference suite the record stays exactly as it was, so a freshly built one
  // keeps its constructor values. The colour scheme's repair is skipped as well.
  if (!sAIPreference) return;
  // The suite's values go into the `host` member, apart from the module's own fields, and are read
  // without a document scale.
  qxshared::suitePreferenceTable().read(host);
  // The colour scheme comes in through a QX_BLOCK row, which has no limits in the table, unlike
  // the ranged numbers around it. That is why it needs a repair of its own after this call.
  kTable.read(*this, documentScale);
  // The colour scheme is repaired once the keys after it have been read.
  curvature.colorScheme.normalize();
}

// Leaves the record unchanged and hands over only the module's own table; `host` is not passed
// separately. The scale plays the same part as in read(), so it should be the current factor at
// the time of writing, even if it has changed since the values were read.
void VestoraPreferences::write(double documentScale) const { kTable.write(*this, documentScale); }

// Counts the rows of both tables that read() goes through, read-only ones included. It needs no
// record and no host suite pointer of its own, and a row added to kKeys is counted without a
// change here.
size_t VestoraPreferences::keyCount() {
  return qxshared::suitePreferenceTable().keyCount() + kTable.keyCount();
}

// Differs from keyCount() by the read-only rows. In this module's table these are
// LOEditExistingMembers, LLSEditExistingMembers, LLSTimeWarningThreshold and
// SPLTimeWarningThreshold, which are taken from the store but never written back by write().
// Adding or removing kReadOnly on a row therefore moves this count and leaves the other as it is.
size_t VestoraPreferences::writtenKeyCount() {
  return qxshared::suitePreferenceTable().writtenKeyCount() + kTable.writtenKeyCount();
}

}  // namespace vestora
