/*
 * Records the order of create, enable, disable and destroy calls and compares it with an expected
 * list. The probes of a test write to one shared log, so calls on different objects appear in the
 * order they ran. The tests flip object flags with SetActive and component flags with SetEnabled;
 * a component is enabled while its own flag is on and its object is active in the hierarchy. A
 * destruction shows in the log after the next stepped frame, not at the call to Destroy.
 */
#include "platform/scene/SceneFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

using ::testing::ElementsAre;

// Logs creation, enabling, disabling and destruction with the name of its object.
class EnableProbe : public Component {
public:
    explicit EnableProbe(std::vector<std::string>* log) : _log(log) {}

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const std::string& what) { _log->push_back(what + " " + Owner().Name()); }

    std::vector<std::string>* _log;
};

// Switches another object on when it is enabled and off when it is disabled, from inside the
// activation that called it.
class Switcher : public Component {
public:
    explicit Switcher(GameObject& other) : _other(other) {}

protected:
    void OnEnable() override { _other.SetActive(true); }
    void OnDisable() override { _other.SetActive(false); }

private:
    GameObject& _other;
};

class EnableTest : public SceneFixture {};

// Components added under a switched-off object log nothing, so the log starts when parent is
// switched on. Switcher was added before First's probe, so its nested activation of OtherChild
// completes first, and the outer walk must then still reach First and Second.
TEST_F(EnableTest, HandlersSwitchingOtherObjectsDoNotLoseTheRestOfTheirActivation) {
    GameObject& parent = GetScene().CreateObject("Parent");
    GameObject& first = GetScene().CreateObject("First", &parent);
    GameObject& second = GetScene().CreateObject("Second", &parent);
    GameObject& other = GetScene().CreateObject("Other");
    GameObject& otherChild = GetScene().CreateObject("OtherChild", &other);
    other.SetActive(false);
    parent.SetActive(false);
    first.AddComponent<Switcher>(other);
    first.AddComponent<EnableProbe>(&Log());
    second.AddComponent<EnableProbe>(&Log());
    otherChild.AddComponent<EnableProbe>(&Log());

    parent.SetActive(true);
    parent.SetActive(false);

    EXPECT_THAT(Log(), ElementsAre("create OtherChild", "enable OtherChild", "create First", "enable First",
                                   "create Second", "enable Second", "disable OtherChild", "disable First",
                                   "disable Second"));
}

TEST_F(EnableTest, FollowsCreationActivationEnablingAndDestruction) {
    GameObject& parent = GetScene().CreateObject("Parent");
    GameObject& child = GetScene().CreateObject("Child", &parent);
    EnableProbe& probe = child.AddComponent<EnableProbe>(&Log());

    parent.SetActive(false);
    parent.SetActive(true);
    probe.SetEnabled(false);
    // A repeated SetEnabled(false) changes nothing and logs nothing. Switching the child off while
    // the probe is disabled is silent too, as is enabling the probe while the child is off; the
    // next enable comes with child.SetActive(true).
    probe.SetEnabled(false);
    child.SetActive(false);
    probe.SetEnabled(true);
    child.SetActive(true);
    GetScene().Destroy(parent);
    StepFrames(1);

    EXPECT_THAT(Log(), ElementsAre("create Child", "enable Child", "disable Child", "enable Child",
                                   "disable Child", "enable Child", "disable Child", "destroy Child"));
}

TEST_F(EnableTest, AComponentOnAnInactiveObjectIsEnabledOnlyWhenTheObjectIsActivated) {
    GameObject& object = GetScene().CreateObject("Sleeper");
    object.SetActive(false);
    object.AddComponent<EnableProbe>(&Log());
    EXPECT_TRUE(Log().empty());

    object.SetActive(true);

    EXPECT_THAT(Log(), ElementsAre("create Sleeper", "enable Sleeper"));
}

TEST_F(EnableTest, ADisabledComponentIsCreatedButNotEnabled) {
    GameObject& object = GetScene().CreateObject("Off");
    object.SetActive(false);
    // Creation follows the object's activation and enabling the component's own flag, so this
    // probe is created and destroyed with no enable or disable between.
    object.AddComponent<EnableProbe>(&Log()).SetEnabled(false);

    object.SetActive(true);
    GetScene().Destroy(object);
    StepFrames(1);

    EXPECT_THAT(Log(), ElementsAre("create Off", "destroy Off"));
}

} // namespace
} // namespace roomfall
