// Holds the window's worker thread at a progress call until the screen
// thread has done something: the worker waits, the screen thread (in the
// local event loop of a started command) runs the action, then the worker
// goes on. A stop request or a second command then meets running work
// every time, however fast the work would be.
#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <atomic>
#include <functional>
#include <future>
#include <memory>

#include "Progress.h"
#include "UiSeam.h"

// At the first progress call of phase, runs action on the screen thread
// while the worker waits. Set it before the command starts.
inline void AtFirstProgress(UiSeam::TestHook& hook, ProgressPhase phase, std::function<void()> action) {
  auto first = std::make_shared<std::atomic<bool>>(true);
  hook.onWorkerProgress = [first, phase, action](const ProgressEvent& event) {
    if (event.phase != phase || !first->exchange(false)) return;
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> ran = done->get_future();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [action, done] {
          action();
          done->set_value();
        },
        Qt::QueuedConnection);
    ran.wait();
  };
}
