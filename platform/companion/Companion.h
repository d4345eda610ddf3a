// A stand-in for the companion application: serves the tray and ui pipes of the
// companion link, records the frames it receives (when asked), pushes frames and raw bytes to its
// clients, closes and reopens its pipes and signals the pipes' named events.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace qxcompanion {

enum class Pipe { Tray = 0, Ui = 1 };

const char* socketName(Pipe pipe);  // "tray.socket" or "ui.socket"

struct Options {
  std::string ns = "com.qx.core";  // pipe namespace (a folder below the pipe base folder)
  // Keep every received frame for frames() and waitFrames() (tests that read them): the
  // program and long bursts watch the frames through an observer instead, and a
  // companion that kept them all would grow without end.
  bool keepFrames = false;
};

class Companion {
 public:
  explicit Companion(Options options = {});
  ~Companion();
  Companion(const Companion&) = delete;
  Companion& operator=(const Companion&) = delete;

  // Creates the pipe's socket (replacing a stale one) and listens on it.
  std::error_code open(Pipe pipe);
  // Stops listening, removes the socket and closes every client of the pipe.
  void close(Pipe pipe);
  // Closes the clients of the pipe and keeps listening.
  void dropClients(Pipe pipe);
  // Signals the pipe's named event.
  std::error_code signal(Pipe pipe);

  // One frame with this payload to every client of the pipe.
  void send(Pipe pipe, const std::string& payload);
  // Raw bytes to every client, in pieces of `chunk` bytes (0: all at once) with `gap`
  // between the pieces.
  void sendRaw(Pipe pipe, const std::string& bytes, std::size_t chunk = 0,
               std::chrono::milliseconds gap = std::chrono::milliseconds(0));
  // One frame per payload to every client, all of them in one write.
  void sendFrames(Pipe pipe, const std::vector<std::string>& payloads);
  // The same without waiting for the companion's loop thread: the frames leave from there
  // soon after, behind those of earlier calls.
  void postFrames(Pipe pipe, const std::vector<std::string>& payloads);
  // A writer that runs on the companion's loop thread, as a program that produces its
  // frames there would: each time the loop goes round, `step` is called with a function
  // that writes bytes (whole frames, framed by the caller) to every client of the pipe,
  // one write per call, without a copy: the bytes must stay as they are until the clients
  // have read them. The loop does not wait for anything in between. The writer ends once
  // `step` answers false.
  using StreamWrite = std::function<void(std::string_view bytes)>;
  void stream(Pipe pipe, std::function<bool(const StreamWrite& write)> step);
  // Stops (or resumes) reading from the pipe's clients, so that their writes back up.
  void setReading(Pipe pipe, bool reading);

  // The frames received so far; both throw std::logic_error unless Options::keepFrames.
  std::vector<std::string> frames(Pipe pipe) const;
  std::size_t clients(Pipe pipe) const;
  std::size_t accepted(Pipe pipe) const;  // connections accepted so far
  std::size_t damaged(Pipe pipe) const;  // clients dropped for a bad frame header

  // Waits until the condition holds; false after the timeout.
  bool waitFrames(Pipe pipe, std::size_t count,
                  std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;
  bool waitClients(Pipe pipe, std::size_t count,
                   std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;
  bool waitAccepted(Pipe pipe, std::size_t count,
                    std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;

  // Called on the companion's loop thread for every frame received.
  void setFrameObserver(std::function<void(Pipe, const std::string&)> observer);
  // The same without a copy of the payload; the view is valid during the call only.
  void setFrameViewObserver(std::function<void(Pipe, std::string_view)> observer);
  std::size_t frameCount(Pipe pipe) const;  // frames received so far (also when not kept)

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace qxcompanion
