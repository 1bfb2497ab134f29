/*
 * Builds the property dialog's widgets in code: a list-name row, a wrapping folder row, ten framed
 * statistic rows, and at the bottom the sync radio group beside OK. MakeLabel gives every label
 * the same pixel font and black plain text. The radio button ids equal the Sync values, which
 * ItemIndex and SetItemIndex read and write directly.
 */
#include "PropertyUnit.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ElidedLabel.h"
#include "QtText.h"

namespace {

// Texts from the list (name, folder, statistics) never widen the dialog: a
// long one shows shortened, whole in the tool tip.
QLabel* MakeLabel(QWidget* parent, const QString& text, int pixelSize, bool bold = false, bool elide = false) {
  // Texts from the list get an ElidedLabel; captions get a plain QLabel.
  QLabel* label = elide ? new ElidedLabel(parent) : new QLabel(parent);
  label->setText(text);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  // Black while enabled; a disabled statistics row keeps the greyed text
  // of the style, so rows without a count stand back.
  QPalette palette = label->palette();
  // Only the Active and Inactive groups are set, so the Disabled group keeps the style's grey.
  palette.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
  label->setPalette(palette);
  // PlainText shows a name such as "<b>x" literally instead of reading it as rich text.
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

TFormProperty::TFormProperty(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Quorvane"));
  setModal(false);
  resize(246, 346);

  // Rows touch as designed (ten statistic rows of 20 pixels), so that the
  // dialog keeps its designed height.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->setSpacing(0);

  auto* nameRow = new QHBoxLayout;
  QLabel* nameCaption = MakeLabel(this, QtText::U8("リスト名："), 16);
  // Both captions are 80 pixels wide, so the two value columns line up.
  nameCaption->setFixedWidth(80);
  nameCaption->setAlignment(Qt::AlignCenter);
  Label1 = MakeLabel(this, QString(), 16, false, true);
  Label1->setObjectName(QStringLiteral("Label1"));
  nameRow->addWidget(nameCaption);
  nameRow->addWidget(Label1, 1);
  layout->addLayout(nameRow);

  auto* folderRow = new QHBoxLayout;
  QLabel* folderCaption = MakeLabel(this, QtText::U8("フォルダ名："), 16);
  folderCaption->setFixedWidth(80);
  folderCaption->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  Label2 = MakeLabel(this, QString(), 16);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setWordWrap(true);
  // The folder wraps within a fixed 36-pixel height instead of widening the dialog. Lines past
  // that height are cut off; the caller puts the whole text in the tool tip.
  Label2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  Label2->setFixedHeight(36);
  Label2->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  folderRow->addWidget(folderCaption);
  folderRow->addWidget(Label2, 1);
  layout->addLayout(folderRow);

  // Row 0 has an empty, centred caption and serves as a heading, and row 9 is bold. Fill's setText
  // later replaces each caption with the statistics text.
  static const char* const kCaptions[10] = {"", "○：", "時：", "新：", "古：", "Ｃ：", "大：", "小：", "×：", "計："};
  for (int i = 0; i < 10; ++i) {
    Label_[i] = MakeLabel(this, QtText::U8(kCaptions[i]), 16, i == 9, true);
    Label_[i]->setObjectName(QStringLiteral("Label_%1").arg(i));
    Label_[i]->setFrameShape(QFrame::Panel);
    Label_[i]->setFrameShadow(QFrame::Sunken);
    Label_[i]->setFixedHeight(20);
    if (i == 0) Label_[i]->setAlignment(Qt::AlignCenter);
    layout->addWidget(Label_[i]);
  }
  // The stretch takes any height beyond the rows, so the rows stay together at the top.
  layout->addStretch(1);

  auto* bottom = new QHBoxLayout;
  RadioGroup = new QGroupBox(QtText::U8("同期"), this);
  RadioGroup->setObjectName(QStringLiteral("RadioGroup"));
  auto* radios = new QVBoxLayout(RadioGroup);
  radios->setContentsMargins(4, 2, 4, 2);
  radios->setSpacing(0);
  RadioButtons = new QButtonGroup(this);
  static const char* const kChoices[3] = {"上のツリーと同期", "下のツリーと同期", "同期しない"};
  for (int i = 0; i < 3; ++i) {
    auto* radio = new QRadioButton(QtText::U8(kChoices[i]), RadioGroup);
    // The ids 0, 1 and 2 follow the order of kChoices, matching kSyncUp, kSyncDown and kSyncNone.
    // No button starts checked.
    RadioButtons->addButton(radio, i);
    radios->addWidget(radio);
  }
  BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  bottom->addWidget(RadioGroup, 1);
  bottom->addWidget(BitBtn1, 0, Qt::AlignBottom);
  layout->addLayout(bottom);

  // idClicked comes only from the user, never from SetItemIndex.
  connect(RadioButtons, &QButtonGroup::idClicked, this, &TFormProperty::syncClicked);
  // OK only hides the dialog; the object stays for the next Show.
  connect(BitBtn1, &QPushButton::clicked, this, &QWidget::hide);
}

// Returns -1 while no button is checked.
int TFormProperty::ItemIndex() const {
  return RadioButtons->checkedId();
}

// An id with no button, such as 3 or -1, is ignored, and the current choice stays.
void TFormProperty::SetItemIndex(int choice) {
  QAbstractButton* button = RadioButtons->button(choice);
  if (button) button->setChecked(true);
}
