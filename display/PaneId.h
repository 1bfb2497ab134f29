// The two panes of the main window: the upper one (its controls are named
// with U / Up) and the lower one (D / Down). The values are the bits by
// which the commands have always told the panes apart.
#pragma once

enum class PaneId : int { kUp = 1, kDown = 2 };

inline constexpr PaneId OtherPane(PaneId pane) {
  return pane == PaneId::kUp ? PaneId::kDown : PaneId::kUp;
}
