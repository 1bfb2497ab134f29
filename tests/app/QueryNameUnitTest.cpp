// The name dialog as a real widget, typed into by keys and by the input
// method.
#include "QueryNameUnit.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "QtTestText.h"
#include "UiSeam.h"

namespace {

// Japanese is typed through the input method: one committed character at a
// time.
void TypeThroughInputMethod(QWidget* widget, const QString& text) {
  // Sends each character as its own commit event straight to the widget without any key events, so
  // the length limit must hold for committed input too.
  for (const QChar c : text) {
    QInputMethodEvent event;
    event.setCommitString(QString(c));
    QApplication::sendEvent(widget, &event);
  }
}

// Typing 31 characters, by keys or through the input method, leaves only the first 30. The same
// form serves both cases, so the prompt and text are reset before each one.
TEST(QueryNameUnitTest, EditRefusesA31stCharacter) {
  UiSeam::TestHook hook;
  TFormQueryName form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Quorvane"));
  struct Case {
    const char* name;
    QString typed;
    bool inputMethod;
  };
  const Case cases[] = {
      {"ascii keys", QString(31, QLatin1Char('a')), false},
      {"japanese input method", QString(31, QChar(0x3042)), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.SetPrompt(QStringLiteral("名前？"));
    form.SetText(QString());
    // Stands in for the blocking modal loop: it shows the form, types, clicks OK and returns the
    // form's result.
    hook.onModal = [&](QDialog*) {
      form.show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
      if (c.inputMethod)
        TypeThroughInputMethod(form.Edit, c.typed);
      else
        QTest::keyClicks(form.Edit, c.typed);
      QTest::mouseClick(form.OKBtn, Qt::LeftButton);
      return form.result();
    };
    EXPECT_EQ(form.ShowModal(), TFormQueryName::ResultOK);
    EXPECT_EQ(form.Text(), c.typed.left(30));
    EXPECT_EQ(form.Label->text(), QStringLiteral("名前？"));
  }
  // SetText cuts a 40-character text to 30 as well, so the limit holds for text set by the program
  // too.
  form.SetText(QString(40, QLatin1Char('b')));
  EXPECT_EQ(form.Text().size(), 30);

  // Cancel is clicked without showing the form, and ShowModal returns ResultCancel.
  hook.onModal = [&](QDialog*) {
    QTest::mouseClick(form.CancelBtn, Qt::LeftButton);
    return form.result();
  };
  EXPECT_EQ(form.ShowModal(), TFormQueryName::ResultCancel);
}

}  // namespace
