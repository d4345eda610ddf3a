// The main panel's flyout menu: the preferences, the record's factory settings and the
// saved settings by kind.
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

#include "QXDM/ADMSuites.h"
#include "host/AIError.h"
#include "QXDM/Startup.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "scatterly/panel/ColorSection.h"
#include "scatterly/panel/ScatterlyPanel.h"
#include "scatterly/settings/ManageSettingsDialog.h"
#include "scatterly/settings/PreferencesDialog.h"
#include "scatterly/settings/SaveSettingsDialog.h"
#include "scatterly/settings/SettingsFolders.h"

namespace scatterly::panel {

PanelModel* boundPanelModel();

namespace {

constexpr const char* kLoadFailed = "Error reading settings file.";
// The recorded action's keys (the shell's action row declares them).
constexpr uint32_t kCodeKey = hostActionCode("code"), kKindKey = hostActionCode("kind"),
                   kKindNameKey = hostActionCode("knds"), kSettingKey = hostActionCode("sttg"),
                   kIgnoreGroupingKey = hostActionCode("igrp"),
                   kTextAsCharactersKey = hostActionCode("tasc");

const HostFlyoutMenuSuite* menus() { return QXDM::hostSuites().flyoutMenu; }

// Records the load of a saved setting as the action that plays it back.
void recordApplySettings(const SavedSetting& saved, const PanelModel& m) {
  HostBool recording = 0;
  if (!sAIActionManager || sAIActionManager->InRecordMode(&recording) != 0 || !recording) return;
  HostActionParamValue params = nullptr;
  if (sAIActionManager->NewActionParamValue(&params) != 0) return;
  // The setting's name as the action's type declares it (text), which its playback reads.
  const std::u8string name = std::filesystem::path(settingNamePart(saved.file.fileName)).u8string();
  const std::string setting(name.begin(), name.end());
  sAIActionManager->SetInteger(params, kCodeKey, kApplySettingsCode);
  sAIActionManager->SetInteger(params, kKindKey, saved.kind);
  sAIActionManager->SetString(params, kKindNameKey, kindNames[size_t(saved.kind)].data());
  sAIActionManager->SetString(params, kSettingKey, setting.c_str());
  sAIActionManager->SetBoolean(params, kIgnoreGroupingKey, m.ignoreGrouping && *m.ignoreGrouping);
  sAIActionManager->SetBoolean(params, kTextAsCharactersKey,
                               m.textAsCharacters && *m.textAsCharacters);
  sAIActionManager->RecordActionEvent(kApplySettingsAction, 0, params);
  sAIActionManager->DeleteActionParamValue(params);
}

// Applies the record shown at once, as a click on Randomize does.
void randomizeNow(PanelModel& m) {
  if (m.randomize) m.randomize(*m.current, m.ignoreGrouping && *m.ignoreGrouping);
}

void remember(PanelModel& m) {
  const int32_t kind = m.current->kind;
  if (kind >= 0 && kind < kKindCount) (*m.remembered)[size_t(kind)] = *m.current;
}

void loadSaved(ADMDialogRef d, PanelModel& m, size_t index) {
  const SavedSetting& saved = m.saved[index];
  // The file is found again by its name: the list keeps no host paths between uses.
  const std::u16string name = settingNamePart(saved.file.fileName);
  const std::u8string utf8 = std::filesystem::path(name).u8string();
  qxshared::OwnedFilePath file;
  if (!userSettingsFile(saved.kind, std::string(utf8.begin(), utf8.end()), file.get()) ||
      !loadNamedSetting(file.get(), *m.current)) {
    admBasicSuite->ErrorAlert(kLoadFailed);
    return;
  }
  syncPanel(d);
  remember(m);
  // The Shift key inverts the preference.
  const bool immediately = m.applyImmediately && *m.applyImmediately;
  if (immediately == pluginbase::isKeyDown(VK_SHIFT)) return;
  randomizeNow(m);
  recordApplySettings(saved, m);
}

void defaultSettings(ADMDialogRef d, PanelModel& m) {
  // The record's factory settings for its kind; the other kinds' sections are the
  // remembered records' and come back with the kind popup.
  const int32_t kind = m.current->kind;
  *m.current = KindSettings();
  m.current->kind = kind;
  syncPanel(d);
  remember(m);
  if (pluginbase::isKeyDown(VK_SHIFT)) randomizeNow(m);
}

void saveSettings(ADMDialogRef d, PanelModel& m) {
  const std::optional<std::u16string> name =
      runSaveSettingsDialog(admDialogSuite->GetPluginRef(d), m.current->kind, m.saved);
  if (!name) return;
  // An existing file of the name is replaced, whole or not at all.
  if (!saveNamedSetting(*m.current, *name))
    admBasicSuite->ErrorAlert(qxshared::settingsmessage::kCouldNotSave);
  refreshSavedSettings(d);
}

void manageSettings(ADMDialogRef d) {
  // Listed afresh: the dialog's renames and deletions need the files' paths.
  if (runManageSettingsDialog(admDialogSuite->GetPluginRef(d), listSavedSettings()))
    refreshSavedSettings(d);
}

void flyoutChosen(ADMDialogRef d, int32_t entry) { onPanelFlyout(d, entry); }

}  // namespace

void buildPanelFlyout(ADMDialogRef d) {
  HostFlyoutMenuRef menu = admDialogSuite->GetPanelFlyoutMenu(d);
  const HostFlyoutMenuSuite* fs = menus();
  if (!menu || !fs) return;
  fs->AppendItem(menu, flyoutitem::kPreferences, u"Scatterly Preferences...");
  fs->AppendSeparator(menu, 0);
  fs->AppendItem(menu, flyoutitem::kSaveSettings, u"Save Settings...");
  fs->AppendItem(menu, flyoutitem::kManageSettings, u"Manage Settings...");
  fs->AppendSeparator(menu, 0);
  fs->AppendItem(menu, flyoutitem::kDefaultSettings, u"[Default Settings]");
  admDialogSuite->SetFlyoutMenuProc(d, flyoutChosen);
  refreshSavedSettings(d);
}

void refreshSavedSettings(ADMDialogRef d) {
  PanelModel* m = boundPanelModel();
  HostFlyoutMenuRef menu = d ? admDialogSuite->GetPanelFlyoutMenu(d) : nullptr;
  if (!m || !menu || !menus()) return;
  // A host error ends the listing, not the panel's build: without the file services the
  // panel has no saved settings, and the flyout keeps its fixed items.
  try {
    m->saved = listSavedSettings();
  } catch (const ai::Error&) {
    m->saved.clear();
  }
  for (SavedSetting& s : m->saved)
    if (s.file.path && sAIFilePath) {
      sAIFilePath->DisposeFilePath(s.file.path);
      s.file.path = nullptr;
    }
  rebuildSettingsFlyout(*menus(), menu, m->saved);
}

void onPanelFlyout(ADMDialogRef d, int32_t chosen) {
  PanelModel* m = boundPanelModel();
  if (!m || !m->current || !m->remembered) return;
  // The host names a fixed item by its place in the menu and a saved setting by its ID.
  uint32_t item = uint32_t(chosen);
  HostFlyoutMenuRef menu = admDialogSuite->GetPanelFlyoutMenu(d);
  if (chosen >= 1 && uint32_t(chosen) < kFirstKindSubmenuID && menu && menus())
    if (menus()->GetItemIDAt(menu, uint32_t(chosen - 1), &item) != 0) return;
  const AppContextScope context(admDialogSuite->GetPluginRef(d));
  if (item == flyoutitem::kPreferences) {
    const PreferencesDialogRun run = runPreferencesDialog(
        admDialogSuite->GetPluginRef(d), {m->textAsCharacters, m->applyImmediately}, {});
    // Text read by characters collects other colours: the preview samples the selection
    // again (and shows the placeholders when nothing is left to sample).
    if (run.textAsCharactersChanged) {
      resampleColorPreview(d);
      refreshColorPreview(d);
    }
  } else if (item == flyoutitem::kSaveSettings) {
    saveSettings(d, *m);
  } else if (item == flyoutitem::kManageSettings) {
    manageSettings(d);
  } else if (item == flyoutitem::kDefaultSettings) {
    defaultSettings(d, *m);
  } else if (item >= kFirstSavedSettingID && item - kFirstSavedSettingID < m->saved.size()) {
    loadSaved(d, *m, item - kFirstSavedSettingID);
  }
}

}  // namespace scatterly::panel
