/*
 * Checks what a tunnel does with its audio sources when it docks: Connect stops the first and
 * starts the second from the beginning, if they exist. AddTunnel builds the object and steps one
 * frame so that the first source is already sounding. The audio backend logs each start in order,
 * which lets the tests tell a restarted sound from one that merely went on playing.
 */
#include "level/RoomTunnel.h"

#include "platform/audio/AudioSceneFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace roomfall {
namespace {

// A tunnel object with its sources, set up before it joins the scene as content would.
class RoomTunnelTest : public AudioSceneFixture {
protected:
    // The pointers don't own anything; the components belong to the tunnel's object in the scene.
    struct Tunnel {
        RoomTunnel* Behaviour;
        std::vector<AudioSource*> Sources;
    };

    // One source per clip, the first playing on start as the descent's sound does.
    Tunnel AddTunnel(const std::vector<std::string>& clips) {
        Tunnel tunnel{nullptr, {}};
        GameObject& object = GetScene().CreateObject("Tunnel");
        for (std::size_t index = 0; index < clips.size(); ++index) {
            auto source = std::make_unique<AudioSource>();
            source->SetClip(clips[index]);
            source->SetPlayOnStart(index == 0);
            source->SetLoop(index == 0);
            // The plain pointer is taken before the move below, which leaves source empty.
            tunnel.Sources.push_back(source.get());
            object.AttachComponent(std::move(source));
        }
        tunnel.Behaviour = &object.AddComponent<RoomTunnel>();
        StepFrames(1);
        return tunnel;
    }
};

TEST_F(RoomTunnelTest, DockingStopsTheDescentSoundAndStartsTheSecondFromItsBeginning) {
    Tunnel tunnel = AddTunnel({"door_open", "shot_blaster"});
    // Already playing before the dock, so Connect has to cut this voice off and begin a new one.
    tunnel.Sources[1]->Play();
    StepFrames(2);
    ASSERT_TRUE(tunnel.Sources[0]->IsPlaying());

    tunnel.Behaviour->Connect();

    EXPECT_FALSE(tunnel.Sources[0]->IsPlaying());
    EXPECT_TRUE(tunnel.Sources[1]->IsPlaying());
    // The starts are the descent sound at index 0, the Play call above at 1 and the restart by
    // Connect at 2. The voice of start 1 must be silent by now.
    ASSERT_EQ(Backend().Starts().size(), 3u);
    EXPECT_EQ(Backend().Starts()[2].Clip, "shot_blaster");
    EXPECT_FALSE(Backend().IsPlaying(Backend().Starts()[1].Voice));
}

TEST_F(RoomTunnelTest, ATunnelWithOneSourceOnlyStopsItAndOneWithNoneDoesNothing) {
    Tunnel one = AddTunnel({"door_open"});
    Tunnel none = AddTunnel({});

    one.Behaviour->Connect();
    none.Behaviour->Connect();

    EXPECT_FALSE(one.Sources[0]->IsPlaying());
    // The single start is the first tunnel's own play on start, so neither Connect call began a
    // sound.
    EXPECT_EQ(Backend().Starts().size(), 1u);
}

} // namespace
} // namespace roomfall
