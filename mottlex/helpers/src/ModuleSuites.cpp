#include "mottlex/helpers/ModuleSuites.h"

const HostTextFrameSuite* sMXTextFrame = nullptr;
const HostThemeSuite* sMXTheme = nullptr;
