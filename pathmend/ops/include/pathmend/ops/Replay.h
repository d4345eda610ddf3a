// The thirty-five recorded actions as the host sees them, and a recorded action played
// back: its block read through the host's action manager, the code's worker run, the undo
// step named and the result text kept.
#pragma once

#include <string>
#include <vector>

#include "host/HostMessages.h"
#include "pathmend/ops/Operations.h"
#include "plugin_base/ProductShell.h"

namespace pathmend {

// The rows in registration order: 'cmnd' labelled by the title, the hidden 'code', then the
// action's further keys.
void addActionRows(std::vector<pluginbase::ActionRow>& rows);

// Plays back "Action Manager" "Do Action". A block without 'code' runs nothing and answers
// the action manager's code; otherwise 0. A result text, when the worker wrote one,
// replaces `resultText`.
HostErr playRecordedAction(HostMessageData* message, const WorkerTable& workers, bool selection,
                           std::string& resultText);

}  // namespace pathmend
