// An owned array indexed by list positions. Positions, like a list's record
// count, are int32_t; the one conversion to the array's index lives here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

template <typename T>
class PositionArray {
 public:
  PositionArray() = default;
  PositionArray(std::unique_ptr<T[]> items) : items_(std::move(items)) {}

  T& operator[](int32_t pos) { return items_[static_cast<size_t>(pos)]; }
  const T& operator[](int32_t pos) const { return items_[static_cast<size_t>(pos)]; }
  explicit operator bool() const { return items_ != nullptr; }
  T* get() const { return items_.get(); }
  void reset(T* items = nullptr) { items_.reset(items); }

 private:
  std::unique_ptr<T[]> items_;
};
