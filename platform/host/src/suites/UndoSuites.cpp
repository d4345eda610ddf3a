// "AI Undo Suite" 9 over the host's undo steps.
#include "SuiteTable.h"
#include "SuitesDoc.h"
#include "host/ArtSuites.h"
#include "qxhost/App.h"
#include "qxhost/Undo.h"

namespace qxhost::undo {
namespace detail {
// The setters here write state that the suite functions below read back through silent() and
// suspended(). The signatures must match the definitions exactly, since a differing parameter list
// would declare a separate overload.
void setTexts(std::string undoText, std::string redoText);
void setSilent(bool on);
bool silent();
void setKind(int32_t kind);
void setSuspended(bool on);
bool suspended();
}  // namespace detail

namespace {

// Works only while inContext() holds. Both texts are replaced on each call, and a null string
// becomes an empty text instead of an error.
HostErr setUndoText(HostUnicodeString undoText, HostUnicodeString redoText) {
  if (!inContext()) return hosterr::kBadParameter;
  detail::setTexts(undoText ? qxhost::detail::utf8(app::unicodeText(undoText)) : std::string(),
                   redoText ? qxhost::detail::utf8(app::unicodeText(redoText)) : std::string());
  return hosterr::kNoError;
}

// The previews a module leaves in the document and the gestures it cancels go back here.
HostErr undoChanges() { return revertContext() ? hosterr::kNoError : hosterr::kBadParameter; }

HostErr purgeAll() {
  purge();
  return hosterr::kNoError;
}

// HostBool is a number, so any nonzero value turns silence on.
HostErr setSilentStep(HostBool on) {
  detail::setSilent(on != 0);
  return hosterr::kNoError;
}

HostErr isSilent(HostBool* on) {
  if (!on) return hosterr::kBadParameter;
  *on = detail::silent() ? 1 : 0;
  return hosterr::kNoError;
}

// The detail:: qualifier is needed: a bare setKind(kind) would find this function and recurse
// without end. The same goes for setSuspended.
HostErr setKind(int32_t kind) {
  detail::setKind(kind);
  return hosterr::kNoError;
}

HostErr countTransactions(int32_t* past, int32_t* future) {
  // Both pointers are tested before either is written, so a failed call leaves both counts
  // untouched.
  if (!past || !future) return hosterr::kBadParameter;
  *past = pastSteps();
  *future = futureSteps();
  return hosterr::kNoError;
}

HostErr setSuspended(HostBool on) {
  detail::setSuspended(on != 0);
  return hosterr::kNoError;
}

HostErr isSuspended(HostBool* on) {
  if (!on) return hosterr::kBadParameter;
  *on = detail::suspended() ? 1 : 0;
  return hosterr::kNoError;
}

}  // namespace

// The table is static because the host is given its address. Inside this namespace a bare detail
// means undo::detail, so the builder's namespace is spelled out in full.
void installUndoSuite(Host& host) {
  static const HostUndoSuite kUndo = qxhost::detail::SuiteBuilder<HostUndoSuite>()
                                         .set<&HostUndoSuite::SetUndoTextUS>(setUndoText)
                                         .set<&HostUndoSuite::UndoChanges>(undoChanges)
                                         .set<&HostUndoSuite::PurgeAllUndos>(purgeAll)
                                         .set<&HostUndoSuite::SetSilent>(setSilentStep)
                                         .set<&HostUndoSuite::SetKind>(setKind)
                                         .set<&HostUndoSuite::CountTransactions>(countTransactions)
                                         .set<&HostUndoSuite::IsSilent>(isSilent)
                                         .set<&HostUndoSuite::SetRecordingSuspended>(setSuspended)
                                         .set<&HostUndoSuite::IsRecordingSuspended>(isSuspended)
                                         .build();
  qxhost::detail::offer(host, &kUndo);
}

}  // namespace qxhost::undo
