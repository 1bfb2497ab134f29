// Writing UTF-8: the one encoder of the code page layer (CodePage.cpp), also
// for readers of the program's own output.
#pragma once

#include <cstdint>
#include <string>

namespace CodePage {

// Appends the code point cp (at most U+10FFFF, no surrogate) as UTF-8.
void AppendUtf8(std::string& out, uint32_t cp);

}  // namespace CodePage
