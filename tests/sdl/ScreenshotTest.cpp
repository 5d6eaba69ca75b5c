// A real window: draws a sprite, an image and a text, captures the frame at its end and checks
// the pixels. Each runs itself again on a virtual display of its own (Xvfb), else on the display
// it has, else it is skipped.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/DrawingFixture.h"
#include <SDL2/SDL.h>

#include "engine/ui/Image.h"
#include "engine/core/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlImageCache.h"
#include "platform/sdl/PngWriter.h"

extern char** environ;

namespace vt::test {
namespace {

constexpr const char* kUnderXvfb = "VANTREL_UNDER_XVFB";

struct Rgb {
  int r, g, b;
};

struct Frame {
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  Rgb At(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

bool IsWhite(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }

class Shooter : public BehaviourOf<Shooter> {
 public:
  Frame* frame = nullptr;
  bool captured = false;
  void Start() override { StartRoutine(Shoot()); }
  Routine Shoot() {
    co_await NextFrame{};
    co_await WaitEndOfFrame{};  // drawn, not yet presented
    captured = Engine::Get().GetSystem<Renderer>()->CaptureFrame(frame->rgb, frame->w, frame->h);
  }
};

// The display libraries (D-Bus, X) keep memory for the life of the process on purpose; the
// leak checker looks away while a window is open.
class DisplayLeaksIgnored {
 public:
#if defined(__SANITIZE_ADDRESS__)
  DisplayLeaksIgnored() { __lsan_disable(); }
  ~DisplayLeaksIgnored() { __lsan_enable(); }
#else
  DisplayLeaksIgnored() {}
  ~DisplayLeaksIgnored() {}
#endif
  DisplayLeaksIgnored(const DisplayLeaksIgnored&) = delete;
  DisplayLeaksIgnored& operator=(const DisplayLeaksIgnored&) = delete;
};

std::string ProgramPath() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

bool HasXvfb() {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
    if (access((std::string(dir) + "/Xvfb").c_str(), X_OK) == 0) return true;
  return false;
}

// Spawns `args` with this environment, `extra` ("NAME=value") set over it; with `quiet` its
// output goes nowhere. Its pid, or -1.
pid_t Spawn(std::vector<std::string> args, const std::vector<std::string>& extra, bool quiet) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env(extra);
  for (char** e = environ; *e; ++e) {
    std::string_view entry(*e);
    bool replaced = std::any_of(extra.begin(), extra.end(), [&](const std::string& x) {
      return entry.substr(0, entry.find('=') + 1) == x.substr(0, x.find('=') + 1);
    });
    if (!replaced) env.emplace_back(entry);
  }
  std::vector<char*> envp;
  envp.reserve(env.size() + 1);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (quiet) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// Runs the named test of this program again in a fresh process on a virtual display of its
// own; its exit status. The X server picks a display no other server holds and tells its
// number (xvfb-run -a picks one by looking for lock files, and two runs starting together
// could take the same one: the second test then drew on the first one's display).
int RunUnderXvfb(const std::string& test) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return -1;
  fcntl(pipeFds[0], F_SETFD, FD_CLOEXEC);
  pid_t server = Spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
                        "1024x1024x24", "-nolisten", "tcp"},
                       {}, true);
  close(pipeFds[1]);
  std::string number;
  char c = 0;
  while (server > 0 && read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
  close(pipeFds[0]);
  int result = -1;
  if (!number.empty()) {
    pid_t pid = Spawn({ProgramPath(), "--gtest_filter=" + test},
                      {std::string(kUnderXvfb) + "=1", "DISPLAY=:" + number}, false);
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
      result = WEXITSTATUS(status);
  } else {
    ADD_FAILURE() << "the virtual X server did not start";
  }
  if (server > 0) {
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
  }
  return result;
}

// A real window. Each test runs itself again on a virtual display of its own (the run here then
// only reports the outcome there): on a display shared with the other tests running at the same
// time, their windows take the focus from this one at any moment. Without Xvfb it uses the
// display it has, or is skipped when there is none.
class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const bool ownDisplay = std::getenv(kUnderXvfb) != nullptr;
    if (ownDisplay || (!HasXvfb() && std::getenv("DISPLAY"))) {
      displayLeaks_.emplace();
      return;
    }
    if (!HasXvfb()) GTEST_SKIP() << "no display and no Xvfb";
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    EXPECT_EQ(RunUnderXvfb(name), 0) << name << " failed on the virtual display";
    ranElsewhere_ = true;
  }
  // False when the test ran on a virtual display in another process.
  bool here() const { return !ranElsewhere_; }
  // A window drawn in software, so the pixels are the same on every machine; null with the
  // reason in *error when none opens.
  static std::unique_ptr<SdlBackend> SoftwareWindow(std::string* error) {
    SdlWindowOptions options;
    options.renderDriver = "software";
    return SdlBackend::Open(options, error);
  }
  // A software window drawing for the engine; null with the reason in *error when none opens.
  SdlBackend* UseSoftwareWindow(std::string* error) {
    auto backend = SoftwareWindow(error);
    SdlBackend* window = backend.get();
    if (window) engine.AddSystem(std::make_unique<Renderer>(std::move(backend)));
    return window;
  }
  // A main camera on black, 5 units up from the centre: one unit is 96 window pixels and
  // the window's centre (270, 480).
  static void BlackView(Scene& s) {
    auto& cam = s.CreateObject(Camera::kMainName).AddComponent<Camera>();
    cam.size = 5;
    cam.background = {0, 0, 0, 1};
  }
  // A sprite of the plain square art.
  static Sprite& Square(Scene& s, const char* name, Vec2 at, Color color, Vec2 size = {1, 1},
                        float turn = 0) {
    GameObject& o = s.CreateObject(name);
    o.SetLocalPosition({at.x, at.y, 0});
    o.SetLocalRotation(turn);
    auto& sprite = o.AddComponent<Sprite>();
    sprite.image = "engine/square";
    sprite.color = color;
    sprite.size = size;
    return sprite;
  }

  std::optional<DisplayLeaksIgnored> displayLeaks_;
  Engine engine;

 private:
  bool ranElsewhere_ = false;
};

TEST_F(ScreenshotTest, TheCapturedFrameShowsTheSpriteImageAndText) {
  if (!here()) return;
  std::string error;
  auto backend = SoftwareWindow(&error);
  if (!backend) GTEST_SKIP() << "no window: " << error;
  EXPECT_EQ(backend->windowSize().width, 540);
  EXPECT_EQ(backend->windowSize().height, 960);
  engine.AddSystem(std::make_unique<Renderer>(std::move(backend)));

  Frame frame;
  Shooter* shooter = nullptr;
  engine.RegisterScene("Shot", [&](Scene& s) {
    auto& cam = s.CreateObject(Camera::kMainName).AddComponent<Camera>();
    cam.size = 5;
    cam.background = {0.1f, 0.1f, 0.4f, 1};
    auto& box = s.CreateObject("Box").AddComponent<Sprite>();
    box.image = "engine/square";
    box.color = {1, 0, 0, 1};
    box.size = {2, 2};
    box.gameObject().SetLocalPosition({0, -2, 0});  // canvas (540, 576), 384 px wide
    auto& lost = s.CreateObject("Lost").AddComponent<Sprite>();
    lost.image = "engine/no-such-image";
    lost.gameObject().SetLocalPosition({2, 1, 0});  // canvas (924, 1152)
    GameObject& hud = s.CreateObject("Hud");
    hud.AddComponent<Canvas>();
    GameObject& corner = s.CreateObject("Corner", &hud);
    auto& rt = corner.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.sizeDelta = {200, 200};
    corner.AddComponent<Image>().color = {0, 1, 0, 1};
    GameObject& title = s.CreateObject("Title", &hud);
    auto& trt = title.AddComponent<RectTransform>();
    trt.anchorMin = trt.anchorMax = trt.pivot = {0, 0};
    trt.anchoredPosition = {0, 1500};
    trt.sizeDelta = {1080, 300};
    auto& text = title.AddComponent<Text>();
    text.text = "VANTREL";
    text.font = "DejaVuSans-Bold";
    text.fontSize = 120;
    shooter = &s.CreateObject("Shooter").AddComponent<Shooter>();
    shooter->frame = &frame;
  });
  std::vector<std::string> logged;
  SetLogSink([&](std::string_view line) { logged.emplace_back(line); });
  engine.LoadSceneNow("Shot");
  for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60);
  SetLogSink({});
  ASSERT_TRUE(shooter->captured);
  ASSERT_EQ(frame.w, 540);
  ASSERT_EQ(frame.h, 960);
  std::string path =
      ::testing::TempDir() + "vantrel-screenshot-" + std::to_string(getpid()) + ".png";
  EXPECT_TRUE(PngWriter::Write(path, frame.rgb, frame.w, frame.h, PixelLayout::Rgb, &error))
      << error;
  std::cout << "screenshot: " << path << "\n";

  Rgb sky = frame.At(20, 480), box = frame.At(270, 672), corner = frame.At(50, 910);
  EXPECT_TRUE(sky.b > 80 && sky.r < 40) << sky.r << "," << sky.g << "," << sky.b;
  EXPECT_TRUE(box.r > 240 && box.g < 20 && box.b < 20);
  EXPECT_TRUE(corner.g > 240 && corner.r < 20);
  Rgb lost = frame.At(462, 384);  // a missing image is a magenta box, logged once
  EXPECT_TRUE(lost.r > 240 && lost.g < 20 && lost.b > 240);
  EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                          [](const std::string& l) { return l.find("no-such-image") != l.npos; }),
            1);
  // The text lies in its band (window rows 60 to 210), centred across, and nowhere else.
  int inBand = 0, elsewhere = 0, minX = frame.w, maxX = 0;
  for (int y = 0; y < frame.h; ++y) {
    for (int x = 0; x < frame.w; ++x) {
      if (!IsWhite(frame.At(x, y))) continue;
      if (y >= 60 && y < 210) {
        ++inBand;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      } else {
        ++elsewhere;
      }
    }
  }
  EXPECT_GT(inBand, 1500);
  EXPECT_EQ(elsewhere, 0);
  EXPECT_NEAR((minX + maxX) / 2.0, 270, 12);
  EXPECT_GT(maxX - minX, 200);
}

// A button held when the window loses focus never sends its release: the window lets go of it,
// so the game does not go on holding by itself when it comes back.
TEST_F(ScreenshotTest, LosingFocusLetsGoOfAHeldPointer) {
  if (!here()) return;
  std::string error;
  auto backend = SoftwareWindow(&error);
  if (!backend) GTEST_SKIP() << "no window: " << error;
  Input input;
  auto push = [&](SDL_Event e) {
    SDL_PushEvent(&e);
    input.BeginFrame();
    backend->PollEvents(input);
  };
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 270;
  down.button.y = 480;
  push(down);
  ASSERT_TRUE(input.RawPointerHeld());
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(lost);
  EXPECT_FALSE(input.RawPointerHeld());
  EXPECT_TRUE(input.RawPointerUp()) << "the game sees the release in that frame";
  EXPECT_EQ(input.focusChange, -1);
}

// A hidden window (a browser's page behind another tab) counts as focus lost; gone and back
// within one frame (the browser runs no frame while the page is hidden) is still gone.
TEST_F(ScreenshotTest, AWindowHiddenAndShownInOneFrameStillPauses) {
  if (!here()) return;
  std::string error;
  auto backend = SoftwareWindow(&error);
  if (!backend) GTEST_SKIP() << "no window: " << error;
  Input input;
  auto frameWith = [&](std::initializer_list<Uint8> events) {
    for (Uint8 event : events) {
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.event = event;
      SDL_PushEvent(&e);
    }
    input.BeginFrame();
    backend->PollEvents(input);
    return input.focusChange;
  };
  EXPECT_EQ(frameWith({SDL_WINDOWEVENT_HIDDEN}), -1);
  EXPECT_EQ(frameWith({SDL_WINDOWEVENT_SHOWN}), 1);
  EXPECT_EQ(frameWith({SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}), -1);
  EXPECT_EQ(frameWith({SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}), -1);
  EXPECT_EQ(frameWith({SDL_WINDOWEVENT_FOCUS_GAINED}), 1);
}

TEST_F(ScreenshotTest, F11FillsTheDisplayAndBackAndTheCanvasStaysLetterboxed) {
  if (!here()) return;
  std::string error;
  auto backend = SoftwareWindow(&error);
  if (!backend) GTEST_SKIP() << "no window: " << error;
  Input input;
  auto pressF11 = [&] {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&e);
    // The window manager's answer (the new size) comes a few event rounds later.
    for (int i = 0; i < 20; ++i) {
      input.BeginFrame();
      backend->PollEvents(input);
      SDL_Delay(10);
    }
  };
  ASSERT_FALSE(backend->fullscreen());
  pressF11();
  EXPECT_TRUE(backend->fullscreen());
  EXPECT_FALSE(input.KeyUp("f11")) << "the toggle is the window's, not the game's";
  SDL_DisplayMode mode{};
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
  EXPECT_EQ(backend->windowSize().width, mode.w);
  EXPECT_EQ(backend->windowSize().height, mode.h);
  // The canvas keeps its 9:16 shape, full height, centred between bars.
  Letterbox box = backend->outputBox();
  EXPECT_NEAR(box.height, static_cast<float>(mode.h), 1);
  EXPECT_NEAR(box.width, static_cast<float>(mode.h) * 9 / 16, 1);
  EXPECT_NEAR(box.left, (static_cast<float>(mode.w) - box.width) / 2, 1);
  pressF11();
  EXPECT_FALSE(backend->fullscreen());
  EXPECT_EQ(backend->windowSize().width, 540);
  EXPECT_EQ(backend->windowSize().height, 960);
}

// Captures the frame at the end of every frame, drawn and not yet presented.
class EveryFrame : public BehaviourOf<EveryFrame> {
 public:
  std::vector<Frame>* frames = nullptr;
  void Start() override { StartRoutine(Grab()); }
  Routine Grab() {
    for (;;) {
      co_await WaitEndOfFrame{};
      Frame f;
      if (Engine::Get().GetSystem<Renderer>()->CaptureFrame(f.rgb, f.w, f.h))
        frames->push_back(std::move(f));
      co_await NextFrame{};
    }
  }
};

bool Near(Rgb c, Rgb want, int tolerance = 12) {
  return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
         std::abs(c.b - want.b) <= tolerance;
}

// Drawing in software (chosen by itself where GL would run in software) copies art drawn at one
// size for a few frames pixel for pixel, and
// opaque art without blending: the frames look the same before and after, and a see-through
// colour on opaque art still blends.
TEST_F(ScreenshotTest, SoftwareDrawingLooksTheSameOnceSizesSettle) {
  if (!here()) return;
  // Where GL itself would run in software, the window draws in software.
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  SdlWindowOptions options;
  std::string error;
  auto backend = SdlBackend::Open(options, &error);
  unsetenv("LIBGL_ALWAYS_SOFTWARE");
  if (!backend) GTEST_SKIP() << "no window: " << error;
  EXPECT_EQ(backend->rendererName(), "software");
  engine.AddSystem(std::make_unique<Renderer>(std::move(backend)));

  std::vector<Frame> frames;
  engine.RegisterScene("Settle", [&](Scene& s) {
    BlackView(s);
    Square(s, "Red", {0, 0}, {1, 0, 0, 1}, {3, 3});  // 288 px wide
    // Its left half over the red.
    Square(s, "Green", {1.5f, 0}, {0, 1, 0, 0.5f}, {3, 3}).order = 1;
    s.CreateObject("Grabber").AddComponent<EveryFrame>().frames = &frames;
  });
  engine.LoadSceneNow("Settle");
  for (int i = 0; i < SdlImageCache::kSettleFrames + 4; ++i) engine.Frame(1.0 / 60);
  ASSERT_GT(frames.size(), static_cast<size_t>(SdlImageCache::kSettleFrames + 1));
  for (size_t i : {size_t{0}, frames.size() - 1}) {
    SCOPED_TRACE("frame " + std::to_string(i));
    const Frame& f = frames[i];
    Rgb redOnly = f.At(200, 480), both = f.At(320, 480), greenOnly = f.At(440, 480);
    EXPECT_TRUE(Near(redOnly, {255, 0, 0})) << redOnly.r << "," << redOnly.g << "," << redOnly.b;
    EXPECT_TRUE(Near(both, {128, 128, 0})) << both.r << "," << both.g << "," << both.b;
    EXPECT_TRUE(Near(greenOnly, {0, 128, 0}))
        << greenOnly.r << "," << greenOnly.g << "," << greenOnly.b;
    EXPECT_TRUE(Near(f.At(50, 480), {0, 0, 0}));
  }
  // The edges stay where they were, to the pixel or so.
  auto firstRed = [](const Frame& f) {
    int x = 0;
    while (x < f.w && f.At(x, 480).r < 128) ++x;
    return x;
  };
  EXPECT_NEAR(firstRed(frames.front()), firstRed(frames.back()), 1);
  EXPECT_NEAR(firstRed(frames.back()), 270 - 144, 2);
}

// In software, what an opaque quad drawn later hides is skipped or clipped away: what shows
// is what shows when everything is drawn, to the cover's edge, and see-through art hides nothing.
TEST_F(ScreenshotTest, WhatOpaqueArtHidesInSoftwareLeavesTheRestAsItWas) {
  if (!here()) return;
  std::string error;
  if (!UseSoftwareWindow(&error)) GTEST_SKIP() << "no window: " << error;
  std::vector<Frame> frames;
  engine.RegisterScene("Covered", [&](Scene& s) {
    BlackView(s);
    Square(s, "Behind", {0, 0}, {0, 0, 1, 1});                          // wholly behind the wall
    Square(s, "Sky", {0, 1.5f}, {0, 1, 0, 1}, {4, 3}).order = 1;        // its lower half behind
    Square(s, "Lamp", {0, -2.5f}, {1, 1, 0, 1}).order = 2;              // behind the glass
    Square(s, "Wall", {0, 0}, {1, 0, 0, 1}, {5, 3}).order = 3;          // 480 x 288 px, opaque
    Square(s, "Glass", {0, -2.5f}, {0, 0, 0, 0.5f}, {4, 2}).order = 4;  // see-through
    s.CreateObject("Grabber").AddComponent<EveryFrame>().frames = &frames;
  });
  engine.LoadSceneNow("Covered");
  for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60);
  ASSERT_FALSE(frames.empty());
  const Frame& f = frames.back();
  struct Case {
    const char* what;
    int x, y;
    Rgb want;
  } cases[] = {{"the wall over what is behind it", 270, 480, {255, 0, 0}},
               {"the wall over the sky's lower half", 100, 400, {255, 0, 0}},
               {"the sky above the wall", 270, 300, {0, 255, 0}},
               {"the sky just above the wall's edge", 100, 333, {0, 255, 0}},
               {"the wall just below its edge", 100, 339, {255, 0, 0}},
               {"the lamp through the glass", 270, 720, {128, 128, 0}},
               {"the glass over black", 120, 720, {0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rgb got = f.At(c.x, c.y);
    EXPECT_TRUE(Near(got, c.want)) << got.r << "," << got.g << "," << got.b;
  }
}

// Moves its object a little each frame, and after `turnAt` frames gives its sprite `then`.
class Fidget : public BehaviourOf<Fidget> {
 public:
  int frame = 0, turnAt = -1;
  Color then;
  void Update() override {
    ++frame;
    GameObject& o = gameObject();
    if (turnAt < 0) {
      Vec3 p = o.position();
      p.x += frame % 2 ? 0.02f : -0.02f;
      o.SetPosition(p);
    }
    if (frame == turnAt) o.GetComponent<Sprite>()->color = then;
  }
};

// A shop's picture in software: a shade over the whole view and a panel with see-through corners
// over a bird that idles behind it. What the panel hides may change without ending the still
// layer, which then holds everything; a change that shows through the shade is drawn at once.
TEST_F(ScreenshotTest, WhatAPanelHidesMayChangeUnderTheStillLayer) {
  if (!here()) return;
  std::string error;
  SdlBackend* window = UseSoftwareWindow(&error);
  if (!window) GTEST_SKIP() << "no window: " << error;
  constexpr int kTurn = 12;
  std::vector<Frame> frames;
  std::vector<size_t> still;
  engine.RegisterScene("Shop", [&](Scene& s) {
    BlackView(s);
    Square(s, "Bird", {0, 0}, {1, 0, 0, 1}).gameObject().AddComponent<Fidget>();
    auto& lamp = Square(s, "Lamp", {0, 4}, {0, 0, 1, 1});  // above the panel, under the shade
    lamp.order = 1;
    auto& turn = lamp.gameObject().AddComponent<Fidget>();
    turn.turnAt = kTurn;
    turn.then = {0, 1, 0, 1};
    Square(s, "Shade", {0, 0}, {0, 0, 0, 0.5f}, {6, 10}).order = 2;
    Sprite& panel = Square(s, "Panel", {0, 0}, {1, 1, 1, 1}, {4, 4});  // 384 px wide
    panel.image = "ui/panel";
    panel.order = 3;
    s.CreateObject("Grabber").AddComponent<EveryFrame>().frames = &frames;
  });
  engine.LoadSceneNow("Shop");
  for (int i = 0; i < kTurn + 8; ++i) {
    engine.Frame(1.0 / 60);
    still.push_back(window->stillItems());
  }
  ASSERT_EQ(frames.size(), still.size());
  EXPECT_EQ(still[kTurn - 2], 4u) << "the layer holds all four, the bird behind the panel too";
  EXPECT_EQ(still.back(), 4u) << "and again once the lamp's new colour stays";
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    const Frame& f = frames[i];
    EXPECT_TRUE(IsWhite(f.At(270, 480))) << "the bird never shows through the panel";
    const Rgb lamp = f.At(270, 96);
    const bool turned = static_cast<int>(i) >= kTurn - 1;  // Update runs before the first draw
    EXPECT_TRUE(Near(lamp, turned ? Rgb{0, 128, 0} : Rgb{0, 0, 128}))
        << lamp.r << "," << lamp.g << "," << lamp.b;
    EXPECT_TRUE(Near(f.At(20, 480), {0, 0, 0})) << "the shade over black";
  }
}

// In software a sky wider than the window (kept one pixel wide, stretched across) is cut to the
// window before SDL scales it: it still reaches both edges, row for row the same colour.
TEST_F(ScreenshotTest, ASkyWiderThanTheWindowReachesBothEdges) {
  if (!here()) return;
  std::string error;
  if (!UseSoftwareWindow(&error)) GTEST_SKIP() << "no window: " << error;
  std::vector<Frame> frames;
  engine.RegisterScene("Sky", [&](Scene& s) {
    BlackView(s);
    Square(s, "Sky", {0.4f, 0}, {1, 1, 1, 1}, {9, 12}).image = "backdrop/sky0";  // 864 px wide
    s.CreateObject("Grabber").AddComponent<EveryFrame>().frames = &frames;
  });
  engine.LoadSceneNow("Sky");
  for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60);
  ASSERT_FALSE(frames.empty());
  const Frame& f = frames.back();
  for (int y : {10, 480, 950}) {
    SCOPED_TRACE(y);
    const Rgb mid = f.At(270, y);
    EXPECT_GT(mid.r + mid.g + mid.b, 0) << "the sky is drawn";
    for (int x : {0, 1, f.w - 2, f.w - 1}) {
      const Rgb c = f.At(x, y);
      EXPECT_TRUE(Near(c, mid, 2)) << x << ": " << c.r << "," << c.g << "," << c.b;
    }
  }
}

// The whole of the window's drawing at the end of a frame, bars and all (CaptureFrame reads only
// what shows of the canvas's plane).
class WholeWindow : public BehaviourOf<WholeWindow> {
 public:
  Frame* frame = nullptr;
  void Start() override { StartRoutine(Grab()); }
  Routine Grab() {
    for (;;) {
      co_await WaitEndOfFrame{};
      SDL_Renderer* renderer = SDL_GetRenderer(Window());
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(renderer, &w, &h);
      frame->rgb.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
      SDL_RenderSetClipRect(renderer, nullptr);
      if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, frame->rgb.data(),
                               w * 3) == 0) {
        frame->w = w;
        frame->h = h;
      }
      co_await NextFrame{};
    }
  }
  // The one window this process opened.
  static SDL_Window* Window() {
    for (Uint32 id = 1; id < 64; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
  }
};

// A window taller than the canvas's shape shows more of the world above and below it and the
// UI's top edge at its own; a wider one has bars beside the canvas with the backdrop, dimmed.
TEST_F(ScreenshotTest, AResizedWindowFillsItsHeightAndDimsTheBackdropInItsBars) {
  if (!here()) return;
  std::string error;
  engine.AddSystem(std::make_unique<UISystem>());  // the UI's layouts follow the window's shape
  if (!UseSoftwareWindow(&error)) GTEST_SKIP() << "no window: " << error;
  Frame frame;
  engine.RegisterScene("Shape", [&](Scene& s) {
    BlackView(s);
    Square(s, "Backdrop", {0, 0}, {1, 0, 0, 1}, {40, 40}).order = -100;  // red, past every edge
    Square(s, "Block", {0, 0}, {0, 1, 0, 1});
    GameObject& hud = s.CreateObject("Hud");
    hud.AddComponent<Canvas>();
    GameObject& bar = s.CreateObject("TopBar", &hud);
    auto& rt = bar.AddComponent<RectTransform>();
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, 40};  // 40 canvas pixels along the top edge
    bar.AddComponent<Image>().color = {0, 0, 1, 1};
    s.CreateObject("Grabber").AddComponent<WholeWindow>().frame = &frame;
  });
  engine.LoadSceneNow("Shape");
  SDL_Window* window = WholeWindow::Window();
  ASSERT_NE(window, nullptr);
  auto settle = [&](int w, int h) {
    SDL_SetWindowSize(window, w, h);
    for (int i = 0; i < 20 && (frame.w != w || frame.h != h); ++i) {
      engine.Frame(1.0 / 60);
      SDL_Delay(10);
    }
    engine.Frame(1.0 / 60);
    ASSERT_EQ(frame.w, w);
    ASSERT_EQ(frame.h, h);
    const std::string path = ::testing::TempDir() + "vantrel-window-" + std::to_string(w) + "x" +
                             std::to_string(h) + "-" + std::to_string(getpid()) + ".png";
    if (PngWriter::Write(path, frame.rgb, frame.w, frame.h, PixelLayout::Rgb, &error))
      std::cout << "screenshot: " << path << "\n";
  };

  settle(540, 1080);          // 18:9: 120 canvas pixels more above and below
  for (int y : {40, 1077}) {  // above and below the canvas (the top bar takes 20 rows)
    const Rgb c = frame.At(20, y);
    EXPECT_TRUE(c.r > 240 && c.g < 20 && c.b < 20) << y << ": " << c.r << "," << c.g << "," << c.b;
  }
  const Rgb top = frame.At(270, 5), block = frame.At(270, 540);
  EXPECT_TRUE(top.b > 240 && top.r < 20) << "the top bar stands at the window's top edge";
  EXPECT_TRUE(block.g > 240 && block.r < 20) << "the world's centre stays in the middle";

  settle(1000, 540);  // bars of 228 pixels beside a 304-pixel canvas
  const Rgb barPixel = frame.At(100, 270), canvasPixel = frame.At(400, 270);
  EXPECT_TRUE(barPixel.r > 60 && barPixel.r < 160 && barPixel.g < 20)
      << "the bar shows the backdrop dimmed: " << barPixel.r << "," << barPixel.g << ","
      << barPixel.b;
  EXPECT_TRUE(canvasPixel.r > 240) << "the canvas shows it whole";
  const Rgb rightBar = frame.At(900, 270);
  EXPECT_EQ(rightBar.r, barPixel.r);
  const Rgb barTop = frame.At(100, 5);
  EXPECT_FALSE(barTop.b > 240) << "the UI stays on the canvas";
}

// On a GPU renderer the quads that share an image go in one call: each keeps its own colour,
// place, turn and flip.
TEST_F(ScreenshotTest, QuadsSharingAnImageDrawnTogetherKeepTheirOwnLooks) {
  if (!here()) return;
  SdlWindowOptions options;
  options.renderer = RendererChoice::Accelerated;
  std::string error;
  auto backend = SdlBackend::Open(options, &error);
  if (!backend) GTEST_SKIP() << "no window: " << error;
  if (backend->rendererName() == "software") GTEST_SKIP() << "no GPU renderer here";
  engine.AddSystem(std::make_unique<Renderer>(std::move(backend)));

  std::vector<Frame> frames;
  engine.RegisterScene("Batch", [&](Scene& s) {
    BlackView(s);
    Square(s, "Red", {-2, 2}, {1, 0, 0, 1});
    Square(s, "Green", {0, 2}, {0, 1, 0, 1});
    Square(s, "Blue", {2, 2}, {0, 0, 1, 1});
    Square(s, "Turned", {0, -1}, {1, 1, 1, 1}, {1, 1}, 45);
    Square(s, "Dim", {-2, -1}, {1, 1, 1, 0.5f}).flipX = true;
    s.CreateObject("Grabber").AddComponent<EveryFrame>().frames = &frames;
  });
  engine.LoadSceneNow("Batch");
  for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60);
  ASSERT_FALSE(frames.empty());
  const Frame& f = frames.back();
  auto at = [&](float x, float y) {
    return f.At(static_cast<int>(270 + x * 96), static_cast<int>(480 - y * 96));
  };
  EXPECT_TRUE(Near(at(-2, 2), {255, 0, 0}));
  EXPECT_TRUE(Near(at(0, 2), {0, 255, 0}));
  EXPECT_TRUE(Near(at(2, 2), {0, 0, 255}));
  EXPECT_TRUE(Near(at(1, 2), {0, 0, 0})) << "nothing between the squares";
  // Turned by 45 degrees: its centre and the tips on its axes are drawn, its box's corners not.
  EXPECT_TRUE(Near(at(0, -1), {255, 255, 255}));
  EXPECT_TRUE(Near(at(0.6f, -1), {255, 255, 255}));
  EXPECT_TRUE(Near(at(0.45f, -0.55f), {0, 0, 0}));
  EXPECT_TRUE(Near(at(-2, -1), {128, 128, 128}, 16)) << "half see-through, flipped";
}

}  // namespace
}  // namespace vt::test
