/*
 * Puts two sunken text panels into the window's status bar and gives each a setter that repaints
 * it and a getter that reads its text back. The panels and this object are all children of the
 * bar, so the bar's destruction takes them along.
 */
#include "StatusPanels.h"

#include <QLabel>
#include <QStatusBar>

StatusPanels::StatusPanels(QStatusBar* bar)
    : QObject(bar), statusBar(bar), panel0(new QLabel(bar)), panel1(new QLabel(bar)) {
  setObjectName(QStringLiteral("StatusPanels"));
  panel0->setObjectName(QStringLiteral("StatusPanel0"));
  panel1->setObjectName(QStringLiteral("StatusPanel1"));
  panel0->setMinimumWidth(130);
  panel1->setMinimumWidth(50);
  for (QLabel* panel : {panel0, panel1}) {
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    // Plain text keeps a path or label that contains markup characters from being rendered as rich
    // text.
    panel->setTextFormat(Qt::PlainText);
  }
  // Permanent widgets survive the hint texts that menus put into the bar.
  bar->addPermanentWidget(panel0, 0);
  bar->addPermanentWidget(panel1, 1);
}

void StatusPanels::ShowStatus(const QString& text) {
  panel0->setText(text);
  panel0->repaint();
}

void StatusPanels::ShowInfo(const QString& text) {
  panel1->setText(text);
  panel1->repaint();
}

QString StatusPanels::StatusText() const {
  return panel0->text();
}

QString StatusPanels::InfoText() const {
  return panel1->text();
}
