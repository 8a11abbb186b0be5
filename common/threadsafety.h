// Clang's thread-safety analysis (-Wthread-safety): which mutex guards which
// state, checked at compile time. Other compilers see plain code.
#pragma once

#include <condition_variable>
#include <mutex>

#if defined(__clang__)
#define VP_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define VP_THREAD_ANNOTATION(x)
#endif

#define VP_CAPABILITY(x) VP_THREAD_ANNOTATION(capability(x))
#define VP_SCOPED_CAPABILITY VP_THREAD_ANNOTATION(scoped_lockable)
#define VP_GUARDED_BY(x) VP_THREAD_ANNOTATION(guarded_by(x))
#define VP_REQUIRES(...) VP_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define VP_ACQUIRE(...) VP_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define VP_RELEASE(...) VP_THREAD_ANNOTATION(release_capability(__VA_ARGS__))

namespace vp {

// A std::mutex the analysis knows.
class VP_CAPABILITY("mutex") Mutex {
 public:
  void lock() VP_ACQUIRE() { mutex_.lock(); }
  void unlock() VP_RELEASE() { mutex_.unlock(); }

 private:
  friend class MutexLock;
  std::mutex mutex_;
};

// Holds a Mutex for its scope; Wait gives it up while it waits on a condition.
class VP_SCOPED_CAPABILITY MutexLock {
 public:
  explicit MutexLock(Mutex& mutex) VP_ACQUIRE(mutex) : lock_(mutex.mutex_) {}
  ~MutexLock() VP_RELEASE() {}
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;
  // Waits for a notification of `condition`; the mutex is held again on return.
  void Wait(std::condition_variable& condition) { condition.wait(lock_); }

 private:
  std::unique_lock<std::mutex> lock_;
};

}  // namespace vp
