/*
 * Follows objects from creation to destruction and checks which handlers run, how often and in
 * which frame. Probes log each handler with their object's name, and the tests step frames between
 * calls to SetActive, SetEnabled and Destroy. Creation happens as soon as an object is first
 * active, starting waits for the next frame, and destruction waits for the end of a frame. The
 * last part lets destruction handlers destroy or add objects while they run.
 */
#include "platform/scene/CaseName.h"
#include "platform/scene/SceneFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Logs each entry point with the name of its object.
class Probe : public Behaviour {
public:
    // Lets a probe be added without a log, as MakeSleeper does for its template.
    Probe() = default;
    explicit Probe(std::vector<std::string>* log) : Log(log) {}

    // Not a registered field, so a probe made by Instantiate has to be given its log by hand
    // before its first handler runs.
    std::vector<std::string>* Log = nullptr;

protected:
    void OnCreate() override { Note("create"); }
    void OnStart() override { Note("start"); }
    void OnPhysicsTick() override { Note("physics"); }
    void OnTick() override { Note("tick"); }
    void OnLateTick() override { Note("late"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const std::string& what) { Log->push_back(what + " " + Owner().Name()); }
};

// Creates an object with a probe from inside its first frame tick.
class Spawner : public Behaviour {
public:
    std::vector<std::string>* Log = nullptr;

protected:
    void OnTick() override {
        if (!_spawned) {
            // Set before the object is made, so later ticks add no second one and the log holds
            // one "create Spawned".
            _spawned = true;
            GetScene().CreateObject("Spawned").AddComponent<Probe>(Log);
        }
    }

private:
    bool _spawned = false;
};

// Notes, on entering the scene, the size it was given and whether it had been created already.
class Preparer : public Component {
public:
    // Registers Size under the name "_size". Registration is what lets Instantiate hand the value
    // to the copy.
    static void Describe(TypeBuilder& type) { type.Field("_size", &Preparer::Size); }

    int Size = 0;
    // A list and not a single value, so that a second entry into the scene would show as a second
    // element.
    std::vector<int> SizesOnEntry;
    bool CreatedOnEntry = false;

protected:
    void OnEnterScene() override {
        SizesOnEntry.push_back(Size);
        CreatedOnEntry = _created;
    }
    // Notes the creation for OnEnterScene, which can then tell whether it ran before or after this
    // handler.
    void OnCreate() override { _created = true; }

private:
    bool _created = false;
};

class LifetimeTest : public SceneFixture {
protected:
    // Frames of exactly one physics tick each.
    static constexpr double TickDelta = 0.02;

    Probe& AddProbe(GameObject& object) { return object.AddComponent<Probe>(&Log()); }
    // The new object is active unless its parent is not, so adding the probe logs "create" at
    // once. Tests that look at later frames clear the log first.
    GameObject& ObjectWithProbe(std::string name, GameObject* parent = nullptr) {
        GameObject& object = GetScene().CreateObject(std::move(name), parent);
        AddProbe(object);
        return object;
    }
};

TEST_F(LifetimeTest, DestroyWaitsForTheEndOfTheFrame) {
    GameObject& doomed = ObjectWithProbe("Doomed");
    Ref<GameObject> ref(doomed);
    Ref<Probe> probe(doomed.GetComponent<Probe>());
    StepFrames(1);
    // The hook runs inside the frame that destroys the object, so it shows that references still
    // hold while the scene is rendered. It captures the local ref by reference and must not be
    // called after this test returns.
    GetScene().SetRenderHook([&] { Log().push_back(ref ? "render sees it" : "render misses it"); });
    Log().clear();

    GetScene().Destroy(doomed);
    GetScene().Step(FrameDelta);

    EXPECT_THAT(Log(), ElementsAre("physics Doomed", "tick Doomed", "late Doomed", "render sees it",
                                   "destroy Doomed"));
    EXPECT_FALSE(ref);
    // A reference to a component empties together with the one to its object.
    EXPECT_FALSE(probe);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(GetScene().ObjectCount(), 0u);
}

TEST_F(LifetimeTest, DestroyingTwiceInAFrameDestroysOnce) {
    GameObject& doomed = ObjectWithProbe("Doomed");
    GetScene().Destroy(doomed);
    // A later request with a delay must neither postpone the destruction nor cause another. Half a
    // second is 20 frames of 1/40 s, and the 40 frames stepped below go well past it.
    GetScene().Destroy(doomed, 0.5f);
    GetScene().Destroy(doomed);
    Log().clear();

    StepFrames(40);

    EXPECT_THAT(
        Log(), ElementsAre("start Doomed", "physics Doomed", "tick Doomed", "late Doomed", "destroy Doomed"));
}

// Frame is the number of steps after which the object is gone, counted from one.
struct DelayCase {
    std::string Name;
    float Delay;
    int Frame;
};

void PrintTo(const DelayCase& c, std::ostream* out) {
    *out << c.Name;
}

class DelayedDestroyTest : public LifetimeTest, public ::testing::WithParamInterface<DelayCase> {};

// A Ref turns false once its object is destroyed, so StepUntil can watch it without touching the
// object.
TEST_P(DelayedDestroyTest, DestroysOnceTheDelayHasPassed) {
    Ref<GameObject> doomed(GetScene().CreateObject("Doomed"));
    GetScene().Destroy(*doomed, GetParam().Delay);

    EXPECT_EQ(StepUntil([&] { return !doomed; }), GetParam().Frame);
}

// Frames last 0.025 s, so 0.5 s ends with frame 20 and 0.1 s with frame 4. A delay of 0.06 s lies
// between frame 2 (0.05 s) and frame 3 (0.075 s) and takes effect in frame 3. No delay means the
// end of the first frame.
INSTANTIATE_TEST_SUITE_P(Delays, DelayedDestroyTest,
                         ::testing::Values(DelayCase{"NoDelay", 0.0f, 1}, DelayCase{"HalfASecond", 0.5f, 20},
                                           DelayCase{"ATenthOfASecond", 0.1f, 4},
                                           DelayCase{"ThreeTenthsOfASecond", 0.3f, 12},
                                           DelayCase{"BetweenFrames", 0.06f, 3}),
                         CaseName{});

TEST_F(LifetimeTest, ADelayedDestroyWaitsInScaledTime) {
    Ref<GameObject> doomed(GetScene().CreateObject("Doomed"));
    GetScene().Destroy(*doomed, 0.25f);
    GetScene().GetTime().SetTimeScale(0.0f);
    // These frames add no scaled time, so the whole delay remains afterwards: 0.25 s at 0.025 s a
    // frame is ten frames.
    StepFrames(40);
    EXPECT_TRUE(doomed);

    GetScene().GetTime().SetTimeScale(1.0f);
    EXPECT_EQ(StepUntil([&] { return !doomed; }), 10);
}

TEST_F(LifetimeTest, ChildrenGoWithTheirParentBeforeIt) {
    GameObject& parent = ObjectWithProbe("Parent");
    GameObject& child = ObjectWithProbe("Child", &parent);
    GameObject& grandchild = ObjectWithProbe("Grandchild", &child);
    GameObject& sibling = ObjectWithProbe("Sibling");
    Ref<GameObject> childRef(child);
    Ref<GameObject> grandchildRef(grandchild);
    Ref<Probe> grandchildProbe(grandchild.GetComponent<Probe>());
    EXPECT_EQ(GetScene().ObjectCount(), 4u);
    Log().clear();

    GetScene().Destroy(parent);
    // The grandchild is doomed twice, by its own request and through its parent, but has to be
    // destroyed once and before its ancestors.
    GetScene().Destroy(grandchild);
    // Half a physics step, so the frame has no physics tick and the expected list no "physics"
    // lines.
    GetScene().Step(0.01);

    EXPECT_THAT(Log(), ElementsAre("start Parent", "start Child", "start Grandchild", "start Sibling",
                                   "tick Parent", "tick Child", "tick Grandchild", "tick Sibling",
                                   "late Parent", "late Child", "late Grandchild", "late Sibling",
                                   "destroy Grandchild", "destroy Child", "destroy Parent"));
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(grandchildRef);
    EXPECT_FALSE(grandchildProbe);
    EXPECT_EQ(GetScene().ObjectCount(), 1u);
    EXPECT_EQ(GetScene().Roots().size(), 1u);
    EXPECT_EQ(GetScene().Roots()[0].get(), &sibling);
}

TEST_F(LifetimeTest, DestroyingAChildLeavesTheParent) {
    GameObject& parent = GetScene().CreateObject("Parent");
    GetScene().CreateObject("First", &parent);
    GameObject& second = GetScene().CreateObject("Second", &parent);
    GetScene().CreateObject("Third", &parent);

    GetScene().Destroy(second);
    StepFrames(1);

    ASSERT_EQ(parent.ChildCount(), 2u);
    EXPECT_EQ(parent.Child(0).Name(), "First");
    EXPECT_EQ(parent.Child(1).Name(), "Third");
    // The remaining children close up in their old order, so Third moves from index 2 to 1.
    EXPECT_EQ(parent.Child(1).SiblingIndex(), 1u);
}

// The ways an object can enter the scene without being active: by its own flag, by its parent's,
// or as a copy of an inactive template.
enum class Inactivity { Own, Parent, InactiveTemplate };

struct InactiveCase {
    std::string Name;
    Inactivity How;
};

void PrintTo(const InactiveCase& c, std::ostream* out) {
    *out << c.Name;
}

class InactiveCreationTest : public LifetimeTest, public ::testing::WithParamInterface<InactiveCase> {
protected:
    InactiveCreationTest() { Registry().Register<Probe>("Probe"); }

    // An object named "Sleeper" with a probe that has not been active yet, and the object whose
    // own flag keeps it so.
    GameObject& MakeSleeper() {
        switch (GetParam().How) {
        case Inactivity::Own: {
            GameObject& sleeper = GetScene().CreateObject("Sleeper");
            sleeper.SetActive(false);
            AddProbe(sleeper);
            return sleeper;
        }
        case Inactivity::Parent: {
            // Returns the parent and not the sleeper, because the tests switch and destroy the
            // object whose own flag is off.
            GameObject& parent = GetScene().CreateObject("Parent");
            parent.SetActive(false);
            AddProbe(GetScene().CreateObject("Sleeper", &parent));
            return parent;
        }
        // Leaves the switch for the code below it, which builds this case.
        case Inactivity::InactiveTemplate:
            break;
        }
        GameObject source("Sleeper");
        source.SetActive(false);
        source.AddComponent<Probe>();
        GameObject& sleeper = GetScene().Instantiate(source);
        // The copy is still inactive, so none of its handlers has needed the log yet.
        sleeper.GetComponent<Probe>()->Log = &Log();
        return sleeper;
    }
};

TEST_P(InactiveCreationTest, CreatesAtFirstActivationOnly) {
    GameObject& switchObject = MakeSleeper();
    StepFrames(2, TickDelta);
    EXPECT_THAT(Log(), IsEmpty());

    switchObject.SetActive(true);
    // Creation is logged before any frame is stepped, while "start" appears with the next frame.
    EXPECT_THAT(Log(), ElementsAre("create Sleeper"));
    StepFrames(1, TickDelta);
    // Switching off and on again between frames repeats neither the creation nor the start. The
    // object still gets its ticks in the frame that destroys it.
    switchObject.SetActive(false);
    switchObject.SetActive(true);
    GetScene().Destroy(switchObject);
    StepFrames(1, TickDelta);

    EXPECT_THAT(Log(), ElementsAre("create Sleeper", "start Sleeper", "physics Sleeper", "tick Sleeper",
                                   "late Sleeper", "physics Sleeper", "tick Sleeper", "late Sleeper",
                                   "destroy Sleeper"));
}

TEST_P(InactiveCreationTest, AnObjectThatWasNeverActiveIsDestroyedWithoutDestructionCalls) {
    GameObject& switchObject = MakeSleeper();
    GetScene().Destroy(switchObject);

    StepFrames(1);

    // OnDestroy pairs with OnCreate: a component that was never created gets no destruction call,
    // though its object leaves the scene as usual.
    EXPECT_THAT(Log(), IsEmpty());
    EXPECT_EQ(GetScene().ObjectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Inactive, InactiveCreationTest,
                         ::testing::Values(InactiveCase{"OwnFlag", Inactivity::Own},
                                           InactiveCase{"ParentFlag", Inactivity::Parent},
                                           InactiveCase{"InactiveTemplate", Inactivity::InactiveTemplate}),
                         CaseName{});

// A pooled copy prepares itself when it is made, not at its first activation in play.
TEST_F(LifetimeTest, ASwitchedOffCopyEntersTheSceneOnceWithItsFieldsBeforeItsCreation) {
    Registry().Register<Preparer>("Preparer");
    GameObject source("Pooled");
    source.SetActive(false);
    source.AddComponent<Preparer>().Size = 5;

    GameObject& copy = GetScene().Instantiate(source);
    const Preparer& preparer = *copy.GetComponent<Preparer>();
    // Instantiate brings the copy into the scene even though it is inactive. The value 5 shows
    // that the fields are filled in before OnEnterScene runs.
    EXPECT_THAT(preparer.SizesOnEntry, ElementsAre(5));
    EXPECT_FALSE(preparer.CreatedOnEntry);

    copy.SetActive(true);
    StepFrames(1, TickDelta);
    copy.SetActive(false);
    copy.SetActive(true);
    // Neither the first activation nor switching off and on again counts as another entry.
    EXPECT_THAT(preparer.SizesOnEntry, ElementsAre(5));
}

TEST_F(LifetimeTest, AComponentAddedToALiveObjectIsCreatedAtOnceAndStartsInTheNextFrame) {
    GameObject& object = GetScene().CreateObject("Live");
    StepFrames(1);

    AddProbe(object);
    // The object is already active, so creation does not wait for a frame.
    EXPECT_THAT(Log(), ElementsAre("create Live"));
    StepFrames(1);

    EXPECT_THAT(Log(), ElementsAre("create Live", "start Live", "physics Live", "tick Live", "late Live"));
}

TEST_F(LifetimeTest, AnObjectCreatedInAFrameTickStartsBeforeTheNextFramesPhysicsTicks) {
    auto& spawner = GetScene().CreateObject("Spawner").AddComponent<Spawner>();
    spawner.Log = &Log();
    StepFrames(1);
    // The new object gets no late tick in the frame that created it, since it has not started yet.
    EXPECT_THAT(Log(), ElementsAre("create Spawned"));

    StepFrames(1);

    EXPECT_THAT(Log(), ElementsAre("create Spawned", "start Spawned", "physics Spawned", "tick Spawned",
                                   "late Spawned"));
}

TEST_F(LifetimeTest, ADisabledBehaviourStartsWhenFirstEnabledAndGetsNoTicksWhileDisabled) {
    GameObject& object = GetScene().CreateObject("Switched");
    Probe& probe = AddProbe(object);
    // Disabled before the first frame, so the probe has been created but not started. The start is
    // held back until it is enabled, however many frames pass.
    probe.SetEnabled(false);
    StepFrames(3, TickDelta);
    EXPECT_THAT(Log(), ElementsAre("create Switched"));

    probe.SetEnabled(true);
    StepFrames(1, TickDelta);
    probe.SetEnabled(false);
    StepFrames(3, TickDelta);
    // Enabling it again resumes the ticks without a second "start".
    probe.SetEnabled(true);
    StepFrames(1, TickDelta);

    EXPECT_THAT(Log(), ElementsAre("create Switched", "start Switched", "physics Switched", "tick Switched",
                                   "late Switched", "physics Switched", "tick Switched", "late Switched"));
}

TEST_F(LifetimeTest, AnInactiveObjectGetsNoTicks) {
    GameObject& object = ObjectWithProbe("Sleeper");
    StepFrames(1);
    object.SetActive(false);
    Log().clear();

    StepFrames(3);

    EXPECT_THAT(Log(), IsEmpty());
}

TEST_F(LifetimeTest, ADestructionHandlerCanDestroyMoreObjectsInTheSameFrame) {
    // Destroyed by the first one's handler.
    class Chain : public Behaviour {
    public:
        Ref<GameObject> Next;

    protected:
        void OnDestroy() override {
            // Next can be empty, or its object may already be gone, and a Ref is false in both
            // cases.
            if (Next) {
                GetScene().Destroy(*Next);
            }
        }
    };
    GameObject& first = GetScene().CreateObject("First");
    Ref<GameObject> second(GetScene().CreateObject("Second"));
    first.AddComponent<Chain>().Next = second;

    GetScene().Destroy(first);
    // One frame has to be enough: the request made inside the handler joins the destruction
    // already under way and does not wait for the next frame.
    StepFrames(1);

    EXPECT_FALSE(second);
}

} // namespace
} // namespace roomfall

namespace roomfall {
namespace {

// As it goes, leaves a child and another component on its own object; those leave nothing.
class Mourner : public Component {
public:
    // The default of false ends the chain: the mourners added by the handler add nothing when they
    // are destroyed in turn.
    explicit Mourner(bool leavesSomething = false) : _leavesSomething(leavesSomething) {}

protected:
    void OnDestroy() override {
        if (_leavesSomething) {
            // Runs while the owner is being destroyed, so both the new child and the new component
            // arrive after its destruction has begun.
            Owner().AddChild("Wreath").AddComponent<Mourner>();
            Owner().AddComponent<Mourner>();
        }
    }

private:
    bool _leavesSomething;
};

TEST_F(SceneFixture, WhatADestructionHandlerAddsToTheDyingObjectGoesWithIt) {
    GameObject& object = GetScene().CreateObject("Mourned");
    object.AddComponent<Mourner>(true);
    const std::size_t before = GetScene().ObjectCount();

    GetScene().Destroy(object);
    StepFrames(1);

    // Down by exactly one, so the wreath added during the destruction has gone too. The search
    // below makes sure that no added component is left either.
    EXPECT_EQ(GetScene().ObjectCount(), before - 1);
    EXPECT_TRUE(GetScene().FindObjectsOfType<Mourner>(true).empty());
}

} // namespace
} // namespace roomfall
