// The window's two property dialogs: which one shows a pane's statistics,
// and keeping the shown ones on the pane their sync choice names. The
// statistics come from the collection (DisplayMyLF::Statistics), which asks
// for a dialog and for a refresh but holds no dialog itself.
#pragma once

#include <functional>

#include "PaneId.h"

class TFormProperty;
struct PaneStatistics;

class PropertyDialogs {
 public:
  using Statistics = std::function<void(PaneId pane, PaneStatistics& out)>;

  // Either dialog may be null.
  PropertyDialogs(TFormProperty* first, TFormProperty* second, Statistics statistics);

  // Shows the pane's statistics in the first dialog not on screen (none
  // when both are), its sync choice on that pane.
  void Show(PaneId pane);
  // Fills each shown dialog again from the pane of its sync choice.
  void Refresh();

 private:
  void Fill(TFormProperty* dialog, PaneId pane);
  void RefreshOne(TFormProperty* dialog);

  TFormProperty* first_;
  TFormProperty* second_;
  Statistics statistics_;
};
