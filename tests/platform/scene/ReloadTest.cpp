/*
 * Checks that a scene loaded from a description gets its own copies, and that a reload builds them
 * anew. The fixture describes two objects, one holding a reference to the other, and loads them
 * before each test. A reload asked for during a tick waits until the frame has run to its end;
 * then the old objects go and fresh ones take their place. The tests watch the old ones through
 * Ref, which turns false once its target is gone.
 */
#include "platform/scene/SceneFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace roomfall {
namespace {

// Asks for a reload from its frame tick when told to, and remembers what happened to it.
class Reloader : public Behaviour {
public:
    // Partner is the one field described; the load test expects a clone's Partner to point at the
    // scene's own "Other", not the description's.
    static void Describe(TypeBuilder& type) { type.Field("Partner", &Reloader::Partner); }

    Ref<GameObject> Partner;
    // Set on the live component only. The description keeps false, so a reloaded component does
    // not ask for another reload.
    bool ReloadInNextTick = false;
    bool Created = false;
    bool Started = false;
    int LateTicks = 0;

protected:
    void OnCreate() override { Created = true; }
    void OnStart() override { Started = true; }
    void OnTick() override {
        if (ReloadInNextTick) {
            GetScene().RequestReload();
        }
    }
    void OnLateTick() override { ++LateTicks; }
};

// The description: "Level" with a reloader whose partner is "Other".
class ReloadTest : public SceneFixture {
protected:
    ReloadTest() {
        Registry().Register<Reloader>("Reloader");
        auto level = std::make_unique<GameObject>("Level");
        auto other = std::make_unique<GameObject>("Other");
        // Done before the moves below, which leave both pointers null. The objects themselves keep
        // their addresses.
        level->AddComponent<Reloader>().Partner = *other;
        _description.Roots.push_back(std::move(level));
        _description.Roots.push_back(std::move(other));
        GetScene().Load(_description);
    }

    // Looks the component up afresh on each call, because a reload replaces it. A reference kept
    // from before a reload must not be used after it.
    Reloader& CurrentReloader() { return *GetScene().Find("Level")->GetComponent<Reloader>(); }
    const SceneDescription& Description() const { return _description; }

private:
    SceneDescription _description;
};

TEST_F(ReloadTest, LoadingClonesTheDescription) {
    Reloader& reloader = CurrentReloader();

    EXPECT_EQ(GetScene().LoadCount(), 1u);
    EXPECT_EQ(GetScene().ObjectCount(), 2u);
    EXPECT_TRUE(reloader.Created);
    EXPECT_EQ(reloader.Partner.Get(), GetScene().Find("Other"));
    EXPECT_NE(reloader.Partner.Get(), Description().Roots[1].get());
    // The described component is a pattern only: its OnCreate has not run.
    EXPECT_FALSE(Description().Roots[0]->GetComponent<Reloader>()->Created);
}

TEST_F(ReloadTest, ARequestedReloadRebuildsTheSceneAtTheEndOfTheFrame) {
    // Lets the old reloader start and count its first late tick, so the frame with the reload
    // brings it to 2.
    StepFrames(1);
    Reloader& old = CurrentReloader();
    Ref<Reloader> oldReloader(old);
    Ref<GameObject> oldOther(GetScene().Find("Other"));
    old.ReloadInNextTick = true;
    int lateTicksAtRender = 0;
    // Gives -1 if the old reloader is already gone at render time, which tells an early reload
    // from a late one.
    GetScene().SetRenderHook([&] { lateTicksAtRender = oldReloader ? oldReloader->LateTicks : -1; });

    GetScene().Step(FrameDelta);

    EXPECT_EQ(lateTicksAtRender, 2) << "the old scene runs to the end of the frame";
    EXPECT_FALSE(oldReloader);
    EXPECT_FALSE(oldOther);
    EXPECT_EQ(GetScene().LoadCount(), 2u);
    EXPECT_EQ(GetScene().ObjectCount(), 2u);
    Reloader& fresh = CurrentReloader();
    EXPECT_TRUE(fresh.Created);
    // The new objects are created within the reloading frame but start in the next one, which also
    // gives them their first late tick.
    EXPECT_FALSE(fresh.Started);
    EXPECT_FALSE(fresh.ReloadInNextTick);
    EXPECT_EQ(fresh.Partner.Get(), GetScene().Find("Other"));

    StepFrames(1);
    EXPECT_TRUE(fresh.Started);
    EXPECT_EQ(fresh.LateTicks, 1);
    EXPECT_EQ(GetScene().LoadCount(), 2u);
}

TEST_F(ReloadTest, AReloadDropsTheOldScenesRoutinesTimedCallsAndCreatedObjects) {
    GetScene().CreateObject("Extra");
    // Half a second is 20 frames of 1/40 s. The test steps 41 in all, so a delayed destroy that
    // outlived the reload would have struck the new "Other".
    GetScene().Destroy(*GetScene().Find("Other"), 0.5f);
    Reloader& old = CurrentReloader();
    old.ReloadInNextTick = true;

    StepFrames(1);
    EXPECT_EQ(GetScene().Find("Extra"), nullptr);
    StepFrames(40);

    EXPECT_NE(GetScene().Find("Other"), nullptr) << "the old delayed destroy went with the old scene";
    EXPECT_EQ(GetScene().ObjectCount(), 2u);
    EXPECT_EQ(GetScene().Routines().WaitingCount(), 0u);
}

} // namespace
} // namespace roomfall
