// Plans and actions on duplicates, on real files: which copy stays, and that
// nothing changed since the search is ever acted on.
#include "DuplicateActions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CodePage.h"
#include "LoopMount.h"
#include "SearchRoots.h"
#include "TempTree.h"
#include "TestTrash.h"

namespace {

// Files moved to the trash stay in the test's own, never the user's.
const TempTree& trash = TestTrash();

// Reads a whole file as raw bytes, to show an action left content as it was. A file that cannot be
// opened gives an empty string.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Uses lstat, so a symbolic link is described itself rather than its target. If the call fails,
// the zero-initialised struct comes back, so st_ino and st_nlink read as 0.
struct stat Stat(const std::string& path) {
  struct stat st {};
  lstat(path.c_str(), &st);
  return st;
}

// Uses lstat, so a symbolic link counts as existing even when its target is gone.
bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// A search over folders as the command line runs it, and its plan.
class Searched {
 public:
  // Reads each folder into its own list. With one folder the search runs on that list, and the
  // roots only record the folder. With several folders, kind-2 candidates are read across the
  // lists and merged into one list with its roots. options is a copy, so pointing it at roots_
  // changes only this search. The verified search and the plan follow with the given rules.
  explicit Searched(const std::vector<std::string>& folders, const std::vector<KeepStep>& rules = DefaultKeepRules(),
                    DuplicateOptions options = {}) {
    std::vector<ListFile*> made;
    for (const std::string& folder : folders) {
      lists_.push_back(std::make_unique<ListFile>(0));
      // The trailing slash hands ReadFolder the folder as a path ending in a separator.
      EXPECT_EQ(lists_.back()->ReadFolder(CodePage::NativePathToInternal(folder + "/"), "x", NoProgress), Rc::kOk);
      // `made` holds raw pointers into lists_. The unique_ptrs keep each ListFile at one address
      // while the vector grows.
      made.push_back(lists_.back().get());
    }
    ListFile* list = lists_[0].get();
    if (folders.size() > 1) {
      // Kind 2 matches size and CRC without names, so copies with different names in different
      // roots can meet.
      EXPECT_EQ(ReadDuplicateCandidates(made, 2, options, NoProgress), Rc::kOk);
      merged_ = std::make_unique<ListFile>(0);
      EXPECT_EQ(MergeRoots({made.begin(), made.end()}, folders, *merged_, roots_), Rc::kOk);
      options.roots = &roots_;
      list = merged_.get();
    } else {
      roots_.folders = folders;
    }
    EXPECT_TRUE(FindVerifiedDuplicates(*list, 2, options, NoProgress, result_).ok());
    // In an acted group, member 0 is the copy that stays, which KeptOf and the tests rely on.
    plan = MakeDuplicatePlan(*list, roots_, result_, rules);
  }

  // The kept file of the group holding path, or "".
  std::string KeptOf(const std::string& path) const {
    // Scans every member of every group. A path in no group, or in a group that is not acted on,
    // gives "".
    for (const PlanGroup& g : plan.groups)
      for (const PlanMember& m : g.members)
        if (MemberPath(plan, m) == path) return g.verdict == GroupVerdict::kAct ? MemberPath(plan, g.members[0]) : "";
    return "";
  }

  DuplicatePlan plan;

 private:
  std::vector<std::unique_ptr<ListFile>> lists_;
  std::unique_ptr<ListFile> merged_;
  SearchRoots roots_;
  DuplicateResult result_;
};

// The results of an action by member path.
struct Acted {
  ActionSummary summary;
  std::map<std::string, MemberResult> byPath;
};

// Replaces any done callback in calls with one that files each result by member path. r.group and
// r.member index into the plan. calls is a copy, so the caller's callbacks are unchanged.
Acted Act(const DuplicatePlan& plan, DuplicateAction action, ActionCalls calls = {}, bool dryRun = false) {
  Acted acted;
  calls.done = [&](const MemberResult& r) {
    acted.byPath[MemberPath(plan, plan.groups[r.group].members[r.member])] = r;
  };
  acted.summary = ActOnDuplicates(plan, action, dryRun, calls);
  return acted;
}

// A text that does not parse fails the test and names the text. Whatever rules were filled in are
// still returned.
std::vector<KeepStep> Rules(const char* text) {
  std::vector<KeepStep> rules;
  EXPECT_TRUE(ParseKeepRules(text, rules)) << text;
  return rules;
}

TEST(DuplicatePlanTest, KeepRulesChooseOneCopyOrSaySo) {
  TempTree a, b;
  // All three files have the same bytes at times 1000, 3000 and 2000. x.txt has the longest path
  // and sorts first in a. y.txt and z.txt are both five characters below their roots.
  a.CreateFile("deep/er/x.txt", "same bytes", 1000);
  a.CreateFile("y.txt", "same bytes", 3000);
  b.CreateFile("z.txt", "same bytes", 2000);
  struct Case {
    const char* rules;
    std::string kept;  // "" when the group is not acted on
    GroupVerdict verdict;
  } cases[] = {
      {"first-root,first-path", a.Path("deep/er/x.txt"), GroupVerdict::kAct},
      {"newest", a.Path("y.txt"), GroupVerdict::kAct},
      {"oldest", a.Path("deep/er/x.txt"), GroupVerdict::kAct},
      {"shortest-path", "", GroupVerdict::kSeveralKept},  // y.txt and z.txt tie
      {"shortest-path,oldest", b.Path("z.txt"), GroupVerdict::kAct},
      {"first-root", "", GroupVerdict::kSeveralKept},
      {"path:*/z.txt", b.Path("z.txt"), GroupVerdict::kAct},
      {"path:*/nothing*", "", GroupVerdict::kNoneKept},
  };
  // A fresh search per case, because the verdict depends on the rules. The trees are shared and
  // never changed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rules);
    Searched s({a.Root(), b.Root()}, Rules(c.rules));
    // The three identical files form exactly one group.
    ASSERT_EQ(s.plan.groups.size(), 1u);
    EXPECT_EQ(s.plan.groups[0].verdict, c.verdict);
    if (c.verdict == GroupVerdict::kAct) {
      EXPECT_EQ(MemberPath(s.plan, s.plan.groups[0].members[0]), c.kept);
    }
  }
  // The order of the roots is the order of originals.
  EXPECT_EQ(Searched({b.Root(), a.Root()}).KeptOf(a.Path("y.txt")), b.Path("z.txt"));
  std::vector<KeepStep> rules;
  // Rejected texts are an empty text, a trailing comma, an unknown rule name, and a path rule with
  // no pattern.
  for (const char* bad : {"", "newest,", "largest", "path:"}) EXPECT_FALSE(ParseKeepRules(bad, rules)) << bad;
}

TEST(DuplicatePlanTest, RootsInsideEachOtherCountEachFileOnce) {
  TempTree a;
  a.CreateFile("sub/x", "twin");
  a.CreateFile("y", "twin");
  // sub first: its copy is the original, and no file meets itself.
  Searched s({a.Path("sub"), a.Root()});
  // Two members, not three: sub/x is reached through both roots but counted once.
  ASSERT_EQ(s.plan.groups.size(), 1u);
  ASSERT_EQ(s.plan.groups[0].members.size(), 2u);
  // Listing sub first makes its copy the original, so y is the one acted on.
  EXPECT_EQ(s.KeptOf(a.Path("y")), a.Path("sub/x"));
}

TEST(DuplicatePlanTest, GroupsNotComparedByteByByteArePlannedButNotActedOn) {
  TempTree a;
  a.CreateFile("x", "same");
  a.CreateFile("y", "same");
  DuplicateOptions crcOnly;
  // With verify off, groups rest on the CRC alone and get the kUnverified verdict.
  crcOnly.verify = false;
  Searched s({a.Root()}, DefaultKeepRules(), crcOnly);
  ASSERT_EQ(s.plan.groups.size(), 1u);
  EXPECT_EQ(s.plan.groups[0].verdict, GroupVerdict::kUnverified);
  // Removal touches nothing. The one member that would go is skipped with kUnverified, and both
  // files stay.
  Acted acted = Act(s.plan, DuplicateAction::kRemove);
  EXPECT_EQ(acted.summary.done, 0);
  EXPECT_EQ(acted.summary.skipped, 1);
  EXPECT_EQ(acted.byPath[a.Path("y")].reason, SkipReason::kUnverified);
  EXPECT_TRUE(Exists(a.Path("x")) && Exists(a.Path("y")));
}

TEST(DuplicateActionsTest, LinkRemoveAndDryRunOnTemporaryFolder) {
  TempTree a;
  a.CreateFile("keep", "content", 1000);
  a.CreateFile("one", "content", 2000);
  // one gets mode 0600 and time 2000, so it differs from keep in both mode and time. two matches
  // keep in both.
  chmod(a.Path("one").c_str(), 0600);
  a.CreateFile("two", "content", 1000);
  {
    Searched s({a.Root()});
    // The dry run counts two links without making them, as the unchanged link count shows.
    Acted dry = Act(s.plan, DuplicateAction::kLink, {}, true);
    EXPECT_EQ(dry.summary.done, 2);
    EXPECT_EQ(Stat(a.Path("one")).st_nlink, 1u);  // nothing changed
    Acted linked = Act(s.plan, DuplicateAction::kLink);
    EXPECT_EQ(linked.summary.done, 2);
    // A dry run reports the same bytes freed as the real run.
    EXPECT_EQ(linked.summary.freed, dry.summary.freed);
    // differs names the metadata the linked member had of its own, lost when it became a name of
    // keep.
    EXPECT_EQ(linked.byPath[a.Path("one")].differs, differs::kMode | differs::kTime);
    EXPECT_EQ(linked.byPath[a.Path("two")].differs, 0);
  }
  // After linking, all three names share keep's inode, so keep has three links.
  EXPECT_EQ(Stat(a.Path("one")).st_ino, Stat(a.Path("keep")).st_ino);
  EXPECT_EQ(Stat(a.Path("keep")).st_nlink, 3u);
  // No temporary name is left beside them.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(a.Root()), {}), 3);
  // Now names of one file: nothing is a duplicate any more.
  EXPECT_TRUE(Searched({a.Root()}).plan.groups.empty());

  TempTree b;
  b.CreateFile("k", "data");
  b.CreateFile("r", "data");
  Searched s({b.Root()});
  // k sorts first and stays, so the single removal is r.
  EXPECT_EQ(Act(s.plan, DuplicateAction::kRemove).summary.done, 1);
  EXPECT_FALSE(Exists(b.Path("r")));
  EXPECT_EQ(Read(b.Path("k")), "data");
}

// Files changed between the search and the action, through the seam right
// before each member is checked again.
TEST(DuplicateActionsTest, MembersChangedAfterTheSearchAreSkippedAndNamed) {
  // change is applied once through beforeMember, after the search and before the action checks the
  // first member.
  struct Case {
    const char* name;
    DuplicateAction action;
    std::function<void(const TempTree&)> change;
    SkipReason reason;
  } cases[] = {
      {"same size and time, other bytes (link)", DuplicateAction::kLink,
       [](const TempTree& t) { t.CreateFile("m", "XXXXXXX", 1000); }, SkipReason::kDiffers},
      {"same size and time, other bytes (remove)", DuplicateAction::kRemove,
       [](const TempTree& t) { t.CreateFile("m", "XXXXXXX", 1000); }, SkipReason::kDiffers},
      {"rewritten", DuplicateAction::kTrash, [](const TempTree& t) { t.CreateFile("m", "content"); },
       SkipReason::kChanged},
      {"removed", DuplicateAction::kLink, [](const TempTree& t) { unlink(t.Path("m").c_str()); }, SkipReason::kChanged},
      {"replaced by another file", DuplicateAction::kRemove,
       [](const TempTree& t) {
         t.CreateFile("other", "content", 1000);
         // rename swaps in a different file with the same bytes and time, so only the file's
         // identity shows the change.
         rename(t.Path("other").c_str(), t.Path("m").c_str());
       },
       SkipReason::kChanged},
      {"replaced by a link to the kept file", DuplicateAction::kRemove,
       [](const TempTree& t) {
         unlink(t.Path("m").c_str());
         // m becomes a symbolic link to the kept file, and the action refuses to act through it.
         symlink(t.Path("k").c_str(), t.Path("m").c_str());
       },
       SkipReason::kSymbolicLink},
      {"replaced by a hard link of the kept file", DuplicateAction::kRemove,
       [](const TempTree& t) {
         unlink(t.Path("m").c_str());
         // m becomes another name of k. It is still reported as changed, because it is no longer
         // the file the search saw.
         link(t.Path("k").c_str(), t.Path("m").c_str());
       },
       SkipReason::kChanged},
      {"folder swapped for a link", DuplicateAction::kRemove,
       [](const TempTree& t) {
         std::filesystem::rename(t.Path("d"), t.Path("d2"));
         // d becomes a link to the renamed folder, so the path d/n now passes through a symbolic
         // link.
         symlink(t.Path("d2").c_str(), t.Path("d").c_str());
       },
       SkipReason::kChanged},
      {"kept file removed", DuplicateAction::kRemove, [](const TempTree& t) { unlink(t.Path("k").c_str()); },
       SkipReason::kKeptChanged},
      {"kept file rewritten with other bytes", DuplicateAction::kLink,
       [](const TempTree& t) { t.CreateFile("k", "XXXXXXX", 1000); }, SkipReason::kDiffers},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh tree, because every change alters files.
    TempTree t;
    t.CreateFile("k", "content", 1000);
    t.CreateFile("m", "content", 1000);
    t.CreateFile("d/n", "content", 1000);
    // The rule keeps k, so m and d/n are the members acted on.
    Searched s({t.Root()}, Rules("path:*/k"));
    ASSERT_EQ(s.plan.groups.size(), 1u);
    ActionCalls calls;
    bool changed = false;
    calls.beforeMember = [&](const PlanGroup&, const PlanMember& m) {
      // The flag makes the change happen once, on the first call only.
      if (!changed) c.change(t), changed = true;
      (void)m;
    };
    Acted acted = Act(s.plan, c.action, calls);
    // The folder case alters d/n, and every other case alters m.
    std::string victim = std::string(c.name).find("folder") != std::string::npos ? t.Path("d/n") : t.Path("m");
    ASSERT_TRUE(acted.byPath.count(victim));
    EXPECT_FALSE(acted.byPath[victim].done);
    EXPECT_EQ(acted.byPath[victim].reason, c.reason);
    // The kept file is never touched, and a copy always stays.
    if (c.reason != SkipReason::kKeptChanged) {
      // When the case itself removed k, its absence proves nothing, so the check is left out.
      EXPECT_TRUE(Exists(t.Path("k")));
    }
  }
}

TEST(DuplicateActionsTest, NeverActsOnTheKeptFileOrThroughLinks) {
  TempTree t;
  t.CreateFile("k", "content");
  // k2 is a second name of the kept file's inode, not a copy.
  link(t.Path("k").c_str(), t.Path("k2").c_str());  // another name of the kept file
  t.CreateFile("m", "content");
  symlink(t.Path("m").c_str(), t.Path("s").c_str());
  DuplicateOptions names;
  // hardLinks makes k2 a group member, so the action must spot that it is the kept file itself.
  names.hardLinks = true;
  Searched s({t.Root()}, Rules("path:*/k"), names);
  Acted acted = Act(s.plan, DuplicateAction::kRemove);
  EXPECT_EQ(acted.byPath[t.Path("k2")].reason, SkipReason::kSameFile);
  EXPECT_TRUE(acted.byPath[t.Path("m")].done);
  EXPECT_TRUE(Exists(t.Path("k")) && Exists(t.Path("k2")));
  // The kept file gets no result at all, not even a skip.
  EXPECT_EQ(acted.byPath.count(t.Path("k")), 0u);
}

TEST(DuplicateActionsTest, StopLeavesTheRestUntouchedAndCountsIt) {
  TempTree t;
  // Five equal files form one group, with one kept and four to remove.
  for (int i = 0; i < 5; ++i) t.CreateFile("f" + std::to_string(i), "same");
  Searched s({t.Root()});
  auto left = [&] {
    int n = 0;
    for (int i = 0; i < 5; ++i) n += Exists(t.Path("f" + std::to_string(i)));
    return n;
  };
  // The stop comes once two files are gone.
  ActionCalls calls;
  // Counts files still on disk, so the stop turns true after two removals. The other two members
  // are counted as not reached.
  calls.stop = [&] { return left() <= 3; };
  Acted acted = Act(s.plan, DuplicateAction::kRemove, calls);
  EXPECT_TRUE(acted.summary.stopped);
  EXPECT_EQ(acted.summary.done, 2);
  EXPECT_EQ(acted.summary.notReached, 2);
  EXPECT_EQ(left(), 3);
}

TEST(DuplicateActionsTest, LinksOnExt4AndNeverAcrossFileSystems) {
  // Without a mountable ext4 image the test is skipped and gives the reason.
  LoopMount ext4("ext4");
  if (!ext4.Mounted()) GTEST_SKIP() << ext4.Reason();
  TempTree other;
  std::string on = ext4.Root() + "/d";
  std::filesystem::create_directories(on);
  // Each temporary ofstream writes and closes at the end of its statement, so both files are
  // complete before the search.
  std::ofstream(on + "/k") << "shared content";
  std::ofstream(on + "/m") << "shared content";
  other.CreateFile("far", "shared content");
  // The ext4 root is listed first, so its k stays. far lives on another file system, where no hard
  // link to k can be made.
  Searched s({on, other.Root()});
  Acted acted = Act(s.plan, DuplicateAction::kLink);
  EXPECT_TRUE(acted.byPath[on + "/m"].done);
  EXPECT_EQ(acted.byPath[other.Path("far")].reason, SkipReason::kOtherFileSystem);
  // m became a name of k's inode.
  EXPECT_EQ(Stat(on + "/m").st_ino, Stat(on + "/k").st_ino);
  EXPECT_EQ(Read(other.Path("far")), "shared content");
}

TEST(DuplicateActionsTest, FatRefusesLinksClearly) {
  LoopMount fat("vfat");
  if (!fat.Mounted()) GTEST_SKIP() << fat.Reason();
  std::ofstream(fat.Root() + "/k.txt") << "fat content";
  std::ofstream(fat.Root() + "/m.txt") << "fat content";
  // k.txt is kept, so m.txt is the file the link is attempted on.
  Searched s({fat.Root()}, Rules("path:*/k.txt"));
  Acted acted = Act(s.plan, DuplicateAction::kLink);
  // vfat has no hard links. The member is skipped with kNotSupported and its bytes are unchanged.
  EXPECT_EQ(acted.byPath[fat.Root() + "/m.txt"].reason, SkipReason::kNotSupported);
  EXPECT_EQ(Read(fat.Root() + "/m.txt"), "fat content");
  EXPECT_EQ(acted.summary.done, 0);
}

// Shared extents: the kernel compares the bytes and the files stay two.
TEST(DuplicateActionsTest, DedupeOnBtrfsAndXfsNotOnTmpfs) {
  // An absent file system is reported and passed over rather than skipping the test, so the tmpfs
  // part below still runs.
  for (const char* kind : {"btrfs", "xfs"}) {
    SCOPED_TRACE(kind);
    LoopMount fs(kind);
    if (!fs.Mounted()) {
      std::cout << "skipped " << kind << ": " << fs.Reason() << "\n";
      continue;
    }
    // 3 << 20 is 3 MiB per file.
    std::string big(3 << 20, '\0');
    // The bytes follow a pattern that changes along the file, rather than one repeated value.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 / 4096);
    std::ofstream(fs.Root() + "/k") << big;
    std::ofstream(fs.Root() + "/m") << big;
    std::ofstream(fs.Root() + "/n") << big;
    Searched s({fs.Root()}, Rules("path:*/k"));
    ActionCalls calls;
    bool changed = false;
    // n changes after the search at the same size: the kernel finds it out.
    calls.beforeMember = [&](const PlanGroup&, const PlanMember& m) {
      // Alters only n, and only once.
      if (!changed && MemberPath(s.plan, m) == fs.Root() + "/n") {
        struct stat st = Stat(fs.Root() + "/n");
        std::fstream f(fs.Root() + "/n", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(1 << 20);
        f.put('!');
        f.close();
        struct timespec times[2] = {st.st_atim, st.st_mtim};
        utimensat(AT_FDCWD, (fs.Root() + "/n").c_str(), times, 0);
        changed = true;
      }
    };
    Acted acted = Act(s.plan, DuplicateAction::kDedupe, calls);
    EXPECT_TRUE(acted.byPath[fs.Root() + "/m"].done);
    // The whole 3 MiB of m is reported freed.
    EXPECT_EQ(acted.byPath[fs.Root() + "/m"].freed, static_cast<int64_t>(big.size()));
    EXPECT_EQ(acted.byPath[fs.Root() + "/n"].reason, SkipReason::kDiffers);
    // Dedupe shares extents, but m keeps its own inode, unlike a hard link.
    EXPECT_NE(Stat(fs.Root() + "/m").st_ino, Stat(fs.Root() + "/k").st_ino);
    EXPECT_EQ(Read(fs.Root() + "/m"), big);
  }
  TempTree t;
  t.CreateFile("k", "tmpfs content");
  t.CreateFile("m", "tmpfs content");
  Searched s({t.Root()});
  // The temporary tree may or may not support dedupe. Either way the one member is done or
  // skipped, and if skipped the reason is kNotSupported.
  Acted acted = Act(s.plan, DuplicateAction::kDedupe);
  EXPECT_EQ(acted.summary.done + acted.summary.skipped, 1);
  if (!acted.summary.done) {
    EXPECT_EQ(acted.byPath[t.Path("m")].reason, SkipReason::kNotSupported);
  }
}

}  // namespace
