// NamedFile: a file's name twice over, set together in one place: the whole
// name as given, which is what is opened or created (a name cut short could
// name another file), and its first 255 bytes as a ShortString, which is what
// messages show.

#ifndef TABLECHECK_CHECKLIB_NAMED_FILE_H_
#define TABLECHECK_CHECKLIB_NAMED_FILE_H_

#include "tablecheck/short_string.h"

namespace tablecheck {

class NamedFile {
 public:
  // No file: an empty name.
  NamedFile() = default;
  // `path` must stay valid for as long as the NamedFile is used; a command
  // line's words do.
  explicit NamedFile(const char* path) : path_(path), shown_(ShortString::FromCString(path)) {}

  const char* path() const { return path_; }
  const ShortString& shown() const { return shown_; }
  bool empty() const { return shown_.empty(); }

 private:
  const char* path_ = "";
  ShortString shown_;
};

}  // namespace tablecheck

#endif  // TABLECHECK_CHECKLIB_NAMED_FILE_H_
