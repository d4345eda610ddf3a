// The product's keys in the host's preference store (section "Guidlet") and the suite's
// two shared switches, which the product reads and never writes.
#include <span>

#include "guidlet/helpers/GuidletState.h"
#include "products/shared/PreferenceTable.h"

#define QX_PREFERENCE_RECORD GuidletPreferences
#include "products/shared/PreferenceKeys.h"

namespace guidlet {

namespace {

using Key = qxshared::PreferenceKey<GuidletPreferences>;
using namespace qxshared::preferenceflag;
constexpr uint8_t kShared = kHost | kReadOnly;
constexpr int32_t kBannerHeight = 16;  // the suite's banner row

constexpr Key kKeys[] = {
    QX_KEYF("BrivelPanelBanners", Flag32, kShared, 0, 0, panelBanners),
    QX_KEYF("BrivelHelpButtons", Flag32, kShared, 0, 0, helpButtons),
    QX_KEY("GDPanelAutoShow", Flag32, autoShow),
    QX_KEY("GDPanelAutoHide", Flag32, autoHide),
    QX_RANGED("GDPanelKeyboardLayout", Int, keyboardLayout, keyboard::kQwerty, keyboard::kAzerty),
    QX_KEY("GDPanelShowHelpButton", Flag32, showHelpButton),
};
constexpr qxshared::PreferenceTable<GuidletPreferences> kTable{kPreferenceSection, kKeys};
static_assert(kTable.consistent());

}  // namespace

int32_t GuidletState::bannerHeight() const { return prefs.panelBanners != 0 ? kBannerHeight : 0; }

void readPreferences(GuidletPreferences& prefs) { kTable.read(prefs); }

void writePreferences(const GuidletPreferences& prefs) { kTable.write(prefs); }

}  // namespace guidlet
