#include "CodePage.h"

#include <iconv.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Utf8.h"

namespace CodePage {
namespace {

constexpr unsigned char kEscape = 0xFD;
constexpr unsigned char kPayloadBase = 0xA0;
constexpr uint32_t kRawByteBase = 0x110000;
constexpr uint32_t kReplacement = 0xFFFD;

// Both directions of CP932 as glibc defines it, built once with iconv.
// toUnicode: index lead * 256 + trail for double-byte characters, the byte
// itself for single bytes; 0 = not a character (only the byte 0 maps to 0).
// fromUnicode: the CP932 bytes of a BMP code point (one byte: < 0x100; two
// bytes: lead * 256 + trail), 0 = not carried, i.e. escaped. Only characters
// whose bytes decode back to themselves are carried.
struct Tables {
  std::vector<uint16_t> toUnicode = std::vector<uint16_t>(65536, 0);
  std::vector<uint16_t> fromUnicode = std::vector<uint16_t>(65536, 0);
};

bool IsTrailByte(unsigned char c) {
  return c >= 0x40 && c <= 0xFC && c != 0x7F;
}

// The code point of a CP932 byte sequence, or 0 when iconv refuses it.
uint32_t DecodeWithIconv(iconv_t cd, const unsigned char* bytes, size_t n) {
  char in[2] = {static_cast<char>(bytes[0]), n > 1 ? static_cast<char>(bytes[1]) : '\0'};
  unsigned char out[8] = {};
  char* inp = in;
  char* outp = reinterpret_cast<char*>(out);
  size_t inLeft = n, outLeft = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) return 0;
  if (sizeof out - outLeft != 4) return 0;  // one character exactly
  return out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<uint32_t>(out[3]) << 24);
}

// The CP932 bytes of a code point as lead * 256 + trail or a single byte;
// 0 when iconv cannot encode it.
uint16_t EncodeWithIconv(iconv_t cd, uint32_t cp) {
  unsigned char in[4] = {static_cast<unsigned char>(cp), static_cast<unsigned char>(cp >> 8),
                         static_cast<unsigned char>(cp >> 16), static_cast<unsigned char>(cp >> 24)};
  unsigned char out[4] = {};
  char* inp = reinterpret_cast<char*>(in);
  char* outp = reinterpret_cast<char*>(out);
  size_t inLeft = 4, outLeft = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1)) return 0;
  size_t n = sizeof out - outLeft;
  if (n == 1) return out[0];
  if (n == 2) return static_cast<uint16_t>((out[0] << 8) | out[1]);
  return 0;
}

void Register(Tables& t, iconv_t toUtf32, iconv_t toCp932, uint16_t bytes) {
  unsigned char seq[2] = {static_cast<unsigned char>(bytes >> 8), static_cast<unsigned char>(bytes)};
  bool dbcs = bytes > 0xFF;
  uint32_t cp = dbcs ? DecodeWithIconv(toUtf32, seq, 2) : DecodeWithIconv(toUtf32, seq + 1, 1);
  if (cp == 0 || cp > 0xFFFF) return;
  t.toUnicode[bytes] = static_cast<uint16_t>(cp);
  if (t.fromUnicode[cp] != 0) return;
  uint16_t encoded = EncodeWithIconv(toCp932, cp);
  if (encoded == 0) return;
  // glibc encodes some characters one way only (U+00A5 -> 0x5C, U+301C ->
  // 0x8160): only bytes that come back as the same character are used.
  bool encodedDbcs = encoded > 0xFF;
  unsigned char enc[2] = {static_cast<unsigned char>(encoded >> 8), static_cast<unsigned char>(encoded)};
  uint32_t back = encodedDbcs ? DecodeWithIconv(toUtf32, enc, 2) : DecodeWithIconv(toUtf32, enc + 1, 1);
  bool usable = encodedDbcs ? (IsLeadByte(enc[0]) && IsTrailByte(enc[1]))
                            : (encoded < 0x80 || (encoded >= 0xA1 && encoded <= 0xDF));
  if (back == cp && usable) t.fromUnicode[cp] = encoded;
}

std::unique_ptr<Tables> BuildTables() {
  auto t = std::make_unique<Tables>();
  // ASCII is the same in both; the three characters that carry meaning and
  // the control characters are escaped later, before the table is asked.
  for (uint16_t c = 1; c < 0x80; ++c) t->toUnicode[c] = t->fromUnicode[c] = c;
  iconv_t toUtf32 = iconv_open("UTF-32LE", "CP932");
  iconv_t toCp932 = iconv_open("CP932", "UTF-32LE");
  if (toUtf32 != reinterpret_cast<iconv_t>(-1) && toCp932 != reinterpret_cast<iconv_t>(-1)) {
    for (uint16_t c = 0xA1; c <= 0xDF; ++c) Register(*t, toUtf32, toCp932, c);
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
      for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
        if (IsTrailByte(static_cast<unsigned char>(trail)))
          Register(*t, toUtf32, toCp932, static_cast<uint16_t>((lead << 8) | trail));
      }
    }
  }
  if (toUtf32 != reinterpret_cast<iconv_t>(-1)) iconv_close(toUtf32);
  if (toCp932 != reinterpret_cast<iconv_t>(-1)) iconv_close(toCp932);
  return t;
}

const Tables& GetTables() {
  static const std::unique_ptr<Tables> tables = BuildTables();
  return *tables;
}

// ASCII that stands for itself inside the system.
inline bool IsPlainAscii(unsigned char c) {
  return c >= 0x20 && c < 0x7F && c != '\\' && c != '|' && c != ':';
}

void AppendEscape(std::string& out, uint32_t value) {
  out.push_back(static_cast<char>(kEscape));
  for (int shift = 18; shift >= 0; shift -= 6)
    out.push_back(static_cast<char>(kPayloadBase + ((value >> shift) & 0x3F)));
}

// Strict UTF-8: shortest form only, no surrogates, at most U+10FFFF.
// Returns the length of the character at s[i], 0 when it is not valid.
size_t DecodeUtf8(std::string_view s, size_t i, uint32_t& cp) {
  auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = at(i);
  size_t left = s.size() - i;
  auto cont = [&](size_t k, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
    return k < left && at(i + k) >= lo && at(i + k) <= hi;
  };
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  if (c >= 0xC2 && c <= 0xDF && cont(1)) {
    cp = ((c & 0x1F) << 6) | (at(i + 1) & 0x3F);
    return 2;
  }
  if (c >= 0xE0 && c <= 0xEF) {
    unsigned char lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
    if (!cont(1, lo, hi) || !cont(2)) return 0;
    cp = ((c & 0x0F) << 12) | ((at(i + 1) & 0x3F) << 6) | (at(i + 2) & 0x3F);
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    unsigned char lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
    if (!cont(1, lo, hi) || !cont(2) || !cont(3)) return 0;
    cp = ((c & 0x07) << 18) | ((at(i + 1) & 0x3F) << 12) | ((at(i + 2) & 0x3F) << 6) | (at(i + 3) & 0x3F);
    return 4;
  }
  return 0;
}

void AppendInternal(std::string& out, std::string_view native, bool path) {
  // The tables cost a few milliseconds of iconv once per process: texts
  // that are all ASCII never make them.
  const Tables* t = nullptr;
  out.reserve(out.size() + native.size());
  for (size_t i = 0; i < native.size();) {
    unsigned char c = static_cast<unsigned char>(native[i]);
    if (IsPlainAscii(c)) {
      out.push_back(path && c == '/' ? '\\' : static_cast<char>(c));
      ++i;
      continue;
    }
    uint32_t cp = 0;
    size_t len = DecodeUtf8(native, i, cp);
    if (len == 0) {
      AppendEscape(out, kRawByteBase + c);
      ++i;
      continue;
    }
    i += len;
    if (!t) t = &GetTables();
    uint16_t bytes = (cp >= 0x80 && cp <= 0xFFFF) ? t->fromUnicode[cp] : 0;
    if (bytes == 0) {
      AppendEscape(out, cp);
    } else if (bytes > 0xFF) {
      out.push_back(static_cast<char>(bytes >> 8));
      out.push_back(static_cast<char>(bytes & 0xFF));
    } else {
      out.push_back(static_cast<char>(bytes));
    }
  }
}

// Reads the escape at s[i] when it is a valid one; value receives the payload.
bool ReadEscape(std::string_view s, size_t i, uint32_t& value) {
  if (s.size() - i < 5 || static_cast<unsigned char>(s[i]) != kEscape) return false;
  uint32_t v = 0;
  for (size_t k = 1; k <= 4; ++k) {
    unsigned char p = static_cast<unsigned char>(s[i + k]);
    if (p < kPayloadBase || p > 0xDF) return false;
    v = (v << 6) | (p - kPayloadBase);
  }
  bool codePoint = v < kRawByteBase && !(v >= 0xD800 && v <= 0xDFFF);
  bool rawByte = v >= kRawByteBase && v <= kRawByteBase + 0xFF;
  if (!codePoint && !rawByte) return false;
  value = v;
  return true;
}

// One internal character at s[i]: its code point, a raw byte (kRawByteBase +
// b) or, for bytes that are no CP932 character, kRawByteBase + the byte
// with invalid set. Returns its length.
size_t NextInternal(std::string_view s, size_t i, uint32_t& value, bool& invalid) {
  const Tables& t = GetTables();
  unsigned char c = static_cast<unsigned char>(s[i]);
  invalid = false;
  if (c < 0x80) {
    value = c;
    return 1;
  }
  if (c == kEscape && ReadEscape(s, i, value)) return 5;
  if (IsLeadByte(c) && i + 1 < s.size()) {
    uint16_t cp = t.toUnicode[(c << 8) | static_cast<unsigned char>(s[i + 1])];
    if (cp != 0) {
      value = cp;
      return 2;
    }
  } else if (!IsLeadByte(c) && t.toUnicode[c] != 0) {
    value = t.toUnicode[c];
    return 1;
  }
  value = kRawByteBase + c;
  invalid = true;
  return 1;
}

// Decodes internal text to native bytes (forPeople false: a raw byte of a
// name that was not UTF-8 comes back as that byte) or to UTF-8 for people
// (forPeople true: such a byte shows as U+FFFD). path turns '\' into '/'.
void AppendDecoded(std::string& out, std::string_view internal, bool path, bool forPeople) {
  out.reserve(out.size() + internal.size());
  for (size_t i = 0; i < internal.size();) {
    unsigned char c = static_cast<unsigned char>(internal[i]);
    if (c < 0x80) {
      out.push_back(path && c == '\\' ? '/' : static_cast<char>(c));
      ++i;
      continue;
    }
    uint32_t value = 0;
    bool invalid = false;
    i += NextInternal(internal, i, value, invalid);
    if (value < kRawByteBase)
      AppendUtf8(out, value);
    else if (forPeople)
      AppendUtf8(out, kReplacement);
    else
      out.push_back(static_cast<char>(value - kRawByteBase));
  }
}

void AppendNative(std::string& out, std::string_view internal, bool path) {
  AppendDecoded(out, internal, path, false);
}

std::string ToUtf8(std::string_view internal, bool path) {
  std::string out;
  AppendDecoded(out, internal, path, true);
  return out;
}

bool AllPlainAscii(std::string_view s) {
  for (char ch : s)
    if (!IsPlainAscii(static_cast<unsigned char>(ch))) return false;
  return true;
}

}  // namespace

std::string NativeToInternal(std::string_view native) {
  if (AllPlainAscii(native)) return std::string(native);
  std::string out;
  AppendInternal(out, native, false);
  return out;
}

std::string InternalToNative(std::string_view internal) {
  std::string out;
  AppendNative(out, internal, false);
  return out;
}

std::string NativePathToInternal(std::string_view nativePath) {
  std::string out;
  AppendInternal(out, nativePath, true);
  return out;
}

std::string InternalPathToNative(std::string_view internalPath) {
  std::string out;
  AppendNative(out, internalPath, true);
  return out;
}

void AppendNativeToInternal(std::string& out, std::string_view native) {
  if (AllPlainAscii(native))
    out.append(native);
  else
    AppendInternal(out, native, false);
}

void AppendInternalToNative(std::string& out, std::string_view internal) {
  AppendNative(out, internal, false);
}

void AppendInternalPathToNative(std::string& out, std::string_view internalPath) {
  AppendNative(out, internalPath, true);
}

std::string InternalToUtf8(std::string_view internal) {
  return ToUtf8(internal, false);
}

std::string InternalPathToUtf8(std::string_view internalPath) {
  return ToUtf8(internalPath, true);
}

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace CodePage
