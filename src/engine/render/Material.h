#pragma once
// Named float parameters shared by everything that refers to the material (sprites and
// particle systems hold a Ref<Material>), so changing one value changes all of them at once.
// The drawing reads kDissolve: 0 draws whole, 1 draws nothing (alpha is scaled by 1 - amount).
// Other names are free for game code.
#include <map>
#include <string>

#include "engine/core/Component.h"

namespace vt {

class Material final : public ComponentOf<Material> {
 public:
  static constexpr const char* kDissolve = "dissolve";

  std::string name;  // for logs and the state dump

  void SetFloat(const std::string& param, float value);
  // The value, or 0 for a parameter never set.
  float GetFloat(const std::string& param) const;
  bool HasFloat(const std::string& param) const;
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

 private:
  std::map<std::string, float, std::less<>> floats_;
};

}  // namespace vt
