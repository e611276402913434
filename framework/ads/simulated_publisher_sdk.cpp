/*
 * Stands in for the publisher SDK by writing calls as JSON lines to a log and answering ad
 * requests itself. Ad requests go through Present, which hands them to a presenter if there is one
 * and otherwise reports success, through the main thread queue when one exists. Interstitials are
 * logged when requested, rewarded videos when they finish, because their line carries the outcome.
 * Rewarded-video readiness is chosen at construction and drawn again after each request finishes
 * while the SDK is alive.
 */
#include "framework/ads/simulated_publisher_sdk.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/main_thread_queue.h"

namespace kurlos {

KURLOS_REGISTER(PublisherSdkSettings)

namespace {

using Line = nlohmann::ordered_json;

// The ordered JSON type keeps the game's order of names; a repeated name overwrites the earlier
// value. A monostate value is written as null, so its key still appears.
Line ParamsJson(const SdkParams& params) {
    Line object = Line::object();
    for (const auto& [name, value] : params) {
        Line& slot = object[name];
        if (const bool* b = std::get_if<bool>(&value)) {
            slot = *b;
        } else if (const int* i = std::get_if<int>(&value)) {
            slot = *i;
        } else if (const std::string* s = std::get_if<std::string>(&value)) {
            slot = *s;
        } else {
            slot = nullptr;
        }
    }
    return object;
}

// Bytes that are not UTF-8 (an odd placement name) are replaced rather than stopping the write.
std::string Dump(const Line& line) {
    // An indent of -1 keeps the object on one line, which the one-call-per-line log depends on.
    return line.dump(-1, ' ', false, Line::error_handler_t::replace);
}

// A run killed mid-write leaves its last line unfinished; the next line must not be glued onto it.
bool EndsMidLine(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    // Opened at the end, so tellg gives the size; a missing or empty file has no unfinished line.
    if (!in || in.tellg() <= 0) return false;
    in.seekg(-1, std::ios::end);
    char last = '\n';
    in.get(last);
    return in && last != '\n';
}

Line Call(const char* name) {
    Line line = Line::object();
    line["call"] = name;
    return line;
}

}  // namespace

// The match is exact, including case; unknown text gives nullopt, leaving the fallback to the
// caller.
std::optional<RvReadiness> ParseRvReadiness(std::string_view text) {
    for (const auto& [name, value] : eng::EnumNames<RvReadiness>::Table())
        if (text == name) return value;
    return std::nullopt;
}

SimulatedPublisherSdk::SimulatedPublisherSdk(Options opts, std::optional<eng::Files> logFolder)
    : options(opts), random(opts.seed) {
    if (logFolder) {
        // The name is ours, but it goes through the data folder's checks like every other.
        if (auto path = logFolder->Resolve(LogFileName)) {
            const bool partial = EndsMidLine(*path);
            log.emplace(*path, std::ios::binary | std::ios::app);
            if (*log && partial) *log << '\n';
            // Catches both a failed open and a failed newline. The SDK carries on without a log.
            if (!*log) {
                eng::Log::Error("Could not open the publisher SDK log \"" + path->string() + "\"");
                log.reset();
            }
        }
    }
    // The generator is used only in Random mode, so the seed fixes the run of readiness draws.
    // This first value is set without raising the event.
    rvReady = options.readiness == RvReadiness::Always ||
              (options.readiness == RvReadiness::Random &&
               std::bernoulli_distribution(options.randomReadyChance)(random));
}

SimulatedPublisherSdk::~SimulatedPublisherSdk() = default;

SimulatedPublisherSdk::Options SimulatedPublisherSdk::OptionsFromSettings(
    std::optional<RvReadiness> readinessOverride, std::optional<std::uint32_t> seedOverride) {
    Options result;
    if (const PublisherSdkSettings* settings = PublisherSdkSettings::GlobalInstance()) {
        result.readiness = settings->RewardedVideoReady;
        result.randomReadyChance = settings->RandomReadyChance;
        result.seed = settings->Seed;
    }
    // Overrides beat the settings, which beat the defaults in Options. Presence is what counts, so
    // a seed override of 0 still applies.
    if (readinessOverride) result.readiness = *readinessOverride;
    if (seedOverride) result.seed = *seedOverride;
    return result;
}

void SimulatedPublisherSdk::Write(const nlohmann::ordered_json& line) {
    if (!log) return;
    *log << Dump(line) << '\n';
    log->flush();  // a run that dies keeps every line it wrote
    // Tested after the flush, so errors held back by buffering show up too. Dropping the log makes
    // later writes return at once, and the error is reported once.
    if (!*log) {
        eng::Log::Error("Could not write to the publisher SDK log; further calls are not written");
        log.reset();
    }
}

void SimulatedPublisherSdk::DrawReadiness() {
    bool ready = rvReady;
    switch (options.readiness) {
        case RvReadiness::Always:
            ready = true;
            break;
        case RvReadiness::Never:
            ready = false;
            break;
        case RvReadiness::Random:
            ready = std::bernoulli_distribution(options.randomReadyChance)(random);
            break;
    }
    // Listeners hear only of changes, and rvReady is updated first so that a handler asking for it
    // sees the new value.
    if (ready == rvReady) return;
    rvReady = ready;
    OnRewardedVideoReadyChanged(rvReady);
}

void SimulatedPublisherSdk::Present(std::string_view kind, const std::string& placement,
                                    std::function<void(bool)> close) {
    if (presenter) {
        // The presenter takes over close and decides when to call it and with what result.
        presenter(kind, placement, std::move(close));
        return;
    }
    // Like the real SDK, the answer never comes back inside the request.
    if (eng::MainThreadQueue* queue = eng::MainThreadQueue::Current()) {
        queue->Post([close = std::move(close)] { close(true); });
    } else {
        // With no queue to defer to, the answer comes back before Present returns, so callers must
        // have their state ready beforehand.
        close(true);
    }
}

void SimulatedPublisherSdk::Init() {
    Write(Call("init"));
}

void SimulatedPublisherSdk::ShowBanner() {
    Write(Call("showBanner"));
}

void SimulatedPublisherSdk::ShowInterstitial(const std::string& placement, std::function<void()> done) {
    Line line = Call("showInterstitial");
    line["placement"] = placement;
    Write(line);
    Present("interstitial", placement, [done = std::move(done)](bool) {
        if (done) done();
    });
}

void SimulatedPublisherSdk::ShowRewardedVideo(const std::string& placement, std::function<void(bool)> done) {
    // The queue or a presenter may hold finish longer than this object lives. The weak pointer
    // reveals that without touching this; then only done is called, with no logging or redraw.
    std::weak_ptr<int> alive = lifetime;
    auto finish = [this, alive, placement, done = std::move(done)](bool rewarded) {
        if (alive.expired()) {
            if (done) done(rewarded);
            return;
        }
        Line line = Call("showRewardedVideo");
        line["placement"] = placement;
        line["rewarded"] = rewarded;
        Write(line);
        // The flag and the readiness are settled before done runs, so a callback that asks for
        // another video meets the new state.
        showingVideo = false;
        DrawReadiness();
        if (done) done(rewarded);
    };
    if (!rvReady || showingVideo) {
        finish(false);
        return;
    }
    // Must come before Present: without a queue or presenter, finish runs inside it and clears the
    // flag, and setting it afterwards would leave it stuck on.
    showingVideo = true;
    Present("rewardedVideo", placement, std::move(finish));
}

void SimulatedPublisherSdk::LogEvent(const std::string& name, const SdkParams& params, int target) {
    Line line = Call("logEvent");
    line["name"] = name;
    line["params"] = ParamsJson(params);
    line["target"] = target;
    Write(line);
}

void SimulatedPublisherSdk::MissionStarted(int missionId, const SdkParams& params) {
    Line line = Call("missionStarted");
    // The id is its own field beside params; it appears inside params only if the game put it
    // there.
    line["missionId"] = missionId;
    line["params"] = ParamsJson(params);
    Write(line);
}

void SimulatedPublisherSdk::MissionComplete(const SdkParams& params) {
    Line line = Call("missionComplete");
    line["params"] = ParamsJson(params);
    Write(line);
}

}  // namespace kurlos
