#pragma once
// Objects that pull what they need from a blackboard, by exact type, when asked to. Nothing is
// pushed into them; InjectFromBB may run many times and only assigns fields.

#include <memory>

#include "engine/core/component.h"
#include "toolkit/blackboard/blackboard.h"

namespace kurlos {

class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual Blackboard* GetBB() const = 0;
    virtual void SetBB(std::shared_ptr<Blackboard> blackboard) = 0;
    virtual void InjectFromBB() = 0;
};

class InjectableComponent : public eng::Component, public IInjectable {
    KURLOS_COMPONENT(InjectableComponent, eng::Component)

public:
    Blackboard* GetBB() const override { return bb.get(); }
    void SetBB(std::shared_ptr<Blackboard> blackboard) override { bb = std::move(blackboard); }
    void InjectFromBB() override {}

protected:
    Blackboard& BB() const { return *bb; }

private:
    std::shared_ptr<Blackboard> bb;
};

}  // namespace kurlos
