// The property dialog as a real widget.
#include "PropertyUnit.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include "ElidedLabel.h"
#include "QtTestText.h"

namespace {

TEST(PropertyUnitTest, ALongListNameKeepsTheDesignedSize) {
  TFormProperty form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const QSize designed = form.size();
  // This is the size the form opens with, and the long texts set below must not change it.
  EXPECT_EQ(designed, QSize(246, 346));
  const QString name =
      QStringLiteral("とても長いリストの名前_") + QString(60, QLatin1Char('x')) + QStringLiteral("_終");
  const QString folder = QStringLiteral("/data/") + QString(80, QLatin1Char('f')) + QStringLiteral("/");
  // As the collection fills it.
  form.Label1->setText(name);
  form.Label1->setToolTip(name);
  form.Label2->setText(folder);
  form.Label_[0]->setText(name);
  QApplication::processEvents();
  EXPECT_EQ(form.size(), designed);
  // Label1 is an ElidedLabel. It keeps the start and end of the name around an ellipsis, the tool
  // tip keeps the whole name, and the label's right edge stays inside the form.
  const QString shown = static_cast<ElidedLabel*>(form.Label1)->ShownText();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("とても")));
  EXPECT_TRUE(shown.endsWith(QStringLiteral("_終")));
  EXPECT_TRUE(shown.contains(QStringLiteral("…")));
  EXPECT_EQ(form.Label1->toolTip(), name);
  EXPECT_LE(form.Label1->geometry().right(), form.width());
}

}  // namespace
