// Pictures of the main window's speed buttons, drawn in code (sharp on HiDPI
// screens). Disabled buttons get Qt's greyed variant of the same picture.
#pragma once

#include <QIcon>

namespace buttonimage {
enum Kind {
  kOpen,     // make or read a list
  kSave,     // save a list
  kAll,      // show every file of the list
  kCompare,  // compare the upper and the lower list
  kDup3,     // duplicates by name + size + CRC
  kDup2,     // duplicates by size + CRC
  kFirst,    // first page
  kPrev,     // previous page
  kNext,     // next page
  kLast,     // last page
};
}  // namespace buttonimage

// The picture of a button kind; needs a QGuiApplication.
QIcon ButtonImage(buttonimage::Kind kind);
