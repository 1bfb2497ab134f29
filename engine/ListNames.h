// The name a new list gets from where it comes from: the window and the
// command-line tool name lists alike.
#pragma once

#include <string>
#include <string_view>

// The list name of a folder (internal, absolute, ending in '\'): its last
// folder name; the root folder, which has none, is "root" (a list name is
// never empty).
std::string ListNameOfFolder(std::string_view internalFolder);
// The list name of a list file (internal path): its file name without the
// extension, or the whole file name when nothing stands before the dot
// (".lft" is named ".lft").
std::string ListNameOfFile(std::string_view internalPath);
