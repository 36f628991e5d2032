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

class EnableTest : public SceneFixture {};

TEST_F(EnableTest, FollowsCreationActivationEnablingAndDestruction) {
    GameObject& parent = GetScene().CreateObject("Parent");
    GameObject& child = GetScene().CreateObject("Child", &parent);
    EnableProbe& probe = child.AddComponent<EnableProbe>(&Log());

    parent.SetActive(false);
    parent.SetActive(true);
    probe.SetEnabled(false);
    probe.SetEnabled(false);
    child.SetActive(false);
    probe.SetEnabled(true);
    child.SetActive(true);
    GetScene().Destroy(parent);
    StepFrames(1);

    EXPECT_THAT(Log(), ElementsAre("create Child", "enable Child", "disable Child", "enable Child", "disable Child",
                                   "enable Child", "disable Child", "destroy Child"));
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
    object.AddComponent<EnableProbe>(&Log()).SetEnabled(false);

    object.SetActive(true);
    GetScene().Destroy(object);
    StepFrames(1);

    EXPECT_THAT(Log(), ElementsAre("create Off", "destroy Off"));
}

} // namespace
} // namespace roomfall
