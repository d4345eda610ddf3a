// "AI Action Manager Suite" 5: action events, their parameter blocks, recording and
// playback, and the host's own events.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "SuiteTable.h"
#include "SuitesDoc.h"
#include "host/HostUISuites.h"
#include "qxhost/Actions.h"
#include "qxhost/App.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"

// Keeps the action events that modules register, the parameter blocks they pass around, and the
// list of recorded steps, all in one process-wide state reached through st(). Modules get type and
// value blocks as raw pointers, and the suite functions look each pointer up in the owning list
// before using it. An event takes a copy of its key declarations, and a recorded step takes a copy
// of its values, so the caller may delete its blocks afterwards. Playback sends a step to the
// owning module, runs a host event from a small table, or calls a stored function.
// installActionSuite empties the state, so it has to run before modules register anything.
struct HostActionParamTypeRec {
  struct Key {
    std::string name;
    uint32_t type = 0;
    // Handed on by registeredEvents for display; fits and playback do not look at it.
    bool shown = false;
  };
  // One declaration per key: declaring a key again replaces its name, type and shown flag.
  std::map<uint32_t, Key> keys;
};
// A block of parameters, each key holding one typed value. The order of the variant's alternatives
// matters, because kTypeOf is indexed by it: a new alternative needs its type code at the same
// position there.
struct HostActionParamValueRec {
  struct UnitReal {
    uint32_t unit = 0;
    double value = 0;
  };
  struct Enumerated {
    std::string name;
    int32_t value = 0;
  };
  using RawData = std::vector<uint8_t>;
  using Value = std::variant<int32_t, std::string, bool, double, std::u16string, UnitReal,
                             Enumerated, RawData>;
  std::map<uint32_t, Value> values;
  // Hiding affects what is reported, not what is played: a hidden key keeps its value, is still
  // checked by fits and still reaches the module.
  std::set<uint32_t> hidden;  // keys whose values the recorded step does not show
};

namespace qxhost::actions {
namespace {

// A module's event. The type member is a copy taken at registration, so it does not change when
// the module later edits or deletes the block it registered with.
struct Event {
  std::string name, localized;
  HostPluginRef owner = nullptr;
  void* userData = nullptr;
  HostActionParamTypeRec type;
};
// One recorded step. When step holds a function, playRecorded calls that and leaves params aside;
// otherwise the event name and params go through play.
struct Stored {
  std::string event;
  int32_t dialogStatus = 0;
  HostActionParamValueRec params;
  std::function<HostErr(int32_t)> step;  // the host's own steps
};
// The blocks sit behind unique_ptr so that their addresses, which modules hold as handles, stay
// the same while the lists grow.
struct State {
  std::vector<std::unique_ptr<HostActionParamTypeRec>> types;
  std::vector<std::unique_ptr<HostActionParamValueRec>> values;
  // eventNamed returns pointers into this vector, and adding an event may move its elements, so
  // such a pointer must not be kept across a registration.
  std::vector<Event> events;
  bool recording = false;
  std::vector<Stored> recorded;
};
State& st() {
  static State s;
  return s;
}

// Turns a handle from a module into a usable record. It compares addresses without dereferencing
// r, so a null or already deleted handle gives null instead of a read of freed memory. The search
// is linear in the number of live blocks.
template <class Rec>
Rec* live(const std::vector<std::unique_ptr<Rec>>& list, const Rec* r) {
  for (auto& p : list)
    if (p.get() == r) return p.get();
  return nullptr;
}
// The list owns the new record and the caller gets a plain pointer to it, which stays valid until
// drop or until installActionSuite replaces the state.
template <class Rec>
HostErr make(std::vector<std::unique_ptr<Rec>>& list, Rec** out) {
  if (!out) return hosterr::kBadParameter;
  list.push_back(std::make_unique<Rec>());
  *out = list.back().get();
  return hosterr::kNoError;
}
// Deleting a null handle, or the same handle twice, answers kBadParameter and leaves the list as
// it was.
template <class Rec>
HostErr drop(std::vector<std::unique_ptr<Rec>>& list, Rec* r) {
  if (!live(list, r)) return hosterr::kBadParameter;
  std::erase_if(list, [r](const auto& p) { return p.get() == r; });
  return hosterr::kNoError;
}

// Finds a module's event by exact name; null for a null or unknown name. The host's own events are
// kept apart, in kHostEvents.
Event* eventNamed(const char* name) {
  for (Event& e : st().events)
    if (name && e.name == name) return &e;
  return nullptr;
}

// The host's own events: played, the host does the deed itself.
HostErr lockGuides(const HostActionParamValueRec& params) {
  bool lock = true;  // the event without its key locks, as the menu command does
  if (auto it = params.values.find(kHostLockGuideKey); it != params.values.end()) {
    // A key stored with another type, such as the integer 1, is refused and not read as a boolean.
    const bool* b = std::get_if<bool>(&it->second);
    if (!b) return hosterr::kBadParameter;
    lock = *b;
  }
  Host* h = Host::current();
  const void* p = nullptr;
  // A non-zero answer from AcquireSuite is a failure. Once it succeeds, the ReleaseSuite below
  // must be reached on each path, so no early return belongs between the two.
  if (!h || h->basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &p))
    return hosterr::kCantHappen;
  // The preference has the opposite sense of the event: lock = true writes editableGuides = false.
  const HostErr r = static_cast<const HostPreferenceSuite*>(p)->PutBooleanPreference(
      nullptr, "editableGuides", !lock);
  h->basicSuite()->ReleaseSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion);
  h->logLine(std::string("host: guides ") + (lock ? "locked" : "unlocked"));
  return r;
}
// An event name paired with the function that carries it out inside the host. Adding a row to
// kHostEvents makes the name playable and recordable, and also reserves it against registration by
// modules.
struct HostOwnEvent {
  const char* name;
  HostErr (*run)(const HostActionParamValueRec& params);
};
constexpr HostOwnEvent kHostEvents[] = {{kHostLockGuideEvent, lockGuides}};
// The string_view is built from the argument, so a caller holding a possibly null char pointer has
// to test it first, as registerEvent and recordEvent do.
const HostOwnEvent* hostEventNamed(std::string_view name) {
  for (const HostOwnEvent& e : kHostEvents)
    if (name == e.name) return &e;
  return nullptr;
}

// The type code of each kind of value, in the order of the value variant.
constexpr uint32_t kTypeOf[] = {kHostActionInteger,    kHostActionString,  kHostActionBoolean,
                                kHostActionReal,       kHostActionUnicode, kHostActionUnitReal,
                                kHostActionEnumerated, kHostActionRawData};
// This catches a differing number of entries, but not a differing order. With the present order a
// double, alternative 3, maps to kHostActionReal.
static_assert(std::size(kTypeOf) == std::variant_size_v<HostActionParamValueRec::Value>);

HostErr newType(HostActionParamType* out) { return make(st().types, out); }
HostErr deleteType(HostActionParamType t) { return drop(st().types, t); }
// Declares a key on a type block that is not yet attached to an event. A type code outside kTypeOf
// is refused, since no stored value could ever match it. A null name becomes an empty one.
HostErr setTypeKey(HostActionParamType t, uint32_t key, const char* name, uint32_t type,
                   HostBool shown) {
  HostActionParamTypeRec* r = live(st().types, t);
  if (!r || std::find(std::begin(kTypeOf), std::end(kTypeOf), type) == std::end(kTypeOf))
    return hosterr::kBadParameter;
  r->keys[key] = {name ? name : "", type, shown != 0};
  return hosterr::kNoError;
}

// Adds an event for the calling module. The name must be non-empty, unused by other registrations
// and not one of the host's, the module must be known to the host, and a type block, if given,
// must be live. The two unnamed integers and the value block are ignored.
HostErr registerEvent(const char* name, const char* localized, int32_t, int32_t,
                      HostActionParamValue, HostPluginRef self, void* userData,
                      HostActionParamType type) {
  Host* h = Host::current();
  HostActionParamTypeRec* t = type ? live(st().types, type) : nullptr;
  const Module* m = h && self ? h->find(self) : nullptr;
  Event* had = eventNamed(name);
  // A module that shut down and starts again registers its events anew over its own.
  const bool again = had && had->owner == self && m && !m->started;
  // The test for a null name comes first, so that hostEventNamed at the end of the chain is not
  // reached with one.
  if (!name || !*name || !m || (type && !t) || (had && !again) || hostEventNamed(name))
    return hosterr::kBadParameter;
  Event e;
  e.name = name;
  // Without a localized name the event's own name is shown.
  e.localized = localized ? localized : name;
  e.owner = self;
  e.userData = userData;
  // An event registered without a type block declares no keys, so fits then accepts just an empty
  // block for it.
  if (t) e.type = *t;
  // Overwriting in place keeps the event's position in the list and leaves one entry per name.
  if (again) *had = std::move(e);
  else st().events.push_back(std::move(e));
  return hosterr::kNoError;
}

HostErr inRecordMode(HostBool* on) {
  if (!on) return hosterr::kBadParameter;
  *on = st().recording;
  return hosterr::kNoError;
}

// The module owns the block in the sense that it must hand it back through deleteValue; until then
// the list keeps it alive.
HostErr newValue(HostActionParamValue* out) { return make(st().values, out); }
HostErr deleteValue(HostActionParamValue v) { return drop(st().values, v); }

// Reads a value whose stored alternative is exactly T. The answers differ by cause: kBadParameter
// for a dead block, a null out or another stored type, and kHostActionNoKey for a live block
// without that key. On failure *out is left untouched.
template <class T>
HostErr getAs(HostActionParamValue v, uint32_t key, T* out) {
  HostActionParamValueRec* r = live(st().values, v);
  if (!r || !out) return hosterr::kBadParameter;
  auto it = r->values.find(key);
  if (it == r->values.end()) return kHostActionNoKey;
  const T* value = std::get_if<T>(&it->second);
  if (!value) return hosterr::kBadParameter;  // stored as another type
  *out = *value;
  return hosterr::kNoError;
}
// Stores a value under a key, replacing an earlier one even if its type was different. T picks the
// variant alternative, so callers pass the exact type they want stored. The key's hidden mark is
// not changed.
template <class T>
HostErr setAs(HostActionParamValue v, uint32_t key, T value) {
  HostActionParamValueRec* r = live(st().values, v);
  if (!r) return hosterr::kBadParameter;
  r->values[key] = std::move(value);
  return hosterr::kNoError;
}
HostErr getInteger(HostActionParamValue v, uint32_t key, int32_t* out) {
  return getAs(v, key, out);
}
HostErr setInteger(HostActionParamValue v, uint32_t key, int32_t x) { return setAs(v, key, x); }
// Repeats the lookup of getAs because the caller gets a pointer into the block and not a copy.
// That pointer is good until the key is set again or the block is deleted.
HostErr getString(HostActionParamValue v, uint32_t key, const char** out) {
  HostActionParamValueRec* r = live(st().values, v);
  if (!r || !out) return hosterr::kBadParameter;
  auto it = r->values.find(key);
  if (it == r->values.end()) return kHostActionNoKey;
  const std::string* s = std::get_if<std::string>(&it->second);
  if (!s) return hosterr::kBadParameter;
  *out = s->c_str();
  return hosterr::kNoError;
}
HostErr setString(HostActionParamValue v, uint32_t key, const char* x) {
  if (!x) return hosterr::kBadParameter;
  return setAs(v, key, std::string(x));
}
HostErr getBoolean(HostActionParamValue v, uint32_t key, HostBool* out) {
  // Reads into a local bool because getAs needs the variant's own type, not HostBool.
  bool b = false;
  HostErr e = out ? getAs(v, key, &b) : hosterr::kBadParameter;
  if (!e) *out = b;
  return e;
}
HostErr setBoolean(HostActionParamValue v, uint32_t key, HostBool x) {
  // The comparison yields a bool, so the value lands in the boolean alternative and gets the
  // boolean type code, whatever number HostBool carries.
  return setAs(v, key, x != 0);
}
// The value under a key: null with the getters' answer in `e` when there is none.
const HostActionParamValueRec::Value* valueAt(HostActionParamValue v, uint32_t key, HostErr& e) {
  // Shared by the getters that need more than one exact type or a richer answer. It sets e on each
  // path: kBadParameter for a dead block, kHostActionNoKey for an absent key, kNoError with a
  // non-null result.
  HostActionParamValueRec* r = live(st().values, v);
  e = r ? kHostActionNoKey : hosterr::kBadParameter;
  if (!r) return nullptr;
  auto it = r->values.find(key);
  if (it == r->values.end()) return nullptr;
  e = hosterr::kNoError;
  return &it->second;
}
// A plain real and a unit real read alike.
HostErr getUnitReal(HostActionParamValue v, uint32_t key, uint32_t* unit, double* out) {
  HostErr e = hosterr::kNoError;
  const auto* value = valueAt(v, key, e);
  // Null outputs are tested before e is returned, so they give kBadParameter even when the key is
  // absent too.
  if (!unit || !out) return hosterr::kBadParameter;
  if (!value) return e;
  using UnitReal = HostActionParamValueRec::UnitReal;
  const UnitReal* u = std::get_if<UnitReal>(value);
  const double* d = std::get_if<double>(value);
  // Integers are not converted: a key holding an integer 5 is refused here.
  if (!u && !d) return hosterr::kBadParameter;
  *unit = u ? u->unit : kHostUnitNone;
  *out = u ? u->value : *d;
  return hosterr::kNoError;
}
HostErr setUnitReal(HostActionParamValue v, uint32_t key, uint32_t unit, double x) {
  return setAs(v, key, HostActionParamValueRec::UnitReal{unit, x});
}
HostErr getReal(HostActionParamValue v, uint32_t key, double* out) {
  // Going through getUnitReal lets a unit real be read as a plain number, with its unit dropped:
  // 50 percent reads as 50.
  uint32_t unit = 0;
  return getUnitReal(v, key, &unit, out);
}
// The name points into the block, with the same lifetime as the pointer from getString.
HostErr getEnumerated(HostActionParamValue v, uint32_t key, const char** name, int32_t* out) {
  HostErr e = hosterr::kNoError;
  const auto* value = valueAt(v, key, e);
  if (!name || !out) return hosterr::kBadParameter;
  if (!value) return e;
  const auto* en = std::get_if<HostActionParamValueRec::Enumerated>(value);
  if (!en) return hosterr::kBadParameter;
  *name = en->name.c_str();
  *out = en->value;
  return hosterr::kNoError;
}
HostErr setEnumerated(HostActionParamValue v, uint32_t key, const char* name, int32_t x) {
  if (!name) return hosterr::kBadParameter;
  return setAs(v, key, HostActionParamValueRec::Enumerated{name, x});
}
// Narrows valueAt to raw data: a value of another type turns the answer into kBadParameter, while
// the errors for a dead block or an absent key pass through unchanged.
const HostActionParamValueRec::RawData* rawAt(HostActionParamValue v, uint32_t key, HostErr& e) {
  const auto* value = valueAt(v, key, e);
  const auto* raw = value ? std::get_if<HostActionParamValueRec::RawData>(value) : nullptr;
  if (value && !raw) e = hosterr::kBadParameter;
  return raw;
}
// Callers use this first to size the buffer they give to getRawData.
HostErr getRawDataSize(HostActionParamValue v, uint32_t key, uint32_t* size) {
  HostErr e = hosterr::kNoError;
  const auto* raw = rawAt(v, key, e);
  if (!size) return hosterr::kBadParameter;
  if (raw) *size = static_cast<uint32_t>(raw->size());
  return e;
}
HostErr getRawData(HostActionParamValue v, uint32_t key, uint32_t capacity, void* out) {
  HostErr e = hosterr::kNoError;
  const auto* raw = rawAt(v, key, e);
  if (!raw) return e;
  // There is no partial copy: 10 stored bytes with a capacity of 8 copy nothing and give
  // kBadParameter. A null buffer is refused even for an empty value.
  if (!out || raw->size() > capacity) return hosterr::kBadParameter;
  std::copy(raw->begin(), raw->end(), static_cast<uint8_t*>(out));
  return hosterr::kNoError;
}
HostErr setRawData(HostActionParamValue v, uint32_t key, uint32_t size, const void* data) {
  // A null pointer is accepted with size 0 and stores an empty value, which still counts as
  // present.
  if (size && !data) return hosterr::kBadParameter;
  const auto* bytes = static_cast<const uint8_t*>(data);
  return setAs(v, key, HostActionParamValueRec::RawData(bytes, bytes + size));
}
HostErr getValueType(HostActionParamValue v, uint32_t key, uint32_t* type) {
  HostErr e = hosterr::kNoError;
  const auto* value = valueAt(v, key, e);
  // An absent key is no error here, unlike in the typed getters: the type comes back as 0 with
  // kNoError. A dead block is still refused.
  if (!type || e == hosterr::kBadParameter) return hosterr::kBadParameter;
  *type = value ? kTypeOf[value->index()] : 0;
  return hosterr::kNoError;
}
HostErr setValueVisible(HostActionParamValue v, uint32_t key, HostBool visible) {
  HostErr e = hosterr::kNoError;
  // A key can be hidden once it holds a value. Success here also proves that the block is live, so
  // the lookup on the next line cannot give null.
  if (!valueAt(v, key, e)) return e;
  HostActionParamValueRec* r = live(st().values, v);
  if (visible) r->hidden.erase(key);
  else r->hidden.insert(key);
  return hosterr::kNoError;
}
HostErr getValueVisible(HostActionParamValue v, uint32_t key, HostBool* visible) {
  HostErr e = hosterr::kNoError;
  if (!visible) return hosterr::kBadParameter;
  if (!valueAt(v, key, e)) return e;
  *visible = live(st().values, v)->hidden.count(key) == 0;
  return hosterr::kNoError;
}
HostErr setReal(HostActionParamValue v, uint32_t key, double x) { return setAs(v, key, x); }
HostErr getUnicode(HostActionParamValue v, uint32_t key, HostUnicodeString out) {
  std::u16string text;
  // The text is fetched into a local first, so the caller's string is set only after the key was
  // found with the right type.
  HostErr e = out ? getAs(v, key, &text) : hosterr::kBadParameter;
  return e ? e : detail::setText(out, text);
}
HostErr setUnicode(HostActionParamValue v, uint32_t key, HostUnicodeString x) {
  if (!x) return hosterr::kBadParameter;
  return setAs(v, key, app::unicodeText(x));
}

// The block fits the event: every key it holds is declared, with its type.
bool fits(const Event& e, const HostActionParamValueRec& p) {
  // Keys that the event declares but the block lacks are accepted, so a module must cope with
  // absent keys. Types must agree exactly: a unit real does not fit a key declared as a plain
  // real, although getReal reads both.
  for (const auto& [key, value] : p.values) {
    auto it = e.type.keys.find(key);
    if (it == e.type.keys.end()) return false;
    if (it->second.type != kTypeOf[value.index()]) return false;
  }
  return true;
}

// A module records its own events and the host's.
HostErr recordEvent(const char* name, int32_t dialogStatus, HostActionParamValue params) {
  // Arguments are checked before the recording flag, so a bad block gives kBadParameter even while
  // nothing is recorded, and a good call then gives kNotHandled. For a host event the block's keys
  // are not checked here; its run function judges them at playback.
  Event* e = eventNamed(name);
  const HostOwnEvent* own = name ? hostEventNamed(name) : nullptr;
  HostActionParamValueRec* p = params ? live(st().values, params) : nullptr;
  if ((!e && !own) || (params && !p) || (e && p && !fits(*e, *p))) return hosterr::kBadParameter;
  if (!st().recording) return hosterr::kNotHandled;
  // Stores a copy of the block, and an empty one when no block was passed. The empty function at
  // the end makes playRecorded go through play.
  st().recorded.push_back({name, dialogStatus, p ? *p : HostActionParamValueRec{}, {}});
  if (Host* h = Host::current()) h->logLine(std::string("host: action recorded: ") + name);
  return hosterr::kNoError;
}

// Sends the event to its module with a block of its own (a copy of `params`); the host
// does its own events.
HostErr play(const std::string& name, int32_t dialogStatus, const HostActionParamValueRec& params) {
  // Host events are tried first; registerEvent refuses their names, so a module's event cannot be
  // shadowed. For the others an unknown name gives kBadParameter, while a known event whose module
  // is gone or not started gives kNotHandled.
  if (const HostOwnEvent* own = hostEventNamed(name)) return own->run(params);
  Event* e = eventNamed(name.c_str());
  Host* h = Host::current();
  Module* m = e && h ? h->find(e->owner) : nullptr;
  if (!e) return hosterr::kBadParameter;
  if (!m || !m->started) return hosterr::kNotHandled;
  // The module must be able to pass this block to the suite's getters, and those accept only
  // blocks in the live list; a local record would be refused. The module may also change it
  // without touching the recorded step.
  HostActionParamValue block = nullptr;
  newValue(&block);
  *block = params;
  HostDoActionMessage msg{};
  msg.eventName = e->name.c_str();
  msg.params = block;
  msg.dialogStatus = dialogStatus;
  msg.userData = e->userData;
  const HostErr r = h->send(*m, kHostActionCaller, kHostDoAction, &msg.d);
  // The block ends with the message, so a module must not keep the handle after it returns.
  deleteValue(block);
  return r;
}

HostErr playEvent(const char* name, int32_t dialogStatus, HostActionParamValue params) {
  // A null params is allowed and plays with an empty block; a non-null one must be live. Playing
  // does not depend on the recording flag and does not add to the recorded steps by itself.
  HostActionParamValueRec* p = params ? live(st().values, params) : nullptr;
  if (!name || (params && !p)) return hosterr::kBadParameter;
  return play(name, dialogStatus, p ? *p : HostActionParamValueRec{});
}

}  // namespace

// Turning recording on or off leaves the steps recorded so far in place, so a second recording
// appends to the first until clearRecorded.
void setRecording(bool on) { st().recording = on; }
bool recording() { return st().recording; }
// Returns copies, so the result stays usable when events are registered later. Keys come out in
// ascending order of their code, as the map holds them.
std::vector<RegisteredEvent> registeredEvents() {
  std::vector<RegisteredEvent> out;
  for (const Event& e : st().events) {
    RegisteredEvent r{e.name, e.localized, e.owner, {}};
    for (const auto& [key, k] : e.type.keys) r.keys.push_back({key, k.name, k.type, k.shown});
    out.push_back(std::move(r));
  }
  return out;
}

// For each step this gives the hidden keys, not the values.
std::vector<Recorded> recorded() {
  std::vector<Recorded> out;
  for (const Stored& s : st().recorded)
    out.push_back({s.event, s.dialogStatus,
                   std::vector<uint32_t>(s.params.hidden.begin(), s.params.hidden.end())});
  return out;
}
void clearRecorded() { st().recorded.clear(); }

HostErr playRecorded() {
  HostErr r = hosterr::kNoError;
  // Iterating the live list would break if a push_back during a step moved its elements; with the
  // copy, steps recorded during playback are not played in the same run.
  const std::vector<Stored> list = st().recorded;  // a module may record while it plays
  // Playback stops at the first step with a non-zero answer and returns it; the later steps are
  // not run. An empty list gives kNoError.
  for (const Stored& s : list)
    if ((r = s.step ? s.step(s.dialogStatus) : play(s.event, s.dialogStatus, s.params))) return r;
  return r;
}

// Records something the host itself did, as a function to call again at playback. The name is for
// the list and the log and need not be a registered event. Whatever the function captures must
// stay valid until the steps are cleared.
HostErr recordStep(const std::string& name, int32_t dialogStatus,
                   std::function<HostErr(int32_t)> step) {
  if (!st().recording) return hosterr::kNotHandled;
  st().recorded.push_back({name, dialogStatus, {}, std::move(step)});
  if (Host* h = Host::current()) h->logLine("host: action recorded: " + name);
  return hosterr::kNoError;
}

void installActionSuite(Host& host) {
  // Drops blocks, events, recorded steps and the recording flag left from an earlier host; handles
  // from before this call are dead afterwards.
  st() = State{};
  // Static, so that the address given to offer stays valid after this function returns.
  static const HostActionManagerSuite kActions =
      detail::SuiteBuilder<HostActionManagerSuite>()
          .set<&HostActionManagerSuite::NewActionParamType>(newType)
          .set<&HostActionManagerSuite::DeleteActionParamType>(deleteType)
          .set<&HostActionManagerSuite::SetTypeKey>(setTypeKey)
          .set<&HostActionManagerSuite::RegisterActionEvent>(registerEvent)
          .set<&HostActionManagerSuite::InRecordMode>(inRecordMode)
          .set<&HostActionManagerSuite::NewActionParamValue>(newValue)
          .set<&HostActionManagerSuite::DeleteActionParamValue>(deleteValue)
          .set<&HostActionManagerSuite::GetInteger>(getInteger)
          .set<&HostActionManagerSuite::SetInteger>(setInteger)
          .set<&HostActionManagerSuite::GetString>(getString)
          .set<&HostActionManagerSuite::SetString>(setString)
          .set<&HostActionManagerSuite::GetBoolean>(getBoolean)
          .set<&HostActionManagerSuite::SetBoolean>(setBoolean)
          .set<&HostActionManagerSuite::GetReal>(getReal)
          .set<&HostActionManagerSuite::SetReal>(setReal)
          .set<&HostActionManagerSuite::GetUnicodeString>(getUnicode)
          .set<&HostActionManagerSuite::SetUnicodeString>(setUnicode)
          .set<&HostActionManagerSuite::RecordActionEvent>(recordEvent)
          .set<&HostActionManagerSuite::PlayActionEvent>(playEvent)
          .set<&HostActionManagerSuite::GetUnitReal>(getUnitReal)
          .set<&HostActionManagerSuite::SetUnitReal>(setUnitReal)
          .set<&HostActionManagerSuite::GetEnumerated>(getEnumerated)
          .set<&HostActionManagerSuite::SetEnumerated>(setEnumerated)
          .set<&HostActionManagerSuite::GetRawDataSize>(getRawDataSize)
          .set<&HostActionManagerSuite::GetRawData>(getRawData)
          .set<&HostActionManagerSuite::SetRawData>(setRawData)
          .set<&HostActionManagerSuite::GetValueType>(getValueType)
          .set<&HostActionManagerSuite::SetValueVisible>(setValueVisible)
          .set<&HostActionManagerSuite::GetValueVisible>(getValueVisible)
          .build();
  detail::offer(host, &kActions);
}

namespace {

// Strips spaces at both ends, but not tabs. For "  a b " the first kept index is 2 and the last is
// 4, so three characters remain: "a b". Text of nothing but spaces gives an empty string.
std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "EVENT | key=value | ...": an event of the user's saved action set, appended to the
// recorded ones as if it had been recorded. The event must be registered and every key
// declared by it; a value is read as the key's declared type (integer, real, boolean 0 or
// 1, text).
bool addSavedEvent(const std::string& args, std::string& e) {
  // On failure this puts a message in e, returns false and records nothing, because the step is
  // appended only after all its keys were read.
  std::vector<std::string> parts;
  for (size_t from = 0;;) {
    const size_t bar = args.find('|', from);
    // With no further bar the length is npos, which takes the rest of the text. At least one part
    // is pushed, even for empty args, so parts[0] below exists. A value cannot contain a bar.
    parts.push_back(trimmed(args.substr(from, bar == std::string::npos ? bar : bar - from)));
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  // Looks among the modules' events; an empty name finds none, since registerEvent refuses it.
  const Event* event = eventNamed(parts[0].c_str());
  if (event == nullptr) {
    e = "actions add: no registered event '" + parts[0] + "'";
    return false;
  }
  HostActionParamValueRec params;
  for (size_t i = 1; i < parts.size(); ++i) {
    const size_t eq = parts[i].find('=');
    // The first '=' must stand at index 4, right after the key. Later ones belong to the value:
    // "abcd=x=1" is key "abcd" with value "x=1".
    if (eq != 4) {
      e = "actions add: '" + parts[i] + "' is not key=value with a four-character key";
      return false;
    }
    // The fifth char stays zero and ends the string for hostActionCode.
    char code[5] = {};
    parts[i].copy(code, 4);
    const uint32_t key = hostActionCode(code);
    const std::string value = parts[i].substr(5);
    auto declared = event->type.keys.find(key);
    if (declared == event->type.keys.end()) {
      e = "actions add: the event declares no key '" + parts[i].substr(0, 4) + "'";
      return false;
    }
    const uint32_t type = declared->second.type;
    char* end = nullptr;
    if (type == kHostActionInteger) {
      const long n = std::strtol(value.c_str(), &end, 10);
      // Rejects both no digits at all, where end has not moved, and trailing characters: "12a"
      // stops at 'a'.
      if (end == value.c_str() || *end != '\0') {
        e = "actions add: '" + value + "' is no integer";
        return false;
      }
      params.values[key] = static_cast<int32_t>(n);
    } else if (type == kHostActionReal) {
      const double x = std::strtod(value.c_str(), &end);
      if (end == value.c_str() || *end != '\0') {
        e = "actions add: '" + value + "' is no number";
        return false;
      }
      params.values[key] = x;
    } else if (type == kHostActionBoolean) {
      if (value != "0" && value != "1") {
        e = "actions add: a boolean is 0 or 1, not '" + value + "'";
        return false;
      }
      params.values[key] = value == "1";
    } else if (type == kHostActionString) {
      params.values[key] = value;
    } else if (type == kHostActionUnitReal) {
      // A number and its unit: "50%" percent, "12px" pixels, "45deg" degrees, else none.
      static constexpr std::pair<std::string_view, uint32_t> kUnits[] = {{"%", kHostUnitPercent},
                                                                         {"px", kHostUnitPixels},
                                                                         {"deg", kHostUnitDegrees},
                                                                         {"", kHostUnitNone}};
      const double x = std::strtod(value.c_str(), &end);
      // What strtod left unread is the unit: "12px" leaves "px". A space counts, so "50 %" leaves
      // " %" and is refused.
      const std::string_view suffix = end ? std::string_view(end) : std::string_view();
      const auto unit = std::find_if(std::begin(kUnits), std::end(kUnits),
                                     [&](const auto& u) { return u.first == suffix; });
      // The first test is needed besides the unit lookup: an empty value leaves an empty suffix,
      // which matches the entry for no unit, and "px" alone would match pixels.
      if (end == value.c_str() || unit == std::end(kUnits)) {
        e = "actions add: '" + value + "' is no number with a unit (%, px, deg or none)";
        return false;
      }
      params.values[key] = HostActionParamValueRec::UnitReal{unit->second, x};
    } else if (type == kHostActionRawData) {
      // Raw bytes as hexadecimal digits, two a byte.
      HostActionParamValueRec::RawData bytes;
      const auto digit = [](char ch) {
        return ch >= '0' && ch <= '9'   ? ch - '0'
               : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
               : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                        : -1;
      };
      // An odd number of digits is refused at once. An empty value passes and stores zero bytes.
      bool good = value.size() % 2 == 0;
      for (size_t k = 0; good && k < value.size(); k += 2) {
        const int hi = digit(value[k]), lo = digit(value[k + 1]);
        good = hi >= 0 && lo >= 0;
        // "1a" gives hi = 1 and lo = 10, so 1 * 16 + 10 = 26.
        if (good) bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
      }
      if (!good) {
        e = "actions add: '" + value + "' is no run of hexadecimal byte pairs";
        return false;
      }
      params.values[key] = std::move(bytes);
    } else {
      e = "actions add: keys of the event's type for '" + parts[i].substr(0, 4) +
          "' are not read from scenarios";
      return false;
    }
  }
  // The step is added whether or not recording is on, with dialog status 0.
  st().recorded.push_back({event->name, 0, std::move(params), {}});
  return true;
}

}  // namespace

void addActionCommands(Scenario& sc) {
  // A playback error goes into lastResult while the command itself succeeds, so a scenario can
  // check the result afterwards. False is returned for an unknown word or a failed add.
  sc.addCommand("actions", [](Scenario& s, Host&, const ScenarioCommand& c, std::string& e) {
    if (c.args == "record" || c.args == "stop") setRecording(c.args == "record");
    else if (c.args == "clear") clearRecorded();
    else if (c.args == "play") s.lastResult = playRecorded();
    else if (c.args.rfind("add ", 0) == 0) return addSavedEvent(c.args.substr(4), e);
    else {
      e = "actions needs: record|stop|play|clear|add EVENT | key=value ...";
      return false;
    }
    return true;
  });
  sc.addCommand("expect-actions", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
    std::istringstream in(c.args);
    size_t n = 0;
    if (!(in >> n)) {
      e = "expect-actions needs a count";
      return false;
    }
    // Compares the number of steps held now, including those from "actions add", and reports the
    // actual number on a mismatch.
    if (st().recorded.size() != n) {
      e = std::to_string(st().recorded.size()) + " action(s) recorded";
      return false;
    }
    return true;
  });
}

}  // namespace qxhost::actions
