// Sort orders, Reverse and the range-checked field accessors.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "CodePage.h"
#include "ListBuilder.h"
#include "ListFile.h"
#include "SortKeys.h"

namespace {

// ---- an independent model of the orders -----------------------------------

// A text as the order sees it: one unit per character, a-z folded, a
// double-byte character as lead * 256 + second byte; a lead byte standing
// last ends the text.
std::vector<unsigned> Units(std::string_view s) {
  std::vector<unsigned> out;
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    if (lead) {
      // A lead byte with nothing after it is dropped, so "a\x83" yields only the unit 0x41.
      if (i + 1 >= s.size()) break;
      // The pair 0x83 0x5C becomes 0x835C, which is above 0xFF, so a double-byte unit follows
      // every single byte.
      out.push_back(c * 256u + static_cast<unsigned char>(s[++i]));
    } else {
      out.push_back(c >= 'a' && c <= 'z' ? c - 32u : c);
    }
  }
  return out;
}

// Uses only <, so the same helper compares numbers, strings and unit vectors, returning -1, 0 or
// 1.
int Cmp3(const auto& a, const auto& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

using Criterion = std::function<int(const FileData&, const FileData&)>;
// Folders equal up to case are two folders, ordered by their bytes.
const Criterion kFolder = [](const FileData& a, const FileData& b) {
  int c = Cmp3(Units(a.Folder()), Units(b.Folder()));
  // Bytes are compared only when the folded units tie: "ABC\\" and "abc\\" tie as units, and then
  // 'A' < 'a' puts "ABC\\" first.
  return c != 0 ? c : Cmp3(a.Folder(), b.Folder());
};
const Criterion kName = [](const FileData& a, const FileData& b) { return Cmp3(Units(a.Name()), Units(b.Name())); };
const Criterion kExt = [](const FileData& a, const FileData& b) { return Cmp3(Units(a.Ext()), Units(b.Ext())); };
// The last word of SortKey::kFolderNameExt: names and extensions equal up to case by their bytes.
const Criterion kExactNameExt = [](const FileData& a, const FileData& b) {
  int c = Cmp3(a.Name(), b.Name());
  return c != 0 ? c : Cmp3(a.Ext(), b.Ext());
};
const Criterion kSize = [](const FileData& a, const FileData& b) { return Cmp3(a.size, b.size); };
const Criterion kTime = [](const FileData& a, const FileData& b) { return Cmp3(a.mtime, b.mtime); };
const Criterion kCrc = [](const FileData& a, const FileData& b) {
  // 0x1000 is the CRC's valid bit. A record without it takes 0xFFFFF, above even a real 0xFFFF, so
  // it sorts after every record that has a CRC.
  auto key = [](const FileData& f) { return (f.validFields & 0x1000) ? int{f.crc} : 0xFFFFF; };
  return Cmp3(key(a), key(b));
};
const Criterion kState = [](const FileData& a, const FileData& b) { return Cmp3(a.state, b.state); };
const Criterion kDup = [](const FileData& a, const FileData& b) { return Cmp3(a.doubledIndex, b.doubledIndex); };

// Gives the criteria each SortKey applies in turn, each later one breaking the ties of those
// before it. Key 7 and any value outside 0 to 20 get none, matching the keys Sort rejects.
std::vector<Criterion> CriteriaOf(int key) {
  switch (key) {
    case 0: return {kFolder};
    case 1: return {kName};
    case 2: return {kExt};
    case 3: return {kSize};
    case 4: return {kTime};
    case 5: return {kCrc};
    case 6: return {kFolder, kName, kExt, kExactNameExt};
    case 8: return {kName, kExt, kFolder};
    case 9: return {kExt, kName, kFolder};
    case 10: return {kSize, kCrc, kName, kExt, kFolder};
    case 11: return {kCrc, kSize, kName, kExt, kFolder};
    case 12: return {kState};
    case 13: return {kState, kFolder, kName, kExt};
    case 14: return {kState, kDup, kFolder, kName, kExt};
    case 15: return {kDup, kState, kFolder, kName, kExt};
    case 16: return {kDup, kName, kExt, kSize, kCrc, kTime};
    case 17: return {kDup, kSize, kCrc, kTime};
    case 18: return {kTime, kFolder, kName, kExt};
    case 19: return {kName, kExt, kSize, kCrc, kTime};
    case 20: return {kSize, kCrc, kTime};
  }
  return {};
}

// The first criterion that does not tie decides. When all of them tie, the model calls the records
// equal and either order passes.
int ModelCompare(int key, const FileData& a, const FileData& b) {
  for (const Criterion& c : CriteriaOf(key))
    if (int r = c(a, b)) return r;
  return 0;
}

// A list whose fields collide often, so that every later criterion matters.
std::unique_ptr<ListFile> MixedList(int n, unsigned seed) {
  // A fixed seed per call makes any failure for a key repeat exactly.
  std::mt19937 rng(seed);
  // Some folders differ only in case ("abc\\", "ABC\\") and some contain bytes above 0x7F, so both
  // the folded order and its byte tie-break get used.
  const char* folders[] = {"", "abc\\", "ABC\\", "Abd\\", "_x\\", "\x93\xFA\\", "\x93\xFA\\a\\", "\xB1\\", "z\\"};
  const char* names[] = {"a", "A", "b", "_", "\x83\x7C", "\x83\x5C", "\x95\x5C", "ab", "\xB1", "a\x83"};
  const char* exts[] = {"", ".txt", ".TXT", ".c", ".\x93\xFA", "."};
  const int64_t sizes[] = {0, 5, 3LL << 30, 1LL << 31, 4294967296LL};
  const int64_t times[] = {-100, 0, 2147483647LL, 4102444800LL};
  ListBuilder builder;
  for (int i = 0; i < n; ++i) {
    ListRow row{folders[rng() % 9], names[rng() % 10], exts[rng() % 6],
                sizes[rng() % 5],   times[rng() % 4],  std::nullopt};
    // Two rows in three get a CRC. A third of those get 0xFFFF, the largest real value, so it is
    // tested against the 0xFFFFF of a missing CRC.
    if (rng() % 3) row.crc = static_cast<uint16_t>(rng() % 3 == 0 ? 0xFFFF : rng() % 4);
    builder.Add(row);
  }
  auto list = builder.Build();
  for (int i = 0; i < n; ++i) {
    // Rows carry no state or doubledIndex, so these are written into the records after the build.
    // With ten Mark values and three indices, ties are frequent.
    list->views[View::kAsRead][i]->state = static_cast<Mark>(rng() % 10);
    list->views[View::kAsRead][i]->doubledIndex = static_cast<int32_t>(rng() % 3);
  }
  return list;
}

TEST(ListSortTest, EveryKeyOrdersAsItsCriteriaSay) {
  for (int key = 0; key <= 20; ++key) {
    // Key 7 has no criteria and Sort rejects it.
    if (key == 7) continue;
    SCOPED_TRACE("key " + std::to_string(key));
    auto list = MixedList(400, 100 + key);
    std::vector<FileData*> before(list->views[View::kDuplicates].get(),
                                  list->views[View::kDuplicates].get() + list->NowN);
    ASSERT_EQ(list->Sort(static_cast<SortKey>(key), View::kDuplicates, 0, list->NowN - 1), Rc::kOk);
    // Only neighbouring pairs are checked against the model, so any placement of ties passes.
    for (int i = 1; i < list->NowN; ++i)
      ASSERT_LE(ModelCompare(key, *list->views[View::kDuplicates][i - 1], *list->views[View::kDuplicates][i]), 0)
          << "position " << i;
    std::vector<FileData*> after(list->views[View::kDuplicates].get(),
                                 list->views[View::kDuplicates].get() + list->NowN);
    // After sorting both pointer lists by address they must be equal, which shows the sort only
    // permuted the view and lost, repeated or replaced no record.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(before, after);  // the same records, only moved
    int start = 0, end = 0;
    // A whole-range sort records its key with start 0 and end NowN − 1.
    EXPECT_EQ(list->GetSortState(View::kDuplicates, start, end), static_cast<SortKey>(key));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, list->NowN - 1);
  }
}

// Lists of millions sort on shorter keys: the same records must land in the
// same places, ties included.
TEST(ListSortTest, CompactKeysGiveTheSameOrder) {
  for (int key = 0; key <= 20; ++key) {
    if (key == 7) continue;
    SCOPED_TRACE("key " + std::to_string(key));
    auto list = MixedList(3000, 500 + key);
    std::vector<FileData*> full(list->views[View::kDuplicates].get(),
                                list->views[View::kDuplicates].get() + list->NowN);
    std::vector<FileData*> compact = full;
    SortRecordsByKey(static_cast<SortKey>(key), full.data(), full.size());
    SortRecordsByCompactKey(static_cast<SortKey>(key), compact.data(), compact.size());
    // The vectors are compared whole, so records that tie must land in the same order under both
    // sorts, not merely in some order the model allows.
    EXPECT_EQ(full, compact);
  }
}

// Long texts that agree in their first 12 to 20 bytes and then differ in
// bytes around every boundary of the order (0x7F, 0x80, half-width kana,
// lead bytes, letters of both cases): the orders must not depend on where a
// text is cut for a quick first look.
TEST(ListSortTest, LongTextsThatShareLongBeginnings) {
  std::mt19937 rng(31337);
  const char alphabet[] = {'a',    'A',    'b',    '_',    '\x7F', '\x80', '\xA0',
                           '\xDF', '\x81', '\x9F', '\xE0', '\xFC', '\x40', '.'};
  auto text = [&](const std::string& stem) {
    // A text keeps 12 to 20 bytes of the stem (12 + 0..8) and then adds 0 to 5 alphabet bytes.
    // Texts therefore agree for long stretches and then differ right at the boundary bytes.
    std::string s = stem.substr(0, 12 + rng() % 9);
    for (int k = static_cast<int>(rng() % 6); k > 0; --k) s += alphabet[rng() % sizeof alphabet];
    return s;
  };
  const std::string stem = "SharedBeginningOfTexts_";
  ListBuilder builder;
  for (int i = 0; i < 600; ++i) {
    // Half the extensions are empty, and size, time and CRC take only the values 0 to 2, 0 to 2
    // and 0 to 1. Ties therefore often fall through to the text criteria.
    builder.Add(text("Dir" + stem) + "\\", text(stem), rng() % 2 ? "" : "." + text(stem),
                static_cast<int64_t>(rng() % 3), static_cast<int64_t>(rng() % 3), static_cast<uint16_t>(rng() % 2));
  }
  auto list = builder.Build();
  // A selection of keys whose criteria compare texts.
  for (int key : {0, 1, 2, 6, 8, 9, 10, 13, 16, 18, 19}) {
    SCOPED_TRACE("key " + std::to_string(key));
    ASSERT_EQ(list->Sort(static_cast<SortKey>(key), View::kDuplicates, 0, list->NowN - 1), Rc::kOk);
    for (int i = 1; i < list->NowN; ++i)
      ASSERT_LE(ModelCompare(key, *list->views[View::kDuplicates][i - 1], *list->views[View::kDuplicates][i]), 0)
          << "position " << i;
  }
}

// The names of View::kDuplicates after sorting by key.
std::vector<std::string> SortedFolders(std::vector<std::string> folders, SortKey key = SortKey::kFolder) {
  ListBuilder builder;
  // Every row has name "n", no extension and equal numbers, so under SortKey::kFolder only the
  // folder decides.
  for (const std::string& f : folders) builder.Add(f, "n", "", 0, 0, 0);
  auto list = builder.Build();
  EXPECT_EQ(list->Sort(key, View::kDuplicates, 0, list->NowN - 1), Rc::kOk);
  std::vector<std::string> out;
  for (int i = 0; i < list->NowN; ++i) out.emplace_back(list->views[View::kDuplicates][i]->Folder());
  return out;
}

TEST(ListSortTest, TextOrderFoldsCaseAndPutsDoubleByteLast) {
  EXPECT_EQ(SortedFolders({"abd\\", "Abc\\"}), (std::vector<std::string>{"Abc\\", "abd\\"}));
  EXPECT_EQ(CompareText("ABC", "abc"), 0);
  // Letters fold to A-Z (0x41-0x5A), so '_' (0x5F) follows even 'z', which unfolded would be 0x7A.
  // 0xB1 is not a lead byte and follows as a single unit. The double-byte folder comes last.
  EXPECT_EQ(SortedFolders({"_x\\", "zz\\", "\x93\xFA\\", "\xB1\\", "Ab\\"}),
            (std::vector<std::string>{"Ab\\", "zz\\", "_x\\", "\xB1\\", "\x93\xFA\\"}));
  struct Case {
    const char* name;
    std::string a, b;
    int sign;
  } cases[] = {
      {"prefix first", "ab", "abc", -1},
      {"underscore after letters", "_", "z", 1},
      {"double-byte after every single byte", "\x81\x40", "\xDF", 1},
      {"double-byte as one unit", "\x83\x5C", "\x83\x7C", -1},
      {"lead byte at the end ends the text", "ab\x83", "ab", 0},
      {"only ASCII letters fold", "\xB1", "\xB1", 0},
      {"empty texts", "", "", 0},
  };
  // Each case runs both ways, so the sign must flip when the operands swap. For example,
  // "\x81\x40" is one unit 0x8140 against 0xDF, which gives 1 one way and -1 the other.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int r = CompareText(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign);
    int back = CompareText(c.b, c.a);
    EXPECT_EQ((back > 0) - (back < 0), -c.sign);
  }
}

// Long texts with long common starts (the comparison passes them in words)
// against the order taken character by character.
TEST(ListSortTest, LongTextsCompareCharacterByCharacter) {
  // One character at a time: equal characters passed one by one (a-z
  // folded, a double-byte character as one unit), then the first that
  // differs or ends a text decides (a lead byte standing last or before a
  // NUL ends it, so does a NUL standing last).
  auto reference = [](const std::string& a, const std::string& b) {
    auto fold = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
    const size_t n = std::min(a.size(), b.size());
    size_t i = 0;
    // First the common start is skipped. A single-byte pair passes if it folds equal; a
    // double-byte pair passes only if both bytes match and the second byte is not NUL.
    while (i < n) {
      const unsigned char ca = a[i], cb = b[i];
      if (!CodePage::IsLeadByte(ca) && !CodePage::IsLeadByte(cb) && fold(ca) == fold(cb)) {
        ++i;
      } else if (ca == cb && CodePage::IsLeadByte(ca) && i + 1 < n && a[i + 1] == b[i + 1] && a[i + 1] != '\0') {
        i += 2;
      } else {
        break;
      }
    }
    // Reads one unit and flags an end in these cases: past the text, a lead byte standing last or
    // before a NUL (which also skips the rest), or a NUL that is the last byte. A NUL inside a
    // text is an ordinary unit 0.
    auto next = [&](const std::string& s, size_t& k, bool& end) -> unsigned {
      if (k >= s.size()) return end = true, 0;
      const unsigned char c = s[k];
      if (CodePage::IsLeadByte(c)) {
        if (k + 1 >= s.size() || s[k + 1] == '\0') return k = s.size(), end = true, 0;
        k += 2;
        return c << 8 | static_cast<unsigned char>(s[k - 1]);
      }
      ++k;
      end = c == '\0' && k >= s.size();
      return fold(c);
    };
    for (size_t j = i;;) {
      bool endA = false, endB = false;
      const unsigned ua = next(a, i, endA), ub = next(b, j, endB);
      // A text that ends first is the smaller; two texts that end together are equal.
      if (endA || endB) return endA && endB ? 0 : endA ? -1 : 1;
      if (ua != ub) return ua < ub ? -1 : 1;
    }
  };
  // A lone lead byte and a NUL let texts end in every way the rules allow. "abcdefgh" adds an
  // eight-byte run to the common starts.
  const std::string pieces[] = {"a", "A", "b", "_", "1", "\x83\x5C", "\x83", "\xB1", std::string(1, '\0'), "abcdefgh"};
  unsigned seed = 29;
  // A fixed linear congruential generator that returns its bits from 16 up, so every run repeats
  // exactly.
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int round = 0; round < 20000; ++round) {
    std::string common, a, b;
    for (unsigned k = next() % 12; k > 0; --k) common += pieces[next() % std::size(pieces)];
    a = b = common;
    for (unsigned k = next() % 4; k > 0; --k) a += pieces[next() % std::size(pieces)];
    for (unsigned k = next() % 4; k > 0; --k) b += pieces[next() % std::size(pieces)];
    // In a third of the rounds b becomes a copy of a, and in a quarter b's letters are made
    // uppercase. Texts that are exactly equal, or equal up to case, are therefore common.
    if (next() % 3 == 0) b = a;
    if (next() % 4 == 0)
      std::transform(b.begin(), b.end(), b.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
    SCOPED_TRACE(::testing::PrintToString(a) + " " + ::testing::PrintToString(b));
    const int r = CompareText(a, b);
    // Only the sign of CompareText is checked, not its size.
    ASSERT_EQ((r > 0) - (r < 0), reference(a, b));
  }
}

// Values outside the signed 32-bit range must compare by value. Sizes give 0 < 1 < 2^31 < 3·2^30,
// and times give -5 < 0 < 2^31 < 4102444800.
TEST(ListSortTest, NumbersCompareByValueBeyond32Bits) {
  auto list = ListBuilder()
                  .Add("", "big", "", 3LL << 30, 4102444800LL, 1)
                  .Add("", "small", "", 1, -5, 1)
                  .Add("", "mid", "", 1LL << 31, 2147483648LL, 1)
                  .Add("", "zero", "", 0, 0, 1)
                  .Build();
  auto names = [&] {
    std::string s;
    for (int i = 0; i < list->NowN; ++i) s += std::string(list->views[View::kDuplicates][i]->Name()) + " ";
    return s;
  };
  ASSERT_EQ(list->Sort(SortKey::kSize, View::kDuplicates, 0, 3), Rc::kOk);
  EXPECT_EQ(names(), "zero small mid big ");
  ASSERT_EQ(list->Sort(SortKey::kTime, View::kDuplicates, 0, 3), Rc::kOk);
  EXPECT_EQ(names(), "small zero mid big ");
}

TEST(ListSortTest, MissingCrcSortsLast) {
  ListBuilder builder;
  // Even i get a CRC of 0xFFFF − i (0xFFFF, 0xFFFD, 0xFFFB) and odd i get none. The three with a
  // CRC come first, starting with 0xFFFB, and the three without follow.
  for (int i = 0; i < 6; ++i) {
    if (i % 2)
      builder.AddNoCrc("", "no" + std::to_string(i), "", 0, 0);
    else
      builder.Add("", "crc" + std::to_string(i), "", 0, 0, static_cast<uint16_t>(0xFFFF - i));
  }
  auto list = builder.Build();
  ASSERT_EQ(list->Sort(SortKey::kCrc, View::kDuplicates, 0, 5), Rc::kOk);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ((list->views[View::kDuplicates][i]->validFields & field::kCrc) != 0, i < 3) << i;
  EXPECT_EQ(list->views[View::kDuplicates][0]->crc, 0xFFFF - 4);
}

TEST(ListSortTest, UnknownKeysAndBadRanges) {
  auto list = ListBuilder().Add("", "b", "", 0, 0, 0).Add("", "a", "", 0, 0, 0).Add("", "c", "", 0, 0, 0).Build();
  ASSERT_EQ(list->Sort(SortKey::kName, View::kDuplicates, 0, 2), Rc::kOk);
  // Keys Sort does not know return Rc::kBadArgument and keep the earlier kName state.
  for (int key : {7, -1, 21, 22, 100}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(list->Sort(static_cast<SortKey>(key), View::kDuplicates, 0, 2), Rc::kBadArgument);
    int start = 0, end = 0;
    EXPECT_EQ(list->GetSortState(View::kDuplicates, start, end), SortKey::kName);
  }
  struct Case {
    const char* name;
    int key;
    View view;
    int start, end;
  } raising[] = {
      {"key 7 with start -1", 7, View::kDuplicates, -1, 2}, {"end at NowN", 1, View::kDuplicates, 0, 3},
      {"start after end", 1, View::kAsRead, 2, 1},          {"absent view", 1, View::kFolders, 0, 2},
      {"view out of range", 1, static_cast<View>(4), 0, 2},
  };
  // Range and view faults throw XListFile instead of returning a code, and they are checked before
  // the key: key 7 with start -1 throws rather than returning kBadArgument. With NowN 3, the last
  // valid end is 2. The exception's index holds the view number.
  for (const Case& c : raising) {
    SCOPED_TRACE(c.name);
    try {
      (void)list->Sort(static_cast<SortKey>(c.key), c.view, c.start, c.end);
      ADD_FAILURE() << "no exception";
    } catch (const XListFile& e) {
      EXPECT_EQ(e.className, "ListFile");
      EXPECT_EQ(e.functionName, "Sort");
      EXPECT_EQ(e.message, "Index out of range");
      EXPECT_EQ(e.index, ViewIndex(c.view));
    }
  }
}

TEST(ListSortTest, SortOfOneEntryOrOfARange) {
  auto list = ListBuilder()
                  .Add("", "d", "", 0, 0, 0)
                  .Add("", "c", "", 0, 0, 0)
                  .Add("", "b", "", 0, 0, 0)
                  .Add("", "a", "", 0, 0, 0)
                  .Build();
  FileData* second = list->views[View::kAsRead][1];
  // A one-entry range moves nothing but still records the key together with that range.
  EXPECT_EQ(list->Sort(SortKey::kName, View::kAsRead, 1, 1), Rc::kOk);
  EXPECT_EQ(list->views[View::kAsRead][1], second);
  int start = 0, end = 0;
  EXPECT_EQ(list->GetSortState(View::kAsRead, start, end), SortKey::kName);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 1);

  EXPECT_EQ(list->Sort(SortKey::kName, View::kAsRead, 1, 2), Rc::kOk);  // c, b -> b, c; d and a stay
  std::string order;
  for (int i = 0; i < 4; ++i) order += list->views[View::kAsRead][i]->Name();
  EXPECT_EQ(order, "dbca");
}

TEST(ListSortTest, ReverseSwapsPairsAndForgetsTheKey) {
  ListBuilder builder;
  for (const char* n : {"1", "2", "3", "4", "5"}) builder.Add("", n, "", 0, 0, 0);
  auto list = builder.Build();
  ASSERT_EQ(list->Sort(SortKey::kName, View::kDuplicates, 0, 4), Rc::kOk);
  // Pairs are swapped from both ends toward the middle; on 0 to 4 the middle entry stays put.
  EXPECT_EQ(list->Reverse(View::kDuplicates, 0, 4), Rc::kOk);
  std::string order;
  for (int i = 0; i < 5; ++i) order += list->views[View::kDuplicates][i]->Name();
  EXPECT_EQ(order, "54321");
  int start = 0, end = 0;
  // The range (0, 4) is kept but the key is dropped, since the order no longer follows kName.
  EXPECT_EQ(list->GetSortState(View::kDuplicates, start, end), SortKey::kNone);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 4);

  // On 54321, swapping positions 1 and 2 gives 53421.
  EXPECT_EQ(list->Reverse(View::kDuplicates, 1, 2), Rc::kOk);
  order.clear();
  for (int i = 0; i < 5; ++i) order += list->views[View::kDuplicates][i]->Name();
  EXPECT_EQ(order, "53421");

  struct Case {
    const char* name;
    View view;
    int start, end;
  } bad[] = {{"start -1", View::kDuplicates, -1, 2},
             {"end at NowN", View::kDuplicates, 0, 5},
             {"start after end", View::kDuplicates, 3, 2},
             {"absent view", View::kCompare, 0, 1}};
  for (const Case& c : bad) {
    SCOPED_TRACE(c.name);
    // Unlike Sort, Reverse returns kBadArgument for bad ranges and absent views instead of
    // throwing. The state of the last good Reverse, (1, 2), stays.
    EXPECT_EQ(list->Reverse(c.view, c.start, c.end), Rc::kBadArgument);
    EXPECT_EQ(list->GetSortState(View::kDuplicates, start, end), SortKey::kNone);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 2);
  }
}

// ---- accessors --------------------------------------------------------------

void ExpectRaise(const std::function<void()>& call, const char* function, const char* message, int index) {
  // Passes only if the call throws XListFile with the given class, function, message and index.
  try {
    call();
    ADD_FAILURE() << function << ": no exception";
  } catch (const XListFile& e) {
    EXPECT_EQ(e.className, "ListFile");
    EXPECT_EQ(e.functionName, function);
    EXPECT_EQ(e.message, message);
    EXPECT_EQ(e.index, index);
  }
}

TEST(ListSortTest, AccessorsRaiseForBadPositions) {
  auto list = ListBuilder().Add("A\\", "x", ".txt", 10, 20, 0x1234).Add("", "y", "", 1, 2, 3).Build();
  struct Where {
    int pos;
    View view;
  } bad[] = {{-1, View::kAsRead}, {2, View::kAsRead},  {2, View::kDuplicates},
             {0, View::kFolders}, {0, View::kCompare}, {0, static_cast<View>(-1)}};
  // Positions -1 and 2 fall outside the two records, kFolders and kCompare were never made, and -1
  // is no view at all. Each accessor must throw with the position as its index.
  for (const Where& w : bad) {
    SCOPED_TRACE("pos " + std::to_string(w.pos) + " view " + std::to_string(ViewIndex(w.view)));
    const ListFile& l = *list;
    const int p = w.pos;
    const View v = w.view;
    ExpectRaise([&] { l.FDGetField(0x1280, p, v); }, "FDGetField", "Index out of range", p);
    ExpectRaise([&] { l.FDGetChar(field::kName, p, v); }, "FDGetChar", "Index out of range", p);
    ExpectRaise([&] { l.FDGetLong(field::kSize, p, v); }, "FDGetLong", "Index out of range", p);
    ExpectRaise([&] { l.FDGetUShort(field::kCrc, p, v); }, "FDGetUShort", "Index out of range", p);
    ExpectRaise([&] { l.FDGetState(p, v); }, "FDGetState", "Index out of range", p);
    ExpectRaise([&] { l.FDGetDoubledIndex(p, v); }, "FDGetDoubledIndex", "Index out of range", p);
    std::string out = "untouched";
    // FDGetPath reports the fault by returning 1 and leaves the output string untouched.
    EXPECT_EQ(l.FDGetPath(out, p, v), 1);
    EXPECT_EQ(out, "untouched");
  }
}

TEST(ListSortTest, AccessorsRaiseForFieldsTheyDoNotServe) {
  auto list = ListBuilder().Add("A\\", "x", ".txt", 10, 20, 0x1234).Build();
  // Each typed getter refuses fields outside its own type with "No such field": code 3 for
  // FDGetChar, a text field for FDGetLong, and so on.
  ExpectRaise([&] { list->FDGetChar(3, 0, View::kAsRead); }, "FDGetChar", "No such field", 0);
  ExpectRaise([&] { list->FDGetChar(field::kSize, 0, View::kDuplicates); }, "FDGetChar", "No such field", 0);
  ExpectRaise([&] { list->FDGetLong(field::kCrc, 0, View::kAsRead); }, "FDGetLong", "No such field", 0);
  ExpectRaise([&] { list->FDGetLong(field::kName, 0, View::kAsRead); }, "FDGetLong", "No such field", 0);
  ExpectRaise([&] { list->FDGetUShort(field::kSize, 0, View::kAsRead); }, "FDGetUShort", "No such field", 0);
}

TEST(ListSortTest, AccessorsReadTheRecord) {
  auto list = ListBuilder()
                  .Add("A\\\x95\x5C\\", "x", ".txt", 5LL << 30, 4102444800LL, 0x1234)
                  .AddNoCrc("", "y", "", 1, 2)
                  .Build();
  list->views[View::kAsRead][0]->state = Mark::kSame;
  list->views[View::kAsRead][0]->doubledIndex = 17;
  // FDGetUShort returns the stored CRC whatever the valid bit says, while FDGetField masks against
  // validFields.
  list->views[View::kAsRead][1]->crc = 0xBEEF;  // stored but not valid
  EXPECT_STREQ(list->FDGetChar(field::kFolder, 0, View::kAsRead), "A\\\x95\x5C\\");
  EXPECT_STREQ(list->FDGetChar(field::kName, 0, View::kDuplicates), "x");
  EXPECT_STREQ(list->FDGetChar(field::kExt, 0, View::kAsRead), ".txt");
  EXPECT_EQ(list->FDGetLong(field::kSize, 0, View::kAsRead), 5LL << 30);
  EXPECT_EQ(list->FDGetLong(field::kTime, 0, View::kAsRead), 4102444800LL);
  EXPECT_EQ(list->FDGetUShort(field::kCrc, 0, View::kAsRead), 0x1234);
  EXPECT_EQ(list->FDGetState(0, View::kAsRead), Mark::kSame);
  EXPECT_EQ(list->FDGetDoubledIndex(0, View::kAsRead), 17);
  // The mask 0x1000 asks only for the CRC bit, which the second record lacks, so the result is 0.
  EXPECT_EQ(list->FDGetField(static_cast<int16_t>(0x1000), 1, View::kAsRead), 0u);
  EXPECT_EQ(list->FDGetUShort(field::kCrc, 1, View::kAsRead), 0xBEEF);
  // The mask is widened with its sign: 0xF280 keeps every high bit.
  EXPECT_EQ(list->FDGetField(static_cast<int16_t>(0xF280), 0, View::kAsRead), 0x1280u);
  // -1 widens to all bits set, so every valid bit of the second record comes back: 0x280, without
  // the CRC bit.
  EXPECT_EQ(list->FDGetField(-1, 1, View::kAsRead), 0x280u);
  std::string path;
  // FDGetPath returns 0 and joins folder, name and extension with nothing between them.
  EXPECT_EQ(list->FDGetPath(path, 0, View::kAsRead), 0);
  EXPECT_EQ(path, "A\\\x95\x5C\\x.txt");
  EXPECT_EQ(list->FDGetPath(path, 1, View::kDuplicates), 0);
  EXPECT_EQ(path, "y");

  list->views[View::kAsRead][0]->ClearNames();
  // After ClearNames the name accessor returns null, not an empty text.
  EXPECT_EQ(list->FDGetChar(field::kName, 0, View::kAsRead), nullptr);
}

}  // namespace
