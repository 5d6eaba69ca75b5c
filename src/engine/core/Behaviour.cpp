/*
 * Forwards a behaviour's delayed calls and routines to the Engine singleton, passing the behaviour
 * itself as owner. No timers or routines are stored here.
 */
#include "engine/core/Behaviour.h"

#include <memory>

#include "engine/core/Engine.h"

namespace vt {

void Behaviour::SetEnabled(bool on) {
  if (on == enabled()) return;
  Component::SetEnabled(on);
  // Sent after the flag has changed, so the engine sees the new state; the early return above
  // keeps repeated calls from notifying.
  Engine::Get().NotifyEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled() && gameObject().activeInHierarchy(); }

void Behaviour::Invoke(std::string method, float delay) {
  Engine::Get().ScheduleCall(*this, std::move(method), delay);
}
void Behaviour::CancelInvoke(std::string_view method) {
  Engine::Get().CancelCalls(this, method, false);
}
// The final true selects all of this behaviour's calls, so the empty name is not used as a filter.
void Behaviour::CancelInvoke() { Engine::Get().CancelCalls(this, {}, true); }
bool Behaviour::IsInvoking(std::string_view method) const {
  return Engine::Get().HasCall(this, method);
}

RoutineId Behaviour::StartRoutine(Routine routine) {
  return Engine::Get().StartRoutine(*this, std::move(routine));
}
void Behaviour::StopRoutine(RoutineId id) { Engine::Get().StopRoutine(this, id, false); }
void Behaviour::StopAllRoutines() { Engine::Get().StopRoutine(this, 0, true); }

std::string DemangledShortName(const std::type_info& info) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> raw(
      abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && raw ? raw.get() : info.name();
  // "vt::AudioSource" gives "AudioSource"; a name without "::" is returned whole.
  auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace vt
