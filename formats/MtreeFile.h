// mtree files as `mtree -c` writes them and `mtree -f` reads them:
// entries with keywords (type, size, time, and the digests md5digest,
// sha1digest, sha256digest, sha512digest or their short names md5, sha1,
// sha256, sha512), "/set" and "/unset" for defaults, names in the escapes
// of vis(3), a folder entry descending into it and ".." climbing back; a
// name holding '/' is a path from the top and descends nowhere. Lines
// ending in '\' go on in the next line; '#' starts a comment line.
#pragma once

#include <string>
#include <string_view>

#include "RecordBuilder.h"

// Whether line is an mtree entry or "/set" line (for telling an mtree
// file by its content).
bool LooksLikeMtreeLine(std::string_view line);

void ReadMtreeFile(RecordLines& lines, RecordBuilder& builder);

// Undoes the escapes of vis(3): "\ddd" (octal), "\n" and the other C
// escapes, "\s" (space), "\M-c", "\M^c", "\^c", "\\" and a backslash before
// any other character. False for a backslash at the end.
bool UnvisName(std::string_view text, std::string& out);
// Escapes a name as `mtree -c` writes it: every byte outside the visible
// ASCII characters, and the space, '\', '#', '*', '?' and '[' , as "\ddd".
void AppendVisName(std::string& out, std::string_view name);
