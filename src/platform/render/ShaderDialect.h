#pragma once

namespace roomfall {

// The GL the renderer talks to: desktop OpenGL 3.3 core, or OpenGL ES 3.0 as on phones. Every
// shader is written once in the language both share and gets its version line at run time.
enum class ShaderDialect { Desktop, Es };

} // namespace roomfall
