// The about box as a real widget.
#include "AboutUnit.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "QtTestText.h"
#include "UiSeam.h"

namespace {

// The box is built but not shown, so its texts, fonts, colours and icon size are read straight
// from its labels before the modal flow below.
TEST(AboutUnitTest, ProductVersionAndCredits) {
  TAboutBox box;
  EXPECT_EQ(box.windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
  const QColor green(0, 0x80, 0);
  const QColor navy(0, 0, 0x80);
  EXPECT_EQ(box.ProductName->text(), QStringLiteral("Quorvane"));
  EXPECT_TRUE(box.ProductName->font().bold());
  EXPECT_TRUE(box.ProductName->font().underline());
  EXPECT_EQ(box.ProductName->palette().color(QPalette::WindowText), green);
  EXPECT_EQ(box.Version->text(), QStringLiteral("Version 3.11"));
  EXPECT_TRUE(box.Version->font().bold());
  EXPECT_EQ(box.Version->palette().color(QPalette::WindowText), green);
  // Each credit label must carry text in navy; the trace names the label that failed.
  for (const QLabel* credit : {box.Copyright, box.Comments, box.Comments2}) {
    SCOPED_TRACE(credit->objectName().toStdString());
    EXPECT_FALSE(credit->text().isEmpty());
    EXPECT_EQ(credit->palette().color(QPalette::WindowText), navy);
  }
  EXPECT_EQ(box.ProgramIcon->pixmap().size(), QSize(277, 32));

  // The hook takes over the modal loop: it shows the box, checks that OK is the default button and
  // presses Return, and its result is what ShowModal must return, with the box hidden afterwards.
  UiSeam::TestHook hook;
  hook.onModal = [&](QDialog*) {
    box.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_TRUE(box.OKButton->isDefault());
    QTest::keyClick(&box, Qt::Key_Return);
    return box.result();
  };
  EXPECT_EQ(box.ShowModal(), QDialog::Accepted);
  EXPECT_FALSE(box.isVisible());
}

}  // namespace
