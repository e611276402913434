/*
 * Keeps the latest SIGINT or SIGTERM in one process-wide flag that callers poll through Caught,
 * with the handlers in place only as long as the object lives.
 */
#include "app/interrupt_watch.h"

#include <SDL.h>

#include <csignal>

namespace kurlos {
namespace {

// A signal handler can reach nothing but a flag of this type with static storage.
volatile std::sig_atomic_t caught = 0;

extern "C" void OnSignal(int signal) {
    caught = signal;
}

}  // namespace

InterruptWatch::InterruptWatch() {
    // Cleared before the handlers go in; clearing it afterwards could wipe out a signal that had
    // just arrived.
    caught = 0;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
}

InterruptWatch::~InterruptWatch() {
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
}

int InterruptWatch::Caught() const {
    return caught;
}

const char* InterruptWatch::Name(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        default:
            return "a signal";
    }
}

}  // namespace kurlos
