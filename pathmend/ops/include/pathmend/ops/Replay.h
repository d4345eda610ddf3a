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

// While the host records actions, records the code's action with no dialog, 'cmnd' empty,
// 'code' and `values`; nothing otherwise, or when the host cannot make the value block.
void recordAction(int32_t code, const std::vector<RecordedValue>& values);

// A command the panel runs through a dispatcher of its own: the code's worker with
// `options`, the undo step named, the result text written (when the worker wrote one) and
// the action recorded; a code whose worker is not linked does none of it. Answers the
// replay's outcome.
ReplayOutcome runRecordedCommand(int32_t code, const ReplayOptions& options, bool selection,
                                 const WorkerTable& workers, std::string& resultText);

ReplayOutcome recordRejoinPaths(bool selection, double tolerance, bool differentStyles,
                                bool differentDirections, bool variableWidth,
                                const WorkerTable& workers, std::string& resultText);
ReplayOutcome recordSuperSmartRemove(bool selection, double tolerance, bool protectCorners,
                                     const WorkerTable& workers, std::string& resultText);
ReplayOutcome recordCombinePointText(bool selection, bool retainSpacing, const WorkerTable& workers,
                                     std::string& resultText);
ReplayOutcome recordReplaceMissingFonts(bool selection, std::u16string fontName,
                                        const WorkerTable& workers, std::string& resultText);

// The recorded code of Super Smart Remove Points, which a script's command runs.
inline constexpr int32_t kSuperSmartRemoveCode = 22;

// A script's command ("AI Script Message Caller"): "Super Smart Point Remove" or "SSPR"
// runs Super Smart Remove Points with the input's "tol" and "spc" over the preferences'
// values (the result text, when the worker wrote one, replaces `resultText`); any other
// command writes "Unknown command" into the message's output. Answers 0.
HostErr runScriptCommand(const char* command, HostScriptMessage* message,
                         const WorkerTable& workers, double preferenceTolerance,
                         bool preferenceProtect, bool selection, std::string& resultText);

}  // namespace pathmend
