// The main window as the user meets it: layout, menus with their captions,
// accelerators and shortcuts, hints, the status bar panels, label clicks,
// display sizes and the forms; the questions before the program ends.
#include <QAccessible>
#include <QCursor>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "AboutUnit.h"
#include "AppFixture.h"
#include "AppSetup.h"
#include "CodePage.h"
#include "DebugUnit.h"
#include "ElidedLabel.h"
#include "MeanUnit.h"
#include "PropertyUnit.h"
#include "ReadFolderUnit.h"
#include "StatusPanels.h"
#include "UnderlinedLabel.h"
#include "WorkGate.h"

namespace {

// Adds two lookups over the fixture's main window that the menu tests share.
class MainUnitTest : public AppFixture {
 protected:
  // The captions of a menu in order; separators as "-", hidden items in [].
  static QStringList Captions(const QMenu* menu) {
    // A hidden action is bracketed rather than left out, so a test tells an item that exists but
    // is hidden from one that is missing; for example a hidden item with text "x" gives "[x]".
    QStringList out;
    for (const QAction* a : menu->actions()) {
      if (a->isSeparator())
        out << QStringLiteral("-");
      else
        out << (a->isVisible() ? a->text() : QStringLiteral("[") + a->text() + QStringLiteral("]"));
    }
    return out;
  }
  // Finds the menu by object name; the result is null when no child has that name, which callers
  // assert against.
  QMenu* Menu(const char* name) { return main->findChild<QMenu*>(QString::fromLatin1(name)); }
};

// The list name is underlined below its underscores: "作業_控え" must not
// read "作業 控え". Both header labels keep their full height in the header.
TEST_F(MainUnitTest, ListNameRuleLeavesUnderscoresVisible) {
  // qobject_cast yields null when the label is not an UnderlinedLabel, so the assert keeps RuleRow
  // from being called through a null pointer.
  auto* label = qobject_cast<UnderlinedLabel*>(Ui<QLabel>("LabelUListName"));
  ASSERT_NE(label, nullptr);
  // The program's font (the fixture keeps Qt's default one).
  QFont font = main->font();
  // The pixel checks below depend on the glyphs, so the Japanese font at 12 pixels is set
  // explicitly, and processEvents lets the layout settle before any geometry is read.
  font.setFamilies({ChooseJapaneseFont()});
  font.setPixelSize(12);
  main->setFont(font);
  QApplication::processEvents();
  const QWidget* header = label->parentWidget();
  // The header stays 28 pixels high while both labels keep at least their hinted height; bottom()
  // is inclusive, so the last row inside the header is height - 1.
  EXPECT_EQ(header->height(), 28);
  EXPECT_GE(label->height(), label->sizeHint().height());
  EXPECT_LE(Ui<QLabel>("LabelUReadFrom")->geometry().bottom(), header->height() - 1);
  EXPECT_GE(Ui<QLabel>("LabelUReadFrom")->height(), Ui<QLabel>("LabelUReadFrom")->sizeHint().height());

  const QFontMetrics metrics(label->font());
  // Columns [left, right) cover exactly the underscore: left is the advance of the text before it,
  // and right adds the width of "_".
  const int left = metrics.horizontalAdvance(U8("リスト名：作業"));
  const int right = left + metrics.horizontalAdvance(QStringLiteral("_"));
  const int rule = label->RuleRow();
  // Dark pixels in rows [top, bottom) between the columns of the underscore.
  const auto darkUnderscore = [&](const QImage& image, int top, int bottom) {
    int dark = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return dark;
  };
  const auto picture = [&](const char* text) {
    label->setText(U8(text));
    return label->grab().toImage();
  };
  const QImage with = picture("リスト名：作業_控え");
  // The same text without the underscore must leave those columns blank above the rule, so any
  // dark pixels in the first picture come from the underscore and not from a neighbouring glyph.
  const QImage without = picture("リスト名：作業");  // nothing where the underscore was
  // Puts back the label's own caption after the two pictures.
  label->setText(U8("リスト名："));
  // Rows up to rule + 1 are read below, so the rule row must lie inside the grabbed image.
  ASSERT_LT(rule, with.height());
  EXPECT_GT(darkUnderscore(with, 0, rule - 1), 0) << "the underscore is drawn";
  EXPECT_EQ(darkUnderscore(without, 0, rule - 1), 0);
  // The row just above the rule must be empty: that blank row is what keeps the underscore from
  // merging into the rule.
  EXPECT_EQ(darkUnderscore(with, rule - 1, rule), 0) << "a blank row parts it from the rule";
  // Every column of the underscore is dark on the rule row, so the rule spans the full width of
  // the text there.
  EXPECT_EQ(darkUnderscore(with, rule, rule + 1), right - left) << "the rule runs under the text";
}

// The top-level titles keep their "&" accelerator markers, so the check covers the accelerators as
// well as the text.
TEST_F(MainUnitTest, MainMenuHasEveryItemInOrder) {
  const QList<QAction*> top = main->menuBar()->actions();
  QStringList titles;
  for (QAction* a : top) titles << a->text();
  EXPECT_EQ(titles, (QStringList{U8("ファイル(&F)"), U8("表示(&D)"), U8("比較(&C)"), U8("ヘルプ(&H)")}));

  // Each entry pairs a menu's object name with its captions in order; the trailing spaces in the
  // display-size captions are part of the expected text.
  const struct {
    const char* menu;
    QStringList captions;
  } cases[] = {
      {"MenuFile",
       {U8("リストファイル作成・読み込み（上）"), U8("リストファイル保存（上）"),
        U8("[比較結果も保存（上／テスト版）]"), U8("現在のツリーを下の窓に移動（上）"), U8("-"),
        U8("リストファイル作成・読み込み（下）"), U8("リストファイル保存（下）"),
        U8("[比較結果も保存（下／テスト版）]"), U8("現在のツリーを上の窓に移動（下）"), U8("-"),
        U8("ダイジェストファイル"), U8("-"), U8("終了(&X)")}},
      {"MenuDigest", {U8("作らない"), U8("xxh128"), U8("sha256")}},
      {"MenuDisplay",
       {U8("全ファイルを表示する（上）"), U8("全ファイルを表示する（下）"), U8("相違のみ表示"), U8("-"),
        U8("表示サイズ(小さめ) "), U8("表示サイズ(普通) "), U8("表示サイズ(大きめ) ")}},
      {"MenuCompare",
       {U8("上下でリストを比較"), U8("更新日時の2秒以内の違いを無視して比較"), U8("-"),
        U8("重複ファイル検索（ファイル名＋サイズ＋ＣＲＣ一致／上）"), U8("重複ファイル検索（サイズ＋ＣＲＣ一致／上）"),
        U8("重複ファイルをごみ箱へ移動（上）"), U8("重複ファイルをハードリンクに置き換え（上）"), U8("-"),
        U8("重複ファイル検索（ファイル名＋サイズ＋ＣＲＣ一致／下）"), U8("重複ファイル検索（サイズ＋ＣＲＣ一致／下）"),
        U8("重複ファイルをごみ箱へ移動（下）"), U8("重複ファイルをハードリンクに置き換え（下）")}},
      {"MenuHelp",
       {U8("ヘルプ(&H)"), U8("記号の意味(&M)"), U8("バージョン情報(&A)"), U8("[ShowStatus]"), U8("[テスト実行]")}},
      {"PopupMenuUpList",
       {U8("コピー（相対パス）"), U8("コピー（絶対パス）"), U8("別の重複ファイルにとぶ"), U8("-"), U8("ごみ箱へ移動"),
        U8("ハードリンクに置き換え")}},
      {"PopupMenuDownList",
       {U8("コピー（相対パス）"), U8("コピー（絶対パス）"), U8("別の重複ファイルにとぶ"), U8("-"), U8("ごみ箱へ移動"),
        U8("ハードリンクに置き換え")}},
      {"PopupMenuUpTree",
       {U8("プロパティ"), U8("-"), U8("ファイルに保存"), U8("ツリーを下の窓に移動"), U8("名前を変更"), U8("削除")}},
      {"PopupMenuDownTree",
       {U8("プロパティ"), U8("-"), U8("ファイルに保存"), U8("ツリーを上の窓に移動"), U8("名前を変更"), U8("削除")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.menu);
    QMenu* menu = Menu(c.menu);
    // An ASSERT ends the whole test on a missing menu, so Captions is never given a null pointer.
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Captions(menu), c.captions);
  }
  EXPECT_EQ(Ui<QAction>("MenuDisplaySize1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+1")));
  EXPECT_EQ(Ui<QAction>("MenuDisplaySize2")->shortcut(), QKeySequence(QStringLiteral("Ctrl+2")));
  EXPECT_EQ(Ui<QAction>("MenuDisplaySize3")->shortcut(), QKeySequence(QStringLiteral("Ctrl+3")));
  EXPECT_EQ(Ui<QAction>("MenuBetaOn")->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
  EXPECT_EQ(Ui<QAction>("MenuDiffOnly")->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
  EXPECT_TRUE(Ui<QAction>("MenuDiffOnly")->isCheckable());
  EXPECT_FALSE(Ui<QAction>("MenuDiffOnly")->isChecked());
  // Show-differences-only stays disabled until a comparison exists, and it starts unchecked.
  EXPECT_FALSE(Ui<QAction>("MenuDiffOnly")->isEnabled());  // nothing compared yet
  EXPECT_TRUE(Ui<QAction>("MenuTimeWindow")->isCheckable());
  EXPECT_FALSE(Ui<QAction>("MenuTimeWindow")->isChecked());
}

// The digest key is removed first so the restart begins from the default, and it is removed again
// at the end so the choice does not carry over into other tests.
TEST_F(MainUnitTest, DigestSettingIsOffByDefaultAndRemembered) {
  QSettings().remove(QStringLiteral("digest"));
  Start({});
  EXPECT_TRUE(Ui<QAction>("MenuDigest0")->isChecked());
  EXPECT_EQ(main->Collection()->MadeDigestKind(), DigestKind::kNone);
  Ui<QAction>("MenuDigest2")->trigger();
  EXPECT_EQ(main->Collection()->MadeDigestKind(), DigestKind::kSha256);
  // A second start with the key still set reads sha256 back and checks both the menu and the
  // collection.
  Start({});
  EXPECT_TRUE(Ui<QAction>("MenuDigest2")->isChecked());
  EXPECT_EQ(main->Collection()->MadeDigestKind(), DigestKind::kSha256);
  QSettings().remove(QStringLiteral("digest"));
}

TEST_F(MainUnitTest, EveryPictureButtonHasASpokenName) {
  const QList<QToolButton*> buttons =
      main->findChildren<QToolButton*>(QRegularExpression(QStringLiteral("^SpeedButton")));
  // Ten buttons per pane across the two panes gives twenty.
  EXPECT_EQ(buttons.size(), 20);  // six and four in each pane
  for (QToolButton* button : buttons) {
    SCOPED_TRACE(button->objectName().toStdString());
    // Reads the name through the accessibility interface, which is what a screen reader queries,
    // and not only through the widget property.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(spoken, nullptr);
    EXPECT_FALSE(spoken->text(QAccessible::Name).isEmpty());
  }
  EXPECT_EQ(Ui<QToolButton>("SpeedButtonDDouble2")->accessibleName(), U8("重複ファイル検索（サイズ＋ＣＲＣ）"));
  EXPECT_EQ(Ui<QToolButton>("SpeedButtonUOpen")->accessibleDescription(), U8("リストファイルを作成または読み込みます"));
  EXPECT_EQ(Ui<QToolButton>("SpeedButtonULL")->accessibleName(), U8("最初のページ"));
  EXPECT_EQ(Ui<QToolButton>("SpeedButtonDRR")->accessibleName(), U8("最後のページ"));
}

TEST_F(MainUnitTest, ControlsCarryTheirNamesHintsAndDesignedSizes) {
  EXPECT_EQ(main->windowTitle(), QStringLiteral("Quorvane"));
  const struct {
    const char* name;
    const char* hint;
  } buttons[] = {
      {"SpeedButtonUOpen", "リストファイルを作成または読み込みます"},
      {"SpeedButtonDSave", "リストファイルを保存します"},
      {"SpeedButtonUAll", "全ファイルを表示します"},
      {"SpeedButtonDCmp", "上下で選択されているリストを比較します"},
      {"SpeedButtonUDouble3", "重複ファイル（ファイル名＋サイズ＋ＣＲＣが一致）を見つけます"},
      {"SpeedButtonDDouble2", "重複ファイル（サイズ＋ＣＲＣが一致）を見つけます"},
  };
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.name);
    auto* button = main->findChild<QToolButton*>(QString::fromLatin1(b.name));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), U8(b.hint));
    // Picture buttons keep their designed 24 by 24 size, and each one has an icon.
    EXPECT_EQ(button->size(), QSize(24, 24));
    EXPECT_FALSE(button->icon().isNull());
  }
  for (const char* name : {"SpeedButtonULL", "SpeedButtonUL", "SpeedButtonDR", "SpeedButtonDRR"}) {
    SCOPED_TRACE(name);
    auto* button = main->findChild<QToolButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr);
    // The four page buttons have their own smaller 22 by 19 size.
    EXPECT_EQ(button->size(), QSize(22, 19));
  }
  for (const char* name : {"TreeViewU", "TreeViewD"}) {
    EXPECT_NE(main->findChild<QTreeView*>(QString::fromLatin1(name)), nullptr) << name;
  }
  for (const char* name : {"ListViewU", "ListViewD"}) {
    // The list views are also looked up as QTreeView, so they must be tree views.
    EXPECT_NE(main->findChild<QTreeView*>(QString::fromLatin1(name)), nullptr) << name;
  }
  for (const char* name : {"Splitter1", "Splitter2", "Splitter3"}) {
    EXPECT_NE(main->findChild<QSplitter*>(QString::fromLatin1(name)), nullptr) << name;
  }
  EXPECT_TRUE(Ui<QToolButton>("SpeedButtonUAll")->isCheckable());
  EXPECT_EQ(Ui<QLabel>("LabelUListName")->text(), U8("リスト名："));
  EXPECT_TRUE(Ui<QLabel>("LabelUListName")->inherits("UnderlinedLabel"));
  EXPECT_EQ(Ui<QLabel>("LabelDReadFrom")->text(), U8("読込元："));
  EXPECT_EQ(Ui<QLabel>("LabelUFileNum")->text(), QStringLiteral("0/0"));
  // These are the Normal display size values, the same ones the display-size test expects for its
  // Normal case.
  EXPECT_EQ(Ui<QWidget>("PanelUp")->height(), 253);
  EXPECT_EQ(Ui<QWidget>("PanelUpL")->width(), 217);
  EXPECT_EQ(Ui<QWidget>("PanelDownL")->width(), 217);
  EXPECT_EQ(main->findChild<QStatusBar*>(QStringLiteral("StatusBar")), Ui<QStatusBar>("StatusBar"));
  // Nothing loaded: only the open commands are there to use.
  EXPECT_TRUE(Ui<QToolButton>("SpeedButtonUOpen")->isEnabled());
  // With no list loaded, saving and comparing have nothing to act on, so they start disabled.
  EXPECT_FALSE(Ui<QToolButton>("SpeedButtonUSave")->isEnabled());
  EXPECT_FALSE(Ui<QToolButton>("SpeedButtonDCmp")->isEnabled());
  EXPECT_FALSE(Ui<QAction>("MenuUpDownCmp")->isEnabled());
}

TEST_F(MainUnitTest, EveryFormExistsAndBelongsToTheMainWindow) {
  const AppDialogs& d = main->Dialogs();
  // Each pointer is cast to QWidget so the braced list has a single element type.
  for (QWidget* form : {static_cast<QWidget*>(d.aboutBox), static_cast<QWidget*>(d.formDebug),
                        static_cast<QWidget*>(d.meanBox), static_cast<QWidget*>(d.formOpen),
                        static_cast<QWidget*>(d.formProperty1), static_cast<QWidget*>(d.formProperty2),
                        static_cast<QWidget*>(d.formQueryName), static_cast<QWidget*>(d.formReadFolder)}) {
    ASSERT_NE(form, nullptr);
    // With the main window as Qt parent, each form is destroyed along with the window.
    EXPECT_EQ(form->parentWidget(), main.get());
  }
  EXPECT_NE(main->Controller(), nullptr);
  EXPECT_NE(main->Collection(), nullptr);
  // The upper and lower panes must be two separate objects.
  EXPECT_NE(main->Pane(PaneId::kUp), main->Pane(PaneId::kDown));
}

TEST_F(MainUnitTest, HelpMenuShowsTheLegendTheAboutBoxAndTheStatusViewer) {
  // The /mdebug switch is started so that ShowStatus, hidden otherwise, can be triggered.
  Start({"/mdebug"});
  Ui<QAction>("MenuMean")->trigger();
  Ui<QAction>("MenuAbout")->trigger();
  Ui<QAction>("MenuShowStatus")->trigger();
  QStringList titles;
  for (const auto& shown : hook->shown) {
    // Only modal windows count, and their recorded order must follow the order of the triggers
    // above.
    if (shown.kind == UiSeam::TestHook::Kind::kModal) titles << shown.text;
  }
  EXPECT_EQ(titles, (QStringList{U8("記号の意味"), U8("ﾊﾞｰｼﾞｮﾝ情報"), QStringLiteral("ShowStatus")}));
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(MainUnitTest, StatusPanelsKeepTheirTextsWhenMenusShowHints) {
  Ui<StatusPanels>("StatusPanels")->ShowStatus(QStringLiteral("status"));
  Ui<StatusPanels>("StatusPanels")->ShowInfo(QStringLiteral("info"));
  // QStatusBar::showMessage hides the bar's normal widgets while its message is up; the panels
  // must keep both their text and their visibility anyway.
  Ui<QStatusBar>("StatusBar")->showMessage(QStringLiteral("menu hint"));
  EXPECT_EQ(Ui<StatusPanels>("StatusPanels")->panel0->text(), QStringLiteral("status"));
  EXPECT_TRUE(Ui<StatusPanels>("StatusPanels")->panel0->isVisible());
  EXPECT_TRUE(Ui<StatusPanels>("StatusPanels")->panel1->isVisible());
  // A click on a label shows its whole text in panel 1.
  Ui<QLabel>("LabelUReadFrom")->setText(U8("読込元：/a/very/long/folder"));
  // A click on the label copies its whole text, including the unshown part, into panel 1.
  QTest::mouseClick(Ui<QLabel>("LabelUReadFrom"), Qt::LeftButton);
  EXPECT_EQ(Ui<StatusPanels>("StatusPanels")->panel1->text(), U8("読込元：/a/very/long/folder"));
}

TEST_F(MainUnitTest, DisplaySizesSetWindowAndPanels) {
  const struct {
    DisplaySize size;
    QSize window;
    int panelUpHeight;
    int panelUpLWidth;
  } cases[] = {
      {DisplaySize::kSmall, {580, 454}, 193, 170},
      {DisplaySize::kLarge, {820, 740}, 336, 250},
      {DisplaySize::kNormal, {721, 574}, 253, 217},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.size));
    q().CmdDisplaySize(c.size);
    EXPECT_EQ(main->size(), c.window);
    EXPECT_EQ(Ui<QWidget>("PanelUp")->height(), c.panelUpHeight);
    EXPECT_EQ(Ui<QWidget>("PanelUpL")->width(), c.panelUpLWidth);
    EXPECT_EQ(Ui<QWidget>("PanelDownL")->width(), c.panelUpLWidth);
  }
  // Sizes 0 and 4 change nothing.
  q().CmdDisplaySize(DisplaySize::kSmall);
  for (int size : {0, 4}) {
    SCOPED_TRACE(size);
    q().CmdDisplaySize(static_cast<DisplaySize>(size));
    EXPECT_EQ(main->size(), QSize(580, 454));
    EXPECT_EQ(Ui<QWidget>("PanelUp")->height(), 193);
    EXPECT_EQ(Ui<QWidget>("PanelUpL")->width(), 170);
  }
  // And the keyboard reaches them.
  main->activateWindow();
  // The Ctrl+3 shortcut reaches the window only while it is active, so the test waits for
  // activation.
  ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
  QTest::keyClick(main.get(), Qt::Key_3, Qt::ControlModifier);
  EXPECT_EQ(main->size(), QSize(820, 740));
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(MainUnitTest, AtTheStartUpSizeTheCountsStayWholeAndTheSourceKeepsItsFileName) {
  const std::string deep =
      "とても長いフォルダの名前その一/とても長いフォルダの名前その二/とても長いフォルダの名前その三";
  MakeList(kUp, MakeTree("up"));
  MakeList(kDown, MakeTree("down"));
  ASSERT_EQ(q().CmdCompare(), CommandResult::kDone);
  // The size after the comparison is kept so the long texts set below can be shown not to widen
  // the window.
  const QSize startUp = main->size();
  // The counts of two lists of a million records, the other list long-named.
  MyListFile* list = main->Pane(kUp)->currentLF;
  list->CmpSameNum = 992000;
  list->CmpRangeNum = 1000000;
  list->LFNameCompared = CodePage::NativePathToInternal("比較相手のとても長いリストの名前です");
  list->LFReadFrom = CodePage::NativePathToInternal(work.Path(deep + "/一覧.lft"));
  list->LFState = Origin::kListFile;
  main->Pane(kUp)->ShowLabels();
  QApplication::processEvents();
  EXPECT_EQ(main->size(), startUp);
  auto* cmp = static_cast<ElidedLabel*>(Ui<QLabel>("LabelUCmp"));
  // The counts end with the current record count; if the shown text ends with all three numbers,
  // elision took nothing from the counts.
  const QString counts = QStringLiteral("992000/1000000/") + QString::number(list->NowN);
  EXPECT_TRUE(cmp->ShownText().endsWith(counts)) << cmp->ShownText().toStdString();
  EXPECT_LE(QFontMetrics(cmp->font()).horizontalAdvance(cmp->ShownText()), cmp->contentsRect().width());
  auto* readFrom = static_cast<ElidedLabel*>(Ui<QLabel>("LabelUReadFrom"));
  EXPECT_TRUE(readFrom->ShownText().endsWith(U8("一覧.lft"))) << readFrom->ShownText().toStdString();
  // U+2026 is the ellipsis: the long folder path is shortened while its file name stays at the
  // end.
  EXPECT_TRUE(readFrom->ShownText().contains(QChar(0x2026)));
}

TEST_F(MainUnitTest, AComparisonShowsItIsWorkingUntilItEnds) {
  // 600 files make the comparison run long enough to report progress more than once.
  for (int i = 0; i < 600; ++i) work.CreateFile("many/f" + std::to_string(i) + ".txt", "", 1600000000);
  MakeList(kUp, work.Path("many"));
  MakeList(kDown, MakeTree("few"));
  auto* status = Ui<StatusPanels>("StatusPanels");
  bool busyInside = false;
  QString statusInside;
  // Runs at the first comparison progress report, while the command is still running, to catch the
  // busy cursor and the status text in mid-run.
  AtFirstProgress(*hook, ProgressPhase::kCompare, [&] {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    busyInside = cursor && cursor->shape() == Qt::BusyCursor;
    statusInside = status->StatusText();
  });
  // The share shown while both directions run only grows.
  QStringList seen;
  QTimer probe;
  // A zero-interval timer fires whenever the event loop turns during the command, and only changes
  // of the status text are recorded.
  QObject::connect(&probe, &QTimer::timeout, [&] {
    if (seen.isEmpty() || seen.last() != status->StatusText()) seen << status->StatusText();
  });
  probe.start(0);
  ASSERT_EQ(q().CmdCompare(), CommandResult::kDone);
  probe.stop();
  EXPECT_TRUE(busyInside);
  EXPECT_TRUE(statusInside.startsWith(U8("比較中…"))) << statusInside.toStdString();
  // The override cursor must be removed once the command returns.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(status->StatusText(), U8("比較終了"));
  int last = -1;
  for (const QString& text : seen) {
    if (!text.startsWith(U8("比較中…")) || !text.endsWith(QLatin1Char('%'))) continue;
    // mid(4) skips the four-character prefix and chopped(1) drops the "%"; for example "比較中…37%"
    // gives 37.
    const int percent = text.mid(4).chopped(1).toInt();
    // Each share must be at least the one before it, and none may exceed 100.
    EXPECT_GE(percent, last) << text.toStdString();
    EXPECT_LE(percent, 100);
    last = percent;
  }
}

TEST_F(MainUnitTest, WindowAndShownPropertyDialogStepAsideWhileAFolderIsRead) {
  MakeTree("base");
  // Of the two property dialogs only the first is shown, so the test can tell the dialog that is
  // restored from the one that must stay hidden.
  TFormProperty* shown = main->Dialogs().formProperty1;
  TFormProperty* hidden = main->Dialogs().formProperty2;
  shown->show();
  bool mainDuringScan = true, shownDuringScan = true, progressDuringScan = false;
  // Runs at the first scan progress report, while the folder is being read, to record what is
  // visible at that moment.
  AtFirstProgress(*hook, ProgressPhase::kScan, [&] {
    mainDuringScan = main->isVisible();
    shownDuringScan = shown->isVisible();
    progressDuringScan = main->Dialogs().formReadFolder->isVisible();
  });
  MakeList(kUp, work.Path("base"));
  EXPECT_FALSE(mainDuringScan);
  EXPECT_FALSE(shownDuringScan);
  EXPECT_TRUE(progressDuringScan);
  EXPECT_TRUE(main->isVisible());
  // After the scan the window comes back and the dialog that was open returns with it; the
  // unopened one stays hidden and the progress dialog is gone.
  EXPECT_TRUE(shown->isVisible());  // back with the window
  EXPECT_FALSE(hidden->isVisible());
  EXPECT_FALSE(main->Dialogs().formReadFolder->isVisible());
}

TEST_F(MainUnitTest, StatusTextShowsTheStartDirectoryAndTheLock) {
  // The status text is two tab-separated lines, and the lock shows as 0 or 1.
  EXPECT_EQ(q().StatusText(), "workingDir:\t" + home + "\nformLocked:\t0");
  lists().TakeLock();
  EXPECT_EQ(q().StatusText(), "workingDir:\t" + home + "\nformLocked:\t1");
  // The lock is released so that closing at teardown is not met by the lock question.
  lists().GiveLock();
}

// --- closing ----------------------------------------------------------------------

// The questions before the program ends: unsaved lists, the busy lock, a
// close agreed to while a command still runs.
class MainUnitCloseTest : public AppFixture {
 protected:
  // The exact texts of the questions and the message that the close tests compare against.
  const QString unsaved = U8("未保存のリストがありますが、本当に終了しますか？");
  const QString lockQuestion = U8("処理中ですがロックをはずしますか？\n終了するにはロックを外す必要があります。");
  const QString lockReleased = U8("ロックを外しました。終了するには更に終了ボタンを押す必要があります。");
};

TEST_F(MainUnitCloseTest, ClosesAtOnceWithNothingUnsaved) {
  EXPECT_TRUE(main->close());
  EXPECT_TRUE(main->IsClosed());
  EXPECT_TRUE(hook->questions.isEmpty());
  // After a close, the window no longer holds its controller or its collection.
  EXPECT_EQ(main->Controller(), nullptr);
  EXPECT_EQ(main->Collection(), nullptr);
}

TEST_F(MainUnitCloseTest, AsksAboutAListMadeFromAFolderUntilItIsSaved) {
  MakeList(kUp, MakeTree("base"));
  // The queued answer "no" to the unsaved question keeps the window open and visible.
  hook->yesNoAnswers = {false};
  Ui<QAction>("MenuClose")->trigger();
  EXPECT_EQ(hook->questions, QStringList{unsaved});
  EXPECT_FALSE(main->IsClosed());
  EXPECT_TRUE(main->isVisible());

  SaveList(kUp, work.CreateDir("lists") + "/base.lft");
  hook->questions.clear();
  // Once the list is saved, closing asks nothing.
  EXPECT_TRUE(main->close());
  EXPECT_TRUE(hook->questions.isEmpty());
  EXPECT_TRUE(main->IsClosed());
}

TEST_F(MainUnitCloseTest, YesToTheUnsavedQuestionCloses) {
  MakeList(kUp, MakeTree("base"));
  hook->yesNoAnswers = {true};
  EXPECT_TRUE(main->close());
  EXPECT_TRUE(main->IsClosed());
}

TEST_F(MainUnitCloseTest, ReleasingTheLockNeedsASecondClose) {
  MakeList(kUp, MakeTree("base"));
  lists().TakeLock();
  hook->yesNoAnswers = {false};
  // Answering no keeps the lock; answering yes releases it but still does not close, and that
  // takes a third close.
  EXPECT_FALSE(main->close());
  EXPECT_TRUE(q().IsLocked());
  hook->yesNoAnswers = {true};
  EXPECT_FALSE(main->close());
  EXPECT_FALSE(q().IsLocked());
  EXPECT_EQ(hook->questions, (QStringList{lockQuestion, lockQuestion}));
  EXPECT_EQ(messages(), QStringList{lockReleased});
  hook->yesNoAnswers = {true};
  EXPECT_TRUE(main->close());
  // The third close gets past the lock and then asks the unsaved question; answering yes closes.
  EXPECT_EQ(hook->questions.last(), unsaved);
  EXPECT_TRUE(main->IsClosed());
}

TEST_F(MainUnitCloseTest, ACloseTheSaveMessageKeptFromTheWindowHappensWhenTheSaveEnds) {
  MakeList(kUp, MakeTree("base"));
  // Outside a command such a request changes nothing.
  main->CloseRequestBlocked();
  QApplication::processEvents();
  EXPECT_FALSE(main->IsClosed());

  hook->onMessage = [this](const QString& text) {
    // The request made while the save message is up is kept until the save command ends, and the
    // processEvents below then carries it out.
    if (text == U8("保存しました")) main->CloseRequestBlocked();
  };
  SaveList(kUp, work.CreateDir("lists") + "/base.lft");
  EXPECT_EQ(messages(), QStringList{U8("保存しました")});
  QApplication::processEvents();
  EXPECT_TRUE(main->IsClosed());
  EXPECT_TRUE(hook->questions.isEmpty());  // saved: nothing to ask
}

TEST_F(MainUnitCloseTest, ACloseKeptFromTheWindowStillAsksAboutUnsavedLists) {
  MakeList(kUp, MakeTree("base"));
  hook->onMessage = [this](const QString&) { main->CloseRequestBlocked(); };
  hook->yesNoAnswers = {false};
  // Dropping a missing file raises a message; the close requested from it still asks about unsaved
  // lists, and answering no keeps the window.
  q().CmdDropFile(work.Path("missing.lft"));  // its message holds the window
  QApplication::processEvents();
  EXPECT_EQ(hook->questions, QStringList{unsaved});
  EXPECT_FALSE(main->IsClosed());
}

TEST_F(MainUnitCloseTest, CloseAgreedWhileACommandRunsHappensWhenItReturns) {
  // Enough files that the lower-pane scan reports progress while the close requests arrive.
  for (int i = 0; i < 600; ++i) work.CreateFile("many/P/f" + std::to_string(i) + ".txt", "", 1600000000);
  MakeList(kUp, work.Path("many"));

  // While a folder is read into the lower pane (on the worker thread, the
  // window answering), the user closes twice: the first time releases the
  // lock, the second agrees to lose the unsaved lists.
  hook->yesNoAnswers = {true, true};
  bool closedInside = true;
  bool objectsInside = false;
  AtFirstProgress(*hook, ProgressPhase::kScan, [&] {
    main->close();
    main->close();
    closedInside = main->IsClosed();
    // While the scan runs, the agreed close has not yet happened and the objects the command uses
    // still exist.
    objectsInside = main->Controller() && main->Collection() && main->Pane(PaneId::kUp);
  });
  ChooseFolder(work.Path("many/P"));
  EXPECT_EQ(q().CmdOpen(kDown), CommandResult::kDone);
  EXPECT_FALSE(closedInside);
  EXPECT_TRUE(objectsInside);
  EXPECT_EQ(hook->questions, (QStringList{lockQuestion, unsaved}));
  EXPECT_FALSE(main->IsClosed());
  // Once the command has returned, the window closes without asking again.
  QApplication::processEvents();
  EXPECT_TRUE(main->IsClosed());
  EXPECT_EQ(main->Controller(), nullptr);
  EXPECT_EQ(hook->questions.size(), 2);
}

}  // namespace
