// Why reading or writing a list file failed, for the caller that words the
// result code: the result codes stay those of ResultCodes.h, and this says
// which system call failed with which errno, or which rule refused a save.
#pragma once

#include <string>

#include "ResultCodes.h"

enum class FailureKind {
  kNone,
  kExists,        // the target exists and overwrite was 0
  kNotRegular,    // the target is a folder, device, FIFO, socket or a link to one
  kDanglingLink,  // the target is a symbolic link that points to nothing
  kSystem,        // a system call failed: error holds its errno
  kCannotCarry,   // record names a path the format cannot hold
  kStopped,       // the stop callback asked to stop
};

struct FileFailure {
  FailureKind kind = FailureKind::kNone;
  int error = 0;       // errno of the failed system call (kSystem), else 0
  std::string record;  // kCannotCarry: folder + name + extension, internal bytes
  int format = 0;      // kCannotCarry: the format that cannot hold it
};

// Fills failure (when given) and returns code, so that a failing path reads
// `return Fail(failure, ...)`.
Rc Fail(FileFailure* failure, Rc code, FailureKind kind, int error = 0);

// The reason of a failure for people, UTF-8, without parentheses: "" for
// kNone and kExists (the caller's own message says it all).
std::string FailureReasonJa(const FileFailure& failure);
std::string FailureReasonEn(const FileFailure& failure);
// The Japanese wording of an errno (strerror's text for the rare ones).
std::string SystemReasonJa(int error);
