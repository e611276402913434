#pragma once
// SIGINT and SIGTERM end the run in order instead of killing it: the frame loop sees the signal,
// stops, and the run reports that it was interrupted (never as a clean end). SDL is told to keep
// its own handlers out, which would turn the signal into an ordinary window close.

#include <signal.h>

namespace kurlos {

class InterruptWatch {
public:
    InterruptWatch();   // installs the handlers
    ~InterruptWatch();  // puts back the ones it replaced
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    // The signal caught since construction, or 0.
    int Caught() const;
    // "SIGTERM", "SIGINT".
    static const char* Name(int signal);

private:
    struct sigaction previousInt {};
    struct sigaction previousTerm {};
};

}  // namespace kurlos
