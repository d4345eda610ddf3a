// "AI Filter Suite" and the running of filters (qxhost/Filters.h).
#include <memory>

#include "HostState.h"
#include "SuiteTable.h"
#include "SuitesDoc.h"
#include "app/AppState.h"
#include "qxhost/Actions.h"
#include "qxhost/Filters.h"
#include "qxhost/Plumbing.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"

struct HostFilterRec {
  qxhost::filters::FilterInfo info;
};

namespace qxhost::filters {
namespace {

std::vector<std::unique_ptr<HostFilterRec>>& all() {
  static std::vector<std::unique_ptr<HostFilterRec>> list;
  return list;
}
HostFilterRec* recOf(HostFilter f) {
  for (auto& r : all())
    if (r.get() == f) return r.get();
  return nullptr;
}
HostErr logged(const char* op, HostErr r) { return detail::logged("filter suite", op, r); }

std::string pascal(const unsigned char* s) {
  return s ? std::string(reinterpret_cast<const char*>(s + 1), s[0]) : std::string();
}

HostErr addFilter(HostPluginRef self, const char* name, const HostPlatformFilterData* data,
                  int32_t options, HostFilter* out) {
  if (!name || !*name || !out || findFilter(name))
    return logged("AddFilter", hosterr::kBadParameter);
  auto r = std::make_unique<HostFilterRec>();
  r->info.owner = self;
  r->info.name = name;
  r->info.category = data ? pascal(data->category) : "";
  r->info.title = data ? pascal(data->title) : "";
  r->info.options = options;
  // The filter's menu item, in the group of its category (made for the first filter of a
  // category). A category or name the menus refuse leaves the filter without an item.
  if (!r->info.category.empty()) {
    app::Menus& menus = app::menus();
    HostMenuGroup group = menus.groupNamed(r->info.category);
    if (!group) menus.addGroup(r->info.category.c_str(), 0, nullptr, &group);
    HostMenuItemHandle item = nullptr;
    if (group && menus.addItem(self, name, r->info.category.c_str(), detail::utf16(r->info.title),
                               0, &item) == hosterr::kNoError)
      r->info.menuItem = item;
  }
  *out = r.get();
  all().push_back(std::move(r));
  return logged("AddFilter", hosterr::kNoError);
}
template <class T, class F>
HostErr withFilter(const char* op, HostFilter f, T* out, F get) {
  HostFilterRec* r = recOf(f);
  if (!r || !out) return logged(op, hosterr::kBadParameter);
  *out = get(r->info);
  return logged(op, hosterr::kNoError);
}
HostErr filterName(HostFilter f, const char** name) {
  return withFilter("GetFilterName", f, name, [](FilterInfo& i) { return i.name.c_str(); });
}
HostErr filterOptions(HostFilter f, int32_t* options) {
  return withFilter("GetFilterOptions", f, options, [](FilterInfo& i) { return i.options; });
}
template <class T, T FilterInfo::*Field>
HostErr setField(const char* op, HostFilter f, T value) {
  HostFilterRec* r = recOf(f);
  if (!r) return logged(op, hosterr::kBadParameter);
  r->info.*Field = value;
  return logged(op, hosterr::kNoError);
}
HostErr setFilterOptions(HostFilter f, int32_t options) {
  return setField<int32_t, &FilterInfo::options>("SetFilterOptions", f, options);
}
HostErr filterParameters(HostFilter f, HostMdMemoryHandle* p) {
  return withFilter("GetFilterParameters", f, p, [](FilterInfo& i) { return i.parameters; });
}
HostErr setFilterParameters(HostFilter f, HostMdMemoryHandle p) {
  return setField<HostMdMemoryHandle, &FilterInfo::parameters>("SetFilterParameters", f, p);
}
HostErr countFilters(int32_t* n) {
  if (!n) return logged("CountFilters", hosterr::kBadParameter);
  *n = static_cast<int32_t>(all().size());
  return logged("CountFilters", hosterr::kNoError);
}
HostErr nthFilter(int32_t n, HostFilter* f) {
  if (!f || n < 0 || n >= static_cast<int32_t>(all().size()))
    return logged("GetNthFilter", hosterr::kBadParameter);
  *f = all()[static_cast<size_t>(n)].get();
  return logged("GetNthFilter", hosterr::kNoError);
}
HostErr filterPlugin(HostFilter f, HostPluginRef* p) {
  return withFilter("GetFilterPlugin", f, p, [](FilterInfo& i) { return i.owner; });
}
HostErr filterMenuItem(HostFilter f, HostMenuItemRec** item) {
  HostFilterRec* r = recOf(f);
  if (!r || !item) return logged("GetFilterMenuItem", hosterr::kBadParameter);
  *item = r->info.menuItem;
  return logged("GetFilterMenuItem", r->info.menuItem ? hosterr::kNoError : hosterr::kNotFound);
}

// One filter message to the owner; the block it leaves is kept.
HostErr send(HostFilterRec* r, const char* selector) {
  Host* h = Host::current();
  Module* m = h ? h->find(r->info.owner) : nullptr;
  if (!m || !m->started) return hosterr::kNotHandled;
  HostFilterMessage msg{};
  msg.filter = r;
  msg.parameters = r->info.parameters;
  HostErr e = h->send(*m, hostmsg::kFilter, selector, &msg.d);
  r->info.parameters = msg.parameters;
  return e;
}

}  // namespace

void installFilterSuite(Host& host) {
  using S = HostFilterSuite;
  static const S kSuite = detail::SuiteBuilder<S>()
                              .set<&S::AddFilter>(addFilter)
                              .set<&S::GetFilterName>(filterName)
                              .set<&S::GetFilterOptions>(filterOptions)
                              .set<&S::SetFilterOptions>(setFilterOptions)
                              .set<&S::GetFilterParameters>(filterParameters)
                              .set<&S::SetFilterParameters>(setFilterParameters)
                              .set<&S::CountFilters>(countFilters)
                              .set<&S::GetNthFilter>(nthFilter)
                              .set<&S::GetFilterPlugin>(filterPlugin)
                              .set<&S::GetFilterMenuItem>(filterMenuItem)
                              .build();
  all().clear();
  detail::offer(host, &kSuite);
}

std::vector<HostFilter> filters() {
  std::vector<HostFilter> out;
  for (auto& r : all()) out.push_back(r.get());
  return out;
}
const FilterInfo* filterInfo(HostFilter f) {
  HostFilterRec* r = recOf(f);
  return r ? &r->info : nullptr;
}
HostFilter filterOfMenuItem(HostMenuItemHandle item) {
  if (!item) return nullptr;
  for (auto& r : all())
    if (r->info.menuItem == item) return r.get();
  return nullptr;
}
HostFilter findFilter(std::string_view name) {
  for (auto& r : all())
    if (r->info.name == name) return r.get();
  return nullptr;
}

namespace {

// A recorded run played again: the filter runs with a block of its own holding the
// recorded bytes (the dialog first, over that block, when played with a dialog status other
// than 0). The filter's kept block stays as it was.
HostErr playRun(const std::string& name, const std::vector<unsigned char>& bytes,
                int32_t dialogStatus) {
  HostFilterRec* r = recOf(findFilter(name));
  if (!r) return hosterr::kNotHandled;
  HostMdMemoryHandle played = bytes.empty() ? nullptr : plumbing::newMemory(bytes);
  if (!bytes.empty() && !played) return hosterr::kOutOfMemory;
  const HostMdMemoryHandle kept = r->info.parameters;
  r->info.parameters = played;
  HostErr e = hosterr::kNoError;
  if (dialogStatus) {
    e = send(r, hostmsg::kGetFilterParameters);
    if (e == hosterr::kNotHandled) e = hosterr::kNoError;
  }
  if (!e) e = send(r, hostmsg::kGoFilter);
  if (r->info.parameters != kept) plumbing::disposeMemory(r->info.parameters);
  if (played != r->info.parameters) plumbing::disposeMemory(played);
  r->info.parameters = kept;
  return e;
}

}  // namespace

HostErr runFilter(HostFilter f, bool again) {
  HostFilterRec* r = recOf(f);
  if (!r) return hosterr::kBadParameter;
  if (!again) {
    HostErr e = send(r, hostmsg::kGetFilterParameters);
    if (e && e != hosterr::kNotHandled) return e;
  }
  const size_t recordedBefore = actions::recorded().size();
  HostErr e = send(r, hostmsg::kGoFilter);
  // A module that recorded an action event of its own for the run replays it itself.
  if (!e && actions::recording() && actions::recorded().size() == recordedBefore) {
    // The run is recorded with a copy of its block as it is now.
    const std::string name = r->info.name;
    std::vector<unsigned char> bytes = plumbing::memoryBytes(r->info.parameters);
    actions::recordStep("filter " + name, again ? 0 : 1,
                        [name, bytes](int32_t status) { return playRun(name, bytes, status); });
  }
  return e;
}

void addFilterCommands(Scenario& sc) {
  for (bool again : {false, true})
    sc.addCommand(again ? "run-filter-again" : "run-filter",
                  [again](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
                    HostFilter f = findFilter(c.args);
                    if (!f) {
                      e = "no filter '" + c.args + "'";
                      return false;
                    }
                    HostErr r = runFilter(f, again);
                    host.logLine("filters: ran '" + c.args + "': " + std::to_string(r));
                    return true;
                  });
}

}  // namespace qxhost::filters
