#include "ContentVerify.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <utility>

#include "CodePage.h"
#include "CrcReuse.h"
#include "ListPathOpen.h"
#include "SameFiles.h"
#include "StopRequest.h"

namespace {

constexpr size_t kBlock = 131072;

bool Eligible(const FileData& f, const DuplicateOptions& o) {
  if (!(f.validFields & field::kSize)) return true;  // the CRC search decides, as it always has
  return (f.size > 0 || o.includeEmpty) && f.size >= o.minSize && f.size <= o.maxSize;
}

// Orders records as the kind's duplicate key does, without CRC and time.
bool CandidateLess(int kind, const FileData* a, const FileData* b) {
  if (kind == 1) {
    if (int c = CompareText(a->Name(), b->Name()); c != 0) return c < 0;
    if (int c = CompareText(a->Ext(), b->Ext()); c != 0) return c < 0;
  }
  return a->size < b->size;
}

// On lists made from folders: gives a CRC to the files of every run of
// three or more that share the key without CRC (pairs are compared byte by
// byte later; a file alone in its run is never read), and to every member of
// a run of two too when the bytes will not be compared. The runs span all
// lists; each list's files are read beneath its own folder. readBytes gets
// the bytes the passes read. The progress counts the byte check to come too,
// at most every member of a run but its first, so that it shows the whole
// reading from its start.
Rc ReadCandidates(const std::vector<ListFile*>& lists, int kind, const DuplicateOptions& o, const Progress& progress,
                  int64_t& readBytes) {
  std::vector<const FileData*> records;
  for (const ListFile* list : lists)
    for (int i = 0; i < list->NowN; ++i)
      if (Eligible(*list->views[View::kAsRead][i], o)) records.push_back(list->views[View::kAsRead][i]);
  std::sort(records.begin(), records.end(),
            [kind](const FileData* a, const FileData* b) { return CandidateLess(kind, a, b); });
  std::unordered_set<const FileData*> wanted;
  const size_t smallestRead = o.verify ? 3 : 2;
  readBytes = 0;
  int64_t checkBytes = 0;
  for (size_t i = 0; i < records.size();) {
    size_t j = i + 1;
    while (j < records.size() && !CandidateLess(kind, records[i], records[j])) ++j;
    if (o.verify)
      for (size_t k = i + 1; k < j; ++k) checkBytes += records[k]->size;
    if (j - i >= smallestRead)
      for (size_t k = i; k < j; ++k)
        if (!(records[k]->validFields & field::kCrc) && wanted.insert(records[k]).second) readBytes += records[k]->size;
    i = j;
  }
  int64_t before = 0;  // bytes of the lists read already
  for (ListFile* list : lists) {
    bool any = false;
    int64_t bytes = 0;
    for (int i = 0; i < list->NowN; ++i) {
      const FileData* f = list->views[View::kAsRead][i];
      if (wanted.count(f) == 0) continue;
      any = true;
      bytes += f->size;
    }
    // Files that are never read need no CRC: the list counts as holding
    // every one that matters.
    if (!any) {
      list->validFields |= field::kCrc;
      continue;
    }
    Rc r = CrcPassWhere(
        *list, [&](const FileData& f) { return wanted.count(&f) != 0; },
        PartOfReading(progress, before, readBytes + checkBytes));
    if (r == Rc::kStopped) return r;
    before += bytes;
  }
  return Rc::kOk;
}

struct Member {
  FileData* record;
  int position;  // in View::kDuplicates
};

struct Class {
  std::vector<Member> members;
  bool verified;
  int32_t files = 0;  // distinct files among the members
};

// Where the members of a list are read.
struct Reading {
  // The folder of each root (one without several roots).
  const std::vector<std::unique_ptr<BaseFolder>>& bases;
  const SearchRoots* roots;
  bool live;  // the list was made from a folder just now
  std::vector<VerifyIssue>& issues;
  // A list file's members as opened: its names of one file (hard links, a
  // link and its target) are found by these, as a walk finds them.
  std::unordered_map<const FileData*, OpenedName>& opened;
  VerifyProgress& check;  // the bytes compared, for a display of the progress

  const BaseFolder& BaseOf(const FileData& f) const {
    size_t root = roots ? roots->RootOf(f) : 0;
    return *bases[root < bases.size() ? root : 0];
  }
};

// A list file made elsewhere or earlier: its files may well be gone or
// changed, which its group resting on the CRC already says.
bool Expected(const VerifyFailure& failure) {
  return failure.kind == VerifyFailureKind::kChanged ||
         (failure.kind == VerifyFailureKind::kUnreadable && (failure.error == ENOENT || failure.error == ENOTDIR));
}

// The member's file open for reading, or -1; outside tells a path that
// leads out of the base folder.
int OpenMember(const Reading& reading, const FileData& f, bool& outside) {
  VerifyFailure failure;
  bool throughLink = false;
  int fd = OpenRecordBeneath(reading.BaseOf(f), f, !reading.live, failure, &throughLink);
  if (fd < 0 && (reading.live || !Expected(failure))) reading.issues.push_back(VerifyIssue{&f, failure});
  outside = fd < 0 && failure.kind == VerifyFailureKind::kOutsideBase;
  struct stat st;
  if (fd >= 0 && !reading.live && fstat(fd, &st) == 0)
    reading.opened[&f] = OpenedName{FileIdentity{st.st_dev, st.st_ino}, throughLink};
  return fd;
}

// Puts member m, open as fd, into the class whose bytes it has, or into a
// class of its own (which then keeps fd). A class whose first member fails
// while it is read is left for the unchecked (repFds -1).
enum class Placed { kJoined, kOwnClass, kUnreadable, kStopped };
Placed Place(const Reading& reading, const Member& m, int fd, std::vector<Class>& classes, std::vector<int>& repFds) {
  reading.check.Comparing(*m.record);
  bool first = true;
  for (size_t c = 0; c < classes.size(); ++c) {
    if (repFds[c] < 0) continue;
    // The check counted on one comparison per member.
    if (!std::exchange(first, false)) reading.check.Expect(m.record->size);
    ReadError error;
    Counted same = SameContent(repFds[c], fd, m.record->size, reading.check, &error);
    if (same == Rc::kCrcUnreadable) {
      reading.issues.push_back(VerifyIssue{error.side == 0 ? classes[c].members[0].record : m.record, error.failure});
      if (error.side != 0) return Placed::kUnreadable;
      close(repFds[c]);
      repFds[c] = -1;
      continue;
    }
    if (same == Rc::kStopped) return Placed::kStopped;
    if (same.count() == 1) {
      classes[c].members.push_back(m);
      return Placed::kJoined;
    }
  }
  classes.push_back(Class{{m}, true});
  repFds.push_back(fd);
  return Placed::kOwnClass;
}

// Splits one group of the CRC search into classes of equal bytes. Members
// that cannot be compared stay together on their CRC (a list file's group),
// or drop out (a folder's: they could not be read, so nothing says they are
// duplicates). A path that leads out of the base folder names no file of
// it: that member drops out too. Classes of one member are no duplicates.
Rc SplitGroup(const Reading& reading, std::vector<Member>& group, std::vector<Class>& out) {
  std::vector<Class> classes;
  std::vector<int> repFds;
  std::vector<Member> unchecked;
  Rc result = Rc::kOk;
  for (const Member& m : group) {
    bool outside = false;
    int fd = OpenMember(reading, *m.record, outside);
    if (outside) continue;
    Placed placed = fd < 0 ? Placed::kUnreadable : Place(reading, m, fd, classes, repFds);
    if (placed != Placed::kOwnClass && fd >= 0) close(fd);
    if (placed == Placed::kUnreadable) unchecked.push_back(m);
    if (placed == Placed::kStopped) {
      result = Rc::kStopped;
      break;
    }
  }
  for (size_t c = 0; c < classes.size(); ++c) {
    if (repFds[c] >= 0) {
      close(repFds[c]);
      continue;
    }
    unchecked.insert(unchecked.end(), classes[c].members.begin(), classes[c].members.end());
    classes[c].members.clear();
  }
  if (result != Rc::kOk) return result;
  if (!unchecked.empty() && !reading.live) {
    std::erase_if(classes, [](const Class& c) { return c.members.empty(); });
    if (classes.size() <= 1) {
      // Nothing tells the members apart: the whole group rests on its CRC.
      if (!classes.empty()) unchecked.insert(unchecked.end(), classes[0].members.begin(), classes[0].members.end());
      classes.clear();
    }
    std::sort(unchecked.begin(), unchecked.end(),
              [](const Member& a, const Member& b) { return a.position < b.position; });
    classes.push_back(Class{std::move(unchecked), false});
  }
  for (Class& c : classes)
    if (c.members.size() >= 2) out.push_back(std::move(c));
  return Rc::kOk;
}

// Takes out of a group the members that hold a digest, as classes of equal
// digests (a digest settles the content as a byte comparison would); the
// members without one stay in group.
void SplitByDigest(const ListFile& list, std::vector<Member>& group, std::vector<Class>& out) {
  if (!list.digests.Any() || group.size() < 2) return;
  const size_t size = DigestSize(list.digests.kind);
  std::vector<Member> rest;
  std::vector<Class> classes;
  std::vector<const uint8_t*> digests;
  for (const Member& m : group) {
    const uint8_t* digest = list.digests.Of(*m.record);
    if (!digest) {
      rest.push_back(m);
      continue;
    }
    size_t c = 0;
    while (c < classes.size() && std::memcmp(digests[c], digest, size) != 0) ++c;
    if (c == classes.size()) {
      classes.push_back(Class{{}, true});
      digests.push_back(digest);
    }
    classes[c].members.push_back(m);
  }
  for (Class& c : classes)
    if (c.members.size() >= 2) out.push_back(std::move(c));
  group = std::move(rest);
}

// For a display of the progress: the bytes the groups' members are compared
// with when each group is one class (every member but the first once).
int64_t BytesToCompare(const std::vector<std::vector<Member>>& groups) {
  int64_t total = 0;
  for (const std::vector<Member>& group : groups)
    for (size_t i = 1; i < group.size(); ++i) total += group[i].record->size;
  return total;
}

// Marks a class as the search marks a group: 9 when another member has the
// same time, 7 when every other member's time differs.
void MarkClass(const Class& c, int32_t number) {
  for (const Member& m : c.members) {
    bool sameTime = false;
    for (const Member& other : c.members)
      sameTime = sameTime || (other.record != m.record && other.record->mtime == m.record->mtime);
    m.record->state = sameTime ? Mark::kSame : Mark::kTimeDiff;
    m.record->doubledIndex = number;
  }
}

// Finds the names in each class that are one file. Without keepNames only
// the name that stands for a file stays a member and carries the others;
// with it every name but a symbolic link stays, and each carries the rest.
// A class of one file holds no duplicates (without keepNames) and goes.
void SeparateSameFilesOf(const IdentityLookup& identityOf, const LinkLookup& isLink, bool keepNames,
                         std::vector<Class>& classes, DuplicateResult& result) {
  std::vector<Class> kept;
  for (Class& c : classes) {
    std::vector<FileData*> records;
    for (const Member& m : c.members) records.push_back(m.record);
    std::vector<size_t> first = FirstNames(records, identityOf, isLink);
    std::vector<std::vector<size_t>> names(records.size());  // by the index standing for the file
    std::vector<size_t> stay;
    for (size_t k = 0; k < records.size(); ++k) {
      names[first[k]].push_back(k);
      c.files += first[k] == k ? 1 : 0;
      if (first[k] == k || (keepNames && !isLink(*records[k]))) stay.push_back(k);
    }
    if (c.files < 2 && !(keepNames && stay.size() >= 2)) continue;
    std::vector<Member> members;
    for (size_t k : stay) {
      members.push_back(c.members[k]);
      for (size_t j : names[first[k]])
        if (j != k) result.sameFileAs[records[k]].push_back(records[j]);
    }
    c.members = std::move(members);
    kept.push_back(std::move(c));
  }
  classes = std::move(kept);
}

}  // namespace

Rc ReadDuplicateCandidates(const std::vector<ListFile*>& lists, int kind, const DuplicateOptions& options,
                           const Progress& progress) {
  int64_t read = 0;
  return ReadCandidates(lists, kind, options, progress, read);
}

BaseFolder::BaseFolder(const std::string& nativeFolder) {
  fd = nativeFolder.empty() ? -1 : open(nativeFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  error = nativeFolder.empty() ? ENOENT : fd < 0 ? errno : 0;
}

BaseFolder::~BaseFolder() {
  if (fd >= 0) close(fd);
}

int OpenRecordBeneath(const BaseFolder& base, const FileData& f, bool fromListFile, VerifyFailure& failure,
                      bool* throughLink) {
  failure = VerifyFailure();
  if (base.fd < 0) {
    failure.error = base.error;
    return -1;
  }
  std::string path;
  CodePage::AppendInternalPathToNative(path, f.Folder());
  CodePage::AppendInternalToNative(path, f.Name());
  CodePage::AppendInternalToNative(path, f.Ext());
  // O_NONBLOCK: a FIFO put in a file's place must not block the open.
  const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY;
  BeneathOpen opened = fromListFile ? OpenListPathBeneath(base.fd, path, flags) : OpenBeneath(base.fd, path, flags);
  if (!opened.Ok()) {
    failure.error = opened.error;
    if (opened.error == EXDEV) failure.kind = VerifyFailureKind::kOutsideBase;
    return -1;
  }
  int fd = opened.fd;
  if (throughLink) *throughLink = opened.throughLink;
  struct stat st;
  if (fstat(fd, &st) != 0) {
    failure.error = errno;
  } else if (!S_ISREG(st.st_mode)) {
    failure.kind = VerifyFailureKind::kNotRegular;
  } else if (st.st_size != f.size || st.st_mtim.tv_sec != f.mtime) {
    failure.kind = VerifyFailureKind::kChanged;
  } else {
    return fd;
  }
  close(fd);
  return -1;
}

Counted SameContent(int fdA, int fdB, int64_t size, VerifyProgress& check, ReadError* error) {
  static thread_local std::unique_ptr<unsigned char[]> a(new unsigned char[kBlock]), b(new unsigned char[kBlock]);
  for (int64_t offset = 0; offset < size;) {
    size_t want = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(kBlock), size - offset));
    ssize_t na = pread(fdA, a.get(), want, offset);
    int errorA = errno;
    ssize_t nb = na <= 0 ? 0 : pread(fdB, b.get(), want, offset);
    int errorB = errno;
    if ((na < 0 && errorA == EINTR) || (nb < 0 && errorB == EINTR)) {
      if (stoprequest::Requested()) return Rc::kStopped;
      continue;
    }
    if (na <= 0 || nb <= 0) {
      // A read that comes short: the file shrank since its size was taken.
      if (error) {
        error->side = na <= 0 ? 0 : 1;
        int code = na <= 0 ? (na < 0 ? errorA : 0) : (nb < 0 ? errorB : 0);
        error->failure = code != 0 ? VerifyFailure{VerifyFailureKind::kUnreadable, code}
                                   : VerifyFailure{VerifyFailureKind::kChanged, 0};
      }
      return Rc::kCrcUnreadable;
    }
    size_t n = static_cast<size_t>(std::min(na, nb));
    if (std::memcmp(a.get(), b.get(), n) != 0) return Counted::Of(0);
    offset += static_cast<int64_t>(n);
    if (check.Compared(static_cast<int64_t>(n)) != 0) return Rc::kStopped;
  }
  return Counted::Of(1);
}

Counted FindVerifiedDuplicates(ListFile& list, int kind, const DuplicateOptions& options, const Progress& progress,
                               DuplicateResult& result) {
  result = DuplicateResult();
  if (kind != 1 && kind != 2) return Rc::kBadArgument;
  const bool live = list.LFState == Origin::kFolder;
  int64_t read = 0;  // by the CRC pass, before the byte check
  if (live) {
    list.ClearCompare();
    // Several roots had their CRCs read beneath each root before the merge.
    if (!options.roots && ReadCandidates({&list}, kind, options, progress, read) == Rc::kStopped)
      return Rc::kStopped;
  }
  if (Counted r = FindDuplicates(list, kind, progress, false); !r.ok()) return r;

  // The search's groups, each in View::kDuplicates order; then every mark is given anew.
  std::vector<std::vector<Member>> groups;
  for (int i = 0; i < list.NowN; ++i) {
    FileData* f = list.views[View::kDuplicates][i];
    if (f->doubledIndex > 0) {
      if (groups.size() < static_cast<size_t>(f->doubledIndex)) groups.resize(static_cast<size_t>(f->doubledIndex));
      if (Eligible(*f, options)) groups[static_cast<size_t>(f->doubledIndex) - 1].push_back(Member{f, i});
    }
    if (f->state != Mark::kNone) f->state = Mark::kMissing;
    f->doubledIndex = 0;
  }
  // A list file's paths are read only beneath a folder the caller named.
  const bool verify = options.verify && (live || !options.base.empty());
  std::vector<std::unique_ptr<BaseFolder>> bases;
  if (verify && live && options.roots && !options.roots->folders.empty()) {
    for (const std::string& folder : options.roots->folders) bases.push_back(std::make_unique<BaseFolder>(folder));
  } else {
    bases.push_back(std::make_unique<BaseFolder>(!verify ? std::string()
                                                 : live  ? CodePage::InternalPathToNative(list.CurDir)
                                                         : options.base));
  }
  std::unordered_map<const FileData*, OpenedName>& opened = result.opened;
  std::vector<Class> classes;
  for (std::vector<Member>& group : groups) SplitByDigest(list, group, classes);
  VerifyProgress check(progress, verify ? BytesToCompare(groups) : 0, read);
  Reading reading{bases, live ? options.roots : nullptr, live, result.issues, opened, check};
  for (std::vector<Member>& group : groups) {
    if (group.size() < 2) continue;
    if (!verify) {
      classes.push_back(Class{std::move(group), false});
      continue;
    }
    if (SplitGroup(reading, group, classes) == Rc::kStopped) return Rc::kStopped;
  }
  if (live) {
    SeparateSameFilesOf([&list](const FileData& f) { return list.IdentityOf(f); },
                        [&list](const FileData& f) { return list.IsLink(f); }, options.hardLinks, classes, result);
  } else if (verify) {
    auto at = [&opened](const FileData& f) {
      auto it = opened.find(&f);
      return it == opened.end() ? nullptr : &it->second;
    };
    SeparateSameFilesOf(
        [&at](const FileData& f) {
          const OpenedName* o = at(f);
          return o ? &o->identity : nullptr;
        },
        [&at](const FileData& f) {
          const OpenedName* o = at(f);
          return o && o->throughLink;
        },
        options.hardLinks, classes, result);
  }
  std::stable_sort(classes.begin(), classes.end(),
                   [](const Class& a, const Class& b) { return a.members[0].position < b.members[0].position; });
  int found = 0;
  for (size_t c = 0; c < classes.size(); ++c) {
    MarkClass(classes[c], static_cast<int32_t>(c + 1));
    result.verified.push_back(classes[c].verified ? 1 : 0);
    // A class never taken apart by file counts every member as a file.
    result.files.push_back(classes[c].files > 0 ? classes[c].files : static_cast<int32_t>(classes[c].members.size()));
    found += static_cast<int>(classes[c].members.size());
  }
  list.CmpSameNum = found;
  result.found = found;
  return Counted::Of(found);
}
