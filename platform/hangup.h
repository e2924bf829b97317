#pragma once

namespace platform {

// SIGHUP and SIGTERM are how a BBS tells the door that the caller dropped
// or the node is shutting down. Once either arrives every Line reports the
// carrier lost, so the door ends through its normal exit path.

// Installs the handlers (with sigaction); calling it again changes nothing.
void InstallHangupHandlers();
bool HangupHandlersInstalled();
// True once SIGHUP or SIGTERM has arrived after InstallHangupHandlers.
bool HangupSignalled();
// Forgets an arrived signal; for tests that raise one on purpose.
void ClearHangup();

}  // namespace platform
