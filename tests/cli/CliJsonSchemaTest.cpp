// The --json output of every command, in every kind of line it writes, is
// valid against the JSON Schema shipped in schema/, checked by a real
// validator (python3-jsonschema): a key, a value or a kind of line the
// schema does not describe fails here.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "CliRunner.h"
#include "CliTestSupport.h"
#include "JsonCheck.h"
#include "TempTree.h"

namespace {

constexpr int64_t kTime = 1700000000;

// Folders and lists whose output holds every kind of line and value: every
// comparison status, names that are not UTF-8, moved and ambiguous files,
// hard links, lists that lack fields, groups that rest on the CRC, names
// that differ only in letter case; duplicates to plan and act on under a
// second root (e), one with another mode than the kept file, and a folder
// to remove from (r).
void MakeFixture(const TempTree& tree) {
  tree.CreateFile("a/same.txt", "same", kTime);
  tree.CreateFile("a/size.txt", "12", kTime);
  tree.CreateFile("a/crc.txt", "abc", kTime);
  tree.CreateFile("a/old.txt", "t", kTime);
  tree.CreateFile("a/new.txt", "n", kTime + 7);
  tree.CreateFile("a/bad\xff.txt", "not utf-8", kTime);
  tree.CreateFile("a/old/rep\xffort.txt", "the report", kTime);
  tree.CreateFile("a/p/one.txt", "one content", kTime);
  tree.CreateFile("a/p/two.txt", "one content", kTime);
  tree.CreateFile("b/same.txt", "same", kTime);
  tree.CreateFile("b/size.txt", "123", kTime);
  tree.CreateFile("b/crc.txt", "abd", kTime);
  tree.CreateFile("b/old.txt", "t", kTime + 1);
  tree.CreateFile("b/new.txt", "n", kTime);
  tree.CreateFile("b/new/report.txt", "the report", kTime);
  tree.CreateFile("b/q/three.txt", "one content", kTime);
  tree.CreateFile("b/q/four.txt", "one content", kTime);
  tree.CreateFile("b/sub/only\xfe.txt", "b", kTime);
  tree.CreateFile("d/x.txt", "duplicate", kTime);
  tree.CreateFile("d/y\xff.txt", "duplicate", kTime + 1);
  tree.CreateFile("d/z.txt", "other dup", kTime);
  tree.CreateFile("d/sub/z.txt", "other dup", kTime);
  link(tree.Path("d/x.txt").c_str(), tree.Path("d/hard.txt").c_str());
  // An old list file without CRCs, and one without sizes.
  WriteBytes(tree.Path("nocrc.lf"),
             "|big1|.bin|300|2001/09/09 10:46:40|\r\n"
             "|big2|.bin|300|2001/09/09 10:46:40|\r\n"
             "sub\\|small|.bin|10||\r\n");
  WriteBytes(tree.Path("nosize.lf"), "|x|.bin||2001/09/09 10:46:40|0A1F\r\n|y|.bin||2001/09/09 10:46:40|0A1F\r\n");
  tree.CreateFile("c/Foo.txt", "case", kTime);  // renamed in letter case only
  tree.CreateFile("C/foo.txt", "case", kTime);
  WriteBytes(tree.Path("deep.lf"), "a\\b\\|x|.txt|1||\r\n");  // folder a holds folders only
  tree.CreateFile("e/kept.txt", "duplicate", kTime);
  tree.CreateFile("e/sub/copy\xff.txt", "duplicate", kTime);
  tree.CreateFile("e/mode.txt", "duplicate", kTime);
  chmod(tree.Path("e/mode.txt").c_str(), 0600);
  tree.CreateFile("r/one", "remove one", kTime);
  tree.CreateFile("r/two", "remove one", kTime);
  tree.CreateFile("trash/one", "trash one", kTime);
  tree.CreateFile("trash/two", "trash one", kTime);
  tree.CreateDir("home/.local/share");
}

struct JsonRun {
  std::string name;
  std::vector<std::string> args;
};

TEST(CliJsonSchema, EveryCommandsOutputIsValidAgainstTheSchema) {
  TempTree tree;
  MakeFixture(tree);
  ASSERT_EQ(RunCli({"make", tree.Path("a"), "-o", tree.Path("a.lft")}).status, 0);
  ASSERT_EQ(RunCli({"make", tree.Path("b"), "-o", tree.Path("b.lft")}).status, 0);
  const std::string a = tree.Path("a"), b = tree.Path("b"), d = tree.Path("d"), e = tree.Path("e");
  const ScopedEnv home("HOME", tree.Path("home")), data("XDG_DATA_HOME", tree.Path("home/.local/share"));
  std::vector<JsonRun> runs = {
      {"show-folder", {"show", a, "--json"}},
      {"show-list-without-fields", {"show", tree.Path("nocrc.lf"), "--json"}},
      {"show-folder-option", {"show", tree.Path("a.lft"), "--folder", "p", "--json"}},
      {"show-no-records", {"show", tree.Path("deep.lf"), "--folder", "a", "--json"}},
      {"compare-all", {"compare", a, b, "--all", "--json", "--time-window=2"}},
      {"compare-lists", {"compare", tree.Path("a.lft"), tree.Path("b.lft"), "--json"}},
      {"compare-identical", {"compare", a, a, "--json"}},
      {"compare-missing-fields", {"compare", tree.Path("nocrc.lf"), tree.Path("nosize.lf"), "--json"}},
      {"compare-moves-live", {"compare", a, b, "--moves", "--json"}},
      {"compare-moves-lists", {"compare", tree.Path("a.lft"), tree.Path("b.lft"), "--moves", "--json"}},
      {"compare-verify", {"compare", a, b, "--verify", "--all", "--json"}},
      {"dups-folder", {"dups", d, "--json"}},
      {"dups-hard-links", {"dups", d, "--hard-links", "--json"}},
      {"dups-no-verify", {"dups", d, "--no-verify", "--json"}},
      {"dups-list-without-base", {"dups", tree.Path("a.lft"), "--json"}},
      {"dups-list-with-base", {"dups", tree.Path("a.lft"), "--base", a, "--json"}},
      {"dups-without-crcs", {"dups", tree.Path("nocrc.lf"), "--json"}},
      {"dups-without-sizes", {"dups", tree.Path("nosize.lf"), "--json"}},
      {"dups-none", {"dups", tree.Path("a/old"), "--json"}},
      {"compare-case-rename", {"compare", tree.Path("c"), tree.Path("C"), "--json"}},
      // Plans: without an action, over two roots with another name of a
      // kept file, rules that leave several files to keep, groups that rest
      // on the CRC, sizes a list lacks.
      {"dups-plan", {"dups", d, "--plan=json"}},
      {"dups-plan-two-roots", {"dups", d, e, "--plan=json", "--link", "--hard-links"}},
      {"dups-plan-several-kept", {"dups", d, "--plan=json", "--dedupe", "--keep=oldest"}},
      {"dups-plan-unverified", {"dups", tree.Path("a.lft"), "--plan=json", "--remove"}},
      {"dups-plan-without-sizes", {"dups", tree.Path("nosize.lf"), "--plan=json", "--trash"}},
      // Actions, last: they change the folders.
      {"dups-dry-run", {"dups", d, e, "--link", "--dry-run", "--json", "--hard-links"}},
      {"dups-action-unverified", {"dups", tree.Path("nocrc.lf"), "--trash", "--json"}},
      {"dups-dedupe", {"dups", e, "--dedupe", "--json"}},
      {"dups-link", {"dups", e, "--link", "--json"}},
      {"dups-remove", {"dups", tree.Path("r"), "--remove", "--confirm-remove", "--json"}},
      {"dups-trash", {"dups", tree.Path("trash"), "--trash", "--json"}},
  };
  // A pair whose bytes cannot be compared (verified: false, with a reason).
  tree.CreateDir("u");
  if (MakeUnreadableFile(tree, "u/x.bin")) {
    struct stat st;
    ASSERT_EQ(stat(tree.Path("u/x.bin").c_str(), &st), 0);
    const std::string bytes(static_cast<size_t>(st.st_size), 's');
    tree.CreateFile("t/x.bin", bytes, st.st_mtime);
    tree.CreateFile("old/x.bin", bytes, st.st_mtime);
    ASSERT_EQ(RunCli({"make", tree.Path("old"), "-o", tree.Path("old.lft")}).status, 0);
    runs.push_back(
        {"compare-unverified",
         {"compare", tree.Path("t"), tree.Path("u"), "--reuse", tree.Path("old.lft"), "--verify", "--json"}});
  }
  std::vector<std::string> streams;
  for (const JsonRun& run : runs) {
    SCOPED_TRACE(run.name);
    CliResult r = RunCli(run.args);
    // 4 and 5: an action skipped some files or all of them.
    EXPECT_TRUE(r.status <= 2 || r.status == 4 || r.status == 5) << r.status << r.err;
    // The tests' own reader agrees on the header.
    EXPECT_TRUE(ParseJsonLines(r.out)) << r.out;
    const std::string file = tree.Path(run.name + ".jsonl");
    WriteBytes(file, r.out);
    streams.push_back(file);
  }
  std::string report;
  EXPECT_TRUE(ValidAgainstSchema(streams, &report)) << report;
}

// The schema is strict: a key it does not name, or a mark that disagrees
// with its status, is refused, so the test above would notice either.
TEST(CliJsonSchema, TheSchemaRefusesWhatTheOutputMustNotHold) {
  TempTree tree;
  const std::string header =
      R"({"format": "quorvane-cli", "format_version": 2, "command": "compare", "program_version": "1"})"
      "\n";
  const std::string summary =
      R"({"summary": {"identical": 0, "a": {"same": 0, "newer": 0, "older": 0, "content": 0, "larger": 0, )"
      R"("smaller": 0, "missing": 1}, "b": {"same": 0, "newer": 0, "older": 0, "content": 0, "larger": 0, )"
      R"("smaller": 0, "missing": 0}, "missing_fields": []}})"
      "\n";
  const std::string row =
      R"({"side": "a", "path": "x", "mark": "×", "status": "missing", "a": {"path": "x", "mark": "×", )"
      R"("status": "missing", "size": 1, "mtime": 0, "crc": "0A1F"}, "b": null})"
      "\n";
  // An action on duplicates: its header, one file done, the summary.
  const std::string actionHeader =
      R"({"format": "quorvane-cli", "format_version": 2, "command": "dups", "program_version": "1", )"
      R"("action": "link", "dry_run": false, "undoable": false})"
      "\n";
  const std::string done = R"({"group": 1, "path": "b", "kept": "a", "action": "link", "done": true, "freed": 1})"
                           "\n";
  const std::string actionSummary =
      R"({"summary": {"done": 1, "freed": 1, "skipped": 0, "not_reached": 0, "stopped": false, )"
      R"("skipped_by_reason": {}}})"
      "\n";
  struct Case {
    const char* name;
    std::string stream;
    bool valid;
  } cases[] = {
      {"valid", header + row + summary, true},
      {"no header", row + summary, false},
      {"an earlier version", std::string(header).replace(header.find("2,"), 1, "1") + row + summary, false},
      {"a key the schema lacks",
       header + row.substr(0, row.size() - 2) +
           R"(, "extra": 1})"
           "\n" +
           summary,
       false},
      {"mark and status disagree", header + std::string(row).replace(row.find("missing"), 7, "content") + summary,
       false},
      {"a count under its mark", header + row + std::string(summary).insert(summary.find("\"same\""), "\"×\": 1, "),
       false},
      {"no summary", header + row, false},
      {"valid action", actionHeader + done + actionSummary, true},
      {"a link said to be undoable",
       std::string(actionHeader).replace(actionHeader.find("\"undoable\": false"), 17, "\"undoable\": true") + done +
           actionSummary,
       false},
      {"a file done with a reason",
       actionHeader + done.substr(0, done.size() - 2) +
           R"(, "reason": "changed"})"
           "\n" +
           actionSummary,
       false},
      {"an action's lines under a plain header",
       R"({"format": "quorvane-cli", "format_version": 2, "command": "dups", "program_version": "1"})"
       "\n" +
           done + actionSummary,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = tree.Path("stream.jsonl");
    WriteBytes(file, c.stream);
    EXPECT_EQ(ValidAgainstSchema({file}), c.valid);
  }
}

}  // namespace
