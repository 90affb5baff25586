#include "engine/app/Automation.h"

#include <ostream>

namespace zorvel
{
int runScript(const std::filesystem::path& script, std::ostream& out)
{
    out << "0 passed, 0 failed\n";
    return 0;
}
} // namespace zorvel
