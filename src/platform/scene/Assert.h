#pragma once
// Checks of engine invariants, on in every build (tests included): a broken one stops the
// program at once with the place and the reason, instead of a silent skip or a crash far away.
//
//   RH_ASSERT(index < slots.size(), "an id handed out by this table always names one of its slots");
//
// Content mistakes are not invariants: the content check and the loaders report those.
namespace rh {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);
}  // namespace rh

#define RH_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0) : ::rh::AssertFailed(#condition, message, __FILE__, __LINE__))
