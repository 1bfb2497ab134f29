// Result codes in test failures as their numbers, not as raw bytes.
#pragma once

#include <ostream>

#include "ResultCodes.h"

inline void PrintTo(Rc code, std::ostream* os) {
  *os << "Rc(" << RcValue(code) << ")";
}

inline void PrintTo(Counted result, std::ostream* os) {
  if (result.ok())
    *os << "count " << result.count();
  else
    PrintTo(result.code(), os);
}
