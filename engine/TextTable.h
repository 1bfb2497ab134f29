// A table from texts to small values for the many distinct folder texts of
// a big list: open addressing in one array, so that 100,000 folders cost no
// heap block each (std::unordered_map's nodes were a tenth of reading such
// a list). The texts are not copied: each must outlive the table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

template <typename Value>
class TextTable {
 public:
  // The value of text, inserting value for it when the table has none;
  // second is true when it was inserted.
  std::pair<Value*, bool> TryEmplace(std::string_view text, Value value) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    const size_t hash = std::hash<std::string_view>{}(text);
    Slot* slot = Find(text, hash);
    if (slot->used) return {&slot->value, false};
    *slot = Slot{hash, text, std::move(value), true};
    ++count_;
    return {&slot->value, true};
  }
  // The value of text, or nullptr.
  Value* Get(std::string_view text) {
    if (count_ == 0) return nullptr;
    Slot* slot = Find(text, std::hash<std::string_view>{}(text));
    return slot->used ? &slot->value : nullptr;
  }
  size_t Size() const { return count_; }

 private:
  struct Slot {
    size_t hash = 0;
    std::string_view text;
    Value value{};
    bool used = false;
  };

  // text's slot, or the free slot where it belongs.
  Slot* Find(std::string_view text, size_t hash) {
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (!slot.used) return &slot;
      // Texts a list keeps once are found by their address.
      if (slot.hash == hash &&
          ((slot.text.data() == text.data() && slot.text.size() == text.size()) || slot.text == text))
        return &slot;
    }
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    const size_t mask = slots_.size() - 1;
    for (Slot& slot : old) {
      if (!slot.used) continue;
      size_t i = slot.hash & mask;
      while (slots_[i].used) i = (i + 1) & mask;
      slots_[i] = std::move(slot);
    }
  }

  std::vector<Slot> slots_;
  size_t count_ = 0;
};
