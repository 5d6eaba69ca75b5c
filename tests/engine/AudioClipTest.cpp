// Synthesised clips: the WAV they make and the clips file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioBank.h"
#include "engine/audio/AudioClipRecipe.h"

namespace vt::test {
namespace {

// Checks synthesised clips from a recipe's samples to their WAV bytes, and the bank that loads
// recipes from JSON text and renders them on demand. Read32, Read16 and Tag pick little-endian
// numbers and chunk names out of the bytes. They do not check bounds, so a test must assert the
// size first.
uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
  // Each byte is widened before the shift, since a byte of 128 or more shifted by 24 would
  // overflow a signed int. Example: the bytes 22 56 00 00 in hex give 0x5622 = 22050.
  return uint32_t{b[at]} | (uint32_t{b[at + 1]} << 8) | (uint32_t{b[at + 2]} << 16) |
         (uint32_t{b[at + 3]} << 24);
}
uint16_t Read16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
// Four bytes are compared without a terminator, so a tag needs four characters, as "fmt " with its
// space.
bool Tag(const std::vector<uint8_t>& b, size_t at, const char* tag) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

TEST(AudioClipTest, RecipeRendersAValidWavOfTheRightLength) {
  AudioClipRecipe r;
  r.parts = {{AudioClipRecipe::Wave::Square, 440, 880, 0.1f, 0.01f, 0.02f, 1, 0},
             {AudioClipRecipe::Wave::Sine, 660, 660, 0.25f, 0.01f, 0.1f, 0.5f, 0.3f}};
  ASSERT_EQ(r.Check(), "");
  AudioClip clip("test", 22050, r.Render(22050, 7));
  // Each part is rounded on its own: 0.25 * 22050 = 5512.5 becomes 5513, for 7718 samples in all.
  // Rounding down would lose one.
  const size_t samples = 2205 + 5513;  // round(0.1 * 22050) + round(0.25 * 22050)
  ASSERT_EQ(clip.samples().size(), samples);
  EXPECT_NEAR(clip.length(), 0.35f, 1e-4f);

  std::vector<uint8_t> wav = clip.ToWav();
  // The header takes 44 bytes and each sample two, here 15480 in all. A wrong size ends the test
  // before the reads below can leave the buffer.
  ASSERT_EQ(wav.size(), 44 + 2 * samples);
  EXPECT_TRUE(Tag(wav, 0, "RIFF"));
  // The RIFF size leaves out the tag and the size field itself, 8 bytes together.
  EXPECT_EQ(Read32(wav, 4), wav.size() - 8);
  EXPECT_TRUE(Tag(wav, 8, "WAVE"));
  EXPECT_TRUE(Tag(wav, 12, "fmt "));
  EXPECT_EQ(Read32(wav, 16), 16u);
  EXPECT_EQ(Read16(wav, 20), 1) << "PCM";
  EXPECT_EQ(Read16(wav, 22), 1) << "mono";
  EXPECT_EQ(Read32(wav, 24), 22050u);
  EXPECT_EQ(Read32(wav, 28), 44100u) << "bytes per second";
  EXPECT_EQ(Read16(wav, 32), 2);
  EXPECT_EQ(Read16(wav, 34), 16);
  EXPECT_TRUE(Tag(wav, 36, "data"));
  EXPECT_EQ(Read32(wav, 40), 2 * samples);
  // The cast brings back the sign that Read16 drops. Sample 1000 starts at byte 2044.
  EXPECT_EQ(static_cast<int16_t>(Read16(wav, 44 + 2 * 1000)), clip.samples()[1000]);

  const auto& s = clip.samples();
  auto loudest = *std::max_element(s.begin(), s.end());
  EXPECT_GT(loudest, 20000) << "full scale on the first part";
  EXPECT_LT(std::abs(s.front()), 200) << "the attack starts from silence";
  EXPECT_LT(std::abs(s.back()), 200) << "the release ends in silence";
  EXPECT_EQ(r.Render(22050, 7), s) << "the noise is seeded";
}

TEST(AudioClipTest, ShippedClipsLoadWithTheNamesTheGamePlays) {
  AudioBank bank;
  ASSERT_EQ(bank.LoadFile(AudioBank::DefaultPath()), "");
  for (const char* name : {"die", "egg", "egg1", "egg2", "egg3", "egg4", "coin", "win", "click",
                           "perfect", "perfect2", "fever", "feverend", "blast", "whoosh"}) {
    SCOPED_TRACE(name);
    const AudioClip* c = bank.Find(name);
    // The length checks below dereference c, so a missing name has to end the test here.
    ASSERT_NE(c, nullptr);
    EXPECT_GT(c->length(), 0.02f);
    EXPECT_LT(c->length(), 1.5f);
  }
}

// Clips are synthesised when first asked for: the length is known before, and the samples are
// the same whichever clip is rendered first and however late.
TEST(AudioClipTest, ClipsRenderWhenFirstAskedForAndTheSameInAnyOrder) {
  // At 8000 samples a second the parts of clip a take 400 and 800 samples. Both clips contain
  // noise, which would differ between the banks if it depended on what was rendered before.
  const char* text = R"({"sampleRate": 8000, "clips": {
      "a": {"parts": [{"wave": "noise", "duration": 0.05}, {"from": 300, "duration": 0.1, "noise": 0.5}]},
      "b": {"volume": 0.5, "parts": [{"wave": "saw", "from": 200, "to": 900, "duration": 0.2, "noise": 0.3}]}}})";
  AudioBank early, late;
  ASSERT_EQ(early.LoadText(text, "clips.json"), "");
  ASSERT_EQ(late.LoadText(text, "clips.json"), "");
  EXPECT_EQ(late.Names(), (std::vector<std::string>{"a", "b"}));
  const AudioClip* a = late.Find("a");
  const AudioClip* b = late.Find("b");
  ASSERT_TRUE(a && b);
  EXPECT_FALSE(a->rendered());
  EXPECT_FALSE(b->rendered());
  // The count comes from the recipe alone: the clip is still unrendered here.
  EXPECT_EQ(a->sampleCount(), 400u + 800u);
  EXPECT_NEAR(a->length(), 0.15f, 1e-6f);
  EXPECT_NEAR(b->length(), 0.2f, 1e-6f);

  early.RenderAll();
  EXPECT_TRUE(early.Find("a")->rendered());
  // The other bank renders b before a, a through its WAV image.
  const std::vector<int16_t> lateB = b->samples();
  EXPECT_FALSE(a->rendered()) << "rendering one clip leaves the others";
  const std::vector<uint8_t> wav = a->ToWav();
  EXPECT_TRUE(a->rendered());
  EXPECT_EQ(a->samples(), early.Find("a")->samples());
  EXPECT_EQ(lateB, early.Find("b")->samples());
  EXPECT_EQ(a->samples().size(), a->sampleCount());
  EXPECT_EQ(wav.size(), 44 + 2 * a->sampleCount());
  // A vector built from a count alone holds zeros, so this compares with silence of the same
  // length.
  EXPECT_NE(a->samples(), std::vector<int16_t>(a->sampleCount())) << "not silence";
  EXPECT_EQ(late.Find("a"), a) << "found again as the same clip";
}

TEST(AudioClipTest, BadClipsFileNamesWhatIsWrongAndAddsNothing) {
  struct Case {
    const char* text;
    const char* says;
  };
  // In the last case a good clip comes before the bad one. The bank must stay empty even so, which
  // means no clip may be added until the whole file has passed.
  const Case cases[] = {
      {R"({"clips": {"a": )", "parse error"},
      {R"({"clips": {"a": {"parts": [{"wave": "buzz", "from": 440, "duration": 0.1}]}}})",
       "clip \"a\": part 1: \"wave\" must be"},
      {R"({"clips": {"a": {"parts": [{"from": 440}]}}})", "part 1: missing \"duration\""},
      {R"({"clips": {"a": {"parts": [{"from": 5, "duration": 0.1}]}}})",
       "part 1: pitch must lie within"},
      {R"({"clips": {"a": {"parts": [{"from": 440, "duration": 0.1, "pitch": 2}]}}})",
       "unknown field \"pitch\""},
      {R"({"clips": {"a": {"parts": []}}})", "clip \"a\": has no parts"},
      {R"({"sampleRate": 100, "clips": {}})", "\"sampleRate\" must be"},
      {R"({"clips": {"ok": {"parts": [{"from": 440, "duration": 0.1}]},
                     "z": {"volume": 3, "parts": [{"from": 440, "duration": 0.1}]}}})",
       "clip \"z\": volume must lie within 0 and 1"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.says);
    AudioBank bank;
    std::string error = bank.LoadText(k.text, "clips.json");
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // message begins with the file's name.
    EXPECT_EQ(error.rfind("clips.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(k.says), std::string::npos) << error;
    EXPECT_TRUE(bank.Names().empty()) << "a bad file adds no clip";
  }
  AudioBank bank;
  EXPECT_NE(bank.LoadFile("/nonexistent/clips.json").find("cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace vt::test
