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
// touches the player's real progress by accident. `set` takes only the keys the game keeps, with the type
// the game keeps each in (a contradicting --int or --float is refused) and a value inside the key's range.
// A store holding anything the game could not have written is refused by every verb and left as it is.
// Floats print as their shortest text that reads back to the same float.
// Returns 0 on success, 2 for a wrong command line or value, 1 when the store cannot be used.
int RunStoreCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace roomfall
