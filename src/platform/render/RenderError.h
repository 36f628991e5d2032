#pragma once

#include <stdexcept>

namespace roomfall {

// The window or the GL context cannot be had, or the GL driver refused a shader or a buffer.
class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace roomfall
