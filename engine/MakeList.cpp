#include "MakeList.h"

#include "CrcPass.h"
#include "CrcReuse.h"

namespace {

int64_t BytesWithoutCrc(const ListFile& list) {
  int64_t bytes = 0;
  for (int i = 0; i < list.NowN; ++i) {
    const FileData* record = list.views[View::kAsRead][i];
    if (!(record->validFields & field::kCrc)) bytes += record->size;
  }
  return bytes;
}

Rc ReadCrcs(ListFile& list, bool reused, const MakeListCalls& calls) {
  // Without reuse every file is read, and the pass reads them all.
  const int64_t bytes = reused ? BytesWithoutCrc(list) : list.TotalSize();
  Progress progress = calls.crc ? calls.crc(bytes) : Progress();
  return reused ? CrcPassMissing(list, progress) : list.CrcPass(progress);
}

}  // namespace

MadeList MakeList(ListFile& list, const MakeListOptions& options, const MakeListCalls& calls) {
  MadeList made;
  list.digests.Reset(options.digest);
  ScanOptions scan = options.scan;
  // Reuse matches files by the walk's sizes and times; without a pass
  // nothing would read them at all.
  scan.statusFromRead = scan.statusFromRead && options.crcPass && !options.reuse;
  made.result = list.ReadFolder(options.folder, options.name, scan, calls.walk);
  if (made.result == Rc::kOk && calls.walked) made.result = calls.walked();
  if (made.result != Rc::kOk) return made;
  if (calls.stop && calls.stop() != 0) {
    made.result = Rc::kStopped;
    return made;
  }
  if (options.reuse) {
    const ListFile* old = options.reuse();
    if (!old) {
      made.result = Rc::kStopped;
      return made;
    }
    made.reused = ReuseCrcs(list, *old, options.tolerance);
  }
  if (options.crcPass) made.result = ReadCrcs(list, options.reuse != nullptr, calls);
  return made;
}
