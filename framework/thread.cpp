#include "framework/thread.h"

#include <cxxabi.h>

#include "framework/failures.h"
#include "framework/scope_exit.h"

namespace {

void* spawner(void* thread) {
  static_cast<Thread*>(thread)->go();
  return nullptr;
}

}  // namespace

std::unique_ptr<ThreadPhoManager> ThreadPhoManager::Create(Function function) {
  return std::make_unique<ThreadPhoManagerLinux>(function);
}

bool ThreadPhoManager::Execute(void* functionArgument) {
  const std::lock_guard lock(mutex);
  if (hadThread || !StartThread(functionArgument)) return false;
  hadThread = hasThread = true;
  state = Started;
  return true;
}

bool ThreadPhoManager::Cancel() {
  const std::lock_guard lock(mutex);
  if (state == Idle || !CancelThread()) return false;
  state = Idle;
  return true;
}

void ThreadPhoManager::WaitForCompletion() {
  if (!GetAttr(Detached)) WaitForThreadCompletion();
}

void ThreadPhoManager::WaitUntilGone() {
  std::unique_lock lock(mutex);
  gone.wait(lock, [this] { return !hasThread; });
}

void ThreadPhoManager::SetState(State next) {
  const std::lock_guard lock(mutex);
  state = next;
}

// The C library's cancellation is caught as a reference to no object, which the null check would report.
__attribute__((no_sanitize("null"))) void* ThreadPhoManager::PhoWrapper(void* manager) {
  auto& self = *static_cast<ThreadPhoManager*>(manager);
  // Both a cancellation and ThreadExitEvent leave by unwinding the stack.
  const ScopeExit announceEnd([&self] {
    const std::lock_guard lock(self.mutex);
    self.state = Idle;
    self.hasThread = false;
    self.gone.notify_all();
  });

  self.SetState(Running);
  void* result = nullptr;
  try {
    result = self.function(self.argument);
  } catch (const abi::__forced_unwind&) {
    throw;
  } catch (...) {
    TraceCurrentException();
  }
  self.SetState(Idle);
  self.ThreadExitEvent(result);
  return result;
}

ThreadPhoManagerLinux::~ThreadPhoManagerLinux() {
  if (joinable) pthread_detach(thread);
}

bool ThreadPhoManagerLinux::StartThread(void* functionArgument) {
  pthread_attr_t settings;
  if (!function || pthread_attr_init(&settings) != 0) return false;
  const ScopeExit release([&] { pthread_attr_destroy(&settings); });
  if (GetAttr(Detached) && pthread_attr_setdetachstate(&settings, PTHREAD_CREATE_DETACHED) != 0) return false;

  argument = functionArgument;
  if (pthread_create(&thread, &settings, PhoWrapper, static_cast<ThreadPhoManager*>(this)) != 0) return false;
  joinable = !GetAttr(Detached);
  return true;
}

int ThreadPhoManagerLinux::WaitForThreadCompletion() {
  return std::exchange(joinable, false) ? pthread_join(thread, nullptr) : 1;
}

void Thread::start() {
  if (!manager) manager = ThreadPhoManager::Create(spawner);
  manager->Execute(this);
}

void Thread::cancel() {
  if (manager) manager->Cancel();
}

void Thread::wait() {
  if (manager) manager->WaitUntilGone();
}

void Thread::go() {
  run();
  done = true;
}
