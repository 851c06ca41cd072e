/*
 * Turns doubles into text and back, and keeps them in the preference store under a key. Write goes
 * through Format and Read through Parse, so a finite value comes back exactly as it was written.
 * Both rest on to_chars and from_chars, which ignore the locale.
 */
#include "home/StoredNumber.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/prefs/PreferenceStore.h"

std::string StoredNumber::Format(double value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return "0";
  return std::string(buf, end);
}

std::optional<double> StoredNumber::Parse(const std::string& text) {
  // A copy, because its comma may be overwritten: "12,5" becomes "12.5", while "1,234,5" and
  // "1.234,5" keep their commas and fail below.
  std::string t = text;
  // One comma and no dot: a decimal comma written under another locale.
  if (t.find('.') == std::string::npos)
    if (auto comma = t.find(','); comma != std::string::npos && t.find(',', comma + 1) == std::string::npos)
      t[comma] = '.';
  double value = 0;
  const char* first = t.data();
  const char* last = t.data() + t.size();
  // from_chars takes a minus sign but no plus, so a leading plus is stepped over.
  if (first != last && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  // end != last rejects "12x", where parsing stops at the x. from_chars also accepts "inf" and
  // "nan", hence isfinite.
  if (ec != std::errc() || end != last || first == last || !std::isfinite(value)) return std::nullopt;
  return value;
}

double StoredNumber::Read(const std::string& key, double fallback) {
  const auto& values = rh::Prefs().values();
  const auto it = values.find(key);
  if (it == values.end()) return fallback;
  // An entry stored as a whole number needs no parsing.
  if (const int64_t* whole = std::get_if<int64_t>(&it->second)) return static_cast<double>(*whole);
  const std::string& text = std::get<std::string>(it->second);
  if (std::optional<double> v = Parse(text)) return *v;
  std::fprintf(stderr, "rollhome: the stored value of '%s' (\"%s\") is not a number; using %s\n", key.c_str(),
               text.c_str(), Format(fallback).c_str());
  return fallback;
}

void StoredNumber::Write(const std::string& key, double value) { rh::Prefs().SetString(key, Format(value)); }
