// Scenarios of host events for the headless host: a plain-text script, one command per
// line, '#' starting a comment line. A command is its first word; the rest of the line
// (trimmed) is its argument text.
//
// Built-in commands:
//   log <text>                       add a line to the host log
//   broadcast <notifier type>        broadcast a notifier type to its active notifiers
//   tool <name>                      the user picks a tool: a registered tool of that
//                                    name is selected (AI Tool Suite); for any other name
//                                    only "AI Effective Tool Changed Notifier" goes out
//   menu <item>                      the user chooses the menu item with that key name
//                                    ("AI Update" to the items that want it, then "AI Go")
//   menus                            the user opens the menus: "AI Update" to the items
//                                    that want it
//   expect-menu <item> <state>       state: checked, unchecked, enabled or disabled
//   ticks <n>                        advances the host clock by n ticks (timers fire)
//   send <module> <caller> | <selector>   send a header-only message
//   unload <module|*>                "SP Access"/"Unload" (* = every started module)
//   reload <module|*>                "SP Access"/"Reload" (* = every unloaded module)
//   startup <module|*>               "SP Interface"/"Startup"
//   shutdown <module|*>              "SP Interface"/"Shutdown" (* = the whole shut-down
//                                    sequence, with its broadcast)
//   expect-log <substring>           fails the run when no log line so far contains it
//   expect-no-log <substring>        fails the run when a log line so far contains it
//   expect-result <code>             the result of the last send/unload/reload/startup/
//                                    shutdown/menu/tool: a number or four characters ('S!Fd')
//   idle [ms]                        idle time for the modules' main-thread work; the
//                                    host clock advances by the same time
//   wait-log <ms> <substring>        idle until a log line contains the text; fails when
//                                    none does within the time
//
// Between two commands the host has one idle pass (Host::idle()), as a host application
// runs its idle work between events.
//
// Later host parts add their own commands with Scenario::addCommand.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "qxhost/Host.h"

namespace qxhost {

struct ScenarioCommand {
  std::string name;  // first word
  std::string args;  // the rest of the line, trimmed
  int line = 0;  // 1-based line number in the script
};

class Scenario {
 public:
  // Runs one command; answers false and sets `error` when the command failed (a failed
  // expectation, an unknown module, bad arguments).
  using Handler = std::function<bool(Scenario&, Host&, const ScenarioCommand&, std::string& error)>;

  Scenario();  // with the built-in commands

  // Adds or replaces a command.
  void addCommand(std::string name, Handler handler);
  bool hasCommand(std::string_view name) const;

  // Splits a script into commands; comment and blank lines are dropped. Unknown
  // commands are reported in `errors` ("<line>: unknown command 'x'").
  std::vector<ScenarioCommand> parse(std::string_view text, std::vector<std::string>& errors) const;

  // Parses and runs a script against the host. A script with parse errors runs nothing.
  // Every failure is logged ("scenario: <line>: <error>") and counted; the run goes on
  // after a failed command. Answers true when nothing failed.
  bool run(Host& host, std::string_view text);
  bool runFile(Host& host, const std::filesystem::path& file);

  const std::vector<std::string>& failures() const { return failures_; }

  // The result of the last message command, for expect-result.
  HostErr lastResult = 0;

 private:
  std::map<std::string, Handler, std::less<>> commands_;
  std::vector<std::string> failures_;
};

// Parses a result code as written in scenarios: a decimal number or four characters,
// with or without single quotes. Answers false when the text is neither.
bool parseHostCode(std::string_view text, HostErr& code);
// A result code as the host logs it: "0", four characters in quotes, or a number.
std::string hostCodeText(HostErr code);

}  // namespace qxhost
