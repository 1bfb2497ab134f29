// Runs one long engine operation at a time on a worker thread, so that the
// screen thread keeps drawing and answering while a list is read, made,
// compared or searched. The operation reports through the progress event;
// the reports reach the screen thread as queued signals (at most one every
// few milliseconds), and so does the end, where the caller's finishing step
// runs. A stop request is an atomic flag the progress callback answers.
//
// While a UiSeam::TestHook asks for it, Start waits (in a local event loop)
// until the finishing step has run, so that tests drive the flows as plain
// calls.
#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "Progress.h"
#include "ResultCodes.h"

class CommandLock;

// A progress event as the screen thread receives it. Whatever the worker
// wrote before the event was reported is visible to the screen thread with
// it (the hand-over goes through a mutex).
struct WorkProgress {
  ProgressPhase phase = ProgressPhase::kReadList;
  int64_t done = 0;
  int64_t total = 0;
  std::string path;  // the event's path bytes
};

class BackgroundWork : public QObject {
  Q_OBJECT

 public:
  // Runs on the worker thread; returns its result: a count, or the code it
  // failed with.
  using Job = std::function<Counted(const Progress&)>;
  // Runs on the screen thread with the job's result, or with the exception
  // the job threw.
  using Finish = std::function<void(Counted result, std::exception_ptr failure)>;

  // lock is held from Start until the finishing step has run.
  explicit BackgroundWork(CommandLock& lock, QObject* parent = nullptr);
  // Cancels a running job.
  ~BackgroundWork() override;

  bool Running() const { return worker_.joinable(); }
  // Starts job; one job at a time (a second start while one runs throws).
  void Start(Job job, Finish finish);
  // Asks the running job to stop: its next progress call answers nonzero.
  void RequestStop() { stop_.store(true); }
  // Asks a running job to stop and waits for it; its finishing step does
  // not run. For an owner that goes away with the data the job works on.
  void Cancel();

 signals:
  // On the screen thread: the newest progress of the running job.
  void progressed(const WorkProgress& progress);
  // On the screen thread, after a job's finishing step has run.
  void ended();

 private:
  class Relay;
  // Worker side: keeps the newest event and wakes the screen thread once.
  void Post(const WorkProgress& progress);
  // Screen side.
  void Deliver();
  void OnWorkerDone(uint64_t generation);

  CommandLock& lock_;
  // A std::thread rather than a QThread: its start and join are what the
  // thread sanitizer sees as ordering the lists' hand-over.
  std::thread worker_;
  std::atomic<bool> stop_{false};
  uint64_t generation_ = 0;  // of the job started last (screen thread only)
  Finish finish_;
  // Written by the worker before it ends, read after the join.
  Counted result_ = Counted::Of(0);
  std::exception_ptr failure_;

  std::mutex progressMutex_;
  WorkProgress latest_;       // guarded by progressMutex_
  bool deliveryDue_ = false;  // guarded by progressMutex_: a delivery is queued
};
