// Small text and list helpers of the framework.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace tw::Utility::CoreExt {

std::string ToLowerFirstChar(const std::string& s);
std::string ToUpperFirstChar(const std::string& s);
bool IsAllLetters(const std::string& s);  // true for empty text
bool NullEmpty(const std::string* s);
// Cuts toward zero to `digits` decimals.
double Truncate(double value, int digits);

// The parts of `path` (split at '/') after the first part equal to `startAfterPart`,
// skipping `exclude` more and leaving out the last one, joined with '/'. None when the part
// is missing or the parts to take do not exist.
std::optional<std::string> GetRightPartOfPath(const std::string& path, const std::string& startAfterPart,
                                              int exclude);

// Replaces whole-word occurrences of `word` (taken literally) by `replacement` (inserted
// literally), except where the occurrence sits inside a <sprite>...</sprite> tag.
std::string ReplaceWholeWord(const std::string& text, const std::string& word, const std::string& replacement,
                             bool ignoreCase = false);

// Keeps the first of each distinct entry in order; with `removeNullRefs` nulls go too.
template <class T>
void RemoveDuplicates(std::vector<T*>& list, bool removeNullRefs) {
    std::unordered_set<T*> seen;
    std::vector<T*> kept;
    for (T* e : list) {
        if (!e && removeNullRefs) continue;
        if (seen.insert(e).second) kept.push_back(e);
    }
    list = std::move(kept);
}

// Removes every null entry; true when any was removed.
template <class T>
bool RemoveNullEntries(std::vector<T*>& list) {
    const auto before = list.size();
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    return list.size() != before;
}

}  // namespace tw::Utility::CoreExt
