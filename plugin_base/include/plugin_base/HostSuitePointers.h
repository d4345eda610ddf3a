// Module-wide pointers to the host suites that the plug-in base itself uses. Every
// module carries its own copy (hidden visibility); SuiteSet fills them at start-up and
// empties them at shut-down or unload.
#pragma once

#include "host/HostMessages.h"
#include "host/HostSuites.h"

// The host's basic suite, stored by PluginMain from every incoming message.
extern const HostBasicSuite* gBasicSuite;

// The five basic suites of every module (acquired first, released first).
extern const HostAccessSuite* sSPAccess;
extern const HostPluginsSuite* sSPPlugins;
extern const HostNotifierSuite* sAINotifier;
extern const HostContextSuite* sAIContext;
extern const HostBlocksSuite* sSPBlocks;

// "AI File Path Suite" 7: used by QXFile and the file-system helpers. Not a basic suite:
// a module that uses the streams lists it in its import table.
extern const HostFilePathSuite* sAIFilePath;
