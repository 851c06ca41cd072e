#pragma once
// Seconds kept as text in the preference store ("daily-rewards-time",
// "lucky-spin-start-time", ...). The text never depends on the device's locale: '.' is the
// decimal mark and there are no group separators. Reading also accepts a ',' decimal mark,
// which older saves made on a device with such a locale may hold.
#include <optional>
#include <string>

class StoredNumber {
 public:
  // Shortest text that reads back as exactly the same value ("1700000000.25", "43200").
  static std::string Format(double value);
  // The value of the whole text; empty for anything else (blank, "abc", "12x", inf, nan).
  static std::optional<double> Parse(const std::string& text);
  // The stored value of `key`, or `fallback` when it is absent or unreadable (a damaged value
  // is reported on standard error, naming the key).
  static double Read(const std::string& key, double fallback);
  static void Write(const std::string& key, double value);
};
