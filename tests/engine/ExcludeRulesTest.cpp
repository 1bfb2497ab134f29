/*
 * Checks exclude patterns three ways. A table of single paths goes through
 * ExcludeRules::ExcludesPath. Text from an exclude file goes through ExcludePatternLines. Whole
 * lists go through DropExcludedRecords, which must filter both views of a ListFile in step,
 * renumber serials from 1, and move each stored digest to its record's new serial. Each list is
 * built with AppendRecord and then CopyViewZeroToOne before any drop, so both views start full.
 */
#include "ExcludeRules.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "CodePage.h"
#include "ListFile.h"

namespace {

// Each case builds a fresh ExcludeRules from its patterns and asks about one path, so no case
// depends on another.
TEST(ExcludeRulesTest, PatternsMatchAsTheyAreTyped) {
  struct Case {
    const char* name;
    std::vector<std::string> patterns;
    const char* path;  // native, relative
    bool isFolder;
    bool excluded;
  };
  // A pattern with no slash matches the last component at any depth. A trailing slash limits it to
  // folders, and a leading slash anchors it to the top. An inner slash matches whole trailing
  // components. '*' stops at '/', while '**' crosses it. A folder that matches also excludes
  // everything below it.
  const Case cases[] = {
      {"a name at the top", {".git"}, ".git", true, true},
      {"a name at any depth", {".git"}, "a/b/.git", true, true},
      {"a name matches files too", {".git"}, "sub/.git", false, true},
      {"a name is not a part of one", {".git"}, "x.git", false, false},
      {"trailing slash: folders", {"build/"}, "src/build", true, true},
      {"trailing slash: not files", {"build/"}, "src/build", false, false},
      {"leading slash: the top", {"/top"}, "top", false, true},
      {"leading slash: not deeper", {"/top"}, "a/top", false, false},
      {"both slashes", {"/top/"}, "top", true, true},
      {"both slashes, a file", {"/top/"}, "top", false, false},
      {"a slash inside: the path's end", {"only/top"}, "only/top", true, true},
      {"a slash inside: at any depth", {"only/top"}, "sub/only/top", true, true},
      {"a slash inside: whole components", {"only/top"}, "sonly/top", true, false},
      {"a slash inside, anchored: the top", {"/only/top"}, "sub/only/top", true, false},
      {"a glob on the name", {"*.tmp"}, "a/b/c.tmp", false, true},
      {"a star stops at a slash", {"sub/*.o"}, "sub/x/y.o", false, false},
      {"a star in its folder", {"sub/*.o"}, "sub/y.o", false, true},
      {"two stars cross folders", {"sub/**.o"}, "sub/x/y.o", false, true},
      {"below an excluded folder", {"cache"}, "a/cache/deep/x.txt", false, true},
      {"below a folders-only pattern", {"build/"}, "build/x.o", false, true},
      {"below an anchored folder", {"/top"}, "top/x/y", false, true},
      {"an anchored folder deeper", {"/top"}, "a/top/y", false, false},
      {"native bytes", {"\xff*"}, "d/\xff\xfe", false, true},
      {"one of several", {"nothing", "*.c"}, "m.c", false, true},
      {"empty and bare slashes name nothing", {"", "/", "//"}, "a", true, false},
      {"no patterns", {}, "a", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExcludeRules rules(c.patterns);
    EXPECT_EQ(rules.ExcludesPath(c.path, c.isFolder), c.excluded);
  }
}

// Lines starting with '#' are dropped, and so are empty lines and lines that are only "\r". A
// trailing '\r' is cut, but surrounding spaces stay, as " build " shows. A last line without a
// newline is still kept.
TEST(ExcludeRulesTest, ExcludeFileLinesSkipCommentsAndBlankLines) {
  EXPECT_EQ(ExcludePatternLines("# comment\n\n*.tmp\r\n build \n/top/\nlast"),
            (std::vector<std::string>{"*.tmp", " build ", "/top/", "last"}));
  EXPECT_TRUE(ExcludePatternLines("").empty());
  EXPECT_TRUE(ExcludePatternLines("\n#only\n\r\n").empty());
}

// Walks the first NowN entries of one view in order and joins folder, name and extension in
// internal form. It converts the result back to native, so it can be compared with the native
// strings the test started from.
std::vector<std::string> Paths(const ListFile& list, View view) {
  std::vector<std::string> paths;
  for (int i = 0; i < list.NowN; ++i) {
    const FileData* r = list.views[view][i];
    paths.push_back(
        CodePage::InternalPathToNative(std::string(r->Folder()) + std::string(r->Name()) + std::string(r->Ext())));
  }
  return paths;
}

// Each native path is split at its last internal backslash, giving a folder that keeps its
// backslash. The rest is split at its last dot. For example, "a/b.tmp" gives folder "a\", name "b"
// and extension ".tmp", while "build" gives name "build" and no extension.
TEST(ExcludeRulesTest, DropsTheRecordsOfAListAndKeepsTheOthersInOrder) {
  ListFile list(0);
  for (const char* path :
       {"keep.txt", ".git/config", "a/.git/HEAD", "a/b.tmp", "\xfe dir/\xff.c", "a/keep.c", "build", "z/build/x.o"}) {
    std::string internal = CodePage::NativePathToInternal(path);
    size_t slash = internal.rfind('\\');
    std::string folder = slash == std::string::npos ? "" : internal.substr(0, slash + 1);
    std::string name = internal.substr(folder.size());
    size_t dot = name.rfind('.');
    // When there is no dot, substr(0, npos) keeps the whole name.
    ASSERT_TRUE(list.AppendRecord(folder, name.substr(0, dot), dot == std::string::npos ? "" : name.substr(dot)));
  }
  // This fills kDuplicates with the same records, so the drop can be seen to filter that view as
  // well.
  list.CopyViewZeroToOne();
  ExcludeRules rules = {".git/", "*.tmp", "\xfe*/", "build/"};
  EXPECT_EQ(DropExcludedRecords(list, rules), 5);
  const std::vector<std::string> kept = {"keep.txt", "a/keep.c", "build"};
  EXPECT_EQ(Paths(list, View::kAsRead), kept);
  EXPECT_EQ(Paths(list, View::kDuplicates), kept);
  // Kept records are renumbered 1..NowN in their kept order.
  for (int i = 0; i < list.NowN; ++i) EXPECT_EQ(list.views[View::kAsRead][i]->serial, i + 1);

  // A rule set that matches nothing reports 0 and leaves the count at 3.
  EXPECT_EQ(DropExcludedRecords(list, ExcludeRules{"nothing"}), 0);
  EXPECT_EQ(list.NowN, 3);

  // With the kFolders view set, DropExcludedRecords throws XListFile instead of dropping.
  list.views[View::kFolders].reset(new FileData*[list.NowN]());  // a list already in use
  EXPECT_THROW(DropExcludedRecords(list, rules), XListFile);
}

// Digests are kept by serial: they follow their records to the new
// numbers, in the list's own set and in others kept for it.
TEST(ExcludeRulesTest, DigestsFollowTheirRecords) {
  ListFile list(0);
  for (const char* name : {"a", "drop1", "b", "drop2", "c"}) ASSERT_TRUE(list.AppendRecord("", name, ".txt"));
  list.CopyViewZeroToOne();
  ListDigests other;
  list.digests.Reset(DigestKind::kSha256);
  other.Reset(DigestKind::kMd5);
  list.digests.file = "list.lft.sha256";
  // Each digest is filled with its serial's value, so its first byte shows which serial it was
  // stored under.
  for (int32_t serial = 1; serial <= list.NowN; ++serial) {
    DigestBytes bytes{};
    bytes.fill(static_cast<uint8_t>(serial));
    if (serial != 3) list.digests.Set(serial, bytes.data());  // "b" has none
    other.Set(serial, bytes.data());
  }
  // "drop*" removes serials 2 and 4. The kept a, b and c had serials 1, 3 and 5 and become 1, 2
  // and 3. The extra digest set passed in the span must follow the same renumbering.
  ASSERT_EQ(DropExcludedRecords(list, ExcludeRules{"drop*"}, std::span(&other, 1)), 2);
  const std::vector<std::string> kept = {"a.txt", "b.txt", "c.txt"};
  ASSERT_EQ(Paths(list, View::kAsRead), kept);
  const uint8_t before[] = {1, 3, 5};  // the serials the kept records had
  for (int i = 0; i < list.NowN; ++i) {
    SCOPED_TRACE(kept[static_cast<size_t>(i)]);
    const FileData& record = *list.views[View::kAsRead][i];
    const uint8_t* own = list.digests.Of(record);
    // Only "b", which was serial 3, had no digest of its own, and it must still have none after
    // the move.
    ASSERT_EQ(own == nullptr, before[i] == 3);
    EXPECT_EQ(own ? own[0] : 3, before[i]);
    // The extra set had every serial, so each kept record must still find its digest there.
    ASSERT_TRUE(other.Of(record));
    EXPECT_EQ(other.Of(record)[0], before[i]);
  }
  // The drop leaves each set's kind and file name as they were.
  EXPECT_EQ(list.digests.kind, DigestKind::kSha256);
  EXPECT_EQ(list.digests.file, "list.lft.sha256");
  EXPECT_EQ(other.kind, DigestKind::kMd5);
}

}  // namespace
