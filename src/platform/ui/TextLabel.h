#pragma once

#include "scene/Component.h"
#include "ui/TextAlignment.h"

#include <glm/vec4.hpp>
#include <string>

namespace roomfall {

class TypeBuilder;

// Text on the canvas, drawn inside its object's UiRect: a font size in screen pixels (scaled
// with the widget), a colour, an alignment, and lines wrapped at the rectangle's width. With rich
// text on, `<color=#RRGGBB>` and `<size=N>` tags change the colour and size of the text they
// enclose, and `<icon=NAME>` shows an icon in the text's colour and size.
class TextLabel : public Component {
public:
    static void Describe(TypeBuilder& type);

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    glm::vec4 Color() const { return _color; }
    void SetColor(glm::vec4 color) { _color = color; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    bool Wraps() const { return _wrap; }
    bool RichText() const { return _richText; }

private:
    std::string _text;
    float _fontSize = 24.0f;
    glm::vec4 _color{1.0f};
    TextAlignment _alignment = TextAlignment::TopLeft;
    bool _wrap = true;
    bool _richText = true;
};

} // namespace roomfall
