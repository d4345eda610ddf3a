#include "dotsmith/shell/ModuleSuites.h"

namespace dotsmith {
const HostArraySuite* sAIArray = nullptr;
const HostURLSuite* sAIURL = nullptr;
}  // namespace dotsmith
