#pragma once

#include <functional>

// Called by long operations at fixed points (per directory entry, per block
// read, per record); a nonzero return stops the operation with kStopped.
using Progress = std::function<int()>;

inline int NoProgress() { return 0; }
