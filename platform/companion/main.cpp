// qxcompanion: a stand-in for the companion application. Serves the tray and ui pipes,
// prints every frame it receives and takes commands on its standard input:
//   send tray|ui <json>     one frame
//   garbage tray|ui         bytes that are no frame header
//   badcheck tray|ui        a header whose check word does not fit its length
//   split tray|ui <json>    one frame written one byte at a time
//   close|open|drop|signal tray|ui
//   sleep <ms>
//   wait-client tray|ui     until the pipe has a client (at most 30 s)
//   asset-change tray|ui [<navigation requests json>]
//                           an asset-status message for the core plug-in
//   asset-current tray|ui   an asset-status message without changes
//   quit
// With --script <file> the commands come from the file instead.
// Without commands (standard input at its end) it serves until SIGINT or SIGTERM.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "Companion.h"
#include "FrameCodec.h"

using qxcompanion::Companion;
using qxcompanion::Pipe;

namespace {

void usage() {
  std::fprintf(
      stderr,
      "usage: qxcompanion [--dir <pipe base folder>] [--ns <namespace>] [--script <file>]\n");
}

bool pipeOf(const std::string& word, Pipe& pipe) {
  if (word == "tray") pipe = Pipe::Tray;
  else if (word == "ui") pipe = Pipe::Ui;
  else return false;
  return true;
}

// The companion's report of its asset packs to the core plug-in; `requests` is the JSON
// text of the navigation requests by host key (empty: none).
std::string assetStatusMessage(bool changed, const std::string& requests) {
  std::string body = "{\"type\":\"asset_change\"";
  if (changed)
    body += ",\"navigationRequests\":" + (requests.empty() ? std::string("{\"\":{}}") : requests);
  body += "}";
  return "{\"recipient\":\"com.qx.qxhub\",\"body\":" + body + "}";
}

}  // namespace

int main(int argc, char** argv) {
  qxcompanion::Options options;
  std::string script;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--dir" && i + 1 < argc) {
      ::setenv("QX_PIPE_DIR", argv[++i], 1);
    } else if (arg == "--script" && i + 1 < argc) {
      script = argv[++i];
    } else if (arg == "--ns" && i + 1 < argc) {
      options.ns = argv[++i];
    } else {
      usage();
      return 2;
    }
  }
  std::ifstream scriptFile;
  if (!script.empty()) {
    scriptFile.open(script);
    if (!scriptFile) {
      std::fprintf(stderr, "qxcompanion: cannot read %s\n", script.c_str());
      return 2;
    }
  }
  std::istream& commands = script.empty() ? std::cin : scriptFile;

  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // threads started below inherit it

  std::mutex out;
  Companion companion(options);
  companion.setFrameObserver([&out](Pipe pipe, const std::string& payload) {
    std::lock_guard lock(out);
    std::printf("[%s] %s\n", pipe == Pipe::Tray ? "tray" : "ui", payload.c_str());
    std::fflush(stdout);
  });
  for (Pipe pipe : {Pipe::Tray, Pipe::Ui}) {
    if (auto ec = companion.open(pipe)) {
      std::fprintf(stderr, "qxcompanion: cannot serve %s: %s\n", qxcompanion::socketName(pipe),
                   ec.message().c_str());
      return 1;
    }
    companion.signal(pipe);
  }
  {
    std::lock_guard lock(out);
    std::printf("qxcompanion: serving\n");
    std::fflush(stdout);
  }

  // Whether the script's thread is done with the companion; until it is, the companion is
  // not taken apart under it.
  std::atomic<bool> scriptDone{false};
  std::thread scriptThread([&] {
    struct Done {
      std::atomic<bool>& flag;
      ~Done() { flag = true; }
    } done{scriptDone};
    std::string line;
    bool quit = false;
    while (std::getline(commands, line)) {
      std::istringstream in(line);
      std::string command, which;
      in >> command;
      if (command.empty() || command[0] == '#') continue;
      if (command == "quit") {
        quit = true;
        break;
      }
      if (command == "sleep") {
        int ms = 0;
        in >> ms;
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        continue;
      }
      in >> which;
      Pipe pipe;
      if (!pipeOf(which, pipe)) {
        std::fprintf(stderr, "qxcompanion: unknown pipe '%s'\n", which.c_str());
        continue;
      }
      std::string rest;
      std::getline(in >> std::ws, rest);
      if (command == "send") companion.send(pipe, rest);
      else if (command == "wait-client") companion.waitClients(pipe, 1);
      else if (command == "asset-change" || command == "asset-current")
        companion.send(pipe, assetStatusMessage(command == "asset-change", rest));
      else if (command == "split")
        companion.sendRaw(pipe, qxcompanion::frame::encode(rest), 1, std::chrono::milliseconds(1));
      else if (command == "garbage") companion.sendRaw(pipe, "garbage!garbage!");
      else if (command == "badcheck") {
        std::string frame = qxcompanion::frame::encode("{}");
        frame[4] ^= 0x5a;
        companion.sendRaw(pipe, frame);
      } else if (command == "close") companion.close(pipe);
      else if (command == "open") companion.open(pipe);
      else if (command == "drop") companion.dropClients(pipe);
      else if (command == "signal") companion.signal(pipe);
      else std::fprintf(stderr, "qxcompanion: unknown command '%s'\n", command.c_str());
    }
    if (!quit) return;  // input ended: serve until a signal
    ::kill(::getpid(), SIGTERM);
  });

  int received = 0;
  sigwait(&signals, &received);
  if (scriptDone) {
    scriptThread.join();
    return 0;
  }
  // A signal while the script is still at work (sleeping, waiting for a client or reading
  // its input): end without destroying what that thread is using.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(0);
}
