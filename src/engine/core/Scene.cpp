/*
 * Hands object creation to the one Engine, whose NewObject takes a last argument that tells
 * templates from ordinary objects, and finds templates by name.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

namespace vt {

GameObject& Scene::CreateObject(std::string objectName, GameObject* parent) {
  return Engine::Get().NewObject(*this, std::move(objectName), parent, false);
}

GameObject& Scene::CreateTemplate(std::string templateName) {
  return Engine::Get().NewObject(*this, std::move(templateName), nullptr, true);
}

GameObject* Scene::FindTemplate(std::string_view templateName) const {
  // Compares template roots only, not their children; the first match wins.
  for (GameObject* t : templates_)
    if (t->name() == templateName) return t;
  return nullptr;
}

}  // namespace vt
