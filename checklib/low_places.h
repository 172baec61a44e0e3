// The sixteen-bit masks of the first n places of sixteen bytes, n from 0 to
// 16: one load from a table, cheaper than a shift by a variable. Data alone,
// in a header of its own, so that the cell kernel's files, built once per
// instruction set, share the table with the library and no inline code.

#ifndef TABLECHECK_CHECKLIB_LOW_PLACES_H_
#define TABLECHECK_CHECKLIB_LOW_PLACES_H_

#include <cstdint>

namespace tablecheck {

inline constexpr std::uint16_t kLowPlaces[17] = {
    0x0000, 0x0001, 0x0003, 0x0007, 0x000F, 0x001F, 0x003F, 0x007F, 0x00FF,
    0x01FF, 0x03FF, 0x07FF, 0x0FFF, 0x1FFF, 0x3FFF, 0x7FFF, 0xFFFF};

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_LOW_PLACES_H_
