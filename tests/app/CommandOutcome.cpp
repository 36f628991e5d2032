/*
 * Runs a roomfall command line for tests and gathers its exit code and output. RunInProcess calls
 * the command line function directly; RunProgram builds one shell command, sends both streams to
 * files in a temporary folder and reads them back before that folder goes.
 */
#include "app/CommandOutcome.h"

#include "app/CommandLine.h"
#include "platform/store/TemporaryFolder.h"

#include <cstdlib>
#include <sstream>
#include <sys/wait.h>

namespace roomfall {

namespace {

// The text in single quotes for the shell, with any single quote in it closed, escaped and reopened.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char character : text) {
        // For example, it's becomes 'it'\''s'.
        quoted += character == '\'' ? std::string("'\\''") : std::string(1, character);
    }
    return quoted + "'";
}

} // namespace

CommandOutcome RunInProcess(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunCommandLine(args, out, err);
    return {code, out.str(), err.str()};
}

CommandOutcome RunProgram(const std::vector<std::string>& args, const std::filesystem::path& workingFolder,
                          const ProgramLimits& limits) {
    const TemporaryFolder outputs;
    const std::filesystem::path outPath = outputs.Path() / "out";
    const std::filesystem::path errPath = outputs.Path() / "err";
    std::string command = "cd " + ShellQuoted(workingFolder.string()) + " && ";
    if (limits.AddressSpaceKilobytes > 0) {
        command += "ulimit -v " + std::to_string(limits.AddressSpaceKilobytes) + " && ";
    }
    if (limits.HeldSignal != 0) {
        // Sent to the shell itself: a blocked signal stays pending across exec, so the program
        // inherits it.
        command += "kill -" + std::to_string(limits.HeldSignal) + " $$ && ";
    }
    // With exec the command takes over the shell's process, keeping the pending signal and giving
    // std::system its own status.
    command += "exec ";
    if (limits.Seconds > 0) {
        command += "timeout -s KILL " + std::to_string(limits.Seconds) + " ";
    }
    command += ShellQuoted(ROOMFALL_BINARY);
    for (const std::string& arg : args) {
        command += ' ';
        command += ShellQuoted(arg);
    }
    command += " >";
    command += ShellQuoted(outPath.string());
    command += " 2>";
    command += ShellQuoted(errPath.string());
    const int status = std::system(command.c_str());
    // A program killed by signal 9 gives 137.
    const int code = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    return {code, ReadBytes(outPath), ReadBytes(errPath)};
}

} // namespace roomfall
