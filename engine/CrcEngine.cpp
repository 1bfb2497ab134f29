#include "CrcEngine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "Digest.h"
#include "StopRequest.h"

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
  for (size_t i = 0; i < 256; ++i) {
    uint16_t v = static_cast<uint16_t>(i);
    for (int bit = 0; bit < 8; ++bit) v = (v & 1) ? static_cast<uint16_t>((v >> 1) ^ kReflectedPoly) : (v >> 1);
    t[0][i] = v;
  }
  for (size_t k = 1; k < 16; ++k)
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

// The maskz forms: the plain ones start from an undefined register, which
// GCC 12 reports as a use of an uninitialised value.
__attribute__((target("avx512f"))) inline __m512i Broadcast512(__m128i lane) {
  return _mm512_maskz_broadcast_i32x4(static_cast<__mmask16>(0xFFFF), lane);
}

template <int k>
__attribute__((target("avx512f"))) inline __m128i Lane(__m512i x) {
  return _mm512_maskz_extracti32x4_epi32(static_cast<__mmask8>(0xF), x, k);
}

__attribute__((target("avx512f"))) inline __m512i Load512(const unsigned char* data) {
  return _mm512_loadu_si512(data);
}

__attribute__((target("avx512f,avx512bw,vpclmulqdq"))) inline __m512i Fold512(__m512i x, __m512i k, __m512i next) {
  __m512i h = _mm512_clmulepi64_epi128(x, k, 0x00);
  __m512i l = _mm512_clmulepi64_epi128(x, k, 0x11);
  return _mm512_ternarylogic_epi64(h, l, next, 0x96);  // h ^ l ^ next
}

// Folds the rest of the message into the lane 16 bytes at a time; the lane
// is then congruent to everything read so far, and its CRC from zero is the
// CRC of all of it.
__attribute__((target("pclmul,sse4.1"))) uint16_t FinishLane(__m128i x, const unsigned char* data, size_t size) {
  const __m128i k128 = Constants(kFold128);
  while (size >= 16) {
    x = Fold(x, k128, _mm_loadu_si128(reinterpret_cast<const __m128i*>(data)));
    data += 16;
    size -= 16;
  }
  unsigned char rest[16];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(rest), x);
  return CrcEngine::UpdateSlicing16(CrcEngine::UpdateSlicing16(0, rest, 16), data, size);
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
  return FinishLane(x, data, size);
}

bool CrcEngine::HasClmul() {
  static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
  return has;
}

__attribute__((target("avx512f,avx512bw,avx512vl,vpclmulqdq,pclmul,sse4.1"))) uint16_t CrcEngine::UpdateVpclmul(
    uint16_t crc, const unsigned char* data, size_t size) {
  if (size < 512) return UpdateClmul(crc, data, size);
  // Four registers of four lanes each: 256 bytes in flight, every lane
  // folded 2048 bits ahead per round.
  __m512i x0 = _mm512_xor_si512(Load512(data + 0), _mm512_set_epi64(0, 0, 0, 0, 0, 0, 0, crc));
  __m512i x1 = Load512(data + 64), x2 = Load512(data + 128), x3 = Load512(data + 192);
  data += 256;
  size -= 256;
  const __m512i k2048 = Broadcast512(Constants(MakeFold(2048)));
  while (size >= 256) {
    x0 = Fold512(x0, k2048, Load512(data + 0));
    x1 = Fold512(x1, k2048, Load512(data + 64));
    x2 = Fold512(x2, k2048, Load512(data + 128));
    x3 = Fold512(x3, k2048, Load512(data + 192));
    data += 256;
    size -= 256;
  }
  const __m512i k512 = Broadcast512(Constants(MakeFold(512)));
  x0 = Fold512(Fold512(Fold512(x0, k512, x1), k512, x2), k512, x3);
  while (size >= 64) {
    x0 = Fold512(x0, k512, Load512(data + 0));
    data += 64;
    size -= 64;
  }
  const __m128i k128 = Constants(kFold128);
  __m128i x = Fold(Fold(Fold(Lane<0>(x0), k128, Lane<1>(x0)), k128, Lane<2>(x0)), k128, Lane<3>(x0));
  return FinishLane(x, data, size);
}

bool CrcEngine::HasVpclmul() {
  static const bool has = HasClmul() && __builtin_cpu_supports("vpclmulqdq") && __builtin_cpu_supports("avx512f") &&
                          __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
  return has;
}

#else

uint16_t CrcEngine::UpdateClmul(uint16_t crc, const unsigned char* data, size_t size) {
  return UpdateSlicing16(crc, data, size);
}

bool CrcEngine::HasClmul() {
  return false;
}

uint16_t CrcEngine::UpdateVpclmul(uint16_t crc, const unsigned char* data, size_t size) {
  return UpdateSlicing16(crc, data, size);
}

bool CrcEngine::HasVpclmul() {
  return false;
}

#endif

uint16_t CrcEngine::Update(uint16_t crc, const unsigned char* data, size_t size) {
  if (HasVpclmul()) return UpdateVpclmul(crc, data, size);
  return HasClmul() ? UpdateClmul(crc, data, size) : UpdateSlicing16(crc, data, size);
}

Rc CrcEngine::Consume(Chunks& state, const unsigned char* data, size_t n) {
  while (n > 0) {
    size_t take = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(n), state.chunk - state.pending));
    state.crc = Update(state.crc, data, take);
    data += take;
    n -= take;
    state.pending += static_cast<int64_t>(take);
    if (state.pending == state.chunk) {
      readCount = static_cast<int32_t>(state.chunk);
      state.pending = 0;
      state.done += state.chunk;
      if (Report(progress, ProgressPhase::kCrc, state.done, state.total) != 0) return Rc::kStopped;
    }
  }
  return Rc::kOk;
}

namespace {

ssize_t ReadSome(int fd, unsigned char* buffer, size_t want) {
  for (;;) {
    ssize_t n = want == 0 ? 0 : read(fd, buffer, want);
    if (n < 0 && stoprequest::RetryAfter(errno)) continue;
    return n;
  }
}

}  // namespace

Rc CrcEngine::DescriptorCRC(int fd, int64_t limit, uint16_t& out, int64_t& bytes, int& error) {
  Chunks state;
  state.chunk = std::clamp<int32_t>(chunkSize, 1, kBufferSize);
  state.total = limit >= 0 ? limit : 0;
  // Reading whole buffers is far cheaper than chunk-sized reads (a block
  // cut to whole chunks, 100 KiB of 128, cost a fifth more reads); the
  // chunk stays the unit of progress.
  const size_t block = kBufferSize;
  bytes = 0;
  if (digest) digest->Start(digest->Kind());
  for (;;) {
    size_t want = block;
    if (limit >= 0) want = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(block), limit - bytes));
    ssize_t n = ReadSome(fd, buffer_.get(), want);
    if (n < 0) {
      // A read a stop request cut short is no fault of the file.
      if (errno == EINTR) return Rc::kStopped;
      // A failing disk must not give a CRC of half a file.
      error = errno;
      return Rc::kCrcUnreadable;
    }
    if (n == 0) break;
    bytes += n;
    if (digest) digest->Update(buffer_.get(), static_cast<size_t>(n));
    if (Consume(state, buffer_.get(), static_cast<size_t>(n)) != Rc::kOk) return Rc::kStopped;
  }
  // The last chunk is short (empty when the length is a multiple of the
  // chunk): the read that found the end.
  readCount = static_cast<int32_t>(state.pending);
  state.done += state.pending;
  if (Report(progress, ProgressPhase::kCrc, state.done, state.total) != 0) return Rc::kStopped;
  out = state.crc;
  return Rc::kOk;
}

Rc CrcEngine::FileCRC(const std::string& nativePath, uint16_t& out) {
  // O_NONBLOCK keeps a FIFO put in a file's place from blocking the open;
  // only regular files are read at all.
  int fd = open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return Rc::kCrcUnreadable;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return Rc::kCrcUnreadable;
  }
  if (st.st_size > kBufferSize) posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  int64_t bytes = 0;
  int error = 0;
  Rc r = DescriptorCRC(fd, -1, out, bytes, error);
  close(fd);
  return r;
}
