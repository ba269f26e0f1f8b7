#pragma once

// SIGINT and SIGTERM stop a run the way the Cancel button does: the first one is noted and the
// production is stopped and cleaned up; a second one ends the program at once.
class StopSignals {
public:
    static void Install();
    // The first signal received, or 0.
    static int Received();
    // 128 + the signal, the status a shell expects of a program a signal ended.
    static int ExitStatus() { return 128 + Received(); }
};
