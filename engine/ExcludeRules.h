// Patterns that leave files and folders out of a list, written the way
// people type them for rsync and find:
//   name       a file or folder with this name at any depth
//   name/      a folder only (a file of that name stays)
//   /name      anchored: the entry "name" at the top of the tree only
//   dir/name   holding '/': the last components of the relative path, at
//              any depth ("/dir/name" only at the top)
// Each pattern is an fnmatch glob: '*' and '?' stop at '/', "**" crosses it.
// Patterns and paths are native bytes; a pattern that matches nothing is
// no error. An entry inside a left-out folder is left out with it.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ListDigests;
class ListFile;

class ExcludeRules {
 public:
  ExcludeRules() = default;
  ExcludeRules(const std::vector<std::string>& patterns);  // NOLINT: a list of patterns is the rules
  ExcludeRules(std::initializer_list<std::string> patterns) : ExcludeRules(std::vector<std::string>(patterns)) {}

  bool empty() const { return rules_.empty(); }

  // Whether the entry name in folder (native, relative to the base folder,
  // "" or ending in '/') is left out by a pattern of its own; the folders
  // above it are not looked at. O(patterns).
  bool Excludes(std::string_view folder, std::string_view name, bool isFolder) const;
  // Whether the file or folder at the native relative path ("a/b/c.txt",
  // no '/' at either end) is left out: by itself or by a folder above it.
  bool ExcludesPath(std::string_view path, bool isFolder) const;

 private:
  struct Rule {
    std::string glob;  // without the leading and trailing '/'
    bool wholePath;    // matched against the path's last components, else the name
    bool anchored;     // matched against the whole relative path only
    bool crossing;     // "**": wildcards cross '/'
    bool foldersOnly;
  };
  std::vector<Rule> rules_;
};

// The lines of an exclude file: one pattern a line; empty lines and lines
// starting with '#' are skipped, a line's end may be "\r\n".
std::vector<std::string> ExcludePatternLines(std::string_view text);

// Drops from a freshly read list (View::kAsRead and View::kDuplicates only) every record the rules
// leave out, keeping the order of the others, and numbers the records
// again. The list's digests, and those of others (further digest sets kept
// by the records' serials, as another tool's record brings), follow their
// records. Returns how many were dropped. O(records * patterns).
// Raises XListFile when the list has a folder index or other views.
int DropExcludedRecords(ListFile& list, const ExcludeRules& rules, std::span<ListDigests> others = {});
