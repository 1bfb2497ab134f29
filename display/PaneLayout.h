// Building the controls of one pane: the half of the main window with its
// button column, list-name labels and folder tree on the left, the
// comparison label, page row and file table on the right; the table's and
// the tree's pop-up menus; and the pane's items of the main menu, which the
// pane places into the window's menus (TreeListView::AddMenuItems).
#pragma once

#include "PaneControls.h"
#include "PaneId.h"

// Fills every control of c but the status bar and the property dialogs.
// Everything is a child of c.panel, which the window puts into its layout.
void BuildPaneControls(PaneId pane, PaneControls& c);
