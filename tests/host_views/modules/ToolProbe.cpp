// A module with one tool that tracks the cursor and takes the bracket keys. It reports
// each tool message to its test and shows the cursor in the Info panel on mouse down; on
// mouse up it asks for Transform Again. Two menu items: one the host enables while art
// is selected, one that asks for "AI Update"; menu and Transform Again messages are
// reported too (with a null tool message). Choosing the update item while the host
// records records the action kToolProbeAction ('code' 7, 'name' "seven"); playing it back
// reports "Do Action code=N name=T", or "Do Action error=E" when 'code' cannot be read, with
// " blob=HEX" when the block holds raw bytes under 'blob' (and answers that error). For its
// dialog "Probe Panel" it writes the workspace integer
// "Expansion" 5 and reports "Restore Expansion=N" (or "Restore error=E") when restored.
#include <cstring>
#include <string>
#include <vector>

#include "ToolProbe.h"
#include "ProbeBasics.h"
#include "host/HostMessages.h"
#include "host/ActionSuites.h"
#include "host/HostSuites.h"
#include "host/ToolSuites.h"

namespace {

const HostActionManagerSuite* actions() {
  return acquire<HostActionManagerSuite>(HostActionManagerSuite::kName,
                                         HostActionManagerSuite::kVersion);
}
void releaseActions() {
  gBasic->ReleaseSuite(HostActionManagerSuite::kName, HostActionManagerSuite::kVersion);
}

HostErr startup(HostMessageData* d) {
  auto* tools = acquire<HostToolSuite>(kHostToolSuite, kHostToolSuiteVersion);
  if (!tools) return hosterr::kCantHappen;
  HostAddToolData data{nullptr, nullptr, 0, 0, kHostNewToolGroup, kHostNewToolGroup};
  HostToolHandle tool = nullptr;
  HostErr r = tools->AddTool(d->self, kToolProbeTool, &data,
                             kHostToolTracksCursor | kHostToolWantsBracketKeys, &tool);
  const int32_t vars[] = {kHostInfoDocX, kHostInfoDocY, -1};
  if (!r) r = tools->SetToolInfoVars(tool, vars);
  gBasic->ReleaseSuite(kHostToolSuite, kHostToolSuiteVersion);
  auto* menus = acquire<HostMenuSuite>(kHostMenuSuite, kHostMenuSuiteVersion);
  auto* strings =
      acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  if (!menus || !strings) return hosterr::kCantHappen;
  HostUnicodeString text = nullptr;
  HostMenuItemHandle item = nullptr;
  if (!r) r = strings->NewFromUTF8("Probe", -1, &text);
  if (!r) r = menus->AddMenuItem(d->self, kToolProbeAutoItem, "Object Utilities", text, 0, &item);
  if (!r) r = menus->UpdateMenuItemAutomatically(item, kHostAutoEnable, 0, 0, -1, 0, 0, 0);
  if (!r)
    r = menus->AddMenuItem(d->self, kToolProbeUpdateItem, "Object Utilities", text,
                           kHostMenuItemWantsUpdate, &item);
  strings->Dispose(text);
  gBasic->ReleaseSuite(kHostMenuSuite, kHostMenuSuiteVersion);
  if (auto* act = actions()) {
    HostActionParamType type = nullptr;
    if (!r) r = act->NewActionParamType(&type);
    if (!r) r = act->SetTypeKey(type, hostActionCode("code"), nullptr, kHostActionInteger, 0);
    if (!r) r = act->SetTypeKey(type, hostActionCode("name"), "Name", kHostActionString, 1);
    if (!r)
      r = act->RegisterActionEvent(kToolProbeAction, "Probe", 1, 0, nullptr, d->self, nullptr,
                                   type);
    act->DeleteActionParamType(type);
    releaseActions();
  }
  gBasic->ReleaseSuite(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  return r;
}

void report(const char* what, HostToolMessage* m);

// Records the probe's action when the host records.
HostErr recordAction() {
  auto* act = actions();
  if (!act) return hosterr::kCantHappen;
  HostBool on = 0;
  HostErr r = act->InRecordMode(&on);
  if (!r && on) {
    HostActionParamValue block = nullptr;
    r = act->NewActionParamValue(&block);
    if (!r) r = act->SetInteger(block, hostActionCode("code"), 7);
    if (!r) r = act->SetString(block, hostActionCode("name"), "seven");
    if (!r) r = act->RecordActionEvent(kToolProbeAction, 0, block);
    act->DeleteActionParamValue(block);
  }
  releaseActions();
  return r;
}

HostErr doAction(HostDoActionMessage* m) {
  auto* act = actions();
  if (!act) return hosterr::kCantHappen;
  int32_t code = 0;
  const char* name = "";
  HostErr r = act->GetInteger(m->params, hostActionCode("code"), &code);
  act->GetString(m->params, hostActionCode("name"), &name);
  std::string line = r ? "Do Action error=" + std::to_string(r)
                       : "Do Action code=" + std::to_string(code) + " name=" + name;
  uint32_t size = 0;
  if (act->GetRawDataSize(m->params, hostActionCode("blob"), &size) == 0) {
    std::vector<uint8_t> bytes(size);
    act->GetRawData(m->params, hostActionCode("blob"), size, bytes.data());
    line += " blob=";
    for (uint8_t b : bytes) {
      static constexpr char kHex[] = "0123456789abcdef";
      line += kHex[b >> 4];
      line += kHex[b & 15];
    }
  }
  report(line.c_str(), nullptr);
  releaseActions();
  return r;
}

HostErr workspace(const char* selector, HostWorkspaceMessage* m) {
  if (std::strcmp(m->dialogName, "Probe Panel") != 0) return hosterr::kNotHandled;
  auto* ws = acquire<HostWorkspaceSuite>(HostWorkspaceSuite::kName, HostWorkspaceSuite::kVersion);
  if (!ws) return hosterr::kCantHappen;
  HostErr r = 0;
  if (std::strcmp(selector, kHostWriteWorkspace) == 0) {
    r = ws->SetIntegerValue(m->workspace, m->dialogName, "Expansion", 5);
  } else if (std::strcmp(selector, kHostRestoreWorkspace) == 0) {
    int32_t v = 0;
    r = ws->GetIntegerValue(m->workspace, m->dialogName, "Expansion", &v);
    std::string line =
        r ? "Restore error=" + std::to_string(r) : "Restore Expansion=" + std::to_string(v);
    report(line.c_str(), nullptr);
    r = 0;
  }
  gBasic->ReleaseSuite(HostWorkspaceSuite::kName, HostWorkspaceSuite::kVersion);
  return r;
}

void report(const char* what, HostToolMessage* m) {
  if (auto* probe = acquire<ToolProbeSuite>(kToolProbeSuite, kToolProbeSuiteVersion)) {
    probe->Heard(what, m);
    gBasic->ReleaseSuite(kToolProbeSuite, kToolProbeSuiteVersion);
  }
}

HostErr tool(const char* selector, HostToolMessage* m) {
  report(selector, m);
  if (std::strcmp(selector, hostmsg::kMouseUp) == 0) {
    auto* again = acquire<HostTransformAgainSuite>(HostTransformAgainSuite::kName,
                                                   HostTransformAgainSuite::kVersion);
    HostErr r = again ? again->SetTransformAgain(m->d.self) : hosterr::kCantHappen;
    if (again)
      gBasic->ReleaseSuite(HostTransformAgainSuite::kName, HostTransformAgainSuite::kVersion);
    return r;
  }
  if (std::strcmp(selector, hostmsg::kMouseDown) == 0) {
    auto* tools = acquire<HostToolSuite>(kHostToolSuite, kHostToolSuiteVersion);
    const int32_t vars[] = {kHostInfoDocX, kHostInfoDocY, -1};
    const void* values[] = {&m->cursor.h, &m->cursor.v};
    HostErr r = tools ? tools->SetToolInfoVarValues(vars, values) : hosterr::kCantHappen;
    if (tools) gBasic->ReleaseSuite(kHostToolSuite, kHostToolSuiteVersion);
    return r;
  }
  return 0;
}

}  // namespace

QX_EXPORT HostErr PluginMain(const char* caller, const char* selector, void* message) {
  HostMessageData* d = received(message);
  if (isStartup(caller, selector)) return startup(d);
  if (std::strcmp(caller, hostmsg::kTool) == 0)
    return tool(selector, static_cast<HostToolMessage*>(message));
  if (std::strcmp(caller, hostmsg::kMenu) == 0 ||
      std::strcmp(caller, kHostTransformAgainCaller) == 0) {
    report((std::string(caller) + "/" + selector).c_str(), nullptr);
    if (std::strcmp(caller, hostmsg::kMenu) == 0 && std::strcmp(selector, hostmsg::kGo) == 0)
      return recordAction();
    return 0;
  }
  if (std::strcmp(caller, kHostWorkspaceCaller) == 0)
    return workspace(selector, static_cast<HostWorkspaceMessage*>(message));
  if (std::strcmp(caller, kHostActionCaller) == 0 && std::strcmp(selector, kHostDoAction) == 0)
    return doAction(static_cast<HostDoActionMessage*>(message));
  return 0;
}
