#pragma once
// Layout groups that can freeze: with DisableInPlayMode they lay their children out once, a frame
// after they start, and then switch themselves off, leaving the children where they were put, so
// large static lists are not laid out again every frame.

#include "engine/ui/layout_group.h"

namespace kurlos {

template <class Group>
class FreezingLayoutGroup : public Group {
public:
    bool DisableInPlayMode = false;

protected:
    void Start() override {
        auto wait = FreezeAfterFirstLayout();
        this->StartSequence(std::move(wait));
    }

private:
    eng::Sequence FreezeAfterFirstLayout() {
        co_await eng::Wait::NextFrame();
        if (!DisableInPlayMode) co_return;
        // Headless frames draw nothing, so the layout may never have run: run it once now.
        this->Arrange();
        this->SetEnabled(false);
    }
};

class QMGridLayoutGroup final : public FreezingLayoutGroup<eng::ui::GridLayoutGroup> {
    KURLOS_COMPONENT(QMGridLayoutGroup, eng::ui::GridLayoutGroup)

public:
    static void Describe(eng::Fields<QMGridLayoutGroup>& f) {
        f("DisableInPlayMode", &QMGridLayoutGroup::DisableInPlayMode);
    }
};

class QMHorizontalLayoutGroup final : public FreezingLayoutGroup<eng::ui::HorizontalLayoutGroup> {
    KURLOS_COMPONENT(QMHorizontalLayoutGroup, eng::ui::HorizontalLayoutGroup)

public:
    static void Describe(eng::Fields<QMHorizontalLayoutGroup>& f) {
        f("DisableInPlayMode", &QMHorizontalLayoutGroup::DisableInPlayMode);
    }
};

class QMVerticalLayoutGroup final : public FreezingLayoutGroup<eng::ui::VerticalLayoutGroup> {
    KURLOS_COMPONENT(QMVerticalLayoutGroup, eng::ui::VerticalLayoutGroup)

public:
    static void Describe(eng::Fields<QMVerticalLayoutGroup>& f) {
        f("DisableInPlayMode", &QMVerticalLayoutGroup::DisableInPlayMode);
    }
};

}  // namespace kurlos
