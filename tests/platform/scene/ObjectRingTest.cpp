#include "platform/scene/ObjectRing.h"

#include "platform/scene/SceneFixture.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

using ::testing::ElementsAre;

class ObjectRingTest : public SceneFixture {
protected:
    GameObject& Make(const std::string& name) {
        GameObject& made = GetScene().CreateObject(name);
        made.SetActive(false);
        ++_made;
        return made;
    }
    // Takes from the ring as a shot would: the idle object in turn, switched on while in use.
    std::string Use() {
        GameObject& taken =
            _ring.NextIdle([&]() -> GameObject& { return Make("made" + std::to_string(_made)); });
        taken.SetActive(true);
        return taken.Name();
    }

    ObjectRing<GameObject> _ring;
    int _made = 0;
};

TEST_F(ObjectRingTest, NextHandsOutInTurnWhetherOrNotInUse) {
    EXPECT_EQ(_ring.Next(), nullptr);
    for (const char* name : {"a", "b", "c"}) {
        _ring.Add(Make(name));
    }
    std::vector<std::string> taken;
    for (int turn = 0; turn < 5; ++turn) {
        GameObject* next = _ring.Next();
        next->SetActive(true);
        taken.push_back(next->Name());
    }
    EXPECT_THAT(taken, ElementsAre("a", "b", "c", "a", "b"));
    EXPECT_EQ(_ring.Position(), 2u);
}

TEST_F(ObjectRingTest, NextIdleGrowsOnlyWhileEveryObjectIsInUseAndReplacesAGoneOne) {
    // Three in use at once make three; putting the oldest away lets the next use take it.
    EXPECT_EQ(Use(), "made0");
    EXPECT_EQ(Use(), "made1");
    EXPECT_EQ(Use(), "made2");
    GetScene().Find("made0")->SetActive(false);
    EXPECT_EQ(Use(), "made0");
    // The oldest in use is still busy: a new one goes in before it, and the busy one is next.
    EXPECT_EQ(Use(), "made3");
    GetScene().Find("made1")->SetActive(false);
    EXPECT_EQ(Use(), "made1");
    EXPECT_EQ(_ring.Size(), 4u);

    // One destroyed by someone else is replaced in its turn.
    GameObject* made2 = GetScene().Find("made2");
    GetScene().Destroy(*made2);
    StepFrames(1);
    EXPECT_EQ(Use(), "made4");
    EXPECT_EQ(_ring.Size(), 4u);

    _ring.DestroyAll(GetScene());
    StepFrames(1);
    EXPECT_EQ(_ring.Size(), 0u);
    EXPECT_EQ(GetScene().Find("made0"), nullptr);
    EXPECT_EQ(GetScene().Find("made4"), nullptr);
}

} // namespace
} // namespace roomfall
