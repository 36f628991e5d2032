#pragma once

#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace roomfall {

// Why a content file is not a JSON document, and where in it.
struct JsonParseFault {
    // The JSON pointer of the faulty value when the parser can tell ("" otherwise).
    std::string Pointer;
    std::string Message;
};

// Reads one JSON document from the stream. A number too large for a double (1e999) is named by its
// JSON pointer, as a field with a bad number is; other faults by their place in the text.
std::optional<JsonParseFault> ParseJson(std::istream& stream, nlohmann::json& document);

} // namespace roomfall
