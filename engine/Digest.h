// Strong digests of file contents beside a list's CRC-16, computed in the
// same read as the CRC and kept by the list next to its records (not in
// them), so that lists without digests cost nothing. A list's own digest
// file is XXH3-128 or SHA-256; the other kinds are those other tools'
// records hold (checksum manifests, mtree files, hashdeep files).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FileData.h"

enum class DigestKind : uint8_t { kNone, kXxh128, kSha256, kMd5, kSha1, kSha512, kBlake2b512, kXxh64, kXxh3 };

// Every kind but kNone.
inline constexpr DigestKind kDigestKinds[] = {DigestKind::kXxh128, DigestKind::kSha256, DigestKind::kMd5,
                                              DigestKind::kSha1,   DigestKind::kSha512, DigestKind::kBlake2b512,
                                              DigestKind::kXxh64,  DigestKind::kXxh3};
// The largest digest (SHA-512, BLAKE2b-512).
inline constexpr size_t kMaxDigestSize = 64;
using DigestBytes = std::array<uint8_t, kMaxDigestSize>;

// The digest's bytes (xxHash kinds in their canonical big-endian form);
// 0 for kNone.
size_t DigestSize(DigestKind kind);
// The name of the standard tool's algorithm ("xxh128", "sha256", "md5",
// "sha1", "sha512", "b2", "xxh64", "xxh3"), "" for kNone; for xxh128 and
// sha256 also the extension of a list's digest file.
std::string_view DigestName(DigestKind kind);
// The kind of a name DigestName gives; false for any other text.
bool DigestKindOfName(std::string_view name, DigestKind& kind);
// The tag of the BSD form of the tools' lines ("SHA256 (name) = ...").
std::string_view DigestTag(DigestKind kind);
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
  DigestBytes Finish();
  DigestKind Kind() const { return kind_; }

 private:
  DigestKind kind_ = DigestKind::kNone;
  void* xxh_ = nullptr;    // XXH3_state_t
  void* xxh64_ = nullptr;  // XXH64_state_t, made when first needed
  void* evp_ = nullptr;    // EVP_MD_CTX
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
