// Strong digests of file contents beside a list's CRC-16: XXH3-128 or
// SHA-256, computed in the same read as the CRC and kept by the list next to
// its records (not in them), so that lists without digests cost nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FileData.h"

enum class DigestKind : uint8_t { kNone, kXxh128, kSha256 };

// The digest's bytes: 16 (XXH3-128, canonical big-endian form) or 32
// (SHA-256); 0 for kNone.
size_t DigestSize(DigestKind kind);
// "xxh128", "sha256", "" for kNone: the name of the standard tool's
// algorithm and the extension of the digest file.
std::string_view DigestName(DigestKind kind);
// The kind of a name DigestName gives; false for any other text.
bool DigestKindOfName(std::string_view name, DigestKind& kind);
// The digest as the standard tools print it: lower-case hexadecimal.
std::string DigestHex(const uint8_t* digest, DigestKind kind);

// One file's digest, fed block by block. Reusable: Start begins the next
// file. Allocates only in the constructor.
class Digester {
 public:
  Digester();
  ~Digester();
  Digester(const Digester&) = delete;
  Digester& operator=(const Digester&) = delete;

  void Start(DigestKind kind);
  void Update(const unsigned char* data, size_t size);
  // The digest of what Update was given since Start (DigestSize bytes).
  std::array<uint8_t, 32> Finish();
  DigestKind Kind() const { return kind_; }

 private:
  DigestKind kind_ = DigestKind::kNone;
  void* xxh_ = nullptr;  // XXH3_state_t
  void* sha_ = nullptr;  // EVP_MD_CTX
};

// Why a list's digest file was not taken.
enum class DigestFileIssue : uint8_t {
  kNone,       // taken, or no digest file beside the list
  kStale,      // the list was written after its digest file
  kCount,      // the digest file lists another number of files than the list
  kNames,      // a line names a file the list does not hold where it should
  kBadLine,    // a line is not a digest line of the kind
  kUnreadable  // the digest file could not be read (error holds errno)
};

// The digests of a list's records, by record serial (View::kAsRead position + 1).
// Memory: DigestSize bytes and one bit per record, only with a kind.
class ListDigests {
 public:
  DigestKind kind = DigestKind::kNone;
  // What loading the list met in its digest file: the issue and the digest
  // file's internal path (empty when there was none).
  DigestFileIssue issue = DigestFileIssue::kNone;
  std::string file;
  int error = 0;

  // Forgets every digest and takes kind (kNone: no digests at all).
  void Reset(DigestKind newKind);
  // Stores the digest of the record with serial (1-based); DigestSize bytes.
  void Set(int32_t serial, const uint8_t* digest);
  // The record's digest, or nullptr when it has none.
  const uint8_t* Of(const FileData& record) const;
  // Drops the record's digest (its content is no longer known).
  void Clear(int32_t serial);
  bool Any() const { return kind != DigestKind::kNone; }

 private:
  std::vector<uint8_t> bytes_;
  std::vector<bool> present_;
};
