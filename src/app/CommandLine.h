#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace roomfall {

// The roomfall command: `--headless ...` plays a run with no window, `store ...` inspects and
// edits saved progress. Returns the process exit code.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace roomfall
