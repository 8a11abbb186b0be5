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
  struct Slot {
    Chunk chunk;
    State state = State::Free;
    std::exception_ptr error;
  };

  OrderedPipeline(int workers, const Read& read, const Work& work)
      : read_(read), work_(work), ring_(static_cast<std::size_t>(workers) + 3) {
    threads_.emplace_back([this] { Reader(); });
    for (int w = 0; w < workers; ++w) threads_.emplace_back([this, w] { Worker(w); });
  }

  ~OrderedPipeline() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    freed_.notify_all();
    filled_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  Slot& At(std::size_t sequence) { return ring_[sequence % ring_.size()]; }

  void Reader() {
    for (std::size_t next = 0;; ++next) {
      Slot* slot;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        freed_.wait(lock, [&] { return stop_ || At(next).state == State::Free; });
        if (stop_) return;
        slot = &At(next);
      }
      bool more = false;
      std::exception_ptr error;
      try {
        more = read_(slot->chunk);
      } catch (...) {
        error = std::current_exception();
      }
      {
        std::lock_guard<std::mutex> lock(mutex_);
        slot->error = error;
        slot->state = more ? State::Filled : State::End;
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
      Slot* slot;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        filled_.wait(lock, [&] { return stop_ || (claimed_ < read_count_ && At(claimed_).state == State::Filled); });
        if (stop_) return;
        slot = &At(claimed_++);
        slot->state = State::Working;
      }
      std::exception_ptr error;
      try {
        work_(worker, slot->chunk);
      } catch (...) {
        error = std::current_exception();
      }
      {
        std::lock_guard<std::mutex> lock(mutex_);
        slot->error = error;
        slot->state = State::Done;
      }
      done_.notify_one();
    }
  }

  void Consume(const Take& take) {
    for (std::size_t next = 0;; ++next) {
      Slot* slot;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] {
          const State s = At(next).state;
          return s == State::Done || s == State::End;
        });
        slot = &At(next);
      }
      if (slot->error) std::rethrow_exception(slot->error);
      if (slot->state == State::End) return;
      take(slot->chunk);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        slot->state = State::Free;
      }
      freed_.notify_one();
    }
  }

  const Read& read_;
  const Work& work_;
  std::vector<Slot> ring_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable freed_;   // the reader waits here for a slot to fill
  std::condition_variable filled_;  // the workers wait here for a chunk
  std::condition_variable done_;    // the caller waits here for the next chunk in order
  bool stop_ = false;
  std::size_t read_count_ = 0;  // chunks read (or ended) so far
  std::size_t claimed_ = 0;     // chunks handed to workers so far
};

}  // namespace vp
