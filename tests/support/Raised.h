// The XListFile a call raises, for tests that check its texts and index.
#pragma once

#include <gtest/gtest.h>

#include "ListException.h"

template <typename F>
XListFile Raised(F&& call) {
  try {
    call();
  } catch (const XListFile& e) {
    return e;
  }
  ADD_FAILURE() << "no XListFile raised";
  return XListFile("", "", 0);
}
