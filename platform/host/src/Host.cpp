// The headless host: module records, the suite registry, the message sequence and the
// log. The suite tables themselves are in Suites.cpp.
#include "qxhost/Host.h"

#include "qxhost/Annotation.h"
#include "qxhost/App.h"
#include "qxhost/UI.h"
#include "qxhost/Undo.h"

#include <dlfcn.h>
#include <elf.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "HostState.h"
#include "MessageLoop.h"
#include "SuiteTable.h"
#include "Suites.h"

namespace qxhost {
namespace detail {

namespace {
// Set by the Host constructor and cleared by its destructor. A second Host takes both pointers
// over, and when it goes they become null rather than returning to the earlier one.
State* gState = nullptr;
Host* gHost = nullptr;
// Messages may nest (a module calls another through the access suite); a module that
// keeps calling itself is stopped here rather than by the end of the stack.
constexpr size_t kMaxNesting = 64;
}  // namespace

// Null before the first Host is built and after the current one is destroyed, so callers must be
// ready for null.
State* state() { return gState; }

// Codes built from four characters are shown as text: 0x53214664 splits into the bytes 53 21 46 64
// and reads 'S!Fd'. The code 5 gives the bytes 0 0 0 5, which are not printable, so it is shown as
// 5.
std::string codeText(HostErr code) {
  if (code == 0) return "0";
  // The shifts work on the unsigned value so that a negative code gives plain bytes.
  auto u = static_cast<uint32_t>(code);
  char c[4] = {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8),
               static_cast<char>(u)};
  // The cast to unsigned char is required: isprint has undefined behaviour for negative values
  // other than EOF, and char may be signed.
  bool printable = std::all_of(
      c, c + 4, [](char ch) { return std::isprint(static_cast<unsigned char>(ch)) != 0; });
  if (printable) return "'" + std::string(c, 4) + "'";
  return std::to_string(code);
}

// File paths and blocks are held as raw pointers, unlike the records in unique_ptr, so what
// modules left behind is released here. This runs after the body of ~Host has closed the
// libraries.
State::~State() {
  for (HostFilePathRec* p : filePaths) delete p;
  for (auto& [block, size] : blocks) std::free(block);
}

// The sink gets the line before any trimming. Once the kept text passes logLimit, the oldest lines
// go until at most half the limit remains: with 16 MiB, down to 8 MiB or less. A single line
// longer than the limit is itself dropped, which leaves the log empty.
void State::logLine(std::string line) {
  if (sink) sink(line);
  // Counted before the move below, which may leave line empty.
  logBytes += line.size();
  log.push_back(std::move(line));
  if (logBytes <= logLimit) return;
  // Drops the oldest lines down to half the limit at once, so that trimming costs a
  // constant share of the logging however long the session runs.
  size_t drop = 0;
  while (drop < log.size() && logBytes > logLimit / 2) logBytes -= log[drop++].size();
  log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(drop));
  droppedLines += drop;
}

std::string State::callerName() const {
  HostPluginRec* p = active();
  return p ? p->module.name : std::string("host");
}

namespace {
// A std::string rather than a literal, so that the log functions can bind one reference to either
// this or a module's name without a copy.
const std::string kHostCaller = "host";
}  // namespace

// The text in what is already built when the callLines test runs, so frequent callers should test
// callLines themselves or use the overload taking suite and op.
void State::logCall(const std::string& what, HostErr result) {
  if (callLines) callLine(what, result);
}

void State::callLine(const std::string& what, HostErr result) {
  const HostPluginRec* p = active();
  const std::string& caller = p ? p->module.name : kHostCaller;
  const std::string code = codeText(result);
  std::string line;
  // The 6 is the length of ": " plus " -> ".
  line.reserve(caller.size() + what.size() + code.size() + 6);
  line.append(caller).append(": ").append(what).append(" -> ").append(code);
  logLine(std::move(line));
}

// Returns before any string is made when call logging is off. With it on, the line is built in one
// reserved buffer; the 8 is two ": " separators and one " -> ".
void State::logCall(const char* suite, const char* op, HostErr result) {
  if (!callLines) return;
  const HostPluginRec* p = active();
  const std::string& caller = p ? p->module.name : kHostCaller;
  const std::string code = codeText(result);
  const size_t suiteSize = std::strlen(suite), opSize = std::strlen(op);
  std::string line;
  line.reserve(caller.size() + suiteSize + opSize + code.size() + 8);
  line.append(caller).append(": ").append(suite, suiteSize).append(": ").append(op, opSize);
  line.append(" -> ").append(code);
  logLine(std::move(line));
}

// Compares addresses only and never reads through ref, so a stale or invented reference gives null
// instead of a bad memory access. The other look-ups below work the same way.
HostPluginRec* State::plugin(HostPluginRef ref) const {
  if (!ref) return nullptr;
  for (auto& p : plugins)
    if (p.get() == ref) return p.get();
  return nullptr;
}

// The access record is a member of the plug-in record, so its address identifies the module.
HostPluginRec* State::pluginOf(HostAccessRef access) const {
  if (!access) return nullptr;
  for (auto& p : plugins)
    if (&p->access == access) return p.get();
  return nullptr;
}

Host::Notifier* State::notifier(HostNotifierHandle handle) const {
  if (!handle) return nullptr;
  for (auto& n : notifiers)
    if (reinterpret_cast<HostNotifierHandle>(n.get()) == handle) return n.get();
  return nullptr;
}

HostSuiteRec* State::suite(HostSuiteRef ref) const {
  if (!ref) return nullptr;
  for (auto& s : suites)
    if (s.get() == ref) return s.get();
  return nullptr;
}

HostFilePathRec* State::filePath(HostFilePath path) const {
  if (!path || !filePaths.contains(path)) return nullptr;
  return path;
}

// The first match in registration order wins. Without an internal version, any internal version
// matches. Refused names are hidden here only: a suite acquired before the refusal can still be
// released, because release does its own search.
HostSuiteRec* State::findSuite(const char* name, int32_t apiVersion,
                               const int32_t* internalVersion) {
  if (!name || refused.contains(name)) return nullptr;
  for (auto& s : suites)
    if (!s->withdrawn && s->name == name && s->apiVersion == apiVersion &&
        (!internalVersion || s->internalVersion == *internalVersion))
      return s.get();
  return nullptr;
}

// Each success is counted twice: in the suite's total, which decides when a withdrawn entry may
// go, and per holder in held, which reportHeld reads. Both must change together. On a failed
// look-up *procs is set to null.
HostErr State::acquire(const char* name, int32_t apiVersion, const int32_t* internalVersion,
                       const void** procs) {
  if (!name || !procs) return hosterr::kBadParameter;
  HostSuiteRec* s = findSuite(name, apiVersion, internalVersion);
  if (!s) {
    *procs = nullptr;
    return hosterr::kSuiteNotFound;
  }
  ++s->acquired;
  // The holder is the module whose message is running, or null when the host itself acquires.
  ++held[{active(), s}];
  *procs = s->procs;
  return hosterr::kNoError;
}

// Works in two steps: choose the suite entry, then choose whose count to lower. Several entries
// can match, for example a withdrawn one still held and a newer one published under the same name
// and version.
HostErr State::release(const char* name, int32_t apiVersion, const int32_t* internalVersion) {
  if (!name) return hosterr::kBadParameter;
  HostPluginRec* who = active();
  auto matches = [&](const HostSuiteRec& s) {
    return s.name == name && s.apiVersion == apiVersion &&
           (!internalVersion || s.internalVersion == *internalVersion);
  };
  // Prefer the entry that this caller holds (a withdrawn one included), then any held one.
  HostSuiteRec* target = nullptr;
  // Separates a suite that does not exist from one that exists but has nothing outstanding; the
  // two give different errors.
  bool known = false;
  for (auto& s : suites) {
    if (!matches(*s)) continue;
    known = true;
    auto it = held.find({who, s.get()});
    if (it != held.end() && it->second > 0) {
      target = s.get();
      break;
    }
    // Only a fallback: the search goes on, since a later entry may be held by this caller.
    if (!target && s->acquired > 0) target = s.get();
  }
  if (!known) return hosterr::kSuiteNotFound;
  if (!target) return hosterr::kBadParameter;  // released more often than acquired
  --target->acquired;
  auto it = held.find({who, target});
  // Example: module A acquired twice and module B releases once. B has no entry in held, so A's
  // count drops from 2 to 1, and the suite's total drops with it.
  if (it == held.end() || it->second == 0) {
    // Released by someone other than the acquirer: take it from any holder.
    for (auto& [key, count] : held)
      if (key.second == target && count > 0) {
        it = held.find(key);
        break;
      }
  }
  // An entry that reaches zero is removed, so held lists outstanding acquisitions only.
  if (it != held.end() && it->second > 0 && --it->second == 0) held.erase(it);
  // The last release of a withdrawn suite destroys its record; target must not be used after this.
  if (target->withdrawn && target->acquired == 0) eraseSuite(target);
  return hosterr::kNoError;
}

// Destroys the record, so s dangles on return. The held entries go too, since their keys contain
// its address.
void State::eraseSuite(HostSuiteRec* s) {
  std::erase_if(held, [s](const auto& kv) { return kv.first.second == s; });
  std::erase_if(suites, [s](const auto& p) { return p.get() == s; });
}

// Called when a module shuts down or fails to start. Suites nobody holds are removed at once; held
// ones stay as withdrawn records until release drops their count to zero.
void State::withdrawSuites(HostPluginRec* owner) {
  // Collected first because eraseSuite removes elements from suites, which would upset a loop
  // running over it.
  std::vector<HostSuiteRec*> owned;
  for (auto& s : suites)
    if (s->owner == owner && !s->withdrawn) owned.push_back(s.get());
  for (HostSuiteRec* s : owned) {
    if (s->acquired > 0) {
      // Still held by others: no new acquisitions, the outstanding releases still count.
      s->withdrawn = true;
      logLine("host: suite '" + s->name + "' v" + std::to_string(s->apiVersion) +
              " withdrawn while held " + std::to_string(s->acquired) + " time(s)");
    } else {
      // Logged before the erase, which destroys the name.
      logLine("host: suite '" + s->name + "' v" + std::to_string(s->apiVersion) + " removed");
      eraseSuite(s);
    }
  }
}

// Reports only: the acquisitions, contexts and access locks it names stay as they are.
void State::reportHeld(HostPluginRec* p) {
  for (auto& [key, count] : held)
    if (key.first == p && count > 0)
      logLine("host: " + p->module.name + " still holds '" + key.second->name + "' v" +
              std::to_string(key.second->apiVersion) + " (" + std::to_string(count) + ")");
  if (!p->contexts.empty())
    logLine("host: " + p->module.name + " left " + std::to_string(p->contexts.size()) +
            " application context(s) pushed");
  if (p->module.accessCount > 0)
    logLine("host: " + p->module.name + " still holds " + std::to_string(p->module.accessCount) +
            " access lock(s)");
}

// A size of 0 still allocates one byte, so success always gives a non-null address of its own; the
// recorded size stays 0. The entry in blocks is what lets free and reallocate recognise the block.
HostErr State::allocate(size_t size, void** block) {
  if (!block) return hosterr::kBadParameter;
  void* p = std::malloc(size ? size : 1);
  if (!p) {
    *block = nullptr;
    return hosterr::kOutOfMemory;
  }
  blocks[p] = size;
  *block = p;
  return hosterr::kNoError;
}

// Null is accepted and does nothing. Other addresses must be in blocks, so a foreign pointer or a
// second free is answered with an error instead of reaching std::free.
HostErr State::free(void* block) {
  if (!block) return hosterr::kNoError;
  auto it = blocks.find(block);
  if (it == blocks.end()) return hosterr::kBadParameter;  // not a host block, or freed twice
  blocks.erase(it);
  std::free(block);
  return hosterr::kNoError;
}

// Follows realloc: a null block allocates. A new size of 0 does not free the block but keeps one
// byte. On failure *newBlock is left untouched.
HostErr State::reallocate(void* block, size_t newSize, void** newBlock) {
  if (!newBlock) return hosterr::kBadParameter;
  if (!block) return allocate(newSize, newBlock);
  auto it = blocks.find(block);
  if (it == blocks.end()) return hosterr::kBadParameter;
  void* p = std::realloc(block, newSize ? newSize : 1);
  if (!p) return hosterr::kOutOfMemory;  // the old block stays valid
  // The old entry is removed only after realloc succeeded, so a failure leaves the block
  // registered. Erasing before inserting also covers realloc returning the same address.
  blocks.erase(it);
  blocks[p] = newSize;
  *newBlock = p;
  return hosterr::kNoError;
}

// The single way into a module's PluginMain: start-up, shutdown, notifiers and direct sends all
// pass through here. It fills the common message fields, marks the module as active for the
// duration, contains exceptions and logs the result. The message must be non-null; Host::send
// supplies one when its caller has none.
HostErr State::send(HostPluginRec* p, const char* caller, const char* selector,
                    HostMessageData* message, const std::string& detail) {
  Module& m = p->module;
  std::string what = "send " + m.name + " '" + caller + "'/'" + selector + "'" +
                     (detail.empty() ? std::string() : " [" + detail + "]");
  if (!m.main) {
    logLine("host: " + what + " -> not loaded");
    return hosterr::kCantHappen;
  }
  // The stack also holds modules pushed by idle for their window procedures, so those count as
  // well. With 64 entries present, the next message is refused without calling the module.
  if (callStack.size() >= kMaxNesting) {
    logLine("host: " + what + " -> refused, messages nested too deep");
    return hosterr::kCantHappen;
  }
  message->check = kHostMessageCheck;
  message->self = p;
  // Globals make a round trip: the module's stored pointer goes in here, and whatever the message
  // holds afterwards is stored back, even when the call failed.
  message->globals = m.globals;
  message->basic = &kBasicSuite;
  // Remembered to log a module that pushes application contexts without popping them, or pops too
  // many. The difference is logged, not corrected.
  const size_t depth = p->contexts.size();
  // Each outermost message is an undo context (what it changes is one step).
  undo::beginContext();
  // From here active() names this module, so suites it acquires are booked to it.
  callStack.push_back(p);
  HostErr result;
  try {
    result = m.main(caller, selector, message);
  } catch (...) {
    // A module must catch its own exceptions; one that escapes is its failure only.
    logLine("host: " + m.name + " let an exception escape PluginMain");
    result = hosterr::kCantHappen;
  }
  // Reached after an exception too, because the catch above swallows it; otherwise the module
  // would stay active and the undo context open.
  callStack.pop_back();
  undo::endContext();
  m.globals = message->globals;
  logLine("host: " + what + " -> " + codeText(result));
  if (p->contexts.size() != depth)
    logLine("host: " + m.name + " application context depth " + std::to_string(depth) + " -> " +
            std::to_string(p->contexts.size()) + " over one message");
  return result;
}

void State::removeNotifiers(HostPluginRec* owner) {
  std::erase_if(notifiers, [owner](const auto& n) { return n->owner == owner; });
}

}  // namespace detail

using detail::State;

struct Host::Impl {
  State s;
};

namespace {
// Valid only for a Module made by load, which stores the record's address in ref; it does not
// check. A Module built by hand would have no record behind it.
HostPluginRec* recOf(Module& m) { return static_cast<HostPluginRec*>(m.ref); }
}  // namespace

// The state pointer and the current host are set before the suites are installed, so installers
// can already use them.
Host::Host() : impl_(std::make_unique<Impl>()) {
  State& s = impl_->s;
  s.host = this;
  detail::gState = &s;
  detail::gHost = this;
  detail::installHostSuites(*this);
  ui::installUISuites(*this);
  app::installAppSuites(*this);
  detail::installSuiteCatalogue(*this);
}

// Order matters: started modules get their shutdown messages while their code is still mapped,
// blocks never freed are counted after that, and only then are the libraries closed.
Host::~Host() {
  State& s = impl_->s;
  bool anyStarted = std::any_of(s.plugins.begin(), s.plugins.end(),
                                [](const auto& p) { return p->module.started; });
  if (anyStarted) shutdownAll();
  if (!s.blocks.empty())
    s.logLine("host: " + std::to_string(s.blocks.size()) + " block(s) never freed");
  // Close the libraries last to first; nothing of theirs is called after this.
  for (auto it = s.plugins.rbegin(); it != s.plugins.rend(); ++it) {
    Module& m = (*it)->module;
    annotation::forgetOwner(m.ref);
    if (m.handle) dlclose(m.handle);
    m.handle = nullptr;
    m.main = nullptr;
  }
  // Cleared only if still this host's, so destroying an older Host does not disconnect a newer
  // one.
  if (detail::gState == &s) detail::gState = nullptr;
  if (detail::gHost == this) detail::gHost = nullptr;
}

Host* Host::current() { return detail::gHost; }

namespace {

// A module file must be a whole 64-bit ELF shared object: the loader maps a file that is
// shorter than its headers claim all the same, and the process dies of SIGBUS when the
// missing pages are touched. Answers an empty text, or what is wrong with the file.
std::string moduleFileFault(const std::filesystem::path& file) {
  // The checks run from cheap to detailed, and each later one relies on the earlier: the header is
  // read only from a regular file, and its table offsets are used only once its type is confirmed.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return ec ? ec.message() : "not a file";
  const uint64_t size = std::filesystem::file_size(file, ec);
  if (ec) return ec.message();
  std::ifstream in(file, std::ios::binary);
  Elf64_Ehdr header{};
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header))
    return "too short for an ELF header";
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
      header.e_type != ET_DYN || header.e_phentsize != sizeof(Elf64_Phdr))
    return "not a 64-bit ELF shared object";
  // Both header tables and every segment's file bytes must lie inside the file.
  auto inside = [size](uint64_t offset, uint64_t bytes) {
    // Written as a subtraction because offset + bytes could wrap around for damaged headers. With
    // a size of 100, offset 90 and 20 bytes fail, as 20 is more than the 10 remaining; the first
    // test keeps size - offset from going below zero.
    return offset <= size && bytes <= size - offset;
  };
  if (!inside(header.e_phoff, uint64_t(header.e_phnum) * header.e_phentsize) ||
      !inside(header.e_shoff, uint64_t(header.e_shnum) * header.e_shentsize))
    return "cut short: its headers lie past the end of the file";
  // Reading entries one after another is right because e_phentsize was checked to equal
  // sizeof(Elf64_Phdr).
  in.seekg(static_cast<std::streamoff>(header.e_phoff));
  for (unsigned i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr segment{};
    if (!in.read(reinterpret_cast<char*>(&segment), sizeof segment)) return "unreadable";
    if (!inside(segment.p_offset, segment.p_filesz))
      return "cut short: a segment lies past the end of the file";
  }
  return {};
}

}  // namespace

// Collects the .aip files first and loads them afterwards. An error of the folder iteration itself
// gives up before anything is loaded and answers 0; a module that fails to load is merely not
// counted.
size_t Host::loadFolder(const std::filesystem::path& dir) {
  State& s = impl_->s;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // Non-throwing calls throughout: a link loop or a vanished entry skips that entry.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".aip") continue;
    std::error_code entryError;
    if (it->is_regular_file(entryError)) files.push_back(it->path());
    else if (entryError)
      s.logLine("host: skipped " + it->path().string() + ": " + entryError.message());
  }
  if (ec) {
    s.logLine("host: cannot read plug-in folder " + dir.string() + ": " + ec.message());
    return 0;
  }
  // Folder iteration has no defined order. Sorting by file name makes the load order repeatable,
  // and start-up and shutdown follow the load order.
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
  size_t loaded = 0;
  for (const auto& f : files)
    if (load(f)) ++loaded;
  s.logLine("host: loaded " + std::to_string(loaded) + " module(s) from " + dir.string());
  return loaded;
}

// Opens the library and makes its record, but sends no message; that is left to startup. Each
// failure is logged and answered with null, and so is a file already loaded, so null does not mean
// that the module is absent.
Module* Host::load(const std::filesystem::path& file) {
  State& s = impl_->s;
  std::error_code ec;
  // Resolving links and relative parts lets two spellings of one file compare equal below. If that
  // fails, the path is used as given.
  auto canonical = std::filesystem::weakly_canonical(file, ec);
  if (ec) canonical = file;
  for (auto& p : s.plugins)
    if (p->filePathText == canonical.string()) {
      s.logLine("host: " + file.string() + " is already loaded as " + p->module.name);
      return nullptr;
    }
  if (const std::string fault = moduleFileFault(canonical); !fault.empty()) {
    s.logLine("host: cannot load " + file.string() + ": " + fault);
    return nullptr;
  }
  // RTLD_NOW makes unresolved symbols fail here rather than in the middle of a later call.
  // RTLD_LOCAL keeps one module's exports from resolving another's symbols, which matters as
  // modules export the same entry names.
  void* handle = dlopen(canonical.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror clears its message when read, so it is called once and the result kept.
    const char* why = dlerror();
    s.logLine("host: cannot load " + file.string() + ": " + (why ? why : "unknown error"));
    return nullptr;
  }
  auto main = reinterpret_cast<PluginMainProc>(dlsym(handle, kPluginMainName));
  if (!main) {
    s.logLine("host: skipped " + file.string() + ": no PluginMain");
    dlclose(handle);
    return nullptr;
  }
  auto rec = std::make_unique<HostPluginRec>();
  rec->module.file = canonical;
  rec->module.name = file.stem().string();
  // The name in the module's property list, when it has a sound one.
  if (auto* pipl = static_cast<const HostPropertyList*>(dlsym(handle, kPropertyListName))) {
    // The name is used only when the check and kind fields match and it has 1 to 255 characters;
    // otherwise the file's stem, set above, remains.
    if (pipl->check == kHostPropertyListCheck && pipl->kind == kHostPluginKind && pipl->name &&
        *pipl->name && std::strlen(pipl->name) < 256)
      rec->module.name = pipl->name;
    else
      s.logLine("host: " + file.string() +
                " has a property list that is not sound; named by its file");
  }
  rec->module.ref = rec.get();
  rec->module.handle = handle;
  rec->module.main = main;
  // The module's instance handle is the address it is mapped at, as the module itself
  // finds it from any address inside it.
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(main), &info) && info.dli_fbase)
    rec->module.moduleBase = info.dli_fbase;
  rec->access.plugin = rec.get();
  rec->filePathText = canonical.string();
  // Taken before the move. It stays valid because the record lives on the heap and only the
  // unique_ptr moves, also when plugins grows later.
  Module* m = &rec->module;
  s.plugins.push_back(std::move(rec));
  s.logLine("host: loaded " + m->name + " (" + file.filename().string() + ")");
  return m;
}

std::vector<Module*> Host::modules() {
  std::vector<Module*> out;
  for (auto& p : impl_->s.plugins) out.push_back(&p->module);
  return out;
}

// Goes over the names of the loaded modules first and over file stems second, so a module named
// "Tools" is preferred to an earlier one whose file is Tools.aip but whose name differs.
Module* Host::find(std::string_view name) {
  for (auto& p : impl_->s.plugins)
    if (p->module.name == name) return &p->module;
  for (auto& p : impl_->s.plugins)
    if (p->module.file.stem().string() == name) return &p->module;
  return nullptr;
}

Module* Host::find(HostPluginRef ref) {
  HostPluginRec* p = impl_->s.plugin(ref);
  return p ? &p->module : nullptr;
}

// Goes on after a failure and returns the first error. The two broadcasts are sent in either case.
HostErr Host::startAll() {
  State& s = impl_->s;
  HostErr first = hosterr::kNoError;
  // Indexed, with the size read anew each round, so a module loaded during another's start-up does
  // not break the loop and is started in its turn.
  for (size_t i = 0; i < s.plugins.size(); ++i) {
    Module& m = s.plugins[i]->module;
    if (m.started) continue;
    HostErr r = startup(m);
    if (r != hosterr::kNoError && first == hosterr::kNoError) first = r;
  }
  broadcast(hostmsg::kApplicationStartedNotifier);
  broadcast(hostmsg::kAllPluginsStartedNotifier);
  return first;
}

HostErr Host::startup(Module& m) {
  State& s = impl_->s;
  HostPluginRec* p = recOf(m);
  if (m.started) {
    s.logLine("host: " + m.name + " is already started");
    return hosterr::kNoError;
  }
  // Lets broadcast reach notifiers the module registers during start-up, before started is set.
  p->starting = true;
  // "SP Access"/"Reload" comes first: a module may acquire its suites there.
  HostMessageData reloadMsg{};
  HostErr r = s.send(p, hostmsg::kAccess, hostmsg::kReload, &reloadMsg);
  // Start-up is sent only if the reload message succeeded; a failure of either counts as a failed
  // start.
  if (r == hosterr::kNoError) {
    HostMessageData msg{};
    r = s.send(p, hostmsg::kInterface, hostmsg::kStartup, &msg);
  }
  p->starting = false;
  if (r == hosterr::kNoError) {
    m.started = true;
    m.unloaded = false;
  } else {
    // A module whose start-up failed keeps nothing registered with the host.
    s.logLine("host: " + m.name + " failed to start: " + detail::codeText(r));
    s.withdrawSuites(p);
    s.removeNotifiers(p);
    s.reportHeld(p);
  }
  return r;
}

// Runs in reverse load order, so a module shuts down before those loaded ahead of it, whose suites
// it may be using. The broadcast comes first, while modules can still hear it.
HostErr Host::shutdownAll() {
  State& s = impl_->s;
  broadcast(hostmsg::kApplicationShutdownNotifier);
  HostErr first = hosterr::kNoError;
  for (size_t i = s.plugins.size(); i-- > 0;) {
    Module& m = s.plugins[i]->module;
    if (!m.started) continue;
    HostErr r = shutdown(m);
    if (r != hosterr::kNoError && first == hosterr::kNoError) first = r;
  }
  return first;
}

HostErr Host::shutdown(Module& m) {
  State& s = impl_->s;
  HostPluginRec* p = recOf(m);
  if (!m.started) {
    s.logLine("host: " + m.name + " is not started");
    return hosterr::kNoError;
  }
  HostMessageData msg{};
  // Broadcasts sent while the module handles its shutdown skip it.
  p->stopping = true;
  HostErr r = s.send(p, hostmsg::kInterface, hostmsg::kShutdown, &msg);
  p->stopping = false;
  // The module counts as stopped whatever it answered, and its suites and notifiers are removed
  // either way; the error is only passed on.
  m.started = false;
  m.unloaded = false;
  s.withdrawSuites(p);
  s.removeNotifiers(p);
  s.reportHeld(p);
  return r;
}

// Sends the unload message but does not close the library: the code stays mapped until the Host is
// destroyed. The unloaded flag changes only if the module agrees.
HostErr Host::unload(Module& m) {
  State& s = impl_->s;
  HostPluginRec* p = recOf(m);
  if (m.accessCount > 0) {
    // An access lock keeps a module in memory.
    s.logLine("host: " + m.name + " is locked (" + std::to_string(m.accessCount) +
              "), not unloaded");
    return hosterr::kCantAcquire;
  }
  HostMessageData msg{};
  HostErr r = s.send(p, hostmsg::kAccess, hostmsg::kUnload, &msg);
  if (r == hosterr::kNoError) m.unloaded = true;
  return r;
}

HostErr Host::reload(Module& m) {
  State& s = impl_->s;
  HostPluginRec* p = recOf(m);
  if (!m.unloaded) s.logLine("host: " + m.name + " was not unloaded; reloading anyway");
  HostMessageData msg{};
  HostErr r = s.send(p, hostmsg::kAccess, hostmsg::kReload, &msg);
  if (r == hosterr::kNoError) m.unloaded = false;  // a failed reload leaves it unloaded
  return r;
}

// A null message is replaced by an empty local one, so the module always receives a message
// structure. Caller and selector must be non-null, as they are put into log text.
HostErr Host::send(Module& m, const char* caller, const char* selector, HostMessageData* message) {
  State& s = impl_->s;
  if (!caller || !selector) return hosterr::kBadParameter;
  HostMessageData bare{};
  return s.send(recOf(m), caller, selector, message ? message : &bare);
}

HostErr Host::send(Module& m, const char* caller, const char* selector) {
  return send(m, caller, selector, nullptr);
}

// Takes a snapshot of the matching notifiers, then checks each again just before its turn, since
// any handler may remove notifiers or shut modules down. The result counts messages sent,
// including those a module answered with an error.
int Host::broadcast(const char* type, void* notifyData) {
  State& s = impl_->s;
  // This copy lives until the end of the call; msg.type points into it.
  const std::string t = type ? type : "";
  if (s.broadcastWatcher) s.broadcastWatcher(t, notifyData);
  // Notifiers registered while the broadcast runs do not receive it; one removed or
  // made inactive before its turn is skipped.
  std::vector<Notifier*> targets;
  for (auto& n : s.notifiers)
    if (n->type == t) targets.push_back(n.get());
  int sent = 0;
  for (Notifier* n : targets) {
    // The look-up must come before n->active: it compares addresses only, while reading active
    // from a removed notifier would touch freed memory. For the same reason n is not used after
    // the send below.
    if (!s.notifier(reinterpret_cast<HostNotifierHandle>(n)) || !n->active) continue;
    HostPluginRec* owner = s.plugin(n->owner);
    if (!owner || !(owner->module.started || owner->starting) || owner->stopping) continue;
    HostNotifierMessage msg{};
    msg.notifier = reinterpret_cast<HostNotifierHandle>(n);
    msg.type = t.c_str();
    msg.notifyData = notifyData;
    s.send(owner, hostmsg::kNotifier, hostmsg::kNotify, &msg.d, t + ": " + n->name);
    ++sent;
  }
  s.logLine("host: broadcast '" + t + "' -> " + std::to_string(sent) + " notifier(s)");
  return sent;
}

void Host::addSuite(const char* name, int32_t version, const void* procs, size_t positions) {
  addSuite(name, version, procs, positions, SuiteSource{});
}

// Adding a host suite with the same name and version again updates the existing record, so
// acquisition counts and references to it stay valid. Modules that already acquired it keep the
// table pointer they were given. A positions value of 0 keeps the earlier count.
void Host::addSuite(const char* name, int32_t version, const void* procs, size_t positions,
                    const SuiteSource& source) {
  State& s = impl_->s;
  if (!name || !procs) return;
  for (auto& e : s.suites)
    if (!e->owner && !e->withdrawn && e->name == name && e->apiVersion == version) {
      e->procs = procs;
      if (positions) e->positions = positions;
      e->source = source;
      return;
    }
  auto rec = std::make_unique<HostSuiteRec>();
  rec->name = name;
  rec->apiVersion = version;
  rec->internalVersion = 1;
  rec->procs = procs;
  rec->positions = positions;
  rec->source = source;
  s.suites.push_back(std::move(rec));
}

namespace {

// The file from the repository's root: the compiler may name it absolutely or relative to
// the build folder (a compiler cache rewrites paths), so it is cut at the first top-level
// folder a table can be built in.
std::string fromRepositoryRoot(std::string_view file) {
  for (std::string_view top : {"/platform/", "/tests/", "/tools/"}) {
    size_t at = file.rfind(top);
    if (at != std::string_view::npos) return std::string(file.substr(at + 1));
  }
  return std::string(file);
}

// Empty when the source has no names; otherwise names must have at least positions entries. An
// entry with count 3 and index 1 gets "[1]" after its member name, while a count of 1 gets no
// index.
std::vector<std::string> positionNames(const SuiteSource& source, size_t positions) {
  std::vector<std::string> out;
  if (!source.names) return out;
  for (size_t i = 0; i < positions; ++i) {
    const PositionName& n = source.names[i];
    out.push_back(std::string(n.member) +
                  (n.count > 1 ? "[" + std::to_string(n.index) + "]" : std::string()));
  }
  return out;
}

}  // namespace

// Lists the host's own suites only, leaving out those published by modules.
std::vector<Host::ServedSuite> Host::servedSuites() const {
  std::vector<ServedSuite> out;
  for (auto& e : impl_->s.suites) {
    if (e->owner || e->withdrawn) continue;
    out.push_back({e->name, e->apiVersion, e->procs, e->positions,
                   detail::unbuiltPositions(e->procs, e->positions),
                   detail::valueStubPositions(e->procs, e->positions),
                   e->source.file.empty() ? std::string() : fromRepositoryRoot(e->source.file),
                   positionNames(e->source, e->positions)});
  }
  return out;
}

void Host::refuseSuite(std::string name) { impl_->s.refused.insert(std::move(name)); }

void Host::allowSuite(const std::string& name) { impl_->s.refused.erase(name); }

void Host::refuseNotifier(std::string type) { impl_->s.refusedNotifiers.insert(std::move(type)); }

// Adds up the outstanding acquisitions over all versions of the name, withdrawn entries included.
int Host::acquireCount(std::string_view name) const {
  int n = 0;
  for (auto& s : impl_->s.suites)
    if (s->name == name) n += s->acquired;
  return n;
}

const std::vector<std::unique_ptr<Host::Notifier>>& Host::notifiers() const {
  return impl_->s.notifiers;
}

const std::vector<std::string>& Host::log() const { return impl_->s.log; }

// droppedLines is not reset: it goes on counting the lines removed by trimming, not those cleared
// here.
void Host::clearLog() {
  impl_->s.log.clear();
  impl_->s.logBytes = 0;
}

// Nothing is trimmed at this point; the new limit applies from the next logged line.
void Host::setLogLimit(size_t bytes) { impl_->s.logLimit = bytes; }

size_t Host::droppedLogLines() const { return impl_->s.droppedLines; }

void Host::logLine(std::string line) { impl_->s.logLine(std::move(line)); }

void Host::watchBroadcasts(std::function<void(const std::string&, void*)> watcher) {
  impl_->s.broadcastWatcher = std::move(watcher);
}

void Host::setCallLogging(bool on) { impl_->s.callLines = on; }

void Host::setLogSink(std::function<void(const std::string&)> sink) {
  impl_->s.sink = std::move(sink);
}

const HostBasicSuite* Host::basicSuite() const { return &detail::kBasicSuite; }

Module* Host::activeModule() {
  HostPluginRec* p = impl_->s.active();
  return p ? &p->module : nullptr;
}

// Goes through the validating look-up, so a Module whose ref is unknown to this host gives 0.
size_t Host::contextDepth(const Module& m) const {
  HostPluginRec* p = impl_->s.plugin(m.ref);
  return p ? p->contexts.size() : 0;
}

// Runs rounds of messages, then idle handlers, then a short wait, until the time is up. The end is
// tested after the work, so a duration of 0 still does one full round. The result is the messages
// pumped plus what the handlers returned.
int Host::idle(std::chrono::milliseconds duration) {
  State& s = impl_->s;
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + duration;
  int work = 0;
  for (;;) {
    // The main thread's messages: a module's window procedure runs as that module.
    std::map<HostPluginRec*, int> handled;
    work += loop::pumpMessages([&](void* moduleBase, const std::function<void()>& dispatch) {
      HostPluginRec* owner = nullptr;
      if (moduleBase)
        for (auto& p : s.plugins)
          if (p->module.moduleBase == moduleBase) owner = p.get();
      // A window procedure that belongs to no loaded module is dispatched without a push.
      if (owner) s.callStack.push_back(owner);
      try {
        // The exception is caught here so that the pop below always matches the push.
        dispatch();
      } catch (...) {
        s.logLine("host: idle: " + (owner ? owner->module.name : std::string("the host")) +
                  " let an exception escape a window procedure");
      }
      if (owner) {
        s.callStack.pop_back();
        ++handled[owner];
      }
    });
    // Goes through plugins rather than handled, whose order depends on addresses, so the log lines
    // come in load order.
    for (auto& p : s.plugins)
      if (auto it = handled.find(p.get()); it != handled.end())
        s.logLine("host: idle: " + p->module.name + " handled " + std::to_string(it->second) +
                  " window message(s)");
    for (size_t i = 0; i < s.idleHandlers.size(); ++i) work += s.idleHandlers[i]();
    auto now = Clock::now();
    if (now >= end) break;
    // Wait for the queue, at most 10 ms so idle handlers keep their turn.
    auto wait = std::min<Clock::duration>(end - now, std::chrono::milliseconds(10));
    // Rounded up: with 300 microseconds left, rounding down would wait 0 ms and spin until the
    // end.
    loop::waitForMessages(std::chrono::ceil<std::chrono::milliseconds>(wait));
  }
  return work;
}

// The condition is tested before the clock, so it is checked at least once even with a timeout of
// 0, and once more after the last idle round. That round may run past the timeout, since it is not
// shortened to the time left.
bool Host::idleUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    if (Clock::now() >= end) return false;
    idle(std::chrono::milliseconds(10));
  }
}

void Host::addIdleHandler(std::function<int()> handler) {
  if (handler) impl_->s.idleHandlers.push_back(std::move(handler));
}

void Host::setAppWindow(void* window) { impl_->s.appWindow = window; }

size_t Host::blockCount() const { return impl_->s.blocks.size(); }

}  // namespace qxhost
