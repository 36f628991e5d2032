#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace roomfall {

// `roomfall store`: inspects and edits a settings store file. `args` are the words after "store":
//   list --store PATH                               one line per key: key, tab, int|float, tab, value
//   get KEY --store PATH                            the key's value; a missing key prints 0
//   set KEY VALUE [--int|--float] --store PATH      writes the key, creating the store when missing
//   reset --store PATH                              removes every key
// --store is required for every verb and may stand anywhere after the verb, so the command never
// touches the player's real progress by accident. `set` picks the type from the flag, else the type the
// key holds now, else the type the game uses for it, else int when VALUE is a whole number, else float.
// Floats print as their shortest text that reads back to the same float.
// Returns 0 on success, 2 for a wrong command line or value, 1 when the store cannot be used.
int RunStoreCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace roomfall
