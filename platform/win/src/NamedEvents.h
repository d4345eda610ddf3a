// Private: the cross-process side of named events (named_events.cpp), used by the
// kernel event objects of events.cpp.
//
// A named event is a FIFO in the folder of named kernel objects (qxwin/pipe_namespace.h).
// The event is signalled while the FIFO holds a byte; every handle keeps the FIFO open
// for reading and writing, so that a signal given before anybody waits is kept as long
// as any process holds a handle. The reset kind travels with the FIFO: manual-reset
// events carry the owner's execute bit, auto-reset ones do not.
#pragma once

#include <windows.h>

#include <string_view>

namespace qxwin::named {

struct Opened {
  int fd = -1;  // the FIFO, or -1 on failure
  bool manual = false;  // reset kind of the event (the creator's)
  bool existed = false;  // another handle (of any process) had it open
  DWORD error = 0;  // Windows error when fd is -1
};

// Creates the event (create) or opens an existing one (OpenEventW). `manual` and
// `initial` apply only when the event is new.
Opened open(std::u16string_view name, bool create, bool manual, bool initial);

// Sets the event (one byte in the FIFO; a full FIFO is set already).
void signal(int fd);
// Resets the event (empties the FIFO).
void reset(int fd);
// Whether the event is set, without changing it.
bool isSet(int fd);
// Takes the signal of an auto-reset event: true when this caller reset it.
bool claim(int fd);

}  // namespace qxwin::named
