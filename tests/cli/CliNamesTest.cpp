// quorvane-cli output of names that are any bytes: exact bytes to pipes,
// escapes on a terminal, lossless JSON, and zero-ended paths for xargs -0.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "CliTestSupport.h"
#include "JsonCheck.h"
#include "TempTree.h"

namespace {

// label names the case in SCOPED_TRACE, bytes is the name on disk, and utf8 says whether those
// bytes are valid UTF-8.
struct Name {
  const char* label;
  std::string bytes;
  bool utf8;
  std::string onTerminal;  // how a terminal shows it
};

const std::vector<Name>& Names() {
  // Built once and shared. The cases cover bytes that are not UTF-8, U+FFFD itself (so the
  // replacement character cannot on its own mark a lossy name), control characters, an escape
  // followed by a backslash that a terminal must show doubled, and Japanese.
  static const std::vector<Name> names = {
      {"byte FF", "\xff", false, "\\xFF"},
      {"byte FE", "\xfe", false, "\\xFE"},
      {"U+FFFD itself", "\xef\xbf\xbd", true, "\xef\xbf\xbd"},
      {"a newline", "new\nline", true, "new\\nline"},
      {"a tab", "tab\there", true, "tab\\there"},
      {"an escape and a backslash", "esc\x1b[31m\\", true, "esc\\x1B[31m\\\\"},
      {"Japanese", "写真.jpg", true, "写真.jpg"},
  };
  return names;
}

// A folder "N" below tree holding one file per name, all of one content.
void MakeNames(const TempTree& tree) {
  // Every file has the same content, so dups reports them all as one group.
  for (const Name& name : Names()) tree.CreateFile("N/" + name.bytes, "same", 1000000000);
}

// "a\0b\0" gives {"a","b"}, and "a\0\0" gives {"a",""}. A last piece without a zero byte fails the
// test but is still returned.
std::vector<std::string> SplitNull(const std::string& out) {
  std::vector<std::string> items;
  for (size_t start = 0; start < out.size();) {
    size_t end = out.find('\0', start);
    EXPECT_NE(end, std::string::npos) << "every path ends with a zero byte";
    if (end == std::string::npos) end = out.size();
    items.push_back(out.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

// The prefix matches paths printed relative to another folder, such as "N/" for dups.
std::set<std::string> AllNames(const std::string& prefix = "") {
  std::set<std::string> names;
  for (const Name& name : Names()) names.insert(prefix + name.bytes);
  return names;
}

bool ValidUtf8(const std::string& text) {
  iconv_t cd = iconv_open("UTF-32LE", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string in = text;
  // Each input byte yields at most one code point, and UTF-32 uses four bytes for each, so four
  // bytes per input byte is enough room.
  std::string out(in.size() * 4 + 4, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  size_t inLeft = in.size(), outLeft = out.size();
  size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  // Valid only if the conversion reported no error and used up all of the input; a converter that
  // cannot be opened also counts as invalid.
  return done != static_cast<size_t>(-1) && inLeft == 0;
}

// base64 decoded by the standard tool.
std::string DecodeBase64(const std::string& text) {
  // The text is wrapped in single quotes; the base64 alphabet contains none.
  std::string command = "printf %s '" + text + "' | base64 -d";
  std::FILE* pipe = popen(command.c_str(), "r");
  std::string bytes;
  char buffer[256];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) bytes.append(buffer, got);
  pclose(pipe);
  return bytes;
}

TEST(CliNames, TextToAPipeHoldsTheExactBytesAndATerminalEscapes) {
  TempTree tree;
  MakeNames(tree);
  CliResult piped = RunCli({"show", tree.Path("N")});
  EXPECT_EQ(piped.status, 0) << piped.err;
  CliProcess::Options terminal;
  terminal.stdoutTerminal = true;
  CliResult shown = RunCli({"show", tree.Path("N")}, terminal);
  EXPECT_EQ(shown.status, 0) << shown.err;
  // If a newline in a name reached the terminal raw, there would be more lines than names.
  EXPECT_EQ(Lines(shown.out).size(), Names().size()) << "no name breaks a terminal's line";
  for (const Name& name : Names()) {
    SCOPED_TRACE(name.label);
    EXPECT_NE(piped.out.find(" " + name.bytes + "\n"), std::string::npos) << piped.out;
    EXPECT_NE(shown.out.find(" " + name.onTerminal + "\n"), std::string::npos) << shown.out;
  }
  EXPECT_EQ(shown.out.find('\xff'), std::string::npos);
  EXPECT_EQ(shown.out.find('\x1b'), std::string::npos);

  // compare and dups print paths the same way.
  tree.CreateDir("empty");
  // Every file of N is missing from the empty folder, so compare reports differences with status
  // 1.
  CliResult compared = RunCli({"compare", tree.Path("N"), tree.Path("empty")});
  EXPECT_EQ(compared.status, 1) << compared.err;
  CliResult dups = RunCli({"dups", tree.Path("N")});
  EXPECT_EQ(dups.status, 0) << dups.err;
  for (const Name& name : Names()) {
    SCOPED_TRACE(name.label);
    EXPECT_NE(compared.out.find(" " + name.bytes + "\n"), std::string::npos) << compared.out;
    EXPECT_NE(dups.out.find(" " + tree.Path("N/" + name.bytes) + "\n"), std::string::npos) << dups.out;
  }
}

// The exact bytes of a name field: its "_bytes" decoded when it has one.
// Only a name that is not UTF-8 gets one, and its text shows what it can.
std::string ExactBytes(const JsonValue& holder, const std::string& field) {
  const JsonValue* bytes = holder.Find(field + "_bytes");
  std::string exact = bytes ? DecodeBase64(bytes->text) : holder[field].text;
  // A "_bytes" field appears exactly when the name is not valid UTF-8.
  EXPECT_EQ(bytes != nullptr, !ValidUtf8(exact)) << field << ": " << exact;
  if (bytes) {
    EXPECT_NE(holder[field].text.find("\xef\xbf\xbd"), std::string::npos) << field;
  }
  return exact;
}

TEST(CliNames, JsonStaysValidUtf8AndKeepsTheBytesOfEveryName) {
  TempTree tree;
  MakeNames(tree);
  struct Case {
    const char* label;
    std::vector<std::string> args;
    std::vector<std::string> keys;  // the fields naming the file ("a.path": path of "a")
  } cases[] = {
      {"show", {"show", "--json", "N"}, {"name"}},
      {"compare", {"compare", "--json", "N", "empty"}, {"path", "a.path"}},
      {"dups", {"dups", "--json", "N/"}, {"path", "open_path"}},
  };
  tree.CreateDir("empty");
  CliProcess::Options inTree;
  inTree.cwd = tree.Root();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    CliResult r = RunCli(c.args, inTree);
    // compare exits with 1 because the sides differ; status 2 would be a failure.
    EXPECT_LE(r.status, 1) << r.err;
    EXPECT_TRUE(ValidUtf8(r.out));
    std::set<std::string> seen[2];
    for (const std::string& line : Lines(r.out)) {
      auto json = JsonReader::Parse(line);
      ASSERT_TRUE(json) << line;
      // Summary and header lines name no file.
      if (json->Find("summary") || IsJsonHeader(*json)) continue;
      for (size_t k = 0; k < c.keys.size(); ++k) {
        const std::string& key = c.keys[k];
        // A key "a.path" reads the field "path" from the object under "a".
        const JsonValue& holder = key.rfind("a.", 0) == 0 ? (*json)["a"] : *json;
        std::string field = key.rfind("a.", 0) == 0 ? key.substr(2) : key;
        std::string exact = ExactBytes(holder, field);
        // For show, the name and extension come in separate fields and are joined to give the
        // whole file name.
        if (field == "name") exact += ExactBytes(holder, "ext");
        seen[k].insert(exact);
      }
    }
    EXPECT_EQ(seen[0], AllNames());
    if (c.keys.size() > 1) {
      EXPECT_EQ(seen[1], AllNames(c.keys[1] == "open_path" ? "N/" : ""));
    }
  }
}

TEST(CliNames, NullEndedPathsFeedXargs) {
  TempTree tree;
  MakeNames(tree);
  tree.CreateFile("N/sub/other.txt", "other");
  tree.CreateDir("empty");
  CliProcess::Options inTree;
  inTree.cwd = tree.Root();

  CliProcess::Options inN;
  inN.cwd = tree.Path("N");
  // Running in N with "." makes each path relative to N.
  CliResult shown = RunCli({"show", "-0", "."}, inN);
  EXPECT_EQ(shown.status, 0) << shown.err;
  std::vector<std::string> paths = SplitNull(shown.out);
  std::set<std::string> expected = AllNames();
  expected.insert("sub/other.txt");
  EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()), expected);
  EXPECT_EQ(paths.size(), expected.size());
  WriteBytes(tree.Path("paths"), shown.out);
  // ls -d succeeds only if every zero-ended path names an existing entry.
  std::string xargs = "cd '" + tree.Path("N") + "' && xargs -0 -a '" + tree.Path("paths") + "' ls -d -- >/dev/null";
  EXPECT_EQ(std::system(xargs.c_str()), 0);

  // dups: the members open from the current folder; an empty path ends a
  // group.
  CliResult dups = RunCli({"dups", "--null", "N"}, inTree);
  EXPECT_EQ(dups.status, 0) << dups.err;
  std::vector<std::string> members = SplitNull(dups.out);
  ASSERT_FALSE(members.empty());
  // The trailing empty path closes the one group.
  EXPECT_EQ(members.back(), "");
  members.pop_back();
  EXPECT_EQ(std::set<std::string>(members.begin(), members.end()), AllNames("N/"));

  // compare: the paths that differ, and nothing else.
  CliResult compared = RunCli({"compare", "-0", "N", "empty"}, inTree);
  EXPECT_EQ(compared.status, 1) << compared.err;
  paths = SplitNull(compared.out);
  EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()), expected);

  // Zero-ended output cannot be combined with JSON; the command is refused with status 2 and
  // writes nothing to stdout.
  CliResult refused = RunCli({"show", "-0", "--json", "N"}, InLocale(kEnglish));
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find("--null and --json cannot be used together"), std::string::npos) << refused.err;
}

}  // namespace
