#include "ContentVerify.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unordered_set>

#include "CodePage.h"
#include "CrcReuse.h"

namespace {

constexpr size_t kBlock = 131072;

bool Eligible(const FileData& f, const DuplicateOptions& o) {
  if (!(f.validFields & field::kSize)) return true;  // the CRC search decides, as it always has
  return (f.size > 0 || o.includeEmpty) && f.size >= o.minSize;
}

// Orders records as the kind's duplicate key does, without CRC and time.
bool CandidateLess(int kind, const FileData* a, const FileData* b) {
  if (kind == 1) {
    if (int c = CompareText(a->Name(), b->Name()); c != 0) return c < 0;
    if (int c = CompareText(a->Ext(), b->Ext()); c != 0) return c < 0;
  }
  return a->size < b->size;
}

// On a list made from a folder: gives a CRC to the files of every run of
// three or more that share the key without CRC (pairs are compared byte by
// byte later; a file alone in its run is never read), and to every member of
// a run of two too when the bytes will not be compared.
int ReadCandidates(ListFile& list, int kind, const DuplicateOptions& o, const Progress& progress) {
  std::vector<const FileData*> records;
  records.reserve(static_cast<size_t>(list.NowN));
  for (int i = 0; i < list.NowN; ++i)
    if (Eligible(*list.views[0][i], o)) records.push_back(list.views[0][i]);
  std::sort(records.begin(), records.end(),
            [kind](const FileData* a, const FileData* b) { return CandidateLess(kind, a, b); });
  std::unordered_set<const FileData*> wanted;
  const size_t smallestRead = o.verify ? 3 : 2;
  for (size_t i = 0; i < records.size();) {
    size_t j = i + 1;
    while (j < records.size() && !CandidateLess(kind, records[i], records[j])) ++j;
    if (j - i >= smallestRead)
      for (size_t k = i; k < j; ++k)
        if (!(records[k]->validFields & field::kCrc)) wanted.insert(records[k]);
    i = j;
  }
  // Files that are never read need no CRC: the list counts as holding
  // every one that matters.
  if (wanted.empty()) {
    list.validFields |= field::kCrc;
    return 0;
  }
  int r = CrcPassWhere(
      list, [&](const FileData& f) { return wanted.count(&f) != 0; }, progress);
  return r == rc::kStopped ? r : 0;
}

struct Member {
  FileData* record;
  int position;  // in view 1
};

// A member's file opened for comparing, when it is still the file of the
// record (same size and time); -1 otherwise.
int OpenMember(const ListFile& list, const FileData& f) {
  std::string path = CodePage::InternalPathToNative(list.CurDir);
  CodePage::AppendInternalPathToNative(path, f.Folder());
  CodePage::AppendInternalToNative(path, f.Name());
  CodePage::AppendInternalToNative(path, f.Ext());
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != f.size || st.st_mtim.tv_sec != f.mtime) {
    close(fd);
    return -1;
  }
  return fd;
}

struct Class {
  std::vector<Member> members;
  bool verified;
};

// Splits one group of the CRC search into classes of equal bytes. Members
// that cannot be compared stay together on their CRC (a list file's group),
// or drop out (a folder's: they could not be read, so nothing says they are
// duplicates). Classes of one member are no duplicates.
int SplitGroup(const ListFile& list, std::vector<Member>& group, bool live, const Progress& progress,
               std::vector<Class>& out) {
  std::vector<Class> classes;
  std::vector<int> repFds;
  std::vector<Member> unchecked;
  int result = 0;
  for (const Member& m : group) {
    int fd = OpenMember(list, *m.record);
    if (fd < 0) {
      unchecked.push_back(m);
      continue;
    }
    bool placed = false;
    for (size_t c = 0; c < classes.size() && !placed; ++c) {
      int same = SameContent(repFds[c], fd, m.record->size, progress);
      if (same == rc::kStopped) result = rc::kStopped;
      if (same < 0) break;
      if (same == 1) {
        classes[c].members.push_back(m);
        placed = true;
      }
    }
    if (result != 0) {
      close(fd);
      break;
    }
    if (placed) {
      close(fd);
    } else {
      classes.push_back(Class{{m}, true});
      repFds.push_back(fd);
    }
  }
  for (int fd : repFds) close(fd);
  if (result != 0) return result;
  if (!unchecked.empty() && !live) {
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
  return 0;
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

// Marks a class as the search marks a group: 9 when another member has the
// same time, 7 when every other member's time differs.
void MarkClass(const Class& c, int32_t number) {
  for (const Member& m : c.members) {
    bool sameTime = false;
    for (const Member& other : c.members)
      sameTime = sameTime || (other.record != m.record && other.record->mtime == m.record->mtime);
    m.record->state = sameTime ? mark::kSame : mark::kTimeDiff;
    m.record->doubledIndex = number;
  }
}

}  // namespace

int SameContent(int fdA, int fdB, int64_t size, const Progress& progress) {
  static thread_local std::unique_ptr<unsigned char[]> a(new unsigned char[kBlock]), b(new unsigned char[kBlock]);
  for (int64_t offset = 0; offset < size;) {
    size_t want = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(kBlock), size - offset));
    ssize_t na = pread(fdA, a.get(), want, offset);
    ssize_t nb = pread(fdB, b.get(), want, offset);
    if ((na < 0 || nb < 0) && errno == EINTR) continue;
    if (na <= 0 || nb <= 0) return rc::kCrcUnreadable;
    size_t n = static_cast<size_t>(std::min(na, nb));
    if (std::memcmp(a.get(), b.get(), n) != 0) return 0;
    offset += static_cast<int64_t>(n);
    if (progress && progress() != 0) return rc::kStopped;
  }
  return 1;
}

int FindVerifiedDuplicates(ListFile& list, int kind, const DuplicateOptions& options, const Progress& progress,
                           DuplicateResult& result) {
  result = DuplicateResult();
  if (kind != 1 && kind != 2) return rc::kBadArgument;
  const bool live = list.LFState == 2;
  if (live) {
    list.ClearCompare();
    if (ReadCandidates(list, kind, options, progress) == rc::kStopped) return rc::kStopped;
  }
  int r = FindDuplicates(list, kind, progress);
  if (r < 0) return r;

  // The search's groups, each in view 1 order; then every mark is given anew.
  std::vector<std::vector<Member>> groups;
  for (int i = 0; i < list.NowN; ++i) {
    FileData* f = list.views[1][i];
    if (f->doubledIndex > 0) {
      if (groups.size() < static_cast<size_t>(f->doubledIndex)) groups.resize(static_cast<size_t>(f->doubledIndex));
      if (Eligible(*f, options)) groups[static_cast<size_t>(f->doubledIndex) - 1].push_back(Member{f, i});
    }
    if (f->state != mark::kNone) f->state = mark::kMissing;
    f->doubledIndex = 0;
  }
  std::vector<Class> classes;
  for (std::vector<Member>& group : groups) {
    SplitByDigest(list, group, classes);
    if (group.size() < 2) continue;
    if (!options.verify) {
      classes.push_back(Class{std::move(group), false});
      continue;
    }
    if (SplitGroup(list, group, live, progress, classes) == rc::kStopped) return rc::kStopped;
  }
  std::stable_sort(classes.begin(), classes.end(),
                   [](const Class& a, const Class& b) { return a.members[0].position < b.members[0].position; });
  int found = 0;
  for (size_t c = 0; c < classes.size(); ++c) {
    MarkClass(classes[c], static_cast<int32_t>(c + 1));
    result.verified.push_back(classes[c].verified ? 1 : 0);
    found += static_cast<int>(classes[c].members.size());
  }
  list.CmpSameNum = found;
  result.found = found;
  return found;
}
