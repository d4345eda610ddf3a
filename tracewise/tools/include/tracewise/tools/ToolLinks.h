// How a tool of the module links itself to the shell's rows: its tool row's messages, its
// reset on a document change while it is selected, and its annotator's drawing; the
// annotator's invalidate message gets the tools' common answer.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "plugin_base/HostNames.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"
#include "tracewise/toolbase/Annotations.h"

namespace tracewise {

// Chains `react` after what the shell and the other owners do with a notifier.
inline void chainNotifier(TracewiseNeoPlugin& plugin, const char* type,
                          std::function<void()> react) {
  for (pluginbase::NotifierRow& n : plugin.notifierRows)
    if (pluginbase::sameName(n.type, type))
      n.react = [before = std::move(n.react), react](const HostNotifierMessage& m) {
        if (before) before(m);
        react();
      };
}

// The key hints while a tool of the module is suspended by the Cmd key or the space bar.
inline constexpr uint8_t kSuspendedKeyState = 255;

// Tool has select, deselect, reset, mouseDown, trackCursor, drag, mouseUp and draw; a tool
// with keyCode and resumedKeyState announces {0, 255} while suspended and {keyCode, its
// state} when resumed.
template <class Tool>
void linkTool(TracewiseNeoPlugin& plugin, const char* toolName, const char* annotatorName,
              std::shared_ptr<Tool> tool, std::function<HostErr()> editOptions) {
  for (pluginbase::ToolRow& row : plugin.tools) {
    if (!pluginbase::sameName(row.name, toolName)) continue;
    row.selected = [tool] { tool->select(); };
    row.deselected = [tool] { tool->deselect(); };
    row.mouseDown = [tool](HostToolMessage& m) { return tool->mouseDown(m); };
    row.trackCursor = [tool](HostToolMessage& m) { return tool->trackCursor(m); };
    row.mouseDrag = [tool](HostToolMessage& m) { return tool->drag(m); };
    row.mouseUp = [tool](HostToolMessage& m) { return tool->mouseUp(m); };
    row.editOptions = std::move(editOptions);
    for (pluginbase::NotifierRow& n : plugin.notifierRows) {
      // Each reaction is chained after what the shell and the other tools do with it.
      if (pluginbase::sameName(n.type, "AI Document Changed Notifier")) {
        n.react = [before = std::move(n.react), tool, &row](const HostNotifierMessage& m) {
          if (before) before(m);
          if (row.isSelected) tool->reset();
        };
      }
      if constexpr (requires { tool->resumedKeyState(); }) {
        const bool suspended =
            pluginbase::sameName(n.type, "AI Tool Suspended by Cmd Key Notifier") ||
            pluginbase::sameName(n.type, "AI Tool Suspended by Spacebar Notifier");
        const bool resumed = pluginbase::sameName(n.type, "AI Tool Resumed by Cmd Key Notifier") ||
                             pluginbase::sameName(n.type, "AI Tool Resumed by Spacebar Notifier");
        if (!suspended && !resumed) continue;
        n.react = [before = std::move(n.react), tool, &row, &plugin,
                   suspended](const HostNotifierMessage& m) {
          if (before) before(m);
          if (!row.isSelected) return;
          if (suspended) broadcastToolKeys(plugin, 0, kSuspendedKeyState);
          else broadcastToolKeys(plugin, tool->keyCode, tool->resumedKeyState());
        };
      }
    }
  }
  for (pluginbase::AnnotatorRow& row : plugin.annotators) {
    if (!pluginbase::sameName(row.name, annotatorName)) continue;
    row.draw = [tool](HostAnnotatorMessage& m) { return tool->draw(m); };
    row.invalidate = [&plugin](HostAnnotatorMessage& m) { answerAnnotatorInvalidate(plugin, m); };
  }
}

}  // namespace tracewise
