// The module-wide suite pointers of Tweakdock.
#include "tweakdock/shell/ShellSuites.h"

// Null until start-up acquires the suites through the module's import table; callers test them
// before use.
const HostArraySuite* sAIArray = nullptr;
const HostLayerSuite* sAILayer = nullptr;
const HostToolboxSuite* sAIToolbox = nullptr;
const HostIsolationModeSuite* sAIIsolationMode = nullptr;
const HostThemeSuite* sAITheme = nullptr;
const HostURLSuite* sAIURL = nullptr;
