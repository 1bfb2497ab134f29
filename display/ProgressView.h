// What the progress dialog shows of the collection's long work: a text and,
// when percent is not negative, a bar at that share. The collection gives it
// out; the window's progress dialog (TFormReadFolder::ShowProgress) shows it.
#pragma once

#include <QString>
#include <algorithm>
#include <cstdint>

struct ProgressView {
  QString text;
  int percent = -1;
};

// The share of done in total, in percent: 0 while total is not known, at
// most 100 (files that grew since they were counted take done past total).
inline int ShareOf(int64_t done, int64_t total) {
  return total > 0 ? static_cast<int>(std::min<int64_t>(done * 100 / total, 100)) : 0;
}
