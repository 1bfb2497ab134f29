// Writes the reproducible test trees of bench/peers.sh: folder a with mixed
// file sizes (most small, a few of several MiB) and some duplicates, and
// folder b, a copy of a with a few files changed, resized, touched, deleted
// and added. The same arguments always give the same bytes, names and times.
//
//   PeersTree OUTDIR TOTAL_BYTES FILES [SEED [SHAPE]]
//
// SHAPE "mixed" (the default) draws sizes as above and scales them to
// TOTAL_BYTES; "small" draws every file between 100 bytes and 8 KiB and
// "big" between 1 and 4 MiB, "large" between 1 and 64 MiB (log-uniform),
// "onesize" every file 64 KiB, all unscaled (TOTAL_BYTES is ignored).
#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// splitmix64: tiny, fast and the same on every machine.
struct Random {
  uint64_t state;
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
  uint64_t Below(uint64_t n) { return Next() % n; }
};

constexpr int64_t kMaxFile = 4 << 20;
const char* const kExtensions[] = {".txt", ".jpg", ".bin", ".dat", ".log", ".png", ".csv", ""};

struct FileSpec {
  std::string folder;  // relative, ending in '/'
  std::string name;
  int64_t size;
  uint64_t content;  // the seed of its bytes; duplicates share it
  int64_t mtime;
};

// Log-uniform between lo and hi.
int64_t LogUniform(Random& r, double lo, double hi) {
  return static_cast<int64_t>(lo * std::pow(hi / lo, r.Unit()));
}

void MakeDirs(const std::string& path) {
  for (size_t i = 1; i < path.size(); ++i) {
    if (path[i] == '/') {
      std::string part = path.substr(0, i);
      if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
        std::perror(part.c_str());
        std::exit(1);
      }
    }
  }
}

void WriteFile(const std::string& path, int64_t size, uint64_t content, int64_t mtime, int64_t flipAt,
               std::vector<unsigned char>& buffer) {
  buffer.resize(static_cast<size_t>(size) + 8);
  Random bytes{content * 0xD1B54A32D192ED03ull + 1};
  for (int64_t i = 0; i < size; i += 8) {
    uint64_t v = bytes.Next();
    std::memcpy(buffer.data() + i, &v, 8);
  }
  if (flipAt >= 0 && flipAt < size) buffer[flipAt] ^= 0xFF;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(buffer.data(), 1, static_cast<size_t>(size), f) != static_cast<size_t>(size) ||
      std::fclose(f) != 0) {
    std::perror(path.c_str());
    std::exit(1);
  }
  struct timeval times[2] = {{mtime, 0}, {mtime, 0}};
  utimes(path.c_str(), times);
}

enum class Shape { kMixed, kSmall, kBig, kLarge, kOneSize };

std::vector<FileSpec> PlanTree(int64_t totalBytes, int files, uint64_t seed, Shape shape) {
  Random r{seed};
  std::vector<FileSpec> plan;
  plan.reserve(files);
  int64_t sum = 0;
  for (int i = 0; i < files; ++i) {
    FileSpec f;
    char folder[64];
    int depth = static_cast<int>(r.Below(3));
    int n = std::snprintf(folder, sizeof folder, "d%02d/", static_cast<int>(r.Below(20)));
    if (depth >= 1) n += std::snprintf(folder + n, sizeof folder - n, "s%02d/", static_cast<int>(r.Below(10)));
    if (depth >= 2) std::snprintf(folder + n, sizeof folder - n, "t%d/", static_cast<int>(r.Below(5)));
    f.folder = folder;
    f.mtime = 1600000000 + i * 37;
    bool duplicate = i > 10 && r.Unit() < 0.05;
    if (duplicate) {
      const FileSpec& original = plan[r.Below(plan.size())];
      f.size = original.size;
      f.content = original.content;
      f.name = r.Unit() < 0.5 ? original.name : "copy" + std::to_string(i) + ".bin";
    } else {
      double kind = r.Unit();
      if (shape == Shape::kSmall)
        f.size = LogUniform(r, 100, 8 << 10);
      else if (shape == Shape::kBig)
        f.size = (1 << 20) + static_cast<int64_t>(r.Below(3 << 20));
      else if (shape == Shape::kLarge)
        f.size = LogUniform(r, 1 << 20, 64 << 20);
      else if (shape == Shape::kOneSize)
        f.size = 64 << 10;
      else
        f.size = kind < 0.90 ? LogUniform(r, 100, 64 << 10) : kind < 0.99 ? LogUniform(r, 64 << 10, 512 << 10)
                                                                          : LogUniform(r, 512 << 10, kMaxFile);
      f.content = seed * 1000003 + i + 1;
      char name[32];
      std::snprintf(name, sizeof name, "f%06d%s", i, kExtensions[r.Below(8)]);
      f.name = name;
    }
    sum += f.size;
    plan.push_back(f);
  }
  if (shape != Shape::kMixed) return plan;
  // Scale to the total asked for; duplicates keep the size of their original.
  double scale = sum > 0 ? static_cast<double>(totalBytes) / static_cast<double>(sum) : 1.0;
  std::unordered_map<uint64_t, int64_t> scaled;  // content -> size
  for (auto& f : plan) {
    auto [it, isNew] = scaled.try_emplace(f.content, 0);
    if (isNew) it->second = std::min<int64_t>(kMaxFile, static_cast<int64_t>(static_cast<double>(f.size) * scale));
    f.size = it->second;
  }
  return plan;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s OUTDIR TOTAL_BYTES FILES [SEED [mixed|small|big|large|onesize]]\n", argv[0]);
    return 2;
  }
  std::string out = argv[1];
  int64_t totalBytes = std::atoll(argv[2]);
  int files = std::atoi(argv[3]);
  uint64_t seed = argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 20240611;
  std::string shapeName = argc > 5 ? argv[5] : "mixed";
  Shape shape = shapeName == "small"     ? Shape::kSmall
                : shapeName == "big"     ? Shape::kBig
                : shapeName == "large"   ? Shape::kLarge
                : shapeName == "onesize" ? Shape::kOneSize
                                         : Shape::kMixed;
  if (shapeName != "mixed" && shape == Shape::kMixed) {
    std::fprintf(stderr, "unknown shape %s\n", shapeName.c_str());
    return 2;
  }
  std::vector<FileSpec> plan = PlanTree(totalBytes, files, seed, shape);
  Random changes{seed ^ 0xB5};
  std::vector<unsigned char> buffer;
  int64_t written = 0;
  for (size_t i = 0; i < plan.size(); ++i) {
    const FileSpec& f = plan[i];
    std::string a = out + "/a/" + f.folder + f.name;
    std::string b = out + "/b/" + f.folder + f.name;
    MakeDirs(a);
    MakeDirs(b);
    WriteFile(a, f.size, f.content, f.mtime, -1, buffer);
    written += f.size;
    double c = changes.Unit();
    if (c < 0.005) continue;  // deleted in b
    if (c < 0.015) WriteFile(b, f.size, f.content, f.mtime, f.size / 2, buffer);       // same size, other bytes
    else if (c < 0.020) WriteFile(b, f.size + 100, f.content, f.mtime, -1, buffer);  // grown
    else if (c < 0.025) WriteFile(b, f.size, f.content, f.mtime + 3600, -1, buffer);  // touched
    else WriteFile(b, f.size, f.content, f.mtime, -1, buffer);
  }
  int added = std::max(1, files / 200);
  for (int i = 0; i < added; ++i) {
    std::string b = out + "/b/new/n" + std::to_string(i) + ".dat";
    MakeDirs(b);
    WriteFile(b, 1000 + i, seed * 7 + 999999 + i, 1700000000, -1, buffer);
  }
  std::printf("%zu files, %lld bytes in %s/a; %s/b is its changed copy\n", plan.size(),
              static_cast<long long>(written), out.c_str(), out.c_str());
  return 0;
}
