/*
 * Drives the main window through a fixed script for a screenshot, using the same controller
 * commands as the menus. StartDemoRunIfAsked reads environment variables and, only when the
 * picture path is non-empty, schedules RunDemo. RunDemo loads each given list into its pane,
 * compares the panes, searches the lower pane for duplicates and picks one folder per tree with
 * ShowFolder. It then saves the window as a PNG, and the timer exits the application with 0 on
 * success or 1 otherwise. Widgets are found by their object names.
 */
#include "DemoRun.h"

#include <QApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "DisplayMyLF.h"
#include "FolderTreeModel.h"
#include "MainUnit.h"
#include "QtText.h"
#include "Quorv.h"
#include "TextHelpers.h"
#include "TreeImages.h"
#include "TreeListView.h"
#include "UiSeam.h"

namespace {

void LoadInto(TFormMain& main, PaneId pane, const char* listPath) {
  // A relative path is resolved against the current directory. The file name, split by SplitExt,
  // gives the name the list is opened under.
  const QString native = QFileInfo(QString::fromLocal8Bit(listPath)).absoluteFilePath();
  const std::string path = QtText::FromNativePath(native);
  std::string name;
  std::string ext;
  SplitExt(QtText::FromUserText(QFileInfo(native).fileName()), name, ext);
  main.Collection()->OpenListFile(pane, path, name, OpenKind::kListTable);
  main.Collection()->UpdateAvailability();
}

// Shows, among the folder nodes of the tree whose image is image, the one
// with the most rows that count (mismatches, duplicates).
// counts tells whether a row of the table counts.
using RowTest = std::function<bool(const QAbstractItemModel&, int row)>;

void ShowFolder(TFormMain& main, PaneId pane, int image, const RowTest& counts) {
  const bool up = pane == PaneId::kUp;
  auto* tree = main.findChild<QTreeView*>(up ? QStringLiteral("TreeViewU") : QStringLiteral("TreeViewD"));
  const QAbstractItemModel& table =
      *main.findChild<QTreeView*>(up ? QStringLiteral("ListViewU") : QStringLiteral("ListViewD"))->model();
  tree->expandAll();
  // Matches every node in the tree, at any depth, whose image role equals image; -1 puts no limit
  // on the number of hits.
  const QModelIndexList marked = tree->model()->match(tree->model()->index(0, 0), FolderTreeModel::kImageRole, image,
                                                      -1, Qt::MatchExactly | Qt::MatchRecursive);
  QModelIndex best;
  int bestScore = 0;
  for (const QModelIndex& node : marked) {
    if (!node.parent().isValid()) continue;  // a root
    // Each candidate is really selected, and the tree-click command refills the table for it, so
    // the score counts that folder's rows. The best score must be beaten strictly, so ties keep
    // the earlier folder and a folder scoring 0 is never chosen.
    tree->setCurrentIndex(node);
    main.Controller()->CmdTreeClick(pane);
    int score = 0;
    for (int row = 0; row < table.rowCount(); ++row) score += counts(table, row) ? 1 : 0;
    if (score > bestScore) {
      best = node;
      bestScore = score;
    }
  }
  // When no candidate scored above 0, the tree stays on the last candidate tried.
  if (!best.isValid()) return;
  tree->setCurrentIndex(best);
  main.Controller()->CmdTreeClick(pane);
}

}  // namespace

bool RunDemo(TFormMain& main, const char* upperList, const char* lowerList, const char* pngPath) {
  // The hook lives until RunDemo returns, which covers every command below.
  UiSeam::TestHook quiet;  // no message box may stop the run
  if (upperList) LoadInto(main, PaneId::kUp, upperList);
  if (lowerList) LoadInto(main, PaneId::kDown, lowerList);
  main.Controller()->CmdCompare();
  main.Controller()->CmdFindDuplicates(PaneId::kDown, DuplicateSearch::kSizeCrc);
  // Folder mode columns: 5 the mark, 6 the duplicate group.
  auto cell = [](const QAbstractItemModel& table, int row, int column) {
    return table.data(table.index(row, column)).toString();
  };
  ShowFolder(main, PaneId::kUp, treeimage::kFolderMismatch,
             [&](const QAbstractItemModel& table, int row) { return cell(table, row, 5) != QString::fromUtf8("○"); });
  ShowFolder(main, PaneId::kDown, treeimage::kFolderDup2,
             [&](const QAbstractItemModel& table, int row) { return !cell(table, row, 6).isEmpty(); });
  // Lets pending layout and paint events run, so the grab shows the final state.
  QApplication::processEvents();
  const bool saved = main.grab().save(QString::fromLocal8Bit(pngPath), "PNG");
  std::fprintf(stderr, saved ? "screenshot saved: %s\n" : "could not save the screenshot to %s\n", pngPath);
  return saved;
}

void StartDemoRunIfAsked(TFormMain& main) {
  const char* png = std::getenv("QUORVANE_DEMO_SHOT");
  if (!png || !*png) return;
  const char* upper = std::getenv("QUORVANE_DEMO_UPPER");
  const char* lower = std::getenv("QUORVANE_DEMO_LOWER");
  // Give the window a moment to be mapped and laid out first.
  QTimer::singleShot(500, &main, [&main, upper, lower, png] {
    const bool saved = RunDemo(main, upper, lower, png);
    QCoreApplication::exit(saved ? 0 : 1);
  });
}
