// hashdeep files: the header "%%%% HASHDEEP-1.0", a line "%%%% " naming
// the columns ("size,md5,sha256,filename"; the file name is always last
// and may hold commas), comment lines starting with "##", and one line per
// file.
#pragma once

#include <string>

#include "RecordBuilder.h"

void ReadHashdeepFile(RecordLines& lines, RecordBuilder& builder);

// The two header lines for the columns size, the kind's digest and the
// file name.
void AppendHashdeepHeader(std::string& out, DigestKind kind);
void AppendHashdeepLine(std::string& out, int64_t size, DigestKind kind, const uint8_t* digest,
                        std::string_view nativePath);
