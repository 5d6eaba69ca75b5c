#pragma once
// A scene: a tree of objects (its roots in order) plus templates, inactive subtrees kept
// outside the tree for copying. Scenes are built by a registered builder function.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace vt {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  // True once the scene runs: its objects get hooks and are simulated and drawn.
  bool isLive() const { return live_; }

  // A new object: a root of this scene, or the last child of parent.
  GameObject& CreateObject(std::string objectName, GameObject* parent = nullptr);
  // A new template root (its children are made with CreateObject(name, templateRoot)).
  GameObject& CreateTemplate(std::string templateName);

  const std::vector<GameObject*>& roots() const { return roots_; }
  const std::vector<GameObject*>& templates() const { return templates_; }
  GameObject* FindTemplate(std::string_view templateName) const;

 private:
  friend class Engine;
  friend class GameObject;
  std::string name_;
  bool live_ = false;
  std::vector<GameObject*> roots_;
  std::vector<GameObject*> templates_;
};

}  // namespace vt
