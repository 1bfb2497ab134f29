// The last word of a comparison between two lists that both keep strong
// digests of one kind: two files with the same size and CRC-16 but other
// digests hold other bytes.
#pragma once

#include <string_view>

#include "ListFile.h"

// After CompareBothWays (or CompareLive) with the same arguments: every pair
// marked ○, 古 or 新 whose two records both hold a digest, and the digests
// differ, is marked Ｃ on both sides; CmpSameNum of each list loses the ○
// it gave up. Does nothing unless both lists keep digests of the same kind.
// Returns the number of upper's records that lost their ○ (to subtract
// from the comparison's identical count). Needs the folder index of both
// lists; linear in the two range sizes.
int DecideByDigests(ListFile& upper, std::string_view upperFolder, ListFile& lower, std::string_view lowerFolder);
