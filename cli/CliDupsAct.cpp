/*
 * Turns a duplicate plan into output: the plan itself as text, as JSON lines or as a POSIX shell
 * script, or the action carried out, with each member's result written the moment it arrives.
 * Member 0 of each group is the file that is kept, so every loop treats index 0 apart. The reason
 * keys, the reason texts and the verbs are shared by the plan printers and the action printers.
 * RunDuplicateAction makes an ActionRecord before any output, so whatever stdout buffers goes
 * first. It then runs ActOnDuplicates with a stop callback and a per-result callback, tallies skip
 * reasons for the summary, and picks the exit status from the summary.
 */
#include "CliDupsAct.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CliExit.h"
#include "CliOutput.h"
#include "CliProgress.h"
#include "CliText.h"
#include "DuplicateActions.h"
#include "JsonFormat.h"
#include "JsonLine.h"

namespace {

// What the plan's text calls the action on a member.
const char* PlanVerb(const std::optional<DuplicateAction>& action) {
  // With no action, a plan only names each member as a duplicate.
  if (!action) return clitext::kPlanDuplicate;
  switch (*action) {
    case DuplicateAction::kTrash: return clitext::kPlanTrash;
    case DuplicateAction::kLink: return clitext::kPlanLink;
    case DuplicateAction::kDedupe: return clitext::kPlanDedupe;
    case DuplicateAction::kRemove: return clitext::kPlanRemove;
  }
  // Reached only for a value none of the cases names, as the switch has no default.
  return clitext::kPlanDuplicate;
}

// A dry run gets the "would" wording, so its record never claims a change on disk; a value outside
// the cases falls back to the skipped word.
const char* DoneVerb(DuplicateAction action, bool dryRun) {
  switch (action) {
    case DuplicateAction::kTrash: return dryRun ? clitext::kWouldTrash : clitext::kDoneTrash;
    case DuplicateAction::kLink: return dryRun ? clitext::kWouldLink : clitext::kDoneLink;
    case DuplicateAction::kDedupe: return dryRun ? clitext::kWouldDedupe : clitext::kDoneDedupe;
    case DuplicateAction::kRemove: return dryRun ? clitext::kWouldRemove : clitext::kDoneRemove;
  }
  return clitext::kSkipped;
}

// The reason's key for scripts, and its words for people.
const char* ReasonKey(SkipReason reason) {
  switch (reason) {
    case SkipReason::kNone: return "";
    case SkipReason::kUnverified: return "unverified";
    case SkipReason::kNoneKept: return "no_file_kept";
    case SkipReason::kSeveralKept: return "several_kept";
    case SkipReason::kKeptIsLink: return "kept_is_link";
    case SkipReason::kKeptChanged: return "kept_changed";
    case SkipReason::kChanged: return "changed";
    case SkipReason::kDiffers: return "differs";
    case SkipReason::kSymbolicLink: return "symbolic_link";
    case SkipReason::kSameFile: return "same_file";
    case SkipReason::kOtherFileSystem: return "other_file_system";
    case SkipReason::kNotSupported: return "not_supported";
    case SkipReason::kFailed: return "failed";
  }
  // A value outside the cases is reported as a failure rather than left blank.
  return "failed";
}

// candidates only affects kSeveralKept. For 3 it picks the plural form for 3 and fills in "3". The
// default 0, or 1, gives the general wording that names no count.
std::string ReasonText(SkipReason reason, size_t candidates = 0) {
  switch (reason) {
    case SkipReason::kNone: return "";
    case SkipReason::kUnverified: return Tr(clitext::kWhyUnverified);
    case SkipReason::kNoneKept: return Tr(clitext::kWhyNoneKept);
    case SkipReason::kSeveralKept:
      return candidates > 1 ? TrPluralFormat(clitext::kWhySeveralKept, candidates, {std::to_string(candidates)})
                            : Tr(clitext::kWhySeveralKeptAny);
    case SkipReason::kKeptIsLink: return Tr(clitext::kWhyKeptIsLink);
    case SkipReason::kKeptChanged: return Tr(clitext::kWhyKeptChanged);
    case SkipReason::kChanged: return Tr(clitext::kWhyChanged);
    case SkipReason::kDiffers: return Tr(clitext::kWhyDiffers);
    case SkipReason::kSymbolicLink: return Tr(clitext::kWhySymbolicLink);
    case SkipReason::kSameFile: return Tr(clitext::kWhySameFile);
    case SkipReason::kOtherFileSystem: return Tr(clitext::kWhyOtherFileSystem);
    case SkipReason::kNotSupported: return Tr(clitext::kWhyNotSupported);
    case SkipReason::kFailed: return Tr(clitext::kWhyFailed);
  }
  return "";
}

// A word for a POSIX shell: single quotes hold every byte but the quote.
std::string ShellQuote(const std::string& text) {
  // Inside single quotes only the quote itself needs care. Each one closes the quote, adds an
  // escaped quote, and reopens it, so it's becomes 'it'\''s'.
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A count in the plural form of its number ("1 group", "2 groups").
std::string Counted(const PluralText& text, int64_t n) {
  // The same number picks the plural form and is written into the text.
  return TrPluralFormat(text, static_cast<unsigned long>(n), {std::to_string(n)});
}

// groups counts every plan group and notActed the groups whose verdict is not kAct. files and
// bytes cover only the members an action would touch.
struct PlanCounts {
  int64_t groups = 0, files = 0, bytes = 0, notActed = 0;
};

PlanCounts CountPlan(const DuplicatePlan& plan) {
  PlanCounts counts;
  counts.groups = static_cast<int64_t>(plan.groups.size());
  for (const PlanGroup& group : plan.groups) {
    if (group.verdict != GroupVerdict::kAct) {
      ++counts.notActed;
      continue;
    }
    // Starts at 1 to leave out the kept member. For a group of sizes 100, 100, 100 where member 2
    // has a reason, files grows by 1 and bytes by 100.
    for (size_t i = 1; i < group.members.size(); ++i) {
      if (ReasonOfMember(group.members[i]) != SkipReason::kNone) continue;
      ++counts.files;
      counts.bytes += group.members[i].record->size;
    }
  }
  return counts;
}

// Each member line carries a verb. It is "-" for every member of a group not acted on, keep for
// member 0, skip for a member with its own reason, and otherwise the action's plan verb. A summary
// from CountPlan and the notes follow.
void PrintTextPlan(const DuplicatePlan& plan, const DupsArgs& args, const MemberPaths& paths) {
  for (const PlanGroup& group : plan.groups) {
    SkipReason why = ReasonOfVerdict(group.verdict);
    std::string head = Tr(clitext::kGroup) + std::to_string(group.number);
    if (why != SkipReason::kNone) head += TrFormat(clitext::kGroupNotActed, {ReasonText(why, group.candidates)});
    OutLine(head);
    for (size_t i = 0; i < group.members.size(); ++i) {
      const PlanMember& m = group.members[i];
      std::string verb = why != SkipReason::kNone                 ? "-"
                         : i == 0                                 ? Tr(clitext::kPlanKeep)
                         : ReasonOfMember(m) != SkipReason::kNone ? Tr(clitext::kPlanSkip)
                                                                  : Tr(PlanVerb(args.action));
      std::string line = "  " + verb + "  " + ForStdout(paths.Shown(*m.record));
      // Only a skipped member of an acted-on group gets its reason on its own line; a group not
      // acted on already shows its reason in the header.
      if (why == SkipReason::kNone && i > 0 && ReasonOfMember(m) != SkipReason::kNone)
        line += ": " + ReasonText(ReasonOfMember(m));
      OutLine(line);
    }
  }
  PlanCounts counts = CountPlan(plan);
  OutLine(TrFormat(clitext::kPlanSummary,
                   {Counted(clitext::kPlanGroups, counts.groups), Counted(clitext::kPlanFiles, counts.files),
                    HumanBytes(counts.bytes), Counted(clitext::kPlanGroupsNotActed, counts.notActed)}));
  if (!args.action) OutLine(Tr(clitext::kPlanNoAction));
  OutLine(Tr(clitext::kUndoNote));
}

// Writes a header line with plan true and the action name and whether it can be undone (or a null
// action). Then comes one line per group with its members as an array, and a summary line last.
void PrintJsonPlan(const DuplicatePlan& plan, const DupsArgs& args, const MemberPaths& paths) {
  JsonObject head = JsonHeaderObject("dups");
  head.Raw("plan", "true");
  if (args.action) {
    head.Str("action", ActionName(*args.action)).Raw("undoable", ActionCanBeUndone(*args.action) ? "true" : "false");
  } else {
    head.Null("action");
  }
  OutLine(head.Text());
  for (const PlanGroup& group : plan.groups) {
    SkipReason why = ReasonOfVerdict(group.verdict);
    std::string members;
    for (size_t i = 0; i < group.members.size(); ++i) {
      const PlanMember& m = group.members[i];
      // The group's reason overrides the member's own. The reason field is still written only for
      // members after the first, so the kept member's line has none and the group line carries it.
      SkipReason own = why != SkipReason::kNone ? why : ReasonOfMember(m);
      JsonObject member;
      member.Name("path", paths.Shown(*m.record)).Int("root", static_cast<int64_t>(m.root));
      // A list that lacks the size says so, as every other line does.
      if (m.record->validFields & field::kSize)
        member.Int("size", m.record->size);
      else
        member.Null("size");
      member.Str("role", why != SkipReason::kNone   ? "none"
                         : i == 0                   ? "keep"
                         : own != SkipReason::kNone ? "skip"
                                                    : "act");
      if (i > 0 && own != SkipReason::kNone) member.Str("reason", ReasonKey(own));
      // Member objects are joined by commas here and wrapped in brackets as raw JSON below.
      members += (members.empty() ? "" : ",") + member.Text();
    }
    JsonObject line;
    line.Int("group", group.number).Raw("acted_on", why == SkipReason::kNone ? "true" : "false");
    if (why != SkipReason::kNone) line.Str("reason", ReasonKey(why));
    line.Raw("members", "[" + members + "]");
    OutLine(line.Text());
  }
  PlanCounts counts = CountPlan(plan);
  JsonObject summary;
  summary.Int("groups", counts.groups).Int("files", counts.files).Int("bytes", counts.bytes);
  summary.Int("groups_not_acted_on", counts.notActed);
  OutLine(JsonObject().Raw("summary", summary.Text()).Text());
}

// The body of the script's function for one duplicate ($1 kept, $2 the
// duplicate), after the checks every line makes.
const char* ShellAction(const std::optional<DuplicateAction>& action) {
  if (!action) return "  printf 'duplicate of %s: %s\\n' \"$1\" \"$2\"";
  switch (*action) {
    case DuplicateAction::kTrash: return "  gio trash -- \"$2\"";
    case DuplicateAction::kLink:
      return "  tmp=\"$2.quorvane-link.$$\"\n  ln -- \"$1\" \"$tmp\" && mv -f -- \"$tmp\" \"$2\" || rm -f -- \"$tmp\"";
    case DuplicateAction::kDedupe:
      return "  printf 'no standard tool shares extents; use quorvane-cli dups --dedupe: %s\\n' \"$2\" >&2";
    case DuplicateAction::kRemove: return "  rm -f -- \"$2\"";
  }
  return "  :";
}

// keep and skip are no-op functions, so their lines document the plan yet still run. dup checks
// again, when the script runs, that both files are regular files, not symbolic links, and that cmp
// finds the same bytes. Otherwise it reports the file as skipped and acts on nothing. set -u stops
// the script on an unset variable.
void PrintShellPlan(const DuplicatePlan& plan, const std::optional<DuplicateAction>& action) {
  OutLine("#!/bin/sh");
  OutLine("# Duplicates found by quorvane-cli dups, byte by byte. Read and edit this script, then run it with sh.");
  OutLine("# keep names the file that stays; dup acts on a duplicate of it, only while both are regular files");
  OutLine("# (no symbolic links) and hold the same bytes. skip lists files not acted on, with the reason.");
  OutLine("set -u");
  OutLine("keep() { :; }");
  OutLine("skip() { :; }");
  OutLine("dup() {");
  OutLine(
      "  if [ -L \"$1\" ] || [ -L \"$2\" ] || [ ! -f \"$1\" ] || [ ! -f \"$2\" ] || ! cmp -s -- \"$1\" \"$2\"; then");
  OutLine("    printf 'skipped (changed): %s\\n' \"$2\" >&2");
  OutLine("    return 0");
  OutLine("  fi");
  OutLine(ShellAction(action));
  OutLine("}");
  for (const PlanGroup& group : plan.groups) {
    SkipReason why = ReasonOfVerdict(group.verdict);
    OutLine("");
    OutLine("# group " + std::to_string(group.number) +
            (why != SkipReason::kNone ? std::string(": ") + ReasonKey(why) : ""));
    // The kept path is quoted once per group and reused on every dup line.
    std::string kept = ShellQuote(MemberPath(plan, group.members[0]));
    for (size_t i = 0; i < group.members.size(); ++i) {
      std::string path = ShellQuote(MemberPath(plan, group.members[i]));
      SkipReason own = why != SkipReason::kNone ? why : ReasonOfMember(group.members[i]);
      // In a group not acted on, member 0 is written as a skip line with the group's reason too.
      if (why == SkipReason::kNone && i == 0)
        OutLine("keep " + path);
      else if (own != SkipReason::kNone)
        OutLine(std::string("skip ") + ReasonKey(own) + " " + path);
      else
        OutLine("dup " + kept + " " + path);
    }
  }
}

// Standard output of an action: the record of what it changed on disk.
// Each line goes out whole before the next file is acted on. A stop
// request that interrupts a write (the reader has not read yet) ends the
// action after the file at hand, never the record of what was done, which
// buffered output would lose; a second signal still ends the program at
// once.
class ActionRecord {
 public:
  // What the standard output holds already goes first.
  ActionRecord() { std::fflush(stdout); }

  // Bypasses stdio and loops over partial writes, retrying when a signal interrupts with EINTR, so
  // a whole line always goes out. Any other error sets failed_, and every later line is dropped.
  void Line(std::string line) {
    if (failed_) return;
    line.push_back('\n');
    for (size_t at = 0; at < line.size();) {
      const ssize_t wrote = write(STDOUT_FILENO, line.data() + at, line.size() - at);
      if (wrote >= 0) {
        at += static_cast<size_t>(wrote);
      } else if (errno != EINTR) {
        failed_ = true;
        return;
      }
    }
  }
  bool Failed() const { return failed_; }

 private:
  // Once set it stays set; the stop callback reads it, so the action ends when the record can no
  // longer be written.
  bool failed_ = false;
};

// Joins the translated words for the set bits in the fixed order mode, owner, time. Mode plus time
// gives the mode word, the list separator, then the time word.
std::string DiffersText(uint8_t bits) {
  std::string text;
  auto add = [&text](const char* word) {
    text += std::string(text.empty() ? "" : Tr(clitext::kListSeparator)) + Tr(word);
  };
  if (bits & differs::kMode) add(clitext::kDiffMode);
  if (bits & differs::kOwner) add(clitext::kDiffOwner);
  if (bits & differs::kTime) add(clitext::kDiffTime);
  return text;
}

// A done result carries freed, any other result its reason key. errno, detail and differed appear
// only when set, and differed uses the fixed keys mode, owner and mtime.
void PrintResultJson(ActionRecord& record, const DuplicatePlan& plan, DuplicateAction action, const MemberPaths& paths,
                     const MemberResult& r) {
  const PlanGroup& group = plan.groups[r.group];
  JsonObject line;
  line.Int("group", group.number).Name("path", paths.Shown(*group.members[r.member].record));
  line.Name("kept", paths.Shown(*group.members[0].record));
  line.Str("action", ActionName(action)).Raw("done", r.done ? "true" : "false");
  if (r.done)
    line.Int("freed", r.freed);
  else
    line.Str("reason", ReasonKey(r.reason));
  if (r.error != 0) line.Int("errno", r.error);
  if (!r.detail.empty()) line.Str("detail", r.detail);
  if (r.differs != 0) {
    std::vector<std::string> words;
    if (r.differs & differs::kMode) words.emplace_back("mode");
    if (r.differs & differs::kOwner) words.emplace_back("owner");
    if (r.differs & differs::kTime) words.emplace_back("mtime");
    line.Raw("differed", JsonStringArray(words));
  }
  record.Line(line.Text());
}

// A done file goes to the record on stdout, while a note about differing attributes goes to
// stderr. For a skip, the detail in parentheses is preferred over the system text of errno.
void PrintResultText(ActionRecord& record, const DuplicatePlan& plan, DuplicateAction action, bool dryRun,
                     const MemberPaths& paths, const MemberResult& r) {
  const PlanGroup& group = plan.groups[r.group];
  std::string path = paths.Shown(*group.members[r.member].record);
  if (r.done) {
    record.Line(std::string(Tr(DoneVerb(action, dryRun))) + ": " + ForStdout(path));
    if (r.differs != 0) PrintNote(TrFormat(clitext::kLinkDiffers, {ForStderr(path), DiffersText(r.differs)}));
    return;
  }
  std::string why = ReasonText(r.reason, group.candidates);
  if (!r.detail.empty())
    why += " (" + r.detail + ")";
  else if (r.error != 0)
    why += SystemReason(r.error);
  record.Line(std::string(Tr(clitext::kSkipped)) + ": " + ForStdout(path) + ": " + why);
}

}  // namespace

// kNone prints the text form as well.
void PrintDuplicatePlan(const DuplicatePlan& plan, const DupsArgs& args, const MemberPaths& paths) {
  switch (args.plan) {
    case PlanForm::kJson: PrintJsonPlan(plan, args, paths); break;
    case PlanForm::kSh: PrintShellPlan(plan, args.action); break;
    case PlanForm::kText:
    case PlanForm::kNone: PrintTextPlan(plan, args, paths); break;
  }
}

namespace {

// Goes through the record, so it is written with write before any result line.
void PrintActionHead(ActionRecord& record, DuplicateAction action, bool dryRun) {
  JsonObject head = JsonHeaderObject("dups");
  head.Str("action", ActionName(action)).Raw("dry_run", dryRun ? "true" : "false");
  head.Raw("undoable", ActionCanBeUndone(action) ? "true" : "false");
  record.Line(head.Text());
}

// The JSON summary lists skips per reason; std::map writes them in the enum's order. The text
// summary takes its plural form from the done count. The undo note is left out on a dry run, which
// changed nothing.
void PrintActionSummary(ActionRecord& record, const ActionSummary& summary,
                        const std::map<SkipReason, int64_t>& reasons, OutputForm form, bool dryRun) {
  if (form == OutputForm::kJson) {
    JsonObject s;
    s.Int("done", summary.done).Int("freed", summary.freed).Int("skipped", summary.skipped);
    s.Int("not_reached", summary.notReached).Raw("stopped", summary.stopped ? "true" : "false");
    JsonObject byReason;
    for (const auto& [reason, count] : reasons) byReason.Int(ReasonKey(reason), count);
    s.Raw("skipped_by_reason", byReason.Text());
    record.Line(JsonObject().Raw("summary", s.Text()).Text());
    return;
  }
  const PluralText& pattern = dryRun ? clitext::kDryRunSummary : clitext::kActionSummary;
  record.Line(
      TrPluralFormat(pattern, static_cast<unsigned long>(summary.done),
                     {std::to_string(summary.done), HumanBytes(summary.freed), std::to_string(summary.skipped)}));
  if (!dryRun) record.Line(Tr(clitext::kUndoNote));
}

}  // namespace

// args.action is dereferenced at once, so callers must reach this only with an action set.
int RunDuplicateAction(const DuplicatePlan& plan, const DupsArgs& args, const MemberPaths& paths) {
  const DuplicateAction action = *args.action;
  const bool json = args.form == OutputForm::kJson;
  ActionRecord record;
  if (json) PrintActionHead(record, action, args.dryRun);
  ActionCalls calls;
  // Nothing more is done that the record could not tell.
  calls.stop = [&record] { return cliprogress::StopRequested() || record.Failed(); };
  std::map<SkipReason, int64_t> reasons;
  // Only results not done are tallied, by reason, for skipped_by_reason in the summary.
  calls.done = [&](const MemberResult& r) {
    if (!r.done) ++reasons[r.reason];
    if (json)
      PrintResultJson(record, plan, action, paths, r);
    else
      PrintResultText(record, plan, action, args.dryRun, paths, r);
  };
  // Results come back through calls.done while this runs, so each line is written before the next
  // file is handled.
  const ActionSummary summary = ActOnDuplicates(plan, action, args.dryRun, calls);
  PrintActionSummary(record, summary, reasons, args.form, args.dryRun);
  // Checked before the stop: a failed write also makes calls.stop return true, and it must end as
  // an error, not as a stop.
  if (record.Failed()) {
    PrintError(Tr(clitext::kOutputFailed));
    return cliexit::kError;
  }
  if (summary.stopped) {
    PrintNote(TrPluralFormat(clitext::kActionStopped, static_cast<unsigned long>(summary.done),
                             {std::to_string(summary.done), std::to_string(summary.notReached)}));
    return StoppedExitStatus();
  }
  // No skips gives 0 even when nothing was done. With skips, some done gives kSomeSkipped and none
  // done gives kNothingDone.
  if (summary.skipped == 0) return cliexit::kOk;
  return summary.done > 0 ? cliexit::kSomeSkipped : cliexit::kNothingDone;
}
