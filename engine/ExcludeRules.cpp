/*
 * Turns exclude patterns into rules and matches native relative paths against them with fnmatch,
 * then drops the records they leave out from a freshly read list. The constructor notes the
 * leading and trailing slashes, then strips them. Excludes tests one entry, and ExcludesPath calls
 * it for each folder above the entry and then for the entry itself. DropExcludedRecords asks a
 * cache for each record's folder and partitions the as-read view. It then gives serials again,
 * moves digests to the new serials and keeps a sort mark only where it still holds.
 */
#include "ExcludeRules.h"

#include <fnmatch.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "CodePage.h"
#include "ListFile.h"

ExcludeRules::ExcludeRules(const std::vector<std::string>& patterns) {
  for (std::string_view pattern : patterns) {
    Rule rule;
    // The trailing '/' is noted before the loop below strips it.
    rule.foldersOnly = !pattern.empty() && pattern.back() == '/';
    while (!pattern.empty() && pattern.back() == '/') pattern.remove_suffix(1);
    bool anchored = !pattern.empty() && pattern.front() == '/';
    while (!pattern.empty() && pattern.front() == '/') pattern.remove_prefix(1);
    // "/" alone, or "", names no entry.
    if (pattern.empty()) continue;
    rule.anchored = anchored;
    // After stripping, "a/b" or "/x" is matched against the path, while a bare "x" is matched
    // against the name only.
    rule.wholePath = anchored || pattern.find('/') != std::string_view::npos;
    // A pattern holding "**" is matched without FNM_PATHNAME, so each of its wildcards crosses
    // '/', not only the "**".
    rule.crossing = pattern.find("**") != std::string_view::npos;
    rule.glob = pattern;
    rules_.push_back(std::move(rule));
  }
}

namespace {

// Whether an unanchored pattern holding '/' matches path or a tail of it
// that starts at a folder boundary ("b/c" matches "a/b/c"), as rsync does.
bool MatchesTail(const char* glob, const std::string& path, int flags) {
  // Tries the whole path, then each tail after a '/': for "a/b/c" that is "a/b/c", then "b/c",
  // then "c".
  for (size_t start = 0; start < path.size();) {
    if (fnmatch(glob, path.c_str() + start, flags) == 0) return true;
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return false;
}

}  // namespace

bool ExcludeRules::Excludes(std::string_view folder, std::string_view name, bool isFolder) const {
  // Both texts are built only when a rule first needs them, then reused by the rules after it.
  std::string nameText, pathText;
  for (const Rule& rule : rules_) {
    if (rule.foldersOnly && !isFolder) continue;
    const int flags = rule.crossing ? 0 : FNM_PATHNAME;
    bool matched;
    if (rule.wholePath) {
      // folder is "" or ends in '/', so appending name gives the relative path.
      if (pathText.empty()) pathText.append(folder).append(name);
      matched = rule.anchored ? fnmatch(rule.glob.c_str(), pathText.c_str(), flags) == 0
                              : MatchesTail(rule.glob.c_str(), pathText, flags);
    } else {
      if (nameText.empty()) nameText = name;
      matched = fnmatch(rule.glob.c_str(), nameText.c_str(), flags) == 0;
    }
    if (matched) return true;
  }
  return false;
}

bool ExcludeRules::ExcludesPath(std::string_view path, bool isFolder) const {
  size_t start = 0;
  // For "a/b/c.txt" this tests "a" in "", then "b" in "a/", both as folders, and the last call
  // tests "c.txt" in "a/b/" with isFolder.
  for (size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/', start)) {
    if (Excludes(path.substr(0, start), path.substr(start, slash - start), true)) return true;
    start = slash + 1;
  }
  return Excludes(path.substr(0, start), path.substr(start), isFolder);
}

std::vector<std::string> ExcludePatternLines(std::string_view text) {
  std::vector<std::string> patterns;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without '\n' takes the rest of the text.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Drops the '\r' of a "\r\n" line end, so a line holding only "\r" counts as empty.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    patterns.emplace_back(line);
  }
  return patterns;
}

namespace {

// Remembers the verdict of the last folder asked about: a list holds its
// records folder by folder, so most records ask about the folder before.
class FolderVerdicts {
 public:
  explicit FolderVerdicts(const ExcludeRules& rules) : rules_(rules) {}

  // nativeFolder: "" or ending in '/'.
  bool Excluded(const std::string& internalFolder, std::string& nativeFolder) {
    // known_ makes the first call compute even for the empty base folder, which equals the empty
    // lastFolder_.
    if (internalFolder != lastFolder_ || !known_) {
      lastFolder_ = internalFolder;
      lastNative_ = CodePage::InternalPathToNative(internalFolder);
      std::string_view path(lastNative_);
      // The native folder's trailing '/' is cut off before ExcludesPath, and the empty base folder
      // is never left out.
      excluded_ = !path.empty() && rules_.ExcludesPath(path.substr(0, path.size() - 1), true);
      known_ = true;
    }
    nativeFolder = lastNative_;
    return excluded_;
  }

 private:
  const ExcludeRules& rules_;
  std::string lastFolder_, lastNative_;
  bool excluded_ = false, known_ = false;
};

}  // namespace

namespace {

// Digests are kept by record serial, which dropping records renumbers.
void Renumber(ListDigests& digests, const std::vector<std::pair<int32_t, int32_t>>& serials) {
  // A fresh set of the same kind gets each kept record's digest under its new serial, found
  // through a probe record that carries the old serial.
  if (!digests.Any()) return;
  ListDigests renumbered;
  renumbered.Reset(digests.kind);
  for (auto [before, now] : serials) {
    const FileData probe(before);
    if (const uint8_t* digest = digests.Of(probe)) renumbered.Set(now, digest);
  }
  renumbered.issue = digests.issue;
  renumbered.file = digests.file;
  renumbered.error = digests.error;
  digests = std::move(renumbered);
}

}  // namespace

int DropExcludedRecords(ListFile& list, const ExcludeRules& rules, std::span<ListDigests> others) {
  // Only a freshly read list is taken: a folder view, a compare view or tree IDs make the call
  // throw.
  if (list.views[View::kFolders] || list.views[View::kCompare] || list.treeIDs)
    throw XListFile("DropExcludedRecords", "Views in use", 0);
  if (rules.empty() || list.NowN == 0) return 0;
  FolderVerdicts folders(rules);
  std::string internalFolder, nativeFolder;
  auto kept = [&](const FileData* record) {
    internalFolder = record->Folder();
    if (folders.Excluded(internalFolder, nativeFolder)) return false;
    // The name and extension are joined and turned into native bytes, as the rules expect.
    std::string name = CodePage::InternalToNative(std::string(record->Name()) + std::string(record->Ext()));
    return !rules.Excludes(nativeFolder, name, false);
  };
  FileData** first = list.views[View::kAsRead].get();
  // stable_partition moves the kept records to the front in their order, and keep is their count.
  int32_t keep = static_cast<int32_t>(std::stable_partition(first, first + list.NowN, kept) - first);
  int dropped = list.NowN - keep;
  if (dropped == 0) return 0;
  int32_t before = list.NowN;
  list.DropRecordsFrom(keep);
  std::vector<std::pair<int32_t, int32_t>> serials;  // a kept record's serial before and now
  // Kept records get serials 1 to NowN in as-read order, and the old serial is kept for the
  // digests: keeping serials 1, 3 and 4 gives (1,1), (3,2), (4,3).
  for (int32_t i = 0; i < list.NowN; ++i) {
    FileData* record = first[i];
    serials.emplace_back(record->serial, i + 1);
    record->serial = i + 1;
  }
  Renumber(list.digests, serials);
  for (ListDigests& digests : others) Renumber(digests, serials);
  list.CopyViewZeroToOne();
  // A subsequence of a sorted view is sorted; a sorted part of one is not
  // known any longer.
  for (View view : {View::kAsRead, View::kDuplicates}) {
    // A view sorted over all of its before records stays sorted over the new range, while a view
    // sorted only in part loses its key and its range.
    if (list.sortStart[view] == 0 && list.sortEnd[view] == before - 1) {
      list.sortEnd[view] = list.NowN - 1;
    } else {
      list.sortKey[view] = SortKey::kNone;
      list.sortStart[view] = list.sortEnd[view] = -1;
    }
  }
  return dropped;
}
