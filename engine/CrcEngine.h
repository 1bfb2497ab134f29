// CRC-16/MCRF4XX of a file's whole content (poly 0x1021 reflected = 0x8408,
// init 0xFFFF, reflected in and out, no final XOR; check value of
// "123456789" is 0x6F91), read block by block with a progress call per block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Progress.h"
#include "ResultCodes.h"

class Digester;

class CrcEngine {
 public:
  static constexpr int kBufferSize = 131072;
  static constexpr int kChunkSize = 51200;

  uint16_t crcTable[256];
  int32_t chunkSize = kChunkSize;
  int32_t readCount = 0;  // bytes obtained by the last read
  // The running CRC pass of the list: bytes read so far and the sizes of
  // the files it reads, for a display of its progress. Only the pass writes
  // them (a byte check keeps its own count, VerifyProgress).
  int64_t passRead = 0;
  int64_t passTotal = 0;
  Progress progress = NoProgress;
  // When set, DescriptorCRC starts it and feeds it every byte it reads (the
  // same single read of the file); the caller takes the digest with Finish.
  Digester* digest = nullptr;

  CrcEngine();

  void InitTable();

  // path is a native (file-system) path. Returns kOk and sets out,
  // kCrcUnreadable when the file cannot be opened, kStopped when progress
  // asked to stop (out is left unchanged on failure). Allocates nothing.
  Rc FileCRC(const std::string& nativePath, uint16_t& out);

  // The CRC of the open file fd from its current offset: reads in blocks of
  // up to kBufferSize bytes and calls progress once per chunkSize bytes
  // consumed and once more for the last, short chunk (readCount holds each
  // chunk's byte count; the event the bytes of the file so far), exactly as FileCRC's block reads would. Stops after
  // limit bytes (-1: at the end of the file). bytes receives the count read.
  // Returns kOk, kCrcUnreadable on a read error (error := errno) or
  // kStopped; out is written only on kOk. Allocates nothing.
  Rc DescriptorCRC(int fd, int64_t limit, uint16_t& out, int64_t& bytes, int& error);

  // Continues crc over size bytes with the fastest path this CPU has.
  static uint16_t Update(uint16_t crc, const unsigned char* data, size_t size);
  // Byte-at-a-time reference, the table of InitTable.
  static uint16_t UpdateBytewise(uint16_t crc, const unsigned char* data, size_t size);
  static uint16_t UpdateSlicing16(uint16_t crc, const unsigned char* data, size_t size);
  // Carry-less multiplication folding; only valid when HasClmul().
  static uint16_t UpdateClmul(uint16_t crc, const unsigned char* data, size_t size);
  static bool HasClmul();
  // The same folding four lanes per instruction (AVX-512 VPCLMULQDQ); only
  // valid when HasVpclmul().
  static uint16_t UpdateVpclmul(uint16_t crc, const unsigned char* data, size_t size);
  static bool HasVpclmul();

 private:
  // The CRC and progress state of one file's chunks.
  struct Chunks {
    uint16_t crc = 0xFFFF;
    int64_t pending = 0;  // bytes of the current chunk consumed so far
    int64_t chunk = 0;
    int64_t done = 0;   // bytes of the file consumed in whole chunks so far
    int64_t total = 0;  // the limit when one is set, else 0 (not known)
  };
  // Consumes n bytes; kStopped when progress asked to stop, else kOk.
  Rc Consume(Chunks& state, const unsigned char* data, size_t n);

  std::unique_ptr<unsigned char[]> buffer_;
};
