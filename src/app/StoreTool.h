#pragma once
// `vantrel store list|get KEY|set KEY int|float|string VALUE`: reads and writes the stored
// progress of a data directory from the command line.
#include <iosfwd>
#include <string>
#include <vector>

namespace vt {

class KeyValueStore;

// Runs the store command on an open store; prints to out, errors to err. `set` of a key the
// game defines takes only the key's own type and a float must be finite, unless `force` (for
// tests of damaged stores).
// Returns the exit status: 0 done, 1 a key that is missing (get), 2 a value that does not
// parse, a refused type or a value that could not be saved.
int RunStoreCommand(KeyValueStore& store, const std::vector<std::string>& args, bool force,
                    std::ostream& out, std::ostream& err);

}  // namespace vt
