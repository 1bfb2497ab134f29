/*
 * Keeps the help pages of quorvane-cli in one table keyed by command name and returns a page with
 * its mark placeholders filled in. CliHelpText walks the table for the page whose command equals
 * its argument, then hands that page's text and the eight mark texts to TrFormat. The marks
 * therefore appear in every page exactly as MarkText renders them. The general overview sits under
 * the empty command name, and a name with no page yields an empty string.
 */
#include "CliHelp.h"

#include "CliLocale.h"
#include "FileData.h"

namespace {

// One help page: the command name that selects it and the text printed for it. The table holds six
// of them, the overview and one for each command except help.
struct HelpPage {
  // Compared exactly with the argument of CliHelpText. The overview page has "", so an empty
  // argument selects the overview; "help" has no entry of its own here.
  const char* command;
  // The page text as written in the table, before TrFormat. It may contain %1 to %8 for the marks:
  // compare uses %1 to %7, dups uses %1 and %8, and make, show and convert use none.
  const char* text;
};

// Every line fits 80 columns, also in translations. %1 to %8 stand for the
// marks, which are the same in every language.
const HelpPage kPages[] = {
    {"", N_("Usage: quorvane-cli COMMAND [OPTION]... ARGUMENT...\n"
            "Compares folder trees by file content: lists every file with its size, time\n"
            "and CRC-16, compares lists and folders, and finds duplicate files.\n"
            "\n"
            "Commands:\n"
            "  make FOLDER -o LIST   list a folder and save the list (.lft or .lf)\n"
            "  compare A B           compare two lists or folders\n"
            "  dups LIST|FOLDER      find duplicate files\n"
            "  show LIST|FOLDER      print the records of a list\n"
            "  convert IN OUT        save a list in the format of OUT's extension\n"
            "  help [COMMAND]        show the help of a command\n"
            "\n"
            "Options of every command:\n"
            "  -q, --quiet           no progress bar on the terminal\n"
            "  -h, --help            show the help of the command\n"
            "      --version         show the version\n"
            "\n"
            "Exit status: 0 success (compare: all identical); 1 compare: some file\n"
            "differs or is missing; 2 trouble (compare: also unreadable files or folders);\n"
            "3 done, but some files or folders could not be read; 130 or 143 stopped by\n"
            "SIGINT or SIGTERM.\n"
            "\n"
            "'quorvane-cli COMMAND --help' shows a command's options; 'man quorvane-cli'\n"
            "explains the marks, the JSON output and the exit statuses.")},
    {"make", N_("Usage: quorvane-cli make FOLDER -o LIST [OPTION]...\n"
                "Lists every file below FOLDER with its size, time and CRC-16 and saves the\n"
                "list. The extension of LIST chooses the format: .lft list table\n"
                "(recommended), .lf old list file.\n"
                "\n"
                "  -o, --output=LIST       the list file to write\n"
                "      --name=NAME         list name (default: the last name of FOLDER)\n"
                "  -f, --force             replace an existing LIST; without it nothing is\n"
                "                          overwritten\n"
                "      --reuse=OLD         take the CRC from the list OLD for every file whose\n"
                "                          path, size and time are unchanged; read the others.\n"
                "                          A reused CRC does not notice content that changed\n"
                "                          while size and time stayed the same\n"
                "  -x, --one-file-system   stay on the file system of FOLDER\n"
                "      --exclude=PATTERN   leave out files and folders whose relative path\n"
                "                          matches the shell pattern (repeatable)\n"
                "  -q, --quiet             no progress bar\n"
                "\n"
                "Files and folders that cannot be read, and entries left out on purpose, are\n"
                "named on standard error; the list is saved and the exit status is 3.\n"
                "Stopped by Ctrl-C (SIGINT) or SIGTERM, also while saving, the command\n"
                "leaves an existing LIST as it was and no temporary file (exit 130 or 143).")},
    {"compare", N_("Usage: quorvane-cli compare A B [OPTION]...\n"
                   "Compares A with B; each is a list file or a folder (a folder is listed on the\n"
                   "spot). Prints one line per path that differs: A's mark, B's mark (- where\n"
                   "that side has no such file) and the path; then the number of identical files\n"
                   "and each side's count per mark.\n"
                   "Marks: %1 identical, %2 missing on the other side, %3 smaller, %4 larger,\n"
                   "%5 same size but other content, %6 same content but older, %7 ... newer.\n"
                   "\n"
                   "      --from-a=FOLDER     compare only below this folder of A ...\n"
                   "      --from-b=FOLDER     ... with this folder of B (A/sub/x meets B/other/x)\n"
                   "      --all               print identical files too\n"
                   "      --json              one JSON object per line\n"
                   "      --verify            compare the bytes of live pairs marked %1, %6 or %7;\n"
                   "                          a pair whose bytes differ is marked %5, a pair\n"
                   "                          whose bytes cannot be read is named (exit 2)\n"
                   "      --moves             also report files marked %2 on both sides with the\n"
                   "                          same size and content as moved (A-PATH -> B-PATH)\n"
                   "                          or, where names cannot pair them, ambiguous (?);\n"
                   "                          their marks stay %2 and the exit status 1\n"
                   "      --reuse=LIST        as make --reuse, for a side that is a folder\n"
                   "  -x, --one-file-system   stay on the file system of each folder\n"
                   "      --exclude=PATTERN   leave out matching relative paths (repeatable)\n"
                   "  -q, --quiet             no progress bar\n"
                   "\n"
                   "Exit status: 0 all identical, 1 some file differs or is missing, 2 trouble,\n"
                   "also when files or folders could not be read (named on standard error).")},
    {"dups", N_("Usage: quorvane-cli dups LIST|FOLDER [OPTION]...\n"
                "Finds duplicate files and prints each group with its number and its marked\n"
                "members, then the number of duplicates, of groups and the bytes they waste.\n"
                "Marks: %1 a duplicate with the same time exists, %8 duplicates exist but all\n"
                "times differ.\n"
                "\n"
                "      --by=name|content   name: name, extension, size and CRC; content: size\n"
                "                          and CRC (default)\n"
                "      --json              one JSON object per line\n"
                "      --no-verify         on a folder, trust the CRC-16 alone and read no file\n"
                "                          twice (faster; one match in 65,536 can be false)\n"
                "      --include-empty     on a folder, count empty files too\n"
                "      --min-size=N        on a folder, only files of N bytes or more\n"
                "                          (suffixes K, M, G)\n"
                "      --base=FOLDER       on a list file, compare the bytes of the members\n"
                "                          found below FOLDER (never outside it)\n"
                "  -x, --one-file-system   stay on the file system of FOLDER\n"
                "      --exclude=PATTERN   leave out matching relative paths (repeatable)\n"
                "  -q, --quiet             no progress bar\n"
                "\n"
                "On a folder every group holds byte-identical files. A list file's groups rest\n"
                "on the CRC-16 alone unless --base names the folder its paths are read below:\n"
                "groups found there unchanged are verified, and the output says which.\n"
                "Files that cannot be read are named on standard error.\n"
                "Exit status: 0 done, 2 trouble, 3 some files could not be read.")},
    {"show", N_("Usage: quorvane-cli show LIST|FOLDER [OPTION]...\n"
                "Prints the records in list order: time, size, CRC, mark, group and path.\n"
                "A FOLDER is listed on the spot.\n"
                "\n"
                "      --folder=FOLDER     only the files directly in FOLDER (relative to the\n"
                "                          list's folder), in folder order\n"
                "      --json              one JSON object per line\n"
                "  -q, --quiet             no progress bar\n"
                "\n"
                "Exit status: 0 done, 2 trouble, 3 some files could not be read.")},
    {"convert", N_("Usage: quorvane-cli convert IN OUT [OPTION]...\n"
                   "Saves the list IN (or a list of the folder IN) in the format of OUT's\n"
                   "extension: .lft list table, .lf old list file.\n"
                   "\n"
                   "  -f, --force             replace an existing OUT\n"
                   "  -q, --quiet             no progress bar\n"
                   "\n"
                   "Stopped by Ctrl-C (SIGINT) or SIGTERM, also while saving, the command\n"
                   "leaves an existing OUT as it was and no temporary file (exit 130 or 143).\n"
                   "Exit status: 0 done, 2 nothing written, 3 some files could not be read.")},
};

}  // namespace

// Finds the page for command by a linear search of kPages and formats it. The first page whose
// command matches is used, so each command name must appear only once in the table.
std::string CliHelpText(const std::string& command) {
  for (const auto& page : kPages) {
    // A plain, case-sensitive string comparison, so "Make", "dups " or "dup" match no page and the
    // search falls through to the empty result.
    if (command != page.command) continue;
    // The order of this list fixes which mark each placeholder receives: %1 is kSame, %2 kMissing,
    // %3 kSmaller, %4 kLarger, %5 kCrcDiff, %6 kOlder, %7 kNewer and %8 kTimeDiff. For example,
    // the dups page's "%8 duplicates exist but all times differ" prints MarkText(mark::kTimeDiff).
    // Reordering this list, or the marks named in the texts, would give the pages the wrong marks.
    return TrFormat(page.text, {MarkText(mark::kSame), MarkText(mark::kMissing), MarkText(mark::kSmaller),
                                MarkText(mark::kLarger), MarkText(mark::kCrcDiff), MarkText(mark::kOlder),
                                MarkText(mark::kNewer), MarkText(mark::kTimeDiff)});
  }
  // An unknown command name gives an empty string rather than the overview. Whether that counts as
  // an error is left to the caller.
  return "";
}
