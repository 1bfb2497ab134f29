// The texts quorvane-cli shows, in English; the catalogs translate them
// (Tr). Where the desktop program words the same situation, the Japanese
// catalog uses its text as it is.
#pragma once

#include "CliLocale.h"

namespace clitext {

// Reading lists and folders (a path is put in front of each).
inline constexpr const char* kNotFound = N_(" does not exist.");
// Texts of this group that open with a space read as a clause continuing the path; those that open
// with a colon set the path apart, as the subject of a note.
inline constexpr const char* kBadFormat = N_(" is not in a list file format.");
inline constexpr const char* kCannotOpen = N_(" cannot be opened.");
inline constexpr const char* kNoRecordsInList = N_(" holds no file records.");
inline constexpr const char* kNoFilesInFolder = N_(" holds no files.");
// show also uses this when the tree index of a loaded list cannot be built, after the list's
// argument.
inline constexpr const char* kUnknownReadError = N_(": an unknown error happened while reading.");
inline constexpr const char* kStopped = N_(": reading stopped.");
// The text itself states the 260-byte limit, so a changed limit means changing this text,
// kNameTooLongSomewhere, kRecordNameTooLong and every translation.
inline constexpr const char* kNameTooLong =
    N_(": folder, name and extension together exceed 260 bytes; the file cannot go into a list.");
inline constexpr const char* kNameTooLongSomewhere =
    N_(" holds a file whose folder, name and extension together exceed 260 bytes.");
// The 255-byte limit is likewise written into the text; kBadListName carries the same number.
inline constexpr const char* kBaseTooLong = N_(": the folder's path is too long (255 bytes at most).");
// Both this and kChangedFile tell the reader the record has no CRC, so such a file cannot take
// part in content matches by CRC.
inline constexpr const char* kUnreadableFile = N_(" could not be read (no CRC).");
inline constexpr const char* kUnlistableFolder =
    N_(": the folder could not be read; its files are missing from the list.");
inline constexpr const char* kChangedFile = N_(": the file changed while it was read (no CRC).");
inline constexpr const char* kSkippedSpecial = N_(": left out (not a regular file).");
inline constexpr const char* kSkippedBrokenLink = N_(": left out (a link that points nowhere).");
inline constexpr const char* kSkippedFolderLink = N_(": left out (links to folders are not followed).");
inline constexpr const char* kSkippedLoop = N_(": left out (the folder appears again below itself).");
// Wraps a reason given as %1 in parentheses, to be appended after one of the texts above.
inline constexpr const char* kReason = N_(" (%1)");
// ReuseList::Start appends this to the --reuse argument when that argument resolves to a folder.
inline constexpr const char* kReuseNeedsList = N_(": --reuse takes a list file, not a folder.");
// ReportReuse picks the plural form by the reused count and fills %1 with that count and %2 with
// the --reuse list as given.
inline constexpr PluralText kReused =
    NP_("%1 CRC taken from %2 (size and time unchanged).", "%1 CRCs taken from %2 (size and time unchanged).");
// A short mark put after a group that kUnverifiedWarning then counts; %1 there is the number of
// such groups and picks the plural form.
inline constexpr const char* kUnverifiedGroup = N_(" (CRC only)");
inline constexpr PluralText kUnverifiedWarning =
    NP_("Warning: %1 group rests on the CRC-16 alone; its files may still differ.",
        "Warning: %1 groups rest on the CRC-16 alone; their files may still differ.");
inline constexpr const char* kNotAFolder = N_(" is not a folder.");
inline constexpr const char* kBaseNeedsList =
    N_(": --base is for a list file; a folder's files are read where they are.");
// Nouns rather than suffixes: they carry no leading space or colon.
inline constexpr const char* kStandardInput = N_("standard input");
inline constexpr const char* kStandardOutput = N_("standard output");
inline constexpr const char* kFormatOnlyForStdout =
    N_("--format applies to -o - only; the extension of a list file chooses its format.");
inline constexpr const char* kDigestNotInStream =
    N_("--digest cannot go with -o -: a list on standard output carries no digest file.");
inline constexpr const char* kStdinTwice = N_("standard input (-) can be read only once.");
inline constexpr const char* kBadListName = N_("--name: the list name must have 1 to 255 bytes.");

// Writing lists.
inline constexpr const char* kExists = N_(" exists already. Add --force to replace it.");
inline constexpr const char* kIsFolder = N_(" is a folder.");
// %1 is a reason text that follows the path inside the parentheses.
inline constexpr const char* kCannotWrite = N_(" cannot be written (%1).");
inline constexpr const char* kSaveFailed = N_(": saving failed");
inline constexpr const char* kNotWrittenStopped = N_(" Stopped; no list file was made.");
inline constexpr const char* kBadExtension = N_(": the extension must be lft (recommended) or lf");
// The two forms differ only around %2, the file count, which should therefore be the number that
// selects the form.
inline constexpr PluralText kSaved = NP_("%1: %2 file, %3. Saved", "%1: %2 files, %3. Saved");

// Comparison and duplicate search.
inline constexpr const char* kFolderNotInList = N_(" is no folder of this list: ");
inline constexpr const char* kIdentical = N_("Identical: ");
// compare: pairs whose paths differ only in letter case (their number).
inline constexpr const char* kCaseOnlyNames = N_("Paths that differ only in letter case: %1");
// Three values fill the line in order: the count of duplicate files, the count of groups, then the
// wasted size.
inline constexpr const char* kDupsSummary = N_("Duplicate files: %1  Groups: %2  Wasted: %3");
inline constexpr const char* kGroup = N_("Group ");
// kOutsideBase, kChangedDuringScan and kNotRegularFile are lowercase phrases without a final
// period, the shape a %1 inside parentheses needs.
inline constexpr const char* kNotVerified = N_(": the bytes could not be compared (%1).");
inline constexpr const char* kOutsideBase = N_("outside the base folder; not opened");
inline constexpr const char* kChangedDuringScan = N_("changed during the scan");
inline constexpr const char* kNotRegularFile = N_("not a regular file");
inline constexpr const char* kVerifyFoldersOnly =
    N_("Warning: --verify reads the files of folders only; the pairs of a list file rest on the CRC-16 alone.");
inline constexpr const char* kSameFile = N_("(same file) ");
// A CRC-16 has 65,536 possible values, which is where the stated one-in-65,536 chance of a false
// match comes from.
inline constexpr const char* kMovesByCrc =
    N_("Note: moves that involve a list file rest on the size and CRC-16 alone (one match in 65,536 can be false).");
inline constexpr const char* kMovesSummary = N_("Moved: %1  Ambiguous: %2");
// kWarnSize, kWarnCrc and kWarnTime are nouns of the shape %1 here and in kDuplicateWarning takes;
// kListSeparator's comma fits between several of them.
inline constexpr const char* kCompareWarning =
    N_("Warning: the lists lack the %1 of some files, so the comparison may not be exact. See the help for more.");
inline constexpr const char* kDuplicateWarning =
    N_("Warning: the list lacks the %1 of some files, so the duplicate search may not be exact. See the help for "
       "more.");
inline constexpr const char* kWarnSize = N_("size");
inline constexpr const char* kWarnCrc = N_("CRC");
inline constexpr const char* kWarnTime = N_("time");
inline constexpr const char* kListSeparator = N_(", ");
inline constexpr const char* kCoarseTimesHint =
    N_("Note: %1 lies on a FAT or exFAT file system, which keeps times in 2-second steps and in local time. "
       "--time-window=2 and --ignore-hour-shifts count such times as equal.");
// The plural form follows the number of pairs; the hint repeats the two options named in
// kCoarseTimesHint.
inline constexpr PluralText kShiftedTimesHint =
    NP_("Note: %1 pair of identical content differs in time by at most 2 seconds or by whole hours. "
        "--time-window=2 and --ignore-hour-shifts count such times as equal.",
        "Note: %1 pairs of identical content differ in time by at most 2 seconds or by whole hours. "
        "--time-window=2 and --ignore-hour-shifts count such times as equal.");

// Acting on duplicates: the plan, each file and the summary.
inline constexpr const char* kPlanKeep = N_("keep");
inline constexpr const char* kPlanDuplicate = N_("duplicate");
inline constexpr const char* kPlanTrash = N_("to trash");
inline constexpr const char* kPlanLink = N_("link");
inline constexpr const char* kPlanDedupe = N_("dedupe");
inline constexpr const char* kPlanRemove = N_("remove");
inline constexpr const char* kPlanSkip = N_("skip");
inline constexpr const char* kDoneTrash = N_("trashed");
inline constexpr const char* kDoneLink = N_("linked");
inline constexpr const char* kDoneDedupe = N_("deduped");
inline constexpr const char* kDoneRemove = N_("removed");
inline constexpr const char* kWouldTrash = N_("would trash");
inline constexpr const char* kWouldLink = N_("would link");
inline constexpr const char* kWouldDedupe = N_("would dedupe");
inline constexpr const char* kWouldRemove = N_("would remove");
inline constexpr const char* kSkipped = N_("skipped");
// %1 is one of the kWhy… phrases below, which are lowercase and end without a period so they fit
// the parentheses.
inline constexpr const char* kGroupNotActed = N_(" (not acted on: %1)");
inline constexpr const char* kWhyUnverified = N_("the bytes were not compared in this run; plan only");
inline constexpr const char* kWhyNoneKept = N_("the keep rules leave no file to keep");
// The plural form follows the count of files left to keep; kWhySeveralKeptAny says the same
// without a number.
inline constexpr PluralText kWhySeveralKept =
    NP_("the keep rules leave %1 file to keep", "the keep rules leave %1 files to keep");
inline constexpr const char* kWhySeveralKeptAny = N_("the keep rules leave several files to keep");
inline constexpr const char* kWhyKeptIsLink = N_("the file to keep is a symbolic link");
inline constexpr const char* kWhyKeptChanged = N_("the kept file is gone or changed since the search");
inline constexpr const char* kWhyChanged = N_("gone, replaced or changed since the search");
inline constexpr const char* kWhyDiffers = N_("its bytes differ from the kept file's now");
inline constexpr const char* kWhySymbolicLink = N_("a symbolic link; links are never followed or acted on");
inline constexpr const char* kWhySameFile = N_("already one file with the kept file or another member");
inline constexpr const char* kWhyOtherFileSystem =
    N_("on another file system than the kept file; hard links and shared extents stay within one");
inline constexpr const char* kWhyNotSupported = N_("the file system does not support this");
inline constexpr const char* kWhyFailed = N_("the system refused");
// %2 is a noun such as kDiffMode, kDiffOwner or kDiffTime; %1 comes first in the sentence.
inline constexpr const char* kLinkDiffers =
    N_("Note: %1 had another %2 than the kept file; the link now has the kept file's.");
inline constexpr const char* kDiffMode = N_("mode");
inline constexpr const char* kDiffOwner = N_("owner");
inline constexpr const char* kDiffTime = N_("modification time");
// The plan's summary: its three counts, each in the plural form of its own
// number, then the bytes to act on.
inline constexpr const char* kPlanSummary = N_("Plan: %1; %2 (%3); %4. Nothing was changed.");
// Each of the three counts has its own plural text, so every count takes the form its own number
// calls for.
inline constexpr PluralText kPlanGroups = NP_("%1 group", "%1 groups");
inline constexpr PluralText kPlanFiles = NP_("%1 file to act on", "%1 files to act on");
inline constexpr PluralText kPlanGroupsNotActed = NP_("%1 group not acted on", "%1 groups not acted on");
inline constexpr const char* kPlanNoAction =
    N_("Act with --trash, --link, --dedupe or --remove --confirm-remove; --dry-run checks without acting.");
inline constexpr const char* kUndoNote =
    N_("Undoing: --trash can be restored from the desktop's trash; --dedupe changes no file's bytes; --link and "
       "--remove cannot be undone.");
// %1 is the count of files and picks the form, %2 the bytes freed, and %3 the number skipped.
inline constexpr PluralText kActionSummary =
    NP_("Done: %1 file, %2 freed; skipped: %3.", "Done: %1 files, %2 freed; skipped: %3.");
inline constexpr PluralText kDryRunSummary =
    NP_("Dry run, nothing changed: %1 file would be done, %2 freed; skipped: %3.",
        "Dry run, nothing changed: %1 files would be done, %2 freed; skipped: %3.");
// The plural form follows %1, the files done; %2 counts those not reached.
inline constexpr PluralText kActionStopped =
    NP_("Stopped: %1 file was done and %2 not reached; the file being handled was finished or left as it was.",
        "Stopped: %1 files were done and %2 not reached; the file being handled was finished or left as it was.");

// Progress on a terminal.
inline constexpr const char* kScanning = N_("Scanning: ");
inline constexpr const char* kReadingCrc = N_("Reading CRCs");
inline constexpr const char* kComparingBytes = N_("Comparing bytes");
// %1 is a remaining time, to be shown after the progress texts above.
inline constexpr const char* kTimeLeft = N_("%1 left");

// Failures of the program itself.
inline constexpr const char* kBugReport = N_("An error happened. Please report the bug.\n");
inline constexpr const char* kException = N_("An exception happened");
inline constexpr const char* kNoMemory = N_("Out of memory.");
inline constexpr const char* kOutputFailed = N_("Standard output could not be written.");

// Command line.
inline constexpr const char* kSeeHelp = N_("Try 'quorvane-cli --help' for more information.");
// %1 is the command name, so the hint points to that command's own help.
inline constexpr const char* kSeeCommandHelp = N_("Try 'quorvane-cli %1 --help' for more information.");
inline constexpr const char* kNoCommand = N_("missing command");
inline constexpr const char* kUnknownCommand = N_("unknown command: %1");
// %1 is the word as typed and %2 the suggested command.
inline constexpr const char* kDidYouMean = N_("unknown command: %1 (did you mean %2?)");
inline constexpr const char* kUnknownOption = N_("unknown option: %1");
// %2 holds the possible option names that the given prefix matches.
inline constexpr const char* kAmbiguousOption = N_("option %1 is ambiguous (possibilities: %2)");
inline constexpr const char* kValueMissing = N_("option %1 needs a value");
inline constexpr const char* kNoValueTaken = N_("option %1 takes no value");
// %1 is the command and %2 the option it refused.
inline constexpr const char* kOptionNotForCommand = N_("%1 does not take %2");
inline constexpr const char* kOperandCount = N_("wrong number of arguments for %1");
inline constexpr const char* kMakeNeedsOutput = N_("make needs the list file to write: -o LIST");
// In this and the other "takes" texts, %1 after the colon is the value that was refused.
inline constexpr const char* kBadKind = N_("--by takes name or content: %1");
inline constexpr const char* kBadSize = N_("--min-size takes a number of bytes: %1");
inline constexpr const char* kNullWithJson = N_("--null and --json cannot be used together");
inline constexpr const char* kBadDigest = N_("--digest takes xxh128 or sha256: %1");
// A digest file beside a list that was not taken (the path comes first).
inline constexpr const char* kDigestStale = N_(": ignored: the list was written after this digest file.");
inline constexpr const char* kDigestCount = N_(": ignored: it does not hold one line per file of the list.");
inline constexpr const char* kDigestNames = N_(": ignored: its files are not those of the list.");
inline constexpr const char* kDigestBadLine = N_(": ignored: a line is not a digest line.");
inline constexpr const char* kDigestUnreadable = N_(": ignored: it cannot be read");
// An exclude file refused (the path comes first).
inline constexpr const char* kPatternLineTooLong = N_(": line %1 is longer than %2 bytes: not a pattern file.");
inline constexpr const char* kPatternFileTooLarge = N_(": holds more than %1 MiB of patterns: not a pattern file.");
inline constexpr const char* kBadTimeWindow = N_("--time-window takes a whole number of seconds: %1");
// The accepted format names are written into the text, so adding a format means editing this text
// and its translations.
inline constexpr const char* kBadFormatName =
    N_("--format takes lft, lf, sha256sum, xxh128sum, mtree, hashdeep or csv: %1");

// Records of other tools (checksum manifests, mtree, hashdeep); "PATH:LINE"
// comes first.
inline constexpr const char* kRecordBadLine = N_(": improperly formatted line; left out.");
// %1 is the byte limit; the PATH:LINE prefix locates the line.
inline constexpr const char* kRecordLongLine = N_(": the line is longer than %1 bytes; left out.");
// %1 is the path as the record gives it.
inline constexpr const char* kRecordOutside = N_(": %1 leads outside the folder (an absolute path or '..'); left out.");
// Every line of the repeated path is dropped, not just the later ones.
inline constexpr const char* kRecordDuplicate = N_(": %1 is listed more than once; none of its lines is taken.");
inline constexpr const char* kRecordNameTooLong =
    N_(": %1: folder, name and extension together exceed 260 bytes; left out.");
// %1 is one side, %2 the digest kind it holds, and %3 the side that lacks that kind.
inline constexpr const char* kRecordNoCommonDigest =
    N_("Note: %1 holds %2 digests, which %3 does not hold; contents are not compared.");
// %2 appears twice, because the kind assumed is the first of the two named; a translation may
// reorder the placeholders but must keep both uses.
inline constexpr const char* kRecordKindUntold =
    N_("Note: no file tells whether the digests of %1 are %2 or %3; they are taken as %2.");
// Writing records of other tools from a list.
inline constexpr const char* kFormatNeedsDigest =
    N_("%1: --format=%2 needs the list's %3 digest file (make the list with --digest=%3).");
// ShowInFormat appends this to the path of each record a record writer skipped, and the exit
// status then becomes unreadable.
inline constexpr const char* kNoDigestLeftOut = N_(": the list holds no digest of this file; left out.");
inline constexpr const char* kFormatWithOther = N_("--format cannot be used with --json, --null or --folder");
// Unlike kFormatNeedsDigest, this fails the whole write rather than leaving single records out.
inline constexpr const char* kFormatNeedsFields =
    N_("%1: --format=%2 needs the size, time and CRC of every file; the list lacks some.");
// compare of two lists whose digests are of different kinds (the kinds' names).
inline constexpr const char* kDigestKindsDiffer =
    N_("The lists hold digests of different kinds (%1 and %2): the CRC alone decides whether contents match.");

inline constexpr const char* kBadMaxSize = N_("--max-size takes a number of bytes: %1");
// The keep rule names are listed in full, and path:PATTERN is the only rule that takes a value.
inline constexpr const char* kBadKeep =
    N_("--keep takes first-root, newest, oldest, shortest-path, first-path or path:PATTERN, separated by "
       "commas: %1");
inline constexpr const char* kBadPlan = N_("--plan takes text, json or sh: %1");
inline constexpr const char* kTwoActions = N_("%1 and %2 cannot be used together");
// The action is refused until both options are given; --trash is offered because the desktop's
// trash can undo it.
inline constexpr const char* kRemoveNeedsConfirm =
    N_("--remove deletes files for good; add --confirm-remove to do so (or use --trash)");
// Without an action there is nothing for a dry run to check.
inline constexpr const char* kDryRunNeedsAction =
    N_("--dry-run needs an action: --trash, --link, --dedupe or --remove");
inline constexpr const char* kNullWithAction = N_("--null cannot be used with --plan or an action");
// With several operands, each must be a folder; a list file can only be searched on its own.
inline constexpr const char* kSeveralNeedFolders =
    N_("several operands must all be folders; a list file is searched alone");

}  // namespace clitext
