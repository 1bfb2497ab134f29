// The legend as a real widget.
#include "MeanUnit.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <vector>

#include <gtest/gtest.h>

#include "QtTestText.h"
#include "TreeImages.h"

namespace {

// For each row, the label text, the image index and the image pixels are checked, the pixels
// against the tree image drawn at the same size; OK closes the box as accepted.
TEST(MeanUnitTest, EightRowsWithTheirImagesAndTexts) {
  TMeanBox box;
  EXPECT_EQ(box.windowTitle(), QStringLiteral("記号の意味"));
  struct Row {
    int image;
    const char* text;
  };
  // The array is sized by kRows, so a table with more entries than kRows would not compile.
  const Row rows[TMeanBox::kRows] = {
      {0, "リストファイルを読み込んだ"},
      {8, "フォルダからリストファイルを作成した"},
      {18, "比較した結果、このフォルダより下は完全に一致する"},
      {20, "比較した結果、このフォルダより下に一致しないファイルが存在する"},
      {22, "重複しているファイル（名前＋サイズ＋ＣＲＣ）は、このフォルダより下には存在しない"},
      {24, "重複しているファイル（名前＋サイズ＋ＣＲＣ）が、このフォルダより下に存在する"},
      {26, "重複しているファイル（サイズ＋ＣＲＣ）は、このフォルダより下には存在しない"},
      {28, "重複しているファイル（サイズ＋ＣＲＣ）が、このフォルダより下に存在する"},
  };
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  std::vector<QImage> images;
  for (int i = 0; i < TMeanBox::kRows; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(box.Label[i]->text(), QString::fromUtf8(rows[i].text));
    EXPECT_EQ(TMeanBox::RowImageIndex(i), rows[i].image);
    // Both images are converted to ARGB32 so that a difference in pixel format alone cannot fail
    // the comparison.
    const QImage shown = box.Image[i]->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    // The shown size is divided by the device pixel ratio to ask for the same logical size, so the
    // two images match pixel for pixel on high-density screens.
    const QImage expected = TreeImage(rows[i].image)
                                .pixmap(shown.size() / shown.devicePixelRatio())
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shown, expected);
    // Each row's image must differ from the images of every earlier row.
    for (const QImage& other : images) EXPECT_NE(shown, other);
    images.push_back(shown);
    EXPECT_EQ(box.Image[i]->size(), QSize(20, 20));
    // Every text fits on its row.
    EXPECT_GE(box.Label[i]->width(), box.Label[i]->sizeHint().width());
  }
  QTest::mouseClick(box.OKBtn, Qt::LeftButton);
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(box.result(), QDialog::Accepted);
}

}  // namespace
