// Where a stream stands in its block, as the cell kernel takes it: a plain
// pair of places, in a header of its own so that the kernel's files, built
// once per instruction set, share no inline code with the library.

#ifndef TABLECHECK_CHECKLIB_BLOCK_PLACE_H_
#define TABLECHECK_CHECKLIB_BLOCK_PLACE_H_

namespace tablecheck {

// `next` is the block's next byte; nothing at or past `limit` is the file's,
// though the sixteen bytes past it may be loaded (the block's slack).
struct BlockPlace {
  const unsigned char* next;
  const unsigned char* limit;
};

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_BLOCK_PLACE_H_
