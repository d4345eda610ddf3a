// The module's keys in the host's preference store: the panel's set-values and option
// popups, the Scatterlet tool's options, the defaults of new Perturb effects and the
// randomizer dialogs' preview options, each clamped to its range when read.
#include <span>

#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/PreferenceTable.h"
#include "products/shared/artkit/ColorEntries.h"
#include "scatterly/Scatterly.h"

// The key table's rows over the module's preference record.
#define QX_PREFERENCE_RECORD ScatterlyPreferences
#include "products/shared/PreferenceKeys.h"

namespace scatterly {

namespace {

using Key = qxshared::PreferenceKey<ScatterlyPreferences>;
using namespace qxshared::preferenceflag;
// The Perturb distance is a length: stored at document scale 1, its limit in document
// units too.
constexpr uint8_t kLength = kScaled | kScaledBounds | kClamped;
// Lengths of the offset set-values: the largest artboard's half width either way.
constexpr double kOffsetLimit = 16384;

// In read and write order. "SYRotationASV" serves the rotation and the polar offset's
// angle: both read it, and the angle is written last, so the next run starts both at the
// angle.
constexpr Key kKeys[] = {
    QX_RANGED("SYRotationASV", Real, rotation, -360, 360),
    QX_RANGED("SYRotationASV", Real, angle, -360, 360),
    QX_RANGED("SYScalingHASV", Real, scaleH, 0.01, 100),
    QX_RANGED("SYScalingVASV", Real, scaleV, 0.01, 100),
    QX_RANGED("SYOffsetXASV", Real, offsetX, -kOffsetLimit, kOffsetLimit),
    QX_RANGED("SYOffsetYASV", Real, offsetY, -kOffsetLimit, kOffsetLimit),
    QX_KEY("SYOffsetDASV", Real, distance),
    QX_RANGED("SYStrokeWeightASV", Real, strokeWeight, 0, 1000),
    QX_RANGED("SYOpacityASV", Real, opacity, 0, 1),
    // The record's bytes; its document references are an earlier run's (read()).
    QX_BLOCK("SYColorASV", color),
    QX_RANGED("SYPanelTintwellLUI", Int, tintwellChoice, 0, 6),
    QX_RANGED("SYPanelRoughenLUI", Int, roughenChoice, 0, 2),
    QX_RANGED("SYPanelInnerGlowLUI", Int, innerGlowChoice, 0, 1),
    QX_RANGED("SYPanelOuterGlowLUI", Int, outerGlowChoice, 0, 1),
    QX_RANGED("SYTNBrightnessASV", Real, tnBrightness, -100, 100),
    QX_RANGED("SYTNContrastASV", Real, tnContrast, -100, 100),
    QX_RANGED("SYTNHueASV", Real, tnHue, -180, 180),
    QX_RANGED("SYTNHueCASV", Real, tnHueC, 0, 360),
    QX_RANGED("SYTNSaturationASV", Real, tnSaturation, -100, 100),
    QX_RANGED("SYTNSaturationCASV", Real, tnSaturationC, 0, 100),
    QX_RANGED("SYTNLightnessASV", Real, tnLightness, -100, 100),
    QX_RANGED("SYQXOffsetDistanceASV", Real, offsetDistance, -8000, 8000),
    QX_RANGED("SYPuckerBloatASV", Real, puckerBloat, -200, 200),
    QX_RANGED("SYRoughenSizeAASV", Real, roughenSizeA, 0, 100),
    QX_RANGED("SYRoughenSizeRASV", Real, roughenSizeR, 0, 100),
    QX_RANGED("SYRoughenDetailASV", Real, roughenDetail, 0, 100),
    QX_RANGED("SYNibwaveSizeASV", Real, nibwaveSize, 0.1, 1296),
    QX_RANGED("SYFeatherRadiusASV", Real, featherRadius, 0.2, 250),
    QX_RANGED("SYInnerGlowBlurASV", Real, innerGlowBlur, 0, 144),
    QX_RANGED("SYInnerGlowOpacityASV", Real, innerGlowOpacity, 0, 100),
    QX_RANGED("SYOuterGlowBlurASV", Real, outerGlowBlur, 0, 144),
    QX_RANGED("SYOuterGlowOpacityASV", Real, outerGlowOpacity, 0, 100),
    QX_RANGED("SYQXBlockShadowPositionDASV", Real, blockShadowDistance, 0, 16000),
    QX_RANGED("SYQXBlockShadowPositionAASV", Real, blockShadowAngle, -360, 360),
    QX_RANGED("SYDropShadowPositionDASV", Real, dropShadowDistance, 0, 1000),
    QX_RANGED("SYDropShadowPositionAASV", Real, dropShadowAngle, -360, 360),
    QX_KEY("SYIgnoreGrouping", Flag, ignoreGrouping),
    QX_KEY("SYTextAsCharacters", Flag, textAsCharacters),
    QX_KEY("SYApplySettingsImmediately", Flag, applyImmediately),
    QX_RANGED("SLAnnotationColor", Int, annotationColor, 0, 4),
    QX_KEY("SLIgnoreGrouping", Flag, toolIgnoreGrouping),
    QX_RANGED("SL/scale", Real, sliderScale, 0.01, 100),
    QX_RANGED("SL/offset", Real, sliderOffset, 0, 1000),
    QX_RANGED("SL/rotation", Real, sliderRotation, -180, 180),
    QX_KEYF("PERDistance", Real, kLength, 0, 500, perturbDistance),
    // Perturb knows two distance modes; any other stored value would never end its
    // search, so it is clamped too.
    QX_RANGED("PERDistanceMode", Int, perturbDistanceMode, 0, 1),
    QX_RANGED("PERDistanceRelative", Real, perturbRelative, 0, 100),
    QX_RANGED("PERCrinkle", Int, perturbCrinkle, 1, 100),
    QX_KEY("PERIgnoreGrouping", Flag, perturbIgnoreGrouping),
    QX_KEY("OpacityRandomizerPreview", Flag, opacityPreview),
    QX_KEY("OpacityRandomizerShowEdges", Flag, opacityShowEdges),
    QX_KEY("ColorRandomizerPreview", Flag, colorPreview),
    QX_KEY("ColorRandomizerShowEdges", Flag, colorShowEdges),
};

constexpr qxshared::PreferenceTable<ScatterlyPreferences> kTable("Scatterly", kKeys);
static_assert(kTable.consistent());

// A third of a turn, in radians: the sliders' three handles sit this far apart.
constexpr double kThirdTurn = 2.0943951023931953;

}  // namespace

void ScatterlyPreferences::read(double documentScale) {
  qxshared::SuitePreferences suite;
  suite.panelBanners = panelBanners;
  suite.helpButtons = helpButtons;
  suite.autoshowPanels = autoshowPanels;
  suite.rulerIn4thQuad = rulerIn4thQuad;
  suite.constrainAngle = constrainAngle;
  qxshared::suitePreferenceTable().read(suite);
  panelBanners = suite.panelBanners;
  helpButtons = suite.helpButtons;
  autoshowPanels = suite.autoshowPanels;
  rulerIn4thQuad = suite.rulerIn4thQuad;
  constrainAngle = suite.constrainAngle;
  kTable.read(*this, documentScale);
  // The stored colour's document references are an earlier run's; its label ends within
  // the record whatever the block held.
  color.label[pluginbase::kLabelUnits - 1] = 0;
  qxartkit::clearStoredReferences(color);
  if (color.hasCustomColor() && sAICustomColor != nullptr && sAIUnicodeString != nullptr)
    qxartkit::relinkByName(color);
}

void ScatterlyPreferences::write(double documentScale) const { kTable.write(*this, documentScale); }

std::array<double, 3> ScatterlyPreferences::sliderHandles() const {
  return {sliderRotation, sliderRotation + kThirdTurn, sliderRotation + 2 * kThirdTurn};
}

}  // namespace scatterly
