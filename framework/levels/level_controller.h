#pragma once
// The level controller over the game's own types: TLevelController is the game's controller (the
// single instance), TLevel its level record, TInventory its inventory, which keeps the progress.

#include "framework/levels/level_controller_base.h"
#include "toolkit/core/singleton.h"

namespace kurlos {

template <class TLevelController, class TLevel, class TInventory>
class LevelController : public SingletonComponent<TLevelController, LevelControllerBase> {
    using SingletonBase = SingletonComponent<TLevelController, LevelControllerBase>;

public:
    TLevel* GetCurrentLevel() const { return static_cast<TLevel*>(this->CurrentLevel()); }

protected:
    // Extend and call first.
    void AwakeInstance() override {
        SingletonBase::AwakeInstance();
        this->InitializeController();
    }

    bool HasInventory() const override { return TInventory::Instance() != nullptr; }
    int ReadLastCompletedLevelIndex() const override {
        auto* inventory = TInventory::Instance();
        return inventory ? inventory->ReadLastCompletedLevelLevelIndex() : -1;
    }
    void SaveLastCompletedLevelIndex(int index) override {
        if (auto* inventory = TInventory::Instance()) inventory->SaveLastCompletedLevelIndex(index);
    }
    int ReadDisplayableLevelNumber() const override {
        auto* inventory = TInventory::Instance();
        return inventory ? inventory->ReadDisplayableLevelNumber() : 1;
    }
    const eng::TypeInfo& ControllerLevelType() const override { return TLevel::StaticType(); }
};

}  // namespace kurlos
