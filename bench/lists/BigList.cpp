// Writes a reproducible list table (.lft) of many records for the
// benchmarks of reading, comparing, searching and showing big lists.
//
//   BigList OUT.lft RECORDS [--seed N] [--variant] [--group N]
//
// Records lie in folders of about 500 files two levels deep, with times
// spread over 20 years. --variant writes the counterpart of the same seed
// for a comparison: about 1 % of the files missing, 1 % with another size,
// 1 % with another CRC, 1 % newer, and 1 % new files. --group N makes N of
// the files (spread over the list) empty files of one time, one group of
// duplicates. Needs no part of the program: the columns are written here.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace {

struct Options {
  const char* out = nullptr;
  int64_t records = 0;
  uint64_t seed = 20261216;
  bool variant = false;
  int64_t group = 0;
};

bool ParseOptions(int argc, char** argv, Options& o) {
  if (argc < 3) return false;
  o.out = argv[1];
  o.records = std::strtoll(argv[2], nullptr, 10);
  for (int i = 3; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--variant")) {
      o.variant = true;
    } else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
      o.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (!std::strcmp(argv[i], "--group") && i + 1 < argc) {
      o.group = std::strtoll(argv[++i], nullptr, 10);
    } else {
      return false;
    }
  }
  return o.records > 0 && o.group >= 0 && o.group <= o.records;
}

// The time column as the list table writes it (local time).
void AppendTime(std::string& line, int64_t seconds) {
  time_t t = static_cast<time_t>(seconds);
  std::tm tm;
  localtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S ", &tm);
  line += text;
}

struct Record {
  std::string path;
  int64_t size;
  int64_t mtime;
  unsigned crc;
};

void WriteRecord(std::FILE* out, const Record& r, std::string& line) {
  line.clear();
  AppendTime(line, r.mtime);
  char columns[64];
  std::snprintf(columns, sizeof columns, "%10" PRId64 " %04X ", r.size, r.crc);
  line += columns;
  line += "C:\\data\\";
  line += r.path;
  line += "\r\n";
  std::fwrite(line.data(), 1, line.size(), out);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::fprintf(stderr, "usage: BigList OUT.lft RECORDS [--seed N] [--variant] [--group N]\n");
    return 2;
  }
  std::FILE* out = std::fopen(o.out, "wb");
  if (!out) {
    std::perror(o.out);
    return 1;
  }
  std::fputs("Listing of files CRC: C:\\data\\\r\n\r\n", out);
  std::fputs("Date       Time          Bytes  CRC Name\r\n", out);
  std::fputs(std::string(71, '-').append("\r\n").c_str(), out);

  const char* exts[] = {".jpg", ".JPG", ".txt", ".c", ".h", "", ".tar.gz", ".mp3", ".pdf", ".\x83\x66"};
  std::mt19937_64 shape(o.seed);   // the same for both sides
  std::mt19937_64 change(o.seed ^ 0x5EED);  // the variant's changes
  const int64_t every = o.group > 0 ? o.records / o.group : 0;
  std::string line;
  Record r;
  for (int64_t i = 0; i < o.records; ++i) {
    int64_t folder = i / 500;
    r.path = "d" + std::to_string(folder / 200) + "\\Sub" + std::to_string(folder % 200) + "\\";
    r.path += (shape() % 2 ? "IMG_" : "file") + std::to_string(i % 500) + "_" + std::to_string(shape() % 1000);
    r.path += exts[shape() % 10];
    r.size = static_cast<int64_t>(shape() % 50000000);
    r.mtime = 1100000000 + static_cast<int64_t>(shape() % 630000000);
    r.crc = static_cast<unsigned>(shape() % 65536);
    if (every > 0 && i % every == 0 && i / every < o.group) {
      r.size = 0;
      r.crc = 0;
      r.mtime = 1600000000;
    }
    if (o.variant) {
      unsigned roll = static_cast<unsigned>(change() % 100);
      if (roll == 0) continue;  // missing on this side
      if (roll == 1) r.size += 1;
      if (roll == 2) r.crc ^= 0x0101;
      if (roll == 3) r.mtime += 3600;
      if (roll == 4) {
        Record extra = r;
        extra.path.insert(extra.path.rfind('\\') + 1, "new_");
        WriteRecord(out, extra, line);
      }
    }
    WriteRecord(out, r, line);
  }
  if (std::fclose(out) != 0) {
    std::perror(o.out);
    return 1;
  }
  return 0;
}
