// ShortString: the checker's only string type, a byte string of 0 to 255 bytes
// with value semantics and no allocation.
//
// Storing more than 255 bytes keeps the first 255; appending keeps the left
// operand whole and as many leading bytes of the right one as still fit. No
// operation reports an error: a message that grows too long is simply cut, as
// the checker's reports expect. Every byte value, zero included, is allowed.

#ifndef TABLECHECK_CHECKLIB_SHORT_STRING_H_
#define TABLECHECK_CHECKLIB_SHORT_STRING_H_

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "checklib/texts.h"

namespace tablecheck {

class ShortString {
 public:
  static constexpr size_t kCapacity = 255;

  constexpr ShortString() = default;
  // Keeps the first 255 of the `size` bytes at `bytes`.
  ShortString(const char* bytes, size_t size) { Append(bytes, size); }
  // A code page 866 text of the checker's own.
  template <size_t N>
  ShortString(const Cp866Text<N>& text) {  // NOLINT(google-explicit-constructor)
    Append(text.bytes, text.size);
  }
  // The bytes of a zero-terminated string, such as a command-line argument.
  static ShortString FromCString(const char* text) { return ShortString(text, std::strlen(text)); }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const char* data() const { return bytes_; }
  // The byte at 0-based `index`, which must be below size().
  unsigned char operator[](size_t index) const { return static_cast<unsigned char>(bytes_[index]); }

  // Appends as many leading bytes of `bytes` as fit into 255.
  ShortString& Append(const char* bytes, size_t size) {
    const size_t room = kCapacity - size_;
    const size_t taken = size < room ? size : room;
    if (taken != 0) std::memcpy(bytes_ + size_, bytes, taken);
    size_ = static_cast<uint8_t>(size_ + taken);
    return *this;
  }
  ShortString& Append(const ShortString& other) { return Append(other.bytes_, other.size_); }
  // Appends one byte if there is room for it.
  ShortString& Append(char byte) { return Append(&byte, 1); }

  // The 1-based position of the first occurrence of `pattern`, or 0 when it
  // does not occur or is empty.
  size_t Find(const ShortString& pattern) const;
  // The 1-based position of the first `byte`, or 0 when there is none.
  size_t Find(char byte) const {
    const void* at = size_ == 0 ? nullptr : std::memchr(bytes_, byte, size_);
    return at == nullptr ? 0 : static_cast<const char*>(at) - bytes_ + 1;
  }

  // Raw access for readers that fill the string in place: up to kCapacity
  // bytes may be written at mutable_data(), then resize() fixes the length.
  char* mutable_data() { return bytes_; }
  void resize(size_t size) { size_ = static_cast<uint8_t>(size < kCapacity ? size : kCapacity); }

  friend bool operator==(const ShortString& a, const ShortString& b) {
    return a.size_ == b.size_ && std::memcmp(a.bytes_, b.bytes_, a.size_) == 0;
  }
  friend bool operator!=(const ShortString& a, const ShortString& b) { return !(a == b); }
  friend ShortString operator+(ShortString a, const ShortString& b) { return a.Append(b); }

 private:
  uint8_t size_ = 0;
  char bytes_[kCapacity] = {};
};

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_SHORT_STRING_H_
