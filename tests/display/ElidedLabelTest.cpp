// The label that shortens what does not fit: at a character boundary with an
// ellipsis, and a chosen part of the text first.
#include <QFontMetrics>

#include <gtest/gtest.h>

#include "ElidedLabel.h"

namespace {

// With ElideRight, a text that fits is shown whole. At two thirds of its width, the label shows a
// prefix that ends in U+2026 and fits contentsRect, while text() still returns the whole text.
TEST(ElidedLabelTest, LongTextIsCutAtACharacterAndEndsInAnEllipsis) {
  ElidedLabel label;
  label.SetElideMode(Qt::ElideRight);
  const QString text = QString::fromUtf8("\"upper\"と全比較；一致数：1215/1220/1220");
  label.setText(text);
  // At twice the text's advance the whole text fits.
  label.resize(QFontMetrics(label.font()).horizontalAdvance(text) * 2, 20);
  EXPECT_EQ(label.ShownText(), text);
  label.resize(QFontMetrics(label.font()).horizontalAdvance(text) * 2 / 3, 20);
  const QString shown = label.ShownText();
  ASSERT_TRUE(shown.endsWith(QChar(0x2026)));
  // chopped(1) drops the ellipsis. What is left must be a prefix of the text.
  EXPECT_TRUE(text.startsWith(shown.chopped(1)));
  EXPECT_LE(QFontMetrics(label.font()).horizontalAdvance(shown), label.contentsRect().width());
  EXPECT_EQ(label.text(), text);  // a click still shows the whole text
}

TEST(ElidedLabelTest, TheShrinkablePartGivesWayFirstSoTheCountsStayVisible) {
  ElidedLabel label;
  label.SetElideMode(Qt::ElideRight);
  const QString name = QString::fromUtf8("作業_控え_とても長いリストの名前");
  const QString counts = QString::fromUtf8("\"と全比較；一致数：1215/1220/1220");
  const QString text = QStringLiteral("\"") + name + counts;
  label.setText(text);
  // The part starts at 1, just after the opening quote, and covers exactly the name.
  label.SetShrinkablePart(1, name.size());
  const QFontMetrics metrics(label.font());
  // The width is the whole text's advance minus half the name's. Cutting the name alone makes the
  // line fit, so the counts stay whole.
  label.resize(metrics.horizontalAdvance(text) - metrics.horizontalAdvance(name) / 2, 20);
  const QString shown = label.ShownText();
  EXPECT_TRUE(shown.endsWith(counts)) << shown.toStdString();
  // The name is cut inside itself: its first two characters are still shown.
  EXPECT_TRUE(shown.startsWith(QStringLiteral("\"") + name.left(2)));
  EXPECT_TRUE(shown.contains(QChar(0x2026)));
  EXPECT_LE(metrics.horizontalAdvance(shown), label.contentsRect().width());

  // Narrower than the rest alone: the whole line is cut from the right.
  label.resize(metrics.horizontalAdvance(counts) / 2, 20);
  EXPECT_TRUE(label.ShownText().endsWith(QChar(0x2026)));
  EXPECT_LE(metrics.horizontalAdvance(label.ShownText()), label.contentsRect().width());

  // A new text forgets the part: it is cut from the right as before.
  label.resize(metrics.horizontalAdvance(text) - metrics.horizontalAdvance(name) / 2, 20);
  // The width stays the same, but setText forgets the shrinkable part, so the cut moves to the
  // line's right end.
  label.setText(text + QStringLiteral(" "));
  EXPECT_TRUE(label.ShownText().endsWith(QChar(0x2026)));
}

TEST(ElidedLabelTest, AWholeTailIsNeverShortenedAndKeepsTheLabelWideEnough) {
  ElidedLabel label;
  label.SetElideMode(Qt::ElideRight);
  const QString name = QString::fromUtf8("作業_控え_とても長いリストの名前");
  const QString counts = QStringLiteral("992000/1000000/1000000");
  const QString text = QStringLiteral("\"") + name + QString::fromUtf8("\"と全比較；一致数：") + counts;
  label.setText(text);
  label.SetShrinkablePart(1, name.size());
  // The last counts.size() characters are never shortened.
  label.SetWholeTail(counts.size());
  const QFontMetrics metrics(label.font());
  // The whole tail raises the minimum size hint to at least the tail's advance.
  EXPECT_GE(label.minimumSizeHint().width(), metrics.horizontalAdvance(counts));
  // The three widths shrink down to the minimum size hint. At each one the counts stay whole and
  // an ellipsis is shown.
  for (const int width : {metrics.horizontalAdvance(text) * 2 / 3, metrics.horizontalAdvance(counts) + 30,
                          label.minimumSizeHint().width()}) {
    SCOPED_TRACE(width);
    label.resize(width, 20);
    const QString shown = label.ShownText();
    EXPECT_TRUE(shown.endsWith(counts)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    EXPECT_LE(metrics.horizontalAdvance(shown), label.contentsRect().width());
  }
  // A new text forgets the tail.
  label.setText(text + QStringLiteral(" "));
  // With the tail forgotten, the minimum size hint width falls back to 0.
  EXPECT_EQ(label.minimumSizeHint().width(), 0);
}

// With no elide mode set, a path loses its middle: the prefix label and the file name both stay.
TEST(ElidedLabelTest, APathLosesItsMiddleAndKeepsItsFileName) {
  ElidedLabel label;
  const QString text = QString::fromUtf8("読込元：/home/user/長いフォルダ/もっと長いフォルダ/さらに/リスト.lft");
  label.setText(text);
  label.resize(QFontMetrics(label.font()).horizontalAdvance(text) / 2, 20);
  const QString shown = label.ShownText();
  EXPECT_TRUE(shown.startsWith(QString::fromUtf8("読込元："))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QString::fromUtf8("リスト.lft"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QChar(0x2026)));
}

}  // namespace
