// The stubs of unbuilt suite positions: their log line and their registry.
#include "SuiteTable.h"

#include <set>
#include <string>

#include "HostState.h"

namespace qxhost::detail {
namespace {

std::set<HostProc>& stubSet() {
  static std::set<HostProc> stubs;
  return stubs;
}

std::set<HostProc>& valueStubSet() {
  static std::set<HostProc> stubs;
  return stubs;
}

std::vector<size_t> positionsIn(const std::set<HostProc>& set, const void* procs,
                                size_t positions) {
  std::vector<size_t> out;
  for (size_t i = 0; procs && i < positions; ++i) {
    HostProc p;
    std::memcpy(&p, static_cast<const char*>(procs) + i * sizeof(HostProc), sizeof p);
    if (set.contains(p)) out.push_back(i);
  }
  return out;
}

}  // namespace

// A call of an unbuilt position is logged whether the call log is on or not: it is rare,
// and a run's log must show every one.
HostErr unbuiltCalled(const char* suite, int32_t version, size_t position) {
  if (State* st = state())
    st->callLine("'" + std::string(suite) + "' v" + std::to_string(version) + " position " +
                     std::to_string(position) + " is not built",
                 hosterr::kUnimplemented);
  return hosterr::kUnimplemented;
}

void unbuiltValueCalled(const char* suite, int32_t version, size_t position) {
  if (State* st = state())
    st->callLine("'" + std::string(suite) + "' v" + std::to_string(version) + " position " +
                     std::to_string(position) + " is not built (answered an empty value)",
                 hosterr::kUnimplemented);
}

void noteUnbuiltStubs(const HostProc* stubs, size_t count) {
  stubSet().insert(stubs, stubs + count);
}

void noteValueStub(HostProc stub) { valueStubSet().insert(stub); }

bool isUnbuiltStub(HostProc proc) {
  return stubSet().contains(proc) || valueStubSet().contains(proc);
}

std::vector<size_t> unbuiltPositions(const void* procs, size_t positions) {
  return positionsIn(stubSet(), procs, positions);
}

std::vector<size_t> valueStubPositions(const void* procs, size_t positions) {
  return positionsIn(valueStubSet(), procs, positions);
}

}  // namespace qxhost::detail
