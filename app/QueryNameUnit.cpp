/*
 * Builds the name dialog's fixed layout by hand and maps its two buttons, Escape and the close box
 * onto the numbered result codes the caller expects. ShowModal puts the cursor in the edit field
 * with the whole text selected before handing the dialog to the screen layer's modal seam.
 */
#include "QueryNameUnit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "QtText.h"
#include "UiSeam.h"

TFormQueryName::TFormQueryName(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Quorvane"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setFixedSize(262, 122);

  Label = new QLabel(this);
  Label->setObjectName(QStringLiteral("Label"));
  Label->setGeometry(0, 0, 262, 41);
  Label->setAlignment(Qt::AlignCenter);
  Label->setWordWrap(true);
  QFont labelFont = Label->font();
  labelFont.setPixelSize(13);
  Label->setFont(labelFont);

  Edit = new QLineEdit(this);
  Edit->setObjectName(QStringLiteral("Edit"));
  Edit->setGeometry(16, 52, 233, 24);
  // QLineEdit truncates setText to the maximum length as well as limiting typing, which is how
  // SetText cuts a longer name at 30 characters.
  Edit->setMaxLength(MaxNameLength);
  QFont editFont = Edit->font();
  editFont.setPixelSize(16);
  Edit->setFont(editFont);

  OKBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setGeometry(40, 88, 75, 25);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QtText::U8("キャンセル"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setGeometry(152, 88, 75, 25);

  connect(OKBtn, &QPushButton::clicked, this, &TFormQueryName::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &TFormQueryName::reject);
}

int TFormQueryName::ShowModal() {
  Edit->setFocus();
  // With everything selected, typing replaces the proposed name at once.
  Edit->selectAll();
  return UiSeam::ExecModal(this);
}

// done() with the numbered codes instead of QDialog::Accepted, so callers compare against
// ResultOK.
void TFormQueryName::accept() {
  done(ResultOK);
}

// QDialog routes Escape and the close box through reject, so both give ResultCancel like the
// cancel button.
void TFormQueryName::reject() {
  done(ResultCancel);
}

void TFormQueryName::SetPrompt(const QString& text) {
  Label->setText(text);
}

void TFormQueryName::SetText(const QString& text) {
  Edit->setText(text);
}

QString TFormQueryName::Text() const {
  return Edit->text();
}
