/*
 * Reads mtree(5)-style specifications into records and converts names to and from their
 * backslash-escaped form. ReadMtreeFile takes logical lines from NextLogical and splits them with
 * Words. It keeps /set defaults and a stack of folders opened by dir entries and closed by '..'.
 * Only regular-file entries become records, read by MakeEntry; each rejected line goes to
 * builder.Issue with its first line number.
 */
#include "MtreeFile.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

// The keywords of mtree(5); others are not mtree keywords.
constexpr std::string_view kKeywords[] = {
    "cksum",  "device",       "flags",           "gid",          "gname",      "ignore",   "inode",
    "link",   "md5",          "md5digest",       "mode",         "nlink",      "nochange", "optional",
    "rmd160", "rmd160digest", "ripemd160digest", "sha1",         "sha1digest", "sha256",   "sha256digest",
    "sha384", "sha384digest", "sha512",          "sha512digest", "size",       "tags",     "time",
    "type",   "uid",          "uname",           "resdevice",    "contents",   "mtime"};

bool IsKeyword(std::string_view word) {
  for (std::string_view k : kKeywords)
    if (word == k) return true;
  return false;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Runs of blanks collapse and edge blanks give no empty word, so a line of blanks alone gives no
// words.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    size_t end = at;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// The digest kind of a keyword, kNone for others.
DigestKind DigestOfKeyword(std::string_view key) {
  if (key == "md5" || key == "md5digest") return DigestKind::kMd5;
  if (key == "sha1" || key == "sha1digest") return DigestKind::kSha1;
  if (key == "sha256" || key == "sha256digest") return DigestKind::kSha256;
  if (key == "sha512" || key == "sha512digest") return DigestKind::kSha512;
  return DigestKind::kNone;
}

bool ParseInt(std::string_view text, int64_t& value) {
  // Twenty characters hold a sign and the nineteen digits of any int64_t; longer text is refused
  // before conversion.
  if (text.empty() || text.size() > 20) return false;
  std::string copy(text);
  char* end = nullptr;
  // Cleared so that an ERANGE from strtoll is told apart from an older errno.
  errno = 0;
  long long v = std::strtoll(copy.c_str(), &end, 10);
  if (errno != 0 || end == copy.c_str()) return false;
  value = v;
  return true;
}

// "time=SECONDS.NANOSECONDS": whole seconds.
bool ParseTime(std::string_view text, int64_t& seconds) {
  // Without a dot, find gives npos and the whole text is read, so "12.5" and "12" both give 12.
  const size_t dot = text.find('.');
  return ParseInt(text.substr(0, dot), seconds);
}

using Keywords = std::map<std::string, std::string, std::less<>>;

// Applies one entry's keywords over the defaults; false when a value the
// comparison uses cannot be read.
bool MakeEntry(const Keywords& values, RecordEntry& entry) {
  // Keys come in sorted order, and keywords other than size, time and the digest names are
  // ignored. md5 and md5digest on one line each add a digest.
  for (const auto& [key, value] : values) {
    if (key == "size") {
      if (!ParseInt(value, entry.size) || entry.size < 0) return false;
      entry.hasSize = true;
    } else if (key == "time") {
      if (!ParseTime(value, entry.mtime)) return false;
      entry.hasTime = true;
    } else if (DigestKind kind = DigestOfKeyword(key); kind != DigestKind::kNone) {
      DigestBytes digest{};
      if (!ParseHexDigest(value, DigestSize(kind), digest)) return false;
      entry.digests.emplace_back(kind, digest);
    }
  }
  return true;
}

// Reads a logical line: lines ending in an odd number of '\' go on.
bool NextLogical(RecordLines& lines, std::string& logical, int64_t& first) {
  logical.clear();
  std::string_view line;
  bool more = false;
  first = 0;
  while (lines.Next(line)) {
    // Problems are reported at the first physical line of a continued entry; first staying 0 also
    // tells that nothing was read.
    if (first == 0) first = lines.Number();
    size_t slashes = 0;
    while (slashes < line.size() && line[line.size() - 1 - slashes] == '\\') ++slashes;
    // Only an odd count continues: one trailing backslash joins the next line, while two are an
    // escaped backslash that ends this one.
    more = slashes % 2 == 1;
    logical.append(more ? line.substr(0, line.size() - 1) : line);
    if (logical.size() > kMaxRecordLine) {
      // A chain of continued lines is bounded as one line is.
      while (more && lines.Next(line)) more = !line.empty() && line.back() == '\\';
      // A lone NUL byte stands for the over-long line; ReadMtreeFile checks for exactly this
      // string.
      logical.assign(1, '\0');
      return true;
    }
    if (!more) return true;
    logical.push_back(' ');
  }
  return first != 0;
}

}  // namespace

bool UnvisName(std::string_view text, std::string& out) {
  out.clear();
  auto octal = [](char c) { return c >= '0' && c <= '7'; };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\\') {
      out.push_back(c);
      continue;
    }
    // A backslash as the last byte escapes nothing and fails the whole name.
    if (++i == text.size()) return false;
    const char e = text[i];
    if (octal(e)) {
      int value = e - '0';
      // Takes at most three octal digits in all, kept to one byte: \101 gives 'A', and \777 gives
      // 511 & 0xFF = 255.
      for (int n = 0; n < 2 && i + 1 < text.size() && octal(text[i + 1]); ++n) value = value * 8 + (text[++i] - '0');
      out.push_back(static_cast<char>(value & 0xFF));
      continue;
    }
    switch (e) {
      case 'n': out.push_back('\n'); break;
      case 'r': out.push_back('\r'); break;
      case 't': out.push_back('\t'); break;
      case 'b': out.push_back('\b'); break;
      case 'a': out.push_back('\a'); break;
      case 'v': out.push_back('\v'); break;
      case 'f': out.push_back('\f'); break;
      case 's': out.push_back(' '); break;
      case 'E': out.push_back('\033'); break;
      case '$': break;  // marks a name that was hidden: nothing
      case 'M':
        if (i + 2 >= text.size()) return false;
        if (text[i + 1] == '-') {
          // M- sets the high bit of the next byte, and M^ does so to a control byte, so M^? gives
          // 0xFF and M^A gives 0x81.
          out.push_back(static_cast<char>(text[i + 2] | 0x80));
        } else if (text[i + 1] == '^') {
          const char ctrl = text[i + 2] == '?' ? 0x7F : static_cast<char>(text[i + 2] & 0x1F);
          out.push_back(static_cast<char>(ctrl | 0x80));
        } else {
          return false;
        }
        i += 2;
        break;
      case '^':
        if (i + 1 >= text.size()) return false;
        ++i;
        out.push_back(text[i] == '?' ? '\x7F' : static_cast<char>(text[i] & 0x1F));
        break;
      default: out.push_back(e); break;
    }
  }
  return true;
}

void AppendVisName(std::string& out, std::string_view name) {
  static const char kOctal[] = "01234567";
  for (char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Blanks, control and high bytes, backslash and the glob characters become three octal digits
    // that UnvisName reads back, so a space is written \040.
    if (u <= ' ' || u >= 0x7F || c == '\\' || c == '#' || c == '*' || c == '?' || c == '[') {
      out.push_back('\\');
      out.push_back(kOctal[u >> 6]);
      out.push_back(kOctal[(u >> 3) & 7]);
      out.push_back(kOctal[u & 7]);
    } else {
      out.push_back(c);
    }
  }
}

bool LooksLikeMtreeLine(std::string_view line) {
  const std::vector<std::string_view> words = Words(line);
  if (words.empty()) return false;
  // /set and /unset need a word after them. Other lines need a name and at least one keyword word,
  // and a '|' anywhere rejects the line.
  if (words[0] == "/set" || words[0] == "/unset") return words.size() > 1;
  if (line.find('|') != std::string_view::npos || words.size() < 2) return false;
  for (size_t i = 1; i < words.size(); ++i) {
    const size_t eq = words[i].find('=');
    if (!IsKeyword(words[i].substr(0, eq))) return false;
  }
  return true;
}

void ReadMtreeFile(RecordLines& lines, RecordBuilder& builder) {
  Keywords defaults;
  std::vector<std::string> folders;  // where the entries without '/' stand
  std::string logical, name;
  int64_t number = 0;
  while (NextLogical(lines, logical, number)) {
    if (logical == std::string(1, '\0')) {
      builder.Issue(number, RecordProblem::kLongLine);
      continue;
    }
    const std::vector<std::string_view> words = Words(logical);
    if (words.empty() || words[0].front() == '#') continue;
    Keywords values;
    bool bad = false;
    for (size_t i = 1; i < words.size(); ++i) {
      const size_t eq = words[i].find('=');
      std::string_view key = words[i].substr(0, eq);
      if (!IsKeyword(key)) bad = true;
      // A repeated key keeps its last value, and a key without '=' is stored with an empty value.
      values[std::string(key)] = eq == std::string_view::npos ? "" : std::string(words[i].substr(eq + 1));
    }
    if (words[0] == "/set") {
      // An unknown keyword is reported, but the line's values are still taken as defaults.
      if (bad) builder.Issue(number, RecordProblem::kBadLine);
      for (auto& [key, value] : values) defaults[key] = value;
      continue;
    }
    if (words[0] == "/unset") {
      for (const auto& [key, value] : values) key == "all" ? defaults.clear() : (void)defaults.erase(key);
      continue;
    }
    if (words[0] == "..") {
      if (folders.empty() || words.size() > 1)
        builder.Issue(number, RecordProblem::kOutside, "..");
      else
        folders.pop_back();
      continue;
    }
    if (bad || !UnvisName(words[0], name)) {
      builder.Issue(number, RecordProblem::kBadLine);
      continue;
    }
    // emplace keeps an existing key, so the entry's own keywords win over /set defaults.
    for (const auto& [key, value] : defaults) values.emplace(key, value);
    const auto type = values.find("type");
    const std::string kind = type == values.end() ? "file" : type->second;
    // A name holding '/' is a path from the top and takes no folder prefix: with folders a and b,
    // c becomes a/b/c but x/c stays x/c.
    const bool fromTop = name.find('/') != std::string::npos;
    std::string path;
    if (!fromTop)
      for (const std::string& folder : folders) path.append(folder).push_back('/');
    path.append(name);
    if (kind == "dir") {
      // "." is the top itself; a folder with a path from the top descends
      // nowhere.
      if (!fromTop && !(folders.empty() && name == ".")) {
        if (name == "." || name == ".." || name.empty())
          builder.Issue(number, RecordProblem::kOutside, path);
        else
          folders.push_back(name);
      }
      continue;
    }
    if (kind != "file") continue;  // links, devices and the like hold no content to compare
    RecordEntry entry;
    entry.path = std::move(path);
    // The whole entry is dropped when its size, time or a digest cannot be read.
    if (!MakeEntry(values, entry)) {
      builder.Issue(number, RecordProblem::kBadLine, entry.path);
      continue;
    }
    builder.Add(number, std::move(entry));
  }
}
