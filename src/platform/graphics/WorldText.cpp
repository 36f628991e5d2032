/*
 * Registers the text's private fields with the type builder, each under the name of the member
 * that holds it.
 */
#include "graphics/WorldText.h"

#include "scene/ComponentRegistry.h"

namespace roomfall {

void WorldText::Describe(TypeBuilder& type) {
    type.Field("_text", &WorldText::_text)
        .Field("_color", &WorldText::_color)
        .Field("_size", &WorldText::_size)
        .Field("_depthTested", &WorldText::_depthTested);
}

} // namespace roomfall
