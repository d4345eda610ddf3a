// A module with one tool that tracks the cursor and takes the bracket keys. It reports
// each tool message to its test and shows the cursor in the Info panel on mouse down; on
// mouse up it asks for Transform Again. Two menu items: one the host enables while art
// is selected, one that asks for "AI Update"; menu and Transform Again messages are
// reported too (with a null tool message).
#include <cstring>
#include <string>

#include "ToolProbe.h"
#include "host/HostMessages.h"
#include "host/HostSuites.h"
#include "host/ToolSuites.h"

namespace {

const HostBasicSuite* gBasic = nullptr;

template <class T>
const T* acquire(const char* name, int32_t version) {
  const void* p = nullptr;
  return gBasic->AcquireSuite(name, version, &p) == 0 ? static_cast<const T*>(p) : nullptr;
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
  gBasic->ReleaseSuite(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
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
  auto* d = static_cast<HostMessageData*>(message);
  gBasic = d->basic;
  if (std::strcmp(caller, hostmsg::kInterface) == 0 &&
      std::strcmp(selector, hostmsg::kStartup) == 0)
    return startup(d);
  if (std::strcmp(caller, hostmsg::kTool) == 0)
    return tool(selector, static_cast<HostToolMessage*>(message));
  if (std::strcmp(caller, hostmsg::kMenu) == 0 ||
      std::strcmp(caller, kHostTransformAgainCaller) == 0) {
    report((std::string(caller) + "/" + selector).c_str(), nullptr);
    return 0;
  }
  return 0;
}
