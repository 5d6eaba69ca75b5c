/*
 * Stores parameters by exact name; reading one never adds it, so HasFloat reports only what
 * SetFloat stored.
 */
#include "engine/render/Material.h"

namespace vt {

void Material::SetFloat(const std::string& param, float value) { floats_[param] = value; }

float Material::GetFloat(const std::string& param) const {
  auto it = floats_.find(param);
  return it == floats_.end() ? 0 : it->second;
}

bool Material::HasFloat(const std::string& param) const { return floats_.count(param) != 0; }

}  // namespace vt
