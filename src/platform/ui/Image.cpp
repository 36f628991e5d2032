/*
 * Registers the image's content fields together with the UiRect it needs, and clamps fill amounts,
 * so that 1.3 is kept as 1 and -0.2 as 0.
 */
#include "ui/Image.h"

#include "scene/ComponentRegistry.h"
#include "ui/UiRect.h"

#include <algorithm>

namespace roomfall {

void Image::Describe(TypeBuilder& type) {
    type.Needs<UiRect>()
        .Field("_color", &Image::_color)
        .Field("_fillAmount", &Image::_fillAmount)
        .Field("_fillDirection", &Image::_fillDirection, FillDirectionNames())
        .Field("_cornerRadius", &Image::_cornerRadius)
        .Field("_blocksTaps", &Image::_blocksTaps);
}

// OnCreate sends the stored amount through here too, which clamps a value that did not come
// through this setter.
void Image::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

} // namespace roomfall
