/*
 * Prints the groups a duplicate search found, either as text, as JSON lines or as NUL-terminated
 * paths, and then its summary. MemberPaths holds each input's folder argument, or --base for a
 * list file, and joins it with a record's relative path. The per-folder index comes from
 * SearchRoots. PrintGroups writes the members of each group with any other names of the same file.
 * PrintGroupCounts writes the summary and then its notes on stderr.
 */
#include "CliDupsGroups.h"

#include <algorithm>

#include "CliOutput.h"
#include "CliProgress.h"
#include "CliText.h"
#include "JsonFormat.h"
#include "JsonLine.h"

namespace {

// An empty folder leaves the relative path as it is; otherwise exactly one slash is added, so "a"
// or "a/" with "b/c" both give "a/b/c".
std::string JoinPath(std::string folder, const std::string& relative) {
  if (folder.empty()) return relative;
  if (folder.back() != '/') folder.push_back('/');
  return folder + relative;
}

std::vector<std::string> PathsOf(const std::vector<const FileData*>& records) {
  std::vector<std::string> paths;
  for (const FileData* record : records) paths.push_back(RecordPath(*record));
  return paths;
}

// open_path is null when no folder is known and size is null when the list lacks sizes.
// same_file_as appears only when the record has other names.
void PrintMemberJson(const std::string& openPath, const FileData& record, size_t group, bool sized, bool verified,
                     const std::vector<const FileData*>& sameFileAs) {
  JsonObject row;
  row.Int("group", static_cast<int64_t>(group)).Name("path", RecordPath(record));
  if (!openPath.empty())
    row.Name("open_path", openPath);
  else
    row.Null("open_path");
  row.Str("mark", MarkForOutput(record.state));
  if (sized)
    row.Int("size", record.size);
  else
    row.Null("size");
  row.Raw("verified", verified ? "true" : "false");
  if (!sameFileAs.empty()) row.Raw("same_file_as", JsonStringArray(PathsOf(sameFileAs)));
  OutLine(row.Text());
}

// The other names of a member that is one file with them.
const std::vector<const FileData*>& NamesOf(const DuplicateResult& result, const FileData* record) {
  // A static empty vector lets a reference be returned for a record that is not in the map.
  static const std::vector<const FileData*> kNone;
  auto same = result.sameFileAs.find(record);
  return same == result.sameFileAs.end() ? kNone : same->second;
}

void PrintMemberText(const FileData& record, const std::vector<const FileData*>& names, const MemberPaths& paths) {
  OutLine("  " + MarkForOutput(record.state) + " " + ForStdout(paths.Shown(record)));
  // Names that are members too have lines of their own.
  for (const FileData* name : names)
    if (name->doubledIndex != record.doubledIndex)
      OutLine(std::string("      ") + Tr(clitext::kSameFile) + ForStdout(paths.Shown(*name)));
}

}  // namespace

// For folders, there is one entry per input argument, in input order. For a list file there is
// only --base, or nothing, in which case Open returns "" and Shown falls back to the record's own
// path.
MemberPaths::MemberPaths(const std::vector<CliInput>& inputs, const SearchRoots& roots,
                         const std::optional<std::string>& base)
    : listFile_(!inputs[0].isFolder), roots_(roots) {
  if (!listFile_) {
    for (const CliInput& input : inputs) folders_.push_back(input.arg);
  } else if (base) {
    folders_.push_back(*base);
  }
}

std::string MemberPaths::Open(const FileData& record) const {
  if (folders_.empty()) return std::string();
  // The root index is clamped to the last folder, so an index past the list cannot read outside
  // it.
  const size_t root = listFile_ ? 0 : std::min(roots_.RootOf(record), folders_.size() - 1);
  return JoinPath(folders_[root], RecordPath(record));
}

std::string MemberPaths::Shown(const FileData& record) const {
  std::string path = Open(record);
  return path.empty() ? RecordPath(record) : path;
}

// Groups are numbered from 1. In text, an unverified group is flagged in its header. In the NUL
// form, the empty record after each group leaves two NULs in a row.
void PrintGroups(const DupsArgs& args, const std::vector<DuplicateGroup>& groups, const DuplicateResult& result,
                 const MemberPaths& paths, bool sized) {
  if (args.form == OutputForm::kJson) OutLine(JsonHeader("dups"));
  for (size_t g = 0; g < groups.size(); ++g) {
    const DuplicateGroup& group = groups[g];
    if (args.form == OutputForm::kText)
      OutLine(Tr(clitext::kGroup) + std::to_string(g + 1) + (group.verified ? "" : Tr(clitext::kUnverifiedGroup)));
    for (const FileData* record : group.members) {
      switch (args.form) {
        case OutputForm::kNullPaths: OutNullTerminated(paths.Shown(*record)); break;
        case OutputForm::kJson:
          PrintMemberJson(paths.Open(*record), *record, g + 1, sized, group.verified, NamesOf(result, record));
          break;
        case OutputForm::kText: PrintMemberText(*record, NamesOf(result, record), paths); break;
      }
    }
    // An empty record ends a group.
    if (args.form == OutputForm::kNullPaths) OutNullTerminated("");
  }
}

// Wasted bytes are given only when the list has sizes; otherwise they are null in JSON and "-" in
// text. The null-paths form writes no summary, but its notes still go to stderr.
void PrintGroupCounts(const DupsArgs& args, int duplicated, const std::vector<DuplicateGroup>& groups,
                      uint32_t validFields) {
  const bool sized = validFields & field::kSize;
  const auto unverified = std::count_if(groups.begin(), groups.end(), [](const auto& g) { return !g.verified; });
  if (args.form == OutputForm::kJson) {
    JsonObject summary;
    summary.Int("duplicated", duplicated).Int("groups", static_cast<int64_t>(groups.size()));
    if (sized)
      summary.Int("wasted_bytes", WastedBytes(groups));
    else
      summary.Null("wasted_bytes");
    summary.Int("unverified_groups", unverified);
    OutLine(JsonObject().Raw("summary", summary.Text()).Text());
  } else if (args.form == OutputForm::kText) {
    OutLine(TrFormat(clitext::kDupsSummary, {std::to_string(duplicated), std::to_string(groups.size()),
                                             sized ? HumanBytes(WastedBytes(groups)) : "-"}));
  }
  const std::string warning = FieldWarning(clitext::kDuplicateWarning, validFields);
  if (!warning.empty()) PrintNote(warning);
  if (unverified > 0)
    PrintNote(TrPluralFormat(clitext::kUnverifiedWarning, static_cast<unsigned long>(unverified),
                             {std::to_string(unverified)}));
}
