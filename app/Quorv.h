// The command controller: every user command of the main window arrives here
// and goes on to the list collection. Around each command it holds the
// collection's lock (a command's long work runs on a worker thread while the
// window goes on answering, so a second command can arrive before the first
// has ended; it is refused), catches every exception (an XListFile becomes
// the error report, anything else "例外が生じました") and words the result codes
// of the open flows. A command's last steps run when its work has ended.
//
// Every command returns 1 when the lock refused it (or, for the open commands,
// after a reported exception), else 0; OpenStartupFile may also return 2 and
// -10. The panes' own requests arrive through Handle.
#pragma once

#include <Qt>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PaneId.h"
#include "PaneRequest.h"
#include "ResultCodes.h"

class DisplayMyLF;
class TFormMain;
class TFormOpen;
class TFormQueryName;
class XListFile;

class Quorv {
 public:
  // Results of the commands.
  static constexpr int kDone = 0;
  static constexpr int kRefused = 1;          // the busy lock turned the command away, or an exception was reported
  static constexpr int kStartupIgnored = 2;   // OpenStartupFile: the file was ignored or not loaded
  static constexpr int kStartupFailed = -10;  // OpenStartupFile: exception, the program ends

  TFormMain* mainForm;
  DisplayMyLF* collection;
  std::string workingDir;  // start directory, internal form ('\' separators, ends with '\')
  int32_t testMode = 0;

  // Reads the current directory and enables the commands once.
  Quorv(TFormMain* mainForm, DisplayMyLF* collection);
  ~Quorv();
  Quorv(const Quorv&) = delete;
  Quorv& operator=(const Quorv&) = delete;

  // The dialogs the open and rename flows use; they are created after the
  // main window, so they arrive in a second step.
  void SetDialogs(TFormOpen* formOpen, TFormQueryName* formQueryName);
  // The program's parameters (without the program name), native bytes.
  void SetCommandLine(std::vector<std::string> parameters);
  // Called when the outermost running command has returned; the main window
  // uses it to carry out a close agreed to while a command ran.
  void SetIdleCallback(std::function<void()> callback);
  // Number of commands that have not ended (0 when idle); a command ends
  // when its background work has.
  int RunningCommands() const { return running; }
  // True while a locked command or its work runs (also after the close
  // question has taken its lock away): other commands wait then.
  bool IsBusy() const;
  // True while the lock is held and not taken away by the close question.
  bool IsLocked() const;
  // The close question's "take the lock away": the running command still
  // ends first, but the close no longer waits for consent.
  void ReleaseLock();

  // A request of a pane's controls: runs the command it stands for.
  void Handle(PaneId pane, const PaneRequest& request);

  // --- locked commands ---------------------------------------------------------
  int CmdOpen(PaneId pane);
  int CmdDropFile(const std::string& nativePath);  // always into the upper pane
  int CmdSave(PaneId pane);
  int CmdCompare();
  int CmdFindDuplicates(PaneId pane, int kind);  // kind 1 name + size + CRC, 2 size + CRC
  int CmdTreeClick(PaneId pane);
  int CmdSync();
  int CmdSortColumn(PaneId pane, int column);
  int CmdPage(PaneId pane, int direction);  // 0 next, 1 previous, 2 first, 3 last
  int CmdDisplayAllButton(PaneId pane);
  int CmdDisplayAllMenu(PaneId pane);
  // "相違のみ表示": on limits display-all mode to the files not marked ○.
  int CmdDifferencesOnly(bool on);
  int CmdToggleTestMode();
  int CmdListMouseUp(PaneId pane, Qt::MouseButton button, int x, int y);
  int CmdTreeMouseUp(PaneId pane, Qt::MouseButton button, int x, int y);
  int CmdListDoubleClick(PaneId pane);
  // Once per run, on the first showing of the main window: "/mdebug" and a
  // list file to open into the upper pane. 0 done or nothing to do, 1 locked,
  // 2 file ignored or not loaded, -10 exception (the program ends).
  int OpenStartupFile();

  // --- unlocked commands -------------------------------------------------------
  // Delete, move and rename never touch a list while a locked command runs,
  // and no unlocked command runs while the worker holds the lists: they are
  // refused silently then (result 1).
  int CmdListClick(PaneId pane);
  int CmdCopyRelative(PaneId pane);
  int CmdCopyAbsolute(PaneId pane);
  int CmdRename(PaneId pane);
  int CmdDelete(PaneId pane);
  int CmdMoveTree(PaneId pane);
  int CmdJumpToDuplicate(PaneId pane);
  int CmdSaveFromTree(PaneId pane);
  int CmdSaveWithComparison(PaneId pane);
  int CmdProperties(PaneId pane);
  int CmdDisplaySize(int size);  // 1 small, 2 normal, 3 large; others do nothing
  // 1 when a list made from a folder has not been saved.
  int HasUnsavedLists();

  // "workingDir:\t<dir>\nformLocked:\t<n>" (n: IsLocked), UTF-8 for people
  // ('/' separators).
  std::string StatusText() const;

  // Writes the error report into e.report (at most 511 bytes) and returns it.
  static constexpr size_t kReportMax = 511;
  static const std::string& ComposeErrorReport(XListFile& e);

 private:
  // What the frame does around a command's steps.
  struct Frame {
    bool disableFirst;  // DisableCommands before the steps
    bool updateAfter;   // UpdateAvailability after them
  };

  TFormOpen* formOpen = nullptr;
  TFormQueryName* formQueryName = nullptr;
  std::vector<std::string> commandLine;
  std::function<void()> idleCallback;
  bool startupDone = false;
  int running = 0;  // commands not yet ended

  // The end of a step of an open command: ok false after a reported
  // exception (the command's other steps are skipped).
  using Next = std::function<void(bool ok)>;
  using Done = std::function<void(Rc result, std::exception_ptr failure)>;
  struct OpenItem {
    std::string path;  // internal
    std::string name;
    int kind = 0;
  };

  // A command starts (and takes the lock when locked) and ends.
  void Begin(bool locked);
  void End(bool locked);
  // Runs step now, or once the background work has ended.
  void AfterWork(std::function<void()> step);
  int RunLocked(Frame frame, const std::function<void()>& body);
  int RunUnlocked(Frame frame, const std::function<void()>& body);
  // Steps 3 to 5 of a command: disable, body, update, each guarded; the
  // update and the end wait for the body's work.
  void RunFramed(Frame frame, const std::function<void()>& body, bool locked);
  // The end of a long collection operation: reports the exception it ended
  // with, else runs step (guarded).
  Done ThenReport(std::function<void()> step);
  // Runs body, reporting any exception; false when one was reported.
  bool Guarded(const std::function<void()>& body);
  static void ReportException(XListFile& e);
  static void ShowExceptionMessage(const char* text);

  // Opens a list file or makes a list from a folder (path internal; kind as
  // openkind in ListFormats.h); words the result and asks for another name
  // while the name clashes; then next.
  void LoadOrMake(PaneId pane, const std::string& path, std::string name, int kind, Next next);
  // Words an open's result; true when it is to be tried again with name
  // (changed by the user).
  bool WordOpenResult(Rc r, const std::string& path, int kind, std::string& name);
  bool AskOtherName(std::string& name);
  void OpenEach(PaneId pane, std::shared_ptr<std::vector<OpenItem>> items, size_t at, Next end);
  void OpenChosenFiles(PaneId pane, Next end);
  void MakeFromChosenFolder(PaneId pane, Next end);
  Next OpenCommandEnd(std::shared_ptr<bool> failed);
  void FinishOpen();
  void RenameFlow(PaneId pane);
};
