// The window's language: English texts for every caption, menu, hint,
// dialog and message under an English locale, the Japanese texts unchanged
// under Japanese, and the choice between them from the user's languages.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <functional>

#include "AppFixture.h"
#include "AppSetup.h"
#include "PropertyUnit.h"

namespace {

// The table's marks stay marks in every language (the help page explains
// them); every other Japanese character is an untranslated text.
bool HasJapanese(const QString& text) {
  static const QString marks = QString::fromUtf8("○×小大Ｃ古新時");
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (marks.contains(c)) continue;
    if ((u >= 0x3000 && u <= 0x30ff) || (u >= 0x3400 && u <= 0x9fff) || (u >= 0xff00 && u <= 0xffef)) return true;
  }
  return false;
}

void AddViewTexts(QAbstractItemView* view, QStringList& texts) {
  const QAbstractItemModel* model = view->model();
  if (!model) return;
  for (int column = 0; column < model->columnCount(); ++column)
    texts << model->headerData(column, Qt::Horizontal).toString();
  // The rows shown, and the children of the first ones (tree nodes).
  std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& parent, int depth) {
    for (int row = 0; row < std::min(model->rowCount(parent), 50); ++row) {
      for (int column = 0; column < model->columnCount(parent); ++column) {
        const QModelIndex index = model->index(row, column, parent);
        texts << index.data().toString() << index.data(Qt::ToolTipRole).toString();
      }
      if (depth < 4) walk(model->index(row, 0, parent), depth + 1);
    }
  };
  walk(QModelIndex(), 0);
}

// Every text the window and its dialogs show or speak.
QStringList ShownTexts(QWidget* root) {
  QStringList texts;
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  for (QWidget* w : widgets) {
    texts << w->windowTitle() << w->toolTip() << w->statusTip() << w->accessibleName() << w->accessibleDescription();
    if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
    if (auto* group = qobject_cast<QGroupBox*>(w)) texts << group->title();
    if (auto* menu = qobject_cast<QMenu*>(w)) texts << menu->title();
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) AddViewTexts(view, texts);
  }
  for (QAction* action : root->findChildren<QAction*>())
    texts << action->text() << action->toolTip() << action->statusTip();
  texts.removeAll(QString());
  return texts;
}

// The main window under the given user's languages, installed before the
// forms are made as the program does at start-up.
class WindowLanguageTest : public AppFixture {
 protected:
  void SetUp() override {
    english = InstallWindowLanguage(Languages());
    AppFixture::SetUp();
  }
  void TearDown() override {
    AppFixture::TearDown();
    RemoveWindowLanguage();
  }
  virtual QStringList Languages() const { return {QStringLiteral("en-US")}; }

  // Two lists compared, duplicates found below, both property dialogs shown
  // and the Help menu's dialogs opened: most of the window's texts are set.
  void WalkTheWindow() {
    MakeList(kUp, MakeTree("up"));
    work.CreateFile("down/five.txt", "55555", 1600000000);
    MakeList(kDown, MakeTree("down"));
    ASSERT_EQ(q().CmdCompare(), CommandResult::kDone);
    for (int i = 0; i < 1000 && q().IsLocked(); ++i) QTest::qWait(10);
    EXPECT_EQ(q().CmdFindDuplicates(kDown, DuplicateSearch::kSizeCrc), CommandResult::kDone);
    for (int i = 0; i < 1000 && q().IsLocked(); ++i) QTest::qWait(10);
    Click(kUp, Folder(kUp, {QStringLiteral("A")}));
    EXPECT_EQ(q().CmdProperties(kUp), CommandResult::kDone);
    EXPECT_EQ(q().CmdProperties(kDown), CommandResult::kDone);
    Ui<QAction>("MenuMean")->trigger();
    Ui<QAction>("MenuAbout")->trigger();
    // A message with the system's reason: a list file that is not there.
    q().CmdDropFile(work.Path("missing.lft"));
  }

  QStringList Untranslated(const QStringList& texts) {
    QStringList found;
    for (const QString& text : texts) {
      if (HasJapanese(text)) found << text;
    }
    return found;
  }

  bool english = false;
};

TEST_F(WindowLanguageTest, EveryShownTextIsEnglish) {
  EXPECT_TRUE(english);
  EXPECT_TRUE(QtText::SpeaksEnglish());
  WalkTheWindow();
  QStringList texts = ShownTexts(main.get());
  texts += messages();
  for (const auto& shown : hook->shown) texts << shown.text;
  EXPECT_TRUE(texts.contains(QStringLiteral("&Compare")));
  EXPECT_TRUE(texts.contains(QStringLiteral("List: up"))) << texts.join(u'|').toStdString();
  EXPECT_TRUE(messages().join(u'|').contains(QStringLiteral(" does not exist. (")))
      << messages().join(u'|').toStdString();
  const QStringList untranslated = Untranslated(texts);
  EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join(QStringLiteral("\n")).toStdString();
  // Qt's own standard buttons speak English too.
  QMessageBox box(QMessageBox::Question, QStringLiteral("Quorvane"), QStringLiteral("?"),
                  QMessageBox::Yes | QMessageBox::No);
  EXPECT_FALSE(HasJapanese(box.button(QMessageBox::Yes)->text()));
}

// Messages composed from pieces and system reasons are English as well.
TEST_F(WindowLanguageTest, MessagesAndSystemReasonsAreEnglish) {
  FileFailure refused;
  refused.kind = FailureKind::kSystem;
  refused.error = EACCES;
  for (const QString& text : {QtText::SystemReason(ENOSPC), QtText::FailureReason(refused)})
    EXPECT_FALSE(HasJapanese(text)) << text.toStdString();
  q().CmdCompare();
  q().CmdProperties(kUp);
  ASSERT_FALSE(messages().isEmpty());
  EXPECT_TRUE(Untranslated(messages()).isEmpty()) << messages().join(u'|').toStdString();
}

class JapaneseWindowTest : public WindowLanguageTest {
 protected:
  QStringList Languages() const override { return {QStringLiteral("ja-JP"), QStringLiteral("en-US")}; }
};

// Under Japanese the window shows its source texts byte for byte: the same
// as with no catalog at all, and Qt's own buttons in Japanese.
TEST_F(JapaneseWindowTest, TextsAreTheSourceTextsUnchanged) {
  EXPECT_FALSE(english);
  EXPECT_FALSE(QtText::SpeaksEnglish());
  WalkTheWindow();
  const QStringList japanese = ShownTexts(main.get());
  const QStringList japaneseMessages = messages();
  EXPECT_TRUE(japanese.contains(U8("比較(&C)")));

  RemoveWindowLanguage();
  Start({});
  WalkTheWindow();
  EXPECT_EQ(ShownTexts(main.get()), japanese);
  EXPECT_EQ(messages(), japaneseMessages);
  EXPECT_EQ(QtText::SystemReason(ENOSPC), U8("空き領域がありません"));

  InstallWindowLanguage(Languages());
  QMessageBox box(QMessageBox::Question, QStringLiteral("Quorvane"), QStringLiteral("?"),
                  QMessageBox::Yes | QMessageBox::No);
  EXPECT_TRUE(box.button(QMessageBox::Yes)->text().contains(U8("はい")));
}

TEST(WindowLanguageChoiceTest, FirstOfJapaneseOrEnglishWinsAndOthersSpeakEnglish) {
  const struct {
    QStringList languages;
    bool japanese;
  } cases[] = {
      {{QStringLiteral("ja-JP")}, true},
      {{QStringLiteral("ja")}, true},
      {{QStringLiteral("en-GB"), QStringLiteral("ja-JP")}, false},
      {{QStringLiteral("fr-FR"), QStringLiteral("ja")}, true},  // no French: the next one the program speaks
      {{QStringLiteral("fr-FR")}, false},
      {{QStringLiteral("C")}, false},
      {{}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.languages.join(u',').toStdString());
    EXPECT_EQ(PrefersJapanese(c.languages), c.japanese);
  }
}

}  // namespace
