// The language of quorvane-cli's messages: English, or the translation of
// the user's locale (GNU gettext, domain "quorvane-cli"). Only texts for
// people are translated: list bytes, JSON keys and exit statuses never
// depend on the locale.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Marks a text for translation where it is defined; Tr translates it where
// it is used.
#define N_(text) text

// A text that holds a count, in its singular and plural form; the catalog's
// plural rule chooses the form for the count (TrPluralFormat).
struct PluralText {
  const char* one;
  const char* other;
};
// clang-format off
#define NP_(one, other) PluralText{one, other}
// clang-format on

// Chooses the message language from LANGUAGE, LC_ALL, LC_MESSAGES and LANG
// and finds the catalog beside the program (build tree or installed).
// Numbers, times and character classes stay those of the C locale.
void SetUpMessageLanguage();

// The translation of msgid, or msgid itself.
const char* Tr(const char* msgid);

// Replaces %1, %2, ... in the translated pattern by the arguments, so that a
// translation may put them in any order.
std::string TrFormat(const char* msgid, std::initializer_list<std::string_view> args);
// The form of text for count n, translated, with %1, %2, ... replaced as
// TrFormat does.
std::string TrPluralFormat(const PluralText& text, unsigned long n, std::initializer_list<std::string_view> args);
