/*
 * Both functions go through one thread-local slot, so a sink set on one thread is not called from
 * another.
 */
#include "platform/core/Log.h"

#include <utility>

namespace vt {
namespace {
LogSink& Sink() {
  thread_local LogSink sink;
  return sink;
}
}  // namespace

void SetLogSink(LogSink sink) { Sink() = std::move(sink); }

void Log(std::string_view line) {
  if (auto& sink = Sink()) sink(line);
}

}  // namespace vt
