/*
 * Gives each report a fallback that sends nothing and logs a warning with the method's name, so a
 * game that overrides only some of them still runs. Readiness is stricter: the base
 * IsAnalyticsReady throws, so RunWhenReady needs a subclass that overrides it. RunWhenReady hands
 * a polling sequence to the owner component, and that sequence calls the action once.
 */
#include "framework/analytics/analytics_manager.h"

#include <stdexcept>

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace kurlos {

KURLOS_REGISTER(AnalyticsManager)

namespace {
void NotImplemented(const char* method, const eng::Object* context) {
    eng::Log::Warning(std::string("Analytics method '") + method + "' not implemented.", context);
}
}  // namespace

void AnalyticsManager::ReportLevelStarted(int, bool, bool, const std::string&) {
    NotImplemented("ReportLevelStarted", this);
}
void AnalyticsManager::ReportLevelCompleted(int, bool, bool, const std::string&) {
    NotImplemented("ReportLevelCompleted", this);
}
void AnalyticsManager::ReportPhaseStarted(int, int, const std::string&, bool, const std::string&, int) {
    NotImplemented("ReportPhaseStarted", this);
}
void AnalyticsManager::ReportPhaseCompleted(int, int, const std::string&, bool, const std::string&, int) {
    NotImplemented("ReportPhaseCompleted", this);
}
void AnalyticsManager::ReportButtonClick(const std::string&) {
    NotImplemented("ReportButtonClick", this);
}
void AnalyticsManager::ReportItemUnlockedEvent(const std::string&) {
    NotImplemented("ReportItemUnlockedEvent", this);
}
void AnalyticsManager::ReportRVButtonImpression(const std::string&, bool) {
    NotImplemented("ReportRVButtonImpression", this);
}
void AnalyticsManager::ReportRVButtonClick(const std::string&, bool) {
    NotImplemented("ReportRVButtonClick", this);
}
void AnalyticsManager::ReportRVButtonWatched(const std::string&) {
    NotImplemented("ReportRVButtonWatched", this);
}
void AnalyticsManager::ReportEvent(const std::string&, const SdkParams&) {
    NotImplemented("ReportEvent", this);
}

bool AnalyticsManager::IsAnalyticsReady() {
    throw std::logic_error("Analytics method 'IsAnalyticsReady' not implemented.");
}

bool AnalyticsManager::IsOnline() {
    return true;
}

namespace {
// The action is taken by value because the sequence outlives the call that starts it.
eng::Sequence WaitUntilReady(AnalyticsManager* manager, std::function<void()> action) {
    // The manager may be destroyed between two frames of waiting, so it is held through a Ref and
    // tested before each poll; a plain pointer would dangle.
    eng::Ref<AnalyticsManager> self(manager);
    while (self && !self->IsAnalyticsReady()) co_await eng::Wait::NextFrame();
    // The loop also ends when the manager is gone, and then the action is dropped. An empty action
    // is skipped, as calling an empty std::function throws.
    if (self && action) action();
}
}  // namespace

eng::SequenceHandle AnalyticsManager::RunWhenReady(eng::Component& owner, std::function<void()> action) {
    return owner.StartSequence(WaitUntilReady(this, std::move(action)));
}

}  // namespace kurlos
