#pragma once
// Opens a web address in the system's browser. Only http and https addresses are opened:
// an address from outside must not start an arbitrary handler (file:, intent:, javascript:).
#include <string>
#include <string_view>

namespace vt {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;

  // Opens URL when it is a web address; false (and one log line) when it is refused or the
  // system cannot open it.
  bool Open(const std::string& url);
  // True for "http://" or "https://" (either case) followed by a host, with no spaces or
  // control characters anywhere.
  static bool IsWebUrl(std::string_view url);

 private:
  // Opens a URL that passed IsWebUrl(); false when the system cannot.
  virtual bool OpenWebUrl(const std::string& url) = 0;
};

}  // namespace vt
