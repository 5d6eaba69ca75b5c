#pragma once
// The folder the game's assets (art, sounds, animator controllers, lands, levels, fonts) are
// read from at run time.
//
// Nothing is baked in at build time: the folder is found beside the running program, so a
// build tree, an installed tree (`cmake --install`) and the browser build (which packs the
// assets at /assets) each find their own.
#include <string>

namespace vt {

class AssetDir {
 public:
  // The environment variable that names the asset folder, overriding the search.
  static constexpr const char* kEnvVar = "VANTREL_ASSETS";

  // The asset folder. Until Use() sets one, the first call finds it with Find(); when none is
  // found it stays empty, and every asset then fails to load with its own message.
  static const std::string& Root();
  // Makes dir the folder Root() answers.
  static void Use(std::string dir);

  // Finds the asset folder: $VANTREL_ASSETS when set and not empty, else the first asset folder of
  // <bin>/assets and <bin>/../share/vantrel/assets, where <bin> holds the running program.
  // An asset folder is one with a lands/ folder in it. Returns it without a trailing '/', or
  // "" with one line in *error that names what was tried.
  static std::string Find(std::string* error);
  // Find() with the variable's value (null: unset) and the program's folder given.
  static std::string FindFrom(const char* envValue, const std::string& binaryDir,
                              std::string* error);
  // The folder of the running program ("" when it cannot be told).
  static std::string ProgramDir();
};

}  // namespace vt
