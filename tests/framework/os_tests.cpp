/*
 * Exercises the operating system layer: mutexes with timeouts, threads, file locks between
 * processes and dynamic libraries. Lock timeouts run on the simulated clock, so waiting two
 * seconds takes no real time, while the thread and file tests use the real system.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <future>

#include "framework/mutex.h"
#include "framework/os.h"
#include "framework/thread.h"
#include "platform/files.h"
#include "tests/support/hosted.h"

using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

using Os = Hosted;

TEST_F(Os, AHeldMutexTimesOutButItsCopyIsFree) {
  Start();
  Mutex mutex;
  // The first number is the timeout in seconds and the second the caller's line. A timeout of zero
  // fails even on a free mutex.
  EXPECT_THROW(mutex.Lock(0, 1), std::runtime_error);
  {
    MutexLock held(mutex, 1, 2);
    EXPECT_THAT([&] { mutex.Lock(2, 3, "file.cpp"); },
                ThrowsMessage<std::runtime_error>("Mutex Locking ErrorFile: file.cpp   Line: 3"));
    EXPECT_EQ(server->clock.ElapsedMs(), 2000);

    // The copy starts unlocked, although its source is held at this point.
    Mutex copy(mutex);
    EXPECT_NO_THROW(MutexLock(copy, 1, 4));
    held.Unlock();
    // Locked without a guard. If the guard's destructor unlocked again, the Lock after the block
    // would succeed.
    mutex.Lock(1, 5);
  }
  EXPECT_THROW(mutex.Lock(1, 6), std::runtime_error) << "the guard must not unlock twice";
  mutex.Unlock();
}

TEST_F(Os, ThreadedManagerRunsOneJoinableThread) {
  pthread_t ranOn = GetThreadID();
  const auto manager = ThreadPhoManager::Create([](void* id) -> void* {
    *static_cast<pthread_t*>(id) = GetThreadID();
    throw std::runtime_error("this must not end the process");
  });
  EXPECT_FALSE(manager->Cancel());
  manager->SetAttr(ThreadPhoManager::Detached, false);
  EXPECT_TRUE(manager->Execute(&ranOn));
  // The first thread has not been waited for, so a second start is refused even if that thread has
  // already ended.
  EXPECT_FALSE(manager->Execute(&ranOn));
  manager->WaitForCompletion();
  EXPECT_NE(ranOn, GetThreadID());
  EXPECT_EQ(manager->GetState(), ThreadPhoManager::Idle);

  EXPECT_FALSE(ThreadPhoManager::Create(nullptr)->Execute(nullptr));
}

TEST_F(Os, ThreadedCancelEndsAThreadThatIsNotDone) {
  struct Endless : Thread {
    void run() override {
      // The loop has no other point at which a cancel could take effect.
      for (;;) pthread_testcancel();
    }
  } thread;
  thread.start();
  thread.cancel();
  thread.wait();
  EXPECT_FALSE(thread.IsDone());
}

TEST_F(Os, ALockedFileIsLockedForOtherProcesses) {
  WriteFile("file", "content");
  const FileDescriptor file = FileDescriptor::Open("file", O_RDWR);
  const auto isFreeElsewhere = [&] {
    const pid_t child = fork();
    // The lock belongs to the process, so its owner would see the file as free. The child inherits
    // the descriptor but not the lock, and exits with 1 if the file is free.
    if (child == 0) _exit(lockf(file.Get(), F_TEST, 0) == 0);
    int status = 0;
    waitpid(child, &status, 0);
    return WEXITSTATUS(status) == 1;
  };
  EXPECT_EQ(lockfile(file.Get()), 0);
  EXPECT_FALSE(isFreeElsewhere());
  EXPECT_EQ(unlockfile(file.Get()), 0);
  EXPECT_TRUE(isFreeElsewhere());
  EXPECT_EQ(lockfile(-1), -1);
}

TEST_F(Os, LibrariesAreLoadedAndNamed) {
  void* library = OpenDynamicLib("libm.so.6");
  ASSERT_NE(library, DLIB_NONE);
  EXPECT_NE(GetFnAddress(library, "cos"), nullptr);
  EXPECT_EQ(CloseDynamicLib(library), 0);
  // The name must reach the trace as it stands and not be read as a format.
  EXPECT_THAT(TraceOf([] { EXPECT_EQ(OpenDynamicLib("lib%n.so"), DLIB_NONE); }), HasSubstr("lib%n.so"));

  // The directory part also contains "lib" and ".so", so it has to be dropped before the name is
  // cut.
  EXPECT_EQ(GetLibName("/lib.so/libname.so.2"), "name");
  EXPECT_EQ(GetLibName("plain"), "plain");
}

}  // namespace
