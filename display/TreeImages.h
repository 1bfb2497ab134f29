// The 30 images of the folder trees (and of the legend), drawn in code at
// 16 x 16 and again at twice the resolution for HiDPI screens. Each kind has
// a normal image (even index) and, one higher, the image shown while the node
// is selected.
#pragma once

#include <QIcon>

#include "FolderVerdict.h"
#include "ListKinds.h"

namespace treeimage {
inline constexpr int kCount = 30;
inline constexpr int kRootFile = 0;          // list read from a list file
inline constexpr int kRootFileCompared = 2;  //   compared
inline constexpr int kRootFileDup3 = 4;      //   duplicate search name + size + CRC
inline constexpr int kRootFileDup2 = 6;      //   duplicate search size + CRC
inline constexpr int kRootFolder = 8;        // list made from a folder
inline constexpr int kRootFolderCompared = 10;
inline constexpr int kRootFolderDup3 = 12;
inline constexpr int kRootFolderDup2 = 14;
inline constexpr int kFolder = 16;          // plain folder
inline constexpr int kFolderAllMatch = 18;  // compared: everything below matches
inline constexpr int kFolderMismatch = 20;  // compared: something below differs
inline constexpr int kFolderNoDup3 = 22;    // no duplicate (name + size + CRC) below
inline constexpr int kFolderDup3 = 24;      // duplicates (name + size + CRC) below
inline constexpr int kFolderNoDup2 = 26;    // no duplicate (size + CRC) below
inline constexpr int kFolderDup2 = 28;      // duplicates (size + CRC) below

// The image every folder node starts from after a list's Compared field c:
// the "no duplicate" images after a duplicate search, else the plain one.
int PlainFolder(CompareState c);
// The image a folder's verdict raises its node and those above to, or -1.
int RaisedFolder(CompareState c, FolderVerdict verdict);
// The root image after a comparison or duplicate search, or -1 for other c.
int MarkedRoot(CompareState c, bool madeFromFolder);
}  // namespace treeimage

// Image index (0 .. 29) as a QIcon of its own; needs a QGuiApplication.
const QIcon& TreeImage(int index);

// The icon of a tree node of kind normalIndex (even): image normalIndex in
// QIcon::Normal mode and image normalIndex + 1 in QIcon::Selected mode, so the
// view shows the selected variant by itself.
const QIcon& TreeNodeIcon(int normalIndex);
