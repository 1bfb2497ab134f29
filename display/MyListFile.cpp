/*
 * Fills a ListFile for the screen. Reading, making and taking records out all end in FinishFill.
 * It builds the folder index and then a node table that starts with no nodes. Node access is
 * range-checked against maxTreeNode, and writing clears modified only on success.
 */
#include "MyListFile.h"

#include <stdexcept>

#include "CodePage.h"
#include "ListFormats.h"

MyListFile::MyListFile(int32_t slot) : ListFile(slot) {}

MyListFile::~MyListFile() = default;

void MyListFile::SetTreeNode(int index, TreeNode node) {
  if (index < 0 || index >= maxTreeNode) throw std::runtime_error(kWrongIndex);
  // With no data or no table the call is silently ignored, while an index out of range throws in
  // every case.
  if (LFState != Origin::kNone && treeNodes) treeNodes[index] = node;
}

TreeNode MyListFile::GetTreeNode(int index) const {
  if (index < 0 || index >= maxTreeNode) throw std::runtime_error(kWrongIndex);
  return (LFState != Origin::kNone && treeNodes) ? treeNodes[index] : 0;
}

void MyListFile::ClearTreeNodes() {
  // LFState is not checked here: every entry of an existing table becomes 0.
  for (int i = 0; treeNodes && i < maxTreeNode; ++i) treeNodes[i] = 0;
}

Rc MyListFile::FinishFill(Rc filled, int modifiedAfter) {
  if (filled != Rc::kOk) return filled;
  const Rc r = BuildTreeIndex();
  if (r != Rc::kOk) return r;
  // The table is sized from the last record's tree id plus one; for example, id 41 gives 42
  // entries, with entry 0 for the root.
  maxTreeNode = GetTreeID(NowN - 1) + 1;
  // The () value-initialises every entry to 0, meaning no node, so bindings to an earlier pane
  // tree are dropped.
  treeNodes.reset(new TreeNode[maxTreeNode]());
  modified = modifiedAfter;
  return Rc::kOk;
}

Rc MyListFile::ReadListByKind(const std::string& path, const std::string& name, OpenKind kind,
                               const Progress& progress) {
  return FinishFill(LoadListFileByKind(*this, CodePage::InternalPathToNative(path), name, kind, progress), 0);
}

MadeList MyListFile::Make(const MakeListOptions& options, MakeListCalls calls) {
  // Replaces any walked callback the caller passed, so the index and table are built as soon as
  // the walk ends, and modified becomes 1.
  calls.walked = [this] { return FinishFill(Rc::kOk, 1); };
  return MakeList(*this, options, calls);
}

int32_t MyListFile::TakeOut(const std::function<bool(const FileData&)>& gone) {
  const int32_t removed = RemoveRecords(gone);
  // With nothing removed, the index, the table and its node bindings are left untouched and
  // modified keeps its value.
  if (removed == 0) return 0;
  // The list still holds the records it was built from: indexing it again
  // cannot fail.
  if (FinishFill(Rc::kOk, 1) != Rc::kOk) throw std::logic_error("[MyListFile::TakeOut:no index]");
  return removed;
}

Rc MyListFile::WriteList(const std::string& path, int format, int overwrite, FileFailure* failure) {
  const Rc r = SaveListFile(*this, CodePage::InternalPathToNative(path), format, overwrite, failure);
  // On failure modified keeps its previous value.
  if (r == Rc::kOk) modified = 0;
  return r;
}

std::string MyListFile::StatusText() const {
  const std::string rule = "\n-------------------------------";
  std::string source;
  // The source line follows the origin; any other origin leaves it empty.
  if (LFState == Origin::kListFile)
    source = CodePage::InternalPathToUtf8(LFReadFrom);
  else if (LFState == Origin::kFolder)
    source = CodePage::InternalPathToUtf8(CurDir);
  std::string text = "LFName:\t" + CodePage::InternalToUtf8(LFName);
  text += "\nIndex:\t" + std::to_string(Index);
  text += "\nNowN:\t" + std::to_string(NowN);
  text += "\nCurDir:\t" + CodePage::InternalPathToUtf8(CurDir);
  text += "\nLFState:\t" + std::to_string(static_cast<int>(LFState));
  text += "\nLFReadFrom:\t" + source;
  text += rule;
  text += "\nCompared:\t" + std::to_string(static_cast<int>(Compared));
  // The compared name is shown only in the kCompared state.
  text += "\nLFNameCompared:\t" +
          (Compared == CompareState::kCompared ? CodePage::InternalToUtf8(LFNameCompared) : std::string());
  text += "\nComparedIndex:\t" + std::to_string(ComparedIndex);
  text += "\nCmpSameNum:\t" + std::to_string(CmpSameNum);
  text += rule;
  text += "\nmodified:\t" + std::to_string(modified);
  text += "\nmaxTreeNode:\t" + std::to_string(maxTreeNode);
  text += "\ncompareNodeLevel:\t" + std::to_string(compareNodeLevel);
  return text;
}
