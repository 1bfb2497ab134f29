// Test contents that the CRC-16 cannot tell apart.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "CrcEngine.h"

// Two different texts of length bytes with the same CRC-16 (found by trying
// counters: for texts of one length equal CRCs do not depend on the start
// value).
inline std::pair<std::string, std::string> CrcTwins(size_t length = 8) {
  std::map<uint16_t, std::string> seen;
  for (unsigned i = 0;; ++i) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*x", static_cast<int>(length), i);
    std::string candidate(text, length);
    uint16_t crc = CrcEngine::Update(0, reinterpret_cast<const unsigned char*>(candidate.data()), length);
    auto [it, fresh] = seen.emplace(crc, candidate);
    if (!fresh) return {it->second, candidate};
  }
}
