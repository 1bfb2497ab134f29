/*
 * Tests CodePage's conversion between native file names, taken as UTF-8 bytes, and the internal
 * form. Characters that survive CP932 and back are stored as CP932. Other code points, separators
 * and control characters become a 0xFD escape, and bytes that are not valid UTF-8 become escapes
 * of 0x110000 plus the byte. Every test pairs a conversion with its inverse. Further tests check
 * that the internal form keeps no separator or control characters, that path conversion swaps '/'
 * and '\\', that the append variants agree with the whole conversions, and how malformed internal
 * bytes come out.
 */
#include "CodePage.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "TextHelpers.h"

namespace {

// The escape of a code point or (0x110000 + b) of a raw byte, built here
// independently of the code under test.
std::string Esc(uint32_t v) {
  // Four 6-bit groups of v, from bit 18 down, each added to 0xA0, so every byte after 0xFD lies in
  // 0xA0..0xDF. For example, 0x5C gives FD A0 A0 A1 BC.
  std::string s(1, '\xFD');
  for (int shift = 18; shift >= 0; shift -= 6) s.push_back(static_cast<char>(0xA0 + ((v >> shift) & 0x3F)));
  return s;
}
std::string Raw(unsigned char b) {
  return Esc(0x110000 + b);
}

// Single-byte characters that could be mistaken for a separator once stored.
void ExpectSafeInternal(const std::string& internal) {
  // Counted with CountChar on the internal text; control bytes are checked byte by byte.
  EXPECT_EQ(CountChar(internal, '\\'), 0);
  EXPECT_EQ(CountChar(internal, '|'), 0);
  EXPECT_EQ(CountChar(internal, ':'), 0);
  for (char c : internal) {
    unsigned char u = static_cast<unsigned char>(c);
    EXPECT_FALSE(u < 0x20 || u == 0x7F) << "control byte " << int(u);
  }
}

TEST(CodePageTest, LeadByteRanges) {
  struct Case {
    unsigned char byte;
    bool lead;
  } cases[] = {{0x40, false}, {0x80, false}, {0x81, true}, {0x9F, true},  {0xA0, false},
               {0xDF, false}, {0xE0, true},  {0xFC, true}, {0xFD, false}, {0xFF, false}};
  // Lead bytes are 0x81..0x9F and 0xE0..0xFC; each bound is tested together with its neighbour
  // outside.
  for (const Case& c : cases) EXPECT_EQ(CodePage::IsLeadByte(c.byte), c.lead) << int(c.byte);
}

TEST(CodePageTest, EverySingleByteNameRoundTrips) {
  // The loop starts at 1 and skips '/', since neither can occur inside a native name.
  for (int b = 1; b <= 0xFF; ++b) {
    if (b == '/') continue;
    SCOPED_TRACE(b);
    std::string native(1, static_cast<char>(b));
    std::string internal = CodePage::NativeToInternal(native);
    ExpectSafeInternal(internal);
    EXPECT_EQ(CodePage::InternalToNative(internal), native);
    if (b >= 0x80) {
      EXPECT_EQ(internal, Raw(static_cast<unsigned char>(b)));  // never valid UTF-8 alone
    }
  }
}

TEST(CodePageTest, InvalidUtf8IsKeptByteForByte) {
  struct Case {
    const char* name;
    std::string native;
    std::string internal;
  } cases[] = {
      {"lone continuation", "a\x80z", "a" + Raw(0x80) + "z"},
      {"overlong slash", "\xC0\xAF", Raw(0xC0) + Raw(0xAF)},
      {"surrogate", "\xED\xA0\x80", Raw(0xED) + Raw(0xA0) + Raw(0x80)},
      {"truncated at end", "x\xE3\x81", "x" + Raw(0xE3) + Raw(0x81)},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", Raw(0xF4) + Raw(0x90) + Raw(0x80) + Raw(0x80)},
      {"Latin-1 name", "caf\xE9.txt", "caf" + Raw(0xE9) + ".txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CodePage::NativeToInternal(c.native), c.internal);
    EXPECT_EQ(CodePage::InternalToNative(c.internal), c.native);
  }
}

TEST(CodePageTest, JapaneseIsStoredAsCp932) {
  struct Case {
    const char* utf8;
    std::string cp932;
  } cases[] = {
      {"日本語.txt", "\x93\xFA\x96\x7B\x8C\xEA.txt"},
      {"ポ", "\x83\x7C"},  // second byte is '|'
      {"表", "\x95\x5C"},  // second byte is '\'
      {"ｱｲ", "\xB1\xB2"},  // half-width katakana: one byte each
      {"データ", "\x83\x66\x81\x5B\x83\x5E"},
      {"①", "\x87\x40"},  // NEC special character
  };
  // Because the native form is UTF-8, the native and UTF-8 results must both equal the input.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    std::string internal = CodePage::NativeToInternal(c.utf8);
    EXPECT_EQ(internal, c.cp932);
    EXPECT_EQ(CodePage::InternalToNative(internal), c.utf8);
    EXPECT_EQ(CodePage::InternalToUtf8(internal), c.utf8);
  }
}

TEST(CodePageTest, CharactersWithoutAFaithfulCp932FormAreEscaped) {
  struct Case {
    const char* name;
    std::string native;
    std::string internal;
  } cases[] = {
      {"e acute", "é", Esc(0xE9)},
      {"yen sign", "¥", Esc(0xA5)},      // CP932 would give back '\'
      {"wave dash", "〜", Esc(0x301C)},  // CP932 would give back U+FF5E
      {"backslash", "\\", Esc(0x5C)},
      {"vertical bar", "|", Esc(0x7C)},
      {"colon", ":", Esc(0x3A)},
      {"control 0x01", "\x01", Esc(0x01)},
      {"tab", "\t", Esc(0x09)},
      {"delete", "\x7F", Esc(0x7F)},
      {"emoji", "😀", Esc(0x1F600)},
      {"hangul", "한", Esc(0xD55C)},
      {"mixed name", "a¥b〜c:日.d", "a" + Esc(0xA5) + "b" + Esc(0x301C) + "c" + Esc(0x3A) + "\x93\xFA.d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string internal = CodePage::NativeToInternal(c.native);
    EXPECT_EQ(internal, c.internal);
    ExpectSafeInternal(internal);
    EXPECT_EQ(CodePage::InternalToNative(internal), c.native);
    EXPECT_EQ(CodePage::InternalToUtf8(internal), c.native);
  }
}

TEST(CodePageTest, RandomNamesRoundTrip) {
  // A fixed seed makes the 5000 names the same on every run; each name has 0 to 11 bytes.
  std::mt19937 rng(12345);
  // Bytes drawn from a pool rich in UTF-8 lead and continuation bytes, so
  // that valid and broken multibyte sequences both turn up.
  const std::vector<unsigned char> pool = {'a',  '.',  '\\', ':',  '|',  0x01, 0x7F, 0x80, 0x81, 0xA5, 0xBF, 0xC2, 0xC3,
                                           0xE3, 0xE2, 0x82, 0x83, 0x9C, 0xEF, 0xBD, 0xF0, 0x9F, 0x98, 0xFD, 0xFF};
  for (int n = 0; n < 5000; ++n) {
    std::string native;
    size_t len = rng() % 12;
    for (size_t i = 0; i < len; ++i)
      native.push_back(static_cast<char>(rng() % 2 ? pool[rng() % pool.size()] : (rng() % 255) + 1));
    // (rng() % 255) + 1 never yields NUL but can yield '/', so '/' is replaced to keep each string
    // a single name.
    for (char& c : native)
      if (c == '/') c = 'x';
    std::string internal = CodePage::NativeToInternal(native);
    ASSERT_EQ(CodePage::InternalToNative(internal), native) << "case " << n;
    ExpectSafeInternal(internal);
  }
}

TEST(CodePageTest, PathsSwapSeparators) {
  EXPECT_EQ(CodePage::NativePathToInternal("/home/u/data/"), "\\home\\u\\data\\");
  EXPECT_EQ(CodePage::InternalPathToNative("\\home\\u\\data\\"), "/home/u/data/");
  // A backslash inside a Linux name is data, not a separator.
  std::string internal = CodePage::NativePathToInternal("/a\\b/表/c");
  // The name's own backslash becomes Esc(0x5C), while each '/' becomes a bare backslash separator;
  // 表's CP932 bytes still convert back to the same path.
  EXPECT_EQ(internal, "\\a" + Esc(0x5C) + "b\\\x95\x5C\\c");
  EXPECT_EQ(CodePage::InternalPathToNative(internal), "/a\\b/表/c");
  EXPECT_EQ(CodePage::InternalPathToUtf8(internal), "/a\\b/表/c");
}

TEST(CodePageTest, AppendVariantsMatchTheWholeConversions) {
  // The append variants add to the existing text and leave the prefix untouched.
  std::string out = "prefix/";
  CodePage::AppendNativeToInternal(out, "日¥");
  EXPECT_EQ(out, "prefix/\x93\xFA" + Esc(0xA5));
  out = "/base/";
  CodePage::AppendInternalPathToNative(out, "A\\\x95\x5C\\");
  CodePage::AppendInternalToNative(out, "n" + Esc(0x5C));
  EXPECT_EQ(out, "/base/A/表/n\\");
}

TEST(CodePageTest, InvalidInternalBytesAreKeptOrShownAsReplacement) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct Case {
    const char* name;
    std::string internal;
    std::string native;
    std::string utf8;
  } cases[] = {
      {"0x80", "\x80", "\x80", fffd},
      {"0xFF", "a\xFF", "a\xFF", "a" + fffd},
      {"lead at end", "a\x83", "a\x83", "a" + fffd},
      {"lead with bad trail", "\x83\x20x", "\x83\x20x", fffd + " x"},
      {"short escape", "\xFD\xA0\xA0", "\xFD\xA0\xA0", fffd + fffd + fffd},
      // The bytes after the lone 0xFD are half-width katakana of their own.
      {"escape out of range", "\xFD\xDF\xDF\xDF\xDF", "\xFDﾟﾟﾟﾟ", fffd + "ﾟﾟﾟﾟ"},
      {"raw byte escape", Raw(0xFE), "\xFE", fffd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CodePage::InternalToNative(c.internal), c.native);
    EXPECT_EQ(CodePage::InternalToUtf8(c.internal), c.utf8);
  }
}

}  // namespace
