#pragma once
// The executable's life: platform services up, the salon scene loaded, the frame loop, and an
// orderly shutdown. Owns everything it creates; members are declared in the order they must be
// torn down in reverse.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay_driver.h"
#include "app/command_line.h"
#include "app/drag_trace.h"
#include "app/frame_stats.h"
#include "app/interrupt_watch.h"
#include "app/touch_fingers.h"
#include "engine/core/log.h"

namespace eng {
class AssetDatabase;
class AudioMixer;
class Files;
class GraphicsContext;
class InputRecorder;
class InputReplay;
class Input;
class KeyValueStore;
class MainThreadQueue;
class Trace;
class World;
}  // namespace eng

namespace kurlos {

class BrowserPage;
class PublisherSdk;
class KurloSandboxDemo;

class GameApp {
public:
    // Errors logged after `errorsBefore` (the log's count) fail an autoplay run, those of the
    // start-up included; the executable counts from the start of the process.
    explicit GameApp(Options options, int errorsBefore = eng::Log::ErrorCount());
    ~GameApp();

    // 0 on a clean exit, 1 when autoplay failed, 2 when the game could not start, 128 + the
    // signal's number when SIGINT or SIGTERM ended the run.
    int Run();
    // The game's world, for tests: there from a successful start until the app is destroyed.
    eng::World* GetWorld() const { return world.get(); }

private:
    bool Start();
    bool OpenRunFiles();  // the trace and the replay, before anything is loaded
    bool PumpEvents();    // false when the window was closed
    bool Frame();         // one turn of the frame loop; false when the run should end
    int Finish();         // after the last frame: summaries, and the exit code
    void RenderFrame();
    void TakeScreenshot(const std::string& label);

    Options options;
    int errorsBefore;
    InterruptWatch interrupts;
    std::unique_ptr<eng::Trace> trace;
    std::unique_ptr<eng::InputReplay> replay;
    std::unique_ptr<eng::GraphicsContext> graphics;
    std::unique_ptr<eng::KeyValueStore> store;
    std::unique_ptr<eng::Files> files;
    std::unique_ptr<eng::MainThreadQueue> mainThread;
    std::unique_ptr<eng::AssetDatabase> assets;
    std::unique_ptr<eng::AudioMixer> audio;
    std::unique_ptr<eng::Input> input;
    std::unique_ptr<eng::InputRecorder> recorder;
    std::unique_ptr<DragTrace> dragTrace;
    std::unique_ptr<PublisherSdk> previousSdk;
    bool sdkInstalled = false;
    std::unique_ptr<eng::World> world;
    GameProbe probe;
    std::unique_ptr<BrowserPage> page;  // the web page's look at the game (browser_page.h)
    std::string screenshotPhase;
    std::unique_ptr<AutoplayDriver> autoplay;
    std::unique_ptr<KurloSandboxDemo> sandboxDemo;
    FrameStats stats;
    int screenshotCount = 0;
    long long frame = 0;
    TouchFingers touchFingers;     // a touch screen's fingers as the game's pointers
    bool mouseButtonDown = false;  // the mouse holds pointer 0
    std::chrono::steady_clock::time_point lastFrameAt;
    bool sdlStarted = false;
};

}  // namespace kurlos
