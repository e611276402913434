#pragma once
// The type codes of the settings store's values: SQLite's own (the desktop store is an SQLite
// table), used by the browser's store too, so the two read their values by the same rules.

namespace eng {

constexpr int kStoredInteger = 1;
constexpr int kStoredFloat = 2;
constexpr int kStoredText = 3;
constexpr int kStoredBlob = 4;
constexpr int kStoredNull = 5;

}  // namespace eng
