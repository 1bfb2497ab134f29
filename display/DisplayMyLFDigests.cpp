// Digests read for a comparison: a list made from a folder in this session,
// compared with a list that keeps digests, gets digests of that kind from its
// folder first (on the worker, before the comparison), so that a pair the
// CRC-16 cannot tell apart is decided as it is between two lists with
// digests.

#include "DisplayMyLF.h"
#include "QtText.h"
#include "TextHelpers.h"
#include "TreeListView.h"

using QtText::U8;

namespace {

// The list that needs digests to be compared with other by them, or null.
MyListFile* NeedsDigests(MyListFile* list, const MyListFile* other) {
  if (!list || !other || list->LFState != Origin::kFolder) return nullptr;
  if (list->digests.Any() || !other->digests.Any()) return nullptr;
  return list;
}

}  // namespace

MyListFile* DisplayMyLF::DigestsNeeded(DigestKind& kind) {
  MyListFile* up = paneUp_->currentLF;
  MyListFile* down = paneDown_->currentLF;
  MyListFile* list = NeedsDigests(up, down);
  const MyListFile* other = down;
  if (!list) {
    list = NeedsDigests(down, up);
    other = up;
  }
  if (list) kind = other->digests.kind;
  return list;
}

void DisplayMyLF::ShowDigestProgress(const WorkProgress& progress) {
  if (progress.phase != ProgressPhase::kCrc) return;
  const int64_t doneK = progress.done / 1024;
  const int64_t totalK = progress.total / 1024;
  emit progressShown({U8("ダイジェスト読み込み中\n読込元：") + QtText::ToDisplayPath(digesting_->CurDir) +
                    QStringLiteral("\n") + QString::fromStdString(FormatGrouped64(doneK)) + QStringLiteral("k/") +
                    QString::fromStdString(FormatGrouped64(totalK)) + QStringLiteral("k"),
                ShareOf(doneK, totalK)});
}
