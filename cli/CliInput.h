// The lists a command works on: read from a list file, or made from a
// folder on the fly (MakeList.h). Paths on the command line are native and
// reach the list files so; the engine gets folders as internal texts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CliExit.h"
#include "CliProgress.h"
#include "ListFile.h"
#include "ToolRecord.h"

class ReuseList;

struct CliInput {
  std::string arg;         // the path as the user gave it, for messages
  std::string nativePath;  // absolute native path, symbolic links resolved
  bool isFolder = false;
  bool fromStdin = false;  // "-": a list read from standard input
  int readError = 0;       // errno of a failed read of standard input
  std::string name;        // list name (internal text)
  std::unique_ptr<ListFile> list;
  Rc result = Rc::kOk;         // or the code the read or the scan ended with (kCrcUnreadable: some files unreadable)
  ScanOptions scan;            // how a folder is walked
  bool crcPass = true;         // false: a folder is scanned only; the command reads what it needs
  ReuseList* reuse = nullptr;  // CRCs of unchanged files are taken from this list
  int reused = -1;             // CRCs taken from reuse, -1 without one
  DigestKind digest = DigestKind::kNone;  // a folder's files get this digest in their read
  ToolRecord record;                      // another tool's record read as the list (kind kNone otherwise)
};

// Absolute form of a native path: as it is when it starts with '/', else
// below the current directory. Nothing is resolved.
std::string AbsoluteNativePath(const std::string& path);
// The internal folder text of a native folder, ending in '\'.
std::string InternalFolder(const std::string& nativeFolder);
// Turns a folder named on the command line ("sub/dir", "sub/dir/", "", "/")
// into the internal relative folder text of a list ("sub\dir\", "").
std::string InternalRelativeFolder(const std::string& nativeFolder);

// Finds arg and decides whether it is a folder or a list file ("-" is a list
// read from standard input). Returns false with message set (naming arg)
// when it does not exist or cannot be used.
[[nodiscard]] bool ResolveInput(const std::string& arg, CliInput& input, std::string& message);

// Reads the list file (or standard input) of a resolved input into
// input.list: a list file, or another tool's record told by its content.
// Returns the result of the read.
[[nodiscard]] Rc ReadInputList(CliInput& input, const Progress& progress = ProgressBar::StopOnlyCallback());
// Reads or makes input.list in slot; sets input.result.
void LoadInput(CliInput& input, ProgressBar& bar, int slot);

// True when the input is usable: result kOk or kCrcUnreadable.
inline bool InputLoaded(const CliInput& input) {
  return input.result == Rc::kOk || input.result == Rc::kCrcUnreadable;
}

// How ResolveAndLoad reads its inputs.
struct LoadOptions {
  ScanOptions scan;            // how a folder is walked
  bool crcPass = true;         // false: a folder is scanned only; the command reads what it needs
  bool emptyFolders = false;   // a folder without files is usable: its list has no records (and no index)
  ReuseList* reuse = nullptr;  // CRCs of unchanged files are taken from this list
  bool quiet = false;          // no progress bar on the terminal
};

// Resolves and loads one input per path, the two of a comparison side by
// side when a folder is among them. Reports the failures; nothing when
// every input is usable, else the exit status (2, or 128 + signal when
// stopped).
EarlyExit ResolveAndLoad(const std::vector<std::string>& paths, const LoadOptions& options,
                         std::vector<CliInput>& inputs);
