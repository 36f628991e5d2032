#include "platform/ui/TextLabel.h"

#include "platform/scene/ComponentRegistry.h"

namespace roomfall {

void TextLabel::Describe(TypeBuilder& type) {
    type.Field("_text", &TextLabel::_text);
}

} // namespace roomfall
