#pragma once

#include "content/TemplateRef.h"
#include "scene/Component.h"

namespace roomfall {

class TypeBuilder;

// Places a copy of a template as the first child of its object when the object is created, at
// the object's own place and turn. A scene uses it for a piece it holds from the start that the
// game also builds from the same template while it runs, so the piece is described once.
class TemplateInstance final : public Component {
public:
    static void Describe(TypeBuilder& type);

    const TemplateRef& Template() const { return _template; }

protected:
    void OnCreate() override;

private:
    TemplateRef _template;
};

} // namespace roomfall
