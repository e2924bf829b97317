#pragma once

#include <termios.h>

#include <string_view>

namespace platform {

// What puts a terminal's screen back as the shell expects it: default
// colours, the whole screen scrolling, the cursor shown, on a fresh line at
// the bottom of the screen (a row past the last is taken as the last).
constexpr std::string_view kTerminalRestoreText = "\033[0m\033[r\033[?25h\033[999;1H\r\n";

// Sends kTerminalRestoreText to `out_fd` and sets `in_fd` back to `normal`.
// Safe in a signal handler.
void RestoreTerminal(int in_fd, int out_fd, const termios& normal);

// Makes sure one terminal gets its normal modes back on every way out of
// the process: at exit and on SIGINT, SIGQUIT, SIGABRT and the crashes
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL), which then take their default action. SIGHUP and SIGTERM are left to the hang-up
// handlers when they are installed (the door then ends through its own exit
// path and restores the terminal there); otherwise they are guarded too.
// One terminal at a time: arming again replaces the one before.
void ArmTerminalGuard(int in_fd, int out_fd, const termios& normal);
// Stops guarding; puts back the signal handlers it replaced once neither
// guard is armed.
void DisarmTerminalGuard();

// The same for the caller's line when it is a terminal: on the same ways
// out, `fd` gets its `normal` modes back (and nothing is written to it).
// Guarded beside the console's terminal.
void ArmLineModesGuard(int fd, const termios& normal);
void DisarmLineModesGuard();

}  // namespace platform
