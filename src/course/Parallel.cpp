#include "course/Parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace korvelin {
namespace {

std::atomic<unsigned> chosenThreads{0};

// One piece of shared work: Work(0) .. Work(Count - 1), handed out one index at a time.
struct Job {
  const std::function<void(std::size_t)>* Work = nullptr;
  std::size_t Count = 0;
  std::size_t Threads = 1;  // at most this many threads on it, the caller's among them
  std::atomic<std::size_t> Next{0};
  std::size_t Done = 0;  // under the pool's lock
  unsigned Helping = 0;  // pool threads working on it, under the pool's lock
  // The first exception a Work(k) threw; set once, by whoever set Failed. Read by the caller
  // only once every index is done, which the pool's lock orders after the write.
  std::atomic<bool> Failed{false};
  std::exception_ptr Error;
};

// Threads that stay for the life of the process and help whichever call of Run_Parallel has
// indices left; several calls (from threads of their own) may share them at once.
class Pool {
 public:
  static Pool& Instance() {
    static Pool pool;
    return pool;
  }

  void Run(std::size_t Count, const std::function<void(std::size_t)>& Work, std::size_t Threads) {
    Job job;
    job.Work = &Work;
    job.Count = Count;
    job.Threads = Threads;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      try {
        while (threads_.size() + 1 < Threads) threads_.emplace_back([this] { Serve(); });
      } catch (const std::system_error&) {
        // No more threads to be had (a memory limit): the work runs on those there are.
      }
      jobs_.push_back(&job);
    }
    work_.notify_all();
    std::size_t done = Claim(job);
    std::unique_lock<std::mutex> lock(mutex_);
    job.Done += done;
    Retire(job);
    finished_.wait(lock, [&] { return job.Done == job.Count && job.Helping == 0; });
    lock.unlock();
    if (job.Error) std::rethrow_exception(job.Error);
  }

 private:
  ~Pool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    work_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  // Runs indices of Job until none is left; returns how many it took off the job. When a
  // Work(k) throws, the first exception is kept for the caller and the indices not yet
  // handed out are taken off unrun: the batch stops, those running finish.
  static std::size_t Claim(Job& Job) noexcept {
    std::size_t done = 0;
    for (std::size_t k; (k = Job.Next.fetch_add(1)) < Job.Count;) {
      ++done;
      try {
        (*Job.Work)(k);
      } catch (...) {
        if (!Job.Failed.exchange(true)) Job.Error = std::current_exception();
        const std::size_t rest = Job.Next.exchange(Job.Count);
        if (rest < Job.Count) done += Job.Count - rest;
      }
    }
    return done;
  }

  // The first job on the list that may take one more helper (under the lock). A helper leaves
  // a job only once it has no index left to hand out, so a job passed over stays so.
  Job* Open_Job() const {
    for (Job* job : jobs_)
      if (job->Helping + 1 < job->Threads) return job;
    return nullptr;
  }

  // Takes Job off the list once no index is left to hand out (under the lock).
  void Retire(Job& Job) {
    if (Job.Next.load() < Job.Count) return;
    const auto at = std::find(jobs_.begin(), jobs_.end(), &Job);
    if (at != jobs_.end()) jobs_.erase(at);
  }

  void Serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      Job* open = nullptr;
      work_.wait(lock, [&] { return stopping_ || (open = Open_Job()) != nullptr; });
      if (stopping_) return;
      Job& job = *open;
      ++job.Helping;
      lock.unlock();
      const std::size_t done = Claim(job);
      lock.lock();
      job.Done += done;
      --job.Helping;
      Retire(job);
      finished_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable work_, finished_;
  std::deque<Job*> jobs_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

}  // namespace

unsigned Worker_Threads() noexcept {
  const unsigned chosen = chosenThreads.load(std::memory_order_relaxed);
  if (chosen != 0) return chosen;
  // The system reads a file for this each time; the processors stay for the run.
  static const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
  return processors;
}

void Set_WorkerThreads(unsigned Count) noexcept { chosenThreads.store(Count, std::memory_order_relaxed); }

void Run_Parallel(std::size_t Count, const std::function<void(std::size_t)>& Work) {
  Run_Parallel(Count, Work, Worker_Threads());
}

void Run_Parallel(std::size_t Count, const std::function<void(std::size_t)>& Work, unsigned Threads) {
  const std::size_t threads = std::min<std::size_t>({Worker_Threads(), std::max(1u, Threads), Count});
  if (threads <= 1) {
    for (std::size_t k = 0; k < Count; ++k) Work(k);
    return;
  }
  Pool::Instance().Run(Count, Work, threads);
}

}  // namespace korvelin
