#include "CrcEngine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QUORVANE_HAVE_CLMUL 1
#endif

namespace {

constexpr uint16_t kReflectedPoly = 0x8408;
constexpr uint32_t kPoly = 0x11021;  // x^16 + x^12 + x^5 + 1, highest degree first

using SliceTables = std::array<std::array<uint16_t, 256>, 16>;

// slices[0] is the byte table; slices[k][b] is the CRC (from 0) of the byte b
// followed by k zero bytes, so sixteen bytes can be looked up at once.
constexpr SliceTables MakeSliceTables() {
  SliceTables t{};
  for (unsigned i = 0; i < 256; ++i) {
    uint16_t v = static_cast<uint16_t>(i);
    for (int bit = 0; bit < 8; ++bit) v = (v & 1) ? static_cast<uint16_t>((v >> 1) ^ kReflectedPoly) : (v >> 1);
    t[0][i] = v;
  }
  for (int k = 1; k < 16; ++k)
    for (unsigned i = 0; i < 256; ++i) t[k][i] = static_cast<uint16_t>((t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF]);
  return t;
}

constexpr SliceTables kSlices = MakeSliceTables();

#ifdef QUORVANE_HAVE_CLMUL

// x^n mod P with the highest degree first.
constexpr uint32_t XPowMod(unsigned n) {
  uint32_t r = 1;
  for (unsigned i = 0; i < n; ++i) {
    r <<= 1;
    if (r & 0x10000) r ^= kPoly;
  }
  return r;
}

// A remainder in the bit order of the data: the coefficient of x^d at bit
// 63 - d of a 64-bit lane. A carry-less product of two such lanes lands one
// degree low in the 128-bit order (bit k stands for x^(127 - k)), so every
// constant is taken one power lower: x^(n - 1) multiplies by x^n.
constexpr uint64_t FoldConstant(unsigned n) {
  uint32_t r = XPowMod(n - 1);
  uint64_t out = 0;
  for (int d = 0; d < 16; ++d)
    if (r & (1u << d)) out |= uint64_t{1} << (63 - d);
  return out;
}

// A 128-bit lane holds H(x) x^64 + L(x) with H in its low half (the
// earlier bytes). Moving it forward by n bits multiplies H by x^(n + 64)
// and L by x^n; the products stay below 80 bits, far inside the lane.
struct FoldPair {
  uint64_t high, low;
};
constexpr FoldPair MakeFold(unsigned bits) {
  return {FoldConstant(bits + 64), FoldConstant(bits)};
}

constexpr FoldPair kFold128 = MakeFold(128);
constexpr FoldPair kFold1024 = MakeFold(1024);

__attribute__((target("pclmul,sse4.1"))) inline __m128i Fold(__m128i x, __m128i k, __m128i next) {
  __m128i h = _mm_clmulepi64_si128(x, k, 0x00);  // low half of x times k.high
  __m128i l = _mm_clmulepi64_si128(x, k, 0x11);  // high half of x times k.low
  return _mm_xor_si128(_mm_xor_si128(h, l), next);
}

__attribute__((target("pclmul,sse4.1"))) inline __m128i Constants(const FoldPair& f) {
  return _mm_set_epi64x(static_cast<long long>(f.low), static_cast<long long>(f.high));
}

#endif  // QUORVANE_HAVE_CLMUL

}  // namespace

CrcEngine::CrcEngine() : buffer_(new unsigned char[kBufferSize]) {
  InitTable();
}

void CrcEngine::InitTable() {
  for (int i = 0; i < 256; ++i) {
    uint16_t v = static_cast<uint16_t>(i);
    for (int bit = 0; bit < 8; ++bit) v = (v & 1) ? static_cast<uint16_t>((v >> 1) ^ kReflectedPoly) : (v >> 1);
    crcTable[i] = v;
  }
}

uint16_t CrcEngine::UpdateBytewise(uint16_t crc, const unsigned char* data, size_t size) {
  const auto& table = kSlices[0];
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

uint16_t CrcEngine::UpdateSlicing16(uint16_t crc, const unsigned char* data, size_t size) {
  const auto& t = kSlices;
  while (size >= 16) {
    // The register enters the first two bytes; each byte is then followed
    // by (15 - position) more bytes of the block.
    crc = t[15][(crc ^ data[0]) & 0xFF] ^ t[14][((crc >> 8) ^ data[1]) & 0xFF] ^ t[13][data[2]] ^ t[12][data[3]] ^
          t[11][data[4]] ^ t[10][data[5]] ^ t[9][data[6]] ^ t[8][data[7]] ^ t[7][data[8]] ^ t[6][data[9]] ^
          t[5][data[10]] ^ t[4][data[11]] ^ t[3][data[12]] ^ t[2][data[13]] ^ t[1][data[14]] ^ t[0][data[15]];
    data += 16;
    size -= 16;
  }
  return UpdateBytewise(crc, data, size);
}

#ifdef QUORVANE_HAVE_CLMUL

__attribute__((target("pclmul,sse4.1"))) uint16_t CrcEngine::UpdateClmul(uint16_t crc, const unsigned char* data,
                                                                         size_t size) {
  if (size < 32) return UpdateSlicing16(crc, data, size);
  // The register is the first 16 bits of the message with a zero start.
  __m128i x = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data)), _mm_cvtsi32_si128(crc));
  data += 16;
  size -= 16;
  if (size >= 256) {
    // Eight independent lanes, kept in registers, hide the latency of the
    // multiplier.
    auto load = [&](size_t offset) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + offset)); };
    __m128i x1 = load(0), x2 = load(16), x3 = load(32), x4 = load(48), x5 = load(64), x6 = load(80), x7 = load(96);
    __m128i x0 = x;
    data += 112;
    size -= 112;
    const __m128i k1024 = Constants(kFold1024);
    while (size >= 128) {
      x0 = Fold(x0, k1024, load(0));
      x1 = Fold(x1, k1024, load(16));
      x2 = Fold(x2, k1024, load(32));
      x3 = Fold(x3, k1024, load(48));
      x4 = Fold(x4, k1024, load(64));
      x5 = Fold(x5, k1024, load(80));
      x6 = Fold(x6, k1024, load(96));
      x7 = Fold(x7, k1024, load(112));
      data += 128;
      size -= 128;
    }
    const __m128i k128 = Constants(kFold128);
    x = Fold(Fold(Fold(Fold(Fold(Fold(Fold(x0, k128, x1), k128, x2), k128, x3), k128, x4), k128, x5), k128, x6), k128,
             x7);
  }
  const __m128i k128 = Constants(kFold128);
  while (size >= 16) {
    x = Fold(x, k128, _mm_loadu_si128(reinterpret_cast<const __m128i*>(data)));
    data += 16;
    size -= 16;
  }
  // The lane is congruent to everything read so far; its CRC from zero is
  // the CRC of all of it.
  unsigned char rest[16];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(rest), x);
  return UpdateSlicing16(UpdateSlicing16(0, rest, 16), data, size);
}

bool CrcEngine::HasClmul() {
  static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
  return has;
}

#else

uint16_t CrcEngine::UpdateClmul(uint16_t crc, const unsigned char* data, size_t size) {
  return UpdateSlicing16(crc, data, size);
}

bool CrcEngine::HasClmul() {
  return false;
}

#endif

uint16_t CrcEngine::Update(uint16_t crc, const unsigned char* data, size_t size) {
  return HasClmul() ? UpdateClmul(crc, data, size) : UpdateSlicing16(crc, data, size);
}

int CrcEngine::Consume(Chunks& state, const unsigned char* data, size_t n) {
  while (n > 0) {
    size_t take = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(n), state.chunk - state.pending));
    state.crc = Update(state.crc, data, take);
    data += take;
    n -= take;
    state.pending += static_cast<int64_t>(take);
    if (state.pending == state.chunk) {
      readCount = static_cast<int32_t>(state.chunk);
      state.pending = 0;
      if (progress && progress() != 0) return -999;
    }
  }
  return 0;
}

namespace {

ssize_t ReadSome(int fd, unsigned char* buffer, size_t want) {
  for (;;) {
    ssize_t n = want == 0 ? 0 : read(fd, buffer, want);
    if (n < 0 && errno == EINTR) continue;
    return n;
  }
}

}  // namespace

int CrcEngine::OverlappedCRC(int fd, int64_t limit, size_t block, Chunks& state, int64_t& bytes, int& error) {
  // Larger blocks than the plain path: each one costs a hand-over between
  // the threads.
  if (!second_) second_.reset(new unsigned char[2 * kOverlapBlock]);
  unsigned char* blocks[2] = {second_.get(), second_.get() + kOverlapBlock};
  block = kOverlapBlock / static_cast<size_t>(state.chunk) * static_cast<size_t>(state.chunk);
  constexpr ssize_t kEmpty = -2;
  ssize_t filled[2] = {kEmpty, kEmpty};  // bytes read into a block, -1 for an error
  int errors[2] = {0, 0};
  bool stop = false;
  std::mutex mutex;
  std::condition_variable changed;
  std::thread reader([&] {
    int64_t got = 0;
    for (int k = 0;; k ^= 1) {
      {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return stop || filled[k] == kEmpty; });
        if (stop) return;
      }
      ssize_t n =
          ReadSome(fd, blocks[k], static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(block), limit - got)));
      int e = errno;
      {
        std::lock_guard<std::mutex> lock(mutex);
        filled[k] = n;
        errors[k] = e;
      }
      changed.notify_all();
      if (n <= 0) return;
      got += n;
    }
  });
  int result = 0;
  for (int k = 0;; k ^= 1) {
    ssize_t n;
    {
      std::unique_lock<std::mutex> lock(mutex);
      changed.wait(lock, [&] { return filled[k] != kEmpty; });
      n = filled[k];
    }
    if (n < 0) {
      error = errors[k];
      result = -997;
      break;
    }
    if (n == 0) break;
    bytes += n;
    if (Consume(state, blocks[k], static_cast<size_t>(n)) != 0) {
      result = -999;
      break;
    }
    {
      std::lock_guard<std::mutex> lock(mutex);
      filled[k] = kEmpty;
    }
    changed.notify_all();
  }
  {
    std::lock_guard<std::mutex> lock(mutex);
    stop = true;
  }
  changed.notify_all();
  reader.join();
  return result;
}

int CrcEngine::DescriptorCRC(int fd, int64_t limit, uint16_t& out, int64_t& bytes, int& error) {
  Chunks state;
  state.chunk = std::clamp<int32_t>(chunkSize, 1, kBufferSize);
  // Reading whole buffers is far cheaper than chunk-sized reads; the chunk
  // stays the unit of progress.
  const size_t block = static_cast<size_t>(kBufferSize / state.chunk * state.chunk);
  bytes = 0;
  if (limit >= kOverlapMinimum) {
    if (int r = OverlappedCRC(fd, limit, block, state, bytes, error); r != 0) return r;
  } else {
    for (;;) {
      size_t want = block;
      if (limit >= 0) want = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(block), limit - bytes));
      ssize_t n = ReadSome(fd, buffer_.get(), want);
      if (n < 0) {
        // A failing disk must not give a CRC of half a file.
        error = errno;
        return -997;
      }
      if (n == 0) break;
      bytes += n;
      if (Consume(state, buffer_.get(), static_cast<size_t>(n)) != 0) return -999;
    }
  }
  // The last chunk is short (empty when the length is a multiple of the
  // chunk): the read that found the end.
  readCount = static_cast<int32_t>(state.pending);
  if (progress && progress() != 0) return -999;
  out = state.crc;
  return 0;
}

int CrcEngine::FileCRC(const std::string& nativePath, uint16_t& out) {
  // O_NONBLOCK keeps a FIFO put in a file's place from blocking the open;
  // only regular files are read at all.
  int fd = open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -997;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -997;
  }
  if (st.st_size > kBufferSize) posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  int64_t bytes = 0;
  int error = 0;
  int r = DescriptorCRC(fd, -1, out, bytes, error);
  close(fd);
  return r;
}
