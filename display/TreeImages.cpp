/*
 * Draws every tree image with QPainter rather than loading image files. PictureOf maps an even
 * kind index to a base shape, a badge and a badge colour. Render paints that picture at one device
 * pixel ratio and uses the index's low bit to pick the selected variant. Images builds all icons
 * once: single holds one picture per index, for the legend, while node pairs each even index's
 * normal picture with its odd neighbour in QIcon::Selected mode. The treeimage functions choose
 * the even index that a folder or root node shows after a comparison or a duplicate search.
 */
#include "TreeImages.h"

#include "ListKinds.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>

// The pictures: a list read from a file is a sheet of paper, a list made
// from a folder a yellow folder carrying a list; compared lists and folders
// carry a blue comparison badge, a green check (all below matches) or a red
// cross (something below differs); duplicate searches carry a letter badge,
// N (name + size + CRC) or S (size + CRC), green when no duplicate lies
// below and red when one does. Selected nodes show the opened folder or the
// highlighted sheet.
namespace {

// The shape underneath: sheet of paper, folder holding a list, or plain folder.
enum class Base { kDocument, kFolderList, kFolder };
// The mark in the lower right corner; kNone draws nothing over the base.
enum class Badge { kNone, kCompared, kCheck, kCross, kLetterN, kLetterS };

// What one even kind index draws; badgeColor is not read when badge is kNone.
struct Picture {
  Base base;
  Badge badge;
  QColor badgeColor;
};

const QColor kOutline(70, 70, 70);
const QColor kFolderFill(250, 206, 86);
const QColor kFolderOpenFill(255, 228, 140);
const QColor kGreen(34, 150, 56);
const QColor kRed(214, 40, 40);
const QColor kBlue(40, 100, 210);
const QColor kPurple(120, 70, 190);

// Takes the even kind only; the caller strips the selected bit. Any kind not listed falls back to
// a plain folder, so kFolder (16) needs no case of its own. Example: kFolderDup3 (24) gives a
// folder with a square N badge in red.
Picture PictureOf(int kind) {
  switch (kind) {
    case treeimage::kRootFile: return {Base::kDocument, Badge::kNone, {}};
    case treeimage::kRootFileCompared: return {Base::kDocument, Badge::kCompared, kBlue};
    case treeimage::kRootFileDup3: return {Base::kDocument, Badge::kLetterN, kPurple};
    case treeimage::kRootFileDup2: return {Base::kDocument, Badge::kLetterS, kPurple};
    case treeimage::kRootFolder: return {Base::kFolderList, Badge::kNone, {}};
    case treeimage::kRootFolderCompared: return {Base::kFolderList, Badge::kCompared, kBlue};
    case treeimage::kRootFolderDup3: return {Base::kFolderList, Badge::kLetterN, kPurple};
    case treeimage::kRootFolderDup2: return {Base::kFolderList, Badge::kLetterS, kPurple};
    case treeimage::kFolderAllMatch: return {Base::kFolder, Badge::kCheck, kGreen};
    case treeimage::kFolderMismatch: return {Base::kFolder, Badge::kCross, kRed};
    case treeimage::kFolderNoDup3: return {Base::kFolder, Badge::kLetterN, kGreen};
    case treeimage::kFolderDup3: return {Base::kFolder, Badge::kLetterN, kRed};
    case treeimage::kFolderNoDup2: return {Base::kFolder, Badge::kLetterS, kGreen};
    case treeimage::kFolderDup2: return {Base::kFolder, Badge::kLetterS, kRed};
    default: return {Base::kFolder, Badge::kNone, {}};
  }
}

// Round caps and joins keep the outline corners smooth at both pixel ratios.
QPen Outline(qreal width = 1.0) {
  return QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Coordinates are in the 16 x 16 logical grid. The .5 offsets put one-pixel lines on pixel
// centres, so at ratio 1 they stay sharp under antialiasing. The back with its tab is drawn first
// and the front flap over it, which hides the back's lower part.
void DrawFolder(QPainter& p, bool open) {
  QPainterPath back;
  back.moveTo(1.5, 3.5);
  back.lineTo(5.5, 3.5);
  back.lineTo(7, 5);
  back.lineTo(13.5, 5);
  back.lineTo(13.5, 13.5);
  back.lineTo(1.5, 13.5);
  back.closeSubpath();
  p.setPen(Outline());
  p.setBrush(QColor(222, 170, 50));
  p.drawPath(back);
  QPainterPath front;
  if (open) {
    // The flap tilts forward: an opened folder.
    front.moveTo(3.5, 7.5);
    front.lineTo(15.5, 7.5);
    front.lineTo(13.5, 13.5);
    front.lineTo(1.5, 13.5);
    p.setBrush(kFolderOpenFill);
  } else {
    front.moveTo(1.5, 6.5);
    front.lineTo(13.5, 6.5);
    front.lineTo(13.5, 13.5);
    front.lineTo(1.5, 13.5);
    p.setBrush(kFolderFill);
  }
  front.closeSubpath();
  p.drawPath(front);
}

// The dog-ear is drawn over the filled sheet with no brush, so only its two edges show. The four
// blue lines stand for the list's entries.
void DrawDocument(QPainter& p, bool highlighted) {
  QPainterPath sheet;
  sheet.moveTo(2.5, 0.5);
  sheet.lineTo(9.5, 0.5);
  sheet.lineTo(13.5, 4.5);
  sheet.lineTo(13.5, 15.5);
  sheet.lineTo(2.5, 15.5);
  sheet.closeSubpath();
  p.setPen(Outline());
  p.setBrush(highlighted ? QColor(190, 225, 255) : QColor(Qt::white));
  p.drawPath(sheet);
  QPainterPath corner;
  corner.moveTo(9.5, 0.5);
  corner.lineTo(9.5, 4.5);
  corner.lineTo(13.5, 4.5);
  p.setBrush(Qt::NoBrush);
  p.drawPath(corner);
  p.setPen(QPen(kBlue, 1.0));
  for (qreal y : {6.5, 8.5, 10.5, 12.5}) p.drawLine(QPointF(4.5, y), QPointF(11.5, y));
}

// Draws the folder, then the list sheet over it, then the front a second time. This hides the
// sheet's lower part, so the sheet seems to stand inside the folder with only its top above the
// flap.
void DrawFolderList(QPainter& p, bool open) {
  DrawFolder(p, open);
  // A small list sheet standing in the folder.
  p.setPen(Outline());
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4.5, 1.5, 7, 7));
  p.setPen(QPen(kBlue, 1.0));
  for (qreal y : {3.5, 5.5}) p.drawLine(QPointF(6, y), QPointF(10, y));
  if (!open) {
    p.setPen(Outline());
    p.setBrush(kFolderFill);
    p.drawRect(QRectF(1.5, 6.5, 12, 7));
  } else {
    QPainterPath front;
    front.moveTo(3.5, 7.5);
    front.lineTo(15.5, 7.5);
    front.lineTo(13.5, 13.5);
    front.lineTo(1.5, 13.5);
    front.closeSubpath();
    p.setPen(Outline());
    p.setBrush(kFolderOpenFill);
    p.drawPath(front);
  }
}

// The badge takes the 8 x 8 square from (7.5, 7.5) to (15.5, 15.5), the icon's lower right corner.
// Its white rim separates it from the base drawn underneath. Letter badges are rounded squares;
// the others are discs.
void DrawBadgeDisc(QPainter& p, const QColor& color, bool square) {
  p.setPen(QPen(Qt::white, 1.0));
  p.setBrush(color);
  const QRectF area(7.5, 7.5, 8, 8);
  if (square)
    p.drawRoundedRect(area, 1.5, 1.5);
  else
    p.drawEllipse(area);
}

// Each case sets its own pen after DrawBadgeDisc, which leaves a white 1-pixel pen. The glyphs are
// white strokes and lie inside the badge area.
void DrawBadge(QPainter& p, const Picture& pic) {
  const QPen glyph(Qt::white, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  switch (pic.badge) {
    case Badge::kNone: return;
    case Badge::kCompared: {
      DrawBadgeDisc(p, pic.badgeColor, false);
      p.setPen(QPen(Qt::white, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      // Two opposite arrows: compared with another list.
      p.drawLine(QPointF(9.5, 10.2), QPointF(13.5, 10.2));
      p.drawLine(QPointF(12.2, 9), QPointF(13.5, 10.2));
      p.drawLine(QPointF(9.5, 12.8), QPointF(13.5, 12.8));
      p.drawLine(QPointF(9.5, 12.8), QPointF(10.8, 14));
      return;
    }
    case Badge::kCheck: {
      DrawBadgeDisc(p, pic.badgeColor, false);
      QPainterPath check;
      check.moveTo(9.5, 11.5);
      check.lineTo(11, 13.2);
      check.lineTo(13.8, 9.5);
      p.setPen(glyph);
      p.setBrush(Qt::NoBrush);
      p.drawPath(check);
      return;
    }
    case Badge::kCross:
      DrawBadgeDisc(p, pic.badgeColor, false);
      p.setPen(glyph);
      p.drawLine(QPointF(9.8, 9.8), QPointF(13.2, 13.2));
      p.drawLine(QPointF(13.2, 9.8), QPointF(9.8, 13.2));
      return;
    case Badge::kLetterN: {
      DrawBadgeDisc(p, pic.badgeColor, true);
      QPainterPath n;
      n.moveTo(9.7, 13.6);
      n.lineTo(9.7, 9.4);
      n.lineTo(13.3, 13.6);
      n.lineTo(13.3, 9.4);
      p.setPen(QPen(Qt::white, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(Qt::NoBrush);
      p.drawPath(n);
      return;
    }
    case Badge::kLetterS: {
      DrawBadgeDisc(p, pic.badgeColor, true);
      QPainterPath s;
      s.moveTo(13.2, 9.8);
      s.cubicTo(12.6, 9.1, 9.8, 9.0, 9.8, 10.5);
      s.cubicTo(9.8, 11.8, 13.3, 11.2, 13.3, 12.6);
      s.cubicTo(13.3, 14.0, 10.4, 14.0, 9.7, 13.2);
      p.setPen(QPen(Qt::white, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(Qt::NoBrush);
      p.drawPath(s);
      return;
    }
  }
}

// The low bit of index selects the variant. Example: index 25 gives kind 24 (kFolderDup3) drawn as
// selected, so the folder appears opened. A pixmap of 16 * dpr pixels with that device pixel ratio
// is still 16 logical pixels, so the same drawing coordinates serve both resolutions. The
// transparent fill lets the view's background show around the shapes.
QPixmap Render(int index, qreal dpr) {
  const int kind = index & ~1;
  const bool selected = (index & 1) != 0;
  const Picture pic = PictureOf(kind);
  QPixmap pixmap(static_cast<int>(16 * dpr), static_cast<int>(16 * dpr));
  pixmap.setDevicePixelRatio(dpr);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing, true);
  switch (pic.base) {
    case Base::kDocument: DrawDocument(p, selected); break;
    case Base::kFolderList: DrawFolderList(p, selected); break;
    case Base::kFolder: DrawFolder(p, selected); break;
  }
  DrawBadge(p, pic);
  return pixmap;
}

// Each icon carries pixmaps at ratios 1 and 2, so Qt picks the sharper one on HiDPI screens. The
// loop steps by 2 over the even kCount of 30, so i + 1 never passes the last index. node[i + 1]
// copies node[i], which makes an odd index give the same pair as its even neighbour.
struct Images {
  std::array<QIcon, treeimage::kCount> single;
  std::array<QIcon, treeimage::kCount> node;
  Images() {
    for (int i = 0; i < treeimage::kCount; ++i) {
      for (qreal dpr : {1.0, 2.0}) single[i].addPixmap(Render(i, dpr));
    }
    for (int i = 0; i < treeimage::kCount; i += 2) {
      for (qreal dpr : {1.0, 2.0}) {
        node[i].addPixmap(Render(i, dpr), QIcon::Normal);
        node[i].addPixmap(Render(i + 1, dpr), QIcon::Selected);
      }
      node[i + 1] = node[i];
    }
  }
};

// The function-local static is built at the first call, not at program start, so no painting
// happens before an icon is asked for.
const Images& AllImages() {
  static const Images images;
  return images;
}

// Any index outside 0 .. 29 falls back to the plain folder (16). An example is the -1 that
// RaisedFolder and MarkedRoot return.
int Clamp(int index) {
  return (index < 0 || index >= treeimage::kCount) ? treeimage::kFolder : index;
}

}  // namespace

const QIcon& TreeImage(int index) {
  return AllImages().single[Clamp(index)];
}

const QIcon& TreeNodeIcon(int normalIndex) {
  return AllImages().node[Clamp(normalIndex)];
}

namespace treeimage {

// After a comparison, or with no search at all, folders start plain; only the verdicts raise them
// later.
int PlainFolder(CompareState c) {
  if (c == CompareState::kDuplicatesNameSizeCrc) return kFolderNoDup3;
  if (c == CompareState::kDuplicatesSizeCrc) return kFolderNoDup2;
  return kFolder;
}

// kDuplicate with any c other than kDuplicatesNameSizeCrc gives the size + CRC image. kNone yields
// -1, which the caller reads as "leave the node as it is".
int RaisedFolder(CompareState c, FolderVerdict verdict) {
  switch (verdict) {
    case FolderVerdict::kAllMatch: return kFolderAllMatch;
    case FolderVerdict::kMismatch: return kFolderMismatch;
    case FolderVerdict::kDuplicate: return c == CompareState::kDuplicatesNameSizeCrc ? kFolderDup3 : kFolderDup2;
    case FolderVerdict::kNone: break;
  }
  return -1;
}

// The file or folder root variant follows madeFromFolder; every other state of c returns -1 and
// leaves the root image unchanged.
int MarkedRoot(CompareState c, bool madeFromFolder) {
  switch (c) {
    case CompareState::kCompared: return madeFromFolder ? kRootFolderCompared : kRootFileCompared;
    case CompareState::kDuplicatesNameSizeCrc: return madeFromFolder ? kRootFolderDup3 : kRootFileDup3;
    case CompareState::kDuplicatesSizeCrc: return madeFromFolder ? kRootFolderDup2 : kRootFileDup2;
    default: return -1;
  }
}

}  // namespace treeimage
