#pragma once
// Raw key mode for the terminal, and bringing the terminal back on every way out: normal
// end, exit(), and the signals that end a program (Ctrl+C, kill, hang-up, abort, crash).
// Job control is the shell's: Ctrl+Z suspends with the terminal restored, and `fg` brings
// raw mode back; the screen itself is drawn again by the caller (TakeTerminalChange).
#include <string>

namespace platform {

// The exit status of a program ended by Ctrl+C, as shells report it.
constexpr int INTERRUPTED_STATUS = 130;

// Saves the modes of terminal `fd` and switches off line editing, echo, CR translation and
// flow control; Ctrl+C interrupts and Ctrl+Z suspends. False when `fd` is not a terminal.
bool EnterRawKeyMode(int fd);
// From now on a fatal signal restores the saved modes and writes `leaveText` to `leaveFd` (the
// stream the screen is drawn on) before it takes its usual course; Ctrl+C (SIGINT) ends the program
// with INTERRUPTED_STATUS instead. With `jobControl` a suspension (SIGTSTP) restores the modes and
// writes `leaveText` too, and a resized or continued terminal is noted for TakeTerminalChange.
void ArmTerminalRestore(const std::string& leaveText, bool jobControl, int leaveFd = 1);
// Replaces the text written on the way out (it follows where the screen ends).
void SetLeaveText(const std::string& leaveText);
// Restores the saved modes and disarms the signal handlers; does nothing the second time.
void RestoreTerminal();

// True when the terminal was resized, or continued after a suspension (raw mode is on again
// then), since the last call: its screen must be drawn anew. Cheap enough for every print.
bool TakeTerminalChange();

// The size of terminal `fd` in rows and columns; false when it is not known.
bool QueryTerminalSize(int fd, int& rows, int& cols);

}  // namespace platform
