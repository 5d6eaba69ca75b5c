/*
 * Keeps pulse lengths unfiltered in a vector that Pulses() exposes by reference.
 */
#include "platform/device/RecordingVibration.h"

namespace vt {

void RecordingVibration::Vibrate(int ms) { pulses_.push_back(ms); }

const std::vector<int>& RecordingVibration::Pulses() const { return pulses_; }

}  // namespace vt
