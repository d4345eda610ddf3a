// Pathmend's keys in the host's preference store, read in table order and clamped to their
// ranges (a stored NaN or infinity keeps the default), written back at shut-down.
#include "pathmend/shell/Pathmend.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/PreferenceTable.h"

#define QX_PREFERENCE_RECORD pathmend::PathmendPreferences
#include "products/shared/PreferenceKeys.h"

namespace pathmend {

namespace {

constexpr const char* kSection = "Pathmend";

constexpr qxshared::PreferenceKey<PathmendPreferences> kKeys[] = {
    QX_KEY("PMPanelShown", Flag, panelShown),
    QX_RANGED("SIPercent", Real, smallIncrementPercent, 0.00001, 100),
    QX_RANGED("LIPercent", Real, largeIncrementPercent, 0.00001, 100),
    QX_RANGED("SIDegrees", Real, smallIncrementDegrees, 0.00001, 360),
    QX_RANGED("LIDegrees", Real, largeIncrementDegrees, 0.00001, 360),
    QX_KEY("PanelShowTextButtons", Flag, showTextButtons),
    QX_KEY("PanelShowExplanationText", Flag, showExplanationText),
    QX_KEY("BrivelProfilesWritten", Flag, profilesWritten),
    QX_KEY("AutoCheckupPaused", Flag, autoCheckupPaused),
    QX_KEY("AutoCheckupOnDocOpen", Flag, autoCheckupOnDocOpen),
    QX_KEY("AutoCheckupOnDelay", Flag, autoCheckupOnDelay),
    QX_RANGED("AutoCheckupDelay", Real, autoCheckupDelay, 0.25, 60),
    QX_KEY("AutoCheckupOnChange", Flag, autoCheckupOnChange),
    QX_RANGED("AutoCheckupChangeCount", Int, autoCheckupChangeCount, 10, 5000),
    QX_KEY("AutoCheckupShowMessage", Flag, autoCheckupShowMessage),
    QX_KEY("AutoCheckupCenterViewOnShow", Flag, autoCheckupCenterViewOnShow),
    QX_KEY("AffectLockedItems", Flag, affectLockedItems),
    QX_KEY("RerunChecksAfterFixAll", Flag, rerunChecksAfterFixAll),
    QX_KEY("RerunningChecksAutofixes", Flag, rerunningChecksAutofixes),
    QX_RANGED("RerunChecksRepeatLimit", Int, rerunChecksRepeatLimit, 0, 10),
    QX_KEY("TextBoundsByOutline", Flag, textBoundsByOutline),
    QX_KEY("UnneededIgnoreBlends", Flag, unneededIgnoreBlends),
    QX_KEY("UnpaintedIgnoreBlends", Flag, unpaintedIgnoreBlends),
    QX_KEY("DuplicateArtPathGeometryOnly", Flag, duplicateArtPathGeometryOnly),
    QX_KEY("UnusedArtboardsIncludeDup", Flag, unusedArtboardsIncludeDup),
    QX_RANGED("AxisAlignTol", Real, axisAlignTol, 0, 0.08726646259971647),
    QX_RANGED("CoincidentPointTol", Real, coincidentPointTol, 0, 6),
    QX_RANGED("ShortHandleTol", Real, shortHandleTol, 0, 6),
    QX_RANGED("OpenPathTol", Real, openPathTol, 0, 6),
    QX_RANGED("UnneededPointTol", Real, unneededPointTol, 0, 0.1),
    QX_RANGED("RedundantPointTol", Real, redundantPointTol, 0, 1),
    QX_RANGED("SmoothPointTol", Real, smoothPointTol, 0, 0.2617993877991494),
    QX_RANGED("UnnecessaryHandleTol", Real, unnecessaryHandleTol, 0, 0.017453292519943295),
    QX_RANGED("SuperSmartRemoveTol", Real, superSmartRemoveTol, 0, 200),
    QX_KEY("SuperSmartProtectCorners", Flag, superSmartProtectCorners),
    QX_RANGED("RejoinPathsTol", Real, rejoinPathsTol, 0, 6),
    QX_KEY("RejoinDifferentStyles", Flag, rejoinDifferentStyles),
    QX_KEY("RejoinDifferentDirections", Flag, rejoinDifferentDirections),
    QX_KEY("RejoinVSWPaths", Flag, rejoinVSWPaths),
    QX_KEY("CombineRetainsSpacing", Flag, combineRetainsSpacing),
    QX_KEY("UnoutlineCombinesGlyphs", Flag, unoutlineCombinesGlyphs),
    QX_KEY("UnoutlineIgnoresClipping", Flag, unoutlineIgnoresClipping),
    QX_KEY("CUngroupIncludeClip", Flag, cUngroupIncludeClip),
    QX_KEY("CUngroupRemoveClipping", Flag, cUngroupRemoveClipping),
    QX_KEY("CUngroupWarn", Flag, cUngroupWarn),
};
constexpr qxshared::PreferenceTable<PathmendPreferences> kTable(kSection, kKeys);
static_assert(kTable.consistent());

}  // namespace

void PathmendPreferences::read() {
  qxshared::suitePreferenceTable().read(suite);
  kTable.read(*this);
}

void PathmendPreferences::write() const { kTable.write(*this); }

}  // namespace pathmend
