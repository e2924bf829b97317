#include "platform/hangup.h"

#include <csignal>

namespace platform {
namespace {

volatile std::sig_atomic_t hangup_seen = 0;
bool installed = false;

extern "C" void OnHangup(int) { hangup_seen = 1; }

}  // namespace

void InstallHangupHandlers() {
  if (installed) return;
  struct sigaction action {};
  action.sa_handler = OnHangup;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a poll() or sleep in progress returns early, and the
  // next carrier test sees the flag.
  action.sa_flags = 0;
  sigaction(SIGHUP, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  installed = true;
}

bool HangupHandlersInstalled() { return installed; }

bool HangupSignalled() { return hangup_seen != 0; }

void ClearHangup() { hangup_seen = 0; }

}  // namespace platform
