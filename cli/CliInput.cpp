#include "CliInput.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <thread>
#include <unordered_map>

#include "CliExit.h"
#include "CliOutput.h"
#include "CliRecords.h"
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

// Digests are kept by record serial, which dropping records renumbers.
void Renumber(ListDigests& digests, const std::vector<std::pair<int32_t, int32_t>>& moves) {
  if (!digests.Any()) return;
  ListDigests renumbered;
  renumbered.Reset(digests.kind);
  for (auto [from, to] : moves) {
    FileData probe(from);
    if (const uint8_t* digest = digests.Of(probe)) renumbered.Set(to, digest);
  }
  renumbered.issue = digests.issue;
  renumbered.file = digests.file;
  renumbered.error = digests.error;
  digests = std::move(renumbered);
}

void DropExcluded(CliInput& input) {
  // The usual case: nothing to drop, and no map of a million serials made.
  if (input.scan.excludes.empty()) return;
  ListFile& list = *input.list;
  std::unordered_map<const FileData*, int32_t> serials;
  for (int i = 0; i < list.NowN; ++i) serials.emplace(list.views[View::kAsRead][i], list.views[View::kAsRead][i]->serial);
  if (DropExcludedRecords(list, input.scan.excludes) == 0) return;
  std::vector<std::pair<int32_t, int32_t>> moves;
  for (int i = 0; i < list.NowN; ++i)
    moves.emplace_back(serials[list.views[View::kAsRead][i]], list.views[View::kAsRead][i]->serial);
  Renumber(list.digests, moves);
  for (ListDigests& digests : input.record.digests) Renumber(digests, moves);
}

Rc ReadFromFile(CliInput& input, const Progress& progress = ProgressBar::StopOnlyCallback()) {
  if (input.fromStdin) return ReadFromStdin(input, progress);
  // Another tool's record is told by its content, whatever its name.
  if (RecordKind kind = RecogniseRecordFile(input.nativePath); kind != RecordKind::kNone)
    return LoadToolRecord(*input.list, input.nativePath, kind, input.name, input.record, progress);
  // The name the user gave decides the format, also for a link to a file
  // with another extension.
  const OpenKind kind = OpenKindForFile(input.arg, false);
  return LoadListFileByKind(*input.list, input.nativePath, input.name, kind, progress);
}

}  // namespace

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

void LoadInput(CliInput& input, ProgressBar& bar, int slot) {
  input.list = std::make_unique<ListFile>(slot);
  input.result = input.isFolder ? MakeFromFolder(input, bar, slot) : ReadFromFile(input);
  // A walk left the excluded entries out already; a list file drops them.
  if (!input.isFolder && InputLoaded(input)) DropExcluded(input);
  bar.Finished(slot);
}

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

std::string LoadFailureMessage(const CliInput& input) {
  const std::string& path = input.arg;
  switch (input.result) {
    case Rc::kCannotOpen: {
      if (input.fromStdin) return path + Tr(clitext::kCannotOpen) + SystemReason(input.readError);
      const int error = NativeOpenError(input.nativePath, false);
      if (IsMissingError(error)) return path + Tr(clitext::kNotFound);
      return path + Tr(clitext::kCannotOpen) + SystemReason(error);
    }
    case Rc::kBadFormat: return path + Tr(clitext::kBadFormat);
    case Rc::kNoRecords: return path + (input.isFolder ? Tr(clitext::kNoFilesInFolder) : Tr(clitext::kNoRecordsInList));
    case Rc::kStopped: return path + Tr(clitext::kStopped);
    case Rc::kNameTooLong: {
      std::string overlong = FindOverlongPath(input.nativePath);
      if (overlong.empty()) return path + Tr(clitext::kNameTooLongSomewhere);
      std::string folder = path;
      if (folder.empty() || folder.back() != '/') folder.push_back('/');
      return folder + ForStderr(overlong) + Tr(clitext::kNameTooLong);
    }
    default: return path + Tr(clitext::kUnknownReadError);
  }
}

namespace {

// What a scan issue says after the path, with the system's reason.
std::string IssueText(const ScanIssue& issue) {
  switch (issue.kind) {
    case ScanIssueKind::kFolderUnlistable: return Tr(clitext::kUnlistableFolder) + SystemReason(issue.error);
    case ScanIssueKind::kFileUnreadable: return Tr(clitext::kUnreadableFile) + SystemReason(issue.error);
    case ScanIssueKind::kFileChanged: return Tr(clitext::kChangedFile);
    case ScanIssueKind::kSpecialFile: return Tr(clitext::kSkippedSpecial);
    case ScanIssueKind::kBrokenLink: return Tr(clitext::kSkippedBrokenLink);
    case ScanIssueKind::kFolderLink: return Tr(clitext::kSkippedFolderLink);
    case ScanIssueKind::kFolderLoop: return Tr(clitext::kSkippedLoop);
  }
  return "";
}

void ReportDigestFile(const ListFile& list) {
  const char* why = nullptr;
  switch (list.digests.issue) {
    case DigestFileIssue::kNone: return;
    case DigestFileIssue::kStale: why = clitext::kDigestStale; break;
    case DigestFileIssue::kCount: why = clitext::kDigestCount; break;
    case DigestFileIssue::kNames: why = clitext::kDigestNames; break;
    case DigestFileIssue::kBadLine: why = clitext::kDigestBadLine; break;
    case DigestFileIssue::kUnreadable:
      PrintNote(ForStderr(CodePage::InternalPathToUtf8(list.digests.file)) + Tr(clitext::kDigestUnreadable) +
                SystemReason(list.digests.error));
      return;
  }
  PrintNote(ForStderr(CodePage::InternalPathToUtf8(list.digests.file)) + Tr(why));
}

}  // namespace

bool ReportScanIssues(const CliInput& input) {
  if (!input.list) return false;
  const ListFile& list = *input.list;
  ReportDigestFile(list);
  // A record's lines that could not be taken, like files that could not be read.
  if (ReportRecordIssues(input)) return true;
  bool unread = input.result == Rc::kCrcUnreadable;
  for (const ScanIssue& issue : list.scanIssues) {
    PrintError(ForStderr(CodePage::InternalPathToUtf8(list.CurDir + issue.path)) + IssueText(issue));
    unread = unread || CouldNotRead(issue.kind);
  }
  if (!list.scanIssues.empty() || !unread) return unread;
  // A list made without the walk's account of what it missed: the records
  // without a CRC are the files that could not be read.
  for (int i = 0; i < list.NowN; ++i) {
    const FileData* record = list.views[View::kAsRead][i];
    if (record->validFields & field::kCrc) continue;
    std::string internal = list.CurDir;
    internal.append(record->Folder());
    internal.append(record->Name());
    internal.append(record->Ext());
    PrintError(ForStderr(CodePage::InternalPathToUtf8(internal)) + Tr(clitext::kUnreadableFile));
  }
  return true;
}

std::string FindOverlongPath(const std::string& nativeFolder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string base = nativeFolder;
  if (base.empty() || base.back() != '/') base.push_back('/');
  fs::recursive_directory_iterator it(nativeFolder, fs::directory_options::skip_permission_denied, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec)) continue;  // folders are walked, never recorded
    std::string full = it->path().string();
    if (full.compare(0, base.size(), base) != 0) continue;
    std::string rel = full.substr(base.size());
    if (CodePage::NativePathToInternal(rel).size() > static_cast<size_t>(FileData::kMaxNamesLength)) {
      return CodePage::InternalPathToUtf8(CodePage::NativePathToInternal(rel));
    }
  }
  return "";
}

std::string InternalRelativeFolder(const std::string& nativeFolder) {
  std::string folder = nativeFolder;
  while (folder.rfind("./", 0) == 0) folder.erase(0, 2);
  while (!folder.empty() && folder.front() == '/') folder.erase(0, 1);
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  if (folder.empty() || folder == ".") return "";
  return CodePage::NativePathToInternal(folder) + "\\";
}

int StoppedExitStatus() {
  int signo = cliprogress::StopSignal();
  return cliexit::kSignalBase + (signo != 0 ? signo : SIGINT);
}

ScanOptions ScanOptionsOf(const CliOptions& options) {
  ScanOptions scan;
  scan.oneFileSystem = options.oneFileSystem;
  scan.excludes = options.excludes;
  return scan;
}

TimeTolerance ToleranceOf(const CliOptions& options) {
  return TimeTolerance{options.timeWindow, options.ignoreHourShifts};
}

int ReuseList::Start(const CliOptions& o) {
  if (!o.hasReuse) return -1;
  tolerance_ = ToleranceOf(o);
  std::string message;
  if (!ResolveInput(o.reuse, input_, message)) {
    PrintError(message);
    return cliexit::kError;
  }
  if (input_.isFolder) {
    PrintError(input_.arg + Tr(clitext::kReuseNeedsList));
    return cliexit::kError;
  }
  input_.list = std::make_unique<ListFile>(ProgressBar::kSlots);
  reader_ = std::thread([this] {
    try {
      input_.result =
          ReadFromFile(input_, [this](const ProgressEvent&) { return cancel_.load() ? 1 : cliprogress::StopSignal(); });
    } catch (...) {
      exception_ = std::current_exception();
      input_.result = Rc::kStopped;
    }
    if (!exception_ && input_.result != Rc::kStopped && !InputLoaded(input_) && !cliprogress::StopRequested())
      failed_.store(true);
  });
  return -1;
}

ReuseList::~ReuseList() {
  if (!reader_.joinable()) return;
  cancel_.store(true);
  reader_.join();
}

const ListFile* ReuseList::Wait() {
  // The two folders of a comparison wait on their own threads.
  {
    std::lock_guard<std::mutex> lock(waiting_);
    if (reader_.joinable()) reader_.join();
  }
  if (exception_) std::rethrow_exception(exception_);
  return input_.list && InputLoaded(input_) ? input_.list.get() : nullptr;
}

int ReuseList::ReportFailure() {
  if (!Failed()) return -1;
  PrintError(LoadFailureMessage(input_));
  return cliexit::kError;
}

void ReportReuse(const CliInput& input, const CliOptions& o) {
  if (o.quiet || input.reused < 0) return;
  PrintNote(TrPluralFormat(clitext::kReused, static_cast<unsigned long>(input.reused),
                           {std::to_string(input.reused), o.reuse}));
}

int ResolveAndLoad(const std::vector<std::string>& paths, std::vector<CliInput>& inputs, bool quiet, bool emptyFolders,
                   const ScanOptions& scan, bool crcPass, ReuseList* reuse) {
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
    inputs[i].scan = scan;
    inputs[i].crcPass = crcPass;
    inputs[i].reuse = reuse;
    pointers.push_back(&inputs[i]);
  }
  // A folder compared with a list that has digests reads them with its CRCs.
  for (CliInput& input : inputs) {
    if (input.isFolder) continue;
    DigestKind kind = DigestKindBeside(input.nativePath);
    for (CliInput& other : inputs)
      if (other.isFolder && kind != DigestKind::kNone) other.digest = kind;
  }
  {
    ProgressBar bar(!quiet && ProgressBar::StderrIsTerminal());
    LoadInputs(pointers, bar);
  }
  if (reuse) {
    // The list of --reuse is read to its end, or its failure told, first:
    // a failure of it stops the walks.
    reuse->Wait();
    if (int status = reuse->ReportFailure(); status >= 0) return status;
  }
  for (const CliInput& input : inputs) {
    // A read cut short by the stop request failed because of it.
    if (input.result == Rc::kStopped || (!InputLoaded(input) && cliprogress::StopRequested())) {
      PrintError(input.arg + Tr(clitext::kStopped));
      return StoppedExitStatus();
    }
  }
  int status = -1;
  for (const CliInput& input : inputs) {
    if (InputLoaded(input)) continue;
    if (emptyFolders && input.isFolder && input.result == Rc::kNoRecords) continue;
    ReportRecordIssues(input);
    PrintError(LoadFailureMessage(input));
    status = cliexit::kError;
  }
  return status;
}
