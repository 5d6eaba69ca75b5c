/*
 * Runs one store command on a store that is already open: the first argument picks list, get or
 * set. The first two only read and print to `out`. Any other verb falls through to set, which
 * checks the key, the type name, the game's own type for that key and the value, in that order,
 * and only then changes the store and commits it. A refused set therefore leaves the store as it
 * was.
 */
#include "app/StoreTool.h"

#include <cmath>
#include <optional>
#include <ostream>

#include "engine/core/Format.h"
#include "game/core/StoredKeys.h"
#include "platform/store/KeyValueStore.h"

namespace vt {
namespace {

std::string ValueText(const StoreValue& v) {
  switch (v.Type()) {
    case StoreType::Int: return std::to_string(v.AsInt());
    case StoreType::Float: return FormatNumber(v.AsFloat());
    case StoreType::String: return v.AsString();
  }
  return "";
}

}  // namespace

int RunStoreCommand(KeyValueStore& store, const std::vector<std::string>& args, bool force,
                    std::ostream& out, std::ostream& err) {
  // Arguments are first read with at(), so a list too short for its verb throws std::out_of_range
  // instead of reading past the end; later uses of the same index can then use [].
  const std::string& verb = args.at(0);
  if (verb == "list") {
    for (const auto& e : store.List())
      out << e.key << ' ' << StoreValue::TypeName(e.value.Type()) << ' ' << ValueText(e.value)
          << '\n';
    return 0;
  }
  if (verb == "get") {
    auto v = store.Get(args.at(1));
    if (!v) {
      err << "vantrel: no stored key '" << Excerpt(args[1]) << "'\n";
      return 1;
    }
    out << ValueText(*v) << '\n';
    return 0;
  }
  // set KEY TYPE VALUE
  const std::string& key = args.at(1);
  auto type = StoreValue::ParseType(args.at(2));
  const std::string& text = args.at(3);
  if (key.empty()) {
    err << "vantrel: store set needs a key\n";
    return 2;
  }
  if (!type) {
    err << "vantrel: store set: type must be int, float or string, got '" << Excerpt(args[2])
        << "'\n";
    return 2;
  }
  // A key the game does not define gives no type here, so it may be set as any of the three.
  std::optional<StoreType> defined = game::keys::DefinedType(key);
  if (defined && *defined != *type && !force) {
    err << "vantrel: store set: the game keeps " << key << " as " << StoreValue::TypeName(*defined)
        << ", not " << StoreValue::TypeName(*type) << " (--force writes it anyway)\n";
    return 2;
  }
  switch (*type) {
    case StoreType::Int: {
      int32_t v;
      if (!ParseWhole(text, v)) {
        err << "vantrel: store set: '" << Excerpt(text) << "' is not a 32-bit int\n";
        return 2;
      }
      store.SetInt(key, v);
      break;
    }
    case StoreType::Float: {
      float v;
      // The whole text must parse even with force, which only lets a non-finite result through.
      if (!ParseWhole(text, v) || (!std::isfinite(v) && !force)) {
        err << "vantrel: store set: '" << Excerpt(text) << "' is not a finite float\n";
        return 2;
      }
      store.SetFloat(key, v);
      break;
    }
    case StoreType::String: store.SetString(key, text); break;
  }
  // Success is reported only after the commit, so status 0 means that the store accepted the save.
  if (!store.Commit()) {
    err << "vantrel: store set: could not save '" << Excerpt(key) << "'\n";
    return 2;
  }
  return 0;
}

}  // namespace vt
