// The salon's authored camera rig: every camera address of the content names exactly one of its
// virtual cameras, and the brain on the gameplay camera takes each one when it is turned on.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/asset_database.h"
#include "engine/cameras/camera_brain.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "framework/cameras/virtual_camera_manager.h"
#include "tests/support/temp_dir.h"

namespace {

// The salon scene with only its cameras.
std::string CamerasOnlyScene() {
    // Works on the real content file, so a change to the authored rig is tested without a copy to
    // maintain. Objects without a name read as "" and are dropped with the others.
    std::ifstream in(std::string(KURLOS_CONTENT_DIR) + "/scenes/salon.json");
    eng::Json salon = eng::Json::parse(in);
    eng::Json scene = {{"objects", eng::Json::array()}};
    for (const auto& object : salon["objects"])
        if (object.value("name", "") == "Cameras") scene["objects"].push_back(object);
    return scene.dump();
}

TEST(SalonCameras, EveryCameraAddressNamesOneCameraThatTheBrainTakes) {
    testing_support::TempDir extra;
    extra.Write("scenes/cameras_only.json", CamerasOnlyScene());
    // The reduced scene is found in the temporary folder, and the addresses come from the real
    // content folder.
    eng::AssetDatabase db({extra.Path(), KURLOS_CONTENT_DIR});
    eng::World world;
    world.Time().fixedStep = 1.0f / 60.0f;
    eng::LogCapture log;
    // The manager is not part of the scene; the callback given to the load creates it, and
    // Instance() fetches it afterwards.
    ASSERT_TRUE(db.LoadScene("scenes/cameras_only.json", world.ActiveScene(),
                             [] { kurlos::VirtualCameraManager::CreateIfDoesntExist(true); }));
    auto* manager = kurlos::VirtualCameraManager::Instance();
    auto* brain = world.FindObjectOfType<eng::CameraBrain>();
    ASSERT_TRUE(manager && brain);

    int addresses = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(std::string(KURLOS_CONTENT_DIR) + "/cameras/addresses")) {
        const std::string address = "cameras/addresses/" + file.path().filename().string();
        SCOPED_TRACE(address);
        ++addresses;
        auto key = db.Load<kurlos::ResourceableAddressAsset>(address);
        ASSERT_TRUE(key);
        int named = 0;
        // Compares pointers, so it relies on the database giving the scene and this load the same
        // address object for one path. A count of one rules out both a missing camera and a shared
        // address.
        for (auto* entry : manager->Cameras()) named += entry->Address == key ? 1 : 0;
        EXPECT_EQ(named, 1);
        manager->TurnOnCamera(key);
        // The brain is read only after a tick, which gives it a frame to take the camera just
        // turned on.
        world.Tick(1.0f / 60.0f);
        ASSERT_TRUE(manager->Find(key.get()));
        EXPECT_EQ(brain->ActiveVirtualCamera(), manager->Find(key.get())->VirtualCamera());
    }
    // An empty folder would skip the loop and pass without checking anything.
    EXPECT_GE(addresses, 7);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0)
        << (log.Entries().empty() ? "" : log.Entries().back().message);
}

}  // namespace
