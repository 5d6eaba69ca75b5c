/*
 * Checks an address before a subclass may open it. Open() is the public way in: it calls the
 * private virtual OpenWebUrl() only after IsWebUrl() accepts the text, and logs either kind of
 * failure.
 */
#include "platform/device/UrlOpener.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

namespace vt {
namespace {

// The prefix must be given in lower case, as only the text is folded. The size test comes first
// because std::equal would otherwise read past a short text.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
           return std::tolower(static_cast<unsigned char>(c)) == lower;
         });
}

bool IsHostEnd(char c) { return c == '/' || c == '?' || c == '#'; }

}  // namespace

bool UrlOpener::IsWebUrl(std::string_view url) {
  bool clean = std::none_of(url.begin(), url.end(), [](char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
  });
  if (!clean) return false;
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  return !rest.empty() && !IsHostEnd(rest.front());
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsWebUrl(url)) {
    Log("url: refused to open an address that is not http or https");
    return false;
  }
  if (OpenWebUrl(url)) return true;
  Log("url: the system could not open " + url);
  return false;
}

}  // namespace vt
