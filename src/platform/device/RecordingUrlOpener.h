#pragma once
// The URL opener double: records the addresses it was asked to open (after the web-address
// check, so refused ones are not among them).
#include <string>
#include <vector>

#include "platform/device/UrlOpener.h"

namespace vt {

class RecordingUrlOpener final : public UrlOpener {
 public:
  // The addresses opened, in order.
  const std::vector<std::string>& Opened() const;

 private:
  bool OpenWebUrl(const std::string& url) override;

  std::vector<std::string> opened_;
};

}  // namespace vt
