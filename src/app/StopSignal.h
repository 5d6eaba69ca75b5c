#pragma once
// SIGINT and SIGTERM ask a run to stop: the runner finishes the frame in flight, saves, writes
// what was asked for and exits with 128 + the signal's number. A second signal of either kind
// ends the process at once, as if none were caught.
namespace vt {

class StopSignal {
 public:
  // Catches both signals from now on; the last one received is kept.
  static void Catch();
  // The number of the signal that asked to stop, or 0 when none has.
  static int Received();
};

}  // namespace vt
