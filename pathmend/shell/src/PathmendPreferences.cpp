// Pathmend's keys in the host's preference store, read in table order and clamped to their
// ranges (a stored NaN or infinity keeps the default), written back at shut-down.
#include <algorithm>
#include <string>

#include "pathmend/shell/Pathmend.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/PreferenceTable.h"

// Must be defined before the include below, whose key macros build their entries for this record
// type.
#define QX_PREFERENCE_RECORD pathmend::PathmendPreferences
#include "products/shared/PreferenceKeys.h"

namespace pathmend {

namespace {

// The section and each key string together locate a stored value. Changing either one makes the
// user's saved setting unreachable, and the default is used instead.
constexpr const char* kSection = "Pathmend";

// The keys before "ReplacementFont", then the ones after it up to the three names.
constexpr qxshared::PreferenceKey<PathmendPreferences> kHeadKeys[] = {
    QX_KEY("PMPanelShown", Flag, panelShown),
    QX_RANGED("SIPercent", Real, smallIncrementPercent, 0.00001, 100),
    QX_RANGED("LIPercent", Real, largeIncrementPercent, 0.00001, 100),
    QX_RANGED("SIDegrees", Real, smallIncrementDegrees, 0.00001, 360),
    QX_RANGED("LIDegrees", Real, largeIncrementDegrees, 0.00001, 360),
    QX_KEY("PanelShowTextButtons", Flag, showTextButtons),
    QX_KEY("PanelShowExplanationText", Flag, showExplanationText),
    QX_KEY("BrivelProfilesWritten", Flag, profilesWritten),
};
// The numbers in a ranged row are its lowest and highest accepted values: a stored
// AutoCheckupChangeCount of 5 is read as 10, and one of 9000 as 5000.
constexpr qxshared::PreferenceKey<PathmendPreferences> kTailKeys[] = {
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
constexpr qxshared::PreferenceTable<PathmendPreferences> kHead(kSection, kHeadKeys);
constexpr qxshared::PreferenceTable<PathmendPreferences> kTail(kSection, kTailKeys);
// An inconsistent table stops the build instead of failing at run time.
static_assert(kHead.consistent() && kTail.consistent());

// The stored text of a Unicode-string key; nothing when the key is absent or empty.
std::u16string storedText(const char* key) {
  const char16_t* text = nullptr;
  if (sAIPreference == nullptr ||
      sAIPreference->GetUnicodeStringPreference(kSection, key, &text) != 0 || text == nullptr)
    return {};
  // The return copies the characters into a string of its own, so callers do not depend on how
  // long the host keeps its pointer valid.
  return text;
}

void writeText(const char* key, const char16_t* text) {
  if (sAIPreference != nullptr)
    static_cast<void>(sAIPreference->PutUnicodeStringPreference(kSection, key, text));
}

}  // namespace

// Cuts a name to at most kKeptNameUnits UTF-16 units. The result is a view into the caller's text,
// which must outlive it.
std::u16string_view keptName(std::u16string_view text) {
  size_t kept = (std::min)(text.size(), kKeptNameUnits);
  // A surrogate pair cut in two would leave half a character.
  if (kept < text.size() && kept > 0 && text[kept - 1] >= 0xD800 && text[kept - 1] <= 0xDBFF)
    --kept;
  // If the last unit that fits is 0xD83D, the first half of a pair, it is dropped too and the name
  // ends one unit short of the limit.
  return text.substr(0, kept);
}

void storeName(StoredName& buffer, std::u16string_view text) {
  const std::u16string_view kept = keptName(text);
  // Zeroing the whole buffer first removes what a longer earlier name left behind: storing "AB"
  // over "WXYZ" leaves A, B and zeros. It also ends the text, which write relies on when it passes
  // data() as a plain pointer. StoredName must therefore be longer than kKeptNameUnits.
  buffer.fill(u'\0');
  std::copy(kept.begin(), kept.end(), buffer.begin());
}

// Reads the suite-wide settings, then this product's own keys. It can run again on the same
// object, so fields that may be absent from the store need a defined value each time.
void PathmendPreferences::read() {
  qxshared::suitePreferenceTable().read(suite);
  kHead.read(*this);
  // Without the preference suite the font name keeps its present value; with it, an absent key
  // empties the name.
  if (sAIPreference != nullptr) replacementFontName = storedText("ReplacementFont");
  kTail.read(*this);
  // The defaults go in first, so a key that is absent now gives the default and not the name from
  // an earlier read.
  storeName(autoCheckupProfileName, kCheckAllIssues);
  storeName(manualCheckupProfileName, kCheckAllIssues);
  storeName(unoutlineSetName, kAllSets);
  // Each row holds a reference to the member itself, so storeName below changes this object and
  // not a copy.
  const struct {
    const char* key;
    StoredName& name;
  } names[] = {{"AutoCheckupProfile", autoCheckupProfileName},
               {"ManualCheckupProfile", manualCheckupProfileName},
               {"UnoutlineSet", unoutlineSetName}};
  // An empty stored text is skipped, which leaves the default name in place.
  for (const auto& n : names)
    if (std::u16string text = storedText(n.key); !text.empty()) storeName(n.name, text);
}

// Writes this product's keys in the order read uses. The suite-wide settings are not written here.
void PathmendPreferences::write() const {
  kHead.write(*this);
  writeText("ReplacementFont", replacementFontName.c_str());
  kTail.write(*this);
  writeText("AutoCheckupProfile", autoCheckupProfileName.data());
  writeText("ManualCheckupProfile", manualCheckupProfileName.data());
  writeText("UnoutlineSet", unoutlineSetName.data());
}

}  // namespace pathmend
