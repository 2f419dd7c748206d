#pragma once
// Raw key mode for the terminal, and bringing the terminal back on every way out: normal
// end, exit(), and the signals that end a program (Ctrl+C, kill, hang-up, abort, crash).
#include <string>

namespace platform {

// Saves the modes of terminal `fd` and switches off line editing, echo, CR translation and
// flow control and job suspension; Ctrl+C still interrupts. False when `fd` is not a terminal.
bool EnterRawKeyMode(int fd);
// From now on a fatal signal restores the saved modes and writes `leaveText` to standard
// output before it takes its usual course.
void ArmTerminalRestore(const std::string& leaveText);
// Restores the saved modes and disarms the signal handlers; does nothing the second time.
void RestoreTerminal();

}  // namespace platform
