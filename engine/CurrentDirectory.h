// The process's current directory, for the places that resolve relative
// paths or start a folder dialog there.
#pragma once

#include <string>

// The native absolute path of the current directory (any length), or "/"
// when it cannot be told (it was removed, or a folder above it cannot be
// read).
std::string CurrentDirectory();
