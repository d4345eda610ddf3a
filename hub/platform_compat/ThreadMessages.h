// Stand-in for thread message queues (post a message to a thread by id, wait for the
// next message of the current thread), as the connection thread's task loop uses them.
#pragma once

#include <cstdint>

namespace compat {

using ThreadId = uint32_t;

inline constexpr uint32_t kQuitMessage = 0x0012;  // ends a message loop
inline constexpr uint32_t kUserMessage = 0x0400;

// A small number naming the calling thread, never 0.
ThreadId currentThreadId();

// Gives the calling thread its message queue (idempotent); posts to a thread succeed
// only once it has one.
void ensureMessageQueue();

// Removes the calling thread's queue; later posts to it fail.
void dropMessageQueue();

// Appends a message to the thread's queue; false when that thread has no queue.
bool postThreadMessage(ThreadId thread, uint32_t message);

// Waits for the next message of the calling thread (creating its queue if needed).
// Answers 0 for kQuitMessage and 1 for any other message, which is stored in `message`.
int getMessage(uint32_t& message);

}  // namespace compat
