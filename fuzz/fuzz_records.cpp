// Fuzzes the readers of other tools' records (checksum manifests, mtree
// files, hashdeep files): the input read as each kind, and what
// was read written as an mtree file and read again, which must
// give as many records.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "LineReader.h"
#include "ListFile.h"
#include "RecordWriters.h"
#include "ToolRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  RecogniseRecord(bytes.substr(0, kRecogniseBytes));
  for (RecordKind kind : {RecordKind::kChecksums, RecordKind::kMtree, RecordKind::kHashdeep}) {
    ListFile list(0);
    RecordLineReader in;
    in.Attach(bytes);
    ToolRecord record;
    if (ReadToolRecord(list, in, kind, "fuzz", record, NoProgress) != Rc::kOk) continue;
    std::string written;
    std::vector<const FileData*> skipped;
    WriteRecordFormat(
        list, RecordFormat::kMtree,
        [&](std::string_view piece) {
          written.append(piece);
          return true;
        },
        skipped);
    ListFile back(1);
    RecordLineReader again;
    again.Attach(written);
    ToolRecord reread;
    if (ReadToolRecord(back, again, RecordKind::kMtree, "fuzz", reread, NoProgress) != Rc::kOk ||
        back.NowN != list.NowN)
      std::abort();
  }
  return 0;
}
