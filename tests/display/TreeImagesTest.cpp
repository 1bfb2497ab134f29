/*
 * Checks the tree image set for the folder tree. Each of the treeimage::kCount images is drawn
 * anew at 16 and 32 pixels, and no two look the same. Each node icon pairs an even image with the
 * next odd one, which it shows when the node is selected.
 */
#include "TreeImages.h"

#include <QImage>
#include <QPixmap>
#include <set>

#include <gtest/gtest.h>

namespace {

// Renders at 16 by 16 logical pixels for the given device pixel ratio and mode, then converts to
// ARGB32 so images compare pixel for pixel.
QImage ImageOf(const QIcon& icon, qreal dpr, QIcon::Mode mode = QIcon::Normal) {
  return icon.pixmap(QSize(16, 16), dpr, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(TreeImagesTest, ThirtyDistinctImagesSharpAtTwiceTheResolution) {
  std::set<QByteArray> seen;
  for (int i = 0; i < treeimage::kCount; ++i) {
    SCOPED_TRACE(i);
    const QImage small = ImageOf(TreeImage(i), 1.0);
    const QImage large = ImageOf(TreeImage(i), 2.0);
    EXPECT_EQ(small.size(), QSize(16, 16));
    // Drawn anew at 32 x 32, not scaled up from the small one.
    EXPECT_EQ(large.size(), QSize(32, 32));
    EXPECT_NE(large, small.scaled(32, 32));
    // The small image's raw bytes are the set key, so an image identical to an earlier one fails
    // the insert.
    const QByteArray bytes(reinterpret_cast<const char*>(small.constBits()), small.sizeInBytes());
    EXPECT_TRUE(seen.insert(bytes).second) << "image " << i << " repeats another";
  }
}

TEST(TreeImagesTest, NodeIconShowsTheSelectedImageWhenSelected) {
  for (int i = 0; i < treeimage::kCount; i += 2) {
    SCOPED_TRACE(i);
    const QIcon& node = TreeNodeIcon(i);
    EXPECT_EQ(ImageOf(node, 1.0), ImageOf(TreeImage(i), 1.0));
    // Even i is the normal image and i + 1 its selected form, which is why the loop steps by two.
    EXPECT_EQ(ImageOf(node, 1.0, QIcon::Selected), ImageOf(TreeImage(i + 1), 1.0));
  }
}

}  // namespace
