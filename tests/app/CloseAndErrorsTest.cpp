// The questions before the program ends (unsaved lists, the busy lock, a
// close agreed to while a command still runs) and the controller's error
// reports.
#include <QTimer>
#include <stdexcept>

#include "AppFixture.h"
#include "ListException.h"
#include "WorkGate.h"

namespace {

class CloseTest : public AppFixture {
 protected:
  // The question about unsaved lists, the question about the busy lock, and the message after the
  // lock is released, as the close flow shows them.
  const QString unsaved = U8("未保存のリストがありますが、本当に終了しますか？");
  const QString lockQuestion = U8("処理中ですがロックをはずしますか？\n終了するにはロックを外す必要があります。");
  const QString lockReleased = U8("ロックを外しました。終了するには更に終了ボタンを押す必要があります。");
};

// With no list made, close asks nothing and the window drops its controller and collection.
TEST_F(CloseTest, ClosesAtOnceWithNothingUnsaved) {
  EXPECT_TRUE(main->close());
  EXPECT_TRUE(main->IsClosed());
  EXPECT_TRUE(hook->questions.isEmpty());
  EXPECT_EQ(main->controller, nullptr);
  EXPECT_EQ(main->collection, nullptr);
}

TEST_F(CloseTest, AsksAboutAListMadeFromAFolderUntilItIsSaved) {
  MakeList(1, MakeTree("base"));
  // A No keeps the window open; once saved, the list no longer counts as unsaved and the next
  // close asks nothing.
  hook->yesNoAnswers = {false};
  main->MenuClose->trigger();
  EXPECT_EQ(hook->questions, QStringList{unsaved});
  EXPECT_FALSE(main->IsClosed());
  EXPECT_TRUE(main->isVisible());

  SaveList(1, work.CreateDir("lists") + "/base.lft");
  hook->questions.clear();
  EXPECT_TRUE(main->close());
  EXPECT_TRUE(hook->questions.isEmpty());
  EXPECT_TRUE(main->IsClosed());
}

TEST_F(CloseTest, YesToTheUnsavedQuestionCloses) {
  MakeList(1, MakeTree("base"));
  hook->yesNoAnswers = {true};
  EXPECT_TRUE(main->close());
  EXPECT_TRUE(main->IsClosed());
}

TEST_F(CloseTest, ReleasingTheLockNeedsASecondClose) {
  MakeList(1, MakeTree("base"));
  // Taking the lock makes the window busy: No keeps the lock, Yes releases it but still refuses to
  // close, and only a third close reaches the unsaved question.
  lists().lock.Take();
  hook->yesNoAnswers = {false};
  EXPECT_FALSE(main->close());
  EXPECT_TRUE(q().IsLocked());
  hook->yesNoAnswers = {true};
  EXPECT_FALSE(main->close());
  EXPECT_FALSE(q().IsLocked());
  EXPECT_EQ(hook->questions, (QStringList{lockQuestion, lockQuestion}));
  EXPECT_EQ(messages(), QStringList{lockReleased});
  hook->yesNoAnswers = {true};
  EXPECT_TRUE(main->close());
  EXPECT_EQ(hook->questions.last(), unsaved);
  EXPECT_TRUE(main->IsClosed());
}

TEST_F(CloseTest, CloseAgreedWhileACommandRunsHappensWhenItReturns) {
  for (int i = 0; i < 600; ++i) work.CreateFile("many/P/f" + std::to_string(i) + ".txt", "", 1600000000);
  MakeList(1, work.Path("many"));

  // While a folder is read into the lower pane (on the worker thread, the
  // window answering), the user closes twice: the first time releases the
  // lock, the second agrees to lose the unsaved lists.
  hook->yesNoAnswers = {true, true};
  bool closedInside = true;
  bool objectsInside = false;
  // The closes run at the first scan progress of the second open, while CmdOpen is still running.
  AtFirstProgress(*hook, ProgressPhase::kScan, [&] {
    main->close();
    main->close();
    closedInside = main->IsClosed();
    objectsInside = main->controller && main->collection && main->paneUp;
  });
  ChooseFolder(work.Path("many/P"));
  EXPECT_EQ(q().CmdOpen(2), 0);
  // Inside the command the window stays open with all its objects alive; both questions were asked
  // and answered Yes.
  EXPECT_FALSE(closedInside);
  EXPECT_TRUE(objectsInside);
  EXPECT_EQ(hook->questions, (QStringList{lockQuestion, unsaved}));
  EXPECT_FALSE(main->IsClosed());
  // Once the command has returned, the window closes without asking again.
  QApplication::processEvents();
  EXPECT_TRUE(main->IsClosed());
  EXPECT_EQ(main->controller, nullptr);
  // The agreed close is kept and not asked again.
  EXPECT_EQ(hook->questions.size(), 2);
}

// --- error reports --------------------------------------------------------------

TEST(ErrorReport, ListsClassFunctionIndexAndMessage) {
  XListFile e("Sort", "Index out of range", -3);
  EXPECT_EQ(Quorv::ComposeErrorReport(e),
            "エラーが生じました。バグレポートをして下さい。\n"
            "Class Name : ListFile\n"
            "Function Name : Sort\n"
            "Index : -3\n"
            "Message : Index out of range");
  EXPECT_EQ(e.report, Quorv::ComposeErrorReport(e));
}

TEST(ErrorReport, IsCutAt511Bytes) {
  // A 1000-byte message passes the 511-byte limit, so the cut lands inside the message and the
  // last byte kept is an x.
  XListFile e("Sort", std::string(1000, 'x'), 7);
  EXPECT_EQ(Quorv::ComposeErrorReport(e).size(), 511u);
  EXPECT_EQ(e.report.back(), 'x');
  // A cut never leaves half a character behind.
  std::string wideMessage;
  for (int i = 0; i < 200; ++i) wideMessage += "あ";
  // Each added x shifts the three-byte characters by one byte against the limit, so the cut meets
  // each byte position; dropping a partial character leaves 509 to 511 bytes.
  for (int pad = 0; pad < 3; ++pad) {
    SCOPED_TRACE(pad);
    XListFile wide("Sort", std::string(pad, 'x') + wideMessage, 7);
    const std::string& text = Quorv::ComposeErrorReport(wide);
    EXPECT_LE(text.size(), 511u);
    EXPECT_GE(text.size(), 509u);
    EXPECT_FALSE(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).contains(QChar::ReplacementCharacter));
  }
}

class CommandFrameTest : public AppFixture {};

TEST_F(CommandFrameTest, AnEngineExceptionInACommandIsReportedAndTheLockReleased) {
  // The open dialog throws; CmdOpen returns 1, the exception becomes one message, the lock is
  // freed and the buttons are enabled again.
  modals.push_back([](QDialog*) -> int { throw XListFile("Sort", "Index out of range", 12); });
  EXPECT_EQ(q().CmdOpen(1), 1);
  EXPECT_FALSE(q().IsLocked());
  ASSERT_EQ(messages().size(), 1);
  EXPECT_EQ(messages()[0], U8("エラーが生じました。バグレポートをして下さい。\nClass Name : ListFile\nFunction Name : "
                              "Sort\nIndex : 12\nMessage : Index out of range"));
  // The commands are usable again.
  EXPECT_TRUE(main->SpeedButtonUOpen->isEnabled());
}

TEST_F(CommandFrameTest, AnyOtherExceptionShowsItsShortMessage) {
  // Other exception types give only the fixed short message, not their own text.
  modals.push_back([](QDialog*) -> int { throw std::runtime_error("boom"); });
  EXPECT_EQ(q().CmdOpen(2), 1);
  EXPECT_EQ(messages(), QStringList{U8("例外が生じました")});
  EXPECT_FALSE(q().IsLocked());

  // The same inside an unlocked command: the rename flow's name dialog.
  MakeList(1, MakeTree("base"));
  messages().clear();
  modals.push_back([](QDialog*) -> int { throw std::runtime_error("boom"); });
  // Rename returns 0 even when its dialog throws, yet the same message is shown and the save
  // button stays enabled.
  EXPECT_EQ(q().CmdRename(1), 0);
  EXPECT_EQ(messages(), QStringList{U8("例外が生じました")});
  EXPECT_TRUE(main->SpeedButtonUSave->isEnabled());
}

}  // namespace
