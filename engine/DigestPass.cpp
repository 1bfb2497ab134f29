/*
 * Gives a list made from a folder digests by running the CRC pass again over its records that hold
 * a CRC, without letting that pass change the list. The CRC, size and time of those records are
 * saved first, and the digest store is reset to the new kind. Afterwards each record the pass
 * altered gets its saved values back and loses its digest.
 */
#include "DigestPass.h"

#include <vector>

#include "CrcPass.h"
#include "ResultCodes.h"

namespace {

// What the CRC pass may change in a record it reads again.
struct Kept {
  FileData* record;
  uint16_t crc;
  int64_t size;
  int64_t mtime;
};

}  // namespace

Rc AddDigests(ListFile& list, DigestKind kind, const Progress& progress) {
  if (list.LFState != Origin::kFolder || kind == DigestKind::kNone) return Rc::kOk;
  std::vector<Kept> kept;
  for (int i = 0; i < list.NowN; ++i) {
    FileData* record = list.views[View::kAsRead][i];
    if (record->validFields & field::kCrc) kept.push_back({record, record->crc, record->size, record->mtime});
  }
  const uint32_t fields = list.validFields;
  const size_t issues = list.scanIssues.size();
  list.digests.Reset(kind);
  const Rc r = CrcPassWhere(
      list, [](const FileData& f) { return (f.validFields & field::kCrc) != 0; }, progress);
  for (const Kept& k : kept) {
    FileData& record = *k.record;
    const bool same =
        (record.validFields & field::kCrc) && record.crc == k.crc && record.size == k.size && record.mtime == k.mtime;
    if (same) continue;
    record.crc = k.crc;
    record.size = k.size;
    record.mtime = k.mtime;
    record.SetValid(field::kCrc);
    // Clearing by serial means a digest stands only for the bytes the restored values describe.
    list.digests.Clear(record.serial);
  }
  list.validFields = fields;
  list.scanIssues.resize(issues);
  // A stop drops every digest, including those already written for unchanged records.
  if (r == Rc::kStopped) {
    list.digests.Reset(DigestKind::kNone);
    return r;
  }
  return Rc::kOk;
}
