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

TEST_F(ObjectRingTest, NextIdleGrowsOnlyWhileEveryObjectIsInUseAndDropsAGoneOne) {
    // Three in use at once make three; putting the oldest away lets the next use take it.
    EXPECT_EQ(Use(), "made0");
    EXPECT_EQ(Use(), "made1");
    EXPECT_EQ(Use(), "made2");
    GetScene().Find("made0")->SetActive(false);
    EXPECT_EQ(Use(), "made0");
    // All three are busy: a new one goes in the turn.
    EXPECT_EQ(Use(), "made3");
    GetScene().Find("made1")->SetActive(false);
    EXPECT_EQ(Use(), "made1");
    EXPECT_EQ(_ring.Size(), 4u);

    // One destroyed by someone else is dropped, and a new one made when the rest are busy.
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

TEST_F(ObjectRingTest, NextIdlePassesABusyObjectToReachAnIdleOne) {
    // One long use at the head of the ring and a stream of short ones behind it: the short ones
    // share one object instead of each making its own.
    EXPECT_EQ(Use(), "made0");
    for (int shot = 0; shot < 20; ++shot) {
        EXPECT_EQ(Use(), "made1");
        GetScene().Find("made1")->SetActive(false);
    }
    EXPECT_EQ(_ring.Size(), 2u);
}

} // namespace
} // namespace roomfall
