// Progress, locale formatting and workspaces of the headless host.
#include "qxhost/Services.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <tuple>
#include <variant>

#include "Services_p.h"
#include "SuiteTable.h"
#include "SuitesDoc.h"
#include "qxhost/App.h"
#include "qxhost/Host.h"
#include "qxhost/Plumbing.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

// Keeps the host's progress, decimal separator and workspaces in one State and offers them to
// modules as suite functions and to scenarios as commands. Modules reach it through the tables
// filled by setUserServices and installServiceSuites; scenario commands set a cancel, a separator
// or start a workspace message. sendWorkspace hands each started module the address of a record,
// and the module's value calls come back with that address, which is looked up again before use.
// installServiceSuites resets the whole state, so it has to run before anything that should last.
struct HostWorkspaceRec {
  using Value = std::variant<int32_t, double, bool>;
  std::map<std::pair<std::string, std::string>, Value> values;  // by dialog and key
};

namespace qxhost::services {
namespace {

struct State {
  Progress progress;
  char16_t separator = u'.';
  // Map nodes do not move when other names are added, so a record's address can serve as the
  // HostWorkspaceRef modules hold.
  std::map<std::string, HostWorkspaceRec> workspaces;  // by name
};
State& st() {
  static State s;
  return s;
}

void log(const std::string& line) {
  if (Host* h = Host::current()) h->logLine("host: " + line);
}

// ---- progress

HostBool cancel() { return st().progress.cancelRequested ? 1 : 0; }
// The maximum is raised to at least 0 first, because std::clamp needs a lower bound no greater
// than the upper. A call with 7 of 5 is kept as 5 of 5, and 3 of -1 as 0 of 0. A pending cancel is
// left alone.
void updateProgress(int32_t current, int32_t max) {
  Progress& p = st().progress;
  p.shown = true;
  p.max = std::max(max, 0);
  p.current = std::clamp(current, 0, p.max);
}
// A null text shows the progress with an empty text and is not an error.
void setProgressText(HostUnicodeStringRec* text) {
  Progress& p = st().progress;
  p.shown = true;
  p.text = text ? detail::utf8(app::unicodeText(text)) : std::string();
  log("progress '" + p.text + "'");
}
void closeProgress() {
  // The cancel belongs to the operation that showed the progress.
  st().progress = Progress{};
}

// ---- formatting

HostErr logged(const char* op, HostErr r) { return detail::logged("user", op, r); }

// Tries base plus a space and a number until hasName reports one that is free. nextIndex moves on
// only when a name is found, so a failed call can be repeated from the same number.
HostErr nextAutoName(HostAutoNameGenerator* g, HostUnicodeStringRec* name) {
  if (!g || !name || !g->baseName || !g->hasName || g->maximumLength < 1 || g->increment < 1)
    return logged("NextAutoName", hosterr::kBadParameter);
  const std::u16string base = app::unicodeText(g->baseName);
  constexpr int32_t kTries = 100000;
  // Held in 64 bits, since stepping up to kTries times by a large increment can leave the 32-bit
  // range.
  int64_t n = g->nextIndex;
  for (int32_t tries = 0; tries < kTries; ++tries, n += g->increment) {
    std::u16string number = u" ";
    for (char c : std::to_string(n)) number.push_back(static_cast<char16_t>(c));
    const auto room = static_cast<size_t>(g->maximumLength);
    if (number.size() > room) return logged("NextAutoName", hosterr::kBadParameter);
    // The base gives way, never the number, which is what makes candidates differ. With base
    // "Layer" and a maximum of 8, 12 gives "Layer 12" and 100 gives "Laye 100".
    const std::u16string candidate = base.substr(0, room - number.size()) + number;
    // The candidate is written to the caller's string before hasName is asked about it, so on
    // success the result is already in place. After a failure the string may hold a rejected
    // candidate.
    if (HostErr e = detail::setText(name, candidate)) return logged("NextAutoName", e);
    HostBool taken = 0;
    if (HostErr e = g->hasName(g, name, &taken)) return logged("NextAutoName", e);
    if (!taken) {
      g->nextIndex = static_cast<int32_t>(n + g->increment);
      return logged("NextAutoName", hosterr::kNoError);
    }
  }
  // The bound on tries ends the search even if hasName calls every candidate taken.
  return logged("NextAutoName", hosterr::kCantHappen);
}

HostErr realToString(double value, int16_t precision, HostUnicodeStringRec* text) {
  if (!text || precision < 0 || precision > 10 || !std::isfinite(value))
    return hosterr::kBadParameter;
  return detail::setText(text, formatNumber(value, precision));
}
HostErr realToDistance(double value, int16_t precision, HostUnicodeStringRec* text) {
  if (!text || precision < 0 || precision > 10 || !std::isfinite(value))
    return hosterr::kBadParameter;
  return detail::setText(text, formatNumber(value, precision) + u" pt");
}

// ---- workspaces

HostWorkspaceRec* workspaceOf(HostWorkspaceRef ws) {
  // Only addresses are compared, so an unknown or null reference is refused without being
  // dereferenced.
  for (auto& [name, w] : st().workspaces)
    if (&w == ws) return &w;
  return nullptr;
}
template <class T>
HostErr getValue(HostWorkspaceRef ws, const char* dialog, const char* key, T* out) {
  HostWorkspaceRec* w = workspaceOf(ws);
  if (!w || !dialog || !key || !out) return hosterr::kBadParameter;
  auto it = w->values.find({dialog, key});
  if (it == w->values.end()) return hosterr::kNotFound;
  // The stored type must match exactly: a real read as an integer gives kBadParameter, while a
  // missing key gives kNotFound. In both cases `out` keeps its value.
  const T* v = std::get_if<T>(&it->second);
  if (!v) return hosterr::kBadParameter;
  *out = *v;
  return hosterr::kNoError;
}
template <class T>
HostErr setValue(HostWorkspaceRef ws, const char* dialog, const char* key, T value) {
  HostWorkspaceRec* w = workspaceOf(ws);
  if (!w || !dialog || !key) return hosterr::kBadParameter;
  // Replaces an earlier value under the same dialog and key even if that had another type.
  w->values[{dialog, key}] = value;
  return hosterr::kNoError;
}
HostErr getBoolean(HostWorkspaceRef ws, const char* dialog, const char* key, HostBool* out) {
  // Goes through a local bool because the record stores bool, and getValue finds a value only by
  // its exact type.
  bool b = false;
  HostErr e = out ? getValue(ws, dialog, key, &b) : hosterr::kBadParameter;
  if (!e) *out = b;
  return e;
}
HostErr setBoolean(HostWorkspaceRef ws, const char* dialog, const char* key, HostBool v) {
  return setValue(ws, dialog, key, v != 0);
}

}  // namespace

// Refers to the live state: closeProgress and a new install assign into the same object, so a kept
// reference shows the reset values.
const Progress& progress() { return st().progress; }
void requestCancel(bool on) { st().progress.cancelRequested = on; }

void setDecimalSeparator(char16_t c) { st().separator = c; }

std::u16string formatNumber(double value, int precision) {
  // The first call only measures; the string then gets one extra place for the terminator snprintf
  // writes, which pop_back removes.
  const int n = std::snprintf(nullptr, 0, "%.*f", precision, value);
  std::string s(static_cast<size_t>(std::max(n, 0)) + 1, '\0');
  std::snprintf(s.data(), s.size(), "%.*f", precision, value);
  s.pop_back();
  // Tests the rounded text, not the value: -0.001 at precision 2 prints as "-0.00" and becomes
  // "0.00", while "-0.01" keeps its sign.
  if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1);  // no -0
  std::u16string out;
  for (char c : s) out.push_back(c == '.' ? st().separator : static_cast<char16_t>(c));
  return out;
}

HostErr sendWorkspace(Host& host, const char* selector, const std::string& dialog,
                      const std::string& workspace) {
  // Creates the workspace on first use, so restoring an unknown name sends an empty record, whose
  // reads answer kNotFound.
  HostWorkspaceRec& w = st().workspaces[workspace];
  HostErr result = hosterr::kNoError;
  for (Module* m : host.modules()) {
    if (!m->started) continue;
    HostWorkspaceMessage msg{};
    msg.workspace = &w;
    msg.dialogName = dialog.c_str();
    HostErr r = host.send(*m, kHostWorkspaceCaller, selector, &msg.d);
    // The first real error is kept, but the remaining modules still get the message. kNotHandled
    // does not count as a failure.
    if (r && r != hosterr::kNotHandled && !result) result = r;
  }
  return result;
}

// Adds its positions to a builder the caller owns and returns it unbuilt, so the caller can go on
// setting others.
detail::SuiteBuilder<HostUserSuite>& setUserServices(detail::SuiteBuilder<HostUserSuite>& user) {
  return user.set<&HostUserSuite::Cancel>(cancel)
      .set<&HostUserSuite::UpdateProgress>(updateProgress)
      .set<&HostUserSuite::SetProgressText>(setProgressText)
      .set<&HostUserSuite::CloseProgress>(closeProgress)
      .set<&HostUserSuite::RealToString>(realToString)
      .set<&HostUserSuite::RealToDistance>(realToDistance)
      .set<&HostUserSuite::NextAutoName>(nextAutoName);
}

void installServiceSuites(Host& host) {
  st() = State{};
  // Static because the host is given its address; it is built once, while the state above is reset
  // on every install.
  static const HostWorkspaceSuite kWorkspace =
      detail::SuiteBuilder<HostWorkspaceSuite>()
          .set<&HostWorkspaceSuite::GetIntegerValue>(getValue<int32_t>)
          .set<&HostWorkspaceSuite::SetIntegerValue>(setValue<int32_t>)
          .set<&HostWorkspaceSuite::GetRealValue>(getValue<double>)
          .set<&HostWorkspaceSuite::SetRealValue>(setValue<double>)
          .set<&HostWorkspaceSuite::GetBooleanValue>(getBoolean)
          .set<&HostWorkspaceSuite::SetBooleanValue>(setBoolean)
          .build();
  detail::offer(host, &kWorkspace);
}

void addServiceCommands(Scenario& sc) {
  sc.addCommand("cancel-progress", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
    // No argument means on. The request stays until "off", closeProgress or a new install clears
    // it.
    if (!c.args.empty() && c.args != "on" && c.args != "off") {
      e = "cancel-progress needs: [on|off]";
      return false;
    }
    requestCancel(c.args != "off");
    return true;
  });
  sc.addCommand("locale", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
    if (c.args != "." && c.args != ",") {
      e = "locale needs the decimal separator: . or ,";
      return false;
    }
    setDecimalSeparator(static_cast<char16_t>(c.args[0]));
    return true;
  });
  sc.addCommand("web-access", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
    if (c.args != "on" && c.args != "off") {
      e = "web-access needs: on|off";
      return false;
    }
    plumbing::setWebAccess(c.args == "on");
    return true;
  });
  sc.addCommand("expect-url", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
    for (const std::string& u : plumbing::openedURLs())
      if (u == c.args) return true;
    e = "no module opened '" + c.args + "'";
    return false;
  });
  sc.addCommand("workspace", [](Scenario& s, Host& host, const ScenarioCommand& c, std::string& e) {
    // workspace WHAT DIALOG [| NAME]: the dialog's name may hold spaces.
    const size_t space = c.args.find(' '), bar = c.args.find('|');
    const std::string what = c.args.substr(0, space);
    auto trim = [](std::string t) {
      t.erase(0, t.find_first_not_of(' '));
      t.erase(t.find_last_not_of(' ') + 1);
      return t;
    };
    // When there is no bar, the wrapped length simply runs to the end of the text. "write Export
    // Options | Mine" gives "write", "Export Options" and "Mine"; without the bar part the name is
    // "Default".
    const std::string dialog =
        space == std::string::npos ? std::string() : trim(c.args.substr(space, bar - space));
    const std::string name =
        bar == std::string::npos ? std::string("Default") : trim(c.args.substr(bar + 1));
    const char* selector = what == "write"     ? kHostWriteWorkspace
                           : what == "restore" ? kHostRestoreWorkspace
                           : what == "default" ? kHostDefaultWorkspace
                                               : nullptr;
    if (!selector || dialog.empty()) {
      e = "workspace needs: write|restore|default DIALOG [| NAME]";
      return false;
    }
    // A module's error does not fail the command; it is left in lastResult for the scenario to
    // examine.
    s.lastResult = sendWorkspace(host, selector, dialog, name);
    return true;
  });
  sc.addCommand("alert-answers", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
    std::istringstream in(c.args);
    std::vector<int32_t> answers;
    int32_t a = 0;
    while (in >> a) answers.push_back(a);
    // Reading stops at the end or at something that is no number; eof tells them apart, so "1 2 x"
    // is refused as a whole.
    if (!in.eof() || answers.empty()) {
      e = "alert-answers needs numbers";
      return false;
    }
    ui::scriptQuestionAnswers(std::move(answers));
    return true;
  });
}

}  // namespace qxhost::services
