/*
 * Feeds addresses to a recording opener, which must accept only well-formed http and https ones
 * with a host, and a local file to the desktop opener.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/LogCapture.h"
#include "platform/device/RecordingUrlOpener.h"
#include "platform/sdl/SdlUrlOpener.h"

namespace vt {
namespace {

TEST(UrlOpener, OpensOnlyWebAddresses) {
  // In the NUL case, length 21 spans the 20 characters through the last slash plus the NUL, where
  // a plain literal would stop short.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://play.example.com/store/apps/details?id=com.example.vantrel", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"https://", false},
      {"https:///path", false},
      {"https:example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"market://details?id=x", false},
      {"ftp://example.com", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--flag", false},
      {std::string("https://example.com/\0x", 21), false},
      {"", false},
  };
  RecordingUrlOpener opener;
  std::vector<std::string> expected;
  for (const auto& [url, allowed] : cases) {
    SCOPED_TRACE(url);
    EXPECT_EQ(opener.Open(url), allowed);
    if (allowed) expected.push_back(url);
  }
  // Order and spelling count: the uppercase address must be recorded unchanged.
  EXPECT_EQ(opener.Opened(), expected);
}

TEST(UrlOpener, TheDesktopOpenerRefusesBeforeAskingTheSystem) {
  test::LogCapture log;
  SdlUrlOpener opener;
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  // False alone would not tell a refusal from a failed launch.
  EXPECT_EQ(log.Count("url: refused"), 1);
}

}  // namespace
}  // namespace vt
