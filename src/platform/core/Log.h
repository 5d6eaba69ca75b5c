#pragma once
// The debug log: plain lines that the game writes at its flow steps and for service events.
// One sink for the whole process; by default lines are dropped. `--log FILE` installs a sink.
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
