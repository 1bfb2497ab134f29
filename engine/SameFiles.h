// Names that are one file. On a list made from a folder in this run, the
// walk saw each file's identity: hard links, and a symbolic link with its
// target, are one file under several names. Such names hold no copy of each
// other: deleting one "duplicate" of them frees nothing, and deleting a
// link's target loses the data.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ListFile.h"

// For each of members (records of list): the index of the member that
// stands for its file, the first name of the file that is no symbolic
// link, else its first link; its own index when the list knows no
// identity for it. O(n).
std::vector<size_t> FirstNames(const ListFile& list, const std::vector<FileData*>& members);

// FirstNames with identities from elsewhere (the files opened beneath a
// list file's base folder): identityOf gives nullptr where none is known,
// isLink tells a name reached through a symbolic link.
using IdentityLookup = std::function<const FileIdentity*(const FileData&)>;
using LinkLookup = std::function<bool(const FileData&)>;
std::vector<size_t> FirstNames(const std::vector<FileData*>& members, const IdentityLookup& identityOf,
                               const LinkLookup& isLink);

// Gives a group of files the search's marks: 9 to a member when another
// member has the same time, 7 when every other member's time differs; and
// number as the group number of all.
void MarkGroup(const std::vector<FileData*>& members, int32_t number);

// After the duplicate search on View::kDuplicates of list (FindSameFile): takes the
// names that are one file with an earlier member out of their group (they
// get mark 1 and no group; a link gives way to a name that is none), ends a group left with one file, marks the rest
// anew and numbers the groups 1.. again in View::kDuplicates order. Sets CmpSameNum;
// returns the number of records left in groups. Does nothing but count on
// a list without identities.
int SeparateSameFiles(ListFile& list);
