#pragma once
// The analytics service: progression events (start, complete, fail of up to three named
// levels of progression) and design events (an id, optionally a value).
#include <string>

namespace vt {

enum class ProgressionStatus { Start, Complete, Fail };

class Analytics {
 public:
  virtual ~Analytics() = default;

  // Starts the service. The secret key is used for nothing but the service itself: it is never
  // written or logged. Calling it again (every load of the game scene does) is harmless.
  virtual void Initialize(const std::string& gameKey, const std::string& secretKey) = 0;
  // A progression event; unused names are passed as "".
  virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression1,
                                const std::string& progression2,
                                const std::string& progression3) = 0;
  // A design event, e.g. "gamedata:clickonrevivebtn", without or with a value.
  virtual void DesignEvent(const std::string& eventId) = 0;
  virtual void DesignEvent(const std::string& eventId, float value) = 0;
};

}  // namespace vt
