/*
 * Asks getcwd with a buffer of 4096 bytes, doubled on each ERANGE, then trims it at its
 * terminating zero.
 */
#include "CurrentDirectory.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

std::string CurrentDirectory() {
  std::string buffer(4096, '\0');
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
  buffer.resize(std::strlen(buffer.c_str()));
  return buffer;
}
