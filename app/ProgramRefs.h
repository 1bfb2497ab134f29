// Program-wide references to the one main window, its panes, the list
// collection, the command controller and the dialogs. The main window sets
// the first four while it is constructed and clears them when it goes; the
// entry point sets the dialogs as it creates them. Event handlers and
// callbacks that have no other way to reach these objects use them; outside
// their lifetime they are null.
#pragma once

class TFormMain;
class TreeListView;
class DisplayMyLF;
class Quorv;
class TAboutBox;
class TFormDebug;
class TMeanBox;
class TFormOpen;
class TFormProperty;
class TFormQueryName;
class TFormReadFolder;

namespace program {
inline TFormMain* formMain = nullptr;
inline TreeListView* paneUp = nullptr;
inline TreeListView* paneDown = nullptr;
inline DisplayMyLF* collection = nullptr;
inline Quorv* controller = nullptr;

inline TAboutBox* aboutBox = nullptr;
inline TFormDebug* formDebug = nullptr;
inline TMeanBox* meanBox = nullptr;
inline TFormOpen* formOpen = nullptr;
inline TFormProperty* formProperty1 = nullptr;
inline TFormProperty* formProperty2 = nullptr;
inline TFormQueryName* formQueryName = nullptr;
inline TFormReadFolder* formReadFolder = nullptr;
}  // namespace program
