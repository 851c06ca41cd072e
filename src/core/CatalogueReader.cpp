/*
 * Checks single catalogue fields before storing them, leaving the caller's default in place on a
 * mismatch. Complaints go through Problem to the innermost Collect, or to standard error.
 */
#include "core/CatalogueReader.h"

#include <cstdint>
#include <cstdio>

namespace {
// One per thread, so a Collect gathers only its own thread's problems.
thread_local std::vector<std::string>* g_problems = nullptr;
}  // namespace

// Remembers the enclosing list for the destructor to restore, so nested collectors must end in
// reverse order.
CatalogueReader::Collect::Collect(std::vector<std::string>& problems) : outer_(g_problems) { g_problems = &problems; }
CatalogueReader::Collect::~Collect() { g_problems = outer_; }

void CatalogueReader::Problem(const std::string& what) const {
  if (g_problems) g_problems->push_back(what);
  else std::fprintf(stderr, "error: %s: %s\n", catalogue_.c_str(), what.c_str());
}

void CatalogueReader::Int(const Json& entry, const char* key, int& out, const std::string& where) const {
  auto it = entry.find(key);
  if (it == entry.end()) return;
  // Unsigned comes first because is_number_integer is also true for it, and a huge value could
  // turn negative as int64_t. Both 3000000000 and 2.0 are reported.
  const bool fits = it->is_number_unsigned()  ? it->get<uint64_t>() <= INT32_MAX
                    : it->is_number_integer() ? it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX
                                              : false;
  if (fits) out = it->get<int>();
  else Problem(where + " \"" + key + "\" is not an integer");
}

void CatalogueReader::Text(const Json& entry, const char* key, std::string& out, const std::string& where) const {
  auto it = entry.find(key);
  if (it == entry.end()) return;
  if (it->is_string()) out = it->get<std::string>();
  else Problem(where + " \"" + key + "\" is not a text");
}
