#pragma once
// The debug log: plain lines that the game writes at its flow steps and for service events.
// One sink for each thread (each runs its own engine); by default lines are dropped. `--log
// FILE` installs a sink on the main thread.
#include <functional>
#include <string>
#include <string_view>

namespace vt {

using LogSink = std::function<void(std::string_view line)>;

// Replaces the sink; an empty function drops every line.
void SetLogSink(LogSink sink);

// Writes one line (without a trailing newline) to the sink.
void Log(std::string_view line);

}  // namespace vt
