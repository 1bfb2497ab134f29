#include "Digest.h"

#include <openssl/evp.h>
#include <xxhash.h>
#if defined(__x86_64__)
// The library picks the widest vector unit of this CPU (AVX2, AVX-512) at run
// time; the plain entry point is SSE2 only.
#include <xxh_x86dispatch.h>
#define QUORVANE_XXH3_UPDATE XXH3_128bits_update_dispatch
#else
#define QUORVANE_XXH3_UPDATE XXH3_128bits_update
#endif

#include <cstring>
#include <new>

namespace {

// Fetched once: an implicit fetch per file would cost more than hashing a
// small file.
const EVP_MD* Sha256() {
  static EVP_MD* md = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  return md;
}

}  // namespace

size_t DigestSize(DigestKind kind) {
  switch (kind) {
    case DigestKind::kXxh128: return 16;
    case DigestKind::kSha256: return 32;
    case DigestKind::kNone: break;
  }
  return 0;
}

std::string_view DigestName(DigestKind kind) {
  switch (kind) {
    case DigestKind::kXxh128: return "xxh128";
    case DigestKind::kSha256: return "sha256";
    case DigestKind::kNone: break;
  }
  return "";
}

bool DigestKindOfName(std::string_view name, DigestKind& kind) {
  for (DigestKind k : {DigestKind::kXxh128, DigestKind::kSha256}) {
    if (name == DigestName(k)) {
      kind = k;
      return true;
    }
  }
  return false;
}

std::string DigestHex(const uint8_t* digest, DigestKind kind) {
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(DigestSize(kind) * 2);
  for (size_t i = 0; i < DigestSize(kind); ++i) {
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 15]);
  }
  return hex;
}

Digester::Digester() {
  xxh_ = XXH3_createState();
  sha_ = EVP_MD_CTX_new();
  if (!xxh_ || !sha_ || !Sha256()) {
    XXH3_freeState(static_cast<XXH3_state_t*>(xxh_));
    EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(sha_));
    throw std::bad_alloc();
  }
}

Digester::~Digester() {
  XXH3_freeState(static_cast<XXH3_state_t*>(xxh_));
  EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(sha_));
}

void Digester::Start(DigestKind kind) {
  kind_ = kind;
  if (kind == DigestKind::kXxh128) XXH3_128bits_reset(static_cast<XXH3_state_t*>(xxh_));
  if (kind == DigestKind::kSha256 && EVP_DigestInit_ex(static_cast<EVP_MD_CTX*>(sha_), Sha256(), nullptr) != 1)
    throw std::bad_alloc();
}

void Digester::Update(const unsigned char* data, size_t size) {
  if (kind_ == DigestKind::kXxh128) QUORVANE_XXH3_UPDATE(static_cast<XXH3_state_t*>(xxh_), data, size);
  if (kind_ == DigestKind::kSha256) EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(sha_), data, size);
}

std::array<uint8_t, 32> Digester::Finish() {
  std::array<uint8_t, 32> out{};
  if (kind_ == DigestKind::kXxh128) {
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, XXH3_128bits_digest(static_cast<XXH3_state_t*>(xxh_)));
    std::memcpy(out.data(), canonical.digest, sizeof canonical.digest);
  } else if (kind_ == DigestKind::kSha256) {
    unsigned int length = 0;
    EVP_DigestFinal_ex(static_cast<EVP_MD_CTX*>(sha_), out.data(), &length);
  }
  return out;
}

void ListDigests::Reset(DigestKind newKind) {
  kind = newKind;
  bytes_.clear();
  bytes_.shrink_to_fit();
  present_.clear();
  present_.shrink_to_fit();
}

void ListDigests::Set(int32_t serial, const uint8_t* digest) {
  const size_t size = DigestSize(kind);
  if (serial <= 0 || size == 0) return;
  const size_t at = static_cast<size_t>(serial - 1);
  if (present_.size() <= at) {
    present_.resize(at + 1);
    bytes_.resize((at + 1) * size);
  }
  std::memcpy(bytes_.data() + at * size, digest, size);
  present_[at] = true;
}

void ListDigests::Clear(int32_t serial) {
  if (serial > 0 && static_cast<size_t>(serial - 1) < present_.size())
    present_[static_cast<size_t>(serial - 1)] = false;
}

const uint8_t* ListDigests::Of(const FileData& record) const {
  if (record.serial <= 0) return nullptr;
  const size_t at = static_cast<size_t>(record.serial - 1);
  if (at >= present_.size() || !present_[at]) return nullptr;
  return bytes_.data() + at * DigestSize(kind);
}
