#include "dotsmith/shell/DotsmithMenus.h"

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dotsmith/shell/ModuleSuites.h"
#include "host/ActionSuites.h"
#include "host/HostAppSuites.h"
#include "plugin_base/Envoy.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/CompanionMessages.h"
#include "products/shared/EffectInstances.h"
#include "products/shared/MakerMenus.h"
#include "products/shared/ParsedStyle.h"
#include "products/shared/makerhelpers/WebPages.h"

namespace dotsmith {

namespace {

using pluginbase::MenuRow;

// The effects whose instances "Dotsmith Effects" looks for.
constexpr const char* kEffectNames[] = {"BRVGStipple", "BRVGSymbolStipple"};
// "Create Symbol Variants..." is enabled while art of any type is selected and no art of
// types 8 and 9 (the masks of the host's automatic update).
constexpr int32_t kAnySelected = static_cast<int32_t>(0xFFFFFFFF), kNotSelected = 0x300;
constexpr uint32_t kCommandKey = hostActionCode("cmnd"), kCodeKey = hostActionCode("code");
// The action's 'code' that selects; any other plays nothing.
constexpr int32_t kSelectCode = 1;
constexpr int32_t kRecordWithoutDialog = 0;

bool visibleAndUnlocked(HostArtHandle art) {
  for (HostArtHandle a = art; a != nullptr;) {
    int32_t attr = 0;
    if (sAIArt->GetArtUserAttr(a, hostart::kHidden | hostart::kLocked, &attr) != 0 || attr != 0)
      return false;
    HostArtHandle parent = nullptr;
    if (sAIArt->GetArtParent(a, &parent) != 0) return false;
    a = parent;
  }
  return true;
}

// Every art of the document, in the art set's order.
std::vector<HostArtHandle> documentArt() {
  std::vector<HostArtHandle> out;
  HostArtSet set = nullptr;
  if (sAIArtSet == nullptr || sAIArtSet->NewArtSet(&set) != 0) return out;
  const HostMatchingArtSpec any{hostart::kAny, 0, 0};
  size_t count = 0;
  if (sAIArtSet->MatchingArtSet(&any, 1, set) == 0 && sAIArtSet->CountArtSet(set, &count) == 0)
    for (size_t i = 0; i < count; ++i) {
      HostArtHandle art = nullptr;
      if (sAIArtSet->IndexArtSet(set, i, &art) == 0) out.push_back(art);
    }
  sAIArtSet->DisposeArtSet(&set);
  return out;
}

void recordSelectEffects() {
  HostBool recording = 0;
  if (sAIActionManager == nullptr || sAIActionManager->InRecordMode(&recording) != 0 || !recording)
    return;
  HostActionParamValue params = nullptr;
  if (sAIActionManager->NewActionParamValue(&params) != 0) return;
  sAIActionManager->SetString(params, kCommandKey, "");
  sAIActionManager->SetInteger(params, kCodeKey, kSelectCode);
  sAIActionManager->RecordActionEvent(kSelectEffectsAction, kRecordWithoutDialog, params);
  sAIActionManager->DeleteActionParamValue(params);
}

// Reads the message; a member that is missing or of another type throws.
void answerActivation(const nlohmann::json& message) {
  if (!qxshared::activationReference(message, kProductIdentifier)) return;
  // The module has no panel: whatever the reference, the answer is success.
  envoy::send("ui", qxshared::activationResult(
                        message.contains("message_id") ? message["message_id"] : nlohmann::json(),
                        kProductIdentifier, qxshared::CommandForm::Object));
}

}  // namespace

void addMenuRows(pluginbase::ProductShell& shell) {
  // "Dotsmith Effects" needs the item before it: the shell stops at the first refusal, and
  // so do the notifiers and the action after the items.
  shell.menuRows.push_back({.group = "Object Utilities",
                            .key = kSymbolVariantsKey,
                            .text = "Create Symbol Variants...",
                            .autoEnable = MenuRow::AutoEnable{kAnySelected, kNotSelected, 0}});
  shell.menuRows.push_back({.group = "SelectExternal",
                            .key = kSelectEffectsKey,
                            .text = "Dotsmith Effects",
                            .go = []() -> HostErr {
                              selectDotsmithEffects();
                              recordSelectEffects();
                              return 0;
                            },
                            .autoEnable = MenuRow::AutoEnable{0, 0, kHostIfDocumentOpen}});
  pluginbase::ActionRow select{{kSelectEffectsAction, "Dotsmith", {}}};
  select.keys[0] = {kCommandKey, "Select Effects", kHostActionString, true};
  select.keys[1] = {kCodeKey, "", kHostActionInteger, false};
  select.play = [](HostDoActionMessage& m) { return playSelectEffects(&m.d); };
  shell.actions.push_back(select);
}

void addMakerRows(pluginbase::ProductShell& shell) {
  const size_t before = shell.menuRows.size();
  qxshared::addMakerHelpItems(shell.menuRows, openWebPage);
  // The maker's items come after the Window group, before the Learn group.
  for (size_t i = before; i < shell.menuRows.size(); ++i)
    shell.menuRows[i].afterSharedGroup = pluginbase::kWindowGroup;
}

bool styleUsesDotsmithEffect(HostArtHandle art) {
  const qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!style.parsed() || !style.parseable()) return false;
  bool uses = false;
  qxshared::forEachEffectInstance(style.parser(), false, [&](HostParserLiveEffect entry) {
    for (const char* name : kEffectNames) uses = uses || qxshared::effectNamed(entry, name);
    return uses;
  });
  return uses;
}

void selectDotsmithEffects() {
  std::vector<HostArtHandle> chosen;
  for (HostArtHandle art : documentArt())
    if (visibleAndUnlocked(art) && styleUsesDotsmithEffect(art)) chosen.push_back(art);
  if (sAIMatchingArt != nullptr) sAIMatchingArt->DeselectAll();
  for (HostArtHandle art : chosen)
    sAIArt->SetArtUserAttr(art, hostart::kSelected, hostart::kSelected);
}

HostErr playSelectEffects(HostMessageData* message) {
  if (sAIActionManager == nullptr) return hosterr::kNotHandled;
  const auto& m = *reinterpret_cast<HostDoActionMessage*>(message);
  int32_t code = 0;
  const HostErr read = sAIActionManager->GetInteger(m.params, kCodeKey, &code);
  if (code == kSelectCode) selectDotsmithEffects();
  return read;
}

void openWebPage(const char* path, const char* medium, const char* content) {
  if (sAIURL != nullptr) qxmaker::openWebPage(path, medium, content, sAIURL);
}

int handleCompanionMessage(const char*, const char* message) {
  return qxshared::readCompanionMessage(message, answerActivation);
}

}  // namespace dotsmith
