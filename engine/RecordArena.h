// Storage of a list's records: records and their names are packed into
// large chunks, each record followed by its name and extension, and every
// distinct folder text is kept once. A list of millions of files thus costs
// a few large allocations instead of two heap blocks per file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "FileData.h"
#include "TextTable.h"

class RecordArena {
 public:
  RecordArena() = default;
  ~RecordArena();
  RecordArena(const RecordArena&) = delete;
  RecordArena& operator=(const RecordArena&) = delete;

  // Makes room for bytes of records and names in one block when less is
  // left: a reader that knows the size of its file fills one block instead
  // of a chunk every few thousand records. The block's pages are taken as
  // they are first written, so room never used costs no memory. Does
  // nothing when the system refuses the block (chunks are made as before).
  void Reserve(size_t bytes);

  // A new record with the serial and the three texts, living as long as
  // the arena; nullptr when the texts add up to more than 260 bytes. The
  // owner destroys it (~FileData) before the arena goes.
  FileData* Make(int32_t serial, std::string_view folder, std::string_view name, std::string_view ext);

 private:
  static constexpr size_t kChunkBytes = size_t{1} << 20;
  // bytes at an 8-byte boundary, from the current chunk or a new one.
  char* Allocate(size_t bytes);
  // The folder table's zero-terminated copy of folder.
  const char* InternFolder(std::string_view folder);

  std::vector<std::unique_ptr<char[]>> chunks_;
  struct Mapping {
    void* at;
    size_t size;
  };
  std::vector<Mapping> mappings_;  // the blocks of Reserve
  char* next_ = nullptr;
  size_t left_ = 0;
  TextTable<const char*> folders_;
  std::string_view lastFolder_;  // records of one folder usually come together
  const char* lastFolderText_ = nullptr;
};
