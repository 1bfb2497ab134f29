// A list of one record per (folder, name) with marks and group numbers set
// afterwards, as a comparison or a duplicate search leaves them, for the
// engine's answers that the panes show.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "ListBuilder.h"
#include "ListFile.h"
#include "ListKinds.h"

// One record per (folder, name); marks and group numbers set by name in
// folder order afterwards.
struct MarkedRow {
  const char* folder;
  const char* name;
  Mark state;
  int group = 0;
  int64_t size = 1;
};

inline std::unique_ptr<ListFile> ListOf(const std::vector<MarkedRow>& rows, CompareState compared) {
  ListBuilder builder;
  for (const MarkedRow& r : rows) builder.Add(r.folder, r.name, ".txt", r.size, 1000, 1);
  auto list = builder.Build();
  EXPECT_EQ(list->BuildTreeIndex(), Rc::kOk);
  for (int i = 0; i < list->NowN; ++i) {
    FileData* f = list->RecordAt(i, View::kFolders);
    for (const MarkedRow& r : rows) {
      if (f->Folder() == r.folder && f->Name() == r.name) {
        f->state = r.state;
        f->doubledIndex = r.group;
      }
    }
  }
  list->Compared = compared;
  return list;
}
