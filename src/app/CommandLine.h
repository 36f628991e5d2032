#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace roomfall {

struct HeadlessOptions;

// The modes that need a window and GL. The executable brings them; a build without the renderer
// (such as the tests of the command line) leaves them empty, and asking for them is then a usage
// error.
struct WindowModes {
    using Mode = std::function<int(const HeadlessOptions& options, std::ostream& out, std::ostream& err)>;
    Mode Play;
    Mode Screenshot;
};

// The roomfall command: no mode flag opens the window, `--screenshot FILE` renders a run's last
// frame to a PNG, `--headless ...` plays a run with no window, `store ...` inspects and edits
// saved progress, `balance ...` sweeps autopilot runs of levels, `check-content` validates content.
// Returns the process exit code.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const WindowModes& window = {});

} // namespace roomfall
