// The pane's comparison, duplicate search, labels, statistics, saving,
// clipboard copies and the jump between duplicates.
#include "TreeListView.h"

#include <sys/stat.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTreeView>
#include <vector>

#include "CodePage.h"
#include "DigestCompare.h"
#include "DuplicateJump.h"
#include "ElidedLabel.h"
#include "FileTableModel.h"
#include "ListFormats.h"
#include "ListKinds.h"
#include "MarkCounts.h"
#include "MyListFile.h"
#include "QtText.h"
#include "StatusPanels.h"
#include "TextHelpers.h"
#include "UiSeam.h"

using QtText::ToDisplay;
using QtText::ToDisplayPath;
using QtText::U8;

namespace {

// The closing sentence of the warning, added only after at least one missing-field item.
const char* const kClosing = "が揃っていない為、正確な比較が出来ていない可能性があります。詳しくはヘルプを見て下さい。";

// The data-quality warning: one item for each field some list lacks.
void WarnMissingFields(const char* opening, uint32_t fieldsOfAll) {
  // Each field bit absent from fieldsOfAll appends one item after the opening. With only the size
  // and time bits set, the text is the opening, the CRC item, then the closing.
  QString text = U8(opening);
  bool missing = false;
  auto add = [&](uint32_t bit, const char* item) {
    if (fieldsOfAll & bit) return;
    text += U8(item);
    missing = true;
  };
  add(field::kSize, "、サイズ");
  add(field::kCrc, "、ＣＲＣ");
  add(field::kTime, "、日付");
  // With all three bits set, nothing is shown, so callers pass an AND of lists' fields without
  // checking first.
  if (!missing) return;
  text += U8(kClosing);
  UiSeam::ShowMessage(text);
}

// The label's source is the file read for a list loaded from a list file, the current folder for
// one made from a folder, and empty for any other origin.
std::string SourceOf(const MyListFile& list) {
  if (list.LFState == Origin::kListFile) return list.LFReadFrom;
  if (list.LFState == Origin::kFolder) return list.CurDir;
  return std::string();
}

}  // namespace

// Both panes must hold a list with at least one record. Each list then records the level of its
// selected tree folder, and out gets the folder paths and both list pointers. Nothing is compared
// here, and a failed check leaves the lists and out untouched.
Rc TreeListView::PrepareComparison(TreeListView& other, Comparison& out) {
  if (!currentLF || !other.currentLF) return Rc::kNoList;
  if (currentLF->NowN <= 0 || other.currentLF->NowN <= 0) return Rc::kEmptyList;
  // ShowLabels later reads compareNodeLevel: a level above 1 makes the label say the comparison
  // was partial, otherwise whole.
  currentLF->compareNodeLevel = GetSelectedFolder(out.path);
  other.currentLF->compareNodeLevel = other.GetSelectedFolder(out.otherPath);
  out.mine = currentLF;
  out.theirs = other.currentLF;
  return Rc::kOk;
}

// An engine result that is not ok is returned as is. On success, pairs that DecideByDigests finds
// differing are taken off the count, so 120 matches with 3 differing digests give 117.
Counted TreeListView::RunComparison(const Comparison& c, const Progress& progress, const TimeTolerance& tolerance) {
  // The protocol (both directions, fields size + time + CRC on View::kCompare) lives
  // in the engine, shared with the command-line tool.
  Counted r = CompareBothWays(*c.mine, c.path, *c.theirs, c.otherPath, progress, tolerance);
  // Lists with digests of one kind: a pair alike in size and CRC-16 but not
  // in digest holds other bytes.
  if (r.ok()) r = Counted::Of(r.count() - DecideByDigests(*c.mine, c.path, *c.theirs, c.otherPath));
  return r;
}

// Both panes show their list and tree marks and scroll to the mark column. One warning then covers
// fields that either list lacks, since the AND keeps only fields both lists have.
void TreeListView::ShowComparison(TreeListView& other, const Comparison& c) {
  ShowList(c.mine);
  ShowTreeMarks(c.mine);
  other.ShowList(c.theirs);
  other.ShowTreeMarks(c.theirs);
  RevealMarkColumn();
  other.RevealMarkColumn();
  WarnMissingFields("警告：比較の際", c.mine->validFields & c.theirs->validFields);
}

// Only validates: a loaded, non-empty list and one of the two search kinds. The search itself runs
// elsewhere.
Rc TreeListView::PrepareDuplicates(DuplicateSearch search) const {
  if (!currentLF) return Rc::kNoList;
  if (currentLF->NowN <= 0) return Rc::kEmptyList;
  if (search != DuplicateSearch::kNameSizeCrc && search != DuplicateSearch::kSizeCrc) return Rc::kBadArgument;
  return Rc::kOk;
}

void TreeListView::ShowDuplicates(MyListFile* list) {
  ShowList(list);
  ShowTreeMarks(list);
  WarnMissingFields("警告：重複検索の際", list->validFields);
}

// With no list, the two labels keep only their captions and the comparison label is emptied.
void TreeListView::ShowLabels() {
  if (!currentLF) {
    lblListName->setText(U8("リスト名："));
    lblReadFrom->setText(U8("読込元："));
    lblCmp->setText(QString());
    return;
  }
  const MyListFile& list = *currentLF;
  lblListName->setText(U8("リスト名：") + ToDisplay(list.LFName));
  lblReadFrom->setText(U8("読込元：") + ToDisplayPath(SourceOf(list)));
  QString cmp;
  QString counts;
  switch (list.Compared) {
    case CompareState::kCompared:
      // After a comparison the counts read matched/ranged/total, so CmpSameNum 40, CmpRangeNum 55
      // and NowN 100 give 40/55/100.
      counts = QStringLiteral("%1/%2/%3").arg(list.CmpSameNum).arg(list.CmpRangeNum).arg(list.NowN);
      cmp = QStringLiteral("\"") + ToDisplay(list.LFNameCompared) + QStringLiteral("\"") +
            U8(list.compareNodeLevel > 1 ? "と部分比較；一致数：" : "と全比較；一致数：") + counts;
      break;
    case CompareState::kDuplicatesNameSizeCrc:
      counts = QStringLiteral("%1/%2").arg(list.CmpSameNum).arg(list.NowN);
      cmp = U8("重複ﾌｧｲﾙ数(名前+ｻｲｽﾞ+CRC)：") + counts;
      break;
    case CompareState::kDuplicatesSizeCrc:
      counts = QStringLiteral("%1/%2").arg(list.CmpSameNum).arg(list.NowN);
      cmp = U8("重複ﾌｧｲﾙ数(ｻｲｽﾞ+CRC)：") + counts;
      break;
    // An uncompared list shows only its total record count.
    default: counts = QString::number(list.NowN); cmp = U8("総ファイル数：") + counts;
  }
  lblCmp->setText(cmp);
  // The counts are never shortened; the other list's name gives way first,
  // then the words before the counts.
  if (auto* elided = qobject_cast<ElidedLabel*>(lblCmp)) {
    // Only a comparison label has a shrinkable part. It starts at index 1, just past the opening
    // quote, and spans the other list's name. Other kinds pass -1, so no inner part shrinks.
    if (list.Compared == CompareState::kCompared)
      elided->SetShrinkablePart(1, ToDisplay(list.LFNameCompared).size());
    else
      elided->SetShrinkablePart(-1, 0);
    elided->SetWholeTail(counts.size());
  }
}

// Fills ten rows: row 0 is the heading, rows 1 to 8 are per-state rows, and row 9 is the total. A
// set flag marks a row that carries a number. Counts cover only the records s to e of the selected
// folder's subtree.
void TreeListView::GetStatistics(const MyListFile* list, PaneStatistics& out) const {
  static const char* const kRows[10] = {"", "○：", "時：", "新：", "古：", "Ｃ：", "大：", "小：", "×：", "計："};
  // Row of each state in the statistics (0: counted in no row).
  static const int kCompareRow[10] = {0, 8, 7, 6, 5, 4, 3, 0, 0, 1};
  // Under a duplicate search only states 1, 7 and 9 count, into rows 8, 2 and 1.
  static const int kDuplicateRow[10] = {0, 8, 0, 0, 0, 0, 0, 2, 0, 1};
  for (int k = 0; k < 10; ++k) {
    out.texts[k] = U8(kRows[k]);
    out.flags[k] = 0;
  }
  out.listName.clear();
  out.folder.clear();
  int counts[10] = {};
  int64_t sums[10] = {};
  if (list) {
    std::string path;
    GetSelectedFolder(path);
    // These starting values make e - s + 1 equal 0 (-2 + 1 + 1), so if GetSubTreeRange leaves them
    // unchanged the total row reads 0.
    int s = -1;
    int e = -2;
    list->GetSubTreeRange(path, s, e);
    out.folder = ToDisplayPath(".\\" + path);
    out.listName = ToDisplay(list->LFName);
    const MarkCounts marks = CountMarks(*list, View::kFolders, s, e);
    const CompareState c = list->Compared;
    const bool duplicates = IsDuplicateSearch(c);
    // A list neither compared nor searched has no mapping, so no state rows are summed and only
    // the total row gets a count.
    const int* rowOf = c == CompareState::kCompared ? kCompareRow : duplicates ? kDuplicateRow : nullptr;
    for (int state = 0; rowOf && state < MarkCounts::kStates; ++state) {
      const int row = rowOf[state];
      if (row == 0) continue;
      counts[row] += marks.count[state];
      sums[row] += marks.bytes[state];
    }
    // The total row's bytes come from the marks, while its count comes from the record range
    // below.
    sums[9] = marks.totalBytes;
    std::vector<int> shown;
    if (c == CompareState::kCompared) {
      out.texts[0] = ToDisplay(list->LFNameCompared) + U8("と比較");
      // Row 2 is never shown after a comparison, and rows 3 to 7 are never shown after a duplicate
      // search.
      shown = {1, 3, 4, 5, 6, 7, 8};
    } else if (duplicates) {
      out.texts[0] = U8(c == CompareState::kDuplicatesNameSizeCrc ? "重複ファイル（名前+サイズ+ＣＲＣ）"
                                                                  : "重複ファイル（サイズ+ＣＲＣ）");
      shown = {1, 2, 8};
    } else {
      out.texts[0] = U8("未比較");
    }
    for (int row : shown) {
      out.texts[row] += QString::number(counts[row]);
      out.flags[row] = 1;
    }
    // The total counts the records from s to e, so s 10 and e 19 give 10.
    out.texts[9] += QString::number(e - s + 1);
    out.flags[0] = 1;
    out.flags[9] = 1;
  }
  // A row without a count (disabled) keeps its caption alone; a counted
  // row always says its bytes, 0 included.
  for (int k = 1; k < 10; ++k) {
    if (out.flags[k] == 0) continue;
    // Every flagged row, the total included, ends with its byte sum in digit groups.
    out.texts[k] += U8("個(") + QString::fromStdString(FormatGrouped64(sums[k])) + U8(" bytes)");
  }
}

void TreeListView::Save() {
  SaveAs(false);
}

void TreeListView::SaveWithComparison() {
  SaveAs(true);
}

// Asks for a file name that defaults to the list name plus .lft. The save format comes from the
// file name, and a name with no usable format only shows the extension message.
void TreeListView::SaveAs(bool withComparison) {
  if (!currentLF) return;
  const std::optional<QString> chosen = UiSeam::AskSaveFileName(ToDisplay(currentLF->LFName) + QStringLiteral(".lft"),
                                                                QtText::ToNativePath(workingDirSD));
  if (!chosen) return;
  const std::string path = QtText::FromNativePath(*chosen);
  const std::string folder = DirPart(path);
  // Only the name part after the folder decides the format; a negative format means the extension
  // is not accepted.
  const int format = SaveFormatForFile(std::string_view(path).substr(folder.size()), withComparison);
  if (format < 0) {
    UiSeam::ShowMessage(U8(kExtensionMessage));
  } else {
    FileFailure failure;
    // The first write passes 0 for the third argument. The write is retried with 1 only after the
    // user agrees to overwrite.
    const Rc r = currentLF->WriteList(path, format, 0, &failure);
    auto saved = [this] {
      UiSeam::ShowMessage(U8("保存しました"));
      ShowStatus(U8("保存終了"));
    };
    // The message, then the system's reason or the rule that refused the save.
    auto failed = [&failure] {
      const QString reason = QtText::FailureReason(failure);
      UiSeam::ShowMessage(U8("保存に失敗しました") + (reason.isEmpty() ? QString() : U8("（") + reason + U8("）")));
    };
    if (r == Rc::kOk) {
      saved();
    } else if (r == Rc::kCannotWrite && failure.kind != FailureKind::kExists) {
      // Nothing to overwrite: the file cannot be written at all.
      failed();
    } else if (r == Rc::kCannotWrite) {
      // Declining the overwrite question only reports that saving was stopped.
      if (UiSeam::AskYesNo(ToDisplayPath(path) + U8("を上書きしますか？"))) {
        if (currentLF->WriteList(path, format, 1, &failure) == Rc::kOk)
          saved();
        else
          failed();
      } else {
        ShowStatus(U8("保存中止"));
      }
    } else {
      // Any other return code gets the unknown-error message.
      UiSeam::ShowMessage(U8("原因不明のエラーです。バグ報告をしてください。"));
    }
  }
  // The chosen folder becomes the next dialog's starting folder after success, failure or a
  // refused extension. A cancelled dialog returns earlier and keeps the old folder.
  workingDirSD = folder;
}

// A current index is not enough: its row must also be selected. On false, row is left unchanged.
bool TreeListView::RowIsSelected(int& row) const {
  const QModelIndex current = listView->selectionModel()->currentIndex();
  if (!current.isValid() || !listView->selectionModel()->isRowSelected(current.row(), QModelIndex())) return false;
  row = current.row();
  return true;
}

Rc TreeListView::GetSelectedPath(std::string& out) const {
  int row = -1;
  if (!RowIsSelected(row)) return Rc::kNoSelection;
  // The row is mapped to a list position under the table's shown view. No list in the model, or no
  // record there, counts as no selection.
  const FileData* f = model_->List() ? model_->List()->RecordAt(PositionOfRow(row), model_->ShownView()) : nullptr;
  if (!f) return Rc::kNoSelection;
  if (lvFldON) {
    out = std::string(f->Folder()) + std::string(f->Name()) + std::string(f->Ext());
    return Rc::kOk;
  }
  // In folder mode the folder is the selected node's, as the tree shows it.
  std::string folder;
  // A result of 0 from GetSelectedFolder is treated as no node selected.
  if (GetSelectedFolder(folder) == 0) return Rc::kNoSelection;
  out = folder + std::string(f->Name()) + std::string(f->Ext());
  return Rc::kOk;
}

// The absolute path is the list's CurDir joined directly to the relative path; this needs a loaded
// list.
Rc TreeListView::GetSelectedAbsolutePath(std::string& out) const {
  if (!currentLF) return Rc::kNoList;
  std::string relative;
  if (GetSelectedPath(relative) != Rc::kOk) return Rc::kNoSelection;
  out = currentLF->CurDir + relative;
  return Rc::kOk;
}

// Returns the record index or an Rc value. No list or no selected row gives kNoList. A table
// showing another list or view, or a row mapped to no position, gives kTableMismatch.
int TreeListView::GetSelectedRecord() const {
  int row = -1;
  if (!currentLF || !RowIsSelected(row)) return RcValue(Rc::kNoList);
  if (model_->List() != currentLF || model_->ShownView() != ViewInUse()) return RcValue(Rc::kTableMismatch);
  const int index = PositionOfRow(row);
  return index >= 0 ? index : RcValue(Rc::kTableMismatch);
}

void TreeListView::ShowSelectedPath() {
  std::string path;
  if (GetSelectedPath(path) != Rc::kOk) return;
  shownPath_ = ToDisplayPath(path);
  ShowInfo(shownPath_);
}

// ours means the status bar still shows the path this pane last put there. When the row has not
// moved and the bar shows other text, that text is left alone. An unchanged path is not redrawn,
// and a lost selection clears only text the pane owns.
void TreeListView::FollowCurrentRow(bool moved) {
  if (!statusBar) return;
  const bool ours = !shownPath_.isEmpty() && statusBar->InfoText() == shownPath_;
  if (!moved && !ours) return;
  std::string path;
  if (GetSelectedPath(path) == Rc::kOk) {
    const QString text = ToDisplayPath(path);
    if (ours && text == shownPath_) return;
    shownPath_ = text;
    ShowInfo(text);
  } else if (ours) {
    shownPath_.clear();
    ShowInfo(QString());
  }
}

// Works only with lvFldON and a mark column, and scrolls horizontally just enough to show the
// column. A column at 800..860 in a 500-wide viewport with the bar at 0 moves the bar to 360.
void TreeListView::RevealMarkColumn() {
  const int column = model_->ColumnOf(FileTableModel::kMark);
  if (!lvFldON || column < 0) return;
  QHeaderView* header = listView->header();
  QScrollBar* bar = listView->horizontalScrollBar();
  const int left = header->sectionPosition(column);
  const int right = left + header->sectionSize(column);
  const int width = listView->viewport()->width();
  if (right > bar->value() + width) bar->setValue(right - width);
  // This check comes second, so a column wider than the viewport shows its left edge.
  if (left < bar->value()) bar->setValue(left);
}

void TreeListView::CopyRelativePath() {
  std::string path;
  if (GetSelectedPath(path) == Rc::kOk) QGuiApplication::clipboard()->setText(ToDisplayPath(path));
}

// Fails silently without a list; ListPopup enables this item only for a list made from a folder.
void TreeListView::CopyAbsolutePath() {
  std::string path;
  if (GetSelectedAbsolutePath(path) == Rc::kOk) QGuiApplication::clipboard()->setText(ToDisplayPath(path));
}

// A request in lvFldON mode or without a selected row is refused. A list that is not a duplicate
// search returns kOk and does nothing, as do the two message cases below.
Rc TreeListView::JumpToDuplicate() {
  int row = -1;
  if (lvFldON || !currentLF || !RowIsSelected(row)) return Rc::kNotJumpable;
  MyListFile* list = currentLF;
  if (!IsDuplicateSearch(list->Compared)) return Rc::kOk;
  const int i = GetSelectedRecord();
  if (i == RcValue(Rc::kTableMismatch)) {
    UiSeam::ShowMessage(U8("リストと表示部の整合性がとれてません。\n明らかにバグですのでバグレポートをお願いします。"));
    return Rc::kOk;
  }
  if (i < 0) {
    UiSeam::ShowMessage(U8("表示部にフォーカスがありません。"));
    return Rc::kOk;
  }
  // A negative result means there is no other member to jump to.
  const int k = NextDuplicateMember(*list, i);
  if (k < 0) return Rc::kOk;
  // After the record is revealed, the status bar shows the newly selected record's path.
  RevealRecord(list, k);
  ShowSelectedPath();
  return Rc::kOk;
}

// Needs a duplicate search, a model that is not frozen, and a table showing the current list in
// the view in use. It also needs a selected record with a doubledIndex above 0.
const FileData* TreeListView::DuplicateActionTarget() const {
  if (!currentLF || !IsDuplicateSearch(currentLF->Compared) || model_->Frozen()) return nullptr;
  if (model_->List() != currentLF || model_->ShownView() != ViewInUse()) return nullptr;
  const FileData* f = SelectedRecord();
  // Only a list made from a folder in this run knows the files themselves.
  return f && f->doubledIndex > 0 && currentLF->IdentityOf(*f) ? f : nullptr;
}

// Enables or disables the trash and link items in both the menu and the list's pop-up; missing
// actions are skipped.
void TreeListView::UpdateDuplicateActions() {
  const bool on = DuplicateActionTarget() != nullptr;
  for (QAction* item : {miTrash, miLink, miListTrash, miListLink}) {
    if (item) item->setEnabled(on);
  }
}

// Acts only on a right release over a row of a loaded list. The x and y come from the list
// viewport's release event and are mapped to global coordinates for the pop-up. Jumping is enabled
// only for a duplicate search outside lvFldON mode.
void TreeListView::ListPopup(Qt::MouseButton button, int x, int y) {
  if (button != Qt::RightButton || !currentLF || !listView->indexAt(QPoint(x, y)).isValid()) return;
  if (miCopyAbs) miCopyAbs->setEnabled(currentLF->LFState == Origin::kFolder);
  if (miCopyRel) miCopyRel->setEnabled(true);
  if (miJumpTo) miJumpTo->setEnabled(IsDuplicateSearch(currentLF->Compared) && !lvFldON);
  UpdateDuplicateActions();
  if (popupList) popupList->popup(listView->viewport()->mapToGlobal(QPoint(x, y)));
}
