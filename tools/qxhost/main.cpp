// qxhost --plugins DIR [SCENARIO...]
// Loads every module of DIR, starts them, plays the scenarios of host events in order, shuts them
// down and prints the host log as it happens. Exit status: 0 when every command and
// expectation held, 1 when one failed or the plug-in folder or a scenario cannot be read,
// 2 for a usage error.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <windows.h>

#include "qxhost/UI.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: qxhost --plugins DIR [SCENARIO...] [--quiet]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path plugins;
  std::vector<std::filesystem::path> scenarioFiles;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--plugins" && i + 1 < argc) {
      plugins = argv[++i];
    } else if (a == "--quiet") {
      quiet = true;
    } else if (a == "--help" || a == "-h") {
      usage();
      return 0;
    } else if (!a.empty() && a[0] != '-') {
      scenarioFiles.push_back(a);
    } else {
      return usage();
    }
  }
  if (plugins.empty()) return usage();
  {
    // A missing or unreadable plug-in folder is a failed run, not a run of no modules.
    std::error_code ec;
    std::filesystem::directory_iterator probe(plugins, ec);
    if (ec) {
      std::fprintf(stderr, "qxhost: cannot read the plug-in folder %s: %s\n", plugins.c_str(),
                   ec.message().c_str());
      return 1;
    }
  }

  bool ok = true;
  {
    qxhost::Host host;
    // Panels of the modules live in windows of their own, as in a host's panel dock.
    qxhost::ui::setPanelWindowFactory([](HostPanelRef) -> void* {
      return CreateWindowExW(0, u"STATIC", u"panel", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                             nullptr, nullptr, nullptr);
    });
    // A light user interface, as a host application starts with; the modules read it when
    // the host broadcasts a brightness change.
    const HostThemeColor kTheme[5] = {{1.0, 0.84, 0.84, 0.84}, {1.0, 0.1, 0.1, 0.1}, {1.0, 0.2, 0.4, 0.9},
                                      {1.0, 0.0, 0.0, 0.0}, {1.0, 1.0, 1.0, 1.0}};
    for (int32_t context : {0, 1})
      for (int32_t i = 0; i < 5; ++i) qxhost::ui::setThemeColor(context, i, kTheme[i]);
    if (!quiet) host.setLogSink([](const std::string& line) {
      std::fwrite(line.data(), 1, line.size(), stdout);
      std::fputc('\n', stdout);
      std::fflush(stdout);
    });
    size_t loaded = host.loadFolder(plugins);
    host.startAll();
    host.idle();
    size_t started = 0;
    for (const qxhost::Module* m : host.modules()) started += m->started ? 1 : 0;
    qxhost::Scenario scenario;
    for (const auto& file : scenarioFiles) ok = scenario.runFile(host, file) && ok;
    host.shutdownAll();
    qxhost::ui::setPanelWindowFactory(nullptr);
    host.setLogSink(nullptr);
    std::printf("qxhost: %zu module(s) loaded, %zu started; %s\n", loaded, started,
                scenarioFiles.empty() ? "no scenario"
                : ok                 ? "scenario passed"
                                     : "scenario FAILED");
    if (!ok) {
      std::fprintf(stderr, "qxhost: scenario failed:\n");
      for (const auto& f : scenario.failures()) std::fprintf(stderr, "  %s\n", f.c_str());
    }
  }
  return ok ? 0 : 1;
}
