// ShortString: the checker's only string type, a byte string of 0 to 255 bytes
// with value semantics and no allocation.
//
// Storing more than 255 bytes keeps the first 255; appending keeps the left
// operand whole and as many leading bytes of the right one as still fit. No
// operation reports an error: a message that grows too long is simply cut, as
// the checker's reports expect. Every byte value, zero included, is allowed.

#ifndef TABLECHECK_SHORT_STRING_H_
#define TABLECHECK_SHORT_STRING_H_

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tablecheck {

// A code page 866 text of the checker's own (the library's texts).
template <size_t N>
struct Cp866Text;

#if defined(__BYTE_ORDER__)
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the word searches assume little-endian order");
#endif

class ShortString {
 public:
  static constexpr size_t kCapacity = 255;

  // Empty. User-provided, so that a value-initialized one (ShortString(), a
  // default argument) does not zero its 255 bytes first: only the first
  // size() bytes are ever read as the string's.
  ShortString() {}  // NOLINT(modernize-use-equals-default)
  // Copies only the bytes in use: tokens are short, and the checker copies
  // one or two per cell of a table.
  ShortString(const ShortString& other) : size_(other.size_) {
    std::memcpy(bytes_, other.bytes_, size_);
  }
  ShortString& operator=(const ShortString& other) {
    size_ = other.size_;
    std::memmove(bytes_, other.bytes_, size_);
    return *this;
  }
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
  ShortString& Append(char byte) { return AppendCopies(byte, 1); }
  // Appends `count` copies of `byte`, as many as fit.
  ShortString& AppendCopies(char byte, size_t count) {
    const size_t room = kCapacity - size_;
    const size_t taken = count < room ? count : room;
    const uint64_t pattern = kOnes * static_cast<unsigned char>(byte);
    size_t i = size_;
    const size_t end = size_ + taken;
    // Whole words while they fit in the array; bytes past `end` are unused.
    for (; i < end && i + 8 <= kCapacity; i += 8) std::memcpy(bytes_ + i, &pattern, 8);
    for (; i < end; ++i) bytes_[i] = byte;
    size_ = static_cast<uint8_t>(end);
    return *this;
  }

  // The 1-based position of the first `byte`, or 0 when there is none.
  size_t Find(char byte) const {
    const size_t n = size_;
    if (n >= 8) {
      const uint64_t pattern = kOnes * static_cast<unsigned char>(byte);
      for (size_t i = 0;; i += 8) {
        if (i + 8 > n) i = n - 8;  // the last word overlaps bytes that held no match
        const uint64_t marks = ZeroByteMarks(Word(i) ^ pattern);
        if (marks != 0) return i + FirstMarkedByte(marks) + 1;
        if (i + 8 == n) return 0;
      }
    }
    if (n >= 4) {
      // Two half words that overlap, the second searched only if the first has no match.
      const uint32_t pattern = static_cast<uint32_t>(kOnes) * static_cast<unsigned char>(byte);
      const uint32_t first = ZeroByteMarks(HalfWord(0) ^ pattern);
      if (first != 0) return FirstMarkedByte(first) + 1;
      const uint32_t last = ZeroByteMarks(HalfWord(n - 4) ^ pattern);
      return last != 0 ? n - 4 + FirstMarkedByte(last) + 1 : 0;
    }
    for (size_t i = 0; i < n; ++i) {
      if (bytes_[i] == byte) return i + 1;
    }
    return 0;
  }

  // Raw access for readers that fill the string in place: up to kCapacity
  // bytes may be written at mutable_data(), then resize() fixes the length.
  char* mutable_data() { return bytes_; }
  void resize(size_t size) { size_ = static_cast<uint8_t>(size < kCapacity ? size : kCapacity); }

  friend bool operator==(const ShortString& a, const ShortString& b) {
    const size_t n = a.size_;
    if (n != b.size_) return false;
    if (n >= 8) {
      // Word by word, the last word overlapping the one before it.
      for (size_t i = 0; i + 8 < n; i += 8) {
        if (a.Word(i) != b.Word(i)) return false;
      }
      return a.Word(n - 8) == b.Word(n - 8);
    }
    if (n >= 4) return a.HalfWord(0) == b.HalfWord(0) && a.HalfWord(n - 4) == b.HalfWord(n - 4);
    // One to three bytes, with no branch on how many: those that lie in the
    // strings, as one number each.
    return n == 0 || a.ShortValue(n) == b.ShortValue(n);
  }
  friend bool operator!=(const ShortString& a, const ShortString& b) { return !(a == b); }
  friend ShortString operator+(ShortString a, const ShortString& b) { return a.Append(b); }

 private:
  static constexpr uint64_t kOnes = 0x0101010101010101u;

  // Tokens are short and the checker compares and searches one or two per
  // cell, so the searches below look at eight bytes at a time, never at a
  // byte beyond the string's length.

  // The eight bytes from `index`, which must all lie in the string.
  uint64_t Word(size_t index) const {
    uint64_t word;
    std::memcpy(&word, bytes_ + index, 8);
    return word;
  }
  // The four bytes from `index`, which must all lie in the string.
  uint32_t HalfWord(size_t index) const {
    uint32_t half;
    std::memcpy(&half, bytes_ + index, 4);
    return half;
  }
  // The first `n` bytes, 1 to 3 of them, which must all lie in the string,
  // as one number that tells apart any two of the same length: the first,
  // the middle and the last byte.
  uint32_t ShortValue(size_t n) const {
    const uint32_t first = static_cast<unsigned char>(bytes_[0]);
    const uint32_t middle = static_cast<unsigned char>(bytes_[n >> 1]);
    const uint32_t last = static_cast<unsigned char>(bytes_[n - 1]);
    return first | middle << 8 | last << 16;
  }
  // A word with 0x80 in the first zero byte of `x` and possibly in later
  // ones; zero when `x` has no zero byte.
  template <typename Word_>
  static Word_ ZeroByteMarks(Word_ x) {
    const Word_ ones = static_cast<Word_>(kOnes);
    return (x - ones) & ~x & static_cast<Word_>(ones << 7);
  }
  // The index of the first byte whose top bit is set in `marks`, a nonzero
  // result of ZeroByteMarks. Only the lowest mark is sure to be a zero byte,
  // and on a little-endian machine that is the first one in memory.
  static size_t FirstMarkedByte(uint64_t marks) {
    return static_cast<size_t>(__builtin_ctzll(marks)) / 8;
  }

  uint8_t size_ = 0;
  // Only the first size_ bytes hold the string. Readers that compare sixteen
  // bytes at a time load the first kLoadableBytes whatever the size, and mask
  // off the places beyond it; every other reader reads only the first size_.
  char bytes_[kCapacity];

 public:
  static constexpr size_t kLoadableBytes = 16;
  static_assert(kCapacity >= kLoadableBytes, "a sixteen-byte load must stay inside the string");
};

}  // namespace tablecheck

#endif  // TABLECHECK_SHORT_STRING_H_
