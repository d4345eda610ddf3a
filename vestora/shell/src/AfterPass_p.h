// One call run after the message the host is handling now, however often it is asked for
// meanwhile: a burst of requests within one pass of the host's message loop (the core
// module delivers the companion's messages a slice per pass) makes one run.
#pragma once

namespace vestora {

class AfterPass {
 public:
  explicit AfterPass(void (*run)()) : run_(run) {}
  ~AfterPass();  // a run still asked for is dropped
  AfterPass(const AfterPass&) = delete;
  AfterPass& operator=(const AfterPass&) = delete;

  // Asks for the run. The first request of a pass makes a message-only window of this
  // module and posts it a message; the host's loop dispatches it once the current
  // dispatch has returned, as this module, and the window goes with the run (none stays
  // between passes, when the module may be unloaded). Without the window the run happens
  // at once.
  void request();
  bool pending() const { return pending_; }
  // The posted message arrived (or the run cannot wait): the window goes, the call runs.
  void runNow();

 private:
  bool makeWindow();
  void dropWindow();

  void (*run_)();
  void* window_ = nullptr;  // HWND
  bool pending_ = false;
};

}  // namespace vestora
