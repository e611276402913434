// The current instance of single-instance services: newest first, the one before it back when it
// ends, and never a service that has ended, whatever order they end in.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/ui/event_system.h"
#include "tests/support/temp_dir.h"

namespace {

class Radio : public eng::ScopedCurrent<Radio> {
public:
    Radio() : ScopedCurrent("radio") {}
    using ScopedCurrent::LendCurrent;
};

const char* kRadioOutOfOrder =
    "The radio ended while a newer one was still current; services end in the reverse order of their "
    "making.";

// Radios made in order 0, 1, 2, then ended in `endOrder`; after each end, the current one must be
// the newest still alive.
struct EndCase {
    const char* name;
    std::vector<int> endOrder;
    int outOfOrderErrors;
};

TEST(ScopedCurrent, CurrentIsTheNewestStillAliveWhateverTheEndOrder) {
    const EndCase cases[] = {
        {"reverse", {2, 1, 0}, 0},
        {"oldest first", {0, 1, 2}, 2},
        {"middle first", {1, 2, 0}, 1},
        {"middle last", {0, 2, 1}, 1},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<Radio>> radios;
        for (int i = 0; i < 3; ++i) radios.push_back(std::make_unique<Radio>());
        EXPECT_EQ(Radio::Current(), radios[2].get());
        eng::LogCapture log;
        for (int end : c.endOrder) {
            radios[static_cast<size_t>(end)].reset();
            Radio* newest = nullptr;
            for (const auto& radio : radios)
                if (radio) newest = radio.get();
            EXPECT_EQ(Radio::Current(), newest) << "after ending radio " << end;
        }
        EXPECT_EQ(Radio::Current(), nullptr);
        EXPECT_EQ(log.Count(eng::LogLevel::Error), c.outOfOrderErrors);
        if (c.outOfOrderErrors > 0) {
            EXPECT_TRUE(log.Contains(eng::LogLevel::Error, kRadioOutOfOrder));
        }
    }
}

TEST(ScopedCurrent, ALeaseOutlivedByItsServiceFallsBackToTheNewest) {
    auto older = std::make_unique<Radio>();
    auto newer = std::make_unique<Radio>();
    {
        const auto outer = older->LendCurrent();
        EXPECT_EQ(Radio::Current(), older.get());
        {
            const auto inner = newer->LendCurrent();
            EXPECT_EQ(Radio::Current(), newer.get());
        }
        EXPECT_EQ(Radio::Current(), older.get());
        eng::LogCapture log;
        older.reset();  // out of order, and while lent
        EXPECT_EQ(Radio::Current(), newer.get());
    }
    EXPECT_EQ(Radio::Current(), newer.get());
}

// Each real service, two at once: the second is current, and whichever ends first, the current
// one is the one still alive.
struct ServiceCase {
    const char* name;
    std::function<std::shared_ptr<void>(const std::filesystem::path&)> make;
    std::function<const void*()> current;
};

template <class T>
const void* CurrentOf() {
    return T::Current();
}

TEST(ScopedCurrent, EverySingleInstanceServiceKeepsOnlyALiveCurrent) {
    const ServiceCase cases[] = {
        {"world", [](const auto&) { return std::make_shared<eng::World>(); }, CurrentOf<eng::World>},
        {"asset database",
         [](const auto& dir) {
             return std::make_shared<eng::AssetDatabase>(std::vector<std::filesystem::path>{dir});
         },
         CurrentOf<eng::AssetDatabase>},
        {"input", [](const auto&) { return std::make_shared<eng::Input>(); }, CurrentOf<eng::Input>},
        {"key-value store",
         [](const auto& dir) { return std::shared_ptr<eng::KeyValueStore>(eng::KeyValueStore::Open(dir)); },
         CurrentOf<eng::KeyValueStore>},
        {"main-thread queue", [](const auto&) { return std::make_shared<eng::MainThreadQueue>(); },
         CurrentOf<eng::MainThreadQueue>},
        {"audio mixer", [](const auto&) { return std::make_shared<eng::AudioMixer>(); },
         CurrentOf<eng::AudioMixer>},
    };
    for (const ServiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool firstEndsFirst : {false, true}) {
            testing_support::TempDir dirA, dirB;
            std::shared_ptr<void> first = c.make(dirA.Path());
            std::shared_ptr<void> second = c.make(dirB.Path());
            ASSERT_TRUE(first && second);
            EXPECT_EQ(c.current(), second.get());
            eng::LogCapture log;
            std::shared_ptr<void>& ending = firstEndsFirst ? first : second;
            std::shared_ptr<void>& staying = firstEndsFirst ? second : first;
            ending.reset();
            EXPECT_EQ(c.current(), staying.get()) << (firstEndsFirst ? "out of order" : "in order");
            EXPECT_EQ(log.Count(eng::LogLevel::Error), firstEndsFirst ? 1 : 0);
            staying.reset();
            EXPECT_EQ(c.current(), nullptr);
        }
    }
}

// The UI's event system is current while enabled: switching the newest off hands over to the one
// enabled before it, and switching an older one off leaves the newest current.
TEST(ScopedCurrent, EventSystemsHandOverToTheLastOneStillEnabled) {
    eng::World world;
    auto& first = world.CreateObject("First").AddComponent<eng::ui::EventSystem>();
    auto& second = world.CreateObject("Second").AddComponent<eng::ui::EventSystem>();
    EXPECT_EQ(eng::ui::EventSystem::Current(), &second);
    second.SetEnabled(false);
    EXPECT_EQ(eng::ui::EventSystem::Current(), &first);
    second.SetEnabled(true);
    first.SetEnabled(false);
    EXPECT_EQ(eng::ui::EventSystem::Current(), &second);
    second.Owner().Destroy();
    world.Tick(1.0f / 60.0f);
    EXPECT_EQ(eng::ui::EventSystem::Current(), nullptr);
}

}  // namespace
