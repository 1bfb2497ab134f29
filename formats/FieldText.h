// Conversions between the values of a record and their text in list files:
// numbers as the standard text-to-unsigned conversion reads them, local
// times, and CRCs as four hexadecimal digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Reads a number as strtoul does: leading white space, one optional sign,
// for base 16 an optional 0x prefix, digits up to the first other byte
// (none: 0). The value saturates at 32 bits, a '-' negates it modulo 2^32.
uint32_t ParseUnsigned32(std::string_view text, int base);
// A size: as ParseUnsigned32 for a negative number (a 32-bit writer's view of
// a file of 2 to 4 GiB, which modulo 2^32 is the true size), else the full
// value up to INT64_MAX.
int64_t ParseSize(std::string_view text);
// Whether a CRC field is a hexadecimal number to its last byte: leading
// white space, an optional 0x prefix and at least one digit, no sign. The
// reader converts any field; only these hold a checksum some writer wrote.
bool IsCrcHex(std::string_view text);

// Whether every byte of text is a blank (an empty text is).
bool IsBlank(std::string_view text);

// Appends value in decimal, right-aligned in width columns (wider when it
// needs more).
void AppendDecimal(std::string& out, int64_t value, size_t width = 0);
// Appends the CRC as four upper-case hexadecimal digits.
void AppendCrc(std::string& out, uint16_t crc);
// Appends the local time as "YYYY?MM?DD hh:mm:ss" (19 bytes) with sep
// between the date parts. False, appending nothing, when the time's local
// year is not one of 1 to 9999 (the writers then write the time as missing,
// which every reader takes back as such).
bool AppendLocalTime(std::string& out, int64_t seconds, char sep);
