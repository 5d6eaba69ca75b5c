/*
 * Takes a snapshot of an engine as one JSON object. BuildStateDump copies the time, scene and
 * store, then walks the objects once, filling separate containers for objects, behaviour fields,
 * texts and clickable names that it moves into the result at the end. WriteStateDump opens its
 * target before it builds anything, and reports a failure to open or to write. The engine pointer
 * must be set, while the store may be null.
 */
#include "app/StateDump.h"

#include <cmath>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "platform/store/KeyValueStore.h"

namespace vt {
namespace {

// The float's shortest digits ("5.2", not 5.199999809265137), always with a decimal point or
// an exponent so that it reads back as a float, not an integer.
nlohmann::json FloatJson(float v) {
  if (!std::isfinite(v)) return nullptr;  // JSON has no NaN or infinity
  std::string text = FormatNumber(v);
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  // The digits are parsed as a double, which prints as the same short text. Storing v itself would
  // widen the float and bring the long tail back.
  return nlohmann::json::parse(text);
}

nlohmann::json StoreJson(const KeyValueStore& store) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& e : store.List()) {
    switch (e.value.Type()) {
      case StoreType::Int: out[e.key] = e.value.AsInt(); break;
      case StoreType::Float: out[e.key] = FloatJson(e.value.AsFloat()); break;
      case StoreType::String: out[e.key] = e.value.AsString(); break;
    }
  }
  return out;
}

}  // namespace

nlohmann::json BuildStateDump(const DumpSources& src) {
  const Engine& engine = *src.engine;
  nlohmann::json dump;
  dump["frame"] = engine.time().frameCount;
  dump["gameTime"] = engine.time().time;
  dump["scene"] = engine.activeScene() ? engine.activeScene()->name() : "";
  dump["state"] = src.state;
  // Without a store the key is still there, as an empty object, so a reader need not test for it.
  dump["store"] = src.store ? StoreJson(*src.store) : nlohmann::json::object();
  nlohmann::json objects = nlohmann::json::array();
  nlohmann::json controllers = nlohmann::json::object();
  nlohmann::json texts = nlohmann::json::object();
  nlohmann::json clickable = nlohmann::json::array();
  const auto* ui = engine.GetSystem<UISystem>();
  engine.VisitAll([&](GameObject& o) {
    if (ui && ui->Clickable(o)) clickable.push_back(o.name());
    Vec3 p = o.position();
    objects.push_back({{"name", o.name()},
                       {"tag", o.tag()},
                       {"active", o.activeInHierarchy()},
                       {"x", p.x},
                       {"y", p.y},
                       {"parent", o.parent() ? nlohmann::json(o.parent()->name()) : nullptr}});
    for (auto& c : o.components()) {
      if (auto* b = dynamic_cast<const Behaviour*>(c.get())) {
        nlohmann::json fields = nlohmann::json::object();
        b->Describe(fields);
        std::string type = b->TypeName();
        // A behaviour that describes nothing does not claim its class name, so a later one of the
        // same class can still fill the entry.
        if (!fields.empty() && !controllers.contains(type)) controllers[type] = fields;
      } else if (auto* t = dynamic_cast<const Text*>(c.get())) {
        // Object names may repeat; the first one visited with a Text keeps the entry.
        if (!texts.contains(o.name())) texts[o.name()] = t->text;
      }
    }
  });
  dump["objects"] = std::move(objects);
  dump["controllers"] = std::move(controllers);
  dump["texts"] = std::move(texts);
  dump["clickable"] = std::move(clickable);
  dump["analytics"] = src.analytics;
  return dump;
}

bool WriteStateDump(const DumpSources& sources, const std::string& path, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    *error = "cannot write " + path;
    return false;
  }
  out << BuildStateDump(sources).dump(2) << '\n';
  // Pushes the buffered bytes out now, so that a full disk shows in the test below and not in the
  // destructor, where the failure would go unnoticed.
  out.flush();
  if (!out) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace vt
