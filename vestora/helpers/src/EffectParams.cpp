#include "vestora/helpers/EffectParams.h"

#include "host/AIError.h"
#include "plugin_base/HostSuitePointers.h"

namespace vestora {

using namespace pluginbase;

OffsetParams::OffsetParams() {
  strokeColor.resetToBlack();
  fillColor.resetToBlack();
  clearGradient(strokeGradient);
  clearGradient(fillGradient);
}

void OffsetParams::reset() {
  ParamColor strokeG = strokeGradient, fillG = fillGradient;
  *this = OffsetParams();
  distanceIsTotal = 1;
  strokeGradient = strokeG;
  fillGradient = fillG;
  clearGradient(strokeGradient);
  clearGradient(fillGradient);
}

bool OffsetParams::operator==(const OffsetParams& o) const {
  if (distance != o.distance || distanceIsTotal != o.distanceIsTotal || bothSides != o.bothSides ||
      cornerType != o.cornerType || miterLimit != o.miterLimit || positioning != o.positioning ||
      stepCount != o.stepCount || loopsInvert != o.loopsInvert || useEasing != o.useEasing ||
      easingValue != o.easingValue || useRandomization != o.useRandomization ||
      randomizationValue != o.randomizationValue || randomSeed != o.randomSeed ||
      useOpacity != o.useOpacity || opacityValue != o.opacityValue ||
      knockoutGroup != o.knockoutGroup || strokeOp != o.strokeOp ||
      strokeColorFromGradient != o.strokeColorFromGradient || strokeWeight != o.strokeWeight)
    return false;
  if (strokeColorFromGradient ? colorsDiffer(strokeGradient, o.strokeGradient)
                              : colorsDiffer(strokeColor, o.strokeColor))
    return false;
  if (fillOp != o.fillOp || fillColorFromGradient != o.fillColorFromGradient) return false;
  if (fillColorFromGradient ? colorsDiffer(fillGradient, o.fillGradient)
                            : colorsDiffer(fillColor, o.fillColor))
    return false;
  return groupsAsCompound == o.groupsAsCompound;
}

BlockShadowParams::BlockShadowParams() { shadowColor.resetToBlack(); }

void BlockShadowParams::reset() { *this = BlockShadowParams(); }

bool BlockShadowParams::operator==(const BlockShadowParams& o) const {
  return fixedVP == o.fixedVP && vpX == o.vpX && vpY == o.vpY && length == o.length &&
         angle == o.angle && scale == o.scale && useGap == o.useGap && gapValue == o.gapValue &&
         shadowStrokes == o.shadowStrokes && !colorsDiffer(shadowColor, o.shadowColor) &&
         blendMode == o.blendMode && opacity == o.opacity && useArtworkColor == o.useArtworkColor &&
         consumeFill == o.consumeFill;
}

ArchitectParams::ArchitectParams() { strokeColor.resetToBlack(); }

void ArchitectParams::reset() {
  *this = ArchitectParams();
  lengthRelVal = 0.25;
}

SplatterParams::SplatterParams() { fillColor.resetToBlack(); }

void EffectParamInfo::clear() {
  displayFactor = 1;
  secondFactor = 1;
  choiceNames.clear();
  choiceValues.clear();
  choiceValues2.clear();
  furtherList.clear();
  suffixFlag = 0;
  alternateKey.clear();
  alternateFactor = 1;
  subEntries.clear();
}

void pushBackString(std::vector<std::string>& list, std::string text) {
  list.push_back(std::move(text));
}

}  // namespace vestora
