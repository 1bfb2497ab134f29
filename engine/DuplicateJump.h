// The jump between the members of a duplicate group, in folder order.
#pragma once

class ListFile;

// The View::kFolders position of the next member of pos's duplicate group after pos
// in folder order, wrapping around (pos itself when no other member has the
// group number); -1 when pos is not a duplicate (Mark::kNewer or lower). Linear
// in the records. Raises XListFile for a pos outside the list or a list
// without View::kFolders.
int NextDuplicateMember(const ListFile& list, int pos);
