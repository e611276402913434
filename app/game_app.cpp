#include "app/game_app.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "app/browser_page.h"
#include "app/game_probe.h"
#include "engine/assets/asset_database.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_recording.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/render/graphics_context.h"
#include "engine/render/image.h"
#include "engine/render/readback.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_state.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"
#include "framework/ads/simulated_publisher_sdk.h"
#include "game/sandbox/kurlo_sandbox.h"
#include "game/sandbox/kurlo_sandbox_demo.h"
#include "toolkit/core/startup_services.h"
#include "toolkit/safe_area/safe_area.h"
#include "toolkit/safe_area/simulated_phone_frame.h"

#ifndef KURLOS_DEFAULT_CONTENT_DIR
#define KURLOS_DEFAULT_CONTENT_DIR "content"
#endif
#ifndef KURLOS_DEFAULT_GENERATED_DIR
#define KURLOS_DEFAULT_GENERATED_DIR "generated"
#endif

namespace kurlos {
namespace {
// Headless and autoplay runs advance by a fixed step, so a seeded run repeats exactly.
constexpr float kFixedStep = 1.0f / 60.0f;

double MillisecondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// Big buffers (decoded pictures, model files, pixel uploads) live for a moment at each level
// set-up. With glibc's sliding threshold they soon come from the heap, whose freed middle cannot
// go back to the system; a fixed threshold keeps them in their own mappings, returned when freed.
void KeepBigBuffersMapped() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

std::string SafeFileLabel(const std::string& text) {
    std::string out;
    for (char c : text)
        out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    return out.empty() ? "frame" : out.substr(0, 60);
}
}  // namespace

GameApp::GameApp(Options o, int errors) : options(std::move(o)), errorsBefore(errors) {}

GameApp::~GameApp() {
    // The world goes first: its components may still talk to the stores while they shut down.
    autoplay.reset();
    recorder.reset();
    dragTrace.reset();
    page.reset();
    probe = GameProbe();
    world.reset();
    input.reset();
    audio.reset();
    assets.reset();
    if (sdkInstalled) PublisherSdk::Install(std::move(previousSdk));
    mainThread.reset();
    files.reset();
    store.reset();
    graphics.reset();
    SafeArea::SetDeviceSafeAreaProvider(nullptr);
    if (sdlStarted) SDL_Quit();
}

bool GameApp::Start() {
    KeepBigBuffersMapped();
    eng::Log::SetMinimumStderrLevel(options.verbose ? eng::LogLevel::Info : eng::LogLevel::Warning);
    if (!eng::TypeRegistry::Instance().Clashes().empty()) {
        eng::Log::Error("Two types share the short name '" + eng::TypeRegistry::Instance().Clashes().front() +
                        "': content naming it is ambiguous");
        return false;
    }
    if (!options.screenshotsDir.empty()) {
        // Asked for on the command line: a run without them is not the run that was asked for.
        std::error_code ec;
        std::filesystem::create_directories(options.screenshotsDir, ec);
        if (ec || !std::filesystem::is_directory(options.screenshotsDir, ec)) {
            eng::Log::Error("Could not make the screenshots folder \"" + options.screenshotsDir +
                            "\": " + (ec ? ec.message() : std::string("something else is in its place")));
            return false;
        }
    }
    if (options.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        eng::Log::Error(std::string("SDL could not start: ") + SDL_GetError());
        return false;
    }
    sdlStarted = true;
    if (options.seed) eng::Random::Seed(*options.seed);
    if (!OpenRunFiles()) return false;

    std::optional<std::filesystem::path> flag;
    if (!options.dataDir.empty()) flag = std::filesystem::path(options.dataDir);
    auto dataDir = eng::DataFolder::Resolve(flag);
    if (!dataDir) return false;
    store = eng::KeyValueStore::Open(*dataDir);
    if (!store) return false;
    files = std::make_unique<eng::Files>(*dataDir);
    files->SweepStrayTemporaries();  // the temporaries of writes a crash interrupted
    mainThread = std::make_unique<eng::MainThreadQueue>();

    eng::GraphicsOptions gfx;
    gfx.headless = options.headless;
    gfx.width = options.width;
    gfx.height = options.height;
    std::string why;
    graphics = eng::GraphicsContext::Create(gfx, &why);
    if (!graphics) {
        eng::Log::Error("No graphics: " + why);
        return false;
    }
    // Hair strands, lashes and the furniture's outlines stair-step badly on a phone's screen without it.
    graphics->SetScreenSamples(4);

    std::string content = options.contentDir.empty() ? KURLOS_DEFAULT_CONTENT_DIR : options.contentDir;
    std::string generated =
        options.generatedDir.empty() ? KURLOS_DEFAULT_GENERATED_DIR : options.generatedDir;
    assets = std::make_unique<eng::AssetDatabase>(std::vector<std::filesystem::path>{content, generated});
    eng::RegisterRenderAssets(*assets);
    eng::RegisterAudioAssets(*assets);
    // No sound device is not a reason to stop: the game plays silently.
    audio = std::make_unique<eng::AudioMixer>();
    if (!audio->OpenDevice()) eng::Log::Warning("No audio device; the game plays without sound");
    // The desktop build's stand-in for the publisher SDK, answering rewarded-video readiness as the
    // command line says and logging every call into the data folder.
    std::optional<RvReadiness> readiness;
    if (options.rvReady == RvReady::Always) readiness = RvReadiness::Always;
    if (options.rvReady == RvReady::Never) readiness = RvReadiness::Never;
    if (options.rvReady == RvReady::Random) readiness = RvReadiness::Random;
    std::optional<std::uint32_t> sdkSeed;
    if (options.seed) sdkSeed = *options.seed;
    sdkInstalled = true;
    previousSdk = PublisherSdk::Install(std::make_unique<SimulatedPublisherSdk>(
        SimulatedPublisherSdk::OptionsFromSettings(readiness, sdkSeed), eng::Files(*dataDir)));

    input = std::make_unique<eng::Input>();
    input->SetScreenSize(graphics->DrawableSize());
    if (trace) dragTrace = std::make_unique<DragTrace>(*input);
    if (!options.recordFile.empty()) {
        std::string error;
        recorder = eng::InputRecorder::Open(options.recordFile, *input, &error);
        if (!recorder) {
            eng::Log::Error(error);
            return false;
        }
    }
    if (replay && replay->ScreenSize() != input->ScreenSize())
        eng::Log::Warning("The recording was made on a " + std::to_string(replay->ScreenSize().x) + "x" +
                          std::to_string(replay->ScreenSize().y) + " screen; this one is " +
                          std::to_string(input->ScreenSize().x) + "x" +
                          std::to_string(input->ScreenSize().y) +
                          ", so taps may land elsewhere (use --size)");
    // A desktop window has no notch: its safe area is all of it, unless a phone is simulated.
    const SimDevice phone = options.safeArea;
    SafeArea::SetDeviceSafeAreaProvider(
        [phone](glm::vec2 screen) { return SimulatedSafeArea(phone, screen); });
    world = std::make_unique<eng::World>();
    if (options.headless || options.autoplayLevels || replay) world->Time().fixedStep = kFixedStep;

    if (!assets->LoadScene(options.scene, world->ActiveScene(), [] { StartupServices::CreateAll(); })) {
        eng::Log::Error("The scene '" + options.scene + "' could not be loaded");
        return false;
    }
    // Pointer events reach the user interface through the event system; the scene may bring its own.
    eng::ui::EventSystem::Ensure(*world);
    if (options.safeArea != SimDevice::None)
        world->CreateObject("[SimulatedPhone]").AddComponent<SimulatedPhoneFrame>().Phone = options.safeArea;
    page = std::make_unique<BrowserPage>(*world, probe);
    probe = MakeGameProbe(*world, options.botHandInPage ? page->Hand() : BotFinger::Hand());
    if (options.autoplayLevels)
        autoplay = std::make_unique<AutoplayDriver>(*options.autoplayLevels, probe, errorsBefore);
    if (options.sandbox) {
        KurloSandbox::Open(*world);
        if (options.headless) sandboxDemo = std::make_unique<KurloSandboxDemo>(*world, *input, errorsBefore);
    }
    return true;
}

bool GameApp::OpenRunFiles() {
    if (!options.traceFile.empty()) {
        std::string error;
        trace = eng::Trace::Open(options.traceFile, &error);
        if (!trace) {
            eng::Log::Error(error);
            return false;
        }
    }
    if (!options.replayFile.empty()) {
        std::string error;
        auto loaded = eng::InputReplay::Load(options.replayFile, &error);
        if (!loaded) {
            eng::Log::Error("Cannot replay: " + error);
            return false;
        }
        replay = std::make_unique<eng::InputReplay>(std::move(*loaded));
        if (!replay->HasEnd())
            eng::Log::Warning(
                "The recording '" + options.replayFile +
                "' has no end line (the run was cut short); the replay stops at its last event");
    }
    return true;
}

bool GameApp::PumpEvents() {
    // Mouse events come in window units; the game works in drawable pixels (they differ on
    // high-density screens).
    glm::vec2 window = graphics->WindowSize();
    glm::vec2 drawable = graphics->DrawableSize();
    glm::vec2 scale = (window.x > 0 && window.y > 0) ? drawable / window : glm::vec2(1.0f);
    auto mouse = [&](int x, int y) { return glm::vec2(float(x), float(y)) * scale; };
    // A replay is the only finger: the window's own pointer events would make a different run.
    const bool pointers = !replay;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world->SendApplicationFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world->SendApplicationFocus(false);
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    input->SetScreenSize(graphics->DrawableSize());
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (pointers && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    mouseButtonDown = true;
                    input->PointerDown(0, mouse(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (pointers && e.motion.which != SDL_TOUCH_MOUSEID)
                    input->PointerMove(0, mouse(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (pointers && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    mouseButtonDown = false;
                    input->PointerUp(0, mouse(e.button.x, e.button.y));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (!pointers) break;
                glm::vec2 size = input->ScreenSize();
                glm::vec2 p{e.tfinger.x * size.x, e.tfinger.y * size.y};
                const std::int64_t finger = e.tfinger.fingerId;
                if (e.type == SDL_FINGERDOWN)
                    input->PointerDown(touchFingers.Down(finger, mouseButtonDown), p);
                if (e.type == SDL_FINGERMOTION)
                    if (auto id = touchFingers.Find(finger)) input->PointerMove(*id, p);
                if (e.type == SDL_FINGERUP)
                    if (auto id = touchFingers.Up(finger)) input->PointerUp(*id, p);
                break;
            }
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE) return false;
                break;
            default:
                break;
        }
    }
    return true;
}

void GameApp::RenderFrame() {
    // The salon's warm background until the scene's cameras draw over it.
    eng::ClearTarget(nullptr, glm::vec4(0.98f, 0.89f, 0.86f, 1.0f));
    eng::Renderer::RenderWorld(*world);
}

void GameApp::TakeScreenshot(const std::string& label) {
    eng::Image image = eng::ReadPixels(nullptr);
    if (image.Empty()) return;
    char name[32];
    std::snprintf(name, sizeof name, "%04d_", screenshotCount++);
    std::filesystem::path path =
        std::filesystem::path(options.screenshotsDir) / (name + SafeFileLabel(label) + ".png");
    if (!eng::WritePngFile(image, path.string(), false))
        eng::Log::Warning("Could not write " + path.string());
}

int GameApp::Run() {
    if (!Start()) {
        if (options.autoplayLevels) std::printf("autoplay: FAILED (the game could not start)\n");
        std::fflush(stdout);
        return 2;
    }
    lastFrameAt = std::chrono::steady_clock::now();
#if defined(__EMSCRIPTEN__)
    // The browser owns the loop: it calls a frame at each display refresh. Never returns: the page
    // goes on (the app on main's stack with it) until it is closed, or the run ends in Finish().
    emscripten_set_main_loop_arg(
        [](void* self) {
            auto* app = static_cast<GameApp*>(self);
            if (app->Frame()) return;
            emscripten_cancel_main_loop();
            BrowserPage::RunEnded(app->Finish());
        },
        this, 0, true);
    return 0;
#else
    while (Frame()) {
    }
    return Finish();
#endif
}

bool GameApp::Frame() {
    if (interrupts.Caught() || !PumpEvents()) return false;
    auto now = std::chrono::steady_clock::now();
    float real = std::chrono::duration<float>(now - lastFrameAt).count();
    lastFrameAt = now;

    const std::uint64_t setupsBefore = probe.levelSetups ? probe.levelSetups() : 0;
    auto updateStart = std::chrono::steady_clock::now();
    if (replay) replay->Feed(world->Time().frameCount + 1, *input);
    mainThread->Drain();
    world->Tick(real);
    input->EndFrame();
    FrameSample sample;
    sample.updateMs = MillisecondsSince(updateStart);
    const bool levelSetup = probe.levelSetups && probe.levelSetups() != setupsBefore;
    // The level set-up has just let go of the last customer's pieces; hand the freed pages
    // back rather than keep them as a peak that never comes down.
    if (levelSetup) ReturnFreedMemory();

    const eng::DrawTotals drawsBefore = eng::RenderState::Totals();
    auto renderStart = std::chrono::steady_clock::now();
    RenderFrame();
    // Without it a headless run's GPU work would pile up behind the game and the time would
    // only say how long it took to queue the draws.
    graphics->FinishFrame();
    sample.renderMs = MillisecondsSince(renderStart);
    const eng::DrawTotals drawsAfter = eng::RenderState::Totals();
    sample.drawCalls = drawsAfter.drawCalls - drawsBefore.drawCalls;
    sample.triangles = drawsAfter.triangles - drawsBefore.triangles;
    stats.Add(sample, levelSetup, [&] {
        std::string phase = probe.currentPhase ? probe.currentPhase() : std::string("no game");
        return levelSetup ? "the level set-up of " + phase : phase;
    });
    ++frame;

    bool keepGoing = true;
    if (autoplay) keepGoing = autoplay->Frame(world->Time().deltaTime);
    if (sandboxDemo) keepGoing = sandboxDemo->Frame();
    if (!options.screenshotsDir.empty()) {
        // A picture at every phase change, bot or not; in the sandbox, at each of its stages.
        std::string phase = sandboxDemo          ? "sandbox " + sandboxDemo->Stage()
                            : probe.currentPhase ? probe.currentPhase()
                                                 : std::string();
        if (frame == 1 || phase != screenshotPhase) TakeScreenshot(phase.empty() ? "start" : phase);
        screenshotPhase = phase;
        if (options.screenshotEvery > 0 && frame % options.screenshotEvery == 0)
            TakeScreenshot("frame" + std::to_string(frame));
    }
    graphics->Present();
    if (!keepGoing) return false;
    if (options.frames && frame >= *options.frames) return false;
    if (options.seconds && world->Time().time >= *options.seconds) return false;
    if (replay && world->Time().frameCount >= replay->LastFrame()) return false;
    return true;
}

int GameApp::Finish() {
    int exitCode = 0;
    if (recorder) recorder->Finish(world->Time().frameCount);
    if (replay)
        std::printf("replay: %zu pointer events over %llu frames\n", replay->Events().size(),
                    static_cast<unsigned long long>(world->Time().frameCount));
    if (const int signal = interrupts.Caught()) {
        const std::string why = std::string("interrupted by ") + InterruptWatch::Name(signal);
        eng::Log::Warning("The run was " + why);
        if (autoplay) autoplay->Interrupt(why);
        exitCode = 128 + signal;
    }
    if (autoplay) {
        std::printf("%s\n", autoplay->Summary().c_str());
        if (autoplay->Failed() && exitCode == 0) exitCode = 1;
    }
    if (sandboxDemo) {
        std::printf("%s\n", sandboxDemo->Summary().c_str());
        if (sandboxDemo->Failed() && exitCode == 0) exitCode = 1;
    }
    if (options.stats) std::printf("%s\n", stats.Summary().c_str());
    std::fflush(stdout);
    return exitCode;
}

}  // namespace kurlos
