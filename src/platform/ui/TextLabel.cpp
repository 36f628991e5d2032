/*
 * Registers the label's content fields and the UiRect it needs, with the font size bounded to 1 to
 * 512. The alignment names stand in the same order as the values of TextAlignment.
 */
#include "ui/TextLabel.h"

#include "scene/ComponentRegistry.h"
#include "ui/UiRect.h"

namespace roomfall {

void TextLabel::Describe(TypeBuilder& type) {
    type.Needs<UiRect>()
        .Field("_text", &TextLabel::_text)
        .Field("_fontSize", &TextLabel::_fontSize)
        .Within(1, 512)
        .Field("_color", &TextLabel::_color)
        .Field(
            "_alignment", &TextLabel::_alignment,
            {"TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft", "Bottom", "BottomRight"})
        .Field("_wrap", &TextLabel::_wrap)
        .Field("_richText", &TextLabel::_richText);
}

} // namespace roomfall
