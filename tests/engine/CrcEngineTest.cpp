/*
 * Checks the CRC engine against a bit-by-bit reference: the table, each update path on the
 * standard check string, the fast paths against the bytewise one, and FileCRC's block reading,
 * progress calls, stopping and failures. Paths supplies the update functions every path test loops
 * over, and RunFileCRC wraps FileCRC so a test sees the result, the CRC and the byte count of each
 * block.
 */
#include "CrcEngine.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "TempTree.h"

namespace {

const unsigned char* Bytes(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

// CRC-16/MCRF4XX bit by bit, straight from the polynomial.
uint16_t BitwiseCrc(const std::string& data) {
  uint16_t crc = 0xFFFF;
  for (unsigned char b : data) {
    crc ^= b;
    // Bits are taken lowest first: shift right, and XOR 0x8408 when the bit shifted out was set.
    for (int i = 0; i < 8; ++i) crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0x8408) : crc >> 1;
  }
  return crc;
}

using UpdateFn = uint16_t (*)(uint16_t, const unsigned char*, size_t);

struct CrcPath {
  const char* name;
  UpdateFn update;
};

std::vector<CrcPath> Paths() {
  std::vector<CrcPath> paths = {{"bytewise", &CrcEngine::UpdateBytewise},
                                {"slicing-by-16", &CrcEngine::UpdateSlicing16},
                                {"dispatch", &CrcEngine::Update}};
  // The carry-less multiply paths join only when the CPU reports them, so on other machines they
  // go untested.
  if (CrcEngine::HasClmul()) paths.push_back({"clmul", &CrcEngine::UpdateClmul});
  if (CrcEngine::HasVpclmul()) paths.push_back({"vpclmul", &CrcEngine::UpdateVpclmul});
  return paths;
}

TEST(CrcEngineTest, TableEntries) {
  CrcEngine engine;
  EXPECT_EQ(engine.crcTable[0], 0x0000);
  EXPECT_EQ(engine.crcTable[1], 0x1189);
  EXPECT_EQ(engine.crcTable[2], 0x2312);
  EXPECT_EQ(engine.crcTable[3], 0x329B);
  EXPECT_EQ(engine.crcTable[128], 0x8408);
  EXPECT_EQ(engine.crcTable[255], 0x0F78);
  EXPECT_EQ(engine.chunkSize, 51200);
}

TEST(CrcEngineTest, CheckValueOnEveryPath) {
  const std::string check = "123456789";
  ASSERT_EQ(BitwiseCrc(check), 0x6F91);
  for (const CrcPath& p : Paths()) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(p.update(0xFFFF, Bytes(check), check.size()), 0x6F91);
    // An empty update must hand back its start value unchanged, even with a null pointer.
    EXPECT_EQ(p.update(0xFFFF, nullptr, 0), 0xFFFF);
  }
}

// A random start value checks seeds other than 0xFFFF too.
TEST(CrcEngineTest, FastPathsMatchTheReferenceAtEveryLengthAndAlignment) {
  std::mt19937 rng(2024);
  // The 16 spare bytes keep the worst case in bounds: alignment 15 with length 4096 reads up to
  // index 4110 of 4112.
  std::vector<unsigned char> buffer(4096 + 16);
  for (auto& b : buffer) b = static_cast<unsigned char>(rng());
  std::vector<size_t> lengths;
  for (size_t n = 0; n <= 300; ++n) lengths.push_back(n);
  // Lengths just below, at and above block-sized boundaries reach each path's tail handling.
  for (size_t n : {511u, 512u, 575u, 767u, 1023u, 1024u, 1025u, 2047u, 2111u, 4096u}) lengths.push_back(n);
  for (const CrcPath& p : Paths()) {
    SCOPED_TRACE(p.name);
    for (size_t length : lengths) {
      for (size_t align = 0; align < 16; ++align) {
        uint16_t start = static_cast<uint16_t>(rng());
        const unsigned char* data = buffer.data() + align;
        ASSERT_EQ(p.update(start, data, length), CrcEngine::UpdateBytewise(start, data, length))
            << "length " << length << " alignment " << align;
      }
    }
  }
}

// Runs FileCRC with a callback that records the byte count of each block.
struct FileRun {
  Rc result;
  uint16_t crc;
  std::vector<int> blocks;
};

FileRun RunFileCRC(const std::string& path, int stopAtCall = 0) {
  CrcEngine engine;
  // The CRC is preset to 0x1234 so a test can see that a stopped or failed run never writes it.
  FileRun run{Rc::kOk, 0x1234, {}};
  engine.progress = [&](const ProgressEvent&) {
    run.blocks.push_back(engine.readCount);
    // With stopAtCall 0 this never returns 1, since the count is at least 1 after the push.
    return static_cast<int>(run.blocks.size()) == stopAtCall ? 1 : 0;
  };
  run.result = engine.FileCRC(path, run.crc);
  return run;
}

// With a 51200-byte chunk, a file of exactly one chunk still gets a last call with 0 bytes, and an
// empty file gets a single call with 0.
TEST(CrcEngineTest, FileIsReadInBlocksWithOneCallEach) {
  TempTree tree;
  std::mt19937 rng(7);
  auto content = [&](size_t n) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
  };
  struct Case {
    const char* name;
    std::string data;
    std::vector<int> blocks;
  } cases[] = {
      {"empty", "", {0}},
      {"check string", "123456789", {9}},
      {"one block", content(51200), {51200, 0}},
      {"one block and a byte", content(51201), {51200, 1}},
      {"three blocks", content(3 * 51200 + 17), {51200, 51200, 51200, 17}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileRun run = RunFileCRC(tree.CreateFile(c.name, c.data));
    EXPECT_EQ(run.result, Rc::kOk);
    EXPECT_EQ(run.crc, BitwiseCrc(c.data));
    EXPECT_EQ(run.blocks, c.blocks);
  }
}

TEST(CrcEngineTest, StopOnTheFirstCallLeavesTheResultAlone) {
  TempTree tree;
  FileRun run = RunFileCRC(tree.CreateFile("big", std::string(200000, 'x')), 1);
  EXPECT_EQ(run.result, Rc::kStopped);
  EXPECT_EQ(run.crc, 0x1234);
  // Stopping on the first call ends the read after one block of a 200000-byte file.
  EXPECT_EQ(run.blocks, std::vector<int>{51200});
}

TEST(CrcEngineTest, UnopenableFilesGiveCrcUnreadable) {
  TempTree tree;
  tree.CreateDir("folder");
  ASSERT_EQ(mkfifo(tree.Path("fifo").c_str(), 0644), 0);
  struct Case {
    const char* name;
    std::string path;
  } cases[] = {
      {"missing", tree.Path("missing")},
      {"folder", tree.Path("folder")},
      {"fifo without writer (must not block)", tree.Path("fifo")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileRun run = RunFileCRC(c.path);
    EXPECT_EQ(run.result, Rc::kCrcUnreadable);
    EXPECT_EQ(run.crc, 0x1234);
    // Failing before any read means no progress call at all.
    EXPECT_TRUE(run.blocks.empty());
  }
}

TEST(CrcEngineTest, UnreadableFileGivesCrcUnreadable) {
  // Mode 0 does not keep root from reading, so the case cannot fail as root.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  TempTree tree;
  std::string path = tree.CreateFile("secret", "data");
  chmod(path.c_str(), 0);
  EXPECT_EQ(RunFileCRC(path).result, Rc::kCrcUnreadable);
}

TEST(CrcEngineTest, OneEngineServesManyFiles) {
  TempTree tree;
  CrcEngine engine;
  for (int i = 0; i < 3; ++i) {
    std::string data(51200 * i + 5, static_cast<char>('a' + i));
    // Starting from 0 and still getting the reference value shows the incoming CRC is not used as
    // a seed; the files of 5, 51205 and 102405 bytes reuse one engine's state.
    uint16_t crc = 0;
    ASSERT_EQ(engine.FileCRC(tree.CreateFile("f" + std::to_string(i), data), crc), Rc::kOk);
    EXPECT_EQ(crc, BitwiseCrc(data));
  }
}

}  // namespace
