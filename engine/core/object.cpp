/*
 * Gives each object its own life token, marked dead on destruction so that remaining handles read
 * null.
 */
#include "engine/core/object.h"

namespace eng {

Object::Object() : life(std::make_shared<LifeToken>()) {}

Object::~Object() { life->alive = false; }

const TypeInfo& Object::StaticType() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.shortName = "Object";
        return t;
    }();
    return info;
}

}  // namespace eng
