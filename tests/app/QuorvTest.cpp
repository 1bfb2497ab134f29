// The controller's error reports and the frame around every command.
#include <stdexcept>

#include "AppFixture.h"
#include "CommandGuard.h"
#include "ListException.h"

namespace {

// --- error reports --------------------------------------------------------------

TEST(QuorvErrorReportTest, ListsClassFunctionIndexAndMessage) {
  // The index is negative and shows up signed in the report. The report names the class
  // "ListFile", not the exception type XListFile.
  XListFile e("Sort", "Index out of range", -3);
  EXPECT_EQ(CommandGuard::ComposeErrorReport(e),
            "エラーが生じました。バグレポートをして下さい。\n"
            "Class Name : ListFile\n"
            "Function Name : Sort\n"
            "Index : -3\n"
            "Message : Index out of range");
  // Composing the report also stores it in e.report, so the field and the returned text hold the
  // same string.
  EXPECT_EQ(e.report, CommandGuard::ComposeErrorReport(e));
}

TEST(QuorvErrorReportTest, IsCutAt511Bytes) {
  XListFile e("Sort", std::string(1000, 'x'), 7);
  // A 1000-byte message pushes the report past the limit, so it is cut to exactly 511 bytes. The
  // header is far shorter than that, so the last byte kept still comes from the message.
  EXPECT_EQ(CommandGuard::ComposeErrorReport(e).size(), 511u);
  EXPECT_EQ(e.report.back(), 'x');
  // A cut never leaves half a character behind.
  std::string wideMessage;
  // Each あ is three bytes in UTF-8, so 200 of them give 600 bytes, enough to reach the cut.
  for (int i = 0; i < 200; ++i) wideMessage += "あ";
  // Padding with 0, 1 and 2 ASCII bytes moves the 511-byte cut to each of the three positions
  // inside a character. Dropping a split character shortens the report by at most 2 bytes, hence
  // the range 509 to 511.
  for (int pad = 0; pad < 3; ++pad) {
    SCOPED_TRACE(pad);
    XListFile wide("Sort", std::string(pad, 'x') + wideMessage, 7);
    const std::string& text = CommandGuard::ComposeErrorReport(wide);
    EXPECT_LE(text.size(), 511u);
    EXPECT_GE(text.size(), 509u);
    // A split UTF-8 sequence would decode to U+FFFD, so finding no replacement character shows the
    // cut fell on a character boundary.
    EXPECT_FALSE(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).contains(QChar::ReplacementCharacter));
  }
}

class QuorvTest : public AppFixture {};

TEST_F(QuorvTest, AnEngineExceptionInACommandIsReportedAndTheLockReleased) {
  // The next modal dialog the Open command shows throws the engine exception instead of returning
  // a result.
  modals.push_back([](QDialog*) -> int { throw XListFile("Sort", "Index out of range", 12); });
  // The guard turns the exception into kRefused and still unlocks the controller, so later
  // commands are not blocked.
  EXPECT_EQ(q().CmdOpen(kUp), CommandResult::kRefused);
  EXPECT_FALSE(q().IsLocked());
  ASSERT_EQ(messages().size(), 1);
  EXPECT_EQ(messages()[0], U8("エラーが生じました。バグレポートをして下さい。\nClass Name : ListFile\nFunction Name : "
                              "Sort\nIndex : 12\nMessage : Index out of range"));
  // The commands are usable again.
  EXPECT_TRUE(Ui<QToolButton>("SpeedButtonUOpen")->isEnabled());
}

TEST_F(QuorvTest, AnyOtherExceptionShowsItsShortMessage) {
  modals.push_back([](QDialog*) -> int { throw std::runtime_error("boom"); });
  // An exception that is not an engine exception is reported with the fixed short text only; its
  // what() text "boom" is not shown.
  EXPECT_EQ(q().CmdOpen(kDown), CommandResult::kRefused);
  EXPECT_EQ(messages(), QStringList{U8("例外が生じました")});
  EXPECT_FALSE(q().IsLocked());

  // The same inside an unlocked command: the rename flow's name dialog.
  MakeList(kUp, MakeTree("base"));
  // Clearing first means the check below sees only the rename's message.
  messages().clear();
  modals.push_back([](QDialog*) -> int { throw std::runtime_error("boom"); });
  // The rename still ends with kDone when its name dialog throws. The same short message is shown.
  EXPECT_EQ(q().CmdRename(kUp), CommandResult::kDone);
  EXPECT_EQ(messages(), QStringList{U8("例外が生じました")});
  EXPECT_TRUE(Ui<QToolButton>("SpeedButtonUSave")->isEnabled());
}

}  // namespace
