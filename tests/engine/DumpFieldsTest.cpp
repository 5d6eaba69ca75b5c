// The state dump's field lists: each member under its own name, each type in its JSON form.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/DumpFields.h"
#include "engine/physics/Physics.h"

namespace vt::test {
namespace {

// Holds one member of each kind the field dump has to write, so a single Describe call covers
// every conversion. The test fills the references and one of the two hits, leaves the others
// empty, and compares the whole JSON object with the expected text. A new kind of field needs a
// member here, an entry in the macro's list and a key in that text.
class Fielded : public BehaviourOf<Fielded> {
 public:
  bool isdead = true;
  int perfectcount = 2;
  float speed = 5.5f;
  std::string rewardName = "coins";
  Vec3 startpoint{1, 2, 3};
  Vec2 point{4, 5};
  Color trailCol{0.5f, 0.25f, 1, 1};
  ObjectRef topbird, nobody;
  Ref<Fielded> self;
  std::optional<RaycastHit> downhit, uphit;
  std::vector<int> complexityLevel1{8, 15};
  std::vector<ObjectRef> lands;

  void Describe(nlohmann::json& out) const override {
    // The names of the listed members become the keys, so renaming a member changes the dump. The
    // trailing underscore is dropped: paused_ is written as "paused".
    VANTREL_FIELDS(out, isdead, perfectcount, speed, rewardName, startpoint, point, trailCol,
                   topbird, nobody, self, downhit, uphit, complexityLevel1, lands, paused_);
  }

 private:
  bool paused_ = false;
};

TEST_F(EngineTest, DumpFieldsWritesEachMemberUnderItsOwnNameInItsJsonForm) {
  Load([](Scene& s) {
    GameObject& bird = s.CreateObject("Bird");
    GameObject& o = s.CreateObject("Holder");
    auto& f = o.AddComponent<Fielded>();
    f.topbird = &bird;
    f.self = &f;
    f.lands = {&bird, ObjectRef(), &o};
    // Both pointers of the hit may be null, since only its point and distance are written. The
    // empty uphit becomes null, whereas an empty object handle becomes an empty string.
    f.downhit = RaycastHit{nullptr, nullptr, {1.5f, -2}, {0, 1}, 0.25f};
  });
  nlohmann::json out = nlohmann::json::object();
  engine.Find("Holder")->GetComponent<Fielded>()->Describe(out);
  // The comparison covers the whole object, so an extra key fails as well as a missing one, while
  // key order is ignored. The fractions used, such as 5.5 and 0.25, are exact in binary, so the
  // floats can be compared without a tolerance.
  const nlohmann::json expected = nlohmann::json::parse(R"({
    "isdead": true, "perfectcount": 2, "speed": 5.5, "rewardName": "coins",
    "startpoint": [1.0, 2.0, 3.0], "point": [4.0, 5.0], "trailCol": [0.5, 0.25, 1.0, 1.0],
    "topbird": "Bird", "nobody": "", "self": "Holder",
    "downhit": {"point": [1.5, -2.0], "distance": 0.25}, "uphit": null,
    "complexityLevel1": [8, 15], "lands": ["Bird", "", "Holder"], "paused": false})");
  EXPECT_EQ(out, expected) << out.dump();
}

}  // namespace
}  // namespace vt::test
