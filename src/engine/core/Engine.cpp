/*
 * Runs a game's objects from creation to removal and drives each frame. Objects live in numbered
 * slots that handles name by index and generation; scenes and parents hold only pointers to them.
 * Creating, showing and destroying objects call behaviour hooks, which may call back into the
 * engine, so loops here walk by index, copy lists first or look entries up again by id. Destroy,
 * LoadScene, timed calls and routine waits only record a request; Frame carries them out at fixed
 * points. Changes to the tree invalidate index_, whose version tells the frame loop whether its
 * lists still hold.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/MethodNames.h"
#include "platform/store/KeyValueStore.h"
#include "platform/core/Log.h"

namespace vt {
namespace {
// One engine at a time on each thread: validate-lands plays its runs on several at once.
thread_local constinit Engine* g_engine = nullptr;
// Lets a time count as reached despite rounding: ten frames of 0.1 add up to 0.9999999999999999,
// which still meets a due time of 1.
constexpr double kStepEpsilon = 1e-6;  // clocks are sums of frame times
}  // namespace

namespace detail {
// Scaled game time of the calling thread's engine, the same clock ResumeRoutines compares with a
// promise's until.
double RoutineClock() { return Engine::Get().time().time; }
int64_t RoutineFrame() { return Engine::Get().time().frameCount; }
}  // namespace detail

Engine::Engine() {
  assert(!g_engine && "one engine at a time on a thread");
  g_engine = this;
  survivors_ = std::make_unique<Scene>("DontDestroyOnLoad");
  // Live from the start, because Copy puts parentless objects here while no scene is active and
  // their creation hooks must run at once.
  survivors_->live_ = true;
}

// Scenes go first, while the systems, the routine list and the slots still exist: destroying
// objects runs OnDisable, OnDestroy and OnDetach and drops their routines.
Engine::~Engine() {
  if (active_) DestroyScene(active_);
  if (loading_) DestroyScene(loading_);
  DestroyScene(survivors_);
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  systemsByClass_.clear();
  systems_.clear();
  systemsByClass_.clear();  // what a system's destructor asked for is gone too
  for (detail::HandleSlot& slot : slots_) {
    GameObject* obj = slot.object;
    // Emptied before the delete, so a handle read from a destructor finds nothing instead of a
    // half-destroyed object.
    slot.object = nullptr;
    delete obj;
  }
  detail::g_handles = {};
  g_engine = nullptr;
}

Engine& Engine::Get() {
  assert(g_engine);
  return *g_engine;
}
bool Engine::Exists() { return g_engine != nullptr; }

// ---------------------------------------------------------------- objects

GameObject& Engine::NewObject(Scene& scene, std::string objectName, GameObject* parent,
                              bool isTemplate) {
  GameObject& obj = MakeObject(scene, std::move(objectName), parent, isTemplate);
  index_.Enter(obj);
  return obj;
}

// Makes and links a bare object without running hooks or entering it in the index. NewObject
// enters it at once; Copy enters the finished tree by its root.
GameObject& Engine::MakeObject(Scene& scene, std::string objectName, GameObject* parent,
                               bool isTemplate) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
    // Growing slots_ may move its storage, so the pointer that handles resolve through must be
    // renewed each time.
    detail::g_handles = {slots_.data(), static_cast<uint32_t>(slots_.size())};
  }
  detail::HandleSlot& slot = slots_[index];
  index_.Invalidate();
  slot.object = new GameObject();
  GameObject& obj = *slot.object;
  obj.index_ = index;
  obj.gen_ = slot.generation;
  obj.name_ = std::move(objectName);
  obj.scene_ = &scene;
  // Anything made below a template is a template too, whatever the caller passed.
  obj.template_ = isTemplate || (parent && parent->template_);
  if (parent) {
    obj.parent_ = parent;
    GameObject::Link(parent->children_, obj);
  } else if (isTemplate) {
    GameObject::Link(scene.templates_, obj);
  } else {
    GameObject::Link(scene.roots_, obj);
  }
  obj.live_ = scene.live_ && !obj.template_;
  return obj;
}

// A handle is good only while its generation matches. If slot 5 is freed at generation 3 it moves
// to 4, so an old handle (5, 3) gives null even after the slot is reused. Generation 0 is the
// empty handle.
GameObject* Engine::Resolve(uint32_t index, uint32_t gen) const {
  if (gen == 0 || index >= slots_.size()) return nullptr;
  const detail::HandleSlot& s = slots_[index];
  return s.generation == gen ? s.object : nullptr;
}

// Copies objects without their components, parent before children. map pairs old and new handles
// for re-pointing; pairs tells Copy which object receives which components.
GameObject* Engine::CopyTree(const GameObject& src, Scene& scene, GameObject* parent,
                             detail::CloneMap& map,
                             std::vector<std::pair<const GameObject*, GameObject*>>& pairs) {
  // Only a template parent makes the copy a template. A template copied without a parent becomes
  // an ordinary root, which is how it turns into a scene object.
  bool asTemplate = parent ? parent->template_ : false;
  GameObject& dst = MakeObject(scene, src.name_, parent, false);
  dst.template_ = asTemplate;
  dst.live_ = false;  // made live once the whole copy exists
  dst.tag_ = src.tag_;
  dst.active_ = src.active_;
  dst.localPos_ = src.localPos_;
  dst.localRot_ = src.localRot_;
  dst.localScale_ = src.localScale_;
  map.pairs.emplace_back(src.ref(), dst.ref());
  pairs.emplace_back(&src, &dst);
  for (GameObject* ch : src.children_) CopyTree(*ch, scene, &dst, map, pairs);
  return &dst;
}

GameObject* Engine::Copy(const GameObject& source, GameObject* parent, const Vec3* worldPosition,
                         float worldRotation) {
  // The copy joins its parent's scene, else the active one, else the survivors.
  Scene* scene = parent ? parent->scene_ : active_.get();
  if (!scene) scene = survivors_.get();
  detail::CloneMap map;
  std::vector<std::pair<const GameObject*, GameObject*>> pairs;
  GameObject* copy = CopyTree(source, *scene, parent, map, pairs);
  if (worldPosition) {  // placed before its hooks run, so Awake sees the final pose
    copy->SetPosition(*worldPosition);
    copy->SetRotation(worldRotation);
  }
  // Components are copied once every object of the copy exists, so handles inside the
  // subtree can be re-pointed at their copies.
  const detail::CloneMap* previous = detail::g_cloneMap;
  // Component copies made in this loop re-point their handles through this map. The previous map
  // is put back afterwards, so later handle copies are unaffected.
  detail::g_cloneMap = &map;
  for (auto& [src, dst] : pairs) {
    for (auto& c : src->components_) {
      std::unique_ptr<Component> cc = c ? c->Clone() : nullptr;
      if (cc) {
        // The Component copy constructor carries over only the enabled flag, so class, owner and
        // slot are set here.
        cc->SettleClass();
        cc->owner_ = dst;
        cc->slot_ = static_cast<uint16_t>(dst->components_.size());
        if (auto* b = dynamic_cast<Behaviour*>(cc.get())) dst->behaviours_.push_back(b);
      }
      // An empty place is copied as an empty place to keep slot numbers equal: from {A, null, B},
      // B has slot 2 in the copy as well.
      dst->components_.push_back(std::move(cc));
    }
  }
  detail::g_cloneMap = previous;
  index_.Enter(*copy);
  index_.Invalidate();
  // In a scene still being built no hook runs here; ActivateScene later reaches the copy with the
  // rest of the tree.
  if (!copy->template_ && scene->live_) RunCreation(*copy);
  return copy;
}

GameObject* Engine::Instantiate(const GameObject& source, GameObject* parent) {
  return Copy(source, parent, nullptr, 0);
}

GameObject* Engine::Instantiate(const GameObject& source, Vec3 worldPosition, float worldRotation,
                                GameObject* parent) {
  return Copy(source, parent, &worldPosition, worldRotation);
}

// Attaches the components of the whole subtree, inactive objects included. The size is read again
// on each turn because OnAttach may add components or children.
void Engine::MakeLive(GameObject& obj) {
  obj.live_ = true;
  for (size_t i = 0; i < obj.components_.size(); ++i)
    if (auto* c = obj.components_[i].get()) c->OnAttach();
  for (size_t i = 0; i < obj.children_.size(); ++i) MakeLive(*obj.children_[i]);
}

void Engine::Awaken(GameObject& obj) {
  for (size_t i = 0; i < obj.behaviours_.size(); ++i) {
    Behaviour* b = obj.behaviours_[i];
    if (!b->awoken_) {
      // Set before the call, so a nested pass over the same object cannot run Awake twice.
      b->awoken_ = true;
      b->Awake();
    }
  }
  for (size_t i = 0; i < obj.children_.size(); ++i) Awaken(*obj.children_[i]);
}

// Three full passes: every component of the copy is attached before its first Awake, and every
// Awake has run before its first OnEnable.
void Engine::RunCreation(GameObject& obj) {
  MakeLive(obj);
  Awaken(obj);
  if (obj.activeInHierarchy()) EnableTree(obj);
}

void Engine::EnableTree(GameObject& obj) {
  // An inactive object ends the descent, since nothing below it can be active in the hierarchy.
  if (!obj.live_ || !obj.activeInHierarchy()) return;
  for (size_t i = 0; i < obj.behaviours_.size(); ++i) {
    Behaviour* b = obj.behaviours_[i];
    // Re-checked before each hook: an earlier hook may have hidden the object.
    if (b->awoken_ && b->enabled() && !b->enableNotified_ && obj.activeInHierarchy()) {
      // Set before the hook: if OnEnable hides its own object, DisableTree must already see the
      // flag to send the matching OnDisable.
      b->enableNotified_ = true;
      b->OnEnable();
    }
  }
  for (size_t i = 0; i < obj.children_.size(); ++i) EnableTree(*obj.children_[i]);
}

void Engine::DisableTree(GameObject& obj) {
  if (!obj.live_) return;
  bool inactive = !obj.activeInHierarchy();
  // Routines end when their object becomes inactive. Disabling just the behaviour leaves them
  // running, and timed calls survive both.
  if (inactive) DropRoutinesOf(obj);
  for (size_t i = 0; i < obj.behaviours_.size(); ++i) {
    Behaviour* b = obj.behaviours_[i];
    // Objects that were already inactive have the flag cleared, so hiding a parent sends them no
    // second OnDisable.
    if (b->enableNotified_ && (inactive || !b->enabled())) {
      b->enableNotified_ = false;
      b->OnDisable();
    }
  }
  for (size_t i = 0; i < obj.children_.size(); ++i) DisableTree(*obj.children_[i]);
}

void Engine::NotifyActiveChanged(GameObject& root) {
  if (root.activeInHierarchy())
    EnableTree(root);
  else
    DisableTree(root);
}

void Engine::NotifyEnabledChanged(Behaviour& b) {
  ++enables_;  // a behaviour enabled may still need its first-frame hook
  GameObject& obj = b.gameObject();
  // Before Awake nothing is sent; EnableTree reads the enabled flag once Awake has run.
  if (!obj.live_ || !b.awoken_) return;
  // Enabling a behaviour on a hidden object sends nothing yet; the hook comes when the object is
  // shown.
  bool shouldBe = b.enabled() && obj.activeInHierarchy();
  if (shouldBe && !b.enableNotified_) {
    b.enableNotified_ = true;
    b.OnEnable();
  } else if (!shouldBe && b.enableNotified_) {
    b.enableNotified_ = false;
    b.OnDisable();
  }
}

// Removes nothing itself. With delay 2 at time 10 the object is due at 12 in scaled time, so a
// paused game holds it back; a delay of zero or less marks it as pending now and is due at the end
// of this frame.
void Engine::Destroy(GameObject* obj, float delay) {
  if (!obj) return;
  if (delay <= 0) obj->pendingDestroy_ = true;
  destroyQueue_.push_back({obj->ref(), time_.time + std::max(0.0f, delay)});
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
  if (!obj || obj->template_) return;
  // The whole tree moves, starting from its topmost parent, because only roots are listed in a
  // scene.
  GameObject* root = obj;
  while (root->parent_) root = root->parent_;
  Scene* from = root->scene_;
  if (from == survivors_.get()) return;
  // Taken out of the index before the move and entered again after it, once every object names its
  // new scene.
  index_.Leave(*root);
  GameObject::Unlink(from->roots_, *root);
  GameObject::Link(survivors_->roots_, *root);
  index_.Invalidate();
  VisitTree(*root, [&](GameObject& o) { o.scene_ = survivors_.get(); });
  index_.Enter(*root);
}

void Engine::VisitTree(GameObject& root, const std::function<void(GameObject&)>& fn) {
  fn(root);
  for (size_t i = 0; i < root.children_.size(); ++i) VisitTree(*root.children_[i], fn);
}

// ---------------------------------------------------------------- finding

void Engine::VisitActive(const std::function<bool(GameObject&)>& fn) const {
  std::function<bool(GameObject&)> walk = [&](GameObject& o) {
    // Returning true skips this subtree but lets the walk go on; false from fn ends the whole
    // visit.
    if (!o.active_) return true;
    if (!fn(o)) return false;
    for (size_t i = 0; i < o.children_.size(); ++i)
      if (!walk(*o.children_[i])) return false;
    return true;
  };
  for (Scene* s : {active_.get(), survivors_.get()}) {
    if (!s) continue;
    for (size_t i = 0; i < s->roots_.size(); ++i)
      if (!walk(*s->roots_[i])) return;
  }
}

// Includes inactive objects, but neither templates, which are not among the roots, nor a scene
// waiting in loading_.
void Engine::VisitAll(const std::function<void(GameObject&)>& fn) const {
  for (Scene* s : {active_.get(), survivors_.get()}) {
    if (!s) continue;
    for (size_t i = 0; i < s->roots_.size(); ++i) VisitTree(*s->roots_[i], fn);
  }
}

GameObject* Engine::Find(std::string_view objectName) const { return index_.Named(objectName); }

GameObject* Engine::FindWithTag(std::string_view tag) const {
  const std::vector<GameObject*>& tagged = index_.Tagged(tag);
  return tagged.empty() ? nullptr : tagged.front();
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  // Returns a copy, so the caller's list stays as it is when the tree changes.
  return index_.Tagged(tag);
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(std::string sceneName, SceneBuilder builder) {
  builders_[std::move(sceneName)] = std::move(builder);
}

bool Engine::HasScene(std::string_view sceneName) const {
  return builders_.find(sceneName) != builders_.end();
}

void Engine::BuildScene(const std::string& sceneName, std::unique_ptr<Scene>& out) {
  // An unknown name still yields an empty scene and not null, since ActivateScene dereferences
  // what it is given.
  out = std::make_unique<Scene>(sceneName);
  auto it = builders_.find(sceneName);
  if (it == builders_.end()) {
    Log("no scene named " + sceneName);
    return;
  }
  it->second(*out);
}

// Builds the scene only to check it and discards it without activating it, so no Awake or Start
// runs. An empty result means every name resolved.
std::string Engine::CheckSceneMethods(const std::string& sceneName) {
  if (!HasScene(sceneName)) return "no scene named " + sceneName;
  std::unique_ptr<Scene> scene;
  BuildScene(sceneName, scene);
  std::string error = MethodNames::Check(*scene, *survivors_);
  DestroyScene(scene);
  if (!error.empty()) error = "scene " + sceneName + ": " + error;
  return error;
}

// Switches on the spot, unlike LoadScene, which waits for the end of the frame.
void Engine::LoadSceneNow(const std::string& sceneName) {
  std::unique_ptr<Scene> next;
  BuildScene(sceneName, next);
  CommitStore();
  if (active_) DestroyScene(active_);
  ActivateScene(std::move(next));
}

void Engine::LoadScene(std::string sceneName) {
  // A second request in the same frame replaces the first.
  pendingScene_ = std::move(sceneName);
  hasPendingScene_ = true;
}

// Frame builds the scene at the end of a frame, then activates it at the end of a later one, once
// allowSceneActivation is set.
std::shared_ptr<AsyncSceneLoad> Engine::LoadSceneAsync(std::string sceneName) {
  asyncLoad_ = std::make_shared<AsyncSceneLoad>();
  asyncLoad_->sceneName = std::move(sceneName);
  loading_.reset();
  return asyncLoad_;
}

// Takes over a built scene, which must not be null. The scene clock restarts while the game clock
// runs on.
void Engine::ActivateScene(std::unique_ptr<Scene> scene) {
  active_ = std::move(scene);
  index_.Reset();
  index_.Invalidate();
  active_->live_ = true;
  time_.sceneTime = 0;
  // Every creation hook of the scene, inactive objects included, runs before any enable hook.
  // A copy of the roots: a hook may move its object to the survivors (or add roots).
  const std::vector<GameObject*> roots = active_->roots_;
  for (GameObject* root : roots) MakeLive(*root);
  for (GameObject* root : roots) Awaken(*root);
  for (GameObject* root : roots) EnableTree(*root);
  for (auto& s : systems_) s->SceneLoaded(*active_);
}

// Runs the destroy hooks of every object and leaves the caller's pointer null. The loops go on
// until the lists are empty, so a root added by a hook is removed too.
void Engine::DestroyScene(std::unique_ptr<Scene>& scene) {
  if (!scene) return;
  // A whole scene going: its objects leave the lists at once.
  if (scene == active_ || scene == survivors_) index_.Reset();
  while (!scene->roots_.empty()) DestroyNow(*scene->roots_.back());
  while (!scene->templates_.empty()) DestroyNow(*scene->templates_.back());
  scene.reset();
  index_.Invalidate();
}

void Engine::SwitchScene() {
  std::unique_ptr<Scene> next;
  if (hasPendingScene_) {
    // Cleared before any hook of the new scene runs, so a LoadScene called from its Awake is kept
    // for the next frame's end.
    hasPendingScene_ = false;
    BuildScene(pendingScene_, next);
  } else {
    next = std::move(loading_);
  }
  CommitStore();
  if (active_) DestroyScene(active_);
  ActivateScene(std::move(next));
}

// ---------------------------------------------------------------- destruction

void Engine::DestroyNow(GameObject& obj) {
  // Disable and destroy hooks first, while the whole subtree is still intact.
  if (obj.live_) {
    // Listed up front, parents first, so every OnDisable of the subtree comes before its first
    // OnDestroy. Destroy called from these hooks only queues, which keeps the listed pointers
    // valid.
    std::vector<GameObject*> tree;
    VisitTree(obj, [&](GameObject& o) { tree.push_back(&o); });
    for (GameObject* o : tree) {
      for (size_t i = 0; i < o->behaviours_.size(); ++i) {
        Behaviour* b = o->behaviours_[i];
        if (b->enableNotified_) {
          b->enableNotified_ = false;
          b->OnDisable();
        }
      }
    }
    for (GameObject* o : tree)
      for (size_t i = 0; i < o->behaviours_.size(); ++i)
        if (o->behaviours_[i]->awoken_) o->behaviours_[i]->OnDestroy();
  }
  index_.Leave(obj);
  if (obj.parent_) {
    GameObject::Unlink(obj.parent_->children_, obj);
    obj.parent_ = nullptr;
    obj.PoseChanged();
  } else if (obj.scene_) {
    GameObject::Unlink(obj.template_ ? obj.scene_->templates_ : obj.scene_->roots_, obj);
  }
  FreeTree(obj);
}

// Frees children before their parent, without behaviour hooks; DestroyNow has already run those.
void Engine::FreeTree(GameObject& obj) {
  while (!obj.children_.empty()) {
    GameObject* ch = obj.children_.back();
    obj.children_.pop_back();
    ch->parent_ = nullptr;
    ch->PoseChanged();
    FreeTree(*ch);
  }
  DropRoutinesOf(obj);
  ObjectRef ref = obj.ref();
  // A timed call holds a plain pointer to its behaviour, so it must go along with the object.
  std::erase_if(calls_, [&](const TimedCall& c) { return c.obj == ref; });
  if (obj.live_)
    for (auto& c : obj.components_)
      if (c) c->OnDetach();
  const uint32_t index = obj.index_;  // obj is gone once its slot lets go of it
  detail::HandleSlot& slot = slots_[index];
  index_.Invalidate();
  slot.object = nullptr;  // handles read empty while it is destroyed
  delete &obj;
  // Makes all old handles to this slot stale. On wrapping it skips 0, which Resolve reads as an
  // empty handle.
  if (++slot.generation == 0) slot.generation = 1;
  freeSlots_.push_back(index);
}

void Engine::FinishDestroy() {
  // By index, because an OnDestroy may queue more objects. Those without a delay are already due
  // and go in this same pass.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    if (destroyQueue_[i].due > time_.time + kStepEpsilon) continue;
    GameObject* obj = destroyQueue_[i].obj.get();
    // Emptied first: the queue may move while DestroyNow runs, and the empty entry is erased
    // below.
    destroyQueue_[i].obj = ObjectRef();
    if (obj) DestroyNow(*obj);
  }
  std::erase_if(destroyQueue_, [](const PendingDestroy& p) { return !p.obj; });
}

// ---------------------------------------------------------------- timed calls, routines

void Engine::ScheduleCall(Behaviour& b, std::string method, float delay) {
  calls_.push_back(
      {b.object(), &b, std::move(method), time_.time + std::max(0.0f, delay), callSeq_++});
}

void Engine::CancelCalls(const Behaviour* b, std::string_view method, bool all) {
  // With all set, the method name is ignored.
  std::erase_if(
      calls_, [&](const TimedCall& c) { return c.behaviour == b && (all || c.method == method); });
}

bool Engine::HasCall(const Behaviour* b, std::string_view method) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const TimedCall& c) { return c.behaviour == b && c.method == method; });
}

void Engine::RunTimedCalls() {
  std::vector<TimedCall> due;
  for (auto& c : calls_)
    if (c.due <= time_.time + kStepEpsilon) due.push_back(c);
  if (due.empty()) return;
  // Removed before they run, so a method that schedules itself again with delay 0 runs next frame
  // instead of looping here.
  std::erase_if(calls_, [&](const TimedCall& c) { return c.due <= time_.time + kStepEpsilon; });
  // Calls due in the same frame run by due time: one due at 4.98 precedes one due at 5.0 even if
  // scheduled later. Equal times keep the order of scheduling.
  std::sort(due.begin(), due.end(), [](const TimedCall& a, const TimedCall& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (auto& c : due) {
    GameObject* obj = c.obj.get();
    // An earlier call may have removed the object; the behaviour pointer must not be used then.
    if (!obj) continue;
    if (!c.behaviour->CallMethod(c.method))
      Log("timed call: " + c.behaviour->TypeName() + " has no method " + c.method);
  }
}

// Takes over the coroutine. Returns 0 when nothing was started; real ids begin at 1.
RoutineId Engine::StartRoutine(Behaviour& b, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  if (!b.gameObject().live_ || !b.gameObject().activeInHierarchy()) {
    Log("routine not started: " + b.gameObject().name() + " is inactive");
    h.destroy();
    return 0;
  }
  RoutineId id = ++routineSeq_;
  routines_.push_back({b.object(), &b, h, id});
  h.resume();
  if (h.done()) {
    // Finished without waiting. The entry is found by id because the routine may have started
    // others and moved the vector; ResumeRoutines erases it later.
    for (auto& r : routines_)
      if (r.id == id) r.handle = {};
    h.destroy();
  }
  return id;
}

void Engine::StopRoutine(const Behaviour* b, RoutineId id, bool all) {
  for (auto& r : routines_) {
    if (r.behaviour != b || !r.handle || (!all && r.id != id)) continue;
    if (r.running)
      r.stopRequested = true;  // destroyed once it suspends
    else {
      r.handle.destroy();
      // The entry is emptied but kept, since ResumeRoutines may be looking for its own entry by id
      // further up the call stack.
      r.handle = {};
    }
  }
}

void Engine::DropRoutinesOf(const GameObject& obj) {
  for (auto& r : routines_) {
    if (!r.handle || r.obj.index() != obj.index_ || r.obj.generation() != obj.gen_) continue;
    if (r.running)
      r.stopRequested = true;
    else {
      r.handle.destroy();
      r.handle = {};
    }
  }
}

// Called twice a frame: after the timed calls for next-frame and timed waits, and between Draw and
// Present for end-of-frame waits. A routine suspended in frame 7 fails 7 < 7 and resumes in frame
// 8 at the earliest; end-of-frame waits have no such check and can resume in the same frame.
void Engine::ResumeRoutines(bool endOfFrame) {
  const int64_t frame = time_.frameCount;
  std::vector<RoutineId> ready;
  for (auto& r : routines_) {
    if (!r.handle) continue;
    auto& p = r.handle.promise();
    bool go = false;
    if (endOfFrame)
      go = p.wait == Routine::Wait::EndOfFrame;
    else if (p.suspendFrame < frame)
      go = p.wait == Routine::Wait::NextFrame ||
           (p.wait == Routine::Wait::Seconds && time_.time + kStepEpsilon >= p.until);
    if (go) ready.push_back(r.id);
  }
  // The ready ids are fixed beforehand, so a routine that waits for the end of the frame again is
  // not resumed twice in one pass.
  for (RoutineId id : ready) {
    size_t i = 0;
    while (i < routines_.size() && routines_[i].id != id) ++i;
    // A routine resumed earlier in this pass may have stopped this one.
    if (i == routines_.size() || !routines_[i].handle) continue;
    Routine::Handle h = routines_[i].handle;
    routines_[i].running = true;
    h.resume();
    // The vector may have grown while the routine ran: find the entry again.
    i = 0;
    while (routines_[i].id != id) ++i;
    routines_[i].running = false;
    if (h.done() || routines_[i].stopRequested) {
      h.destroy();
      routines_[i].handle = {};
    }
  }
  std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
}

// ---------------------------------------------------------------- the frame

// The hooks below walk the index's lists as they were when the step began: a hook that
// makes, shows or hides objects changes the tree, not the list being walked (its objects'
// hooks run from the next frame on), and whoever was listed is checked again before its hook.
// Until the tree changes, everyone listed is still active in the hierarchy.

void Engine::RunStarts() {
  // Nothing new to start until the tree changes or a behaviour is enabled.
  const uint64_t before = index_.version() + enables_;
  if (before == startsSettledAt_) return;
  const std::vector<Behaviour*> list = index_.Behaviours();
  const uint64_t listed = index_.version();
  // While the version is unchanged the listed objects are known to be active, which saves walking
  // up the parents for each behaviour.
  for (Behaviour* b : list) {
    if (!b->started_ && b->awoken_ && b->enabled() &&
        (index_.version() == listed || b->gameObject().activeInHierarchy())) {
      b->started_ = true;
      b->Start();
    }
  }
  // Settled only if no Start changed the tree or enabled anything; otherwise the next frame looks
  // again.
  if (index_.version() + enables_ == before) startsSettledAt_ = before;
}

void Engine::RunUpdates() {
  // Behaviours made since RunStarts may be listed here, but started_ keeps them from updating
  // before their own Start.
  updating_ = index_.Updating();
  const uint64_t listed = index_.version();
  for (Behaviour* b : updating_)
    if (b->started_ && b->enabled() &&
        (index_.version() == listed || b->gameObject().activeInHierarchy()))
      b->Update();
}

void Engine::SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }

void Engine::NotifyPause(bool paused) {
  const std::vector<Behaviour*> list = index_.Behaviours();
  for (Behaviour* b : list)
    if (b->awoken_ && b->enabled() && b->gameObject().activeInHierarchy())
      b->OnApplicationPause(paused);
}

void Engine::AddSystem(std::unique_ptr<System> system) {
  systems_.push_back(std::move(system));
  systemsByClass_.clear();
}

void Engine::CommitStore() {
  if (services_.store) services_.store->Commit();
}

void Engine::Frame(double unscaledSeconds) {
  if (betweenFrames_) betweenFrames_();
  // A long stall counts as at most kMaxFrameSeconds and a negative time as 0, so the clocks do not
  // run backwards.
  double dt = std::clamp(unscaledSeconds, 0.0, TimeState::kMaxFrameSeconds);
  ++time_.frameCount;
  time_.unscaledDeltaTime = static_cast<float>(dt);
  time_.unscaledTime += dt;
  // At scale 0.5 a frame of 0.02 moves time and sceneTime by 0.01 but unscaledTime by the full
  // 0.02.
  double scaled = dt * time_.timeScale;
  time_.deltaTime = static_cast<float>(scaled);
  time_.time += scaled;
  time_.sceneTime += scaled;

  input_.BeginFrame();
  if (inputSource_) inputSource_(input_);
  if (input_.focusChange != 0) NotifyPause(input_.focusChange < 0);
  for (auto& s : systems_) s->BeginFrame();

  RunStarts();

  // Physics runs in equal steps whatever the frame rate. If the step were 0.02, 0.05 gathered
  // would give two steps and carry 0.01 into the next frame.
  fixedAccumulator_ += scaled;
  for (int steps = 0; steps < TimeState::kMaxStepsPerFrame &&
                      fixedAccumulator_ + kStepEpsilon >= TimeState::kFixedStep;
       ++steps) {
    for (auto& s : systems_) s->FixedStep(TimeState::kFixedStep);
    fixedAccumulator_ -= TimeState::kFixedStep;
    if (time_.timeScale == 0) {  // a contact handler paused the game: no further steps
      fixedAccumulator_ = 0;
      break;
    }
  }
  // Keeps at most one step of backlog when the step limit cut the loop short, so a slow frame does
  // not burden the following ones.
  fixedAccumulator_ = std::min<double>(fixedAccumulator_, TimeState::kFixedStep);

  RunUpdates();
  RunTimedCalls();
  ResumeRoutines(false);
  for (auto& s : systems_) s->Animate(time_.deltaTime);
  for (auto& s : systems_) s->Draw();
  ResumeRoutines(true);
  for (auto& s : systems_) s->Present();

  // After drawing, so an object destroyed during this frame is still seen in it.
  FinishDestroy();
  CommitStore();
  for (auto& s : systems_) s->EndFrame();

  // Scenes switch last, when no loop of the frame is still walking the old scene's objects.
  if (hasPendingScene_) {
    SwitchScene();
  } else if (asyncLoad_) {
    if (!loading_) {
      BuildScene(asyncLoad_->sceneName, loading_);
      asyncLoad_->progress = 0.9f;
    } else if (asyncLoad_->allowSceneActivation) {
      // Moved out first, so a LoadSceneAsync called from a hook of the new scene is not lost,
      // while op keeps this load's state alive to be marked done.
      auto op = std::move(asyncLoad_);
      SwitchScene();
      op->progress = 1;
      op->isDone = true;
    }
  }
}

}  // namespace vt
