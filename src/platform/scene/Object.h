#pragma once

#include <memory>

namespace roomfall {

// Base of everything a scene owns (objects and components). Each instance carries a life token
// that weak references watch, so a reference reads empty once its target is destroyed.
class Object {
public:
    Object() : _life(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<const char> LifeToken() const { return _life; }

private:
    std::shared_ptr<char> _life;
};

} // namespace roomfall
