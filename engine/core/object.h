#pragma once
// Every engine object that can be destroyed: a name, its run-time type, and a life token that
// weak handles (Ref<T>) watch, so a handle to a destroyed object reads as null.

#include <memory>
#include <type_traits>
#include <string>

#include "engine/core/type_info.h"

namespace eng {

// Shared between an object and the handles that point at it; outlives the object.
struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const { return StaticType(); }
    bool IsKindOf(const TypeInfo& type) const { return GetType().IsKindOf(type); }
    template <class T>
    bool IsA() const {
        return IsKindOf(T::StaticType());
    }

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    bool IsAlive() const { return life->alive; }
    const std::shared_ptr<LifeToken>& Life() const { return life; }

protected:
    // Handles read null from here on; the memory itself may live until the end of the frame.
    void MarkDead() { life->alive = false; }

private:
    std::string name;
    std::shared_ptr<LifeToken> life;
};

// Weak handle: never owns, reads as null once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : token(other.Token()), ptr(other.Raw()) {}

    T* Get() const { return (token && token->alive) ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    void Reset(T* target = nullptr) {
        ptr = target;
        token = nullptr;
        if (!target) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            token = static_cast<const Object*>(target)->Life();
        } else {
            // An interface handle: the object behind it must still be an engine object.
            if (auto* object = dynamic_cast<const Object*>(target)) token = object->Life();
        }
    }

    // For conversions between handle types; not for dereferencing.
    const std::shared_ptr<LifeToken>& Token() const { return token; }
    T* Raw() const { return ptr; }

private:
    std::shared_ptr<LifeToken> token;
    T* ptr = nullptr;
};

// Checked downcast between engine objects; null when the object is of another type.
template <class T>
T* Cast(Object* object) {
    return (object && object->IsA<T>()) ? static_cast<T*>(object) : nullptr;
}
template <class T>
const T* Cast(const Object* object) {
    return (object && object->IsA<T>()) ? static_cast<const T*>(object) : nullptr;
}

}  // namespace eng
