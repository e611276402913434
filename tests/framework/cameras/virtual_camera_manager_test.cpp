// Switching the rig's cameras by address: one camera on at a time, unknown addresses, and two
// cameras that share an address.

#include "framework/cameras/virtual_camera_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/cameras/camera_brain.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using kurlos::ResourceableAddressAsset;
using kurlos::VirtualCameraEntry;
using kurlos::VirtualCameraManager;

// The name given here is the text that the duplicate-address error prints.
std::shared_ptr<ResourceableAddressAsset> Address(const std::string& name) {
    auto address = std::make_shared<ResourceableAddressAsset>();
    address->SetName(name);
    return address;
}

// A world with a row of child objects under "Cameras", to be filled with cameras in whatever order
// a test needs. The world is declared first because the next member is initialised from it.
struct Rig {
    eng::World world;
    eng::SceneObject& cameras = world.CreateObject("Cameras");
    // Indexed by position in the hierarchy. The objects belong to the world, so these pointers are
    // valid only as long as the rig.
    std::vector<eng::SceneObject*> slots;

    // Makes the objects first, so that the order components are added in can differ from
    // the order the objects have in the hierarchy.
    explicit Rig(int count) {
        for (int i = 0; i < count; ++i) slots.push_back(&cameras.CreateChild("Camera" + std::to_string(i)));
    }
    // As a scene file builds it: fields set first, then the object switched on.
    VirtualCameraEntry& Add(int slot, std::shared_ptr<ResourceableAddressAsset> address) {
        eng::SceneObject& object = *slots[size_t(slot)];
        // With the object off, the entry gets its Address before it becomes active. That matters
        // when a manager already exists, since the entry then joins it with its address in place.
        object.SetActive(false);
        object.AddComponent<eng::VirtualCamera>();
        auto& entry = object.AddComponent<VirtualCameraEntry>();
        entry.Address = std::move(address);
        object.SetActive(true);
        return entry;
    }
    // Each call creates another manager, so a test calls this once and keeps the reference.
    VirtualCameraManager& Manager() {
        return world.CreateObject("Manager").AddComponent<VirtualCameraManager>();
    }
    // Reads the camera component's own switch and needs Add to have filled the slot; otherwise
    // GetComponent finds no camera to ask. States() therefore needs every slot filled.
    bool On(int slot) const { return slots[size_t(slot)]->GetComponent<eng::VirtualCamera>()->Enabled(); }
    std::vector<bool> States() const {
        std::vector<bool> states;
        for (size_t i = 0; i < slots.size(); ++i) states.push_back(On(int(i)));
        return states;
    }
};

TEST(VirtualCameraManager, TurnsOnExactlyTheAddressedCameraAndNoneForAnUnknownAddress) {
    Rig rig(3);
    auto front = Address("cameras/addresses/front.json");
    auto side = Address("cameras/addresses/side.json");
    rig.Add(0, front);
    rig.Add(1, side);
    rig.Add(2, nullptr);  // no address: never switched on
    VirtualCameraManager& manager = rig.Manager();
    EXPECT_EQ(rig.States(), (std::vector<bool>{false, false, false})) << "all off once the manager exists";

    manager.TurnOnCamera(side);
    EXPECT_EQ(rig.States(), (std::vector<bool>{false, true, false}));
    // Turning on by entry follows the same rule as by address: slot 0 goes on and slot 1 goes off.
    manager.TurnOnCamera(*rig.slots[0]->GetComponent<VirtualCameraEntry>());
    EXPECT_EQ(rig.States(), (std::vector<bool>{true, false, false}));

    // Slot 0 is on at this point, so this shows that an unknown address switches the current
    // camera off instead of leaving it.
    manager.TurnOnCamera(Address("cameras/addresses/nowhere.json"));
    EXPECT_EQ(rig.States(), (std::vector<bool>{false, false, false}));
    manager.TurnOnCamera(nullptr);
    EXPECT_EQ(rig.States(), (std::vector<bool>{false, false, false}));
}

TEST(VirtualCameraManager, ADuplicateAddressIsReportedOnceAndTheFirstInTheHierarchyWins) {
    struct Case {
        const char* label;
        bool managerFirst;            // the entries then join it as they are made
        std::vector<int> addOrder;    // slots, in the order their components are made
        std::vector<int> enableLast;  // re-enabled by hand before switching, in this order
    };
    const Case cases[] = {
        {"made in hierarchy order", false, {0, 1, 2}, {}},
        {"made in reverse order", false, {2, 1, 0}, {}},
        {"joining the manager in reverse order", true, {2, 1, 0}, {}},
        {"the later one enabled last", false, {0, 1, 2}, {2, 0}},
    };
    // The log and the rig are made anew for each case, with the log first, so that errors raised
    // while the entries join are counted too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        eng::LogCapture log;
        Rig rig(3);
        auto shared = Address("cameras/addresses/head.json");
        auto other = Address("cameras/addresses/other.json");
        VirtualCameraManager* manager = c.managerFirst ? &rig.Manager() : nullptr;
        // Slots 0 and 2 share an address with slot 1 between them. In the order 2, 1, 0 the entry
        // in slot 2 is made first, yet slot 0 must still win by its place in the hierarchy.
        for (int slot : c.addOrder) rig.Add(slot, slot == 1 ? other : shared);
        if (!manager) manager = &rig.Manager();
        // Leaves two cameras on behind the manager's back, 2 and then 0; the next switch must
        // still end with slot 0 alone.
        for (int slot : c.enableLast)
            rig.slots[size_t(slot)]->GetComponent<eng::VirtualCamera>()->SetEnabled(true);

        manager->TurnOnCamera(shared);
        EXPECT_EQ(rig.States(), (std::vector<bool>{true, false, false}));
        EXPECT_EQ(manager->Find(shared.get()), rig.slots[0]->GetComponent<VirtualCameraEntry>());
        // Going away and back must neither alternate between the two sharing cameras nor report
        // the duplicate again, hence the single error expected below.
        manager->TurnOnCamera(other);
        manager->TurnOnCamera(shared);
        EXPECT_EQ(rig.States(), (std::vector<bool>{true, false, false})) << "the same one every time";

        EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                                 "More than one camera uses the address cameras/addresses/head.json"));
    }
}

TEST(VirtualCameraManager, ACameraBelowAnotherVirtualCameraIsLeftToIt) {
    Rig rig(1);
    auto outer = Address("outer"), inner = Address("inner");
    rig.Add(0, outer);
    eng::SceneObject& child = rig.slots[0]->CreateChild("Child");
    auto& childCamera = child.AddComponent<eng::VirtualCamera>();
    // The address can be set on an active object here because the manager does not exist yet.
    child.AddComponent<VirtualCameraEntry>().Address = inner;
    VirtualCameraManager& manager = rig.Manager();
    // Only the outer entry is listed; the child's is passed over because a virtual camera sits
    // above it.
    EXPECT_EQ(manager.Cameras().size(), 1u);
    // As the child's entry is not listed, its address counts as unknown: the outer camera goes off
    // and the child's own switch stays as it was.
    manager.TurnOnCamera(inner);
    EXPECT_TRUE(childCamera.Enabled()) << "untouched by the manager";
    EXPECT_FALSE(rig.On(0));
}

}  // namespace
