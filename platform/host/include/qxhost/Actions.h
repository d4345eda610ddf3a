// Recorded actions of the headless host (the "AI Action Manager Suite"), for the host,
// tests and scenarios:
//   actions record          the host records the events modules report
//   actions stop            recording ends
//   actions play            every recorded event goes to its module ("Do Action" with
//                           a copy of the stored block), in recording order; the result
//                           of the last one is the scenario's last result
//   actions clear           forgets the recorded events
//   actions add EVENT | key=value | ...
//                           an event of the user's saved action set joins the recorded
//                           ones (a registered event; each value read as its key's
//                           declared type: integer, real, boolean 0 or 1, text, or a
//                           unit real: a number with "%", "px", "deg" or no unit)
//   expect-actions N        N events are recorded
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/ActionSuites.h"

namespace qxhost {
class Host;
class Scenario;

namespace actions {

// The events modules registered, in registration order, with the keys of their parameter
// type (in key order).
struct EventKey {
  uint32_t key = 0;
  std::string name;
  uint32_t type = 0;
  bool shown = false;
};
struct RegisteredEvent {
  std::string name, localized;
  HostPluginRef owner = nullptr;
  std::vector<EventKey> keys;
};
std::vector<RegisteredEvent> registeredEvents();

void setRecording(bool on);
bool recording();
struct Recorded {
  std::string event;
  int32_t dialogStatus = 0;
  std::vector<uint32_t> hiddenKeys;  // the block's keys its step does not show, in key order
};
std::vector<Recorded> recorded();
// Plays the recorded events; answers the first failure (kNotHandled for an event whose
// module does not run), else the last result.
HostErr playRecorded();
void clearRecorded();
// A step of the host's own recorded beside module events (a filter run): while recording,
// it is kept under `name` and `play` runs it again with the dialog status it is played
// with. Answers kNotHandled when not recording.
HostErr recordStep(const std::string& name, int32_t dialogStatus,
                   std::function<HostErr(int32_t dialogStatus)> play);

void installActionSuite(Host& host);
void addActionCommands(Scenario& scenario);

}  // namespace actions
}  // namespace qxhost
