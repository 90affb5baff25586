#pragma once

/// Checks of the engine's invariants: a broken one is a bug in the engine, never bad data (bad data
/// gets a message and is refused). Active where ZORVEL_ASSERTS is defined (the sanitized test build
/// and Debug builds); a Release build compiles them out.
#if defined(ZORVEL_ASSERTS)
#define ZV_ASSERT(cond) ((cond) ? static_cast<void>(0) : ::zorvel::assertFailed(#cond, __FILE__, __LINE__))
#else
#define ZV_ASSERT(cond) static_cast<void>(0)
#endif

namespace zorvel
{
/// Prints the broken condition and where it sits, then aborts.
[[noreturn]] void assertFailed(const char* condition, const char* file, int line);
} // namespace zorvel
