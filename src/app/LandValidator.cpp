#include "app/LandValidator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>
#include <unordered_set>

#include "game/ads/AdOverlay.h"
#include "app/Autoplay.h"
#include "app/AutoplaySight.h"
#include "app/LandReport.h"
#include "game/scene/GameEngine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/core/Engine.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "game/imposter/YellowBird.h"
#include "game/level/LandBuilder.h"
#include "game/level/LandTemplateFile.h"
#include "game/level/LevelHandler2.h"
#include "game/run/BirdBehaviour.h"
#include "game/run/BirdManager2.h"
#include "game/scene/CameraFollow.h"
#include "game/scene/GameScenes.h"
#include "platform/device/AssetDir.h"
#include "platform/analytics/MemoryAnalytics.h"
#include "platform/store/MemoryStore.h"
#include "platform/device/RecordingVibration.h"
#include "platform/ads/SimulatedAdMediation.h"

namespace vt {
namespace {

namespace names = game::names;
namespace tags = game::tags;

constexpr float kFallY = -9.0f;  // the game loses a bird below -10
// The bird's reach from its centre: its body, and its front sensor ahead of it.
constexpr float kBirdBack = 0.36f, kBirdFront = 0.6f, kBirdHalfHeight = 0.45f;
constexpr float kTouch = 0.15f;      // contact slack: the knock-back moves the bird at death
constexpr float kKnifeReach = 1.4f;  // the yellow bird's front, ahead of it, and the knock-forward

SightRect ColliderRect(const GameObject& o) {
  auto* box = o.GetComponent<BoxCollider2D>();
  if (!box) return AutoplaySight::RectOf(o);
  // The centre is the position plus the box's offset, with half the size to each side: a 2 x 1 box
  // centred at (5, 3) spans 4 to 6 and 2.5 to 3.5.
  Vec2 c = o.position().xy() + box->offset(), h = box->size() * 0.5f;
  return {c.x - h.x, c.y - h.y, c.x + h.x, c.y + h.y};
}

// A living yellow bird's knife (its front, ahead of it) at the bird.
bool KnifeReaches(const Engine& engine, Vec2 bird) {
  for (GameObject* o : engine.FindGameObjectsWithTag(tags::kImposter)) {
    auto* yellow = o->GetComponent<game::YellowBird>();
    if (!yellow || yellow->isdead) continue;
    Vec2 p = o->position().xy();
    // The yellow bird must be behind, by less than kKnifeReach, and the heights must differ by
    // less than 0.9, which is two half heights.
    if (p.x < bird.x && bird.x - p.x < kKnifeReach && std::fabs(bird.y - p.y) < 2 * kBirdHalfHeight)
      return true;
  }
  return false;
}

bool Touches(const Engine& engine, const char* tag, Vec2 bird) {
  for (GameObject* o : engine.FindGameObjectsWithTag(tag)) {
    SightRect r = ColliderRect(*o);
    // An overlap test against the bird's reach widened by the slack: a bird at x = 10 covers 9.49
    // to 10.75, reaching further ahead than behind because of its front sensor.
    if (r.left < bird.x + kBirdFront + kTouch && r.right > bird.x - kBirdBack - kTouch &&
        r.bottom < bird.y + kBirdHalfHeight + kTouch && r.top > bird.y - kBirdHalfHeight - kTouch)
      return true;
  }
  return false;
}

// What ended a lost run, from where the bird was when it last lived and where it lies now. A
// run the bird survived was lost to the crew reaching the home first.
std::string DeathCause(const Engine& engine, Vec2 lastAlive) {
  GameObject* bmObj = engine.Find(names::kBirdManager);
  auto* bm = bmObj ? bmObj->GetComponent<game::BirdManager2>() : nullptr;
  // Needs the home to be reached and the bird not dead; a manager without a bird behaviour counts
  // as not dead.
  if (bm && bm->isReachedAtHome && !(bm->bb && bm->bb->isdead)) return "crew";
  GameObject* bird = engine.FindWithTag(tags::kBird);
  Vec2 now = bird ? bird->position().xy() : lastAlive;
  if (now.y < kFallY || lastAlive.y < kFallY) return "fall";
  // The order decides when several causes fit: a fall goes first, then spike, eagle and tower,
  // then the knife. Both positions are tried because the bird may have been moved between its last
  // living frame and now.
  for (const char* tag : {tags::kSpike, tags::kEagle, tags::kStackImposterEgg})
    if (Touches(engine, tag, lastAlive) || Touches(engine, tag, now))
      return tag == tags::kSpike ? "spike" : tag == tags::kEagle ? "eagle" : "tower";
  if (KnifeReaches(engine, lastAlive) || KnifeReaches(engine, now)) return "knife";
  // What is left when no other cause matches, so it is a conclusion by elimination and not a
  // measured contact with a wall.
  return "wall";
}

// The bird's drawn top in canvas pixels from the top of the main camera's view.
float InViewFromTop(const GameObject& bird) {
  const Camera* camera = Camera::Main();
  // Without a camera the answer is the full canvas height, the value farthest from the top, so it
  // cannot pass for a near approach when the minimum is taken.
  if (!camera) return game::CameraFollow::kCanvasHeight;
  const auto* sprite = bird.GetComponent<Sprite>();
  const Vec3 p = bird.position();
  // A bird without a sprite is taken to reach half a unit above its position.
  const float top = p.y + (sprite ? sprite->size.y / 2 : 0.5f);
  return game::CameraFollow::kCanvasHeight - camera->WorldToScreen({p.x, top, 0}).y;
}

// Counts the player's eggs as they appear under the egg holder.
class EggCount {
 public:
  void See(const Engine& engine) {
    GameObject* holder = engine.Find("EggHolder");
    if (!holder) return;
    // The set holds keys, not pointers, so an egg seen in many frames counts once and still counts
    // after it has left the holder.
    for (GameObject* egg : holder->children()) seen_.insert(egg->ref().key());
  }
  int count() const { return static_cast<int>(seen_.size()); }

 private:
  std::unordered_set<uint64_t> seen_;
};

// Plays a list of runs on a few threads and hands their results back in the list's order,
// whatever order they finish in. On one thread it plays each run when it is taken. After a
// run that failed (its error set) the threads start no later run: the report stops there.
class RunPool {
 public:
  using Play = std::function<LandValidator::Run(size_t run, std::string* error)>;

  RunPool(size_t runs, int threads, Play play) : play_(std::move(play)), slots_(runs) {
    if (threads > 1)
      for (int t = 0; t < threads; ++t) threads_.emplace_back([this] { Work(); });
  }
  ~RunPool() {
    stop_ = true;
    for (std::thread& t : threads_) t.join();
  }
  RunPool(const RunPool&) = delete;
  RunPool& operator=(const RunPool&) = delete;

  // The result of run i, once it is played, and its error. Runs are taken in order, each once.
  LandValidator::Run Take(size_t i, std::string* error) {
    Slot& slot = slots_[i];
    if (threads_.empty()) return play_(i, error);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return slot.done; });
    *error = std::move(slot.error);
    return slot.run;
  }

 private:
  struct Slot {
    LandValidator::Run run;
    std::string error;
    bool done = false;
  };

  void Work() {
    while (!stop_) {
      const size_t i = next_++;
      if (i >= slots_.size()) return;
      std::string error;
      LandValidator::Run run = play_(i, &error);
      if (!error.empty()) stop_ = true;
      std::lock_guard lock(mutex_);
      slots_[i].run = std::move(run);
      slots_[i].error = std::move(error);
      slots_[i].done = true;
      done_.notify_all();
    }
  }

  Play play_;
  std::vector<Slot> slots_;
  std::atomic<size_t> next_{0};
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable done_;
  std::vector<std::thread> threads_;
};

int ThreadCount(int asked) {
  if (asked > 0) return asked;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

bool LandValidator::LoadContent(std::string* error) {
  using File = game::LandTemplateFile;
  *error = game::CheckContent();
  if (!error->empty()) return false;
  const std::string shippedLevels = AssetDir::Root() + "/levels";
  const std::string& levelsFolder =
      settings_.levelsFolder.empty() ? shippedLevels : settings_.levelsFolder;
  *error = File::LoadSet(levelsFolder, File::Kind::HandMadeLevel, levels_);
  if (!error->empty()) return false;
  handMadeCount_ = static_cast<int>(levels_.size());
  std::error_code sameLevels;
  shippedLevels_ = std::filesystem::equivalent(levelsFolder, shippedLevels, sameLevels);
  // A template is played alone: a set of any size will do.
  *error = File::LoadSet(settings_.landsFolder, File::Kind::Land, lands_, 1);
  if (!error->empty()) return false;
  std::error_code same;
  shippedLands_ =
      std::filesystem::equivalent(settings_.landsFolder, AssetDir::Root() + "/lands", same);
  return true;
}

// A normal composed level: past the hand-made ones and not an imposter level (multiple of 3).
int LandValidator::ComposedLevel() const {
  // With 8 hand-made levels the search starts at 9, a multiple of 3, and settles on 10; with 6 it
  // stays at 7.
  int level = handMadeCount_ + 1;
  while (level % 3 == 0) ++level;
  return level;
}

LandValidator::Run LandValidator::PlayOnce(int land, int level, uint64_t seed, std::string* error,
                                           Autoplay::Style style) {
  MemoryStore store;
  SimulatedAdMediation ads(SimulatedAdSettings::Headless(AdFill::NoFill));
  MemoryAnalytics analytics;
  RecordingVibration vibration;
  Run run;
  const int levelNo = land >= 0 ? ComposedLevel() : level;
  store.SetInt(game::keys::kLevelNo, levelNo);
  if (land >= 0)
    store.SetString(game::keys::kLevelCode, std::to_string(levelNo) + ";" + std::to_string(land));
  const bool composed = land < 0 && level > handMadeCount_;
  // The hard pieces the level lets in, as the levels before it would have left the count.
  using Handler = game::LevelHandler2;
  if (composed && level >= Handler::kFirstHardLevel)
    store.SetInt(game::keys::kDiffLandCount, Handler::HardLandCountFor(level));
  const int64_t frameLimit = composed ? settings_.levelFrameLimit : settings_.frameLimit;
  // Each composed level takes its own pieces: its runs' seeds are set apart by the level.
  if (composed) seed += static_cast<uint64_t>(level) * kLevelSeedStride;

  Services services{&store, &ads, &analytics, &vibration, nullptr, ""};
  auto engine = game::GameEngine::Make(services, &ads, nullptr, nullptr, seed, error);
  if (!engine) return run;
  Autoplay bot(style, seed);
  Engine& e = *engine;
  e.SetInputSource([&](Input& input) { bot.Feed(e, input); });
  e.LoadSceneNow(names::kGameScene);
  auto* lh = e.Find(names::kLevelHandler)->GetComponent<game::LevelHandler2>();
  Scene& scene = *e.activeScene();
  const game::LandBuilder::Links links{e.Find("StarTarget"), e.Find(names::kOwlWarning),
                                       scene.FindTemplate(tags::kStackImposterEgg)};
  if (land >= 0) {
    // Only the piece under test: the stored code replays it as the level's one land.
    const auto index = static_cast<size_t>(land);
    std::vector<ObjectRef> lands(lands_.size());
    lands[index] = &game::LandBuilder::BuildLand(scene, lands_[index], "ValidatedLand", links);
    lh->lands = lands;
    lh->fixedLandCount = 1;
  }
  if (!shippedLevels_) {
    // Hand-made levels of another folder stand in for the game's (and set where composing starts).
    std::vector<ObjectRef> levels;
    for (size_t i = 0; i < levels_.size(); ++i)
      levels.emplace_back(&game::LandBuilder::BuildLevel(
          scene, levels_[i], "ValidatedLevel" + std::to_string(i + 1), links));
    lh->handmadeLevels = levels;
  }
  if (land < 0 && composed && !shippedLands_) {
    // Templates of another folder stand in for the game's: index i takes template i mod n.
    std::vector<ObjectRef> lands(lh->lands.size());
    std::vector<ObjectRef> built;
    for (const auto& d : lands_)
      built.push_back(&game::LandBuilder::BuildLand(scene, d, "ValidatedLand", links));
    for (size_t i = 0; i < lands.size(); ++i) lands[i] = built[i % built.size()];
    lh->lands = lands;
  }

  EggCount eggs;
  Vec2 lastAlive;
  for (; run.frames < frameLimit; ++run.frames) {
    e.Frame(1.0 / 60.0);
    eggs.See(e);
    std::string state = game::CurrentState(e);
    if (state == "win") {
      run.cleared = true;
      break;
    }
    if (state == "loss") {
      run.death = DeathCause(e, lastAlive);
      break;
    }
    if (GameObject* bird = e.FindWithTag(tags::kBird)) {
      lastAlive = bird->position().xy();
      if (state == "running") run.highestInView = std::min(run.highestInView, InViewFromTop(*bird));
    }
  }
  run.eggs = eggs.count();
  run.stars = store.GetInt(game::keys::kCoin);
  return run;
}

std::string LandValidator::PlayRows(const std::vector<Row>& rows,
                                    const std::function<void(const Row&)>& done) {
  struct Job {
    int land, level;
    uint64_t seed;
    Autoplay::Style style;
  };
  std::vector<Job> jobs;
  for (const Row& row : rows)
    for (int seed = 1; seed <= settings_.seeds; ++seed) {
      jobs.push_back({row.land, row.level, static_cast<uint64_t>(seed), Autoplay::Style::Bot});
      for (Autoplay::Style style : settings_.players)
        jobs.push_back({row.land, row.level, static_cast<uint64_t>(seed), style});
    }
  RunPool pool(jobs.size(), ThreadCount(settings_.jobs), [&](size_t i, std::string* runError) {
    const Job& job = jobs[i];
    return PlayOnce(job.land, job.level, job.seed, runError, job.style);
  });
  std::string error;
  size_t taken = 0;
  const size_t players = settings_.players.size();
  for (const Row& planned : rows) {
    Row row = planned;
    row.wins.assign(players, 0);
    row.highest.assign(players + 1, game::CameraFollow::kCanvasHeight);
    auto count = [&](const Run& run, size_t player) {
      row.highest[player] = std::min(row.highest[player], run.highestInView);
      row.frames += run.frames;
      ++row.runs;
    };
    for (int seed = 1; seed <= settings_.seeds && error.empty(); ++seed) {
      row.bot.push_back(pool.Take(taken++, &error));
      count(row.bot.back(), 0);
      for (size_t p = 0; p < players && error.empty(); ++p) {
        Run other = pool.Take(taken++, &error);
        row.wins[p] += other.cleared;
        count(other, p + 1);
      }
    }
    done(row);
    if (!error.empty()) break;
  }
  return error;
}

int LandValidator::RunAll(std::ostream& out, std::ostream& err) {
  std::string error;
  if (!LoadContent(&error)) {
    err << "vantrel: " << error << '\n';
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const bool byNumber = settings_.firstLevel > 0;
  const int landCount = byNumber ? 0 : static_cast<int>(lands_.size());
  const int firstLevel = byNumber ? settings_.firstLevel : 1;
  const int lastLevel = byNumber                   ? settings_.lastLevel
                        : settings_.handMadeLevels ? handMadeCount_
                                                   : 0;
  std::vector<Row> rows;
  auto plan = [&](std::string label, int land, int level) {
    Row& row = rows.emplace_back();
    row.label = std::move(label);
    row.land = land;
    row.level = level;
  };
  for (int i = 0; i < landCount; ++i)
    plan("land " + game::LandTemplateFile::FileName(i).substr(0, 3), i, 0);
  for (int n = firstLevel; n <= lastLevel; ++n) plan("level " + std::to_string(n), -1, n);

  LandReport report(settings_, firstLevel, lastLevel, out);
  error = PlayRows(rows, [&](const Row& row) { report.Add(row); });
  if (!error.empty()) {
    err << "vantrel: " << error << '\n';
    return 2;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const int status = report.Finish(landCount, seconds, &error);
  if (status == 2) err << "vantrel: " << error << '\n';
  return status;
}

}  // namespace vt
