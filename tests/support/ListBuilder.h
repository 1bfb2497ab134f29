// Builds a filled ListFile in memory from rows, as a list-file reader or a
// folder scan leaves it: records in View::kAsRead, View::kDuplicates copied, validFields,
// LFState and LFName set, ready for BuildTreeIndex.
//
//   auto list = ListBuilder("upper").Add("A\\", "x", ".txt", 100, 1000, 0x1234)
//                                   .AddNoCrc("", "y", "", 5, 1000)
//                                   .Build();
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ListFile.h"

struct ListRow {
  std::string folder;  // internal text ending in '\', "" for the base folder
  std::string name;
  std::string ext;  // with its dot, "" for none
  int64_t size = 0;
  int64_t mtime = 0;
  std::optional<uint16_t> crc;  // none: the record lacks its CRC
};

class ListBuilder {
 public:
  explicit ListBuilder(std::string name = "list", int32_t slot = 0) : name_(std::move(name)), slot_(slot) {}

  ListBuilder& Add(ListRow row) {
    rows_.push_back(std::move(row));
    return *this;
  }
  ListBuilder& Add(std::string folder, std::string name, std::string ext, int64_t size, int64_t mtime, uint16_t crc) {
    return Add(ListRow{std::move(folder), std::move(name), std::move(ext), size, mtime, crc});
  }
  ListBuilder& AddNoCrc(std::string folder, std::string name, std::string ext, int64_t size, int64_t mtime) {
    return Add(ListRow{std::move(folder), std::move(name), std::move(ext), size, mtime, std::nullopt});
  }
  ListBuilder& AddRows(const std::vector<ListRow>& rows) {
    rows_.insert(rows_.end(), rows.begin(), rows.end());
    return *this;
  }
  // 1 = read from a list file (the default), 2 = made from a folder.
  ListBuilder& State(Origin lfState) {
    state_ = lfState;
    return *this;
  }
  ListBuilder& CurDir(std::string curDir) {
    curDir_ = std::move(curDir);
    return *this;
  }

  // The filled list; its list-level validFields lack 0x1000 when any row
  // lacks a CRC. Throws std::invalid_argument for names SetNames refuses.
  std::unique_ptr<ListFile> Build() const {
    auto list = std::make_unique<ListFile>(slot_);
    list->validFields = field::kAllData;
    for (const ListRow& row : rows_) {
      FileData* record = list->AppendRecord(row.folder, row.name, row.ext);
      if (!record) throw std::invalid_argument("ListBuilder: names too long");
      record->size = row.size;
      record->mtime = row.mtime;
      record->SetValid(field::kSize | field::kTime);
      if (row.crc) {
        record->crc = *row.crc;
        record->SetValid(field::kCrc);
      } else {
        list->validFields &= ~field::kCrc;
      }
    }
    list->CopyViewZeroToOne();
    list->LFState = state_;
    list->LFName = name_;
    list->CurDir = curDir_;
    if (state_ == Origin::kListFile) list->LFReadFrom = "\\tmp\\" + name_ + ".lft";
    return list;
  }

  // Build() followed by BuildTreeIndex (View::kFolders and View::kCompare, folder ids).
  std::unique_ptr<ListFile> BuildIndexed() const {
    auto list = Build();
    if (list->BuildTreeIndex() != Rc::kOk) throw std::logic_error("ListBuilder: BuildTreeIndex failed");
    return list;
  }

 private:
  std::string name_;
  int32_t slot_;
  Origin state_ = Origin::kListFile;
  std::string curDir_ = "\\data\\";
  std::vector<ListRow> rows_;
};
