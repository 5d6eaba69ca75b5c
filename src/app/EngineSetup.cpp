#include "app/EngineSetup.h"

#include <chrono>

#include "engine/Engine.h"

namespace vt {

bool EngineSetup::AddSystems(Engine&, bool, std::string*) { return true; }
void EngineSetup::PollWindow(Engine&, Input&) {}
bool EngineSetup::ClickButton(Engine&, const std::string&) { return false; }
void EngineSetup::PaceFrame(Engine&) {}
double EngineSetup::WallSeconds() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
bool EngineSetup::CaptureFrame(Engine&, const std::string&, std::string* error) {
  *error = "no drawing backend";
  return false;
}

}  // namespace vt
