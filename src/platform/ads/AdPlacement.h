#pragma once
// A placement of a rewarded video with the reward the service attaches to it.
#include <string>

namespace vt {

struct AdPlacement {
  std::string name;
  std::string rewardName;
  int rewardAmount = 0;

  bool operator==(const AdPlacement& other) const = default;
};

}  // namespace vt
