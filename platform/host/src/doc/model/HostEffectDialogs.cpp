// The host's own effects' dialogs: there is no user, so each is answered by the scenario
// (`effect-dialog`), and one that gets no answer ends as Cancel, as the modal dialogs do.
#include <deque>
#include <string>

#include "HostState.h"
#include "host/EffectSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"

namespace qxhost::fx {

namespace {

void logLine(const std::string& line) {
  if (qxhost::detail::State* s = qxhost::detail::state()) s->logLine("host ui: " + line);
}

std::deque<EffectDialogAnswer>& answers() {
  static std::deque<EffectDialogAnswer> queue;
  return queue;
}

}  // namespace

void queueEffectDialogAnswer(EffectDialogAnswer answer) { answers().push_back(std::move(answer)); }
void clearEffectDialogAnswers() { answers().clear(); }

// Finds the effect by name but its answer by title, and takes only effects without an owner.
// Parameters change only on an OK answer.
HostErr runHostEffectDialog(std::string_view effect, doc::DictRef params) {
  const EffectInfo* info = effectInfo(findEffect(effect));
  doc::Model& m = doc::Model::current();
  if (!info || info->owner || !m.valid(params)) return hosterr::kBadParameter;
  auto& queue = answers();
  // The first answer with this title is used, wherever it stands, and answers for other dialogs
  // keep their place in the queue.
  auto it = queue.begin();
  while (it != queue.end() && it->title != info->title) ++it;
  if (it == queue.end()) {
    logLine("the dialog of '" + info->title + "' got no scripted answer");
    return liveeffect::kCanceled;
  }
  // Moved out before the erase, which invalidates the iterator. A cancelling answer is used up as
  // well.
  const EffectDialogAnswer answer = std::move(*it);
  queue.erase(it);
  if (!answer.ok) {
    logLine("the dialog of '" + info->title + "' was cancelled");
    return liveeffect::kCanceled;
  }
  for (const auto& [key, value] : answer.values) {
    // The type already stored decides how the value is written, because readers such as integer()
    // in HostEffects.cpp accept only an int32 or a bool and would fall back on their default.
    const doc::Value* now = m.get(params, key);
    if (now && std::holds_alternative<int32_t>(*now))
      m.set(params, key, doc::Value(static_cast<int32_t>(value)));
    else if (now && std::holds_alternative<bool>(*now)) m.set(params, key, doc::Value(value != 0));
    else m.set(params, key, doc::Value(value));
  }
  logLine("the dialog of '" + info->title + "' was answered OK");
  return hosterr::kNoError;
}

}  // namespace qxhost::fx
