#pragma once
// The engine: owns the scenes and every object, runs the frame loop, the clocks, timed calls,
// routines and deferred destruction, and holds the subsystems and platform services.
// One engine at a time on each thread; Engine::Get() reaches the thread's from anywhere in
// game code. Engines on different threads share nothing that changes.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ChangedObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/core/TreeIndex.h"

namespace vt {

class KeyValueStore;
class AdMediation;
class Analytics;
class Vibration;
class PictureWriter;
class UrlOpener;
class Calendar;
class LevelSharer;

// The platform services game code talks to; owned by the application, may be null in tests
// that do not need them.
struct Services {
  KeyValueStore* store = nullptr;
  AdMediation* ads = nullptr;
  Analytics* analytics = nullptr;
  Vibration* vibration = nullptr;
  UrlOpener* url = nullptr;
  // The app's own data directory (store, analytics, screenshots); empty when there is none.
  std::string dataDir;
  PictureWriter* pictures = nullptr;  // none: screenshots are not written
  Calendar* calendar = nullptr;       // none: no level of the day
  LevelSharer* sharer = nullptr;      // none: levels are not offered for sharing
  // A level code the app was asked to open as a challenge (a shared link), as it came: outside
  // input, judged by the game. Empty: none.
  std::string levelCode = {};
};

// A scene loading in the background. Progress stops at 0.9 while activation is held.
struct AsyncSceneLoad {
  std::string sceneName;
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
};

class Engine {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that exists now.
  static Engine& Get();
  static bool Exists();

  // --- scenes
  void RegisterScene(std::string sceneName, SceneBuilder builder);
  bool HasScene(std::string_view sceneName) const;
  // Builds and starts a scene now (creation and enable hooks run before this returns).
  // Used for the first scene; during a frame use LoadScene.
  void LoadSceneNow(const std::string& sceneName);
  // Switches to the scene at the end of this frame (the active scene's name reloads it).
  void LoadScene(std::string sceneName);
  // Loads in the background; switches at the end of the first frame that allows it.
  std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(std::string sceneName);
  // Builds the registered scene aside, as a background load does (no hook runs, nothing goes
  // live), resolves the method names its buttons and animator events call (MethodNames; an
  // event's object may also be a survivor) and throws it away: "" when every name resolves,
  // else the first that does not. The game checks its scenes this way before the first frame.
  std::string CheckSceneMethods(const std::string& sceneName);
  Scene* activeScene() const { return active_.get(); }
  // Objects that survive scene loads live here.
  Scene& survivors() { return *survivors_; }
  // Moves a root object (or the root above it) into the survivors.
  void DontDestroyOnLoad(GameObject* obj);

  // --- objects
  // Deep-copies source (a template or a live object) at a world pose, as the last child of
  // parent or a root of the active scene. The copy's creation and enable hooks run inside.
  GameObject* Instantiate(const GameObject& source, Vec3 worldPosition, float worldRotation,
                          GameObject* parent = nullptr);
  // The same, keeping the source's local pose under the new parent.
  GameObject* Instantiate(const GameObject& source, GameObject* parent = nullptr);
  // Destroys the object and its subtree at the end of this frame, or after delay scaled
  // seconds. Until then it is found, walked and copied as before.
  void Destroy(GameObject* obj, float delay = 0);
  // Resolves a handle.
  GameObject* Resolve(uint32_t index, uint32_t gen) const;

  // Objects active in the hierarchy, in tree pre-order over the active scene's roots, then
  // the survivors.
  GameObject* Find(std::string_view objectName) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType() const {
    T* found = nullptr;
    VisitActive([&](GameObject& o) {
      if (!found) found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  // Calls fn for every object active in the hierarchy in tree order until it returns false.
  void VisitActive(const std::function<bool(GameObject&)>& fn) const;
  // Calls fn for every live object, active or not, in tree order.
  void VisitAll(const std::function<void(GameObject&)>& fn) const;
  // Calls fn for root and each of its descendants, live or not, in tree pre-order.
  static void VisitTree(GameObject& root, const std::function<void(GameObject&)>& fn);

  // --- time, input, random
  const TimeState& time() const { return time_; }
  void SetTimeScale(float scale);
  void SetTargetFrameRate(int fps) { time_.targetFrameRate = fps; }
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  Random& random() { return random_; }

  // --- frame loop
  // Feeds the frame's input (window events or the script); called in every frame right after
  // the clocks move, before any hook.
  void SetInputSource(std::function<void(Input&)> source) { inputSource_ = std::move(source); }
  // Runs one frame that took unscaledSeconds (capped at 0.1 s).
  void Frame(double unscaledSeconds);
  // Tells every active behaviour the app was paused (focus lost) or resumed.
  void NotifyPause(bool paused);

  // --- subsystems and services
  void AddSystem(std::unique_ptr<System> system);
  // The first system added that is a T; each class is looked up once, then remembered.
  template <class T>
  T* GetSystem() const {
    for (const auto& [type, system] : systemsByClass_)
      if (type == &typeid(T)) return static_cast<T*>(system);
    T* found = nullptr;
    for (auto& s : systems_)
      if ((found = dynamic_cast<T*>(s.get()))) break;
    systemsByClass_.emplace_back(&typeid(T), found);
    return found;
  }
  Services& services() { return services_; }
  // Called first in every Frame, before the clocks move and the input is read: after the
  // previous frame's store commit and scene switch (e.g. to pump ad events, whose handlers
  // then run before any hook of the frame and are committed at its end).
  void SetBetweenFrames(std::function<void()> fn) { betweenFrames_ = std::move(fn); }

  // --- used by GameObject and Behaviour
  void ScheduleCall(Behaviour& b, std::string method, float delay);
  void CancelCalls(const Behaviour* b, std::string_view method, bool all);
  bool HasCall(const Behaviour* b, std::string_view method) const;
  RoutineId StartRoutine(Behaviour& b, Routine routine);
  void StopRoutine(const Behaviour* b, RoutineId id, bool all);
  void NotifyActiveChanged(GameObject& root);
  // The objects moved, re-parented, shown or hidden since the physics last looked.
  ChangedObjects& changes() { return changes_; }
  // The lists of active objects and behaviours, kept in step with every change of the tree.
  TreeIndex& index() { return index_; }
  void NotifyEnabledChanged(Behaviour& b);
  GameObject& NewObject(Scene& scene, std::string objectName, GameObject* parent, bool isTemplate);
  void RunCreation(GameObject& obj);

 private:
  struct TimedCall {
    ObjectRef obj;
    Behaviour* behaviour;
    std::string method;
    double due;
    uint64_t seq;
  };
  struct RoutineEntry {
    ObjectRef obj;
    Behaviour* behaviour;
    Routine::Handle handle;
    RoutineId id;
    bool running = false;
    bool stopRequested = false;
  };
  struct PendingDestroy {
    ObjectRef obj;
    double due;
  };

  // A new object in its place, not yet listed by the index.
  GameObject& MakeObject(Scene& scene, std::string objectName, GameObject* parent, bool isTemplate);
  GameObject* Copy(const GameObject& source, GameObject* parent, const Vec3* worldPosition,
                   float worldRotation);
  GameObject* CopyTree(const GameObject& src, Scene& scene, GameObject* parent,
                       detail::CloneMap& map,
                       std::vector<std::pair<const GameObject*, GameObject*>>& pairs);
  void MakeLive(GameObject& obj);
  void Awaken(GameObject& obj);
  void EnableTree(GameObject& obj);
  void DisableTree(GameObject& obj);
  void RunStarts();
  void RunUpdates();
  void RunTimedCalls();
  void ResumeRoutines(bool endOfFrame);
  void DropRoutinesOf(const GameObject& obj);
  void FinishDestroy();
  void DestroyNow(GameObject& obj);
  void FreeTree(GameObject& obj);
  void SwitchScene();
  void BuildScene(const std::string& sceneName, std::unique_ptr<Scene>& out);
  void ActivateScene(std::unique_ptr<Scene> scene);
  void DestroyScene(std::unique_ptr<Scene>& scene);
  void CommitStore();

  // Every object by its handle's index; the slots own their objects. Handles read them
  // through detail::g_handles, kept pointing at this vector.
  std::vector<detail::HandleSlot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> survivors_;
  std::unique_ptr<Scene> loading_;  // built in the background, waiting for activation
  std::shared_ptr<AsyncSceneLoad> asyncLoad_;
  std::string pendingScene_;
  bool hasPendingScene_ = false;
  std::vector<TimedCall> calls_;
  uint64_t callSeq_ = 0;
  std::vector<RoutineEntry> routines_;
  RoutineId routineSeq_ = 0;
  std::vector<PendingDestroy> destroyQueue_;
  std::vector<std::unique_ptr<System>> systems_;
  // GetSystem's answers so far (null: none), by the class asked for; forgotten when one is added.
  mutable std::vector<std::pair<const std::type_info*, System*>> systemsByClass_;
  Services services_;
  std::function<void(Input&)> inputSource_;
  std::function<void()> betweenFrames_;
  TimeState time_;
  double fixedAccumulator_ = 0;
  Input input_;
  Random random_;
  ChangedObjects changes_;
  mutable TreeIndex index_{*this};
  // index_.version() plus enables counted when every active behaviour had started.
  uint64_t startsSettledAt_ = 0;
  uint64_t enables_ = 0;
  std::vector<Behaviour*> updating_;  // the frame hooks of this frame, copied from the index
};

}  // namespace vt
