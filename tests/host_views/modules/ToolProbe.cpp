// A module with one tool that tracks the cursor and takes the bracket keys. It reports
// each tool message to its test and shows the cursor in the Info panel on mouse down.
#include <cstring>

#include "ToolProbe.h"
#include "host/HostMessages.h"
#include "host/HostSuites.h"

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
  return r;
}

HostErr tool(const char* selector, HostToolMessage* m) {
  if (auto* probe = acquire<ToolProbeSuite>(kToolProbeSuite, kToolProbeSuiteVersion)) {
    probe->Heard(selector, m);
    gBasic->ReleaseSuite(kToolProbeSuite, kToolProbeSuiteVersion);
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
  return 0;
}
