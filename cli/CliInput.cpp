#include "CliInput.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <thread>

#include "CliInputReport.h"
#include "CliOutput.h"
#include "CliRecords.h"
#include "CliReuse.h"
#include "CliText.h"
#include "CodePage.h"
#include "CurrentDirectory.h"
#include "DigestFile.h"
#include "ExcludeRules.h"
#include "LineReader.h"
#include "ListFormats.h"
#include "ListNames.h"
#include "ListStream.h"
#include "MakeList.h"
#include "OpenError.h"
#include "StopRequest.h"
#include "TextHelpers.h"

namespace {

std::string RealPath(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (!resolved) return path;
  std::string result = resolved;
  std::free(resolved);
  return result;
}

Rc MakeFromFolder(CliInput& input, ProgressBar& bar, int slot) {
  ListFile& list = *input.list;
  MakeListOptions options;
  options.folder = InternalFolder(input.nativePath);
  options.name = input.name;
  options.scan = input.scan;
  // Without a bar nothing shows the bytes to read before the files are
  // read: each file's status comes with its reading, one status call a file.
  options.scan.statusFromRead = !bar.Enabled();
  options.digest = input.digest;
  options.crcPass = input.crcPass;
  options.tolerance = input.reuse ? input.reuse->Tolerance() : TimeTolerance{};
  MakeListCalls calls;
  calls.walk = bar.ScanCallback(list, slot);
  if (ReuseList* reuse = input.reuse) {
    // A list of --reuse that cannot be read stops the walk at once.
    calls.walk = [walk = calls.walk, reuse](const ProgressEvent& event) { return reuse->Failed() ? 1 : walk(event); };
    options.reuse = [reuse] { return reuse->Wait(); };
  }
  calls.stop = [] { return cliprogress::StopRequested() ? 1 : 0; };
  calls.crc = [&bar, &list, slot](int64_t bytes) { return bar.CrcCallback(list, slot, bytes); };
  const MadeList made = MakeList(list, options, calls);
  input.reused = made.reused;
  return made.result;
}

// The whole of standard input: a pipe can be read only once, and the
// format is told by trying one reader after the other. A line longer than
// any list file holds ends the reading at once, so that an endless stream
// without line feeds costs no more than that line. A read waiting on a
// silent pipe or terminal ends when a stop is requested.
Rc ReadFromStdin(CliInput& input, const Progress& progress) {
  std::string bytes;
  char block[65536];
  // The longest line any reader of a list or a record takes.
  constexpr size_t kLongestLine = std::max(LineReader::kListLineMax, kRecordReadLine);
  size_t lineLength = 0;  // bytes since the last line feed
  for (;;) {
    ssize_t got = stoprequest::ReadUnlessStopped(STDIN_FILENO, block, sizeof block);
    if (got > 0) {
      // Every line is checked as it comes, not once it is whole.
      for (const char *p = block, *stop = block + got; p < stop;) {
        const char* feed = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(stop - p)));
        const size_t run = static_cast<size_t>((feed ? feed : stop) - p);
        if (lineLength + run > kLongestLine) return Rc::kBadFormat;
        lineLength = feed ? 0 : lineLength + run;
        p = feed ? feed + 1 : stop;
      }
      bytes.append(block, static_cast<size_t>(got));
      if (Report(progress, ProgressPhase::kReadList, static_cast<int64_t>(bytes.size()), 0) != 0) return Rc::kStopped;
      continue;
    }
    if (got == 0) break;
    if (stoprequest::Requested()) return Rc::kStopped;
    input.readError = errno;
    return Rc::kCannotOpen;
  }
  // Another tool's record is told by its content.
  if (RecordKind kind = RecogniseRecord(std::string_view(bytes).substr(0, kRecogniseBytes));
      kind != RecordKind::kNone) {
    RecordLineReader in;
    in.Attach(bytes);
    return ReadToolRecord(*input.list, in, kind, input.name, input.record, progress);
  }
  return LoadListFromBytes(*input.list, bytes, input.name, progress);
}

}  // namespace

Rc ReadInputList(CliInput& input, const Progress& progress) {
  if (input.fromStdin) return ReadFromStdin(input, progress);
  // Another tool's record is told by its content, whatever its name.
  if (RecordKind kind = RecogniseRecordFile(input.nativePath); kind != RecordKind::kNone)
    return LoadToolRecord(*input.list, input.nativePath, kind, input.name, input.record, progress);
  // The name the user gave decides the format, also for a link to a file
  // with another extension.
  const OpenKind kind = OpenKindForFile(input.arg, false);
  return LoadListFileByKind(*input.list, input.nativePath, input.name, kind, progress);
}

std::string AbsoluteNativePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  std::string cwd = CurrentDirectory();
  if (cwd.empty() || cwd.back() != '/') cwd.push_back('/');
  return cwd + path;
}

std::string InternalFolder(const std::string& nativeFolder) {
  std::string folder = CodePage::NativePathToInternal(nativeFolder);
  // The last byte may be the second byte of a double-byte character (表).
  if (folder.empty() || DirPart(folder).size() != folder.size()) folder.push_back('\\');
  return folder;
}

bool ResolveInput(const std::string& arg, CliInput& input, std::string& message) {
  input.arg = arg;
  if (arg == "-") {
    input.fromStdin = true;
    input.arg = Tr(clitext::kStandardInput);
    input.name = "stdin";
    return true;
  }
  std::string absolute = AbsoluteNativePath(arg);
  struct stat st;
  if (arg.empty() || stat(absolute.c_str(), &st) != 0) {
    int error = arg.empty() ? ENOENT : errno;
    message = arg + (IsMissingError(error) ? Tr(clitext::kNotFound) : Tr(clitext::kCannotOpen) + SystemReason(error));
    return false;
  }
  input.nativePath = RealPath(absolute);
  input.isFolder = S_ISDIR(st.st_mode);
  if (input.isFolder) {
    if (InternalFolder(input.nativePath).size() > ListFile::kMaxText) {
      message = arg + Tr(clitext::kBaseTooLong);
      return false;
    }
    input.name = ListNameOfFolder(InternalFolder(input.nativePath));
  } else {
    input.name = ListNameOfFile(CodePage::NativePathToInternal(input.nativePath));
  }
  return true;
}

std::string InternalRelativeFolder(const std::string& nativeFolder) {
  std::string folder = nativeFolder;
  while (folder.rfind("./", 0) == 0) folder.erase(0, 2);
  while (!folder.empty() && folder.front() == '/') folder.erase(0, 1);
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  if (folder.empty() || folder == ".") return "";
  return CodePage::NativePathToInternal(folder) + "\\";
}

void LoadInput(CliInput& input, ProgressBar& bar, int slot) {
  input.list = std::make_unique<ListFile>(slot);
  input.result = input.isFolder ? MakeFromFolder(input, bar, slot) : ReadInputList(input);
  // A walk left the excluded entries out already; a list file drops them.
  if (!input.isFolder && InputLoaded(input))
    (void)DropExcludedRecords(*input.list, input.scan.excludes, input.record.digests);
  bar.Finished(slot);
}

namespace {

// Loads the inputs, the two of a comparison side by side on two threads
// when a folder is among them (each list is used by one thread only).
void LoadInputs(const std::vector<CliInput*>& inputs, ProgressBar& bar) {
  bool anyFolder = false;
  for (const CliInput* input : inputs) anyFolder = anyFolder || input->isFolder;
  if (inputs.size() != 2 || !anyFolder) {
    for (size_t i = 0; i < inputs.size(); ++i) LoadInput(*inputs[i], bar, static_cast<int>(i % ProgressBar::kSlots));
    return;
  }
  // Two folders are read side by side: on a warm disk cache the CRC pass is
  // bound by the processor, and the two lists share nothing.
  std::exception_ptr failure;
  std::thread second([&]() {
    try {
      LoadInput(*inputs[1], bar, 1);
    } catch (...) {
      failure = std::current_exception();
    }
  });
  try {
    LoadInput(*inputs[0], bar, 0);
  } catch (...) {
    second.join();
    throw;
  }
  second.join();
  if (failure) std::rethrow_exception(failure);
}

// A folder compared with a list that has digests reads them with its CRCs.
void GiveFoldersTheDigestsOfLists(std::vector<CliInput>& inputs) {
  for (const CliInput& input : inputs) {
    if (input.isFolder) continue;
    DigestKind kind = DigestKindBeside(input.nativePath);
    for (CliInput& other : inputs)
      if (other.isFolder && kind != DigestKind::kNone) other.digest = kind;
  }
}

// Tells every input that could not be loaded.
EarlyExit ReportLoadFailures(const std::vector<CliInput>& inputs, bool emptyFolders) {
  for (const CliInput& input : inputs) {
    // A read cut short by the stop request failed because of it.
    if (input.result == Rc::kStopped || (!InputLoaded(input) && cliprogress::StopRequested())) {
      PrintError(input.arg + Tr(clitext::kStopped));
      return StoppedExitStatus();
    }
  }
  EarlyExit end = EarlyExit::kGoOn;
  for (const CliInput& input : inputs) {
    if (InputLoaded(input)) continue;
    if (emptyFolders && input.isFolder && input.result == Rc::kNoRecords) continue;
    (void)ReportRecordIssues(input);
    PrintError(LoadFailureMessage(input));
    end = cliexit::kError;
  }
  return end;
}

}  // namespace

EarlyExit ResolveAndLoad(const std::vector<std::string>& paths, const LoadOptions& options,
                         std::vector<CliInput>& inputs) {
  if (std::count(paths.begin(), paths.end(), "-") > 1) {
    PrintError(Tr(clitext::kStdinTwice));
    return cliexit::kError;
  }
  inputs.clear();
  inputs.resize(paths.size());
  std::vector<CliInput*> pointers;
  for (size_t i = 0; i < paths.size(); ++i) {
    std::string message;
    if (!ResolveInput(paths[i], inputs[i], message)) {
      PrintError(message);
      return cliexit::kError;
    }
    inputs[i].scan = options.scan;
    inputs[i].crcPass = options.crcPass;
    inputs[i].reuse = options.reuse;
    pointers.push_back(&inputs[i]);
  }
  GiveFoldersTheDigestsOfLists(inputs);
  {
    ProgressBar bar(!options.quiet && ProgressBar::StderrIsTerminal());
    LoadInputs(pointers, bar);
  }
  if (options.reuse) {
    // The list of --reuse is read to its end, or its failure told, first:
    // a failure of it stops the walks.
    (void)options.reuse->Wait();
    if (EarlyExit end = options.reuse->ReportFailure()) return end;
  }
  return ReportLoadFailures(inputs, options.emptyFolders);
}
