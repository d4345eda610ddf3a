/*
 * Defines the global pointers through which plug-in code reaches the host's function suites. Each
 * one starts as null and stays so until something assigns it, so code that may run earlier has to
 * test a pointer before calling through it. The suites are const through these pointers, but the
 * pointers themselves are not, so they can be set, replaced or reset at run time.
 */
#include "plugin_base/ProductSuites.h"

const HostArtSuite* sAIArt = nullptr;
const HostArtSetSuite* sAIArtSet = nullptr;
const HostArtStyleSuite* sAIArtStyle = nullptr;
const HostGroupSuite* sAIGroup = nullptr;
const HostMatchingArtSuite* sAIMatchingArt = nullptr;
const HostPathSuite* sAIPath = nullptr;
const HostPathStyleSuite* sAIPathStyle = nullptr;
const HostRealMathSuite* sAIRealMath = nullptr;
const HostUndoSuite* sAIUndo = nullptr;
const HostDocumentViewSuite* sAIDocumentView = nullptr;
const HostAnnotatorDrawerSuite* sAIAnnotatorDrawer = nullptr;
const HostUnicodeStringSuite* sAIUnicodeString = nullptr;
const HostCharacterEncodingSuite* sAICharacterEncoding = nullptr;
const HostMenuSuite* sAIMenu = nullptr;
const HostDictionarySuite* sAIDictionary = nullptr;
const HostEntrySuite* sAIEntry = nullptr;
const HostColorConversionSuite* sAIColorConversion = nullptr;
const HostRuntimeSuite* sAIRuntime = nullptr;
const HostDocumentSuite* sAIDocument = nullptr;
const HostDocumentListSuite* sAIDocumentList = nullptr;
const HostDocumentViewSuite15* sAIDocumentView15 = nullptr;
const HostArtboardSuite* sAIArtboard = nullptr;
const HostAnnotatorSuite* sAIAnnotator = nullptr;
const HostPreferenceSuite* sAIPreference = nullptr;
const HostBlockSuite* sAIBlock = nullptr;
