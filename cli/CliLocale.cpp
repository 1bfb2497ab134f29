#include "CliLocale.h"

#include <libintl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#ifndef QUORVANE_LOCALEDIR
#define QUORVANE_LOCALEDIR "/usr/local/share/locale"
#endif

namespace {

constexpr const char* kDomain = "quorvane-cli";

std::string ProgramFolder() {
  std::string path(4096, '\0');
  ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0) return "";
  path.resize(static_cast<size_t>(n));
  return path.substr(0, path.find_last_of('/') + 1);
}

bool HasCatalog(const std::string& folder) {
  std::string probe = folder + "/ja/LC_MESSAGES/" + kDomain + ".mo";
  return access(probe.c_str(), R_OK) == 0;
}

// The build tree keeps the catalogs beside the program; an installed program
// finds them in ../share/locale, wherever the prefix was moved.
std::string CatalogFolder() {
  std::string self = ProgramFolder();
  if (!self.empty()) {
    for (const char* relative : {"locale", "../share/locale"}) {
      if (HasCatalog(self + relative)) return self + relative;
    }
  }
  return QUORVANE_LOCALEDIR;
}

// The locale naming the messages, as the C library orders the variables.
const char* MessagesLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "";
}

}  // namespace

void SetUpMessageLanguage() {
  // Characters stay UTF-8 whatever the user set, so that translated system
  // messages (strerror) come out readable and nothing else changes.
  std::setlocale(LC_CTYPE, "C.UTF-8");
  const char* chosen = std::setlocale(LC_MESSAGES, "");
  // A Japanese locale that is not installed still asks for Japanese
  // messages; the catalog is UTF-8 whatever the locale's character set.
  bool fellBack = !chosen || std::strcmp(chosen, "C") == 0 || std::strcmp(chosen, "POSIX") == 0;
  if (fellBack && std::strncmp(MessagesLocaleName(), "ja", 2) == 0) {
    std::setlocale(LC_MESSAGES, "C.UTF-8");
    setenv("LANGUAGE", "ja", 0);
  }
  bindtextdomain(kDomain, CatalogFolder().c_str());
  bind_textdomain_codeset(kDomain, "UTF-8");
}

const char* Tr(const char* msgid) {
  return dgettext(kDomain, msgid);
}

namespace {

// pattern with %1 ... %9 replaced by the arguments; a % without one stays.
std::string Substitute(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string text;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    size_t index = static_cast<size_t>(next - '1');
    if (pattern[i] == '%' && next >= '1' && next <= '9' && index < args.size()) {
      text.append(args.begin()[index]);
      ++i;
    } else {
      text.push_back(pattern[i]);
    }
  }
  return text;
}

}  // namespace

std::string TrFormat(const char* msgid, std::initializer_list<std::string_view> args) {
  return Substitute(Tr(msgid), args);
}

std::string TrPluralFormat(const PluralText& text, unsigned long n, std::initializer_list<std::string_view> args) {
  return Substitute(dngettext(kDomain, text.one, text.other, n), args);
}
