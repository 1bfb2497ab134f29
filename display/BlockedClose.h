// A close request for a window that Qt drops unseen: while a modal dialog
// (a message at the end of a command) blocks the window, the window
// system's close never reaches the window's closeEvent. On X the request
// is seen here first and handed to a callback, which can close the window
// once the dialog and the command are done. Elsewhere nothing is seen.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>
#include <functional>

class BlockedCloseWatch : public QAbstractNativeEventFilter {
 public:
  // Installs itself on the application; blocked is called for every close
  // request of window that arrives while a modal window blocks it.
  BlockedCloseWatch(QWidget* window, std::function<void()> blocked);
  ~BlockedCloseWatch() override;
  BlockedCloseWatch(const BlockedCloseWatch&) = delete;
  BlockedCloseWatch& operator=(const BlockedCloseWatch&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  QPointer<QWidget> window_;
  std::function<void()> blocked_;
  uint32_t protocols_ = 0;  // the X atoms of the close message, 0 until known
  uint32_t deleteWindow_ = 0;
};
