#include "dotsmith/shell/ModuleSuites.h"

namespace dotsmith {
const HostArraySuite* sAIArray = nullptr;
const HostURLSuite* sAIURL = nullptr;
const HostRasterizeSuite* sAIRasterize = nullptr;
const HostThemeSuite* sAIUITheme = nullptr;
const HostBlendStyleSuite* sAIBlendStyle = nullptr;
const HostMaskSuite* sAIMask = nullptr;
const HostTransformArtSuite* sAITransformArt = nullptr;
}  // namespace dotsmith
