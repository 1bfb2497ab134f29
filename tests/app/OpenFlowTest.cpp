// Making, saving and opening lists through the real main window: the open
// dialog, the progress dialog with its abort button, the name dialog and its
// retry loop, dropped files and the messages of every result.
#include <sys/stat.h>

#include <QDropEvent>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "AppFixture.h"
#include "CodePage.h"
#include "FileFailure.h"
#include "ProgramRefs.h"
#include "ReadFolderUnit.h"
#include "ScanIssuesUnit.h"
#include "WorkGate.h"

namespace {

// The system's reason as the messages word it (in the locale's language).
QString NoSuchFile() {
  return U8("（") + QString::fromUtf8(SystemReasonJa(ENOENT)) + U8("）");
}

class OpenFlowTest : public AppFixture {
 protected:
  // Sends a drop of these local files to the main window, as a file manager does.
  void Drop(const std::vector<std::string>& paths) {
    QList<QUrl> urls;
    for (const std::string& p : paths) urls << QUrl::fromLocalFile(QString::fromStdString(p));
    QMimeData mime;
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(main.get(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(main.get(), &drop);
    QApplication::processEvents();
  }

  // A saved list of the standard tree, named name.lft in folder lists/.
  std::string SavedList(const std::string& name) {
    const std::string folder = MakeTree("src/" + name);
    MakeList(1, folder);
    const std::string path = work.CreateDir("lists") + "/" + name + ".lft";
    SaveList(1, path);
    return path;
  }

  TFormReadFolder* progress() { return program::formReadFolder; }
};

TEST_F(OpenFlowTest, MakesAListFromAFolderWithProgressAndRestoresTheStartDirectory) {
  const std::string folder = MakeTree("base");
  work.CreateFile("base/D/big.bin", std::string(150000, 'b'), 1600000000);
  // The progress dialog is up while the main window is away.
  bool progressSeen = false;
  bool mainHidden = false;
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    progressSeen = progressSeen || progress()->isVisible();
    mainHidden = mainHidden || !main->isVisible();
  });
  probe.start(0);
  MakeList(1, folder);
  probe.stop();

  EXPECT_TRUE(messages().isEmpty()) << messages().join(QStringLiteral(" | ")).toStdString();
  ASSERT_EQ(lists().lfNowN, 1);
  EXPECT_EQ(slot(0)->LFName, "base");
  EXPECT_EQ(slot(0)->NowN, 6);
  EXPECT_EQ(slot(0)->LFState, Origin::kFolder);
  EXPECT_EQ(Roots(1), 1);
  EXPECT_EQ(Root(1, 0).data().toString(), U8("base"));
  EXPECT_TRUE(progressSeen);
  EXPECT_TRUE(mainHidden);
  EXPECT_TRUE(main->isVisible());
  EXPECT_FALSE(progress()->isVisible());
  EXPECT_TRUE(progress()->Label->text().startsWith(U8("CRC読み込み中\n読込元：")));
  EXPECT_GT(progress()->ProgressBar->value(), 0);
  EXPECT_FALSE(q().IsLocked());
  // Every file got its CRC.
  for (int i = 0; i < slot(0)->NowN; ++i) EXPECT_TRUE(slot(0)->RecordAt(i, View::kAsRead)->validFields & field::kCrc);
  // The open dialog went back to the start directory, which is current again.
  EXPECT_EQ(program::formOpen->Directory(), Q(home));
  EXPECT_EQ(std::filesystem::current_path().string(), home);
}

TEST_F(OpenFlowTest, AbortDuringTheScanDiscardsTheList) {
  const std::string folder = MakeTree("base");
  ChooseFolder(folder);
  // Pressed while the scan runs.
  AtFirstProgress(*hook, ProgressPhase::kScan, [&] { progress()->BitBtn->click(); });
  EXPECT_EQ(q().CmdOpen(1), 0);
  EXPECT_EQ(lists().lfNowN, 0);
  EXPECT_EQ(Roots(1), 0);
  ASSERT_EQ(messages().size(), 1);
  EXPECT_EQ(messages()[0],
            Q(folder) + U8("/を読み込み中に中止ボタンが押されました。\n正しくリストファイルを読み直して下さい。"));
  EXPECT_TRUE(main->isVisible());
  EXPECT_FALSE(progress()->isVisible());
  EXPECT_FALSE(q().IsLocked());
}

TEST_F(OpenFlowTest, AbortDuringTheCrcPassKeepsTheListWithoutTheRemainingCrcs) {
  const std::string folder = MakeTree("base");
  // The bar appears when the CRC pass begins; the abort button is pressed
  // while the bar is on screen.
  bool barShown = false;
  AtFirstProgress(*hook, ProgressPhase::kCrc, [&] {
    barShown = progress()->ProgressBar->isVisible();
    progress()->BitBtn->click();
  });
  MakeList(1, folder);
  EXPECT_TRUE(barShown);

  ASSERT_EQ(lists().lfNowN, 1);
  EXPECT_EQ(slot(0)->NowN, 5);
  int withoutCrc = 0;
  for (int i = 0; i < slot(0)->NowN; ++i)
    withoutCrc += (slot(0)->RecordAt(i, View::kAsRead)->validFields & field::kCrc) ? 0 : 1;
  EXPECT_GE(withoutCrc, 1);
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(
      messages()[0].endsWith(U8("を読み込み中に中止ボタンが押されました。\n正しくリストファイルを読み直して下さい。")));
  EXPECT_FALSE(q().IsLocked());
}

TEST_F(OpenFlowTest, SavesAMadeListSoNothingIsUnsavedAnyMore) {
  MakeList(1, MakeTree("base"));
  EXPECT_EQ(q().HasUnsavedLists(), 1);
  const std::string path = work.CreateDir("lists") + "/base.lft";
  SaveList(1, path);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(messages(), QStringList{U8("保存しました")});
  EXPECT_EQ(q().HasUnsavedLists(), 0);
}

TEST_F(OpenFlowTest, OpensListFilesInBothPanesAndRetriesAClashingName) {
  const std::string path = SavedList("base");
  const std::string folder = std::filesystem::path(path).parent_path().string();
  messages().clear();

  // Pane 2: the name "base" is taken; OK with the same name asks again,
  // then a new name loads the list.
  QStringList prompts;
  QStringList texts;
  ChooseFiles(folder, {QStringLiteral("base.lft")});
  AnswerName(U8("base"), &prompts, &texts);
  AnswerName(U8("下のリスト"), &prompts, &texts);
  EXPECT_EQ(q().CmdOpen(2), 0);

  EXPECT_TRUE(messages().isEmpty());
  ASSERT_EQ(prompts.size(), 2);
  const QString prompt =
      U8("\"base\"と同じ名前のリストファイルが\n既に読み込まれています。\n違う名前を入力して下さい。");
  EXPECT_EQ(prompts[0], prompt);
  EXPECT_EQ(prompts[1], prompt);  // the name stays what the user confirmed
  EXPECT_EQ(texts, (QStringList{U8("base"), U8("base")}));
  ASSERT_EQ(lists().lfNowN, 2);
  EXPECT_EQ(QtText::ToDisplay(slot(1)->LFName), U8("下のリスト"));
  EXPECT_EQ(slot(1)->LFState, Origin::kListFile);
  EXPECT_EQ(Roots(2), 1);
  EXPECT_EQ(Roots(1), 1);
  EXPECT_TRUE(main->MenuUpDownCmp->isEnabled());

  // Cancel in the name dialog: no list, no message.
  ChooseFiles(folder, {QStringLiteral("base.lft")});
  CancelName();
  EXPECT_EQ(q().CmdOpen(2), 0);
  EXPECT_EQ(lists().lfNowN, 2);
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_TRUE(modals.empty());
}

TEST_F(OpenFlowTest, ThreeChosenFilesOfWhichTheSecondVanishedLoadTheOtherTwo) {
  const std::string a = SavedList("a");
  std::filesystem::copy_file(a, work.Path("lists/b.lft"));
  std::filesystem::copy_file(a, work.Path("lists/c.lft"));
  (void)main->collection->DeleteList(1);
  ASSERT_EQ(lists().lfNowN, 0);
  messages().clear();

  ChooseFiles(work.Path("lists"), {QStringLiteral("a.lft"), QStringLiteral("b.lft"), QStringLiteral("c.lft")},
              [&] { std::filesystem::remove(work.Path("lists/b.lft")); });
  EXPECT_EQ(q().CmdOpen(1), 0);
  EXPECT_EQ(lists().lfNowN, 2);
  EXPECT_EQ(messages(), QStringList{Q(work.Path("lists/b.lft")) + U8(" は存在しません。") + NoSuchFile()});
}

TEST_F(OpenFlowTest, WordsTheResultsOfFailedOpens) {
  const std::string lists = work.CreateDir("files");
  work.CreateFile("files/bad.lft", "this is not a list table\r\n");
  work.CreateFile("files/empty.lft", "");
  ChooseFiles(lists, {QStringLiteral("bad.lft")});
  q().CmdOpen(1);
  ChooseFiles(lists, {QStringLiteral("empty.lft")});
  q().CmdOpen(1);
  // A folder without files gives no list, and nothing to say about it.
  MakeList(2, work.CreateDir("nothing/here"));
  EXPECT_EQ(this->lists().lfNowN, 0);
  EXPECT_EQ(messages(), (QStringList{Q(work.Path("files/bad.lft")) + U8(" のファイル形式が正しくありません。"),
                                     Q(work.Path("files/empty.lft")) + U8(" のファイル形式が正しくありません。")}));
  EXPECT_FALSE(q().IsLocked());

  // A file that cannot be opened gets the system's reason, whatever it is.
  messages().clear();
  q().CmdDropFile(work.Path("files/bad.lft/inner.lft"));
  EXPECT_EQ(messages(), QStringList{Q(work.Path("files/bad.lft/inner.lft")) + U8(" は存在しません。（") +
                                    QString::fromUtf8(SystemReasonJa(ENOTDIR)) + U8("）")});
}

TEST_F(OpenFlowTest, DroppedFilesGoToTheUpperPaneOneAfterAnother) {
  const std::string a = SavedList("a");
  (void)main->collection->DeleteList(1);
  std::filesystem::copy_file(a, work.Path("lists/b.lft"));
  messages().clear();
  main->TreeViewD->setFocus();

  Drop({a, work.Path("lists/missing.lft"), work.Path("lists/b.lft")});
  EXPECT_EQ(lists().lfNowN, 2);
  EXPECT_EQ(Roots(1), 2);
  EXPECT_EQ(Roots(2), 0);
  EXPECT_EQ(messages(), QStringList{Q(work.Path("lists/missing.lft")) + U8(" は存在しません。") + NoSuchFile()});

  // While a command holds the lock, dropped files are ignored silently.
  messages().clear();
  lists().lock.Take();
  std::filesystem::copy_file(a, work.Path("lists/c.lft"));
  Drop({work.Path("lists/c.lft")});
  lists().lock.Give();
  EXPECT_EQ(lists().lfNowN, 2);
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(OpenFlowTest, ADroppedPathLongerThan255BytesIsCut) {
  const std::string longPath = work.Path(std::string(200, 'x') + "/" + std::string(100, 'y') + ".lft");
  EXPECT_EQ(q().CmdDropFile(longPath), 0);
  ASSERT_EQ(messages().size(), 1);
  const std::string cut = CodePage::InternalPathToNative(ListFile::CutText(CodePage::NativePathToInternal(longPath)));
  EXPECT_EQ(cut.size(), 255u);
  EXPECT_EQ(messages()[0], Q(cut) + U8(" は存在しません。") + NoSuchFile());
}

TEST_F(OpenFlowTest, OpenRequestsWhenEveryListSlotIsUsedShowWhy) {
  const std::string path = SavedList("a");
  messages().clear();
  lists().lfDatN = 1;  // one slot, and it is in use
  lists().UpdateAvailability();
  EXPECT_FALSE(main->SpeedButtonUOpen->isEnabled());
  EXPECT_FALSE(main->MenuDownOpen->isEnabled());
  q().CmdDropFile(path);
  ChooseFolder(MakeTree("more"));
  q().CmdOpen(2);
  lists().lfDatN = DisplayMyLF::kSlots;
  EXPECT_EQ(lists().lfNowN, 1);
  EXPECT_EQ(messages(), QStringList(2, U8(DisplayMyLF::kFullMessage)));
}

TEST_F(OpenFlowTest, AListOfTheRootFolderIsNamedRoot) {
  // A list of that name is loaded already, so the clash shows the name the
  // root folder gets before anything is scanned.
  const std::string path = SavedList("root");
  messages().clear();
  QStringList prompts;
  ChooseFolder("/");
  CancelName(&prompts);
  EXPECT_EQ(q().CmdOpen(2), 0);
  ASSERT_EQ(prompts.size(), 1);
  EXPECT_TRUE(prompts[0].startsWith(QStringLiteral("\"root\"")));
  EXPECT_EQ(lists().lfNowN, 1);
  EXPECT_TRUE(messages().isEmpty());
}

// A list file whose name is not UTF-8 opens from every door: the open
// dialog, a drop (the URL carries the bytes percent-encoded) and the command
// line; the list is named after the exact bytes.
TEST_F(OpenFlowTest, ANameThatIsNotUtf8OpensFromTheDialogAndADrop) {
  const std::string a = SavedList("a");
  (void)main->collection->DeleteList(1);
  const std::string odd = work.Path("lists/x\377y.lft");
  std::filesystem::copy_file(a, odd);
  const std::string oddName = CodePage::NativeToInternal("x\377y");
  messages().clear();

  modals.push_back([&](QDialog* dialog) {
    auto* open = qobject_cast<TFormOpen*>(dialog);
    EXPECT_TRUE(open->SetNativeDirectory(work.Path("lists")));
    for (int i = 0; i < open->FileCount(); ++i) {
      if (open->FileNativeName(i) == "x\377y.lft") open->FileListBox->item(i)->setSelected(true);
    }
    return TFormOpen::ResultFile;
  });
  EXPECT_EQ(q().CmdOpen(1), 0);
  EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('\n')).toStdString();
  ASSERT_EQ(lists().lfNowN, 1);
  EXPECT_EQ(slot(0)->LFName, oddName);
  EXPECT_EQ(CodePage::InternalPathToNative(slot(0)->LFReadFrom), odd);
  EXPECT_EQ(Root(1, 0).data().toString(), QtText::ToDisplay(oddName));
  (void)main->collection->DeleteList(1);

  QMimeData mime;
  mime.setData(QStringLiteral("text/uri-list"),
               QByteArray("file://") + QByteArray::fromStdString(work.Path("lists/")) + QByteArray("x%FFy.lft\r\n"));
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(main.get(), &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(main.get(), &drop);
  QApplication::processEvents();
  EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('\n')).toStdString();
  ASSERT_EQ(lists().lfNowN, 1);
  EXPECT_EQ(slot(0)->LFName, oddName);
  EXPECT_EQ(CodePage::InternalPathToNative(slot(0)->LFReadFrom), odd);
}

// After making a list the user learns what the scan left out, and why; a
// folder that gave no list at all says so too instead of staying silent.
TEST_F(OpenFlowTest, MakingAListReportsWhatTheScanLeftOut) {
  const std::string folder = MakeTree("base");
  ASSERT_EQ(mkfifo(work.Path("base/A/pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink("nowhere", work.Path("base/dead.txt"));
  std::filesystem::create_symlink("A", work.Path("base/toA"));
  work.CreateDir("only/pipes");
  ASSERT_EQ(mkfifo(work.Path("only/pipes/p").c_str(), 0600), 0);

  struct Seen {
    QString summary;
    std::set<QString> rows;
  };
  std::vector<Seen> reports;
  auto expectReport = [&] {
    modals.push_back([&](QDialog* dialog) {
      auto* report = qobject_cast<TFormScanIssues*>(dialog);
      EXPECT_NE(report, nullptr);
      if (!report) return 0;
      Seen seen{report->LabelSummary->text(), {}};
      for (int i = 0; i < report->ListIssues->topLevelItemCount(); ++i)
        seen.rows.insert(report->ListIssues->topLevelItem(i)->text(0));
      reports.push_back(seen);
      return static_cast<int>(QDialog::Accepted);
    });
  };
  ChooseFolder(folder);
  expectReport();
  EXPECT_EQ(q().CmdOpen(1), 0);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].summary.startsWith(Q(folder) + U8("/ の読み込みで")));
  EXPECT_TRUE(reports[0].summary.contains(U8("読めなかったフォルダ：0\n")));
  EXPECT_TRUE(reports[0].summary.contains(U8("読めなかったファイル（CRCなし）：0\n")));
  EXPECT_TRUE(reports[0].summary.endsWith(U8("除いたもの（特殊なファイル、リンク）：3")));
  EXPECT_EQ(reports[0].rows, (std::set<QString>{Q(folder + "/A/pipe"), Q(folder + "/dead.txt"), Q(folder + "/toA")}));
  EXPECT_EQ(lists().lfNowN, 1);
  EXPECT_TRUE(messages().isEmpty());

  ChooseFolder(work.Path("only/pipes"));
  expectReport();
  EXPECT_EQ(q().CmdOpen(2), 0);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].rows, std::set<QString>{Q(work.Path("only/pipes/p"))});
  EXPECT_EQ(lists().lfNowN, 1);
  EXPECT_TRUE(modals.empty());
}

TEST_F(OpenFlowTest, DisplaySizeNormalGivesBackTheStartUpSize) {
  const QSize start = main->size();
  const int upper = main->PanelUp->height();
  q().CmdDisplaySize(1);
  EXPECT_NE(main->size(), start);
  q().CmdDisplaySize(3);
  q().CmdDisplaySize(2);
  EXPECT_EQ(main->size(), start);
  EXPECT_EQ(main->size(), QSize(721, 574));
  EXPECT_EQ(main->PanelUp->height(), upper);
}

// --- the command line --------------------------------------------------------------

class CommandLineTest : public OpenFlowTest {};

TEST_F(CommandLineTest, DebugSwitchAloneShowsTheStatusItemAndLoadsNothing) {
  Start({"/mdebug"});
  EXPECT_TRUE(main->MenuShowStatus->isVisible());
  EXPECT_EQ(lists().lfNowN, 0);
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(CommandLineTest, StartupListIsLoadedIntoTheUpperPaneOnce) {
  const std::string path = SavedList("start");
  Start({"/mdebug", path});
  EXPECT_TRUE(main->MenuShowStatus->isVisible());
  ASSERT_EQ(lists().lfNowN, 1);
  EXPECT_EQ(slot(0)->LFName, "start");
  EXPECT_EQ(Roots(1), 1);
  EXPECT_TRUE(messages().isEmpty());
  // Shown again (as after reading a folder): not loaded a second time.
  main->hide();
  main->show();
  QApplication::processEvents();
  EXPECT_EQ(lists().lfNowN, 1);
}

TEST_F(CommandLineTest, RelativeStartupListIsFoundInTheStartDirectory) {
  const std::string path = SavedList("rel");
  std::filesystem::copy_file(path, home + "/rel.lft");
  Start({"rel.lft"});
  ASSERT_EQ(lists().lfNowN, 1);
  EXPECT_FALSE(main->MenuShowStatus->isVisible());
}

TEST_F(CommandLineTest, MissingStartupListIsReported) {
  Start({work.Path("missing.lft")});
  EXPECT_EQ(lists().lfNowN, 0);
  EXPECT_EQ(messages(),
            QStringList{U8("読込中にエラーが生じました。起動時に選択されたファイルは読み込まれませんでした。") +
                        NoSuchFile()});
  EXPECT_TRUE(main->isVisible());
}

TEST_F(CommandLineTest, StartupListWithANameThatIsNotUtf8IsLoaded) {
  const std::string path = SavedList("start");
  const std::string odd = work.Path("lists/s\377t.lft");
  std::filesystem::copy_file(path, odd);
  Start({"/mdebug", odd});
  ASSERT_EQ(lists().lfNowN, 1);
  EXPECT_EQ(slot(0)->LFName, CodePage::NativeToInternal("s\377t"));
  EXPECT_EQ(CodePage::InternalPathToNative(slot(0)->LFReadFrom), odd);
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(CommandLineTest, OtherExtensionsAndTheSwitchInCapitalsAreIgnoredSilently) {
  const std::string text = work.CreateFile("notes.txt", "x");
  for (const std::vector<std::string>& parameters :
       {std::vector<std::string>{text}, std::vector<std::string>{"/MDEBUG"},
        std::vector<std::string>{"/mdebug", text}}) {
    SCOPED_TRACE(parameters.back());
    Start(parameters);
    EXPECT_EQ(lists().lfNowN, 0);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(q().IsLocked());
  }
  Start({"/MDEBUG"});
  EXPECT_FALSE(main->MenuShowStatus->isVisible());
}

}  // namespace

// A digest file that does not belong to its list is ignored; the user is told
// once per load which file and why, and a digest file that fits says nothing.
TEST_F(OpenFlowTest, OpeningAListSaysOnceWhyItsDigestFileIsIgnored) {
  lists().digestKind = DigestKind::kXxh128;
  MakeList(1, MakeTree("base"));
  const std::string folder = work.CreateDir("lists");
  SaveList(1, folder + "/base.lft");
  std::ifstream in(folder + "/base.lft.xxh128", std::ios::binary);
  const std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_NE(lines.find("  readme.txt\n"), std::string::npos);

  struct Case {
    const char* name;
    std::string digestFile;  // written after the list
    bool listNewer;          // the list written again after its digest file
    const char* reason;      // empty: the digests are taken
  };
  std::string renamed = lines;
  renamed.replace(renamed.find("readme.txt"), 10, "readme.txx");
  const Case cases[] = {
      {"fits", lines, false, ""},
      {"stale", lines, true, "リストファイルより古いダイジェストファイルです。"},
      {"a line less", lines.substr(lines.find('\n') + 1), false, "ファイル数がリストファイルと合いません。"},
      {"another name", renamed, false, "ファイル名がリストファイルと合いません。"},
      {"not a digest line", "xyz  readme.txt\n" + lines.substr(lines.find('\n') + 1), false,
       "ダイジェストの行として正しくない行があります。"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "case" + std::to_string(++n);
    std::filesystem::copy_file(folder + "/base.lft", folder + "/" + name + ".lft");
    work.CreateFile("lists/" + name + ".lft.xxh128", c.digestFile, 1700000000);
    work.SetTime("lists/" + name + ".lft", c.listNewer ? 1700000100 : 1700000000);
    messages().clear();
    ChooseFiles(folder, {Q(name + ".lft")});
    EXPECT_EQ(q().CmdOpen(1), 0);
    MyListFile* list = pane(1).currentLF;
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->LFName, name);
    if (*c.reason == '\0') {
      EXPECT_TRUE(messages().isEmpty());
      EXPECT_EQ(list->digests.kind, DigestKind::kXxh128);
      continue;
    }
    EXPECT_EQ(list->digests.kind, DigestKind::kNone);
    EXPECT_EQ(messages(), QStringList{Q(folder + "/" + name + ".lft.xxh128") + U8(" は使いませんでした。\n") +
                                      U8(c.reason) + U8("\nこのリストはダイジェストなしで扱います。")});
  }
}
