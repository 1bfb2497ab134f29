// The word to the user when the digest file beside a loaded list was not
// taken: the list is then compared and searched by its CRC-16 alone, which
// the user would otherwise not notice.
#pragma once

#include <QString>

#include "ListFile.h"

// Why the list's digest file was ignored, in Japanese, naming the file;
// empty when it was taken or there was none.
QString DigestFileIssueText(const ListDigests& digests);

// Shows DigestFileIssueText in a message box when it is not empty.
void WarnDigestFile(const ListFile& list);
