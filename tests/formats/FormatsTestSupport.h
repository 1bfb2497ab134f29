// Helpers of the list-file format tests: records built in one call, list
// files written and read as raw bytes, paths of temporary files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CodePage.h"
#include "ListFile.h"
#include "TempTree.h"

// 2000-01-23 09:05:03 in Japan (JST-9), 00:05:03 UTC.
inline constexpr int64_t kJan23 = 948585903;
// Shift-JIS characters whose second byte looks like ASCII.
inline const std::string kSo = "\x83\x5C";   // ソ, second byte '\'
inline const std::string kHyo = "\x95\x5C";  // 表, second byte '\'
inline const std::string kPo = "\x83\x7C";   // ポ, second byte '|'

struct RecordSpec {
  std::string folder, name, ext;
  std::optional<int64_t> size;
  std::optional<int64_t> mtime;
  std::optional<uint16_t> crc;
  int8_t state = 0;
  int32_t doubledIndex = 0;
};

inline void AddRecord(ListFile& list, const RecordSpec& spec) {
  FileData* record = list.NewRecord();
  EXPECT_EQ(record->SetNames(spec.folder, spec.name, spec.ext), Rc::kOk);
  if (spec.size) {
    record->size = *spec.size;
    record->SetValid(field::kSize);
  }
  if (spec.mtime) {
    record->mtime = *spec.mtime;
    record->SetValid(field::kTime);
  }
  if (spec.crc) {
    record->crc = *spec.crc;
    record->SetValid(field::kCrc);
  }
  record->state = static_cast<Mark>(spec.state);
  record->doubledIndex = spec.doubledIndex;
  list.Append(record);
}

// What a record holds, for comparisons with readable failure output.
inline std::string Describe(const FileData& r) {
  std::ostringstream out;
  out << '[' << r.Folder() << "][" << r.Name() << "][" << r.Ext() << "] valid=" << std::hex << r.validFields
      << std::dec;
  if (r.validFields & field::kSize) out << " size=" << r.size;
  if (r.validFields & field::kTime) out << " mtime=" << r.mtime;
  if (r.validFields & field::kCrc) out << " crc=" << r.crc;
  out << " state=" << int(r.state) << " num=" << r.doubledIndex;
  return out.str();
}

inline std::string Describe(const RecordSpec& spec) {
  ListFile one(0);
  AddRecord(one, spec);
  return Describe(*one.views[View::kAsRead][0]);
}

// Every record of View::kAsRead, described.
inline std::vector<std::string> DescribeAll(const ListFile& list) {
  std::vector<std::string> all;
  for (int i = 0; i < list.NowN; ++i) all.push_back(Describe(*list.views[View::kAsRead][i]));
  return all;
}

inline std::string ReadBytes(const std::string& nativePath) {
  std::ifstream in(nativePath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A list file with exactly these bytes; returns its native path.
inline std::string WriteFixture(const TempTree& tree, const std::string& rel, const std::string& bytes) {
  return tree.CreateFile(rel, bytes);
}

inline int Stopper(int& calls, int stopAt) {
  return ++calls >= stopAt ? 1 : 0;
}
