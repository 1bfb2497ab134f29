// The body shared by the list-file fuzzers: read the input from memory with
// the same code that reads files, and when it reads, write the list in the
// same format and read that again, which must succeed with as many records.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "LineReader.h"
#include "ListFile.h"

// Pins the time zone so that runs repeat; one with daylight saving, so that
// the local-time conversions meet their awkward hours.
inline void FuzzInitialize() {
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
}

template <typename Read, typename Write>
int FuzzOneInput(const uint8_t* data, size_t size, Read read, Write writeAll) {
  ListFile list(0);
  LineReader in;
  in.Attach(std::string_view(reinterpret_cast<const char*>(data), size));
  int calls = 0;
  // Stops a long input now and then, as a user may.
  Progress progress = [&](const ProgressEvent&) { return ++calls == 5000 ? 1 : 0; };
  if (read(list, in, progress) != Rc::kOk) return 0;
  std::string written;
  writeAll(list, written);
  ListFile back(1);
  LineReader again;
  again.Attach(written);
  if (read(back, again, NoProgress) != Rc::kOk || back.NowN != list.NowN) std::abort();
  return 0;
}
