/*
 * Start resolves the --reuse argument, refuses a folder, and reads the list on its own thread;
 * that thread's progress callback stops the read once cancel_ is set or a stop signal arrives.
 * Wait joins that thread under a mutex, so either walk of a comparison may call it, rethrows
 * anything the thread caught, and hands out the list only when it loaded. failed_ lets the walks
 * stop early, ReportFailure prints the message afterwards, and the destructor cancels and joins a
 * reader nobody waited for.
 */
#include "CliReuse.h"

#include "CliInputReport.h"
#include "CliOutput.h"
#include "CliText.h"

EarlyExit ReuseList::Start(const ReuseArgs& args) {
  if (!args.list) return EarlyExit::kGoOn;
  tolerance_ = args.tolerance;
  std::string message;
  if (!ResolveInput(*args.list, input_, message)) {
    PrintError(message);
    return cliexit::kError;
  }
  if (input_.isFolder) {
    PrintError(input_.arg + Tr(clitext::kReuseNeedsList));
    return cliexit::kError;
  }
  input_.list = std::make_unique<ListFile>(ProgressBar::kSlots);
  started_ = true;
  reader_ = std::thread([this] {
    try {
      input_.result = ReadInputList(
          input_, [this](const ProgressEvent&) { return cancel_.load() ? 1 : cliprogress::StopSignal(); });
    } catch (...) {
      exception_ = std::current_exception();
      input_.result = Rc::kStopped;
    }
    // A stop by cancel or by signal does not count as a failure, so the walks are not cut short
    // for it.
    if (!exception_ && input_.result != Rc::kStopped && !InputLoaded(input_) && !cliprogress::StopRequested())
      failed_.store(true);
  });
  return EarlyExit::kGoOn;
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

EarlyExit ReuseList::ReportFailure() {
  if (!Failed()) return EarlyExit::kGoOn;
  PrintError(LoadFailureMessage(input_));
  return cliexit::kError;
}

void ReportReuse(const CliInput& input, const ReuseArgs& reuse, bool quiet) {
  if (quiet || input.reused < 0 || !reuse.list) return;
  PrintNote(TrPluralFormat(clitext::kReused, static_cast<unsigned long>(input.reused),
                           {std::to_string(input.reused), *reuse.list}));
}
