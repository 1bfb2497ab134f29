// The window's language: English texts for every caption, menu, hint,
// dialog and message under an English locale, the Japanese texts unchanged
// under Japanese, and the choice between them from the user's languages.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <functional>

#include "AboutUnit.h"
#include "AppFixture.h"
#include "AppSetup.h"
#include "ElidedLabel.h"
#include "MeanUnit.h"
#include "PropertyUnit.h"
#include "ReadFolderUnit.h"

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

// --- texts cut by their controls ------------------------------------------------------

// A text with its mnemonic marks taken out, as a control shows it.
QString Shown(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// The widest line of a text in a font.
int WidthOf(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  int width = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) width = std::max(width, metrics.horizontalAdvance(line));
  return width;
}

// The width a label paints its text in (QLabel's own insets; an
// ElidedLabel's are its margin and indent).
int LabelRoom(const QLabel* label) {
  int inset = label->margin();
  int room = label->contentsRect().width() - 2 * inset;
  int indent = label->indent();
  if (qobject_cast<const ElidedLabel*>(label)) return room - 2 * std::max(0, indent);
  if (indent < 0 && label->frameWidth() > 0) indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
  if (indent > 0 && (label->alignment() & (Qt::AlignLeft | Qt::AlignRight))) room -= indent;
  return room;
}

// A text of a control, the width it needs and the width the control gives it.
struct TextRoom {
  QString text;
  int needed = 0;
  int room = 0;
};

// The texts of one kind of control. A path starting with longPath (the
// test's folder) is measured as a short one: a long path is shortened by
// design, the caption before it is not.
using Measure = std::function<std::vector<TextRoom>(QWidget*, const QString& longPath)>;

std::vector<TextRoom> LabelText(QWidget* w, const QString& longPath) {
  auto* label = qobject_cast<QLabel*>(w);
  if (label->text().isEmpty() || label->wordWrap() || Qt::mightBeRichText(label->text())) return {};
  const QString measured = QString(label->text()).replace(longPath, QStringLiteral("/w/"));
  return {{label->text(), WidthOf(label->font(), measured), LabelRoom(label)}};
}

std::vector<TextRoom> PushButtonText(QWidget* w, const QString&) {
  auto* button = qobject_cast<QPushButton*>(w);
  if (button->text().isEmpty()) return {};
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  option.icon = button->icon();
  option.iconSize = button->iconSize();
  const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
  const int icon = option.icon.isNull() ? 0 : option.iconSize.width() + 4;
  return {{button->text(), icon + WidthOf(button->font(), Shown(button->text())), contents.width()}};
}

std::vector<TextRoom> CheckText(QWidget* w, const QString&) {
  auto* button = qobject_cast<QAbstractButton*>(w);
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  const bool radio = qobject_cast<QRadioButton*>(w);
  const QRect contents = button->style()->subElementRect(
      radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
  return {{button->text(), WidthOf(button->font(), Shown(button->text())), contents.width()}};
}

std::vector<TextRoom> GroupTitle(QWidget* w, const QString&) {
  auto* group = qobject_cast<QGroupBox*>(w);
  QStyleOptionGroupBox option;
  option.initFrom(group);
  option.text = group->title();
  option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
  return {{group->title(), title.left() + WidthOf(group->font(), Shown(group->title())), group->width()}};
}

// Every shown section of a header: its caption against the room the style
// leaves it (margins and the sort arrow taken off).
std::vector<TextRoom> HeaderCaptions(QWidget* w, const QString&) {
  auto* header = qobject_cast<QHeaderView*>(w);
  std::vector<TextRoom> captions;
  for (int section = 0; header->model() && section < header->count(); ++section) {
    if (header->isSectionHidden(section) || header->sectionSize(section) == 0) continue;
    QStyleOptionHeader option;
    option.initFrom(header);
    option.state |= QStyle::State_Horizontal;
    option.orientation = header->orientation();
    option.rect = QRect(0, 0, header->sectionSize(section), header->height());
    option.section = section;
    option.text = header->model()->headerData(section, header->orientation()).toString();
    option.textAlignment = header->defaultAlignment();
    if (header->isSortIndicatorShown() && header->sortIndicatorSection() == section)
      option.sortIndicator = header->sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                                : QStyleOptionHeader::SortUp;
    const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
    captions.push_back({option.text, WidthOf(header->font(), option.text), label.width()});
  }
  return captions;
}

// The texts of root's visible controls that the controls cut, each as
// "window control: "text" (needed > room)".
QStringList CutTexts(QWidget* root, const QString& longPath) {
  static const std::vector<std::pair<const QMetaObject*, Measure>> kMeasures = {
      {&QLabel::staticMetaObject, LabelText},       {&QPushButton::staticMetaObject, PushButtonText},
      {&QRadioButton::staticMetaObject, CheckText}, {&QCheckBox::staticMetaObject, CheckText},
      {&QGroupBox::staticMetaObject, GroupTitle},   {&QHeaderView::staticMetaObject, HeaderCaptions},
  };
  QStringList cut;
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  for (QWidget* w : widgets) {
    if (!w->isVisible() || w->window() != root) continue;
    for (const auto& [kind, measure] : kMeasures) {
      if (!kind->cast(w)) continue;
      for (const TextRoom& shown : measure(w, longPath)) {
        if (shown.needed > shown.room)
          cut << QStringLiteral("%1 %2: \"%3\" (%4 > %5)")
                     .arg(QString::fromLatin1(root->metaObject()->className()), w->objectName(), shown.text)
                     .arg(shown.needed)
                     .arg(shown.room);
      }
      break;
    }
  }
  return cut;
}

// The main window under the given user's languages, installed before the
// forms are made as the program does at start-up.
class WindowLanguageTest : public AppFixture {
 protected:
  void SetUp() override {
    english = InstallWindowLanguage(Languages());
    // The program's own font, which the widths are made for.
    savedFont_ = QApplication::font();
    SetApplicationFont();
    AppFixture::SetUp();
  }
  void TearDown() override {
    AppFixture::TearDown();
    QApplication::setFont(savedFont_);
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

  // The walk, with the progress dialog checked at every step it shows, and
  // the modal dialogs (the Help menu's, the open and the name dialog) shown
  // as they would be: the texts cut.
  QStringList CutTextsOfTheWalk() {
    const QString root = Q(work.Path(""));
    QStringList cut;
    TFormReadFolder* progress = main->Dialogs().formReadFolder;
    int shown = 0;
    const QMetaObject::Connection watch = QObject::connect(&lists(), &DisplayMyLF::progressShown, progress, [&] {
      ++shown;
      cut += CutTexts(progress, root);
    });
    WalkTheWindow();
    QObject::disconnect(watch);
    EXPECT_GT(shown, 0);
    const AppDialogs& dialogs = main->Dialogs();
    const std::vector<QWidget*> modals = {dialogs.aboutBox, dialogs.meanBox, dialogs.formOpen, dialogs.formQueryName};
    for (QWidget* modal : modals) modal->show();
    QApplication::processEvents();
    std::vector<QWidget*> windows = {main.get(), dialogs.formProperty1, dialogs.formProperty2};
    windows.insert(windows.end(), modals.begin(), modals.end());
    for (QWidget* top : windows) {
      EXPECT_TRUE(top->isVisible()) << top->metaObject()->className();
      cut += CutTexts(top, root);
    }
    return cut;
  }

  QStringList Untranslated(const QStringList& texts) {
    QStringList found;
    for (const QString& text : texts) {
      if (HasJapanese(text)) found << text;
    }
    return found;
  }

  bool english = false;

 private:
  QFont savedFont_;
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
// At the start-up size every caption, label, button and column header of
// the window, its property dialogs, the read-folder progress and the Help
// menu's dialogs shows its text whole.
TEST_F(WindowLanguageTest, EveryTextFitsItsControl) {
  const QStringList cut = CutTextsOfTheWalk();
  EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

TEST_F(WindowLanguageTest, MessagesAndSystemReasonsAreEnglish) {
  FileFailure refused;
  refused.kind = FailureKind::kSystem;
  refused.error = EACCES;
  for (const QString& text : {QtText::SystemReason(ENOSPC), QtText::FailureReason(refused)})
    EXPECT_FALSE(HasJapanese(text)) << text.toStdString();
  q().CmdCompare();
  q().CmdProperties(kUp);
  // A file too long for a record: the sentence, then the file on its own line.
  const std::string tooLong = std::string(200, 'd') + "/" + std::string(70, 'n') + ".txt";
  work.CreateFile("long/" + tooLong, "x");
  MakeList(kUp, work.Path("long"));
  ASSERT_FALSE(messages().isEmpty());
  EXPECT_EQ(messages().last(), Q(work.Path("long/")) +
                                   QStringLiteral(" holds a file whose folder, name and extension together exceed "
                                                  "260 bytes.\n") +
                                   Q(tooLong));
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

TEST_F(JapaneseWindowTest, EveryTextFitsItsControl) {
  const QStringList cut = CutTextsOfTheWalk();
  EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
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
