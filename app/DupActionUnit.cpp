/*
 * Builds the confirmation dialog for one action on a group of duplicates, from a GroupAction plan.
 * It shows a summary text and a two-column list of every file with its fate from
 * groupaction::FateText. Below that is a note on undoing, which depends on whether the action
 * makes hard links or moves files to the trash. The dialog only reads the plan; the caller acts on
 * the result of exec.
 */
#include "DupActionUnit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "GroupActionText.h"
#include "QtText.h"

using QtText::U8;

namespace {

QString SummaryOf(const GroupAction& plan) {
  const std::vector<GroupFile>& files = plan.Files();
  // front() needs a non-empty file list, so the plan must hold at least one file.
  const GroupFile& kept = files.front();  // one file stays when any is acted on
  const char* what = plan.Action() == DuplicateAction::kLink
                         ? "%1 の重複ファイル%2個のうち、%3個をハードリンクに置き換えます。"
                         : "%1 の重複ファイル%2個のうち、%3個をごみ箱へ移動します。";
  // Each arg fills the lowest marker left. Example: a base folder, 4 files and 3 acting fill %1,
  // %2 and %3 in that order.
  QString text = U8(what).arg(QtText::ToDisplayPath(plan.BaseFolder())).arg(files.size()).arg(plan.Acting());
  text += QLatin1Char('\n') + U8("残すファイル：%1").arg(QtText::ToDisplayPath(kept.path));
  for (const GroupFile& file : files) {
    // Adds one note for each file the user selected that is not the kept one, saying the first
    // file by path stays instead.
    if (!file.selected || file.role == GroupFile::Role::kKeep) continue;
    text +=
        QLatin1Char('\n') +
        U8("（選んだファイル %1 ではなく、パスの順で最初のファイルを残します）").arg(QtText::ToDisplayPath(file.path));
  }
  return text;
}

}  // namespace

TFormDupAction::TFormDupAction(const GroupAction& plan, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Quorvane"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  resize(640, 320);

  LabelSummary = new QLabel(SummaryOf(plan), this);
  LabelSummary->setObjectName(QStringLiteral("LabelSummary"));
  // Plain text, so characters in paths that look like markup are shown as they are.
  LabelSummary->setTextFormat(Qt::PlainText);
  LabelSummary->setWordWrap(true);

  ListFiles = new QTreeWidget(this);
  ListFiles->setObjectName(QStringLiteral("ListFiles"));
  ListFiles->setRootIsDecorated(false);
  ListFiles->setHeaderLabels({U8("ファイル"), U8("処理")});
  ListFiles->header()->setSectionResizeMode(0, QHeaderView::Interactive);
  ListFiles->setColumnWidth(0, 300);
  for (const GroupFile& file : plan.Files()) {
    const QString path = QtText::ToDisplayPath(file.path);
    auto* row = new QTreeWidgetItem(ListFiles, {path, groupaction::FateText(file, plan.Action())});
    // The tooltips repeat both cells, so long paths and reasons can be read in full.
    row->setToolTip(0, path);
    row->setToolTip(1, row->text(1));
  }

  LabelUndo = new QLabel(this);
  LabelUndo->setObjectName(QStringLiteral("LabelUndo"));
  LabelUndo->setWordWrap(true);
  // Any action other than kLink gets the trash text.
  if (plan.Action() == DuplicateAction::kLink)
    LabelUndo->setText(U8("ハードリンクへの置き換えは元に戻せません。") + QLatin1Char('\n') +
                       U8("置き換えたファイルの更新日時や属性は、残すファイルのものになります。"));
  else
    LabelUndo->setText(U8("ごみ箱へ移動したファイルは、デスクトップのごみ箱から元に戻せます。"));

  BtnOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
  BtnOK->setObjectName(QStringLiteral("BtnOK"));
  BtnCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), U8("キャンセル"), this);
  BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
  // Nothing changes on disk unless asked for: Enter cancels.
  BtnCancel->setDefault(true);
  connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BtnOK);
  buttons->addWidget(BtnCancel);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LabelSummary);
  layout->addWidget(ListFiles, 1);
  layout->addWidget(LabelUndo);
  layout->addLayout(buttons);
}
