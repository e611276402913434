/*
 * Keeps the registered start-up services in one sorted list and runs their creators from front to
 * back.
 */
#include "toolkit/core/startup_services.h"

#include <algorithm>

namespace kurlos {
namespace {
std::vector<StartupService>& Registry() {
    // Built on first use, so registrations made during static initialisation of other .cpp files
    // find it ready.
    static std::vector<StartupService> services;
    return services;
}
}  // namespace

bool StartupServices::Register(StartupService service) {
    auto& all = Registry();
    all.push_back(std::move(service));
    // Persistent services precede scene ones whatever their `order`; equal entries keep their
    // registration sequence.
    std::stable_sort(all.begin(), all.end(), [](const StartupService& a, const StartupService& b) {
        if (a.scope != b.scope) return a.scope == StartupScope::Persistent;
        return a.order < b.order;
    });
    return true;
}

void StartupServices::CreateAll() {
    for (auto& service : Registry()) service.create();
}

const std::vector<StartupService>& StartupServices::All() {
    return Registry();
}

}  // namespace kurlos
