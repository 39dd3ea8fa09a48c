// The containers of the core: an owning box with deep-copy semantics, an
// optional value, a list and an ordered set. They are written here rather
// than taken from the standard library so that each type they hold
// instantiates a handful of small functions, not the hundreds that the
// library's vector, optional, set and variant bring along for every type:
// the core compiles in a fraction of the time.
#ifndef VORNA_SYNTAX_CONTAINERS_H
#define VORNA_SYNTAX_CONTAINERS_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>

namespace syntax {

// An owning pointer to one node, never null after construction; copying it
// copies the node. Used where the tree needs indirection (recursive nodes).
// A plain pointer rather than std::unique_ptr: <memory> alone would add half
// again to what every source of the core reads through this header.
template <typename T>
class Box {
 public:
  // A default-constructed node.
  Box() : ptr_(new T()) {}
  // Takes ownership of a node.
  Box(T value) : ptr_(new T(std::move(value))) {}  // NOLINT
  Box(const Box& other) : ptr_(other.ptr_ ? new T(*other.ptr_) : nullptr) {}
  Box(Box&& other) noexcept : ptr_(other.ptr_) { other.ptr_ = nullptr; }
  Box& operator=(const Box& other) {
    if (this != &other) {
      T* copy = other.ptr_ ? new T(*other.ptr_) : nullptr;
      delete ptr_;
      ptr_ = copy;
    }
    return *this;
  }
  Box& operator=(Box&& other) noexcept {
    if (this != &other) {
      delete ptr_;
      ptr_ = other.ptr_;
      other.ptr_ = nullptr;
    }
    return *this;
  }
  ~Box() { delete ptr_; }

  T& operator*() { return *ptr_; }
  const T& operator*() const { return *ptr_; }
  T* operator->() { return ptr_; }
  const T* operator->() const { return ptr_; }
  T* get() { return ptr_; }
  const T* get() const { return ptr_; }

 private:
  // The owned node; null only after being moved from.
  T* ptr_;
};

// A value that may be absent: null or an owned value, copied deeply. Its
// operations are those of `std::optional` that the core uses.
template <typename T>
class Opt {
 public:
  // Absent.
  Opt() = default;
  // Present, holding `value`.
  Opt(T value) : ptr_(new T(std::move(value))) {}  // NOLINT: as optional
  Opt(const Opt& other) : ptr_(other.ptr_ ? new T(*other.ptr_) : nullptr) {}
  Opt(Opt&& other) noexcept : ptr_(other.ptr_) { other.ptr_ = nullptr; }
  Opt& operator=(const Opt& other) {
    if (this != &other) {
      T* copy = other.ptr_ ? new T(*other.ptr_) : nullptr;
      delete ptr_;
      ptr_ = copy;
    }
    return *this;
  }
  Opt& operator=(Opt&& other) noexcept {
    if (this != &other) {
      delete ptr_;
      ptr_ = other.ptr_;
      other.ptr_ = nullptr;
    }
    return *this;
  }
  // Makes it present, holding `value`.
  Opt& operator=(T value) {
    if (ptr_ != nullptr) {
      *ptr_ = std::move(value);
    } else {
      ptr_ = new T(std::move(value));
    }
    return *this;
  }
  ~Opt() { delete ptr_; }

  // True when present.
  bool has_value() const { return ptr_ != nullptr; }
  explicit operator bool() const { return ptr_ != nullptr; }
  // The node; it must be present.
  T& operator*() { return *ptr_; }
  const T& operator*() const { return *ptr_; }
  T* operator->() { return ptr_; }
  const T* operator->() const { return ptr_; }
  T& value() { return *ptr_; }
  const T& value() const { return *ptr_; }
  // The node, or null when absent.
  T* get() { return ptr_; }
  const T* get() const { return ptr_; }
  // The value, or `fallback` when absent.
  T value_or(T fallback) const& { return ptr_ ? *ptr_ : std::move(fallback); }
  T value_or(T fallback) && {
    return ptr_ ? std::move(*ptr_) : std::move(fallback);
  }
  // Makes it present with a default node and returns it.
  T& emplace() {
    reset();
    ptr_ = new T();
    return *ptr_;
  }
  // Makes it absent.
  void reset() {
    delete ptr_;
    ptr_ = nullptr;
  }

 private:
  // The node; null when absent.
  T* ptr_ = nullptr;
};

// Fails the request: a list would outgrow its 32-bit length.
[[noreturn]] void list_too_long();

// A growable array of values. Its operations are those of `std::vector` that
// the core uses; iterators are plain pointers.
template <typename T>
class List {
 public:
  List() = default;
  List(std::initializer_list<T> values) {
    reserve(values.size());
    for (const T& value : values) new (data_ + size_++) T(value);
  }
  List(const List& other) {
    reserve(other.size_);
    for (const T& value : other) new (data_ + size_++) T(value);
  }
  List(List&& other) noexcept
      : data_(other.data_), size_(other.size_), capacity_(other.capacity_) {
    other.data_ = nullptr;
    other.size_ = 0;
    other.capacity_ = 0;
  }
  List& operator=(const List& other) {
    if (this != &other) {
      List copy(other);
      swap(copy);
    }
    return *this;
  }
  List& operator=(List&& other) noexcept {
    if (this != &other) {
      List moved(std::move(other));
      swap(moved);
    }
    return *this;
  }
  ~List() {
    clear();
    ::operator delete(data_);
  }

  // Exchanges the contents of two lists.
  void swap(List& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

  // Number of values.
  size_t size() const { return size_; }
  // True when there is no value.
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  // The first value; the list must not be empty.
  T& front() { return data_[0]; }
  const T& front() const { return data_[0]; }
  // The last value; the list must not be empty.
  T& back() { return data_[size_ - 1]; }
  const T& back() const { return data_[size_ - 1]; }

  // Appends a value.
  void push_back(T value) {
    if (size_ == capacity_) grow(size_ + 1);
    new (data_ + size_) T(std::move(value));
    ++size_;
  }
  // Appends a default value and returns it.
  T& emplace_back() {
    if (size_ == capacity_) grow(size_ + 1);
    new (data_ + size_) T();
    return data_[size_++];
  }
  // Appends copies of the values [first, last), which must not lie in this
  // list.
  void append(const T* first, const T* last) {
    size_t count = static_cast<size_t>(last - first);
    if (size_ + count > capacity_) grow(size_ + count);
    if constexpr (std::is_trivially_copyable_v<T>) {
      if (count != 0) std::memcpy(data_ + size_, first, count * sizeof(T));
      size_ += static_cast<uint32_t>(count);
    } else {
      for (const T* p = first; p != last; ++p) new (data_ + size_++) T(*p);
    }
  }
  // Removes the last value; the list must not be empty.
  void pop_back() { data_[--size_].~T(); }
  // Inserts a value before `pos` and returns where it went.
  T* insert(const T* pos, T value) {
    size_t index = static_cast<size_t>(pos - data_);
    push_back(std::move(value));
    for (size_t i = size_ - 1; i > index; --i)
      std::swap(data_[i], data_[i - 1]);
    return data_ + index;
  }
  // Removes the value at `pos` and returns where the next one now is.
  T* erase(const T* pos) {
    size_t index = static_cast<size_t>(pos - data_);
    for (size_t i = index; i + 1 < size_; ++i)
      std::swap(data_[i], data_[i + 1]);
    pop_back();
    return data_ + index;
  }
  // Makes the list `count` values long, adding default values or removing
  // the last ones.
  void resize(size_t count) {
    while (size_ > count) pop_back();
    reserve(count);
    while (size_ < count) new (data_ + size_++) T();
  }
  // Removes every value.
  void clear() {
    for (size_t i = 0; i < size_; ++i) data_[i].~T();
    size_ = 0;
  }
  // Makes room for `count` values in all.
  void reserve(size_t count) {
    if (count > capacity_) reallocate(count);
  }

 private:
  // Makes room for at least `count` values, doubling the capacity.
  void grow(size_t count) {
    size_t doubled = capacity_ < 4 ? 4 : 2 * static_cast<size_t>(capacity_);
    reallocate(count > doubled ? count : doubled);
  }
  // Moves the values into storage for exactly `count` values.
  void reallocate(size_t count) {
    if (count > UINT32_MAX) list_too_long();
    T* fresh = static_cast<T*>(::operator new(count * sizeof(T)));
    if constexpr (std::is_trivially_copyable_v<T>) {
      if (size_ != 0) std::memcpy(fresh, data_, size_ * sizeof(T));
    } else {
      for (size_t i = 0; i < size_; ++i) {
        new (fresh + i) T(std::move(data_[i]));
        data_[i].~T();
      }
    }
    ::operator delete(data_);
    data_ = fresh;
    capacity_ = static_cast<uint32_t>(count);
  }

  // The values.
  T* data_ = nullptr;
  // Number of values.
  uint32_t size_ = 0;
  // Number of values the storage holds.
  uint32_t capacity_ = 0;
};

// A set of values kept in ascending order of `<`, each once; iterators are
// plain pointers.
template <typename T>
class OrderedSet {
 public:
  // Adds `value` unless an equal one is there; true when it was added.
  bool insert(T value) {
    size_t at = lower_bound(value);
    if (at < values_.size() && !(value < values_[at])) return false;
    values_.insert(values_.begin() + at, std::move(value));
    return true;
  }
  // True when a value equal to `value` is in the set.
  bool contains(const T& value) const {
    size_t at = lower_bound(value);
    return at < values_.size() && !(value < values_[at]);
  }
  // Number of values.
  size_t size() const { return values_.size(); }
  // True when there is no value.
  bool empty() const { return values_.empty(); }
  const T* begin() const { return values_.begin(); }
  const T* end() const { return values_.end(); }

 private:
  // The index of the first value not less than `value`.
  size_t lower_bound(const T& value) const {
    size_t low = 0;
    size_t high = values_.size();
    while (low < high) {
      size_t mid = low + (high - low) / 2;
      if (values_[mid] < value) {
        low = mid + 1;
      } else {
        high = mid;
      }
    }
    return low;
  }

  // The values in ascending order.
  List<T> values_;
};

}  // namespace syntax

#endif  // VORNA_SYNTAX_CONTAINERS_H
