// What the controls of a pane ask for. The pane turns each click, menu
// choice, key and mouse release on its own controls into one request and
// hands it to whoever the window named (the command controller); nobody
// outside the pane connects to its controls.
#pragma once

#include <QPoint>
#include <Qt>
#include <functional>

#include "PaneId.h"

enum class PaneCommand {
  kOpen,                // open button, File menu item
  kSave,                // save button, File menu item
  kSaveWithComparison,  // File menu item (test mode)
  kMoveTree,            // File menu item, tree menu item
  kDisplayAllButton,    // display-all button (already toggled)
  kDisplayAllMenu,      // Display menu item (the button follows it)
  kCompare,             // compare button
  kFindDuplicates,      // duplicate buttons and menu items; argument: kind 1 or 2
  kPage,                // page buttons; argument: page::kNext, ...
  kSortColumn,          // header click; argument: the column
  kTreeClick,           // tree node clicked or selected by keys
  kListClick,           // table row clicked or selected by keys
  kListDoubleClick,     // table row double-clicked
  kTreeMouseUp,         // mouse released over the tree: button, at
  kListMouseUp,         // mouse released over the table: button, at
  kCopyRelative,        // table menu items
  kCopyAbsolute,
  kJumpToDuplicate,
  kProperties,  // tree menu items
  kSaveFromTree,
  kRename,
  kDelete,
};

struct PaneRequest {
  PaneCommand command;
  int argument = 0;
  Qt::MouseButton button = Qt::NoButton;
  QPoint at{};  // in the viewport of the tree or the table
};

using PaneRequests = std::function<void(PaneId, const PaneRequest&)>;
