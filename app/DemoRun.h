// A scripted run for screenshots of the main window (scripts/screenshot.sh):
// when QUORVANE_DEMO_SHOT names a PNG file, the program loads the list files
// QUORVANE_DEMO_UPPER and QUORVANE_DEMO_LOWER into the two panes, compares
// them, searches the lower list for duplicates (size + CRC), opens a folder in each tree,
// saves a picture of the main window and ends. Nothing happens without it.
#pragma once

class TFormMain;

void StartDemoRunIfAsked(TFormMain& main);

// The scripted steps themselves; true when the picture was saved.
bool RunDemo(TFormMain& main, const char* upperList, const char* lowerList, const char* pngPath);
