/*
 * Parses JSON through SAX callbacks that forward each event to the library's DOM builder while a
 * stack of frames records where the parse stands. Each open object or array has one frame, holding
 * the current key or index. When the parser reports an error, the stack is turned into a JSON
 * pointer for a number overflow, and the library's own text serves for other errors. A failed
 * parse can leave the document partly built, so its contents count only when no fault is returned.
 */
#include "content/JsonParse.h"

#include <istream>
#include <nlohmann/json.hpp>
#include <vector>

namespace roomfall {

namespace {

using nlohmann::json;

// Builds the document as the library's own parser does while keeping the path to the value being
// read, which the library's overflow error does not give.
class PointerTrackingParser {
public:
    explicit PointerTrackingParser(json& document) : _builder(document, false) {}

    bool null() { return Value() && _builder.null(); }
    bool boolean(bool value) { return Value() && _builder.boolean(value); }
    bool number_integer(json::number_integer_t value) { return Value() && _builder.number_integer(value); }
    bool number_unsigned(json::number_unsigned_t value) { return Value() && _builder.number_unsigned(value); }
    bool number_float(json::number_float_t value, const std::string& text) {
        return Value() && _builder.number_float(value, text);
    }
    bool string(std::string& value) { return Value() && _builder.string(value); }
    bool binary(json::binary_t& value) { return Value() && _builder.binary(value); }
    bool start_object(std::size_t size) {
        // Counted before the push, so that a nested container advances its parent's index and not
        // its own.
        Value();
        _frames.push_back({false, -1, {}});
        return _builder.start_object(size);
    }
    bool key(std::string& name) {
        _frames.back().Key = name;
        return _builder.key(name);
    }
    bool end_object() {
        _frames.pop_back();
        return _builder.end_object();
    }
    bool start_array(std::size_t size) {
        Value();
        // The index starts at -1 so that the first element brings it to 0.
        _frames.push_back({true, -1, {}});
        return _builder.start_array(size);
    }
    bool end_array() {
        _frames.pop_back();
        return _builder.end_array();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        // 406 is the library's id for number overflow. In {"a": [1, 1e999]} the 1 leaves the index
        // at 0, the step below makes it 1, and the pointer becomes "/a/1".
        if (error.id == 406) {
            // The value that overflowed was never announced, so the innermost array is one short.
            if (!_frames.empty() && _frames.back().IsArray) {
                ++_frames.back().Index;
            }
            _fault =
                JsonParseFault{Pointer(), "expected a finite number (a number beyond the range of a double)"};
        } else {
            _fault = JsonParseFault{"", std::string("not valid JSON: ") + error.what()};
        }
        return false;
    }

    const std::optional<JsonParseFault>& Fault() const { return _fault; }

private:
    struct Frame {
        bool IsArray;
        long Index;
        std::string Key;
    };

    // Counts a value of the innermost array; always lets the parse go on.
    bool Value() {
        if (!_frames.empty() && _frames.back().IsArray) {
            ++_frames.back().Index;
        }
        return true;
    }

    std::string Pointer() const {
        json::json_pointer pointer;
        for (const Frame& frame : _frames) {
            // Appending a token lets the library escape "/" and "~" in keys.
            pointer = frame.IsArray ? pointer / static_cast<std::size_t>(frame.Index) : pointer / frame.Key;
        }
        return pointer.to_string();
    }

    nlohmann::detail::json_sax_dom_parser<json> _builder;
    std::vector<Frame> _frames;
    std::optional<JsonParseFault> _fault;
};

} // namespace

std::optional<JsonParseFault> ParseJson(std::istream& stream, json& document) {
    PointerTrackingParser parser(document);
    if (json::sax_parse(stream, &parser)) {
        return std::nullopt;
    }
    if (parser.Fault()) {
        return parser.Fault();
    }
    // Reached when a callback stopped the parse without parse_error recording a fault.
    return JsonParseFault{"", "not valid JSON"};
}

} // namespace roomfall
