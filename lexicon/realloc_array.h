// A growable array of trivially copyable values kept in memory from
// std::realloc. When a large array grows, the C library can extend or remap
// its block instead of copying it into a new one, so loading a large list
// touches each page of it about once.

#ifndef BABBLE_LEXICON_REALLOC_ARRAY_H_
#define BABBLE_LEXICON_REALLOC_ARRAY_H_

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace babble {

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

  void append(const T* values, std::size_t count) {
    if (count > capacity_ - size_) grow(count);
    if (count > 0) std::memcpy(data_ + size_, values, count * sizeof(T));
    size_ += count;
  }
  void push_back(T value) { append(&value, 1); }

  std::size_t size() const { return size_; }
  const T* data() const { return data_; }
  const T& operator[](std::size_t i) const { return data_[i]; }

 private:
  void grow(std::size_t count) {
    std::size_t capacity = capacity_ < 64 ? 64 : capacity_;
    while (capacity - size_ < count) capacity *= 2;
    void* data = std::realloc(data_, capacity * sizeof(T));
    if (data == nullptr) throw std::bad_alloc();
    data_ = static_cast<T*>(data);
    capacity_ = capacity;
  }

  T* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace babble

#endif  // BABBLE_LEXICON_REALLOC_ARRAY_H_
