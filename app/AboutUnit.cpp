/*
 * Builds the about dialog: a painted picture strip and five centred text lines inside a sunken
 * frame, with an OK button below that accepts the dialog. StripPicture paints the strip once into
 * a pixmap and uses DrawFolder for each folder shape. CreditLabel gives each text line its size,
 * weight, underline and colour. The dialog's layout fixes it to the size its contents need.
 */
#include "AboutUnit.h"

#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "QtText.h"
#include "UiSeam.h"

namespace {

// The strip's size in pixels. The title is drawn in a rectangle that starts at x 90 and is 277 -
// 96 = 181 wide, so it ends 6 pixels short of the right edge.
constexpr int kStripWidth = 277;
constexpr int kStripHeight = 32;

// One folder drawn as a tab and a body.
void DrawFolder(QPainter& p, qreal x, qreal y, const QColor& color) {
  // The outline starts at the tab's top-left: 7 pixels of tab top, a slope 2 right and 3 down,
  // then the 22 by 15 body below y + 7. closeSubpath draws the left side back up to the start.
  QPainterPath path;
  path.moveTo(x, y + 4);
  path.lineTo(x + 7, y + 4);
  path.lineTo(x + 9, y + 7);
  path.lineTo(x + 22, y + 7);
  path.lineTo(x + 22, y + 22);
  path.lineTo(x, y + 22);
  path.closeSubpath();
  p.setPen(QPen(color.darker(160), 1));
  p.setBrush(color);
  p.drawPath(path);
}

// The strip at the top: two folders being compared on a gradient.
QPixmap StripPicture() {
  QPixmap pixmap(kStripWidth, kStripHeight);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // The gradient runs across the full width, from dark blue at the left edge to teal at the right,
  // and the fill covers every pixel of the new pixmap.
  QLinearGradient gradient(0, 0, kStripWidth, 0);
  gradient.setColorAt(0, QColor(0, 0, 0x80));
  gradient.setColorAt(1, QColor(0, 0x80, 0x80));
  p.fillRect(pixmap.rect(), gradient);
  // Folders at x 12 and 56, each 22 wide, leave a gap from x 34 to 56. The two white lines from x
  // 40 to 50 form an equals sign in that gap.
  DrawFolder(p, 12, 4, QColor(0xf0, 0xc8, 0x40));
  DrawFolder(p, 56, 4, QColor(0xf0, 0xc8, 0x40));
  p.setPen(QPen(Qt::white, 2));
  p.drawLine(QPointF(40, 15), QPointF(50, 15));
  p.drawLine(QPointF(40, 20), QPointF(50, 20));
  QFont font = p.font();
  font.setPixelSize(14);
  font.setBold(true);
  p.setFont(font);
  // The pen is still the white one set for the lines, so the title is drawn in white.
  p.drawText(QRect(90, 0, kStripWidth - 96, kStripHeight), Qt::AlignVCenter | Qt::AlignLeft,
             QStringLiteral("Quorvane"));
  return pixmap;
}

// The colour goes into the palette's WindowText role, which QLabel paints its text with. The label
// has no parent until the constructor's layout takes it.
QLabel* CreditLabel(const QString& text, const QString& name, const QColor& color, bool bold, bool underline) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setPixelSize(16);
  font.setBold(bold);
  font.setUnderline(underline);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QtText::U8("ﾊﾞｰｼﾞｮﾝ情報"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setMinimumSize(282, 167);

  Panel1 = new QFrame;
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  ProgramIcon = new QLabel;
  ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
  ProgramIcon->setPixmap(StripPicture());
  ProgramIcon->setAlignment(Qt::AlignCenter);
  const QColor green(0, 0x80, 0);
  const QColor navy(0, 0, 0x80);
  ProductName = CreditLabel(QStringLiteral("Quorvane"), QStringLiteral("ProductName"), green, true, true);
  Version = CreditLabel(QStringLiteral("Version 3.11"), QStringLiteral("Version"), green, true, false);
  Copyright = CreditLabel(QtText::U8("フォルダの中身を比べる道具"), QStringLiteral("Copyright"), navy, false, false);
  Comments = CreditLabel(QtText::U8("リスト・比較・重複ファイル検索"), QStringLiteral("Comments"), navy, false, false);
  Comments2 = CreditLabel(QtText::U8("Linux デスクトップ版"), QStringLiteral("Comments2"), navy, false, false);

  auto* panelLayout = new QVBoxLayout(Panel1);
  panelLayout->setContentsMargins(2, 2, 2, 4);
  panelLayout->setSpacing(1);
  for (QWidget* w :
       {static_cast<QWidget*>(ProgramIcon), static_cast<QWidget*>(ProductName), static_cast<QWidget*>(Version),
        static_cast<QWidget*>(Copyright), static_cast<QWidget*>(Comments), static_cast<QWidget*>(Comments2)}) {
    panelLayout->addWidget(w);
  }

  OKButton = new QPushButton(QStringLiteral("OK"));
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  OKButton->setFixedSize(75, 25);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 6);
  layout->addWidget(Panel1);
  layout->addWidget(OKButton, 0, Qt::AlignHCenter);
  // With SetFixedSize the layout pins the dialog to its size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

int TAboutBox::ShowModal() {
  return UiSeam::ExecModal(this);
}
