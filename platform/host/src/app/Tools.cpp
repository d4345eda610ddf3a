// The application's tools: the modules' tools by number, the host's own ones, the
// selected tool and the Info panel it writes to.
#include <algorithm>

#include "AppState.h"
#include "host/Notifiers.h"
#include "qxhost/Host.h"

namespace qxhost::app {
// Destroys the records, so handles given out by add() before this call no longer point at
// anything; selected_ is dropped for the same reason.
void Tools::reset() {
  tools_.clear();
  ownTools_.clear();
  // The host's own tools by the names modules select them by, with their toolbox titles.
  constexpr struct {
    const char* name;
    const char* title;
  } kOwnTools[] = {{"Adobe Select Tool", "Selection Tool"},
                   {"Adobe Direct Select Tool", "Direct Selection Tool"},
                   {"Pen Tool", "Pen Tool"}};
  for (const auto& own : kOwnTools) {
    auto t = std::make_unique<HostToolRec>();
    t->name = own.name;
    t->title = t->tooltip = own.title;
    ownTools_.push_back(std::move(t));
  }
  selected_ = nullptr;
  info_.clear();
}

// Module tools are looked up first, then the host's own. A null result is how send(), select() and
// setInfoValues() recognise a handle they can't use.
HostToolRec* Tools::tool(HostToolHandle t) const {
  HostToolRec* r = recordOf(tools_, t);
  return r ? r : recordOf(ownTools_, t);
}

// The host's own tools answer to their toolbox titles too, as scenarios name them.
HostToolRec* Tools::named(const std::string& name) const {
  for (auto* list : {&tools_, &ownTools_})
    for (auto& t : *list)
      if (t->name == name) return t.get();
  for (auto& t : ownTools_)
    if (t->title == name) return t.get();
  return nullptr;
}

// With three module tools, 0 to 2 pass and 3 is refused, so a new tool can join the group of an
// earlier tool but not its own.
bool Tools::validNumber(int32_t number) const {
  return number == kHostNewToolGroup ||
         (number >= 0 && static_cast<size_t>(number) < tools_.size());
}

HostErr Tools::add(HostPluginRef owner, const char* name, const HostAddToolData& data,
                   int32_t options, HostToolHandle* out) {
  if (!validNumber(data.sameGroupAs) || !validNumber(data.sameToolsetAs))
    return hosterr::kBadParameter;
  // named() also matches the toolbox titles of the host's own tools, so a module can't register
  // "Selection Tool" either.
  if (named(name)) {
    log("tool '" + std::string(name) + "' exists already");
    return hosterr::kBadParameter;
  }
  auto t = std::make_unique<HostToolRec>();
  t->owner = owner;
  t->name = name;
  t->title = data.title ? data.title : name;
  // The title must be settled first, since a missing tooltip falls back to it, and through it to
  // the name.
  t->tooltip = data.tooltip ? data.tooltip : t->title;
  t->options = options;
  t->iconId = data.iconId;
  t->darkIconId = data.darkIconId;
  t->sameGroupAs = data.sameGroupAs;
  t->sameToolsetAs = data.sameToolsetAs;
  *out = t.get();
  // Only the owning pointer moves; the record stays put, so the handle in *out holds while the
  // vector grows. A tool's number is its position here.
  tools_.push_back(std::move(t));
  log("tool '" + std::string(name) + "' number " + std::to_string(tools_.size() - 1));
  return hosterr::kNoError;
}

// The reverse of fromNumber(): the second of the host's own tools gives kHostOwnToolNumber + 1,
// and an unknown handle gives -1.
int32_t Tools::number(HostToolHandle tool) const {
  for (size_t i = 0; i < tools_.size(); ++i)
    if (tools_[i].get() == tool) return static_cast<int32_t>(i);
  for (size_t i = 0; i < ownTools_.size(); ++i)
    if (ownTools_[i].get() == tool) return kHostOwnToolNumber + static_cast<int32_t>(i);
  return -1;
}

HostErr Tools::fromNumber(int32_t number, HostToolHandle* tool) const {
  if (number >= kHostOwnToolNumber) return nthOf(ownTools_, number - kHostOwnToolNumber, tool);
  return nthOf(tools_, number, tool);
}

HostErr Tools::send(HostToolHandle tool, const char* selector, HostToolMessage msg) const {
  HostToolRec* t = this->tool(tool);
  Module* m = t ? runningOwner(t->owner) : nullptr;
  if (!m) return hosterr::kNotHandled;
  msg.tool = tool;
  return Host::current()->send(*m, hostmsg::kTool, selector, &msg.d);
}

HostErr Tools::select(HostToolHandle tool) {
  HostToolRec* t = this->tool(tool);
  if (!t) return hosterr::kBadParameter;
  // Selecting the current tool again sends no messages and keeps the Info values.
  if (selected_ == tool) return hosterr::kNoError;
  HostToolHandle previous = selected_;
  // Set before any message goes out, so a handler that calls back sees the new state. If A's
  // deselect handler picks C while B is being selected, the nested call tells B and C and
  // broadcasts C; back here selected_ is no longer B, so both steps below are skipped.
  selected_ = tool;
  info_.clear();
  log("tool '" + t->name + "' selected");
  if (previous) send(previous, hostmsg::kDeselect);
  // The owners may select another tool while they are told; the host reports the tool
  // in effect afterwards.
  if (selected_ == tool) send(tool, hostmsg::kSelect);
  if (selected_ == tool) {
    HostEffectiveToolChangedData data{t->name.c_str()};
    if (Host* h = Host::current()) {
      h->broadcast(::host::notifier::kToolChanged, tool);
      h->broadcast(hostmsg::kEffectiveToolChangedNotifier, &data);
    }
  }
  return hosterr::kNoError;
}

// The list ends at -1. It is built aside, so a refused list leaves the tool's old one in place; a
// bare -1 empties it.
HostErr Tools::setInfoVars(HostToolRec& tool, const int32_t* vars) {
  std::vector<int32_t> list;
  for (; *vars != -1; ++vars) {
    if (*vars < 0 || list.size() == kMaxInfoVars) return hosterr::kBadParameter;
    list.push_back(*vars);
  }
  tool.infoVars = std::move(list);
  return hosterr::kNoError;
}

HostErr Tools::setInfoValues(const int32_t* vars, const void* const* values) {
  HostToolRec* t = tool(selected_);
  if (!t) return hosterr::kBadParameter;
  // Values are gathered here first, so one bad entry leaves info_ unchanged. A variable given
  // twice keeps its last value.
  std::map<int32_t, double> set;
  for (size_t i = 0; vars[i] != -1; ++i) {
    if (i == kMaxInfoVars || !values[i] ||
        std::find(t->infoVars.begin(), t->infoVars.end(), vars[i]) == t->infoVars.end())
      return hosterr::kBadParameter;
    set[vars[i]] = *static_cast<const double*>(values[i]);
  }
  // Merges into the panel: variables not named in this call keep what they showed.
  for (auto& [var, value] : set) info_[var] = value;
  return hosterr::kNoError;
}

}  // namespace qxhost::app
