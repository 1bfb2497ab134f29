/*
 * Gives each digest kind its size, names and hex form, computes one file's digest with xxHash or
 * OpenSSL behind one Digester, and stores a list's digests by record serial. A Digester needs
 * Start with a kind before Update and Finish. Start readies the state for that kind: one XXH3
 * state serves both XXH3 kinds, an XXH64 state is made on first use, and one OpenSSL context
 * serves all OpenSSL kinds. Update and Finish then dispatch on the kind Start recorded.
 */
#include "Digest.h"

#include <openssl/evp.h>
#include <xxhash.h>
#if defined(__x86_64__)
// The library picks the widest vector unit of this CPU (AVX2, AVX-512) at run
// time; the plain entry point is SSE2 only.
#include <xxh_x86dispatch.h>
#define QUORVANE_XXH3_UPDATE XXH3_128bits_update_dispatch
#define QUORVANE_XXH3_64_UPDATE XXH3_64bits_update_dispatch
#else
#define QUORVANE_XXH3_UPDATE XXH3_128bits_update
#define QUORVANE_XXH3_64_UPDATE XXH3_64bits_update
#endif

#include <cstring>
#include <new>

namespace {

// The OpenSSL algorithm of a kind, nullptr for the xxHash kinds. Fetched
// once: an implicit fetch per file would cost more than hashing a small file.
const EVP_MD* EvpOf(DigestKind kind) {
  // Function-local statics are initialized once, on the first call, even across threads; a failed
  // fetch stays nullptr, which Start and the constructor check.
  static EVP_MD* md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
  static EVP_MD* sha1 = EVP_MD_fetch(nullptr, "SHA1", nullptr);
  static EVP_MD* sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  static EVP_MD* sha512 = EVP_MD_fetch(nullptr, "SHA512", nullptr);
  static EVP_MD* blake2b = EVP_MD_fetch(nullptr, "BLAKE2B-512", nullptr);
  switch (kind) {
    case DigestKind::kMd5: return md5;
    case DigestKind::kSha1: return sha1;
    case DigestKind::kSha256: return sha256;
    case DigestKind::kSha512: return sha512;
    case DigestKind::kBlake2b512: return blake2b;
    default: return nullptr;
  }
}

// The same five kinds EvpOf maps, so Start, Update and Finish route exactly these through the
// OpenSSL context.
bool IsEvp(DigestKind kind) {
  return kind == DigestKind::kMd5 || kind == DigestKind::kSha1 || kind == DigestKind::kSha256 ||
         kind == DigestKind::kSha512 || kind == DigestKind::kBlake2b512;
}

XXH3_state_t* Xxh3(void* state) {
  return static_cast<XXH3_state_t*>(state);
}
EVP_MD_CTX* Evp(void* context) {
  return static_cast<EVP_MD_CTX*>(context);
}

}  // namespace

size_t DigestSize(DigestKind kind) {
  switch (kind) {
    case DigestKind::kXxh128: return 16;
    case DigestKind::kSha256: return 32;
    case DigestKind::kMd5: return 16;
    case DigestKind::kSha1: return 20;
    case DigestKind::kSha512: return 64;
    case DigestKind::kBlake2b512: return 64;
    case DigestKind::kXxh64: return 8;
    case DigestKind::kXxh3: return 8;
    case DigestKind::kNone: break;
  }
  return 0;
}

std::string_view DigestName(DigestKind kind) {
  switch (kind) {
    case DigestKind::kXxh128: return "xxh128";
    case DigestKind::kSha256: return "sha256";
    case DigestKind::kMd5: return "md5";
    case DigestKind::kSha1: return "sha1";
    case DigestKind::kSha512: return "sha512";
    case DigestKind::kBlake2b512: return "b2";
    case DigestKind::kXxh64: return "xxh64";
    case DigestKind::kXxh3: return "xxh3";
    case DigestKind::kNone: break;
  }
  return "";
}

std::string_view DigestTag(DigestKind kind) {
  switch (kind) {
    case DigestKind::kXxh128: return "XXH128";
    case DigestKind::kSha256: return "SHA256";
    case DigestKind::kMd5: return "MD5";
    case DigestKind::kSha1: return "SHA1";
    case DigestKind::kSha512: return "SHA512";
    case DigestKind::kBlake2b512: return "BLAKE2b";
    case DigestKind::kXxh64: return "XXH64";
    case DigestKind::kXxh3: return "XXH3";
    case DigestKind::kNone: break;
  }
  return "";
}

// Linear search over kDigestKinds; kind is left unchanged when no name matches.
bool DigestKindOfName(std::string_view name, DigestKind& kind) {
  for (DigestKind k : kDigestKinds) {
    if (name == DigestName(k)) {
      kind = k;
      return true;
    }
  }
  return false;
}

// Each byte gives its high nibble first, so a byte of 0xA3 becomes "a3"; the result has 2 *
// DigestSize characters.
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
  evp_ = EVP_MD_CTX_new();
  // A missing SHA-256 fails construction, so any Digester made can hash that kind of a list's own
  // digest file.
  if (!xxh_ || !evp_ || !EvpOf(DigestKind::kSha256)) {
    XXH3_freeState(Xxh3(xxh_));
    EVP_MD_CTX_free(Evp(evp_));
    throw std::bad_alloc();
  }
}

Digester::~Digester() {
  XXH3_freeState(Xxh3(xxh_));
  // xxh64_ exists only if Start was ever given kXxh64.
  XXH64_freeState(static_cast<XXH64_state_t*>(xxh64_));
  EVP_MD_CTX_free(Evp(evp_));
}

// kind_ is stored first because Update and Finish switch on it; kNone readies no state, so its
// Update ignores data.
void Digester::Start(DigestKind kind) {
  kind_ = kind;
  if (kind == DigestKind::kXxh128) XXH3_128bits_reset(Xxh3(xxh_));
  if (kind == DigestKind::kXxh3) XXH3_64bits_reset(Xxh3(xxh_));
  if (kind == DigestKind::kXxh64) {
    if (!xxh64_ && !(xxh64_ = XXH64_createState())) throw std::bad_alloc();
    // The XXH64 state is kept for later files, and its seed is 0.
    XXH64_reset(static_cast<XXH64_state_t*>(xxh64_), 0);
  }
  // An algorithm the crypto library lacks (BLAKE2b under a FIPS-only
  // provider) fails here as memory would: the file cannot be digested.
  if (IsEvp(kind) && (!EvpOf(kind) || EVP_DigestInit_ex(Evp(evp_), EvpOf(kind), nullptr) != 1)) throw std::bad_alloc();
}

void Digester::Update(const unsigned char* data, size_t size) {
  switch (kind_) {
    case DigestKind::kXxh128: QUORVANE_XXH3_UPDATE(Xxh3(xxh_), data, size); break;
    case DigestKind::kXxh3: QUORVANE_XXH3_64_UPDATE(Xxh3(xxh_), data, size); break;
    case DigestKind::kXxh64: XXH64_update(static_cast<XXH64_state_t*>(xxh64_), data, size); break;
    case DigestKind::kNone: break;
    // Every remaining kind is an OpenSSL kind whose context Start initialized.
    default: EVP_DigestUpdate(Evp(evp_), data, size); break;
  }
}

DigestBytes Digester::Finish() {
  // Zero-filled, so the bytes past DigestSize, and every byte for kNone, stay zero.
  DigestBytes out{};
  if (kind_ == DigestKind::kXxh128) {
    XXH128_canonical_t canonical;
    // The canonical form is big-endian, so the bytes match the hex the standard tools print.
    XXH128_canonicalFromHash(&canonical, XXH3_128bits_digest(Xxh3(xxh_)));
    std::memcpy(out.data(), canonical.digest, sizeof canonical.digest);
  } else if (kind_ == DigestKind::kXxh3 || kind_ == DigestKind::kXxh64) {
    XXH64_canonical_t canonical;
    XXH64_canonicalFromHash(&canonical, kind_ == DigestKind::kXxh3 ? XXH3_64bits_digest(Xxh3(xxh_))
                                                                   : XXH64_digest(static_cast<XXH64_state_t*>(xxh64_)));
    std::memcpy(out.data(), canonical.digest, sizeof canonical.digest);
  } else if (IsEvp(kind_)) {
    unsigned int length = 0;
    EVP_DigestFinal_ex(Evp(evp_), out.data(), &length);
  }
  return out;
}

void ListDigests::Reset(DigestKind newKind) {
  kind = newKind;
  bytes_.clear();
  // shrink_to_fit only asks for the memory to be released.
  bytes_.shrink_to_fit();
  present_.clear();
  present_.shrink_to_fit();
}

void ListDigests::Set(int32_t serial, const uint8_t* digest) {
  const size_t size = DigestSize(kind);
  // Serials below 1 and kind kNone are ignored.
  if (serial <= 0 || size == 0) return;
  const size_t at = static_cast<size_t>(serial - 1);
  // Both vectors grow together to hold slot at; with SHA-256, serial 3 gives at 2, three slots, 96
  // bytes, and the digest is written at byte 64.
  if (present_.size() <= at) {
    present_.resize(at + 1);
    bytes_.resize((at + 1) * size);
  }
  std::memcpy(bytes_.data() + at * size, digest, size);
  present_[at] = true;
}

void ListDigests::Clear(int32_t serial) {
  // Only the presence bit is cleared; the old bytes stay, but Of no longer returns them.
  if (serial > 0 && static_cast<size_t>(serial - 1) < present_.size())
    present_[static_cast<size_t>(serial - 1)] = false;
}

const uint8_t* ListDigests::Of(const FileData& record) const {
  if (record.serial <= 0) return nullptr;
  const size_t at = static_cast<size_t>(record.serial - 1);
  if (at >= present_.size() || !present_[at]) return nullptr;
  // The pointer is into bytes_: a later Set that grows the vector may reallocate and invalidate
  // it.
  return bytes_.data() + at * DigestSize(kind);
}
