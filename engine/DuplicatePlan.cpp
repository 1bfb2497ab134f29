/*
 * Turns the groups a duplicate search left in a list into a DuplicatePlan. Each record with a
 * group number becomes a PlanMember carrying its root, its native relative path and, where known,
 * its file identity and link flag. Per group, names of one file point to their first earlier name,
 * the keep rules narrow the candidates step by step, and survivors that are names of one file
 * collapse to one. A verdict is set when the group is unverified or does not leave exactly one
 * non-link file. The kept member is rotated to index 0, where the action code expects it.
 */
#include "DuplicatePlan.h"

#include <fnmatch.h>

#include <algorithm>
#include <limits>

#include "CodePage.h"

namespace {

// Folder, name and extension are converted to native text in that order; the result is relative to
// the member's root.
std::string RelativePath(const FileData& f) {
  std::string path;
  CodePage::AppendInternalPathToNative(path, f.Folder());
  CodePage::AppendInternalToNative(path, f.Name());
  CodePage::AppendInternalToNative(path, f.Ext());
  return path;
}

// Keeps of candidates (indices into members) those best by key; smaller
// keys are better.
template <typename Key>
void KeepBest(std::vector<size_t>& candidates, Key key) {
  // Two passes, first the minimum key, then removing every candidate whose key differs, so all
  // ties survive for the next rule: keys {3,1,1} keep the two with 1.
  if (candidates.empty()) return;
  auto best = key(candidates[0]);
  for (size_t c : candidates) best = std::min(best, key(c));
  std::erase_if(candidates, [&](size_t c) { return key(c) != best; });
}

void ApplyRule(const KeepStep& step, const DuplicatePlan& plan, const std::vector<PlanMember>& members,
               std::vector<size_t>& candidates) {
  switch (step.rule) {
    case KeepRule::kFirstRoot: KeepBest(candidates, [&](size_t c) { return members[c].root; }); break;
    // Negated so that the largest mtime, the newest, has the smallest key.
    case KeepRule::kNewest: KeepBest(candidates, [&](size_t c) { return -members[c].record->mtime; }); break;
    case KeepRule::kOldest: KeepBest(candidates, [&](size_t c) { return members[c].record->mtime; }); break;
    case KeepRule::kShortestPath: KeepBest(candidates, [&](size_t c) { return members[c].relative.size(); }); break;
    // Full paths compare as strings, so "/a/x" wins over "/b/a".
    case KeepRule::kFirstPath: KeepBest(candidates, [&](size_t c) { return MemberPath(plan, members[c]); }); break;
    case KeepRule::kPathPattern:
      // Filters instead of ranking: each candidate whose full path fails fnmatch is dropped, which
      // may leave none.
      std::erase_if(candidates, [&](size_t c) {
        return fnmatch(step.pattern.c_str(), MemberPath(plan, members[c]).c_str(), 0) != 0;
      });
      break;
  }
}

// Marks members that are one file with an earlier member.
void FindSameFiles(std::vector<PlanMember>& members) {
  // Identities count only when known on both sides, and the earliest match wins: a member equal to
  // members 1 and 4 points at 1.
  for (PlanMember& m : members) m.sameFileAs = -1;
  for (size_t i = 0; i < members.size(); ++i)
    for (size_t j = 0; j < i && members[i].identityKnown; ++j)
      if (members[j].identityKnown && members[j].identity == members[i].identity) {
        members[i].sameFileAs = static_cast<int>(j);
        break;
      }
}

}  // namespace

std::vector<KeepStep> DefaultKeepRules() {
  // Lowest root index first, then the full path that sorts first.
  return {KeepStep{KeepRule::kFirstRoot, {}}, KeepStep{KeepRule::kFirstPath, {}}};
}

// Comma-separated words, optionally ending in "path:" whose pattern takes the rest of the text,
// commas included. "newest,path:*.jpg" gives kNewest then a pattern rule. Empty text, an unknown
// word, a trailing comma or a bare "path:" give false, and steps parsed before the failure stay in
// rules.
bool ParseKeepRules(std::string_view text, std::vector<KeepStep>& rules) {
  static const std::pair<std::string_view, KeepRule> kWords[] = {
      {"first-root", KeepRule::kFirstRoot},       {"newest", KeepRule::kNewest},        {"oldest", KeepRule::kOldest},
      {"shortest-path", KeepRule::kShortestPath}, {"first-path", KeepRule::kFirstPath},
  };
  while (!text.empty()) {
    if (text.substr(0, 5) == "path:") {
      if (text.size() == 5) return false;
      rules.push_back(KeepStep{KeepRule::kPathPattern, std::string(text.substr(5))});
      return true;
    }
    size_t comma = text.find(',');
    std::string_view word = text.substr(0, comma);
    auto it = std::find_if(std::begin(kWords), std::end(kWords), [&](const auto& w) { return w.first == word; });
    if (it == std::end(kWords)) return false;
    rules.push_back(KeepStep{it->second, {}});
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
    if (text.empty()) return false;
  }
  return false;
}

std::string MemberPath(const DuplicatePlan& plan, const PlanMember& member) {
  // A root index with no folder falls back to the relative path alone; a slash is added only when
  // the root lacks one.
  if (member.root >= plan.rootFolders.size()) return member.relative;
  std::string path = plan.rootFolders[member.root];
  if (path.empty() || path.back() != '/') path.push_back('/');
  return path + member.relative;
}

DuplicatePlan MakeDuplicatePlan(const ListFile& list, const SearchRoots& roots, const DuplicateResult& result,
                                const std::vector<KeepStep>& rules) {
  DuplicatePlan plan;
  plan.rootFolders = roots.folders;
  // A list made from a folder has identity and link facts from its scan; a list file gets them
  // only for records the verify step opened.
  const bool live = list.LFState == Origin::kFolder;
  for (int i = 0; i < list.NowN; ++i) {
    const FileData* f = list.views[View::kDuplicates][i];
    if (f->doubledIndex <= 0) continue;
    // Group number n lands at index n - 1, and groups grows as needed.
    size_t g = static_cast<size_t>(f->doubledIndex) - 1;
    if (plan.groups.size() <= g) plan.groups.resize(g + 1);
    PlanMember m;
    m.record = f;
    m.root = roots.RootOf(*f);
    m.relative = RelativePath(*f);
    if (live) {
      if (const FileIdentity* identity = list.IdentityOf(*f)) m.identity = *identity, m.identityKnown = true;
      m.isLink = list.IsLink(*f);
    } else if (auto it = result.opened.find(f); it != result.opened.end()) {
      m.identity = it->second.identity;
      m.identityKnown = true;
      m.isLink = it->second.throughLink;
    }
    plan.groups[g].members.push_back(std::move(m));
  }
  for (size_t g = 0; g < plan.groups.size(); ++g) {
    PlanGroup& group = plan.groups[g];
    group.number = static_cast<int32_t>(g + 1);
    FindSameFiles(group.members);
    std::vector<size_t> candidates;
    for (size_t c = 0; c < group.members.size(); ++c) candidates.push_back(c);
    // Rules apply in order, each narrowing what the previous one left.
    for (const KeepStep& step : rules) ApplyRule(step, plan, group.members, candidates);
    // Names of one file left by the rules are one file to keep.
    std::vector<size_t> distinct;
    for (size_t c : candidates) {
      const PlanMember& m = group.members[c];
      bool seen = m.identityKnown && std::any_of(distinct.begin(), distinct.end(), [&](size_t d) {
                    return group.members[d].identityKnown && group.members[d].identity == m.identity;
                  });
      if (!seen) distinct.push_back(c);
    }
    candidates = std::move(distinct);
    // The number of distinct files still eligible to keep.
    group.candidates = candidates.size();
    // A list file's group counts only when each member's file was opened
    // and read now, not when it rests on the digests the list brought.
    bool verified = g < result.verified.size() && result.verified[g] != 0 &&
                    (live || std::all_of(group.members.begin(), group.members.end(),
                                         [](const PlanMember& m) { return m.identityKnown; }));
    if (!verified)
      group.verdict = GroupVerdict::kUnverified;
    else if (candidates.empty())
      group.verdict = GroupVerdict::kNoneKept;
    else if (candidates.size() > 1)
      group.verdict = GroupVerdict::kSeveralKept;
    else if (group.members[candidates[0]].isLink)
      group.verdict = GroupVerdict::kKeptIsLink;
    if (candidates.size() == 1 && candidates[0] != 0) {
      // The kept file first; indices of other names follow the move.
      size_t k = candidates[0];
      // Moves member k to the front and shifts those before it up by one: with k = 2, A B C D
      // becomes C A B D.
      std::rotate(group.members.begin(), group.members.begin() + static_cast<long>(k),
                  group.members.begin() + static_cast<long>(k) + 1);
      // Recomputed rather than adjusted: the kept file at 0 then has sameFileAs -1, and its other
      // known names point at 0.
      FindSameFiles(group.members);
    }
  }
  return plan;
}
