#include "platform/HelperThread.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include "platform/LunaLog.h"

namespace {
std::atomic<bool> g_failForTest{false};
// What the game does without a helper, for each that could not be started so far: a task limit
// that is used up stays so, and the helpers that are asked for again and again (the pictures of
// each talk decoded ahead) would repeat the same line each time.
std::mutex g_saidMutex;
std::set<std::string> g_said;
}  // namespace

namespace LunaThread {
bool Start(std::thread& thread, std::function<void()> body, const char* instead) {
  std::error_code error;
  if (g_failForTest.load()) {
    error = std::make_error_code(std::errc::resource_unavailable_try_again);
  } else {
    try {
      thread = std::thread(std::move(body));
      return true;
    } catch (const std::system_error& e) {
      error = e.code();
    }
  }
  std::lock_guard<std::mutex> lock(g_saidMutex);
  if (g_said.insert(instead).second)
    LogPrintf("[Luna] a helper thread could not be started (%s): %s\n", error.message().c_str(), instead);
  return false;
}

void FailStartForTest(bool on) {
  g_failForTest.store(on);
  std::lock_guard<std::mutex> lock(g_saidMutex);
  g_said.clear();
}

JobQueue::JobQueue(size_t helpers, const char* instead) : helpers_(std::max<size_t>(helpers, 1)), instead_(instead) {}

JobQueue::~JobQueue() { Stop(); }

bool JobQueue::Post(std::shared_ptr<Job> job) {
  std::unique_lock<std::mutex> lock(mutex_);
  job->step_ = Job::Step::kQueued;
  queue_.push_back(std::move(job));
  size_t running = 0;
  for (const Helper& h : helpers_) running += h.running;
  // Helpers not inside a job take the waiting ones; another is started while they are fewer.
  if (running - busy_ >= queue_.size()) return true;
  for (size_t i = 0; i < helpers_.size(); ++i) {
    Helper& h = helpers_[i];
    if (h.running) continue;
    // A helper that found the queue empty has ended, or is about to: joined before its place
    // takes a new one (only this thread starts helpers).
    if (h.thread.joinable()) {
      lock.unlock();
      h.thread.join();
      lock.lock();
    }
    if (!Start(h.thread, [this, i] { Work(i); }, instead_)) break;
    h.running = true;
    return true;
  }
  return running > 0;
}

void JobQueue::Work(size_t helper) {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!queue_.empty()) {
    std::shared_ptr<Job> job = std::move(queue_.front());
    queue_.pop_front();
    job->step_ = Job::Step::kRunning;
    ++busy_;
    lock.unlock();
    job->Run();
    lock.lock();
    --busy_;
    job->step_ = Job::Step::kDone;
    finished_.notify_all();
    lock.unlock();
    job.reset();  // an abandoned job's results go here, outside the lock
    lock.lock();
  }
  helpers_[helper].running = false;
}

bool JobQueue::HasRun(const Job& job) {
  std::lock_guard<std::mutex> lock(mutex_);
  return job.step_ == Job::Step::kDone;
}

void JobQueue::Dequeue(Job& job) {
  std::erase_if(queue_, [&job](const std::shared_ptr<Job>& queued) { return queued.get() == &job; });
  job.step_ = Job::Step::kIdle;
}

bool JobQueue::Withdraw(Job& job) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (job.step_ == Job::Step::kQueued) Dequeue(job);
  return job.step_ == Job::Step::kIdle;
}

bool JobQueue::Wait(Job& job) {
  std::unique_lock<std::mutex> lock(mutex_);
  finished_.wait(lock, [&job] { return job.step_ != Job::Step::kRunning; });
  return job.step_ == Job::Step::kDone;
}

void JobQueue::Abandon(Job& job) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (job.step_ == Job::Step::kQueued) Dequeue(job);
}

void JobQueue::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const std::shared_ptr<Job>& job : queue_) job->step_ = Job::Step::kIdle;
    queue_.clear();
  }
  for (Helper& h : helpers_)
    if (h.thread.joinable()) h.thread.join();
}

Crew::~Crew() {
  {
    std::lock_guard<std::mutex> lock(m_);
    quit_ = true;
  }
  start_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void Crew::Run(int n, const std::function<void(int)>& job) {
  while (!starved_ && static_cast<int>(threads_.size()) < n - 1) {
    const int index = static_cast<int>(threads_.size()) + 1;
    threads_.emplace_back();
    if (Start(threads_.back(), [this, index] { Serve(index); }, instead_)) continue;
    threads_.pop_back();
    starved_ = true;
  }
  n = std::min(n, static_cast<int>(threads_.size()) + 1);
  {
    std::lock_guard<std::mutex> lock(m_);
    job_ = &job;
    bands_ = n;
    pending_ = n - 1;
    ++generation_;
  }
  start_.notify_all();
  job(0);
  std::unique_lock<std::mutex> lock(m_);
  done_.wait(lock, [&] { return pending_ == 0; });
  job_ = nullptr;
}

void Crew::Serve(int index) {
  uint64_t seen = 0;
  for (;;) {
    std::unique_lock<std::mutex> lock(m_);
    start_.wait(lock, [&] { return quit_ || generation_ != seen; });
    if (quit_) return;
    seen = generation_;
    if (index >= bands_) continue;  // more helpers than this job's pieces
    const std::function<void(int)>* job = job_;
    lock.unlock();
    (*job)(index);
    lock.lock();
    if (--pending_ == 0) done_.notify_one();
  }
}
}  // namespace LunaThread
