// The modes and moves of a pane's file table.
#pragma once

// Where the page buttons turn the file table.
enum class PageDirection { kNext, kPrevious, kFirst, kLast };

// Who turns display-all mode on or off: the button has already flipped
// itself; the menu item flips the button first.
enum class DisplayAllToggle { kButton, kMenu };

// The duplicate searches of a pane's buttons (the engine's search kinds).
enum class DuplicateSearch {
  kNameSizeCrc = 1,  // same name, size and CRC
  kSizeCrc = 2,      // same size and CRC
};
