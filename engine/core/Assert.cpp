/*
 * Reports a broken invariant and flushes it first, since abort need not write out buffered output.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace zorvel
{
void assertFailed(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: engine invariant broken: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}
} // namespace zorvel
