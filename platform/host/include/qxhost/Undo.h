// The headless host's undo: every outermost message the host sends a module is a context;
// what the context changed in the documents becomes one undo step (unless the module made
// it silent), and "undo the changes of the current context" puts the documents back as
// they were when it began. The "AI Undo Suite" serves this; scenarios and tests undo and
// redo here.
#pragma once

#include <cstdint>
#include <string>

namespace qxhost {
class Host;
class Scenario;

namespace undo {

// A context around one message (the host opens one for each outermost message it sends;
// tests open their own). Contexts nest; only the outermost one counts.
void beginContext();
void endContext();
bool inContext();

// The steps: undo and redo answer false when there is nothing to undo or redo.
bool undo();
bool redo();
int pastSteps();
int futureSteps();
// The texts the module gave the last step (UTF-8), and its kind.
std::string lastUndoText();
std::string lastRedoText();
int32_t lastKind();
// The memory the newest step holds beyond the step before (its snapshots' own records), 0
// when there is none.
size_t lastStepBytes();
// The current context's change of the selection alone makes no step (the host's own Select
// All and Deselect All); a step it names, or a change of anything else, still does.
void selectionMakesNoStep();
// Puts the documents back as the current context found them; false outside a context.
bool revertContext();
void purge();
void reset();

void installUndoSuite(Host& host);
// Scenario commands undo, redo and expect-undo-steps N.
void addUndoCommands(Scenario& scenario);

}  // namespace undo
}  // namespace qxhost
