#pragma once
// Single-instance services that create themselves at start-up, after the first scene is built
// and before any of its components is created, unless the scene already holds one. Each service
// registers itself from its .cpp with KURLOS_STARTUP_SERVICE; `order` fixes who comes first.

#include <functional>
#include <string>
#include <vector>

namespace kurlos {

enum class StartupScope { Persistent, Scene };

struct StartupService {
    std::string name;
    StartupScope scope;
    int order;
    std::function<void()> create;  // CreateIfDoesntExist
};

class StartupServices {
public:
    static bool Register(StartupService service);
    // Creates every registered service in order; the app calls this once per world.
    static void CreateAll();
    static const std::vector<StartupService>& All();
};

}  // namespace kurlos

#define KURLOS_STARTUP_SERVICE(Type, Scope, Order)                                                 \
    namespace {                                                                                    \
    [[maybe_unused]] const bool KURLOS_CONCAT(kurlosStartup_, __LINE__) =                          \
        ::kurlos::StartupServices::Register({#Type, Scope, Order, [] {                             \
                                                 Type::CreateIfDoesntExist(                        \
                                                     Scope == ::kurlos::StartupScope::Persistent); \
                                             }});                                                  \
    }
