#pragma once

namespace platform {

// Runs the sysop's shell ($SHELL, else /bin/sh) interactively with `in_fd`
// as its input and `out_fd` as its output and error, and waits for it to
// end. `new_session`: the terminal is not the door's controlling terminal,
// so the shell gets its own session with that terminal as its controlling
// one. The door ignores the keyboard's interrupt and quit signals meanwhile
// and takes the terminal's foreground back afterwards. Throws Failure when
// no process can be started; a shell that cannot be run ends at once.
void RunShellOn(int in_fd, int out_fd, bool new_session);

}  // namespace platform
