// A growable array of trivially copyable values kept in memory from a
// realloc-like function. When a large array grows, the C library can extend
// or remap its block instead of copying it into a new one, so loading a large
// list touches each page of it about once.
//
// Growing never throws: when memory runs out, append reports it and the
// array stays as it was.

#ifndef BABBLE_LEXICON_REALLOC_ARRAY_H_
#define BABBLE_LEXICON_REALLOC_ARRAY_H_

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

namespace babble {

// Where growing arrays take their memory: std::realloc's contract. Tests
// pass one that fails on purpose.
using Reallocate = void* (*)(void* block, std::size_t size);

inline void* systemReallocate(void* block, std::size_t size) { return std::realloc(block, size); }

template <typename T>
class ReallocArray {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  ReallocArray() = default;
  ReallocArray(const ReallocArray&) = delete;
  ReallocArray& operator=(const ReallocArray&) = delete;
  ReallocArray(ReallocArray&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  ReallocArray& operator=(ReallocArray&& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    return *this;
  }
  ~ReallocArray() { std::free(data_); }

  // Appends `count` values, growing with `reallocate` when needed. False,
  // with nothing appended, when the memory could not be had.
  bool append(const T* values, std::size_t count, Reallocate reallocate) {
    if (count > capacity_ - size_ && !grow(count, reallocate)) return false;
    if (count > 0) std::memcpy(data_ + size_, values, count * sizeof(T));
    size_ += count;
    return true;
  }
  bool push_back(T value, Reallocate reallocate) { return append(&value, 1, reallocate); }

  // Appends room for `count` values and returns it, for the caller to fill;
  // null, with nothing appended, when the memory could not be had.
  T* extend(std::size_t count, Reallocate reallocate) {
    if (count > capacity_ - size_ && !grow(count, reallocate)) return nullptr;
    T* room = data_ + size_;
    size_ += count;
    return room;
  }

  // Drops the values from `size` on; the memory stays for later appends.
  void truncate(std::size_t size) {
    if (size < size_) size_ = size;
  }

  std::size_t size() const { return size_; }
  // How many more values fit before the array must grow.
  std::size_t room() const { return capacity_ - size_; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  const T& operator[](std::size_t i) const { return data_[i]; }

 private:
  bool grow(std::size_t count, Reallocate reallocate) {
    constexpr std::size_t kMaxCapacity = std::numeric_limits<std::size_t>::max() / sizeof(T) / 2;
    if (count > kMaxCapacity - size_) return false;
    std::size_t capacity = capacity_ < 64 ? 64 : capacity_;
    while (capacity - size_ < count) capacity *= 2;
    void* data = reallocate(data_, capacity * sizeof(T));
    if (data == nullptr) return false;
    data_ = static_cast<T*>(data);
    capacity_ = capacity;
    return true;
  }

  T* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace babble

#endif  // BABBLE_LEXICON_REALLOC_ARRAY_H_
