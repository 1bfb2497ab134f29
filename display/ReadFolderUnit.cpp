#include "ReadFolderUnit.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "ElidedLabel.h"
#include "QtText.h"

#if QUORVANE_HAVE_XCB
#include <xcb/xcb.h>
#endif

TFormReadFolder::TFormReadFolder(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(QStringLiteral("Quorvane"));
  setModal(false);
  setFixedSize(291, 122);

  Label = new ElidedLabel(this);
  Label->setObjectName(QStringLiteral("Label"));
  Label->setGeometry(0, 0, 291, 71);
  Label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label->setTextFormat(Qt::PlainText);
  QFont font = Label->font();
  font.setPixelSize(15);
  font.setBold(true);
  Label->setFont(font);
  QPalette palette = Label->palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  Label->setPalette(palette);

  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->setGeometry(8, 72, 273, 15);
  ProgressBar->setRange(0, 100);
  ProgressBar->setValue(0);
  ProgressBar->setTextVisible(false);

  BitBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QtText::U8("中止"), this);
  BitBtn->setObjectName(QStringLiteral("BitBtn"));
  BitBtn->setGeometry(108, 96, 75, 25);
  connect(BitBtn, &QPushButton::clicked, this, &TFormReadFolder::abortRequested);
}

void TFormReadFolder::StepIt() {
  ProgressBar->setValue(std::min(ProgressBar->maximum(), ProgressBar->value() + step));
}

void TFormReadFolder::ShowProgress(const ProgressView& view) {
  if (!isVisible()) ProgressBar->setValue(0);
  Label->setText(view.text);
  ProgressBar->setVisible(view.percent >= 0);
  while (view.percent > ProgressBar->value() && ProgressBar->value() < ProgressBar->maximum()) StepIt();
  show();
}

void TFormReadFolder::closeEvent(QCloseEvent* event) {
  // Only the end of the work hides the dialog (it calls hide(), not close()).
  event->ignore();
}

void TFormReadFolder::reject() {}

void TFormReadFolder::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The window system window exists only now, and Qt writes its own title
  // bar hints when it maps it: ours follow once it is visible.
  if (watchingWindow || !windowHandle()) return;
  watchingWindow = true;
  connect(windowHandle(), &QWindow::visibleChanged, this, [this](bool visible) {
    if (visible) RemoveTitleBarButtons();
  });
}

// Qt asks an X window manager for every title bar function when a window
// wants none of the buttons (it reads "no functions" as "all of them"), so
// the dialog would get minimise, maximise and close. The hints are written
// here as designed: a title and a border that can be moved, no buttons.
void TFormReadFolder::RemoveTitleBarButtons() {
#if QUORVANE_HAVE_XCB
  if (QGuiApplication::platformName() != QStringLiteral("xcb") || !windowHandle()) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return;
  static const char kName[] = "_MOTIF_WM_HINTS";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
  if (!atom) return;
  constexpr uint32_t kFunctions = 1, kDecorations = 2;  // which fields hold
  constexpr uint32_t kFuncMove = 4;
  constexpr uint32_t kDecorBorder = 2, kDecorTitle = 8;
  const uint32_t hints[5] = {kFunctions | kDecorations, kFuncMove, kDecorBorder | kDecorTitle, 0, 0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(windowHandle()->winId()), atom->atom,
                      atom->atom, 32, 5, hints);
  xcb_flush(connection);
  free(atom);
#endif
}
