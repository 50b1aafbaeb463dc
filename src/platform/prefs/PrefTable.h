#pragma once
// A table of rows kept in the preference store beside the keys (a history, a list of
// records): its name, a version for later migrations, and its columns. Rows are appended
// and read in the order they were added; they are written together with the keys, so one
// transaction can hold both (PrefsTransaction).
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace sl {

enum class PrefColumnKind { Int, Text };

struct PrefColumn {
  /// Letters, digits and '_', not starting with a digit.
  std::string name;
  PrefColumnKind kind = PrefColumnKind::Int;
  bool operator==(const PrefColumn&) const = default;
};

struct PrefTableSchema {
  /// Letters, digits and '_', not starting with a digit; not "prefs".
  std::string name;
  /// Raised when the columns change in a way a reader must know about. A table found with
  /// columns missing gets them (0 or ""); anything more is the owner's migration.
  int version = 1;
  std::vector<PrefColumn> columns;
  bool operator==(const PrefTableSchema&) const = default;
};

/// One cell: a whole number (Int columns) or a string (Text columns).
using PrefValue = std::variant<int64_t, std::string>;
/// One row, a value per column in the schema's order.
using PrefRow = std::vector<PrefValue>;

}  // namespace sl
