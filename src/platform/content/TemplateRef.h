#pragma once

namespace roomfall {

class GameObject;

// A reference to a template: an object tree of the content library that is cloned into the
// scene on demand. Templates live as long as the content library.
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(const GameObject* root) : _root(root) {}

    const GameObject* Get() const { return _root; }
    const GameObject& operator*() const { return *_root; }
    explicit operator bool() const { return _root != nullptr; }

private:
    const GameObject* _root = nullptr;
};

} // namespace roomfall
