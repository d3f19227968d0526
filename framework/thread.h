#pragma once

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

// Runs one function on one thread. It must outlive that thread: see WaitUntilGone.
class ThreadPhoManager {
 public:
  using Function = void* (*)(void*);
  enum State { Idle = 0, Started = 1, Running = 2 };
  static constexpr int AllClear = 0;
  static constexpr int Detached = 1;

  static std::unique_ptr<ThreadPhoManager> Create(Function function);
  virtual ~ThreadPhoManager() = default;

  // False when the thread cannot be created, or when this manager has had its thread.
  bool Execute(void* functionArgument);
  bool Cancel();
  // Joins a thread that is not detached.
  void WaitForCompletion();
  // Waits until the thread, detached or not, has made its last use of this manager and of the argument.
  void WaitUntilGone();

  int GetState() const { return state; }
  bool GetAttr(int bits) const { return (attributes & bits) != 0; }
  void SetAttr(int bits, bool set) { attributes = set ? attributes | bits : attributes & ~bits; }

 protected:
  explicit ThreadPhoManager(Function function) : function(function) {}

  virtual bool StartThread(void* functionArgument) = 0;
  virtual bool CancelThread() = 0;
  virtual int WaitForThreadCompletion() = 0;
  virtual void ThreadExitEvent(void* /*result*/) {}

  // What the operating system runs.
  static void* PhoWrapper(void* manager);

  Function function;
  void* argument = nullptr;

 private:
  void SetState(State next);

  std::atomic<int> state = Idle;
  int attributes = Detached;
  // Held for each change of state, so that Cancel never aims at a thread that has ended.
  std::mutex mutex;
  std::condition_variable gone;
  bool hadThread = false;
  bool hasThread = false;
};

class ThreadPhoManagerLinux : public ThreadPhoManager {
 public:
  explicit ThreadPhoManagerLinux(Function function) : ThreadPhoManager(function) {}
  ~ThreadPhoManagerLinux() override;

 private:
  bool StartThread(void* functionArgument) override;
  bool CancelThread() override { return pthread_cancel(thread) == 0; }
  int WaitForThreadCompletion() override;
  void ThreadExitEvent(void* result) override { pthread_exit(result); }

  pthread_t thread{};
  bool joinable = false;
};

// An object whose run() executes on a detached thread. Its owner calls wait() before destroying it.
class Thread {
 public:
  virtual void run() = 0;
  virtual ~Thread() = default;

  // Starts the thread; a second call does nothing.
  void start();
  void cancel();
  void wait();
  void go();
  // True once run() has returned. It stays false when run() threw or was canceled.
  bool IsDone() const { return done; }

 private:
  std::atomic<bool> done = false;
  std::unique_ptr<ThreadPhoManager> manager;
};

inline pthread_t GetThreadID() { return pthread_self(); }
