// The action rows and the replay through the host's action manager.
#include "pathmend/ops/Replay.h"

#include <cstring>
#include <utility>

#include "host/ActionSuites.h"
#include "host/HostAppSuites.h"
#include "pathmend/ops/LongPaths.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"

namespace pathmend {

namespace {

// Turns the kActions table into the host's action rows, plays recorded actions back, runs the
// script command and records operations. Three ways in meet at replayAction: playRecordedAction
// reads its options from the host's parameter block, runScriptCommand parses them from text, and
// runRecordedCommand gets them from its caller. Only the last goes on to recordAction, so playing
// an action or running a script records nothing here. Undo names and result texts are passed on
// only when they are not empty, so the caller's earlier text survives a silent run.
constexpr uint32_t fourChars(const char* c) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(c[0])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(c[1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(c[2])) << 8) |
         static_cast<uint32_t>(static_cast<unsigned char>(c[3]));
}
// Fixed keys are written with hostActionCode and table keys with fourChars, so both must pack
// characters the same way, first character highest: "cmnd" gives 0x636D6E64.
static_assert(fourChars("cmnd") == hostActionCode("cmnd"));

// Serves both addActionRows and recordAction, so a key is recorded with the type its row declared.
// A name not listed here counts as a string.
uint32_t valueType(const char* type) {
  if (std::strcmp(type, "bool") == 0) return kHostActionBoolean;
  if (std::strcmp(type, "real") == 0) return kHostActionReal;
  if (std::strcmp(type, "utrl") == 0) return kHostActionUnitReal;
  if (std::strcmp(type, "long") == 0) return kHostActionInteger;
  if (std::strcmp(type, "rwdt") == 0) return kHostActionRawData;
  return kHostActionString;
}

// The outcome's text, naming the paths an operation that reads anchors passed by.
std::string resultTextOf(int32_t code, const ReplayOutcome& outcome, bool selection) {
  // A code outside the table gives null, and its text goes back unchanged; the null test has to
  // stay ahead of the look at the operation.
  const ActionSpec* action = actionOfCode(code);
  if (action == nullptr || !operationReadsAnchors(action->operation)) return outcome.resultText;
  return withPathsTooLong(outcome.resultText, countPathsTooLongToCheck(selection));
}

}  // namespace

void addActionRows(std::vector<pluginbase::ActionRow>& rows) {
  for (const ActionSpec& spec : kActions) {
    pluginbase::ActionRow row{{spec.event, "Pathmend", {}}};
    size_t k = 0;
    // The two fixed keys take slots 0 and 1, so the keys from the table start at slot 2.
    row.keys[k++] = {hostActionCode("cmnd"), spec.title, kHostActionString, true};
    row.keys[k++] = {hostActionCode("code"), "", kHostActionInteger, false};
    for (const ActionKeySpec& key : spec.keys) {
      // A null key ends a table row that uses fewer keys than its array holds.
      if (key.key == nullptr) break;
      row.keys[k++] = {fourChars(key.key), key.label, valueType(key.type), key.shown};
    }
    rows.push_back(row);
  }
}

// Replays one recorded step. Failing to read the operation's code is the only error returned; a
// missing action manager and a replay that does nothing both give 0.
HostErr playRecordedAction(HostMessageData* message, const WorkerTable& workers, bool selection,
                           std::string& resultText) {
  if (sAIActionManager == nullptr) return 0;
  // The cast is unchecked, so the caller must pass the message of a do-action call and not some
  // other kind.
  const auto& m = *reinterpret_cast<const HostDoActionMessage*>(message);
  int32_t code = 0;
  if (HostErr err = sAIActionManager->GetInteger(m.params, hostActionCode("code"), &code))
    return err;
  // The three readers turn a host error into nullopt, so readReplayOptions can tell an absent
  // value from a recorded zero or false. They hold m by reference and are used only within this
  // call.
  ParameterSource source;
  source.integer = [&m](const char* key) -> std::optional<int32_t> {
    int32_t v = 0;
    if (sAIActionManager->GetInteger(m.params, fourChars(key), &v) != 0) return std::nullopt;
    return v;
  };
  source.real = [&m](const char* key) -> std::optional<double> {
    double v = 0;
    if (sAIActionManager->GetReal(m.params, fourChars(key), &v) != 0) return std::nullopt;
    return v;
  };
  source.boolean = [&m](const char* key) -> std::optional<bool> {
    HostBool v = 0;
    if (sAIActionManager->GetBoolean(m.params, fourChars(key), &v) != 0) return std::nullopt;
    return v != 0;
  };
  const ReplayOptions options = readReplayOptions(code, source);
  const ReplayOutcome outcome = replayAction(code, options, selection, workers);
  if (!outcome.undoName.empty()) pluginbase::setUndoRedoNames(outcome.undoName.c_str());
  if (!outcome.resultText.empty()) resultText = resultTextOf(code, outcome, selection);
  return 0;
}

namespace {

// The input text in UTF-8; empty when the host cannot give it.
std::string scriptInput(HostUnicodeString input) {
  std::string out;
  size_t length = 0;
  // The first call passes no buffer and only asks for the length in bytes.
  if (input == nullptr || sAIUnicodeString->GetUTF8(input, nullptr, 0, &length) != 0 || length == 0)
    return out;
  // One byte more than the length leaves room for a terminator, and the resize below takes it off
  // again: three bytes of text use a buffer of four and end as a string of three.
  out.assign(length + 1, '\0');
  if (sAIUnicodeString->GetUTF8(input, out.data(), out.size(), &length) != 0) return {};
  out.resize(length);
  return out;
}

}  // namespace

// Runs Super Smart Remove from a script, with the stored preferences handed to the parser beside
// the input. A command it does not know is answered in the message's output.
HostErr runScriptCommand(const char* command, HostScriptMessage* message,
                         const WorkerTable& workers, double preferenceTolerance,
                         bool preferenceProtect, bool selection, std::string& resultText) {
  if (message == nullptr || command == nullptr || sAIUnicodeString == nullptr)
    return hosterr::kBadParameter;
  const SuperSmartRequest request = parseSuperSmartCommand(command, scriptInput(message->input),
                                                           preferenceTolerance, preferenceProtect);
  if (!request.known) {
    HostUnicodeString answer = nullptr;
    HostErr err = sAIUnicodeString->NewFromUTF8("Unknown command", -1, &answer);
    if (err == 0 && message->output != nullptr) {
      // Clearing first makes the answer the whole output instead of an addition to what was there.
      err = sAIUnicodeString->Clear(message->output);
      if (err == 0) err = sAIUnicodeString->Append(message->output, answer);
    }
    sAIUnicodeString->Dispose(answer);
    return err;
  }
  // Only these two options come from the request; the rest keep the defaults of ReplayOptions.
  ReplayOptions options;
  options.tolerance = request.tolerance;
  options.protectCorners = request.protectCorners;
  const ReplayOutcome outcome = replayAction(kSuperSmartRemoveCode, options, selection, workers);
  if (!outcome.undoName.empty()) pluginbase::setUndoRedoNames(outcome.undoName.c_str());
  if (!outcome.resultText.empty())
    resultText = resultTextOf(kSuperSmartRemoveCode, outcome, selection);
  return 0;
}

// Writes one step into the action being recorded, and does nothing when the host is not recording
// or the code is not in the table.
void recordAction(int32_t code, const std::vector<RecordedValue>& values) {
  const ActionSpec* action = actionOfCode(code);
  HostBool recording = 0;
  if (action == nullptr || sAIActionManager == nullptr ||
      sAIActionManager->InRecordMode(&recording) != 0 || recording == 0)
    return;
  // This block belongs to the function from here on; nothing below returns early, so the delete at
  // the end is reached.
  HostActionParamValue block = nullptr;
  if (sAIActionManager->NewActionParamValue(&block) != 0 || block == nullptr) return;
  sAIActionManager->SetString(block, hostActionCode("cmnd"), "");
  sAIActionManager->SetInteger(block, hostActionCode("code"), code);
  for (const RecordedValue& v : values) {
    const uint32_t key = fourChars(v.key);
    switch (valueType(v.type)) {
      case kHostActionBoolean: sAIActionManager->SetBoolean(block, key, v.flag ? 1 : 0); break;
      case kHostActionReal: sAIActionManager->SetReal(block, key, v.real); break;
      case kHostActionInteger:
        // Integers travel in the real field too, and the cast drops any fraction.
        sAIActionManager->SetInteger(block, key, static_cast<int32_t>(v.real));
        break;
      case kHostActionUnitReal:
        sAIActionManager->SetUnitReal(block, key, fourChars(v.unit), v.real);
        break;
      case kHostActionRawData:
        // The size goes along because raw data may contain zero bytes, where the string case below
        // ends at the first one.
        sAIActionManager->SetRawData(block, key, static_cast<uint32_t>(v.text.size()),
                                     v.text.data());
        break;
      default: sAIActionManager->SetString(block, key, v.text.c_str()); break;
    }
  }
  sAIActionManager->RecordActionEvent(action->event, 0, block);
  // Comes after the event is recorded, since that call still reads the block.
  sAIActionManager->DeleteActionParamValue(block);
}

// Runs first and records afterwards, so an operation that did not run leaves no step, undo name or
// new text behind.
ReplayOutcome runRecordedCommand(int32_t code, const ReplayOptions& options, bool selection,
                                 const WorkerTable& workers, std::string& resultText) {
  const ReplayOutcome outcome = replayAction(code, options, selection, workers);
  if (!outcome.ran) return outcome;
  if (!outcome.undoName.empty()) pluginbase::setUndoRedoNames(outcome.undoName.c_str());
  if (!outcome.resultText.empty()) resultText = resultTextOf(code, outcome, selection);
  recordAction(code, recordedValuesOf(code, options));
  return outcome;
}

ReplayOutcome recordRejoinPaths(bool selection, double tolerance, bool differentStyles,
                                bool differentDirections, bool variableWidth,
                                const WorkerTable& workers, std::string& resultText) {
  ReplayOptions o;
  o.tolerance = tolerance;
  o.rejoinDifferentStyles = differentStyles;
  o.rejoinDifferentDirections = differentDirections;
  o.rejoinVariableWidth = variableWidth;
  return runRecordedCommand(16, o, selection, workers, resultText);
}

ReplayOutcome recordSuperSmartRemove(bool selection, double tolerance, bool protectCorners,
                                     const WorkerTable& workers, std::string& resultText) {
  ReplayOptions o;
  o.tolerance = tolerance;
  o.protectCorners = protectCorners;
  return runRecordedCommand(kSuperSmartRemoveCode, o, selection, workers, resultText);
}

ReplayOutcome recordCombinePointText(bool selection, bool retainSpacing, const WorkerTable& workers,
                                     std::string& resultText) {
  ReplayOptions o;
  o.retainSpacing = retainSpacing;
  return runRecordedCommand(21, o, selection, workers, resultText);
}

ReplayOutcome recordReplaceMissingFonts(bool selection, std::u16string fontName,
                                        const WorkerTable& workers, std::string& resultText) {
  ReplayOptions o;
  // fontName was taken by value, so it can be moved into the options without touching the caller's
  // string.
  o.replacementFont = std::move(fontName);
  return runRecordedCommand(23, o, selection, workers, resultText);
}

}  // namespace pathmend
