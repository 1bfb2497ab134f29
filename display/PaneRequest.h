// What the controls of a pane ask for. The pane turns each click, menu
// choice, key and mouse release on its own controls into one request; it
// handles those that need no other pane and no list slot itself (pages,
// sorting, the selected row's path), and hands the others to whoever the
// window named (the command controller); nobody outside the pane connects
// to its controls.
#pragma once

#include <QPoint>
#include <Qt>
#include <functional>

#include "PaneId.h"
#include "PaneModes.h"

enum class PaneCommand {
  kOpen,                // open button, File menu item
  kSave,                // save button, File menu item
  kSaveWithComparison,  // File menu item (test mode)
  kMoveTree,            // File menu item, tree menu item
  kDisplayAllButton,    // display-all button (already toggled)
  kDisplayAllMenu,      // Display menu item (the button follows it)
  kCompare,             // compare button
  kFindDuplicates,      // duplicate buttons and menu items: search
  kPage,                // page buttons: direction (the pane's own)
  kSortColumn,          // header click: column (the pane's own)
  kTreeClick,           // tree node clicked or selected by keys
  kListClick,           // table row clicked or selected by keys (the pane's own)
  kListDoubleClick,     // table row double-clicked
  kTreeMouseUp,         // mouse released over the tree: button, at
  kListMouseUp,         // mouse released over the table: button, at
  kCopyRelative,        // table menu items (the pane's own)
  kCopyAbsolute,
  kJumpToDuplicate,
  kTrashDuplicates,  // table menu and main menu items: act on the selected file's group
  kLinkDuplicates,
  kProperties,  // tree menu items
  kSaveFromTree,
  kRename,
  kDelete,
};

struct PaneRequest {
  PaneCommand command;
  PageDirection direction = PageDirection::kNext;
  DuplicateSearch search = DuplicateSearch::kNameSizeCrc;
  int column = 0;
  Qt::MouseButton button = Qt::NoButton;
  QPoint at{};  // in the viewport of the tree or the table
};

// What became of a command: done, or refused (the busy lock turned it away,
// or an exception was reported).
enum class CommandResult { kDone, kRefused };

using PaneRequests = std::function<void(PaneId, const PaneRequest&)>;
