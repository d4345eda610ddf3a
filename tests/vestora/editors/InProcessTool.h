// The Vestora tool over the headless host's suites in this process: its context, the main
// panel's target list and the edit state the tool shares with the editors.
#pragma once

#include <memory>

#include "ToolHost.h"
#include "vestora/editors/EditorTool.h"

namespace vestora {

struct InProcessTool {
  // The tool's suites from the host, and the tool over them; false when a suite is missing.
  bool startTool(qxhost::Host& host) {
    if (!qxtest::acquireToolSuites(host, context)) return false;
    context.view = &view;
    tool = std::make_unique<EditorTool>(panels, edit, context);
    return true;
  }

  qxshared::ViewState view;
  ToolContext context;
  VestoraPanels panels;
  std::shared_ptr<EffectEditState> edit = std::make_shared<EffectEditState>();
  std::unique_ptr<EditorTool> tool;
};

}  // namespace vestora
