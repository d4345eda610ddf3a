/*
 * Runs text scripts, one command to a line, against a host. The constructor registers the built-in
 * handlers by name, and addCommand can add to them or replace them. A script is parsed as a whole
 * first, and nothing runs if a line names an unknown command. Then each handler runs inside an
 * undo context, followed by an idle pass of the host and a check for modal failures. Handlers that
 * call into a module or the app usually leave the result code in lastResult, where a later
 * expect-result reads it. Failed commands are logged and gathered in failures_, and the script
 * goes on after them.
 */
#include "qxhost/Scenario.h"

#include <charconv>
#include <chrono>
#include <fstream>
#include <sstream>

#include "HostState.h"
#include "host/HostAppSuites.h"
#include "host/HostMessages.h"
#include "qxhost/App.h"
#include "qxhost/UI.h"
#include "qxhost/Undo.h"

namespace qxhost {
namespace {

// Returns a view into the same characters, so the text behind `s` must outlive the result. Blank
// input gives an empty view. For "  ab " the first and last kept positions are 2 and 3, hence the
// length 3 - 2 + 1 = 2.
std::string_view trim(std::string_view s) {
  const char* ws = " \t\r\n";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

// Runs `op` on the module named in `args`, or on every module that `all` accepts for "*".
bool forModules(Host& host, const ScenarioCommand& c, std::string& error,
                const std::function<bool(const Module&)>& all,
                const std::function<HostErr(Module&)>& op, HostErr& last) {
  if (c.args.empty()) {
    error = c.name + " needs a module name or *";
    return false;
  }
  // With "*" the command succeeds even when no module is accepted; `last` then keeps its earlier
  // value, and otherwise holds the code of the last module run, not the first error.
  if (c.args == "*") {
    for (Module* m : host.modules())
      if (all(*m)) last = op(*m);
    return true;
  }
  Module* m = host.find(std::string_view(c.args));
  if (!m) {
    error = "no module '" + c.args + "'";
    return false;
  }
  // A named module is not put to the `all` test: `op` runs on it whatever its state, and a failing
  // code still counts as a command carried out.
  last = op(*m);
  return true;
}

// Searches all lines the host's log holds at the moment, so a line written before the current
// command also matches. The match is a case-sensitive substring.
bool logContains(const Host& host, const std::string& text) {
  for (const auto& line : host.log())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace

std::string hostCodeText(HostErr code) { return detail::codeText(code); }

bool parseHostCode(std::string_view text, HostErr& code) {
  text = trim(text);
  // Quotes are taken off only around exactly four characters, so 'abcd' and abcd mean the same.
  if (text.size() == 6 && text.front() == '\'' && text.back() == '\'') text = text.substr(1, 4);
  if (text.empty()) return false;
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text and fit 32 bits. "1234" is therefore the number 1234 and
  // not a four-character code, while "12ab" stops after 12 and falls through to the character
  // form.
  if (ec == std::errc() && end == text.data() + text.size() && value >= INT32_MIN &&
      value <= INT32_MAX) {
    code = static_cast<HostErr>(value);
    return true;
  }
  if (text.size() == 4) {
    char c[5] = {text[0], text[1], text[2], text[3], 0};
    code = hostCode(c);
    return true;
  }
  // `code` is left untouched when the text is neither form.
  return false;
}

// The handlers capture nothing and get the scenario, host and command as arguments, so they hold
// no pointer back to this object. Each returns false and fills the error text to fail its command.
Scenario::Scenario() {
  addCommand("log", [](Scenario&, Host& host, const ScenarioCommand& c, std::string&) {
    host.logLine("scenario: " + c.args);
    return true;
  });
  addCommand("broadcast", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    if (c.args.empty()) {
      e = "broadcast needs a notifier type";
      return false;
    }
    host.broadcast(c.args.c_str());
    return true;
  });
  // The user picks a tool: a registered tool of that name is selected (its owners are
  // told, then the effective-tool notifier); any other name only goes out with the
  // effective-tool notifier.
  addCommand("tool", [](Scenario& sc, Host& host, const ScenarioCommand& c, std::string& e) {
    if (c.args.empty()) {
      e = "tool needs a tool name";
      return false;
    }
    if (HostToolHandle tool = app::findTool(c.args)) {
      sc.lastResult = app::selectTool(tool);
      return true;
    }
    // `data` only points at the command's text, which lives as long as the command list in run; it
    // is valid during the broadcast, not as something to keep.
    HostEffectiveToolChangedData data{c.args.c_str()};
    host.broadcast(hostmsg::kEffectiveToolChangedNotifier, &data);
    return true;
  });
  // The user chooses a menu item by its key name.
  addCommand("menu", [](Scenario& sc, Host&, const ScenarioCommand& c, std::string& e) {
    HostMenuItemHandle item = c.args.empty() ? nullptr : app::findMenuItem(c.args);
    if (!item) {
      e = "no menu item '" + c.args + "'";
      return false;
    }
    sc.lastResult = app::chooseMenuItem(item);
    return true;
  });
  // The user opens the menus: "AI Update" to the items that want it.
  addCommand("menus", [](Scenario&, Host&, const ScenarioCommand&, std::string&) {
    app::updateMenus();
    return true;
  });
  addCommand("expect-menu", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
    std::string_view a = c.args;
    // Splitting at the last blank lets item names contain spaces: "My Item checked" gives the name
    // "My Item" and the wanted state "checked".
    size_t sp = a.find_last_of(" \t");
    std::string name(trim(a.substr(0, sp == std::string_view::npos ? 0 : sp)));
    std::string want(sp == std::string_view::npos ? a : a.substr(sp + 1));
    const app::MenuItemState* item = app::menuItem(app::findMenuItem(name));
    if (!item) {
      e = "no menu item '" + name + "'";
      return false;
    }
    bool ok;
    // One comparison serves both words of a pair: for "unchecked" the right side is false, so the
    // test passes when item->checked is false too.
    if (want == "checked" || want == "unchecked") ok = item->checked == (want == "checked");
    else if (want == "enabled" || want == "disabled") ok = item->enabled == (want == "enabled");
    else {
      e = "expect-menu needs: <item> checked|unchecked|enabled|disabled";
      return false;
    }
    if (!ok) e = "menu item '" + name + "' is not " + want;
    return ok;
  });
  addCommand("ticks", [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
    int n = -1;
    auto [end, ec] = std::from_chars(c.args.data(), c.args.data() + c.args.size(), n);
    // The number must fill the whole argument, so "5x" is refused; an empty argument is refused as
    // well, because from_chars then reports an error.
    if (ec != std::errc() || end != c.args.data() + c.args.size() || n < 0) {
      e = "ticks needs a number of host clock ticks";
      return false;
    }
    app::advanceClock(n);
    return true;
  });
  addCommand("send", [](Scenario& sc, Host& host, const ScenarioCommand& c, std::string& e) {
    std::string_view a = c.args;
    size_t sp = a.find_first_of(" \t");
    size_t bar = a.find('|');
    // The first blank ends the module name and must come before the bar. "mod Some Caller | Go"
    // gives "mod", "Some Caller" and "Go", so a caller may contain spaces but a module name here
    // may not.
    if (sp == std::string_view::npos || bar == std::string_view::npos || bar < sp) {
      e = "send needs: <module> <caller> | <selector>";
      return false;
    }
    std::string module(a.substr(0, sp));
    std::string caller(trim(a.substr(sp, bar - sp)));
    std::string selector(trim(a.substr(bar + 1)));
    if (caller.empty() || selector.empty()) {
      e = "send needs: <module> <caller> | <selector>";
      return false;
    }
    // `send` hands over a message of the header only. The host's own callers ("AI ..."
    // notifiers, menus, tools, timers, ... and the plug-in property messages) carry a
    // record of their own that a module reads past the header; those come from the
    // commands that build them.
    if (caller.starts_with("AI ") || caller == "SP Properties") {
      e = "send cannot build the message of '" + caller + "'";
      return false;
    }
    Module* m = host.find(std::string_view(module));
    if (!m) {
      e = "no module '" + module + "'";
      return false;
    }
    // An error code from the module does not fail the command; the script checks it with
    // expect-result.
    sc.lastResult = host.send(*m, caller.c_str(), selector.c_str());
    return true;
  });
  // A script sends a module a command with an input text ("script <module> | <command> |
  // <input>"); the module's answer and code are logged.
  addCommand("script", [](Scenario& sc, Host& host, const ScenarioCommand& c, std::string& e) {
    std::string_view a = c.args;
    const size_t bar1 = a.find('|');
    // Without a first bar there is no second one either, and the empty command that results is
    // refused below. Bars after the second belong to the input: "m | run | a|b" has the input
    // "a|b".
    const size_t bar2 = bar1 == std::string_view::npos ? bar1 : a.find('|', bar1 + 1);
    const std::string module(trim(a.substr(0, bar1)));
    const std::string command(
        bar2 == std::string_view::npos ? "" : trim(a.substr(bar1 + 1, bar2 - bar1 - 1)));
    if (module.empty() || command.empty()) {
      e = "script needs: <module> | <command> | <input>";
      return false;
    }
    const std::string input(trim(a.substr(bar2 + 1)));
    Module* m = host.find(std::string_view(module));
    if (!m) {
      e = "no module '" + module + "'";
      return false;
    }
    const void* p = nullptr;
    if (host.basicSuite()->AcquireSuite(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion,
                                        &p) != 0 ||
        !p) {
      e = "script: no Unicode string suite";
      return false;
    }
    const auto* strings = static_cast<const HostUnicodeStringSuite*>(p);
    HostScriptMessage message{};
    // A nonzero result means failure, and the output string is made only once the input string
    // exists.
    if (strings->NewFromUTF8(input.c_str(), static_cast<int32_t>(input.size()), &message.input) ||
        strings->NewFromUTF8("", 0, &message.output)) {
      strings->Dispose(message.input);
      e = "script: the strings could not be made";
      return false;
    }
    sc.lastResult = host.send(*m, kHostScriptMessageCaller, command.c_str(), &message.d);
    std::string answer;
    size_t length = 0;
    // Asks for the length first, then reads into a buffer one character longer and cuts it back to
    // the length. If the second read fails, the answer is logged as empty.
    if (strings->GetUTF8(message.output, nullptr, 0, &length) == 0 && length > 0) {
      answer.assign(length + 1, '\0');
      if (strings->GetUTF8(message.output, answer.data(), answer.size(), &length) == 0)
        answer.resize(length);
      else answer.clear();
    }
    strings->Dispose(message.input);
    strings->Dispose(message.output);
    host.logLine("script " + module + " " + command + ": output '" + answer + "', code " +
                 std::to_string(sc.lastResult));
    return true;
  });
  addCommand("unload", [](Scenario& sc, Host& host, const ScenarioCommand& c, std::string& e) {
    // "*" takes only started modules that are still loaded, while reload below takes the started
    // ones that are unloaded, so the two commands can be paired.
    return forModules(
        host, c, e, [](const Module& m) { return m.started && !m.unloaded; },
        [&](Module& m) { return host.unload(m); }, sc.lastResult);
  });
  addCommand("reload", [](Scenario& sc, Host& host, const ScenarioCommand& c, std::string& e) {
    return forModules(
        host, c, e, [](const Module& m) { return m.started && m.unloaded; },
        [&](Module& m) { return host.reload(m); }, sc.lastResult);
  });
  addCommand("startup", [](Scenario& sc, Host& host, const ScenarioCommand& c, std::string& e) {
    if (c.args == "*") {
      sc.lastResult = host.startAll();
      return true;
    }
    // "*" was dealt with above, so the predicate is never asked; only a single named module gets
    // here. The shutdown command does the same.
    return forModules(
        host, c, e, [](const Module&) { return false; }, [&](Module& m) { return host.startup(m); },
        sc.lastResult);
  });
  addCommand("shutdown", [](Scenario& sc, Host& host, const ScenarioCommand& c, std::string& e) {
    if (c.args == "*") {
      sc.lastResult = host.shutdownAll();
      return true;
    }
    return forModules(
        host, c, e, [](const Module&) { return false; },
        [&](Module& m) { return host.shutdown(m); }, sc.lastResult);
  });
  addCommand("expect-log", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    if (c.args.empty()) {
      e = "expect-log needs a text";
      return false;
    }
    if (logContains(host, c.args)) return true;
    e = "expected a log line containing '" + c.args + "'";
    return false;
  });
  addCommand("expect-no-log", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    if (c.args.empty()) {
      e = "expect-no-log needs a text";
      return false;
    }
    if (!logContains(host, c.args)) return true;
    e = "unexpected log line containing '" + c.args + "'";
    return false;
  });
  addCommand("idle", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    int ms = 0;
    if (!c.args.empty()) {
      auto [end, ec] = std::from_chars(c.args.data(), c.args.data() + c.args.size(), ms);
      if (ec != std::errc() || end != c.args.data() + c.args.size() || ms < 0) {
        e = "idle needs a number of milliseconds";
        return false;
      }
    }
    // The clock moves before the idle passes, so those passes already run at the later time.
    // Without an argument ms is 0 and the clock is advanced by nothing.
    app::advanceClockMilliseconds(ms);
    host.idle(std::chrono::milliseconds(ms));
    return true;
  });
  addCommand("wait-log", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    int ms = -1;
    const char* begin = c.args.data();
    auto [end, ec] = std::from_chars(begin, begin + c.args.size(), ms);
    std::string text(trim(std::string_view(end, begin + c.args.size() - end)));
    // The number must be followed by a blank: "500 ready" waits up to 500 ms for "ready", while
    // "500ready" is refused. Reading *end is valid even at the end of the arguments, where it is
    // the string's terminating null.
    if (ec != std::errc() || ms < 0 || text.empty() || (*end != ' ' && *end != '\t')) {
      e = "wait-log needs: <ms> <text>";
      return false;
    }
    if (host.idleUntil([&] { return logContains(host, text); }, std::chrono::milliseconds(ms)))
      return true;
    e = "no log line containing '" + text + "' within " + std::to_string(ms) + " ms";
    return false;
  });
  addCommand("expect-result", [](Scenario& sc, Host&, const ScenarioCommand& c, std::string& e) {
    HostErr want = 0;
    if (!parseHostCode(c.args, want)) {
      e = "expect-result needs a number or four characters";
      return false;
    }
    if (sc.lastResult == want) return true;
    e = "expected result " + c.args + ", got " + hostCodeText(sc.lastResult);
    return false;
  });
}

void Scenario::addCommand(std::string name, Handler handler) {
  // A name already registered gets the new handler, which is how a built-in command can be
  // replaced.
  commands_[std::move(name)] = std::move(handler);
}

bool Scenario::hasCommand(std::string_view name) const { return commands_.contains(name); }

std::vector<ScenarioCommand> Scenario::parse(std::string_view text,
                                             std::vector<std::string>& errors) const {
  std::vector<ScenarioCommand> out;
  size_t pos = 0;
  int lineNo = 0;
  // Using <= lets an empty text or the place after a final newline go through as one empty line,
  // which is skipped; the loop ends where no further newline is found.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line =
        trim(text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos));
    // Blank and comment lines are counted too, so messages give the line number as an editor shows
    // it.
    ++lineNo;
    if (!line.empty() && line.front() != '#') {
      size_t sp = line.find_first_of(" \t");
      ScenarioCommand c;
      c.name = std::string(line.substr(0, sp));
      c.args = sp == std::string_view::npos ? std::string() : std::string(trim(line.substr(sp)));
      c.line = lineNo;
      // Parsing goes on after an unknown command, so one pass reports all of them.
      if (!hasCommand(c.name))
        errors.push_back(std::to_string(lineNo) + ": unknown command '" + c.name + "'");
      else out.push_back(std::move(c));
    }
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  return out;
}

bool Scenario::run(Host& host, std::string_view text) {
  std::vector<std::string> errors;
  std::vector<ScenarioCommand> commands = parse(text, errors);
  if (!errors.empty()) {
    for (auto& e : errors) {
      host.logLine("scenario: " + e);
      failures_.push_back(e);
    }
    return false;
  }
  bool ok = true;
  for (const auto& c : commands) {
    std::string error;
    // The lookup succeeds because parse let through only registered names and the class shown
    // never removes one.
    auto it = commands_.find(c.name);
    bool done = false;
    try {
      // A command is what the user does at once: one undo context, whose changes the
      // modules hear of when it ends.
      struct Context {
        Context() { undo::beginContext(); }
        ~Context() { undo::endContext(); }
      };
      {
        // The inner block closes the undo context before the idle pass below, and the destructor
        // closes it also when the handler throws. In that case the idle pass is skipped and `done`
        // stays false.
        Context context;
        done = it->second(*this, host, c, error);
      }
      host.idle();
    } catch (const std::exception& ex) {
      error = ex.what();
    }
    // A modal dialog the command opened and nobody answered fails the command.
    for (const std::string& given : ui::takeModalFailures()) {
      error = error.empty() ? given : error + "; " + given;
      done = false;
    }
    if (!done) {
      std::string f = std::to_string(c.line) + ": " + (error.empty() ? c.name + " failed" : error);
      host.logLine("scenario: FAILED " + f);
      failures_.push_back(f);
      ok = false;
    }
  }
  return ok;
}

bool Scenario::runFile(Host& host, const std::filesystem::path& file) {
  auto refuse = [&](const std::string& why) {
    std::string f = "cannot read " + file.string() + why;
    host.logLine("scenario: FAILED " + f);
    failures_.push_back(f);
    return false;
  };
  // A folder opens as a stream on this platform and reads as an empty script.
  std::error_code ec;
  // The error-code overload does not throw. The reason "not a file" is added only when the check
  // itself worked.
  if (!std::filesystem::is_regular_file(file, ec)) return refuse(ec ? "" : ": not a file");
  std::ifstream in(file, std::ios::binary);
  if (!in) return refuse("");
  std::ostringstream text;
  // An empty file sets the fail bit on `text`, not on `in`, so it passes the check below and runs
  // as an empty script, which succeeds.
  text << in.rdbuf();
  if (in.bad()) return refuse(": read error");
  return run(host, text.str());
}

}  // namespace qxhost
