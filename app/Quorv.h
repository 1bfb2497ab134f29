// The command controller: every user command of the main window arrives here
// and goes on to the list collection. Around each command it holds the
// collection's lock (a command's long work runs on a worker thread while the
// window goes on answering, so a second command can arrive before the first
// has ended; it is refused), catches every exception (an XListFile becomes
// the error report, anything else "例外が生じました") and words the result codes
// of the open flows. A command's last steps run when its work has ended.
//
// Every command returns kRefused when the lock refused it (or, for the open
// commands, after a reported exception), else kDone. The panes' requests
// that need more than their pane arrive through Handle. What the window has
// to do goes out as signals; the controller knows no window.
#pragma once

#include <QObject>
#include <Qt>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DuplicateActions.h"
#include "ListFormats.h"
#include "PaneId.h"
#include "PaneRequest.h"
#include "ResultCodes.h"

class DisplayMyLF;
struct OperationResult;
class QWidget;
class TFormOpen;
class TFormQueryName;

// The window's display sizes (the Display menu).
enum class DisplaySize { kSmall = 1, kNormal = 2, kLarge = 3 };

// The window at a display size: its size, the upper half's height and the
// width of both panes' tree parts.
struct WindowSize {
  int width = 0;
  int height = 0;
  int upperHeight = 0;
  int treeWidth = 0;
};

// What became of the start-up file.
enum class StartupResult {
  kDone,     // opened, or nothing to do
  kRefused,  // the lock turned it away
  kIgnored,  // the file was ignored or not loaded
  kFailed,   // an exception: the program ends
};

class Quorv : public QObject {
  Q_OBJECT

 public:
  DisplayMyLF* collection;
  std::string workingDir;  // start directory, internal form ('\' separators, ends with '\')
  bool testMode = false;

  // Reads the current directory and enables the commands once. window is
  // the owner of the messages and reports the controller shows (may be null).
  Quorv(DisplayMyLF* collection, QWidget* window);
  ~Quorv() override;

  // The dialogs the open and rename flows use; they are created after the
  // main window, so they arrive in a second step.
  void SetDialogs(TFormOpen* formOpen, TFormQueryName* formQueryName);
  // The program's parameters (without the program name), native bytes.
  void SetCommandLine(std::vector<std::string> parameters);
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
  CommandResult CmdOpen(PaneId pane);
  CommandResult CmdDropFile(const std::string& nativePath);  // always into the upper pane
  CommandResult CmdSave(PaneId pane);
  CommandResult CmdCompare();
  CommandResult CmdFindDuplicates(PaneId pane, DuplicateSearch search);
  // The selected file's group of duplicates (pane's duplicate view of a
  // list made from a folder in this run) moved to the trash or replaced by
  // hard links, but for the file that stays: compared again, confirmed by
  // the user, then acted on.
  CommandResult CmdActOnDuplicates(PaneId pane, DuplicateAction action);
  CommandResult CmdTreeClick(PaneId pane);
  CommandResult CmdSync();
  CommandResult CmdDisplayAllButton(PaneId pane);
  CommandResult CmdDisplayAllMenu(PaneId pane);
  // "相違のみ表示": on limits display-all mode to the files not marked ○.
  CommandResult CmdDifferencesOnly(bool on);
  CommandResult CmdToggleTestMode();
  CommandResult CmdListMouseUp(PaneId pane, Qt::MouseButton button, int x, int y);
  CommandResult CmdTreeMouseUp(PaneId pane, Qt::MouseButton button, int x, int y);
  CommandResult CmdListDoubleClick(PaneId pane);
  // Once per run, on the first showing of the main window: "/mdebug" and a
  // list file to open into the upper pane. On kFailed (also when the open
  // ends later) startupFailed is emitted.
  StartupResult OpenStartupFile();

  // --- unlocked commands -------------------------------------------------------
  // Delete, move and rename never touch a list while a locked command runs,
  // and no unlocked command runs while the worker holds the lists: they are
  // refused silently then.
  CommandResult CmdRename(PaneId pane);
  CommandResult CmdDelete(PaneId pane);
  CommandResult CmdMoveTree(PaneId pane);
  CommandResult CmdJumpToDuplicate(PaneId pane);
  CommandResult CmdSaveFromTree(PaneId pane);
  CommandResult CmdSaveWithComparison(PaneId pane);
  CommandResult CmdProperties(PaneId pane);
  CommandResult CmdDisplaySize(DisplaySize size);
  // True when a list made from a folder has not been saved.
  bool HasUnsavedLists();

  // "workingDir:\t<dir>\nformLocked:\t<n>" (n: IsLocked), UTF-8 for people
  // ('/' separators).
  std::string StatusText() const;

 signals:
  // The outermost running command has returned: a close agreed to while a
  // command ran may be carried out.
  void idle();
  // "/mdebug": the Help menu is to show the status viewer's item.
  void statusViewerOffered();
  // The start-up file ended in an exception: the program ends.
  void startupFailed();
  // The window is to take this size.
  void displaySizeChosen(const WindowSize& size);

 private:
  // What the frame does around a command's steps.
  struct Frame {
    bool disableFirst;  // DisableCommands before the steps
    bool updateAfter;   // UpdateAvailability after them
  };

  QWidget* window_;
  TFormOpen* formOpen = nullptr;
  TFormQueryName* formQueryName = nullptr;
  std::vector<std::string> commandLine;
  bool startupDone = false;
  int running = 0;  // commands not yet ended

  // The end of a step of an open command: ok false after a reported
  // exception (the command's other steps are skipped).
  using Next = std::function<void(bool ok)>;
  // What runs when the collection's long operation started last ends.
  using Done = std::function<void(const OperationResult& result)>;
  struct OpenItem {
    std::string path;  // internal
    std::string name;
    OpenKind kind = OpenKind::kListTable;
  };
  Done pending_;

  // A command starts (and takes the lock when locked) and ends.
  void Begin(bool locked);
  void End(bool locked);
  // Runs step now, or once the background work has ended.
  void AfterWork(std::function<void()> step);
  CommandResult RunLocked(Frame frame, const std::function<void()>& body);
  CommandResult RunUnlocked(Frame frame, const std::function<void()>& body);
  // Steps 3 to 5 of a command: disable, body, update, each guarded; the
  // update and the end wait for the body's work.
  void RunFramed(Frame frame, const std::function<void()>& body, bool locked);
  // Starts a long collection operation whose end runs done.
  void StartOperation(const std::function<void()>& start, Done done);
  // The end of a long collection operation: reports the exception it ended
  // with, else runs step (guarded).
  Done ThenReport(std::function<void()> step);
  // Runs body, reporting any exception; false when one was reported.
  static bool Guarded(const std::function<void()>& body);

  // Opens a list file or makes a list from a folder (path internal); words
  // the result and asks for another name while the name clashes; then next.
  void LoadOrMake(PaneId pane, const std::string& path, std::string name, OpenKind kind, Next next);
  // Words an open's result; true when it is to be tried again with name
  // (changed by the user).
  bool WordOpenResult(Rc r, const std::string& path, OpenKind kind, std::string& name);
  bool AskOtherName(std::string& name);
  void OpenEach(PaneId pane, std::shared_ptr<std::vector<OpenItem>> items, size_t at, Next end);
  void OpenChosenFiles(PaneId pane, Next end);
  void MakeFromChosenFolder(PaneId pane, Next end);
  Next OpenCommandEnd(std::shared_ptr<bool> failed);
  void FinishOpen();
  void RenameFlow(PaneId pane);
  // The planned action on duplicates shown for confirmation; acts on OK.
  void ConfirmDuplicateAction();
};
