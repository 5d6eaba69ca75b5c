#pragma once
// The desktop analytics: one JSON object per line, appended to analytics.jsonl in the data
// directory and flushed line by line (the objects are those of AnalyticsEvent).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/analytics/Analytics.h"

namespace vt {

class JsonlAnalytics final : public Analytics {
 public:
  // Opens DIR/analytics.jsonl for appending, creating the directory and the file when missing.
  // A last line cut short by a killed process is ended first, so every later line parses.
  // Returns null and sets *error (one line) when that fails.
  static std::unique_ptr<JsonlAnalytics> Open(const std::string& dir, std::string* error);

  // Writes one line the first time only; it tells whether a secret key was given, never the key.
  void Initialize(const std::string& gameKey, const std::string& secretKey) override;
  void ProgressionEvent(ProgressionStatus status, const std::string& progression1,
                        const std::string& progression2, const std::string& progression3) override;
  void DesignEvent(const std::string& eventId) override;
  void DesignEvent(const std::string& eventId, float value) override;

  // The events this process wrote, in order, for the state dump.
  const std::vector<nlohmann::json>& Events() const;
  const std::string& Path() const;

 private:
  JsonlAnalytics(std::string path, std::FILE* file);
  void Record(nlohmann::json event);

  std::string path_;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
  std::vector<nlohmann::json> events_;
  bool initialized_ = false;
  bool writeFailing_ = false;
};

}  // namespace vt
