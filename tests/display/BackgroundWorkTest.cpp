// The worker thread of the window's long operations: the job runs off the
// screen thread, its progress and its end arrive on the screen thread, the
// lock is held meanwhile, a stop request reaches the job, and a job still
// running when the runner goes is stopped and waited for.
#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "BackgroundWork.h"
#include "CommandLock.h"
#include "ResultCodes.h"
#include "UiSeam.h"
#include "WorkGate.h"

namespace {

// Reports kScan progress until asked to stop, then answers kStopped.
Counted UntilStopped(const Progress& progress) {
  for (int64_t i = 0;; ++i) {
    if (Report(progress, ProgressPhase::kScan, i, 0) != 0) return Rc::kStopped;
    std::this_thread::yield();
  }
}

TEST(BackgroundWorkTest, JobRunsOffTheScreenThreadAndEndsOnIt) {
  UiSeam::TestHook hook;
  hook.waitForWork = false;
  CommandLock lock;
  BackgroundWork work(lock);
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> jobOnScreenThread{true};
  QThread* screen = QThread::currentThread();
  std::vector<WorkProgress> seen;
  QObject::connect(&work, &BackgroundWork::progressed, [&](const WorkProgress& p) {
    EXPECT_EQ(QThread::currentThread(), screen);
    seen.push_back(p);
  });
  bool finishedOnScreen = false;
  Counted result = Counted::Of(0);
  work.Start(
      [&](const Progress& progress) -> Counted {
        jobOnScreenThread = QThread::currentThread() == screen;
        released.wait();
        Report(progress, ProgressPhase::kCrc, 10, 100, "a\\b.txt");
        return Counted::Of(7);
      },
      [&](Counted r, std::exception_ptr failure) {
        finishedOnScreen = QThread::currentThread() == screen && !failure;
        result = r;
      });
  // The call returned while the job waits: the window is held by nothing
  // but the lock, and events go on.
  EXPECT_TRUE(work.Running());
  EXPECT_TRUE(lock.Busy());
  EXPECT_THROW(work.Start([](const Progress&) { return Counted::Of(0); }, nullptr), std::logic_error);
  bool timerRan = false;
  QTimer::singleShot(0, [&] {
    timerRan = true;
    release.set_value();
  });
  QSignalSpy ended(&work, &BackgroundWork::ended);
  ASSERT_TRUE(ended.wait(10000));
  EXPECT_TRUE(timerRan);
  EXPECT_FALSE(jobOnScreenThread);
  EXPECT_TRUE(finishedOnScreen);
  EXPECT_EQ(result, Counted::Of(7));
  EXPECT_FALSE(work.Running());
  EXPECT_FALSE(lock.Busy());
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].phase, ProgressPhase::kCrc);
  EXPECT_EQ(seen[0].done, 10);
  EXPECT_EQ(seen[0].total, 100);
  EXPECT_EQ(seen[0].path, "a\\b.txt");
}

TEST(BackgroundWorkTest, StopRequestReachesTheJobAndAnExceptionItsEnd) {
  UiSeam::TestHook hook;  // waits for the work
  CommandLock lock;
  BackgroundWork work(lock);
  Counted result = Counted::Of(0);
  AtFirstProgress(hook, ProgressPhase::kScan, [&] { work.RequestStop(); });
  work.Start(UntilStopped, [&](Counted r, std::exception_ptr) { result = r; });
  EXPECT_EQ(result, Rc::kStopped);

  // The next job starts without the old request.
  hook.onWorkerProgress = nullptr;
  std::exception_ptr failure;
  work.Start(
      [](const Progress& progress) -> Counted {
        if (Report(progress, ProgressPhase::kCompare, 1, 1) != 0) return Rc::kStopped;
        throw std::runtime_error("job failed");
      },
      [&](Counted, std::exception_ptr f) { failure = f; });
  ASSERT_TRUE(failure);
  EXPECT_THROW(std::rethrow_exception(failure), std::runtime_error);
  EXPECT_FALSE(lock.Busy());
}

TEST(BackgroundWorkTest, GoingAwayCancelsARunningJobWithoutItsEnd) {
  UiSeam::TestHook hook;
  hook.waitForWork = false;
  CommandLock lock;
  bool finished = false;
  {
    BackgroundWork work(lock);
    work.Start(UntilStopped, [&](Counted, std::exception_ptr) { finished = true; });
    EXPECT_TRUE(lock.Busy());
  }
  QCoreApplication::processEvents();
  EXPECT_FALSE(finished);
  EXPECT_FALSE(lock.Busy());

  // Cancelled and started again: the old job's end, still queued, neither
  // ends the new job nor runs the old finishing step.
  BackgroundWork work(lock);
  work.Start(UntilStopped, [&](Counted, std::exception_ptr) { finished = true; });
  work.Cancel();
  EXPECT_FALSE(lock.Busy());
  hook.waitForWork = true;
  Counted result = Counted::Of(0);
  work.Start([](const Progress&) { return Counted::Of(3); }, [&](Counted r, std::exception_ptr) { result = r; });
  EXPECT_EQ(result, Counted::Of(3));
  QCoreApplication::processEvents();
  EXPECT_FALSE(finished);
  EXPECT_FALSE(work.Running());
}

}  // namespace
