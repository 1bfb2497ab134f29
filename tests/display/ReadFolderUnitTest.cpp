// The progress dialog of a list being made from a folder, as a real widget.
#include "ReadFolderUnit.h"

#include <QSize>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include "QtTestText.h"

namespace {

TEST(ReadFolderUnitTest, NoTitleBarButtonsAndALongFolderLineKeepsItsStart) {
  TFormReadFolder form;
  const Qt::WindowFlags flags = form.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  // Only the title hint is set, together with CustomizeWindowHint, so the close, minimize,
  // maximize and help buttons are all absent.
  for (const Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                      Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint}) {
    EXPECT_FALSE(flags.testFlag(button)) << button;
  }
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // The form ignores close() while it is shown and stays visible; the test ends it with hide().
  form.close();
  EXPECT_TRUE(form.isVisible());

  const QString folder = QStringLiteral("/home/user/写真/2024年/旅行の記録/とても長いフォルダの名前/最後のフォルダ");
  const QString text = QStringLiteral("CRC読み込み中\n読込元：") + folder + QStringLiteral("\n総ファイル数：12\n1k/2k");
  form.Label->setText(text);
  // Setting a long text must not resize the form.
  EXPECT_EQ(form.size(), QSize(291, 122));
  // Each line is elided on its own. The folder line keeps its start and its last folder around an
  // ellipsis and fits the label's content width, while the first and last lines pass unchanged.
  const QStringList shown = form.Label->ShownText().split(QLatin1Char('\n'));
  ASSERT_EQ(shown.size(), 4);
  EXPECT_EQ(shown[0], QStringLiteral("CRC読み込み中"));
  EXPECT_TRUE(shown[1].startsWith(QStringLiteral("読込元：/home")));
  EXPECT_TRUE(shown[1].endsWith(QStringLiteral("最後のフォルダ")));
  EXPECT_TRUE(shown[1].contains(QStringLiteral("…")));
  EXPECT_LE(form.Label->fontMetrics().horizontalAdvance(shown[1]), form.Label->contentsRect().width());
  EXPECT_EQ(shown[3], QStringLiteral("1k/2k"));
  form.hide();
}

}  // namespace
