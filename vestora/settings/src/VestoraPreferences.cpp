#include "vestora/VestoraPreferences.h"

#include <algorithm>
#include <cmath>

#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"

namespace vestora {

using namespace pluginbase;

namespace {

enum class Kind : uint8_t { Flag32, Flag, Int, Real, Color, Gradient, Ramp };

namespace keyflag {
inline constexpr uint8_t kHost = 1;  // outside any section
inline constexpr uint8_t kScaled = 2;  // stored at document scale 1
inline constexpr uint8_t kScaledBounds = 4;  // the bounds are divided by the scale too
inline constexpr uint8_t kReadOnly = 8;  // read, never written
inline constexpr uint8_t kClamped = 16;
}  // namespace keyflag

struct Key {
  const char* name;
  Kind kind;
  uint8_t flags;
  double low, high;
  void* (*field)(VestoraPreferences&);
};

using namespace keyflag;
constexpr uint8_t kLength = kScaled | kScaledBounds | kClamped;  // effect lengths

#define QX_FIELD(member) [](VestoraPreferences& p) -> void* { return &p.member; }
#define QX_KEY(name, kind, member) \
  Key { name, Kind::kind, 0, 0, 0, QX_FIELD(member) }
#define QX_RANGED(name, kind, member, low, high) \
  Key { name, Kind::kind, kClamped, low, high, QX_FIELD(member) }
#define QX_KEYF(name, kind, flags, low, high, member) \
  Key { name, Kind::kind, flags, low, high, QX_FIELD(member) }

// Every key in read order. The write order is the same, without the host and read-only
// keys.
const Key kKeys[] = {
    QX_KEYF("BrivelToolWarningShown", Flag, kHost, 0, 0, host.toolWarningShown),
    QX_KEYF("BrivelPanelBanners", Flag, kHost, 0, 0, host.panelBanners),
    QX_KEYF("BrivelHelpButtons", Flag, kHost, 0, 0, host.helpButtons),
    QX_KEYF("BrivelAutoshowPanels", Flag, kHost, 0, 0, host.autoshowPanels),
    QX_KEYF("isRulerIn4thQuad", Flag, kHost, 0, 0, host.rulerIn4thQuad),
    QX_KEYF("constrain/angle", Real, kHost, 0, 0, host.constrainAngle),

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
    QX_KEY("CVColorScheme", Ramp, curvature.colorScheme),
    QX_KEY("CVColorAbsolute", Flag32, curvature.colorAbsolute),
    QX_KEYF("CVColorAbsoluteVal", Real, kScaled | kClamped, 1, 10000, curvature.colorAbsoluteVal),
    QX_RANGED("CVOpacity", Real, curvature.opacity, 0, 1),
    QX_RANGED("CVQuality", Int, curvature.quality, 1, 10),
    QX_RANGED("CVPositioning", Int, curvature.positioning, 0, 2),
    QX_RANGED("CVGrouping", Int, curvature.grouping, 0, 1),

    QX_KEY("PEChangeValPercent", Real, parameterEditor.changePercent),
    QX_KEY("PEChangeValAbsolute", Real, parameterEditor.changeAbsolute),
    QX_RANGED("PEChangeValMode", Int, parameterEditor.changeMode, 0, 1),
    QX_KEY("PESyncEffectCopiesPreview", Flag, parameterEditor.syncEffectCopiesPreview),
};

#undef QX_KEYF
#undef QX_RANGED
#undef QX_KEY
#undef QX_FIELD

const char* sectionOf(const Key& k) { return (k.flags & kHost) ? nullptr : kPreferenceSection; }

// A scale that is no finite positive number leaves values as stored.
double usableScale(double scale) { return std::isfinite(scale) && scale > 0 ? scale : 1.0; }

// A text read from storage ends inside its field, whatever the bytes held.
void terminateLabel(ParamColor& c) { c.label[kLabelUnits - 1] = 0; }

void readColor(const Key& k, ParamColor& colour) {
  ParamColor stored = colour;
  if (sAIPreference->GetBlockPreference(sectionOf(k), k.name, &stored, sizeof stored) == 0) {
    terminateLabel(stored);
    colour = stored;
  }
  if (k.kind == Kind::Color) {
    colour.keepProcessOrBlack();
    if (colour.hasCustomColor() && sAICustomColor && sAIUnicodeString) colour.findMatchingSwatch();
  } else {
    revalidateGradientReference(colour);
  }
}

void readKey(const Key& k, VestoraPreferences& p, double scale) {
  void* field = k.field(p);
  const char* section = sectionOf(k);
  const bool scaled = (k.flags & kScaled) != 0;
  double low = k.low, high = k.high;
  if (k.flags & kScaledBounds) {
    low /= scale;
    high /= scale;
  }
  switch (k.kind) {
    case Kind::Flag: {
      auto* flag = static_cast<bool*>(field);
      HostBool v = *flag ? 1 : 0;
      sAIPreference->GetBooleanPreference(section, k.name, &v);
      *flag = v != 0;
      break;
    }
    case Kind::Flag32: {
      auto* flag = static_cast<int32_t*>(field);
      HostBool v = *flag != 0 ? 1 : 0;
      sAIPreference->GetBooleanPreference(section, k.name, &v);
      *flag = v != 0 ? 1 : 0;
      break;
    }
    case Kind::Int: {
      auto* value = static_cast<int32_t*>(field);
      sAIPreference->GetIntegerPreference(section, k.name, value);
      if (k.flags & kClamped)
        *value = std::clamp<int32_t>(*value, static_cast<int32_t>(low), static_cast<int32_t>(high));
      break;
    }
    case Kind::Real: {
      auto* value = static_cast<double*>(field);
      double stored = 0;
      // Only a stored value is divided by the scale; a missing key keeps the default.
      if (sAIPreference->GetRealPreference(section, k.name, &stored) == 0 && !std::isnan(stored))
        *value = scaled ? stored / scale : stored;
      if (k.flags & kClamped) *value = std::clamp(*value, low, high);
      break;
    }
    case Kind::Color:
    case Kind::Gradient: readColor(k, *static_cast<ParamColor*>(field)); break;
    case Kind::Ramp: {
      auto* ramp = static_cast<GradientRamp*>(field);
      GradientRamp stored = *ramp;
      // The ramp's labels are ended inside their records when it is repaired (normalize).
      if (sAIPreference->GetBlockPreference(section, k.name, &stored, sizeof stored) == 0)
        *ramp = stored;
      break;
    }
  }
}

void writeKey(const Key& k, VestoraPreferences& p, double scale) {
  void* field = k.field(p);
  const char* section = sectionOf(k);
  switch (k.kind) {
    case Kind::Flag:
      sAIPreference->PutBooleanPreference(section, k.name, *static_cast<bool*>(field) ? 1 : 0);
      break;
    case Kind::Flag32:
      sAIPreference->PutBooleanPreference(section, k.name,
                                          *static_cast<int32_t*>(field) != 0 ? 1 : 0);
      break;
    case Kind::Int:
      sAIPreference->PutIntegerPreference(section, k.name, *static_cast<int32_t*>(field));
      break;
    case Kind::Real: {
      double v = *static_cast<double*>(field);
      sAIPreference->PutRealPreference(section, k.name, (k.flags & kScaled) ? v * scale : v);
      break;
    }
    case Kind::Color:
    case Kind::Gradient:
      sAIPreference->PutBlockPreference(section, k.name, field, sizeof(ParamColor));
      break;
    case Kind::Ramp:
      sAIPreference->PutBlockPreference(section, k.name, field, sizeof(GradientRamp));
      break;
  }
}

bool written(const Key& k) { return (k.flags & (kHost | kReadOnly)) == 0; }

}  // namespace

VestoraPreferences::VestoraPreferences() {
  offset.reset();
  blockShadow.reset();
  architect.reset();
}

void VestoraPreferences::read(double documentScale) {
  if (!sAIPreference) return;
  const double scale = usableScale(documentScale);
  for (const Key& k : kKeys) readKey(k, *this, scale);
  // The colour scheme is repaired once the keys after it have been read.
  curvature.colorScheme.normalize();
}

void VestoraPreferences::write(double documentScale) const {
  if (!sAIPreference) return;
  const double scale = usableScale(documentScale);
  auto& self = const_cast<VestoraPreferences&>(*this);  // the table's fields are read only here
  for (const Key& k : kKeys)
    if (written(k)) writeKey(k, self, scale);
}

size_t VestoraPreferences::keyCount() { return std::size(kKeys); }

size_t VestoraPreferences::writtenKeyCount() {
  return static_cast<size_t>(std::count_if(std::begin(kKeys), std::end(kKeys), written));
}

void revalidateGradientReference(ParamColor& gradient) {
  if (gradient.kind != colorkind::kGradient || !sAIGradient) return;
  const uint64_t reference = gradient.reference();
  int32_t count = 0;
  if (reference != 0 && sAIGradient->CountGradients(&count) == 0) {
    for (int32_t i = 0; i < count; ++i) {
      HostGradientHandle g = nullptr;
      if (sAIGradient->GetNthGradient(i, &g) == 0 && reinterpret_cast<uintptr_t>(g) == reference)
        return;
    }
  }
  HostGradientHandle byName = nullptr;
  if (gradient.label[0] != 0 && sAIUnicodeString) {
    HostString name = HostString::fromUTF16(gradient.label);
    if (sAIGradient->GetGradientByName(name.get(), &byName) != 0) byName = nullptr;
  }
  if (byName) gradient.setReference(reinterpret_cast<uintptr_t>(byName));
  else clearGradient(gradient);
}

}  // namespace vestora
