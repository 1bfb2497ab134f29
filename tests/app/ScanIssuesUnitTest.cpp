// The report of what the making of a list could not read or left out, as a
// real widget.
#include "ScanIssuesUnit.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <cerrno>
#include <vector>

#include <gtest/gtest.h>

#include "FileFailure.h"
#include "QtTestText.h"

namespace {

TEST(ScanIssuesUnitTest, CountsEachKindAndGivesItsReason) {
  // The base is given with backslashes and shown with slashes, as "/data/".
  const std::string base = "\\data\\";
  const std::vector<ScanIssue> issues = {
      {ScanIssueKind::kFolderUnlistable, "", EACCES},
      {ScanIssueKind::kFolderUnlistable, "locked\\", EACCES},
      {ScanIssueKind::kFileUnreadable, "a\\b.txt", EIO},
      {ScanIssueKind::kFileChanged, "log.txt", 0},
      {ScanIssueKind::kSpecialFile, "fifo", 0},
      {ScanIssueKind::kBrokenLink, "dead", ENOENT},
      {ScanIssueKind::kFolderLink, "toA", 0},
      {ScanIssueKind::kFolderLoop, "bind\\", 0},
  };
  // Both kFolderUnlistable issues count as folders, kFileUnreadable and kFileChanged count as
  // files, and the special file, broken link, folder link and loop make up the four skipped.
  const ScanIssueCounts counts = CountScanIssues(issues);
  EXPECT_EQ(counts.folders, 2);
  EXPECT_EQ(counts.files, 2);
  EXPECT_EQ(counts.skipped, 4);

  TFormScanIssues form(base, issues);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Quorvane"));
  EXPECT_EQ(form.LabelSummary->text(),
            QStringLiteral("/data/ の読み込みで、読めなかったものと除いたものがあります。\n読めなかったフォルダ：2\n"
                           "読めなかったファイル（CRCなし）：2\n除いたもの（特殊なファイル、リンク）：4"));
  // The form shows one top-level row per issue, in the order given.
  ASSERT_EQ(form.ListIssues->topLevelItemCount(), static_cast<int>(issues.size()));
  const QString denied = QString::fromUtf8(SystemReasonJa(EACCES));
  struct Row {
    int index;
    const char* path;
    QString reason;
  };
  // The entry with an empty relative path is shown as the base folder itself. Reasons that carry
  // an errno end with the system reason in brackets.
  const Row rows[] = {
      {0, "/data/", QStringLiteral("フォルダを読めません（") + denied + QStringLiteral("）")},
      {2, "/data/a/b.txt",
       QStringLiteral("ファイルを読めません。CRCはありません（") + QString::fromUtf8(SystemReasonJa(EIO)) +
           QStringLiteral("）")},
      {3, "/data/log.txt", QStringLiteral("読込中に内容が変わりました。CRCはありません")},
      {6, "/data/toA", QStringLiteral("フォルダへのリンクなので、たどりませんでした")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    const QTreeWidgetItem* item = form.ListIssues->topLevelItem(row.index);
    EXPECT_EQ(item->text(0), QString::fromUtf8(row.path));
    EXPECT_EQ(item->text(1), row.reason);
  }
  // Clicking OK closes the form as accepted.
  QTest::mouseClick(form.BtnOK, Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

}  // namespace
