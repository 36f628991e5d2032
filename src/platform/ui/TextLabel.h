#pragma once

#include "platform/scene/Component.h"

#include <string>

namespace roomfall {

class TypeBuilder;

// A line of text on a canvas or in the world.
class TextLabel : public Component {
public:
    static void Describe(TypeBuilder& type);

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

private:
    std::string _text;
};

} // namespace roomfall
