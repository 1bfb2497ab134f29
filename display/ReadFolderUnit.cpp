#include "ReadFolderUnit.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

TFormReadFolder::TFormReadFolder(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(QStringLiteral("Quorvane"));
  setModal(false);
  setFixedSize(291, 122);

  Label = new QLabel(this);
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

  BitBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QString::fromUtf8("中止"), this);
  BitBtn->setObjectName(QStringLiteral("BitBtn"));
  BitBtn->setGeometry(108, 96, 75, 25);
  connect(BitBtn, &QPushButton::clicked, this, &TFormReadFolder::abortRequested);
}

void TFormReadFolder::StepIt() {
  ProgressBar->setValue(std::min(ProgressBar->maximum(), ProgressBar->value() + step));
}

void TFormReadFolder::closeEvent(QCloseEvent* event) {
  // Only the end of the work hides the dialog (it calls hide(), not close()).
  event->ignore();
}

void TFormReadFolder::reject() {}
