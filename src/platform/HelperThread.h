#pragma once
// The threads the platform starts of its own (picture decoding, drawing bands, the music decoder)
// only speed up what the thread that asks for them can do, or give something the game can go
// without: where the system gives no thread (a per-user task limit used up, no memory for its
// stack), the caller does the work itself or goes without, and the game goes on.
#include <functional>
#include <thread>

namespace LunaThread {
// `body` started on a thread of its own, into `thread` (which holds none). False when the system
// gives no thread: nothing started, `thread` left empty, and a log line with the reason and
// `instead`, what the game does without it.
bool Start(std::thread& thread, std::function<void()> body, const char* instead);
// Tests: on, every Start fails as under a task limit that is used up.
void FailStartForTest(bool on);
}  // namespace LunaThread
