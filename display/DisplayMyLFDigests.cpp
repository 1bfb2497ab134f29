// Digests read for a comparison: a list made from a folder in this session,
// compared with a list that keeps digests, gets digests of that kind from its
// folder first, so that a pair the CRC-16 cannot tell apart is decided as it
// is between two lists with digests.
#include "DisplayMyLF.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <algorithm>

#include "DigestPass.h"
#include "QtText.h"
#include "ReadFolderUnit.h"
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

Rc DisplayMyLF::AddDigestsForComparison() {
  MyListFile* up = paneUp->currentLF;
  MyListFile* down = paneDown->currentLF;
  MyListFile* list = NeedsDigests(up, down);
  const MyListFile* other = down;
  if (!list) {
    list = NeedsDigests(down, up);
    other = up;
  }
  if (!list) return Rc::kOk;
  abortFlag = 0;
  if (readFolder) {
    readFolder->ProgressBar->setValue(0);
    readFolder->ProgressBar->show();
    readFolder->show();
  }
  // The read lets events through every 10 ms, so that the abort button works.
  QElapsedTimer pump;
  const QString source = QtText::ToDisplayPath(list->CurDir);
  auto progress = [&] {
    if (pump.isValid() && pump.elapsed() < 10) return abortFlag;
    const int64_t doneK = list->crcEngine.passRead / 1024;
    const int64_t totalK = list->crcEngine.passTotal / 1024;
    if (readFolder) {
      readFolder->Label->setText(U8("ダイジェスト読み込み中\n読込元：") + source + QStringLiteral("\n") +
                                 QString::fromStdString(FormatGrouped64(doneK)) + QStringLiteral("k/") +
                                 QString::fromStdString(FormatGrouped64(totalK)) + QStringLiteral("k"));
      if (totalK != 0)
        readFolder->ProgressBar->setValue(static_cast<int>(std::min<int64_t>(doneK * 100 / totalK, 100)));
    }
    QCoreApplication::processEvents();
    pump.start();
    return abortFlag;
  };
  const Rc r = AddDigests(*list, other->digests.kind, progress);
  abortFlag = 1;
  if (readFolder) readFolder->hide();
  return r;
}
