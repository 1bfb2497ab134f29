/*
 * On X11 through XCB, looks up the two atoms of the close message once. It then checks every
 * native event for such a client message aimed at the watched window while another modal window is
 * active, and calls the callback. The filter never consumes an event. Without XCB it only installs
 * and removes itself.
 */
#include "BlockedClose.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <utility>

#if QUORVANE_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace {

#if QUORVANE_HAVE_XCB
uint32_t AtomOf(xcb_connection_t* connection, const char* name, uint16_t length) {
  // With only_if_exists set, an atom the server does not know is not created and comes back as 0,
  // which leaves the filter inactive.
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, length, name), nullptr);
  if (!reply) return 0;
  const uint32_t atom = reply->atom;
  // XCB allocates the reply; the caller frees it.
  free(reply);
  return atom;
}
#endif

}  // namespace

BlockedCloseWatch::BlockedCloseWatch(QWidget* window, std::function<void()> blocked)
    : window_(window), blocked_(std::move(blocked)) {
#if QUORVANE_HAVE_XCB
  if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr) {
      static const char kProtocols[] = "WM_PROTOCOLS";
      static const char kDelete[] = "WM_DELETE_WINDOW";
      // sizeof minus one drops the terminating null from the length.
      protocols_ = AtomOf(connection, kProtocols, sizeof kProtocols - 1);
      deleteWindow_ = AtomOf(connection, kDelete, sizeof kDelete - 1);
    }
  }
#endif
  QCoreApplication::instance()->installNativeEventFilter(this);
}

BlockedCloseWatch::~BlockedCloseWatch() {
  // The application may already be gone when the watch is destroyed.
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool BlockedCloseWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
#if QUORVANE_HAVE_XCB
  if (protocols_ == 0 || deleteWindow_ == 0 || !window_ || eventType != QByteArrayLiteral("xcb_generic_event_t"))
    return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The high bit of response_type marks an event sent by another client, as the close message is,
  // so it is masked off.
  if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
  const auto* client = static_cast<const xcb_client_message_event_t*>(message);
  if (client->format != 32 || client->type != protocols_ || client->data.data32[0] != deleteWindow_) return false;
  QWindow* modal = QGuiApplication::modalWindow();
  const QWindow* own = window_->windowHandle();
  // Only a close of the watched window counts, and only while a modal window other than its own is
  // active.
  if (own && client->window == static_cast<xcb_window_t>(own->winId()) && modal && modal != own && blocked_) blocked_();
#else
  (void)eventType;
  (void)message;
#endif
  return false;  // Qt goes on as always
}
