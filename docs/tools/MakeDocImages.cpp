// Writes the pictures of the help page and of the desktop icon:
//   <docs>/images/tree-NN.png   every kind of tree image, as the trees show it
//   <docs>/images/legend.png    the legend dialog
//   <docs>/images/main-window.png the main window after a comparison
//   <data>/icons/quorvane-N.png the program icon at the usual sizes
// Usage: quorvane-doc-images DOCS_DIR DATA_DIR (run on the offscreen platform).
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTreeView>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "AppForms.h"
#include "DisplayMyLF.h"
#include "MainUnit.h"
#include "MeanUnit.h"
#include "QtText.h"
#include "Quorv.h"
#include "TreeImages.h"
#include "UiSeam.h"

namespace {

// Reports the path and returns false so main can still write the other pictures and exit with 1 at
// the end.
bool Save(const QImage& image, const QString& path) {
  if (image.save(path, "PNG")) return true;
  std::fprintf(stderr, "cannot write %s\n", QFile::encodeName(path).constData());
  return false;
}

// Tree image index at 32 x 32 pixels (the 16 x 16 design at twice the
// resolution), so the page shows it sharp.
QImage TreePicture(int index) {
  // A device pixel ratio of 1.0 keeps the pixmap at exactly 32 x 32 pixels whatever the screen
  // scale is.
  QImage image = TreeImage(index).pixmap(QSize(32, 32), 1.0).toImage();
  return image.convertToFormat(QImage::Format_ARGB32);
}

// The program icon, drawn like data/icons/quorvane.svg on a 64-unit grid.
QImage ProgramIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Maps the 64-unit grid onto the image: at size 16 one unit is a quarter pixel. All coordinates
  // below stay in grid units.
  p.scale(size / 64.0, size / 64.0);
  QLinearGradient bg(0, 0, 64, 64);
  bg.setColorAt(0, QColor(0x1e, 0x3a, 0x8a));
  bg.setColorAt(1, QColor(0x0f, 0x76, 0x6e));
  p.setPen(Qt::NoPen);
  p.setBrush(bg);
  p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
  const QPen outline(QColor(0x7c, 0x5a, 0x10), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  // Draws a folder with a tab along its top edge. The top runs flat for 12 units, steps down 4
  // units over the next 4, then continues to the full width.
  auto folder = [&](qreal x, qreal y, qreal w, qreal h, const QColor& fill) {
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + 12, y);
    path.lineTo(x + 16, y + 4);
    path.lineTo(x + w, y + 4);
    path.lineTo(x + w, y + h);
    path.lineTo(x, y + h);
    path.closeSubpath();
    p.setPen(outline);
    p.setBrush(fill);
    p.drawPath(path);
  };
  folder(8, 12, 30, 24, QColor(0xfd, 0xe6, 0x8a));
  folder(24, 26, 32, 26, QColor(0xfa, 0xcc, 0x4e));
  p.setPen(QPen(QColor(0x7c, 0x5a, 0x10), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(29, 38), QPointF(51, 38));
  p.drawLine(QPointF(29, 43), QPointF(51, 43));
  p.drawLine(QPointF(29, 48), QPointF(45, 48));
  p.setPen(QPen(Qt::white, 2));
  p.setBrush(QColor(0x16, 0xa3, 0x4a));
  p.drawEllipse(QPointF(16, 46), 10, 10);
  p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  const QPointF check[] = {{11, 46}, {15, 50}, {22, 41}};
  p.drawPolyline(check, 3);
  return image;
}

// Creates any missing folders and writes the content. The file is then reopened because
// setFileTime works only on an open file. The fixed modification time keeps the time column
// identical on every run.
void WriteSample(const QDir& root, const QString& rel, const QByteArray& content) {
  const QString path = root.filePath(rel);
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(content);
  file.close();
  file.open(QIODevice::ReadWrite);
  file.setFileTime(QDateTime(QDate(2024, 4, 1), QTime(10, 30)), QFileDevice::FileModificationTime);
}

// The main window after comparing a folder with its slightly changed backup.
QImage MainWindowPicture() {
  const QDir root(QDir::temp().filePath(QStringLiteral("quorvane-sample")));
  // Removes leftovers from an earlier run so they add no rows to the picture.
  QDir(root).removeRecursively();
  // Every sample begins with the same 20000 bytes; the short tail after them tells the files
  // apart.
  const QByteArray photo(20000, 'p');
  const char* const originals[][2] = {{"写真/旅行/img001.jpg", "A"}, {"写真/旅行/img002.jpg", "B"},
                                      {"写真/家族/img101.jpg", "C"}, {"文書/報告書.txt", "report"},
                                      {"文書/メモ.txt", "memo"},     {"音楽/曲01.mp3", "music"}};
  for (const auto& entry : originals) {
    const QByteArray content = photo + entry[1];
    WriteSample(root, QStringLiteral("作業/") + QString::fromUtf8(entry[0]), content);
    WriteSample(root, QStringLiteral("バックアップ/") + QString::fromUtf8(entry[0]), content);
  }
  // These edits give the comparison several kinds of difference. "rePort" keeps the size but
  // changes the content. The longer memo changes the size. The removed image exists only in the
  // working copy.
  WriteSample(root, QStringLiteral("バックアップ/文書/報告書.txt"), photo + "rePort");  // same size, other content
  WriteSample(root, QStringLiteral("バックアップ/文書/メモ.txt"), photo + "memo, longer");
  QFile::remove(root.filePath(QStringLiteral("バックアップ/写真/旅行/img002.jpg")));

  // Besides keeping message boxes hidden, the hook's default waitForWork makes the background work
  // started below finish before each call returns. The comparison is therefore complete when the
  // window is grabbed.
  UiSeam::TestHook quiet;  // no message boxes while the picture is made
  std::unique_ptr<TFormMain> main = CreateForms();
  main->resize(TFormMain::kDesignedWidth, TFormMain::kDesignedHeight);
  main->show();
  QApplication::processEvents();
  auto folder = [&](const QString& rel) { return QtText::FromNativePath(root.filePath(rel)) + "\\"; };
  const QString up = QStringLiteral("作業");
  const QString down = QStringLiteral("バックアップ");
  (void)main->Collection()->MakeListFromFolder(PaneId::kUp, folder(up), QtText::FromUserText(up));
  (void)main->Collection()->MakeListFromFolder(PaneId::kDown, folder(down), QtText::FromUserText(down));
  (void)main->Collection()->CompareLists();
  // Show the files of one folder in each pane, as after a click on it.
  for (auto [pane, name] : {std::pair{PaneId::kUp, "TreeViewU"}, std::pair{PaneId::kDown, "TreeViewD"}}) {
    // Finds each pane's tree by object name and selects the "文書" node, the folder holding the
    // changed files. The click command then makes the file table list that folder.
    auto* tree = main->findChild<QTreeView*>(QString::fromLatin1(name));
    const QModelIndexList found = tree->model()->match(
        tree->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("文書"), 1, Qt::MatchExactly | Qt::MatchRecursive);
    if (!found.isEmpty()) tree->setCurrentIndex(found.front());
    main->Controller()->CmdTreeClick(pane);
  }
  // Showing again and processing events lets pending layout and painting settle before the grab.
  main->show();
  QApplication::processEvents();
  const QImage image = main->grab().toImage();
  // The window is destroyed before its sample folder is deleted.
  main.reset();
  QDir(root).removeRecursively();
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  // The third argument 0 keeps a QT_QPA_PLATFORM the caller has set. It must be set before
  // QApplication is created, because the platform is chosen then.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  // Wrong usage exits with 2, and any failed write exits with 1.
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DOCS_DIR DATA_DIR\n", argv[0]);
    return 2;
  }
  // A fixed font at 12 pixels keeps the pictures independent of the desktop's font settings.
  QFont font(QStringLiteral("IPAPGothic"));
  font.setPixelSize(12);
  QApplication::setFont(font);

  const QDir docs(QString::fromLocal8Bit(argv[1]));
  const QDir data(QString::fromLocal8Bit(argv[2]));
  if (!docs.mkpath(QStringLiteral("images")) || !data.mkpath(QStringLiteral("icons"))) {
    std::fprintf(stderr, "cannot create the output folders\n");
    return 1;
  }
  bool ok = true;
  // Only even indices are written. The index is padded to two digits, so index 4 becomes
  // tree-04.png.
  for (int index = 0; index < treeimage::kCount; index += 2) {
    const QString name = QStringLiteral("images/tree-%1.png").arg(index, 2, 10, QLatin1Char('0'));
    // Save comes before "&& ok" so that one failure does not skip the later pictures.
    ok = Save(TreePicture(index), docs.filePath(name)) && ok;
  }
  TMeanBox legend;
  legend.show();
  QApplication::processEvents();
  ok = Save(legend.grab().toImage(), docs.filePath(QStringLiteral("images/legend.png"))) && ok;
  ok = Save(MainWindowPicture(), docs.filePath(QStringLiteral("images/main-window.png"))) && ok;
  // Each size is drawn from the same 64-unit design rather than by scaling one image.
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    ok = Save(ProgramIcon(size), data.filePath(QStringLiteral("icons/quorvane-%1.png").arg(size))) && ok;
  }
  return ok ? 0 : 1;
}
