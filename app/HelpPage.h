// The help page "quorv.htm" ("quorv-en.htm" when the window speaks
// English), opened with the desktop's default action.
#pragma once

#include <QString>

// Where the help page is: the start directory (the process's current
// directory, which the program keeps there), next to the program, then the
// installed data folders. Empty when it is nowhere.
QString FindHelpPage();

// Opens the help page in the desktop's default viewer. Nothing is shown when
// the page is missing or the desktop cannot open it; the result says whether
// the page was found and handed to the desktop.
bool OpenHelpPage();
