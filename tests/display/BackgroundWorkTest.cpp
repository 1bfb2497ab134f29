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
#include "DisplayFixture.h"
#include "ResultCodes.h"
#include "UiSeam.h"
#include "WorkGate.h"

namespace {

// Reports kScan progress until asked to stop, then answers kStopped.
int32_t UntilStopped(const Progress& progress) {
  for (int64_t i = 0;; ++i) {
    if (Report(progress, ProgressPhase::kScan, i, 0) != 0) return RcValue(Rc::kStopped);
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
  int result = 0;
  work.Start(
      [&](const Progress& progress) {
        jobOnScreenThread = QThread::currentThread() == screen;
        released.wait();
        Report(progress, ProgressPhase::kCrc, 10, 100, "a\\b.txt");
        return 7;
      },
      [&](int32_t r, std::exception_ptr failure) {
        finishedOnScreen = QThread::currentThread() == screen && !failure;
        result = r;
      });
  // The call returned while the job waits: the window is held by nothing
  // but the lock, and events go on.
  EXPECT_TRUE(work.Running());
  EXPECT_TRUE(lock.Busy());
  EXPECT_THROW(work.Start([](const Progress&) { return 0; }, nullptr), std::logic_error);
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
  EXPECT_EQ(result, 7);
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
  int result = 0;
  AtFirstProgress(hook, ProgressPhase::kScan, [&] { work.RequestStop(); });
  work.Start(UntilStopped, [&](int32_t r, std::exception_ptr) { result = r; });
  EXPECT_EQ(result, RcValue(Rc::kStopped));

  // The next job starts without the old request.
  hook.onWorkerProgress = nullptr;
  std::exception_ptr failure;
  work.Start(
      [](const Progress& progress) -> int32_t {
        if (Report(progress, ProgressPhase::kCompare, 1, 1) != 0) return RcValue(Rc::kStopped);
        throw std::runtime_error("job failed");
      },
      [&](int32_t, std::exception_ptr f) { failure = f; });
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
    work.Start(UntilStopped, [&](int32_t, std::exception_ptr) { finished = true; });
    EXPECT_TRUE(lock.Busy());
  }
  QCoreApplication::processEvents();
  EXPECT_FALSE(finished);
  EXPECT_FALSE(lock.Busy());

  // Cancelled and started again: the old job's end, still queued, neither
  // ends the new job nor runs the old finishing step.
  BackgroundWork work(lock);
  work.Start(UntilStopped, [&](int32_t, std::exception_ptr) { finished = true; });
  work.Cancel();
  EXPECT_FALSE(lock.Busy());
  hook.waitForWork = true;
  int result = 0;
  work.Start([](const Progress&) { return 3; }, [&](int32_t r, std::exception_ptr) { result = r; });
  EXPECT_EQ(result, 3);
  QCoreApplication::processEvents();
  EXPECT_FALSE(finished);
  EXPECT_FALSE(work.Running());
}

// The collection's long operations: the tables keep what they showed while
// the worker writes the lists, and a stopped comparison leaves the
// collection usable.
using CollectionWorkTest = DisplayFixture;

TEST_F(CollectionWorkTest, TablesAreFrozenWhileACompareRunsAndShowItsMarksAfter) {
  Load(1, "upper", {{"", "a", ".txt", 1, 10, 1}, {"", "b", ".txt", 1, 10, 1}});
  Load(2, "lower", {{"", "a", ".txt", 1, 10, 1}});
  Click(1, collection->mylf[0]->GetTreeNode(1));  // the base folder's files
  const int markColumn = FileTableModel::kMark - 1;  // folder mode has no folder column
  const QString before = Cell(*paneUp, 1, markColumn);  // not compared yet
  ASSERT_NE(before, U8("×"));
  bool frozenMeanwhile = false;
  QString markMeanwhile = QStringLiteral("unread");
  AtFirstProgress(seam, ProgressPhase::kCompare, [&] {
    frozenMeanwhile = paneUp->Model()->Frozen() && paneDown->Model()->Frozen();
    markMeanwhile = Cell(*paneUp, 1, markColumn);
  });
  ASSERT_EQ(collection->CompareLists(), Rc::kOk);
  EXPECT_TRUE(frozenMeanwhile);
  EXPECT_EQ(markMeanwhile, before);
  EXPECT_FALSE(paneUp->Model()->Frozen());
  EXPECT_EQ(Cell(*paneUp, 1, markColumn), U8("×"));
}

TEST_F(CollectionWorkTest, AStoppedCompareLeavesTheCollectionUsable) {
  Load(1, "upper", {{"", "a", ".txt", 1, 10, 1}, {"", "b", ".txt", 1, 10, 1}});
  Load(2, "lower", {{"", "a", ".txt", 1, 10, 1}});
  Click(1, collection->mylf[0]->GetTreeNode(1));  // the base folder's files
  AtFirstProgress(seam, ProgressPhase::kCompare, [&] { collection->work.RequestStop(); });
  EXPECT_EQ(collection->CompareLists(), Rc::kReported);
  EXPECT_NE(paneUp->currentLF->Compared, CompareState::kCompared);
  EXPECT_FALSE(collection->IsBusy());
  EXPECT_FALSE(paneUp->Model()->Frozen());
  seam.onWorkerProgress = nullptr;
  EXPECT_EQ(collection->CompareLists(), Rc::kOk);
  EXPECT_EQ(paneUp->currentLF->Compared, CompareState::kCompared);
  EXPECT_EQ(Cell(*paneUp, 1, FileTableModel::kMark - 1), U8("×"));
}

}  // namespace
