// The internal code page: every text inside a list and every list file is
// CP932 (Shift-JIS) bytes. Linux names are arbitrary bytes, usually UTF-8;
// this module alone converts between the two, losslessly. Characters CP932
// cannot carry (and invalid UTF-8 bytes, control characters, '\', '|', ':')
// are stored as an escape: 0xFD followed by four bytes 0xA0-0xDF of 6 bits
// each, most significant first; a value below 0x110000 is a code point,
// 0x110000 + b is the raw byte b.
#pragma once

#include <string>
#include <string_view>

namespace CodePage {

// Lead byte of a CP932 double-byte character (0x81-0x9F, 0xE0-0xFC).
inline bool IsLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// A native name (or any native text without '/') to internal bytes.
std::string NativeToInternal(std::string_view native);
// Internal bytes back to the exact native bytes.
std::string InternalToNative(std::string_view internal);

// Paths: '/' and '\' swap places on the way, everything else as above.
std::string NativePathToInternal(std::string_view nativePath);
std::string InternalPathToNative(std::string_view internalPath);
// The same conversions appending to out, so that a caller can reuse one
// buffer for many names.
void AppendNativeToInternal(std::string& out, std::string_view native);
void AppendInternalToNative(std::string& out, std::string_view internal);
void AppendInternalPathToNative(std::string& out, std::string_view internalPath);

// Internal bytes as UTF-8 for people: escapes decoded, bytes that are not
// valid CP932 shown as U+FFFD. Never fails.
std::string InternalToUtf8(std::string_view internal);
// The same for a path, with '\' shown as '/'.
std::string InternalPathToUtf8(std::string_view internalPath);

}  // namespace CodePage
