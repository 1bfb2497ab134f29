/*
 * Checks ListFile, which holds FileData records and shows them through up to four views of record
 * pointers; a fresh list has only View::kAsRead. A record comes either from NewRecord followed by
 * Append, or from AppendRecord, which builds the record and its texts in the list's own storage.
 * Both kinds must live side by side, stay valid while the views grow and go away with the list.
 * Further tests pin the 260-byte limit on folder, name and extension, removal that keeps each
 * record's side data, the 64-bit total size and the 255-byte cut of texts.
 */
#include "ListFile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A fresh list has capacity 5000 and no records. Every view reports SortKey::kNone with start and
// end of -1, which marks a view that was never sorted.
TEST(ListFileTest, FreshListValues) {
  ListFile list(7);
  EXPECT_EQ(list.Index, 7);
  EXPECT_EQ(list.CurDir, "");
  EXPECT_EQ(list.MaxN, 5000);
  EXPECT_EQ(list.NowN, 0);
  EXPECT_EQ(list.LFState, Origin::kNone);
  EXPECT_EQ(list.Compared, CompareState::kNone);
  EXPECT_EQ(list.ComparedIndex, -1);
  EXPECT_EQ(list.CmpSameNum, -1);
  EXPECT_EQ(list.CmpRangeNum, -1);
  EXPECT_EQ(list.validFields, 0u);
  EXPECT_EQ(list.viewCount, 4);
  EXPECT_TRUE(list.views[View::kAsRead]);
  // viewCount is 4, yet only view 0 exists; the other three stay null until something such as
  // CopyViewZeroToOne makes them.
  for (View v : {View::kDuplicates, View::kFolders, View::kCompare}) EXPECT_FALSE(list.views[v]);
  EXPECT_FALSE(list.treeIDs);
  for (View v : {View::kAsRead, View::kDuplicates, View::kFolders, View::kCompare}) {
    int start = 0, end = 0;
    EXPECT_EQ(list.GetSortState(v, start, end), SortKey::kNone);
    EXPECT_EQ(start, -1);
    EXPECT_EQ(end, -1);
  }
  // The CRC engine reads in chunks of 51200 bytes (50 × 1024).
  EXPECT_EQ(list.crcEngine.chunkSize, 51200);
  EXPECT_EQ(list.crcEngine.progress(ProgressEvent{}), 0);
  EXPECT_EQ(list.TotalSize(), 0);
}

// Capacity grows in steps of 5000: the 5000th Append still fits, and the 5001st raises MaxN to
// 10000. Pointers taken before the growth must still sit at the same positions after it.
TEST(ListFileTest, AppendGrowsInStepsOf5000KeepingReferences) {
  ListFile list(0);
  for (int i = 0; i < 5000; ++i) list.Append(list.NewRecord());
  EXPECT_EQ(list.MaxN, 5000);
  FileData* first = list.views[View::kAsRead][0];
  FileData* last = list.views[View::kAsRead][4999];
  FileData* extra = list.NewRecord();
  // Serials count from 1 in creation order, so after 5000 records the next NewRecord gets 5001.
  EXPECT_EQ(extra->serial, 5001);
  list.Append(extra);
  EXPECT_EQ(list.NowN, 5001);
  EXPECT_EQ(list.MaxN, 10000);
  EXPECT_EQ(list.views[View::kAsRead][0], first);
  EXPECT_EQ(list.views[View::kAsRead][4999], last);
  EXPECT_EQ(list.views[View::kAsRead][5000], extra);
  // The copy is made after the growth, so it must cover all 5001 entries, including the one past
  // the old capacity.
  list.CopyViewZeroToOne();
  ASSERT_TRUE(list.views[View::kDuplicates]);
  EXPECT_EQ(list.views[View::kDuplicates][5000], extra);
}

TEST(ListFileTest, GrowCopiesTheOldEntries) {
  ListFile list(0);
  list.Append(list.NewRecord());
  FileData* only = list.views[View::kAsRead][0];
  // Grow takes the exact capacity asked for, not a multiple of 5000.
  list.Grow(12345);
  EXPECT_EQ(list.MaxN, 12345);
  EXPECT_EQ(list.views[View::kAsRead][0], only);
}

// A reader's estimate is room, not a limit: records beyond it in view 0
// and in the record storage are appended as without it.
TEST(ListFileTest, ReserveMakesRoomWithoutLimitingTheList) {
  ListFile list(0);
  ASSERT_NE(list.AppendRecord("a\\", "first", ".txt"), nullptr);
  list.Reserve(20000, size_t{4} << 20);
  // One record is already held, so room for 20000 more gives 1 + 20000 = 20001.
  EXPECT_EQ(list.MaxN, 20001);
  EXPECT_EQ(list.views[View::kAsRead][0]->Name(), "first");
  const std::string longName(200, 'n');
  // 30000 records overrun the 20001 reserved, and 200-byte names overrun the storage hint. The
  // checks at the start, at the reserved edge (20000, 20001) and at the end show every record is
  // still kept whole.
  for (int i = 1; i < 30000; ++i)
    ASSERT_NE(list.AppendRecord("folder" + std::to_string(i % 7) + "\\", longName + std::to_string(i), ".x"), nullptr);
  EXPECT_EQ(list.NowN, 30000);
  EXPECT_GT(list.MaxN, 30000);
  for (int i : {1, 20000, 20001, 29999}) {
    const FileData* record = list.views[View::kAsRead][i];
    EXPECT_EQ(record->serial, i + 1);
    EXPECT_EQ(record->Folder(), "folder" + std::to_string(i % 7) + "\\");
    EXPECT_EQ(record->Name(), longName + std::to_string(i));
    EXPECT_EQ(record->Ext(), ".x");
  }
  // Room already there is not made again.
  const int32_t capacity = list.MaxN;
  // Asking for exactly the free room that is left must not change MaxN.
  list.Reserve(capacity - list.NowN, 0);
  EXPECT_EQ(list.MaxN, capacity);
  list.Grow(capacity + 5000);
  EXPECT_EQ(list.views[View::kAsRead][29999]->Name(), longName + "29999");
}

TEST(ListFileTest, NewRecordStartsEmpty) {
  FileData record(42);
  EXPECT_EQ(record.serial, 42);
  EXPECT_EQ(record.validFields, 0u);
  EXPECT_EQ(record.ownedStrings, 0u);
  EXPECT_EQ(record.state, Mark::kNone);
  EXPECT_EQ(record.doubledIndex, 0);
  EXPECT_EQ(record.GetFolder(), nullptr);
  EXPECT_EQ(record.GetName(), nullptr);
  EXPECT_EQ(record.GetExt(), nullptr);
  // Without a valid CRC the key is 0xFFFFF, above any 16-bit CRC, so such records sort after every
  // record that has one.
  EXPECT_EQ(record.CrcKey(), 0xFFFFF);
}

TEST(ListFileTest, SetNamesLimitIs260Bytes) {
  FileData record(1);
  const std::string folder(100, 'f'), name(100, 'n');
  // 100 + 100 + 60 = 260 bytes is accepted.
  ASSERT_EQ(record.SetNames(folder, name, "." + std::string(59, 'e')), Rc::kOk);
  EXPECT_EQ(record.ownedStrings, 7u);
  EXPECT_STREQ(record.GetFolder(), folder.c_str());
  EXPECT_STREQ(record.GetName(), name.c_str());
  EXPECT_EQ(std::string(record.GetExt()).size(), 60u);

  // One byte more, 261, fails and leaves the record with no texts at all, not with the old ones.
  EXPECT_EQ(record.SetNames(folder, name, "." + std::string(60, 'e')), Rc::kNameTooLong);
  EXPECT_EQ(record.ownedStrings, 0u);
  EXPECT_EQ(record.GetFolder(), nullptr);
  EXPECT_EQ(record.GetName(), nullptr);
  EXPECT_EQ(record.GetExt(), nullptr);
  EXPECT_EQ(record.Name(), "");
}

TEST(ListFileTest, SetNamesReplacesAndClearNamesFrees) {
  FileData record(1);
  ASSERT_EQ(record.SetNames("A\\", "old", ".txt"), Rc::kOk);
  // Empty texts are stored as empty strings, which differ from the null of a record without texts.
  ASSERT_EQ(record.SetNames("", "new", ""), Rc::kOk);
  EXPECT_STREQ(record.GetFolder(), "");
  EXPECT_STREQ(record.GetName(), "new");
  EXPECT_STREQ(record.GetExt(), "");
  record.SetValid(field::kSize);
  record.SetValid(field::kCrc);
  // SetValid ORs each field's bit into validFields; here the two bits together give 0x1080.
  EXPECT_EQ(record.validFields, 0x1080u);
  // The record's own texts may be passed back in.
  ASSERT_EQ(record.SetNames(record.Folder(), "renamed", record.Ext()), Rc::kOk);
  EXPECT_STREQ(record.GetName(), "renamed");
  ASSERT_EQ(record.SetNames(std::string_view(), std::string_view(), std::string_view()), Rc::kOk);
  EXPECT_STREQ(record.GetFolder(), "");
  record.ClearNames();
  EXPECT_EQ(record.ownedStrings, 0u);
  EXPECT_EQ(record.GetName(), nullptr);
}

// Records made in the list's own storage beside records the caller made:
// texts kept exactly, one folder text shared, renames, a partial read
// undone, and a list destroyed with both kinds (run under ASan to see
// every block go).
TEST(ListFileTest, AppendRecordKeepsTextsBesideOrdinaryRecords) {
  ListFile list(0);
  const std::string longName(200, 'n');
  FileData* a = list.AppendRecord("Dir\\", "a", ".txt");
  FileData* heap = list.NewRecord();
  ASSERT_EQ(heap->SetNames("Dir\\", "h", ""), Rc::kOk);
  list.Append(heap);
  FileData* b = list.AppendRecord(std::string("Dir\\"), longName, "");
  FileData* c = list.AppendRecord("", "", "");
  ASSERT_TRUE(a && b && c);
  // 100 + 200 + 0 = 300 bytes is over 260, so nothing is appended and NowN stays at 4.
  EXPECT_EQ(list.AppendRecord(std::string(100, 'f'), longName, ""), nullptr);  // 300 bytes: nothing appended
  EXPECT_EQ(list.NowN, 4);
  EXPECT_EQ(a->serial, 1);
  EXPECT_EQ(b->serial, 3);
  EXPECT_EQ(a->ownedStrings, 7u);
  EXPECT_STREQ(a->GetFolder(), "Dir\\");
  EXPECT_STREQ(a->GetName(), "a");
  EXPECT_STREQ(a->GetExt(), ".txt");
  EXPECT_EQ(b->Name(), longName);
  EXPECT_EQ(b->Ext(), "");
  EXPECT_STREQ(c->GetFolder(), "");
  // Records built in storage share one text for equal folders, so renaming or clearing a must
  // leave b's folder readable.
  EXPECT_EQ(a->GetFolder(), b->GetFolder());  // one folder text for both

  // A rename moves the record's texts out; the others are untouched.
  ASSERT_EQ(a->SetNames(a->Folder(), "renamed" + std::string(100, 'x'), a->Ext()), Rc::kOk);
  EXPECT_EQ(a->Name(), "renamed" + std::string(100, 'x'));
  EXPECT_STREQ(a->GetFolder(), "Dir\\");
  EXPECT_EQ(b->Name(), longName);
  a->ClearNames();
  EXPECT_EQ(a->GetName(), nullptr);
  ASSERT_EQ(a->SetNames("X\\", "y", ".z"), Rc::kOk);

  // Only the first record remains, so the next AppendRecord reuses serial 2 and position 1.
  list.DropRecordsFrom(1);
  EXPECT_EQ(list.NowN, 1);
  FileData* d = list.AppendRecord("Dir\\", "d", "");
  EXPECT_EQ(d->serial, 2);
  EXPECT_STREQ(d->GetFolder(), "Dir\\");
  EXPECT_EQ(list.views[View::kAsRead][1], d);
}

// Each record's identity has an inode equal to its serial, and its 16-byte digest is filled with
// that serial. After removal, a record's side data can then be matched to its serial.
TEST(ListFileTest, RemovedRecordsLeaveEveryViewAndTheRestKeepWhatTheyHad) {
  ListFile list(0);
  list.LFState = Origin::kFolder;
  list.digests.Reset(DigestKind::kXxh128);
  const char* const names[] = {"a", "b", "c", "d", "e"};
  for (const char* name : names) {
    FileData* record = list.AppendRecord(std::string(name) == "e" ? "Gone\\" : "Dir\\", name, ".txt");
    ASSERT_TRUE(record);
    const auto serial = static_cast<uint8_t>(record->serial);
    list.identities.push_back(FileIdentity{1, serial});
    list.digests.Set(record->serial, std::vector<uint8_t>(16, serial).data());
  }
  FileData* heap = list.NewRecord();  // a record on the heap goes as well
  ASSERT_EQ(heap->SetNames("Dir\\", "h", ""), Rc::kOk);
  list.Append(heap);
  list.identities.push_back(FileIdentity{1, 6});
  list.linkSerials = {4, 6};
  list.CopyViewZeroToOne();
  ASSERT_EQ(list.BuildTreeIndex(), Rc::kOk);
  // View 0 is sorted over its whole range, but view 1 only over positions 1 to 3; this decides
  // whether each sort state survives removal.
  ASSERT_EQ(list.Sort(SortKey::kNameExtFolder, View::kAsRead, 0, list.NowN - 1), Rc::kOk);
  ASSERT_EQ(list.Sort(SortKey::kNameExtFolder, View::kDuplicates, 1, 3), Rc::kOk);

  const std::set<std::string_view> gone = {"b", "e", "h"};
  EXPECT_EQ(list.RemoveRecords([&](const FileData& f) { return gone.count(f.Name()) != 0; }), 3);
  ASSERT_EQ(list.NowN, 3);
  for (View view : {View::kAsRead, View::kDuplicates}) {
    std::string order;
    for (int i = 0; i < list.NowN; ++i) order += list.RecordAt(i, view)->Name();
    EXPECT_EQ(order, "acd") << ViewIndex(view);
  }
  int start = 0, end = 0;
  // A whole-range sort stays known, and its end shrinks with NowN from 5 to 2.
  EXPECT_EQ(list.GetSortState(View::kAsRead, start, end), SortKey::kNameExtFolder);
  EXPECT_EQ(end, 2);
  EXPECT_EQ(list.GetSortState(View::kDuplicates, start, end), SortKey::kNone);  // a part: no longer known
  EXPECT_FALSE(list.views[View::kFolders] || list.views[View::kCompare] || list.treeIDs);
  // Serials, identities, links and digests stay with the records.
  const FileData* d = list.RecordAt(2, View::kAsRead);
  EXPECT_EQ(d->serial, 4);
  ASSERT_TRUE(list.IdentityOf(*d));
  EXPECT_EQ(list.IdentityOf(*d)->inode, 4u);
  EXPECT_TRUE(list.IsLink(*d));
  EXPECT_FALSE(list.IsLink(*list.RecordAt(0, View::kAsRead)));
  ASSERT_TRUE(list.digests.Of(*d));
  EXPECT_EQ(list.digests.Of(*d)[0], 4);
  // The folder index is made again, without the folder that emptied.
  ASSERT_EQ(list.BuildTreeIndex(), Rc::kOk);
  EXPECT_EQ(list.GetTreeID(list.NowN - 1), 1);
  EXPECT_EQ(list.RemoveRecords([](const FileData&) { return false; }), 0);
}

TEST(ListFileTest, TotalSizeIsExactBeyond4GiB) {
  ListFile list(0);
  // 3 GiB + 3 GiB + (2^32 − 1) + 1 = 6 GiB + 2^32, a sum that needs 64-bit arithmetic.
  const int64_t sizes[] = {3LL << 30, 3LL << 30, 4294967295LL, 1};
  for (int64_t size : sizes) {
    FileData* f = list.NewRecord();
    f->size = size;  // counted whether or not its bit is set
    list.Append(f);
  }
  EXPECT_EQ(list.TotalSize(), (6LL << 30) + 4294967296LL);
}

TEST(ListFileTest, CutTextKeepsDoubleByteCharactersWhole) {
  EXPECT_EQ(ListFile::CutText(std::string(255, 'a')), std::string(255, 'a'));
  EXPECT_EQ(ListFile::CutText(std::string(300, 'a')), std::string(255, 'a'));
  // 254 bytes then a double-byte character that would end at byte 256.
  std::string text = std::string(254, 'a') + "\x93\xFA" + "zz";
  // The character at bytes 254 and 255 would end at byte 256, so it is dropped whole. The result
  // is 254 bytes, with no lead byte left at the end.
  EXPECT_EQ(ListFile::CutText(text), std::string(254, 'a'));
}

TEST(ListFileTest, MarkTexts) {
  EXPECT_STREQ(MarkText(Mark::kMissing), "×");
  EXPECT_STREQ(MarkText(Mark::kCrcDiff), "Ｃ");
  EXPECT_STREQ(MarkText(Mark::kTimeDiff), "時");
  EXPECT_STREQ(MarkText(Mark::kSame), "○");
}

}  // namespace
