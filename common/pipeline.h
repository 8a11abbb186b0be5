// An ordered pipeline over the chunks of a stream: one thread reads chunks in
// turn, worker threads process them in any order, and the calling thread takes
// the results in reading order. Chunks are recycled through a fixed ring, so the
// memory held is the ring's, whatever the stream's length.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "common/threadsafety.h"

namespace vp {

// The number of threads "--threads" means by default: the processors.
inline int DefaultThreads() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

template <typename Chunk>
class OrderedPipeline {
 public:
  // `read(chunk)` fills the next chunk and returns false at the end of the
  // stream (the chunk then is not used). `work(worker, chunk)` processes one
  // chunk; `worker` is 0..workers-1 and never runs twice at once. `take(chunk)`
  // sees the chunks in reading order on the calling thread. An exception thrown
  // by any of them ends the run and comes out of Run, the others stopped first.
  using Read = std::function<bool(Chunk&)>;
  using Work = std::function<void(int worker, Chunk&)>;
  using Take = std::function<void(Chunk&)>;

  // With no workers everything runs on the calling thread, in turn.
  static void Run(int workers, const Read& read, const Work& work, const Take& take) {
    if (workers <= 0) {
      Chunk chunk;
      while (read(chunk)) {
        work(0, chunk);
        take(chunk);
      }
      return;
    }
    OrderedPipeline pipeline(workers, read, work);
    pipeline.Consume(take);
  }

 private:
  enum class State { Free, Filled, Working, Done, End };

  OrderedPipeline(int workers, const Read& read, const Work& work)
      : read_(read), work_(work), chunks_(static_cast<std::size_t>(workers) + 3) {
    {
      MutexLock lock(mutex_);
      states_.assign(chunks_.size(), State::Free);
      errors_.assign(chunks_.size(), nullptr);
    }
    threads_.emplace_back([this] { Reader(); });
    for (int w = 0; w < workers; ++w) threads_.emplace_back([this, w] { Worker(w); });
  }

  ~OrderedPipeline() {
    {
      MutexLock lock(mutex_);
      stop_ = true;
    }
    freed_.notify_all();
    filled_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  std::size_t Index(std::size_t sequence) const { return sequence % chunks_.size(); }

  // A chunk is touched only by the one thread its state hands it to: the
  // reader while Free, a worker while Working, the caller while Done.
  void Reader() {
    for (std::size_t next = 0;; ++next) {
      const std::size_t at = Index(next);
      {
        MutexLock lock(mutex_);
        while (!stop_ && states_[at] != State::Free) lock.Wait(freed_);
        if (stop_) return;
      }
      bool more = false;
      std::exception_ptr error;
      try {
        more = read_(chunks_[at]);
      } catch (...) {
        error = std::current_exception();
      }
      {
        MutexLock lock(mutex_);
        errors_[at] = error;
        states_[at] = more ? State::Filled : State::End;
        ++read_count_;
      }
      if (more) {
        filled_.notify_one();
      } else {
        done_.notify_one();
      }
      if (!more) return;
    }
  }

  void Worker(int worker) {
    for (;;) {
      std::size_t at;
      {
        MutexLock lock(mutex_);
        while (!stop_ && !(claimed_ < read_count_ && states_[Index(claimed_)] == State::Filled)) lock.Wait(filled_);
        if (stop_) return;
        at = Index(claimed_++);
        states_[at] = State::Working;
      }
      std::exception_ptr error;
      try {
        work_(worker, chunks_[at]);
      } catch (...) {
        error = std::current_exception();
      }
      {
        MutexLock lock(mutex_);
        errors_[at] = error;
        states_[at] = State::Done;
      }
      done_.notify_one();
    }
  }

  void Consume(const Take& take) {
    for (std::size_t next = 0;; ++next) {
      const std::size_t at = Index(next);
      State state;
      std::exception_ptr error;
      {
        MutexLock lock(mutex_);
        while (states_[at] != State::Done && states_[at] != State::End) lock.Wait(done_);
        state = states_[at];
        error = errors_[at];
      }
      if (error) std::rethrow_exception(error);
      if (state == State::End) return;
      take(chunks_[at]);
      {
        MutexLock lock(mutex_);
        states_[at] = State::Free;
      }
      freed_.notify_one();
    }
  }

  const Read& read_;
  const Work& work_;
  std::vector<Chunk> chunks_;  // the ring; see Reader for who may touch which
  std::vector<std::thread> threads_;
  Mutex mutex_;
  std::vector<State> states_ VP_GUARDED_BY(mutex_);
  std::vector<std::exception_ptr> errors_ VP_GUARDED_BY(mutex_);
  std::condition_variable freed_;   // the reader waits here for a slot to fill
  std::condition_variable filled_;  // the workers wait here for a chunk
  std::condition_variable done_;    // the caller waits here for the next chunk in order
  bool stop_ VP_GUARDED_BY(mutex_) = false;
  std::size_t read_count_ VP_GUARDED_BY(mutex_) = 0;  // chunks read (or ended) so far
  std::size_t claimed_ VP_GUARDED_BY(mutex_) = 0;     // chunks handed to workers so far
};

}  // namespace vp
