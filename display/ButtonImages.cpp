/*
 * Draws each button picture with QPainter on a 16 by 16 unit grid, once at scale 1 and once at
 * scale 2 with a matching device pixel ratio. Both pixmaps go into one QIcon, so Qt can pick the
 * sharper one on HiDPI screens. Draw sends each kind to its routine, and the routines share the
 * sheet and line helpers and the ink colour.
 */
#include "ButtonImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace {

using namespace buttonimage;

// The outline colour of every sheet.
const QColor kInk(0x30, 0x30, 0x30);

// A sheet of paper with a folded corner at (x, y), w x h.
void DrawSheet(QPainter& p, qreal x, qreal y, qreal w, qreal h, const QColor& fill) {
  // The outline cuts a 3-unit corner off the top right: along the top to w - 3, then diagonally
  // down to y + 3.
  QPainterPath path;
  path.moveTo(x, y);
  path.lineTo(x + w - 3, y);
  path.lineTo(x + w, y + 3);
  path.lineTo(x + w, y + h);
  path.lineTo(x, y + h);
  path.closeSubpath();
  p.setPen(QPen(kInk, 0.8));
  p.setBrush(fill);
  p.drawPath(path);
}

void DrawLines(QPainter& p, qreal x, qreal y, qreal w, int count, qreal gap) {
  p.setPen(QPen(QColor(0x50, 0x60, 0x80), 0.9));
  // The lines lie gap units apart from y, so DrawAll's four lines sit at y 7, 9, 11 and 13.
  for (int i = 0; i < count; ++i) p.drawLine(QPointF(x, y + i * gap), QPointF(x + w, y + i * gap));
}

void DrawOpen(QPainter& p) {
  p.setPen(QPen(QColor(0x8a, 0x6a, 0x10), 0.9));
  p.setBrush(QColor(0xf0, 0xc8, 0x50));
  // The folder body, then its tab above the body's left end.
  p.drawRect(QRectF(1.5, 4.5, 12, 9));
  p.drawRect(QRectF(1.5, 3, 5, 2));
  p.setBrush(QColor(0xfa, 0xe0, 0x80));
  // The front flap, a slanted quadrilateral over the body.
  p.drawPolygon(QPolygonF({QPointF(3.5, 7.5), QPointF(15, 7.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
  // A green downward arrow: a shaft ending at (11.5, 5.5) and two strokes that meet at its tip.
  p.setPen(QPen(QColor(0x20, 0x80, 0x20), 1.6));
  p.drawLine(QPointF(11.5, 1), QPointF(11.5, 5.5));
  p.drawLine(QPointF(9.5, 3.5), QPointF(11.5, 5.5));
  p.drawLine(QPointF(13.5, 3.5), QPointF(11.5, 5.5));
}

void DrawSave(QPainter& p) {
  p.setPen(QPen(QColor(0x10, 0x30, 0x70), 0.9));
  p.setBrush(QColor(0x40, 0x70, 0xc0));
  // A disk: blue body, white shutter, grey label, and a dark slot in the shutter.
  p.drawRect(QRectF(1.5, 1.5, 13, 13));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4, 1.5, 8, 5));
  p.setBrush(QColor(0xd8, 0xd8, 0xd8));
  p.drawRect(QRectF(3.5, 9, 9, 5.5));
  p.setBrush(QColor(0x10, 0x30, 0x70));
  p.drawRect(QRectF(9.5, 2.5, 1.5, 3));
}

void DrawAll(QPainter& p) {
  DrawSheet(p, 4.5, 1.5, 10, 12, QColor(0xf4, 0xf4, 0xf4));
  // The white sheet is drawn second so that it lies over the grey one behind it.
  DrawSheet(p, 1.5, 3.5, 10, 12, Qt::white);
  DrawLines(p, 3.5, 7, 6, 4, 2);
}

void DrawCompare(QPainter& p) {
  DrawSheet(p, 0.5, 1.5, 7, 10, QColor(0xdd, 0xee, 0xff));
  DrawSheet(p, 8.5, 4.5, 7, 10, QColor(0xff, 0xee, 0xdd));
  // Two red arrows, each with one barb: one below the left sheet pointing right, one above the
  // right sheet pointing left.
  p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 1.5));
  p.drawLine(QPointF(4, 13.5), QPointF(7.5, 13.5));
  p.drawLine(QPointF(8.5, 2.5), QPointF(12, 2.5));
  p.drawLine(QPointF(6, 11.8), QPointF(7.8, 13.5));
  p.drawLine(QPointF(10, 4.2), QPointF(8.2, 2.5));
}

void DrawDuplicate(QPainter& p, const QString& digit, const QColor& badge) {
  DrawSheet(p, 1.5, 0.5, 8, 10, Qt::white);
  DrawSheet(p, 4.5, 3.5, 8, 10, Qt::white);
  DrawLines(p, 6, 7, 4.5, 3, 2);
  p.setPen(Qt::NoPen);
  p.setBrush(badge);
  // The badge circle covers the lower right corner, and the digit is centred in the same
  // rectangle.
  p.drawEllipse(QRectF(8.5, 8.5, 7.5, 7.5));
  QFont font;
  // The pixel size is in painter units, so the digit grows with the painter's scale and stays
  // within the 7.5-unit badge.
  font.setPixelSize(7);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(8.5, 8.5, 7.5, 7.5), Qt::AlignCenter, digit);
}

// A page arrow: direction -1 points left, +1 right; bar draws the end stop.
void DrawArrow(QPainter& p, int direction, bool twice) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x20, 0x40, 0x90));
  // The triangle's base stands where the arrow starts and its tip at the other x, so direction > 0
  // puts the tip at 11.
  const qreal tipX = direction > 0 ? 11 : 5;
  const qreal baseX = direction > 0 ? 5 : 11;
  p.drawPolygon(QPolygonF({QPointF(baseX, 3), QPointF(tipX, 8), QPointF(baseX, 13)}));
  // With twice, a 2 by 10 bar stands just beyond the tip: from x 11.5 for a right arrow, from 2.5
  // for a left one.
  if (twice) p.drawRect(direction > 0 ? QRectF(11.5, 3, 2, 10) : QRectF(2.5, 3, 2, 10));
}

void Draw(QPainter& p, Kind kind) {
  switch (kind) {
    case kOpen: DrawOpen(p); break;
    case kSave: DrawSave(p); break;
    case kAll: DrawAll(p); break;
    case kCompare: DrawCompare(p); break;
    case kDup3: DrawDuplicate(p, QStringLiteral("3"), QColor(0xd0, 0x50, 0x10)); break;
    case kDup2: DrawDuplicate(p, QStringLiteral("2"), QColor(0x80, 0x30, 0xa0)); break;
    case kFirst: DrawArrow(p, -1, true); break;
    case kPrev: DrawArrow(p, -1, false); break;
    case kNext: DrawArrow(p, 1, false); break;
    case kLast: DrawArrow(p, 1, true); break;
  }
}

QPixmap Render(Kind kind, int scale) {
  // 16 * scale pixels, so 32 by 32 at scale 2, drawn with the same coordinates after p.scale.
  QPixmap pixmap(16 * scale, 16 * scale);
  // A transparent fill lets only the drawn shapes show on the button.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(scale, scale);
  Draw(p, kind);
  p.end();
  // The ratio makes the 32-pixel pixmap count as 16 logical pixels.
  pixmap.setDevicePixelRatio(scale);
  return pixmap;
}

}  // namespace

QIcon ButtonImage(buttonimage::Kind kind) {
  QIcon icon;
  icon.addPixmap(Render(kind, 1));
  icon.addPixmap(Render(kind, 2));
  return icon;
}
