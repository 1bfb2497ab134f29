#include "BackgroundWork.h"

#include <QEventLoop>
#include <chrono>
#include <stdexcept>
#include <utility>

#include "CommandLock.h"
#include "UiSeam.h"

// The progress callback the job gets, on the worker thread. The engine
// calls it per directory entry or per block: far more often than a screen
// can show, so an event goes on only when its phase is new or 10 ms have
// passed, and the last one held back goes when the job ends; a stop request
// is answered at every call.
class BackgroundWork::Relay {
 public:
  Relay(BackgroundWork& work, std::function<void(const ProgressEvent&)> testGate)
      : work_(work), testGate_(std::move(testGate)) {}

  int operator()(const ProgressEvent& event) {
    const auto now = std::chrono::steady_clock::now();
    held_.phase = event.phase;
    held_.done = event.done;
    held_.total = event.total;
    held_.path.assign(event.path);
    holding_ = true;
    if (!posted_ || event.phase != phase_ || now >= next_) {
      posted_ = true;
      phase_ = event.phase;
      next_ = now + std::chrono::milliseconds(10);
      Flush();
    }
    if (testGate_) testGate_(event);
    return work_.stop_.load(std::memory_order_relaxed) ? 1 : 0;
  }

  // Sends the newest event if it was held back.
  void Flush() {
    if (!holding_) return;
    holding_ = false;
    work_.Post(held_);
  }

 private:
  BackgroundWork& work_;
  std::function<void(const ProgressEvent&)> testGate_;
  bool posted_ = false;
  ProgressPhase phase_ = ProgressPhase::kReadList;
  std::chrono::steady_clock::time_point next_;
  WorkProgress held_;
  bool holding_ = false;
};

BackgroundWork::BackgroundWork(CommandLock& lock, QObject* parent) : QObject(parent), lock_(lock) {}

BackgroundWork::~BackgroundWork() {
  Cancel();
}

void BackgroundWork::Cancel() {
  if (!worker_.joinable()) return;
  stop_.store(true);
  worker_.join();
  finish_ = nullptr;
  failure_ = nullptr;
  lock_.Give();
}

void BackgroundWork::Start(Job job, Finish finish) {
  if (Running()) throw std::logic_error("BackgroundWork::Start: a job is running");
  stop_.store(false);
  finish_ = std::move(finish);
  result_ = Counted::Of(0);
  failure_ = nullptr;
  lock_.Take();
  const uint64_t generation = ++generation_;
  worker_ = std::thread([this, generation, job = std::move(job), gate = UiSeam::WorkerProgressHook()] {
    Relay relay(*this, gate);
    const Progress progress = [&relay](const ProgressEvent& event) { return relay(event); };
    try {
      result_ = job(progress);
    } catch (...) {
      failure_ = std::current_exception();
    }
    relay.Flush();
    QMetaObject::invokeMethod(
        this, [this, generation] { OnWorkerDone(generation); }, Qt::QueuedConnection);
  });
  if (!UiSeam::WaitsForWork()) return;
  QEventLoop loop;
  connect(this, &BackgroundWork::ended, &loop, &QEventLoop::quit);
  if (Running()) loop.exec();
}

void BackgroundWork::Post(const WorkProgress& progress) {
  bool wake = false;
  {
    std::lock_guard<std::mutex> guard(progressMutex_);
    latest_ = progress;
    wake = !deliveryDue_;
    deliveryDue_ = true;
  }
  if (wake) QMetaObject::invokeMethod(this, &BackgroundWork::Deliver, Qt::QueuedConnection);
}

void BackgroundWork::Deliver() {
  WorkProgress progress;
  {
    std::lock_guard<std::mutex> guard(progressMutex_);
    progress = latest_;
    deliveryDue_ = false;
  }
  // A report that arrives after the job's end belongs to no job any more.
  if (Running()) emit progressed(progress);
}

void BackgroundWork::OnWorkerDone(uint64_t generation) {
  // The end of a cancelled job comes after its cancel.
  if (generation != generation_ || !worker_.joinable()) return;
  worker_.join();
  Finish finish = std::move(finish_);
  finish_ = nullptr;
  const Counted result = result_;
  std::exception_ptr failure = std::exchange(failure_, nullptr);
  lock_.Give();
  if (finish) finish(result, failure);
  emit ended();
}
