// qxhost --plugins DIR [SCENARIO...] [--quiet|--verbose] [--view-png OUT.png]
//        [--preferences FILE]
// Loads every module of DIR, starts them, plays the scenarios of host events in order and shuts
// them down. --verbose logs every suite call and prints the host log as it happens; without
// it (or with --quiet) suite calls make no lines and the log is not printed. --view-png saves the
// front view's picture (artwork and annotations, after a last draw) when the scenarios are done.
// --preferences keeps the preference store in FILE from one run to the next, as an application
// keeps its preferences: read before the modules start (when it exists), written after they shut
// down. Exit status: 0 when
// every command and expectation held, 1 when one failed, a module's start-up or shut-down
// failed, or the plug-in folder or a scenario cannot be read, 2 for a usage error.
//
// qxhost [--plugins DIR] --open IN.svg [--save OUT.svg] [--render OUT.png] [--dump-tree]
//        [--scale S]
// Converter: opens a drawing (with the modules of DIR started, when given), saves it,
// renders its artboard at S pixels per point (1) and prints the art tree.
//
// qxhost --list-suites [--unbuilt]
// Prints every suite the host serves, one line each: the file that builds its table, name,
// version, number of positions and how many of them are not built yet (they answer 'UNIM';
// positions whose result is not an error code answer an empty value and are counted
// apart). --unbuilt adds a line under each suite for every position not built: its number
// and its member name.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <iostream>

#include <windows.h>

#include "qxhost/Annotation.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/UI.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/ViewPicture.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: qxhost --plugins DIR [SCENARIO...] [--quiet|--verbose] [--view-png OUT.png]"
               " [--preferences FILE]\n"
               "       qxhost [--plugins DIR] --open IN.svg [--save OUT.svg] [--render OUT.png]"
               " [--dump-tree] [--scale S]\n"
               "       qxhost --list-suites [--unbuilt]\n");
  return 2;
}

void listUnbuilt(const qxhost::Host::ServedSuite& s) {
  std::vector<std::pair<size_t, const char*>> rows;
  for (size_t p : s.unbuilt) rows.push_back({p, ""});
  for (size_t p : s.unbuiltValues) rows.push_back({p, " (answers an empty value)"});
  std::sort(rows.begin(), rows.end());
  for (const auto& [p, note] : rows)
    std::printf("    %zu %s%s\n", p, p < s.positionNames.size() ? s.positionNames[p].c_str() : "?",
                note);
}

// Starts every loaded module; a module whose start-up failed fails the run, named on the
// error output with the host's line that gives its answer (printed without --verbose too).
bool startModules(qxhost::Host& host) {
  host.startAll();
  bool all = true;
  for (const qxhost::Module* m : host.modules()) {
    if (m->started) continue;
    const std::string said = "host: " + m->name + " failed to start: ";
    std::string reason = "see the log";
    for (const std::string& line : host.log())
      if (line.starts_with(said)) reason = line.substr(said.size());
    std::fprintf(stderr, "qxhost: %s failed to start (%s)\n", m->name.c_str(), reason.c_str());
    all = false;
  }
  return all;
}

int listSuites(bool withUnbuilt) {
  qxhost::Host host;
  auto suites = host.servedSuites();
  size_t positions = 0, unbuilt = 0, values = 0;
  for (const auto& s : suites) {
    std::printf("%s  \"%s\" version %d: %zu position%s, %zu answer 'UNIM'",
                s.file.empty() ? "?" : s.file.c_str(), s.name.c_str(), s.version, s.positions,
                s.positions == 1 ? "" : "s", s.unbuilt.size());
    if (!s.unbuiltValues.empty())
      std::printf(", %zu more not built (answer an empty value)", s.unbuiltValues.size());
    std::printf("\n");
    if (withUnbuilt) listUnbuilt(s);
    positions += s.positions;
    unbuilt += s.unbuilt.size();
    values += s.unbuiltValues.size();
  }
  std::printf("%zu suites, %zu positions, %zu answer 'UNIM', %zu more not built\n", suites.size(),
              positions, unbuilt, values);
  return 0;
}

}  // namespace

// Fontconfig keeps blocks of the configuration it parses (the machine's rules, read once
// to match a drawing's font families as viewers do) where the leak checker cannot see
// them, and its frames carry no frame pointers, so the checker's stacks end inside it:
// it is told to pass over fontconfig's blocks in sanitizer builds of this program.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n";
}

int main(int argc, char** argv) {
  std::filesystem::path plugins;
  std::vector<std::filesystem::path> scenarioFiles;
  // The host's log on the terminal, suite calls included: only when asked for.
  bool verbose = false;
  std::filesystem::path viewPng, preferences;
  qxhost::ConvertOptions convert;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--list-suites") {
      if (i + 1 == argc) return listSuites(false);
      if (i + 2 == argc && std::string(argv[i + 1]) == "--unbuilt") return listSuites(true);
      return usage();
    } else if (a == "--plugins" && i + 1 < argc) {
      plugins = argv[++i];
    } else if (a == "--open" && i + 1 < argc) {
      convert.open = argv[++i];
    } else if (a == "--save" && i + 1 < argc) {
      convert.save = argv[++i];
    } else if (a == "--render" && i + 1 < argc) {
      convert.render = argv[++i];
    } else if (a == "--dump-tree") {
      convert.dumpTree = true;
    } else if (a == "--scale" && i + 1 < argc) {
      char* end = nullptr;
      convert.scale = std::strtod(argv[++i], &end);
      if (*end || !(convert.scale > 0)) return usage();
    } else if (a == "--view-png" && i + 1 < argc) {
      viewPng = argv[++i];
    } else if (a == "--preferences" && i + 1 < argc) {
      preferences = argv[++i];
    } else if (a == "--quiet") {
      verbose = false;
    } else if (a == "--verbose") {
      verbose = true;
    } else if (a == "--help" || a == "-h") {
      usage();
      return 0;
    } else if (!a.empty() && a[0] != '-') {
      scenarioFiles.push_back(a);
    } else {
      return usage();
    }
  }
  if (!plugins.empty()) {
    // A missing or unreadable plug-in folder is a failed run, not a run of no modules.
    std::error_code ec;
    std::filesystem::directory_iterator probe(plugins, ec);
    if (ec) {
      std::fprintf(stderr, "qxhost: cannot read the plug-in folder %s: %s\n", plugins.c_str(),
                   ec.message().c_str());
      return 1;
    }
  }
  if (!convert.open.empty()) {
    if (!scenarioFiles.empty()) return usage();
    if (plugins.empty()) return qxhost::convert(convert, std::cout, std::cerr);
    qxhost::Host host;
    host.loadFolder(plugins);
    const bool allStarted = startModules(host);
    host.idle();
    int status = qxhost::convert(convert, std::cout, std::cerr);
    if (!allStarted && status == 0) status = 1;
    if (HostErr down = host.shutdownAll()) {
      std::fprintf(stderr, "qxhost: the shut-down failed (%s); see the log above\n",
                   qxhost::hostCodeText(down).c_str());
      if (status == 0) status = 1;
    }
    return status;
  }
  if (plugins.empty()) return usage();

  bool ok = true, allStarted = true;
  {
    qxhost::Host host;
    host.setCallLogging(verbose);
    if (verbose)
      host.setLogSink([](const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
      });
    std::string error;
    if (!preferences.empty() && !qxhost::ui::loadPreferences(preferences, error)) {
      std::fprintf(stderr, "qxhost: %s\n", error.c_str());
      return 1;
    }
    size_t loaded = host.loadFolder(plugins);
    allStarted = startModules(host);
    host.idle();
    size_t started = 0;
    for (const qxhost::Module* m : host.modules()) started += m->started ? 1 : 0;
    qxhost::Scenario scenario;
    qxhost::addDocumentCommands(scenario);
    qxhost::ui::addUICommands(scenario);
    for (const auto& file : scenarioFiles) ok = scenario.runFile(host, file) && ok;
    if (!viewPng.empty()) {
      std::string error;
      qxhost::views::View* v = qxhost::views::frontView();
      qxhost::annotation::drawPending(host);
      if (!v || !qxhost::views::savePng(*v, viewPng, error)) {
        std::fprintf(stderr, "qxhost: %s\n", v ? error.c_str() : "no view to save: no document");
        ok = false;
      }
    }
    // A module that could not finish its work (a message the companion application
    // never received, say) answers its shut-down with an error: the run failed.
    const HostErr down = host.shutdownAll();
    host.setLogSink(nullptr);
    if (!preferences.empty() && !qxhost::ui::savePreferences(preferences, error)) {
      std::fprintf(stderr, "qxhost: %s\n", error.c_str());
      ok = false;
    }
    std::printf("qxhost: %zu module(s) loaded, %zu started; %s\n", loaded, started,
                scenarioFiles.empty() ? "no scenario"
                : ok                  ? "scenario passed"
                                      : "scenario FAILED");
    if (!ok) {
      std::fprintf(stderr, "qxhost: scenario failed:\n");
      for (const auto& f : scenario.failures()) std::fprintf(stderr, "  %s\n", f.c_str());
    }
    if (down != 0) {
      std::fprintf(stderr, "qxhost: the shut-down failed (%s); see the log above\n",
                   qxhost::hostCodeText(down).c_str());
      ok = false;
    }
  }
  return ok && allStarted ? 0 : 1;
}
