// The bounds that a validator's strict readers have checked, with the
// extremes of the values met, for the constraints file that BAPCtools asks
// a validator for (`bt constraints`).

#ifndef TABLECHECK_CHECKLIB_VALIDATE_BOUNDS_H_
#define TABLECHECK_CHECKLIB_VALIDATE_BOUNDS_H_

#include <string>

namespace tablecheck {

// One line per named bound, in the order first met: "PROGRAM:NAME NAME
// LOW_MET HIGH_MET MIN MAX LOW HIGH", a blank in a name made "_". Empty
// before any value is read.
std::string ValidatedBoundLines(const char* program);

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_VALIDATE_BOUNDS_H_
