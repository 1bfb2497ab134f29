// Digests read afterwards for a list made from a folder: equal to what the
// standard tools say of the same files, and never given to a record whose
// file is no longer what the record describes.
#include "DigestPass.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "CodePage.h"
#include "CrcPass.h"
#include "TempTree.h"

namespace {

// The digest the standard tool prints for a file, run in its folder.
std::string ToolDigest(const char* tool, const std::string& folder, const std::string& file) {
  const std::string command = "cd '" + folder + "' && " + tool + " '" + file + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "";
  char line[256] = {};
  const bool got = fgets(line, sizeof line, pipe) != nullptr;
  pclose(pipe);
  if (!got) return "";
  const std::string text = line;
  return text.substr(0, text.find(' '));
}

const FileData* Named(const ListFile& list, std::string_view name) {
  for (int i = 0; i < list.NowN; ++i)
    if (list.views[View::kAsRead][i]->Name() == name) return list.views[View::kAsRead][i];
  return nullptr;
}

struct Kind {
  const char* name;
  DigestKind kind;
  const char* tool;
};
const Kind kKinds[] = {{"xxh128", DigestKind::kXxh128, "xxh128sum"}, {"sha256", DigestKind::kSha256, "sha256sum"}};

TEST(DigestPassTest, FilesStillAsListedGetTheToolsDigestOthersNone) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    TempTree tree;
    const time_t t = 1600000000;
    tree.CreateFile("keep.txt", "hello", t);
    tree.CreateFile("sub/also.txt", std::string(300000, 'x'), t);
    tree.CreateFile("changed.txt", "abcd", t);
    tree.CreateFile("grown.txt", "abcd", t);
    tree.CreateFile("gone.txt", "abcd", t);
    ListFile list(0);
    ASSERT_EQ(list.ReadFolder(CodePage::NativePathToInternal(tree.Root() + "/"), "t", NoProgress), Rc::kOk);
    ASSERT_EQ(list.CrcPass(NoProgress), Rc::kOk);
    const FileData* changed = Named(list, "changed");
    const uint16_t listedCrc = changed->crc;
    // After the list was made: same size and time but other bytes, more
    // bytes, and no file at all.
    tree.CreateFile("changed.txt", "wxyz", t);
    tree.CreateFile("grown.txt", "abcdef", t);
    ASSERT_EQ(unlink(tree.Path("gone.txt").c_str()), 0);
    const uint32_t fields = list.validFields;

    ASSERT_EQ(AddDigests(list, k.kind, NoProgress), Rc::kOk);
    ASSERT_EQ(list.digests.kind, k.kind);
    for (const char* file : {"keep.txt", "sub/also.txt"}) {
      SCOPED_TRACE(file);
      const std::string name = std::string(file).substr(std::string(file).find('/') + 1);
      const uint8_t* digest = list.digests.Of(*Named(list, name.substr(0, name.find('.'))));
      ASSERT_NE(digest, nullptr);
      EXPECT_EQ(DigestHex(digest, k.kind), ToolDigest(k.tool, tree.Root(), file));
    }
    for (const char* name : {"changed", "grown", "gone"}) {
      SCOPED_TRACE(name);
      const FileData* record = Named(list, name);
      EXPECT_EQ(list.digests.Of(*record), nullptr);
      EXPECT_EQ(record->size, 4);
      EXPECT_EQ(record->mtime, t);
      EXPECT_TRUE(record->validFields & field::kCrc);
    }
    EXPECT_EQ(changed->crc, listedCrc);
    EXPECT_EQ(list.validFields, fields);
    EXPECT_TRUE(list.scanIssues.empty());
  }
}

TEST(DigestPassTest, AStoppedReadLeavesNoDigests) {
  TempTree tree;
  tree.CreateFile("a.txt", "hello");
  tree.CreateFile("b.txt", "world");
  ListFile list(0);
  ASSERT_EQ(list.ReadFolder(CodePage::NativePathToInternal(tree.Root() + "/"), "t", NoProgress), Rc::kOk);
  ASSERT_EQ(list.CrcPass(NoProgress), Rc::kOk);
  EXPECT_EQ(AddDigests(list, DigestKind::kXxh128, [](const ProgressEvent&) { return 1; }), Rc::kStopped);
  EXPECT_FALSE(list.digests.Any());
  EXPECT_TRUE(list.validFields & field::kCrc);
}

}  // namespace
