// The one guard against a second command. A locked command holds it from
// its start until its last step, the background work it started included;
// the work itself holds it too, so that the collection's own callers are
// turned away while a list is being written on the worker thread.
#pragma once

class CommandLock {
 public:
  // True while a holder runs: commands that read or change lists wait.
  bool Busy() const { return holders_ > 0; }
  // True while the lock is held and the close question has not taken it
  // away (what the status viewer shows as formLocked).
  bool Locked() const { return holders_ > 0 && !released_; }

  void Take() { ++holders_; }
  void Give() {
    if (holders_ > 0 && --holders_ == 0) released_ = false;
  }
  // The user agreed to end the program although a command runs: the
  // command still ends first, but the close no longer waits for consent.
  void Release() { released_ = holders_ > 0; }

 private:
  int holders_ = 0;
  bool released_ = false;
};
