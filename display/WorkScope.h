// Marks a collection operation that lets events through, so that delete,
// move and rename arriving meanwhile are refused (DisplayMyLF::IsBusy).
#pragma once

#include "DisplayMyLF.h"

class WorkScope {
 public:
  explicit WorkScope(DisplayMyLF& collection) : collection_(collection) { ++collection_.workDepth_; }
  ~WorkScope() { --collection_.workDepth_; }
  WorkScope(const WorkScope&) = delete;
  WorkScope& operator=(const WorkScope&) = delete;

 private:
  DisplayMyLF& collection_;
};
