// What dups prints without an action: each group with its members, then
// the counts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "CliCommandArgs.h"
#include "CliInput.h"
#include "DuplicateGroups.h"
#include "SearchRoots.h"

// Where the members of a search are, as the command line named their roots.
class MemberPaths {
 public:
  // roots: the folder operands (inputs) in the order of originals, or a list
  // file and the folder of --base (base, as given).
  MemberPaths(const std::vector<CliInput>& inputs, const SearchRoots& roots, const std::optional<std::string>& base);
  // The path that opens the member from the current directory: the folder
  // it was found below (or --base, for a list file) as given, joined with
  // its relative path; "" for a list file without --base, whose paths stay
  // relative to the list's base folder, which the command line does not name.
  std::string Open(const FileData& record) const;
  // The path a member is printed with: Open, or its path in the list.
  std::string Shown(const FileData& record) const;

 private:
  std::vector<std::string> folders_;  // each root's folder as given; none for a list file without --base
  bool listFile_ = false;
  const SearchRoots& roots_;
};

// Prints every group: its number and its members with their marks (and
// the other names of a member that is one file with them).
void PrintGroups(const DupsArgs& args, const std::vector<DuplicateGroup>& groups, const DuplicateResult& result,
                 const MemberPaths& paths, bool sized);

// Prints the counts (duplicates, groups, wasted bytes unless the list holds
// no sizes), then the warnings: fields the list lacks, groups that rest on
// the CRC alone.
void PrintGroupCounts(const DupsArgs& args, int duplicated, const std::vector<DuplicateGroup>& groups,
                      uint32_t validFields);
