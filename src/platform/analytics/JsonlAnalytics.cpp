/*
 * Appends each analytics event as one line of JSON to a file and keeps a copy in memory. Open()
 * prepares the directory and file and is where failure is reported to the caller; after that, the
 * event methods build an object with AnalyticsEvent and pass it to Record(). A write that fails
 * later is only logged, so callers carry on as usual.
 */
#include "platform/analytics/JsonlAnalytics.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

#include "platform/analytics/AnalyticsEvent.h"
#include "platform/device/DataDir.h"
#include "platform/core/Log.h"

namespace vt {
namespace {

// Tells whether the file has content that does not end in a newline, as after a write that was
// interrupted. A missing or empty file counts as whole.
bool EndsCutShort(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in || in.tellg() <= 0) return false;
  in.seekg(-1, std::ios::end);
  char last = '\n';
  in.get(last);
  return last != '\n';
}

}  // namespace

// Takes ownership of the open file, which fclose() closes when the object goes away.
JsonlAnalytics::JsonlAnalytics(std::string path, std::FILE* file)
    : path_(std::move(path)), file_(file, &std::fclose) {}

std::unique_ptr<JsonlAnalytics> JsonlAnalytics::Open(const std::string& dir, std::string* error) {
  if (!DataDir::Prepare(dir, error)) return nullptr;
  std::string path = (std::filesystem::path(dir) / "analytics.jsonl").string();
  bool cutShort = EndsCutShort(path);
  // Append mode keeps the events of earlier runs.
  std::FILE* file = std::fopen(path.c_str(), "ae");
  if (file == nullptr) {
    *error = "cannot open " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  // Ends the broken last line, so the first new event starts on its own line instead of being
  // joined to the fragment.
  if (cutShort) std::fputc('\n', file);
  return std::unique_ptr<JsonlAnalytics>(new JsonlAnalytics(std::move(path), file));
}

void JsonlAnalytics::Initialize(const std::string& gameKey, const std::string& secretKey) {
  // Only the first call counts; later ones are neither logged nor recorded, even with other keys.
  if (initialized_) return;
  initialized_ = true;
  Log(secretKey.empty() ? "analytics: initialised without a secret key"
                        : "analytics: initialised with a secret key");
  Record(AnalyticsEvent::Initialize(gameKey, !secretKey.empty()));
}

void JsonlAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& progression1,
                                      const std::string& progression2,
                                      const std::string& progression3) {
  Record(AnalyticsEvent::Progression(status, progression1, progression2, progression3));
}

void JsonlAnalytics::DesignEvent(const std::string& eventId) {
  Record(AnalyticsEvent::Design(eventId));
}

void JsonlAnalytics::DesignEvent(const std::string& eventId, float value) {
  Record(AnalyticsEvent::Design(eventId, value));
}

const std::vector<nlohmann::json>& JsonlAnalytics::Events() const { return events_; }

const std::string& JsonlAnalytics::Path() const { return path_; }

// A failed write is logged once until writing works again; the event stays in Events().
void JsonlAnalytics::Record(nlohmann::json event) {
  // The text is made before the event is moved into events_, which leaves the parameter without
  // its content.
  const std::string line = AnalyticsEvent::ToLine(event) + "\n";
  events_.push_back(std::move(event));
  // Flushing after each event hands it to the system at once, so it does not sit in the buffer if
  // the program dies, and a write error shows up here.
  bool written = std::fputs(line.c_str(), file_.get()) >= 0 && std::fflush(file_.get()) == 0;
  if (!written && !writeFailing_) {
    Log("analytics: cannot write " + path_ + ": " + std::strerror(errno));
  }
  writeFailing_ = !written;
}

}  // namespace vt
