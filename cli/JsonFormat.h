// The --json output of every command is a stream of JSON objects, one a
// line: first the header, which names the format, its version and the
// command, then the command's rows, then (compare, dups) the summary.
//
// schema/quorvane-cli.schema.json describes every line of every command,
// closed (no key it does not name), and the tests validate each command's
// output against it. A new key, row or command goes into the schema with
// the code that writes it (its $comment says where). A change that would
// mislead a reader of the earlier form (a key removed or renamed, a value
// whose meaning changes) raises kJsonFormatVersion and is noted in the
// manual page's JSON OUTPUT.
#pragma once

#include <string>
#include <string_view>

// 1 was the form without a header line, whose compare summary held every
// count twice (under the mark and under its status word).
inline constexpr int kJsonFormatVersion = 2;

class JsonObject;

// The first line of a command's --json output.
std::string JsonHeader(std::string_view command);
// The same header as an object, for a command whose header names more
// (the plan or the action of dups).
JsonObject JsonHeaderObject(std::string_view command);
