// The module's keys in the host's preference store, each number clamped when read. The
// history pointer sits between the history's size and whether it is kept: it is read only
// while the history is kept, as the record holds that switch before its own key is read.
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/PreferenceTable.h"
#include "seekswap/Seekswap.h"

#define QX_PREFERENCE_RECORD seekswap::SeekswapPreferences
#include "products/shared/PreferenceKeys.h"

namespace seekswap {

namespace {

using namespace qxshared::preferenceflag;

constexpr const char* kSection = "Seekswap";

// Before the history pointer, in table order.
constexpr qxshared::PreferenceKey<SeekswapPreferences> kHead[] = {
    QX_KEYF("EyedroppersAreButtons", Flag, kReadOnly, 0, 0, eyedroppersAreButtons),
    QX_KEY("PanelShowReplace", Flag, panelShowReplace),
    QX_RANGED("PanelSearchWithin", Int, panelSearchWithin, 0, 3),
    QX_RANGED("MasterScale", Real, masterScale, 0.01, 100),
    QX_KEYF("AddRemoveRandomValue", Real, kReadOnly | kClamped, 0.001, 0.999, addRemoveRandomValue),
    QX_RANGED("MasterRotation", Real, masterRotation, -360, 360),
    QX_KEY("RetainAllButGeometry", Flag, retainAllButGeometry),
    QX_KEY("RetainTransparency", Flag, retainTransparency),
    QX_KEY("RetainSize", Flag, retainSize),
    QX_KEY("RetainRotation", Flag, retainRotation),
    QX_KEY("PickFromGroup", Flag, pickFromGroup),
    QX_RANGED("PickFromGroupOrder", Int, pickFromGroupOrder, 0, 3),
    QX_RANGED("ReplacePositioning", Int, replacePositioning, 0, 4),
    QX_KEY("SwatchGradientsOnly", Flag, swatchGradientsOnly),
    QX_KEY("SwatchPatternsOnly", Flag, swatchPatternsOnly),
    QX_RANGED("ArtSearchHistorySize", Int, artSearchHistorySize, 1, 999),
};
// After it.
constexpr qxshared::PreferenceKey<SeekswapPreferences> kTail[] = {
    QX_KEY("MaintainHistory", Flag, maintainHistory),
    QX_KEY("SelectionChangesUndoable", Flag, selectionChangesUndoable),
    QX_KEY("IgnoreGuidesForArtKindAny", Flag, ignoreGuidesForArtKindAny),
    QX_KEY("IgnoreGroupsReplacingArtKindAny", Flag, ignoreGroupsReplacingArtKindAny),
    QX_KEY("UseClippingPathForArtBounds", Flag, useClippingPathForArtBounds),
    QX_RANGED("CloseColorTolerance", Int, closeColorTolerance, 1, 100),
    QX_KEY("CenterViewOnLocate", Flag, centerViewOnLocate),
    QX_KEY("SelectionWarningDisabled", Flag, selectionWarningDisabled),
    QX_RANGED("HighlightColor", Int, highlightColor, 0, 4),
    QX_RANGED("ReplaceArtChipBackground", Int, replaceArtChipBackground, 0, 1),
    QX_KEY("GeometryChipWhite", Flag, geometryChipWhite),
};
constexpr qxshared::PreferenceTable<SeekswapPreferences> kHeadTable(kSection, kHead);
constexpr qxshared::PreferenceTable<SeekswapPreferences> kTailTable(kSection, kTail);
static_assert(kHeadTable.consistent() && kTailTable.consistent());

// The history pointer names an entry of a history of at most 999.
constexpr qxshared::PreferenceKeyInfo kHistoryPointer{
    kSection, "ArtSearchHistoryPtr", qxshared::PreferenceKind::Int, kClamped, 0, 998};

}  // namespace

void SeekswapPreferences::read(int32_t& historyIndex) {
  qxshared::suitePreferenceTable().read(suite);
  kHeadTable.read(*this);
  if (maintainHistory && qxshared::prefstore::available())
    qxshared::prefstore::read(kHistoryPointer, 1.0, historyIndex);
  kTailTable.read(*this);
}

void SeekswapPreferences::write(int32_t historyIndex) const {
  kHeadTable.write(*this);
  if (qxshared::prefstore::available())
    qxshared::prefstore::write(kHistoryPointer, 1.0, historyIndex);
  kTailTable.write(*this);
}

}  // namespace seekswap
