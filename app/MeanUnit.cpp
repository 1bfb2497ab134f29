/*
 * Builds the legend dialog: a grid of eight rows, each pairing a tree image with its explanation,
 * and an OK button below that accepts the dialog. The kRowsOfLegend table is the single source for
 * both the image and the text of every row. The constructor fills the grid from it, and
 * RowImageIndex reads the same table back. ShowModal runs the dialog through UiSeam.
 */
#include "MeanUnit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "QtText.h"
#include "TreeImages.h"
#include "UiSeam.h"

namespace {

struct Row {
  int image;
  const char* text;
};

// The array length is TMeanBox::kRows, so the table cannot hold more rows than the Image and Label
// arrays that the constructor fills by index.
constexpr std::array<Row, TMeanBox::kRows> kRowsOfLegend = {{
    {treeimage::kRootFile, "リストファイルを読み込んだ"},
    {treeimage::kRootFolder, "フォルダからリストファイルを作成した"},
    {treeimage::kFolderAllMatch, "比較した結果、このフォルダより下は完全に一致する"},
    {treeimage::kFolderMismatch, "比較した結果、このフォルダより下に一致しないファイルが存在する"},
    {treeimage::kFolderNoDup3, "重複しているファイル（名前＋サイズ＋ＣＲＣ）は、このフォルダより下には存在しない"},
    {treeimage::kFolderDup3, "重複しているファイル（名前＋サイズ＋ＣＲＣ）が、このフォルダより下に存在する"},
    {treeimage::kFolderNoDup2, "重複しているファイル（サイズ＋ＣＲＣ）は、このフォルダより下には存在しない"},
    {treeimage::kFolderDup2, "重複しているファイル（サイズ＋ＣＲＣ）が、このフォルダより下に存在する"},
}};

constexpr int kRowHeight = 20;
constexpr int kImageSize = 20;  // the 16 x 16 images, stretched
constexpr int kDialogWidth = 472;

}  // namespace

TMeanBox::TMeanBox(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QtText::U8("記号の意味"));
  // Clears only the context-help title-bar button and keeps every other flag the dialog already
  // had.
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  auto* rows = new QGridLayout;
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setHorizontalSpacing(4);
  rows->setVerticalSpacing(0);
  // Only the text column stretches, so the image column stays at its fixed 20 pixels.
  rows->setColumnStretch(1, 1);
  for (int i = 0; i < kRows; ++i) {
    Image[i] = new QLabel;
    Image[i]->setObjectName(QStringLiteral("Image%1").arg(i + 1));
    Image[i]->setFixedSize(kImageSize, kImageSize);
    Image[i]->setPixmap(TreeImage(kRowsOfLegend[i].image).pixmap(QSize(16, 16)));
    // Scaled contents stretch the 16 x 16 pixmap to fill the 20 x 20 label.
    Image[i]->setScaledContents(true);
    Label[i] = new QLabel(QtText::U8(kRowsOfLegend[i].text));
    Label[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    Label[i]->setAlignment(Qt::AlignCenter);
    Label[i]->setMinimumHeight(kRowHeight);
    // 472 - 20 - 12 = 440 pixels, so an image plus its label, with spacing and margins, comes to
    // about the designed dialog width.
    Label[i]->setMinimumWidth(kDialogWidth - kImageSize - 12);
    rows->addWidget(Image[i], i, 0);
    rows->addWidget(Label[i], i, 1);
  }

  OKBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"));
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setFixedSize(75, 25);
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 6);
  layout->addLayout(rows);
  layout->addSpacing(6);
  layout->addWidget(OKBtn, 0, Qt::AlignHCenter);
  // A fixed-size constraint makes the dialog take its layout's size hint and stops the user from
  // resizing it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

int TMeanBox::ShowModal() {
  return UiSeam::ExecModal(this);
}

int TMeanBox::RowImageIndex(int i) {
  // An index outside 0 .. kRows-1 yields -1; for example, i = 8 gives -1 rather than reading past
  // the table.
  return i >= 0 && i < kRows ? kRowsOfLegend[i].image : -1;
}
