// The module-wide suite pointers of Guidlet.
#include "guidlet/shell/ShellSuites.h"

const HostThemeSuite* sAITheme = nullptr;
