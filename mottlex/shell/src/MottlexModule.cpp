// The Mottlex module's entry: its import table (60 suites after the five basic ones, in
// this order, all required) and the plug-in object with the module's parts
// (mottlex/Module.cpp). The envoy, paint style, view and annotator drawer suites are the
// shell's, acquired when the application has started.
#include <iterator>
#include <new>

#include "mottlex/helpers/ModuleSuites.h"
#include "mottlex/shell/MottlexParts.h"
#include "mottlex/shell/MottlexPlugin.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "products/shared/artkit/Outlines.h"

namespace {
// Suites the module reaches through the shared routines, or not yet at all; the table
// still acquires them so that start-up fails where the host lacks one.
struct Unused {
  // Each table row needs an address to store its suite pointer in, and the rows without a typed
  // pointer use members of this struct. The members are untyped, so nothing can be called through
  // them without a cast; before calling such a suite, give its row a pointer of the suite's own
  // type.
  const void *group, *folders, *realBezier, *workspace, *url, *transformArt, *beautifulStrokes,
      *colorSpace, *textRanges, *textRange, *textRuns, *charFeatures, *paraFeatures,
      *applicationPaint, *atePaint;
} unused{};
}  // namespace

// A row ties a suite's name and version to the pointer that calls go through. The version and the
// pointer's type belong together: the type fixes the order of the function pointers, so changing a
// number without the matching type would make calls land on the wrong function. The two mesh rows
// fill pointers that belong to the shared qxartkit namespace.
const ImportSuite gImportSuites[] = {
    QX_IMPORT_SUITE("AI User Interface Theme Suite", 2, sMXTheme),
    QX_IMPORT_SUITE("AI Block Suite", 4, sAIBlock),
    QX_IMPORT_SUITE("AI Undo Suite", 9, sAIUndo),
    QX_IMPORT_SUITE("AI Tool Suite", 19, sAITool),
    QX_IMPORT_SUITE("AI Timer Suite", 5, sAITimer),
    QX_IMPORT_SUITE("AI Art Suite", 21, sAIArt),
    QX_IMPORT_SUITE("AI Group Suite", 5, sAIGroup),
    QX_IMPORT_SUITE("AI Document Suite", 19, sAIDocument),
    QX_IMPORT_SUITE("AI Document List Suite", 11, sAIDocumentList),
    QX_IMPORT_SUITE("AI Folders Suite", 5, unused.folders),
    QX_IMPORT_SUITE("AI File Path Suite", 7, sAIFilePath),
    QX_IMPORT_SUITE("AI Preference Suite", 7, sAIPreference),
    QX_IMPORT_SUITE("AI Menu Suite", 11, sAIMenu),
    QX_IMPORT_SUITE("AI Dictionary Suite", 10, sAIDictionary),
    QX_IMPORT_SUITE("AI Array Suite", 6, sMXArray),
    QX_IMPORT_SUITE("AI Unicode String Suite", 9, sAIUnicodeString),
    QX_IMPORT_SUITE("AI Character Encoding Suite", 5, sAICharacterEncoding),
    QX_IMPORT_SUITE("AI Real Math Suite", 5, sAIRealMath),
    QX_IMPORT_SUITE("AI Real Bezier Suite", 4, unused.realBezier),
    QX_IMPORT_SUITE("AI User Suite", 18, sAIUser),
    QX_IMPORT_SUITE("AI Runtime Suite", 13, sAIRuntime),
    QX_IMPORT_SUITE("AI Action Manager Suite", 5, sAIActionManager),
    QX_IMPORT_SUITE("AI Workspace Suite", 3, sAIWorkspace),
    QX_IMPORT_SUITE("AI URL Suite", 3, unused.url),
    QX_IMPORT_SUITE("AI Cursor Snap Suite", 16, sAICursorSnap),
    QX_IMPORT_SUITE("AI Hit Test Suite", 7, sMXHitTest),
    QX_IMPORT_SUITE("AI Hard Soft Suite", 6, sMXHardSoft),
    QX_IMPORT_SUITE("AI Art Set Suite", 9, sAIArtSet),
    QX_IMPORT_SUITE("AI Matching Art Suite", 7, sAIMatchingArt),
    QX_IMPORT_SUITE("AI Transform Art Suite", 3, unused.transformArt),
    QX_IMPORT_SUITE("AI Path Suite", 12, sAIPath),
    QX_IMPORT_SUITE("AI Path Style Suite", 14, sAIPathStyle),
    QX_IMPORT_SUITE("AI Beautiful Strokes Suite", 3, unused.beautifulStrokes),
    QX_IMPORT_SUITE("AI Raster Suite", 10, sAIRaster),
    QX_IMPORT_SUITE("AI Rasterize Suite", 12, sMXRasterize),
    QX_IMPORT_SUITE("AI Mask Suite", 5, sMXMask),
    QX_IMPORT_SUITE("AI Mesh Suite", 6, qxartkit::sAIMesh),
    QX_IMPORT_SUITE("AI Mesh Segment Suite", 3, qxartkit::sAIMeshSegment),
    QX_IMPORT_SUITE("AI Layer Suite", 13, sMXLayer),
    QX_IMPORT_SUITE("AI Symbol Suite", 8, sMXSymbol),
    QX_IMPORT_SUITE("AI Annotator Suite", 6, sAIAnnotator),
    QX_IMPORT_SUITE("AI Art Style Suite", 8, sAIArtStyle),
    QX_IMPORT_SUITE("AI Art Style Parser Suite", 9, sAIArtStyleParser),
    QX_IMPORT_SUITE("AI Blend Style Suite", 5, sMXBlendStyle),
    QX_IMPORT_SUITE("AI Live Effect Suite", 7, sAILiveEffect),
    QX_IMPORT_SUITE("AI Plugin Group Suite", 6, sMXPluginGroup),
    QX_IMPORT_SUITE("AI Entry Suite", 7, sAIEntry),
    QX_IMPORT_SUITE("AI Custom Color Suite", 8, sAICustomColor),
    QX_IMPORT_SUITE("AI Color Conversion Suite", 10, sAIColorConversion),
    QX_IMPORT_SUITE("AI Color Space Suite", 7, unused.colorSpace),
    QX_IMPORT_SUITE("AI Placed Suite", 10, sAIPlaced),
    QX_IMPORT_SUITE("AI Artboard Suite", 4, sAIArtboard),
    QX_IMPORT_SUITE("AI Text Frame Suite", 4, sMXTextFrame),
    QX_IMPORT_SUITE("ATE TextRanges Suite", 1, unused.textRanges),
    QX_IMPORT_SUITE("ATE TextRange Suite", 1, unused.textRange),
    QX_IMPORT_SUITE("ATE TextRunsIterator Suite", 1, unused.textRuns),
    QX_IMPORT_SUITE("ATE CharFeatures Suite", 102, unused.charFeatures),
    QX_IMPORT_SUITE("ATE ParaFeatures Suite", 101, unused.paraFeatures),
    QX_IMPORT_SUITE("ATE ApplicationPaint Suite", 1, unused.applicationPaint),
    QX_IMPORT_SUITE("AIATE Paint Suite", 3, unused.atePaint),
    QX_IMPORT_END,
};

// The extra one is the end row. A suite added to or dropped from the table stops the build until
// the count is changed too: with one more row the array has 62 entries and no longer equals 60 +
// 1.
static_assert(std::size(gImportSuites) == 60 + 1);

// The constructor fills the row tables and then runs each part over them, so the object comes back
// with its hooks and builders already in place. The nothrow form turns a failed allocation into
// null instead of an exception, so the caller has to expect null.
Plugin* createPlugin(HostPluginRef plugin) {
  return new (std::nothrow) mottlex::MottlexPlugin(plugin, mottlex::mottlexParts());
}

// The static cast has no run-time check; it holds because createPlugin makes no other type of
// object. The call clears passing tool and view state, while the rows and preferences stay as they
// were.
void reloadFixup(Plugin* object) { static_cast<mottlex::MottlexPlugin*>(object)->reloaded(); }

QX_DEFINE_PLUGIN_MAIN()
