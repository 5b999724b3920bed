// Signals that end the game the way closing its window does. SIGINT and SIGTERM reach the loop
// through SDL as a quit request; SIGHUP (a closed terminal, an ended desktop session) would kill
// the game without its shutdown and without "END" in its logs. Its handler only sets a flag, which
// the loop reads once per frame: a hang-up that comes while pictures load is acted on at the next
// frame, not lost.
#pragma once

namespace QuitSignal {

// Catches SIGHUP and ignores SIGPIPE (a closed pipe on stdout or stderr must not end the game).
// Interrupted system calls restart, so file reads under way carry on.
void Install();

// True once SIGHUP has come.
bool Received();

// Forgets a SIGHUP that came (tests).
void Clear();

}  // namespace QuitSignal
