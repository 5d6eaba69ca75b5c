/*
 * Keeps the number of a caught stop signal for the program to poll: the handler does nothing but
 * store it, so the shutdown work runs in ordinary code.
 */
#include "app/StopSignal.h"

#include <csignal>

namespace vt {
namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void OnStopSignal(int number) { received = number; }

}  // namespace

void StopSignal::Catch() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = static_cast<int>(SA_RESETHAND);  // the next one takes its default course
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int StopSignal::Received() { return received; }

}  // namespace vt
