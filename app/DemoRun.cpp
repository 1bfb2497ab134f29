#include "DemoRun.h"

#include <QApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>

#include "DisplayMyLF.h"
#include "MainUnit.h"
#include "QtText.h"
#include "Quorv.h"
#include "TextHelpers.h"
#include "TreeListView.h"
#include "UiSeam.h"

namespace {

void LoadInto(TFormMain& main, int pane, const char* listPath) {
  const QString native = QFileInfo(QString::fromLocal8Bit(listPath)).absoluteFilePath();
  const std::string path = QtText::FromNativePath(native);
  std::string name;
  std::string ext;
  SplitExt(QtText::FromUserText(QFileInfo(native).fileName()), name, ext);
  main.collection->OpenListFile(pane, path, name, 0);
  main.collection->UpdateAvailability();
}

// The deepest node of the first list whose image is at least minImage, or
// the first folder node below the base folder.
QTreeWidgetItem* PickFolder(QTreeWidget* tree, int minImage) {
  QTreeWidgetItem* root = tree->topLevelItem(0);
  if (!root || root->childCount() == 0) return nullptr;
  QTreeWidgetItem* best = root->child(0);
  QTreeWidgetItem* node = best;
  while (node && node->childCount() > 0) {
    QTreeWidgetItem* next = nullptr;
    for (int i = 0; i < node->childCount(); ++i) {
      if (TreeListView::NodeImage(node->child(i)) >= minImage) {
        next = node->child(i);
        break;
      }
    }
    if (!next) break;
    node = best = next;
  }
  return best;
}

void ShowFolder(TFormMain& main, int pane, QTreeWidget* tree, int minImage) {
  tree->expandAll();
  if (QTreeWidgetItem* node = PickFolder(tree, minImage)) {
    tree->setCurrentItem(node);
    main.controller->CmdTreeClick(pane);
  }
}

}  // namespace

bool RunDemo(TFormMain& main, const char* upperList, const char* lowerList, const char* pngPath) {
  UiSeam::TestHook quiet;  // no message box may stop the run
  if (upperList) LoadInto(main, 1, upperList);
  if (lowerList) LoadInto(main, 2, lowerList);
  main.controller->CmdCompare();
  main.controller->CmdFindDuplicates(2, 1);
  ShowFolder(main, 1, main.TreeViewU, 20);
  ShowFolder(main, 2, main.TreeViewD, 24);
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
