#pragma once
// The threads the platform starts of its own (picture decoding, drawing bands, the music decoder)
// only speed up what the thread that asks for them can do, or give something the game can go
// without: where the system gives no thread (a per-user task limit used up, no memory for its
// stack), the caller does the work itself or goes without, and the game goes on.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace LunaThread {
// `body` started on a thread of its own, into `thread` (which holds none). False when the system
// gives no thread: nothing started, `thread` left empty, and a log line with the reason and
// `instead`, what the game does without it (once a run for each `instead`).
bool Start(std::thread& thread, std::function<void()> body, const char* instead);
// Tests: on, every Start fails as under a task limit that is used up. Either way the lines
// already logged are forgotten: each test sees its own.
void FailStartForTest(bool on);

// Work handed to helper threads while the game goes on. A job runs once, on a helper, unless the
// thread that posted it takes it back first.
class Job {
 public:
  virtual ~Job() = default;
  virtual void Run() = 0;

 private:
  friend class JobQueue;
  enum class Step { kIdle, kQueued, kRunning, kDone } step_ = Step::kIdle;
};

// Jobs run in the order they were posted by up to `helpers` threads, started as jobs come and
// ending when none is left. Nothing ever waits for a job that no helper has started.
class JobQueue {
 public:
  JobQueue(size_t helpers, const char* instead);  // `instead`: the log's word when none starts
  ~JobQueue();
  JobQueue(const JobQueue&) = delete;
  JobQueue& operator=(const JobQueue&) = delete;

  // Queued; a helper is started when fewer run than jobs wait (up to the most). False when no
  // helper runs after it (none could be started): the job waits until it is taken back.
  bool Post(std::shared_ptr<Job> job);
  // Whether the job has run (its results are the poster's to read).
  bool HasRun(const Job& job);
  // True when no helper has started the job: it is the caller's to run (out of the queue). False
  // when a helper runs it or has run it.
  bool Withdraw(Job& job);
  // Waits while a helper runs the job (a job that no helper started is never waited for).
  // Whether it has run.
  bool Wait(Job& job);
  // The job is not wanted: out of the queue if it waits there; one that runs finishes on its
  // helper, which then lets go of it.
  void Abandon(Job& job);
  // Every waiting job abandoned, and the helpers finished and joined (the platform's shutdown).
  void Stop();

 private:
  struct Helper {
    std::thread thread;
    bool running = false;
  };
  void Work(size_t helper);
  void Dequeue(Job& job);  // with the lock held

  std::mutex mutex_;
  std::condition_variable finished_;
  std::deque<std::shared_ptr<Job>> queue_;
  std::vector<Helper> helpers_;
  size_t busy_ = 0;  // helpers inside a job
  const char* instead_;
};

// Helper threads that run the pieces of one job alongside the thread that asks for it (the
// software renderer's bands of a frame's rows), kept for the next job. Started as a job needs
// more of them; where one cannot be started, no more are tried (until TryAgain).
class Crew {
 public:
  explicit Crew(const char* instead) : instead_(instead) {}  // `instead`: the log's word when none starts
  ~Crew();
  Crew(const Crew&) = delete;
  Crew& operator=(const Crew&) = delete;

  // job(0) to job(n - 1): the first on this thread, the others on helpers; returns when all are
  // done. Where a helper cannot be started, the job gets as many as there are: job(0) to job(m - 1)
  // for the m that run, so each piece must take what is left of the work, and fewer of them still
  // do all of it.
  void Run(int n, const std::function<void(int)>& job);
  // Tests: helpers that could not be started before are tried again.
  void TryAgain() { starved_ = false; }

 private:
  void Serve(int index);
  std::mutex m_;
  std::condition_variable start_, done_;
  std::vector<std::thread> threads_;
  const std::function<void(int)>* job_ = nullptr;
  int bands_ = 0, pending_ = 0;
  uint64_t generation_ = 0;
  bool quit_ = false;
  bool starved_ = false;  // a helper could not be started: no more are tried
  const char* instead_;
};
}  // namespace LunaThread
