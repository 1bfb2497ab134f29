/*
 * Builds the report dialog shown after a folder scan. The constructor reads the counts from
 * CountScanIssues for a summary label. It fills a two-column table with one row per issue, worded
 * by ScanIssueReason, and adds an OK button that accepts the dialog.
 */
#include "ScanIssuesUnit.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "FileFailure.h"
#include "QtText.h"

using QtText::U8;

namespace {

// An error of 0 means the entry carries no system reason. Any other error number has the system's
// wording added in full-width parentheses.
QString WithReason(const char* text, int error) {
  if (error == 0) return U8(text);
  return U8(text) + U8("（") + QtText::SystemReason(error) + U8("）");
}

}  // namespace

QString ScanIssueReason(const ScanIssue& issue) {
  switch (issue.kind) {
    case ScanIssueKind::kFolderUnlistable: return WithReason("フォルダを読めません", issue.error);
    case ScanIssueKind::kFileUnreadable: return WithReason("ファイルを読めません。CRCはありません", issue.error);
    case ScanIssueKind::kFileChanged: return U8("読込中に内容が変わりました。CRCはありません");
    case ScanIssueKind::kSpecialFile: return U8("特殊なファイル（FIFO、ソケット、デバイス）なので除きました");
    case ScanIssueKind::kBrokenLink: return WithReason("リンク先のないリンクなので除きました", issue.error);
    case ScanIssueKind::kFolderLink: return U8("フォルダへのリンクなので、たどりませんでした");
    case ScanIssueKind::kFolderLoop: return U8("上のフォルダと同じフォルダなので、たどりませんでした");
  }
  // Reached only when kind holds a value outside the listed enumerators. The row then gets an
  // empty reason.
  return QString();
}

TFormScanIssues::TFormScanIssues(const std::string& folder, const std::vector<ScanIssue>& issues, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Quorvane"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  resize(680, 320);

  const ScanIssueCounts counts = CountScanIssues(issues);
  LabelSummary = new QLabel(this);
  LabelSummary->setObjectName(QStringLiteral("LabelSummary"));
  // Plain text, so that a folder name containing markup characters is shown exactly as written.
  LabelSummary->setTextFormat(Qt::PlainText);
  LabelSummary->setWordWrap(true);
  LabelSummary->setText(
      QtText::ToDisplayPath(folder) + U8(" の読み込みで、読めなかったものと除いたものがあります。\n") +
      U8("読めなかったフォルダ：") + QString::number(counts.folders) + U8("\n読めなかったファイル（CRCなし）：") +
      QString::number(counts.files) + U8("\n除いたもの（特殊なファイル、リンク）：") + QString::number(counts.skipped));

  ListIssues = new QTreeWidget(this);
  ListIssues->setObjectName(QStringLiteral("ListIssues"));
  ListIssues->setRootIsDecorated(false);
  ListIssues->setHeaderLabels({U8("場所"), U8("理由")});
  // The path column keeps a width of 280 pixels that the user can drag, and the reason column
  // takes the rest.
  ListIssues->header()->setSectionResizeMode(0, QHeaderView::Interactive);
  ListIssues->setColumnWidth(0, 280);
  for (const ScanIssue& issue : issues) {
    // "" is the base folder itself.
    const QString where = QtText::ToDisplayPath(folder + issue.path);
    auto* row = new QTreeWidgetItem(ListIssues, {where, ScanIssueReason(issue)});
    row->setToolTip(0, where);
    // Both cells get tooltips so that a path or reason cut off by the column width can still be
    // read in full.
    row->setToolTip(1, row->text(1));
  }

  BtnOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
  BtnOK->setObjectName(QStringLiteral("BtnOK"));
  BtnOK->setDefault(true);
  connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LabelSummary);
  // Stretch factor 1 gives the table all extra height when the dialog is resized.
  layout->addWidget(ListIssues, 1);
  layout->addWidget(BtnOK, 0, Qt::AlignHCenter);
}
