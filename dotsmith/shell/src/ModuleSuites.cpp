#include "dotsmith/shell/ModuleSuites.h"

namespace dotsmith {
const HostArraySuite* sAIArray = nullptr;
const HostURLSuite* sAIURL = nullptr;
const HostRasterizeSuite* sAIRasterize = nullptr;
const HostThemeSuite* sAIUITheme = nullptr;
}  // namespace dotsmith
