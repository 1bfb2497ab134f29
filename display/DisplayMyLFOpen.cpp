// The collection's open flows (list file, folder) and the progress callbacks
// the engine calls while they run.
#include "DisplayMyLF.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>
#include <vector>

#include "DigestFileWarning.h"
#include "PropertyUnit.h"
#include "QtText.h"
#include "ReadFolderUnit.h"
#include "TextHelpers.h"
#include "TreeListView.h"
#include "UiSeam.h"
#include "WorkScope.h"

using QtText::U8;

namespace {

// The scan calls back once per directory entry and the CRC pass once per
// block: far more often than a screen can show. Events are let through at
// the first call and then every 10 ms, which keeps the dialog and its abort
// button responsive without slowing the work down.
QElapsedTimer pumpClock;

void PumpEvents() {
  if (pumpClock.isValid() && pumpClock.elapsed() < 10) return;
  QCoreApplication::processEvents();
  pumpClock.start();
}

}  // namespace

bool DisplayMyLF::RefuseNewSlot() {
  if (lfNowN >= lfDatN) {
    UiSeam::ShowMessage(U8(kFullMessage));
    return true;
  }
  // The next slot still holds a list being read or made: an open that
  // arrives while that one lets events through must not replace it.
  return mylf[lfNowN] != nullptr;
}

Rc DisplayMyLF::OpenListFile(int panes, const std::string& path, const std::string& name, int kind) {
  WorkScope work(*this);
  TreeListView* pane = Pane(panes);
  if (!pane) return Rc::kNoList;
  if (RefuseNewSlot()) return Rc::kReported;
  if (IsNameUsed(name)) return Rc::kNameUsed;
  const int slot = lfNowN;
  mylf[slot] = std::make_unique<MyListFile>(slot);
  MyListFile* list = mylf[slot].get();
  ShowStatus(U8("ファイル読込中..."));
  // The read holds the screen thread: the window is drawn now, so that
  // what the closed open dialog covered does not stay on screen meanwhile.
  if (mainWindow && mainWindow->isVisible()) mainWindow->repaint();
  Rc r = Rc::kOk;
  try {
    r = list->ReadListByKind(path, name, kind, OnReadProgress);
    ShowStatus(U8("ファイル読込終了."));
    if (r == Rc::kOk) {
      // A list lives in exactly one pane: the first one the mask names. A
      // list read has records, so its tree is built.
      (void)pane->BuildTree(list);
      pane->ShowList(list);
      ++lfNowN;
      WarnDigestFile(*list);
      return Rc::kOk;
    }
  } catch (...) {
    pane->RemoveTree(list);
    if (pane->currentLF == list) pane->ShowList(nullptr);
    mylf[slot].reset();
    throw;
  }
  mylf[slot].reset();
  return r;
}

Rc DisplayMyLF::MakeListFromFolder(int panes, const std::string& folder, const std::string& name) {
  WorkScope work(*this);
  TreeListView* pane = Pane(panes);
  if (!pane) return Rc::kNoList;
  if (RefuseNewSlot()) return Rc::kReported;
  if (IsNameUsed(name)) return Rc::kNameUsed;
  const int slot = lfNowN;
  mylf[slot] = std::make_unique<MyListFile>(slot);
  MyListFile* list = mylf[slot].get();
  buildIndex = slot;
  abortFlag = 0;
  lastScanIssues.clear();
  pumpClock.invalidate();
  buildFileCount = 0;
  bytesDone = bytesTotal = 0;
  // The property dialogs shown now leave with the main window and come back
  // with it: only the progress dialog stays on screen during the scan.
  std::vector<TFormProperty*> shownDialogs;
  for (TFormProperty* dialog : {property1, property2}) {
    if (mainWindow && dialog && dialog->isVisible()) shownDialogs.push_back(dialog);
  }
  // Whatever happens, the windows come back and the progress state is reset.
  auto finish = [&] {
    buildIndex = -1;
    abortFlag = 1;
    buildFileCount = 0;
    bytesDone = bytesTotal = 0;
    if (readFolder) readFolder->hide();
    if (mainWindow) mainWindow->show();
    for (TFormProperty* dialog : shownDialogs) dialog->show();
  };
  try {
    if (mainWindow) mainWindow->hide();
    for (TFormProperty* dialog : shownDialogs) dialog->hide();
    if (readFolder) {
      readFolder->ProgressBar->hide();
      readFolder->Label->clear();
      readFolder->show();
    }
    MakeListOptions options;
    options.folder = folder;
    options.name = name;
    options.digest = digestKind;
    MakeListCalls calls;
    calls.walk = OnScanProgress;
    calls.crc = [this, list](int64_t bytesToRead) {
      buildFileCount = list->NowN;
      bytesTotal = bytesToRead;
      if (readFolder) {
        readFolder->ProgressBar->setValue(0);
        readFolder->ProgressBar->show();
      }
      pumpClock.invalidate();  // the first block shows the bar at once
      return Progress(OnCrcProgress);
    };
    const Rc r = list->Make(options, calls).result;
    finish();
    lastScanIssues = list->scanIssues;
    if (list->NowN >= 1 && list->treeNodes) {
      // Stopped during the CRC pass (kStopped) or with unreadable files (kCrcUnreadable),
      // the list is kept without the CRCs it could not get.
      (void)pane->BuildTree(list);
      pane->ShowList(list);
      ++lfNowN;
      return r;
    }
    mylf[slot].reset();
    return r;
  } catch (...) {
    finish();
    pane->RemoveTree(list);
    if (pane->currentLF == list) pane->ShowList(nullptr);
    mylf[slot].reset();
    return Rc::kMakeException;
  }
}

int DisplayMyLF::OnReadProgress() {
  return 0;
}

int DisplayMyLF::OnCompareProgress() {
  return 0;
}

int DisplayMyLF::OnDuplicateProgress() {
  return 0;
}

int DisplayMyLF::OnScanProgress() {
  DisplayMyLF* c = current;
  if (!c) return 0;
  const int count = (c->buildIndex >= 0 && c->mylf[c->buildIndex]) ? c->mylf[c->buildIndex]->NowN : -1;
  const QString text = U8("ファイル検索中：") + QString::number(count);
  PumpEvents();
  c = current;
  if (!c) return 1;
  if (c->readFolder) c->readFolder->Label->setText(text);
  return c->abortFlag;
}

int DisplayMyLF::OnCrcProgress() {
  DisplayMyLF* c = current;
  if (!c) return 0;
  const int64_t doneK = c->bytesDone / 1024;
  const int64_t totalK = c->bytesTotal / 1024;
  std::string source;
  if (c->lfNowN < kSlots && c->mylf[c->lfNowN]) {
    const MyListFile& list = *c->mylf[c->lfNowN];
    if (list.LFState == Origin::kListFile)
      source = list.LFReadFrom;
    else if (list.LFState == Origin::kFolder)
      source = list.CurDir;
  }
  const QString text = U8("CRC読み込み中\n読込元：") + QtText::ToDisplayPath(source) + U8("\n総ファイル数：") +
                       QString::fromStdString(FormatGrouped64(c->buildFileCount)) + QStringLiteral("\n") +
                       QString::fromStdString(FormatGrouped64(doneK)) + QStringLiteral("k/") +
                       QString::fromStdString(FormatGrouped64(totalK)) + QStringLiteral("k");
  if (totalK != 0 && c->readFolder) {
    QProgressBar* bar = c->readFolder->ProgressBar;
    // Files that grew since the scan can take the share past 100 %: the bar
    // stops at its end instead of going round.
    const int64_t percent = doneK * 100 / totalK;
    while (percent > bar->value() && bar->value() < bar->maximum()) c->readFolder->StepIt();
  }
  PumpEvents();
  c = current;
  if (!c) return 1;
  if (c->readFolder) c->readFolder->Label->setText(text);
  if (c->buildIndex != -1 && c->mylf[c->buildIndex]) {
    c->bytesDone += static_cast<int64_t>(c->mylf[c->buildIndex]->crcEngine.readCount);
  }
  return c->abortFlag;
}
