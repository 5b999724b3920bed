#include "core/quit_signal.h"

#include <csignal>

namespace {

// Only a lock-free sig_atomic_t may be written from the handler.
volatile std::sig_atomic_t hangUp = 0;

extern "C" void OnHangUp(int) { hangUp = 1; }

}  // namespace

namespace QuitSignal {

void Install() {
    struct sigaction action {};
    action.sa_handler = OnHangUp;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &action, nullptr);
    action.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &action, nullptr);
}

bool Received() { return hangUp != 0; }

void Clear() { hangUp = 0; }

}  // namespace QuitSignal
