/*
 * Hands the words after the program name to RunCommandLine with the two windowed run functions,
 * and returns its result.
 */
#include "app/CommandLine.h"
#include "app/WindowApp.h"
#include "app/WindowScreenshot.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return roomfall::RunCommandLine(args, std::cout, std::cerr,
                                    {roomfall::RunWindow, roomfall::RunScreenshot});
}
