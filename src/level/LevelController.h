#pragma once

#include "platform/content/TemplateRef.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace roomfall {

class GameObject;
class LevelBar;
class PlayerController;
class RoomController;
class RoomData;
class RoomTunnel;
class RoomUnlockDoor;
class TextLabel;
class TypeBuilder;

// The level's chain of places: forks at the even places, rooms at the odd ones, a fork at each
// end. It works on private copies of the level's room kinds, whose ranks grow with the level and
// with every choice of a kind, draws the kinds that fork doors offer, counts the places entered,
// names the current one on the HUD, and keeps the built pieces few and the far ones hidden.

class LevelController : public Behaviour {
public:
    // Pieces farther than this from the player are hidden.
    static constexpr float ShowDistance = 100.0f;
    // The most rooms content may give a level before the one added every four levels.
    static constexpr int MaxRoomCount = 100;
    // Entering a room keeps this many built pieces: the tunnel, room and fork just entered.
    static constexpr std::size_t PiecesKept = 3;
    static constexpr float PieceDestroyDelay = 0.1f;
    // The children, by name, where the next piece docks: a tunnel's room, a room's fork.
    static constexpr const char* RoomAnchorName = "RoomAnchor";
    static constexpr const char* ForkAnchorName = "ForkAnchor";
    // A new tunnel starts this far above its dock and comes down a share of the way on every
    // physics tick, turning as it comes, then closes in faster until it docks.
    static constexpr float TunnelRise = 15.0f;
    static constexpr float DescentShare = 0.02f;
    static constexpr float DescentTurnDegrees = 1.0f;
    static constexpr float DescentEndDistance = 0.4f;
    static constexpr float ApproachShare = 0.2f;
    static constexpr float DockDistance = 0.1f;

    // A room the level has built: its kind's title and the rank it was built with.
    struct BuiltRoom {
        std::string Title;
        int Rank = 0;
    };

    static void Describe(TypeBuilder& type);

    // How many places have been entered: odd while the player stands in a fork, even in a room.
    int RoomCurrent() const { return _roomCurrent; }
    // The number of places of the level once it has started; before, the rooms of level 1.
    int RoomCount() const { return _roomCountDefault; }
    // The level's room kinds as authored.
    const std::vector<const RoomData*>& AuthoredRooms() const { return _roomData; }
    const TemplateRef& TunnelPrefab() const { return _tunnelPrefab; }
    // The room built last.
    RoomController* ActiveRoom() const;
    // The HUD row of the level's chain.
    const LevelBar& Bar() const;
    // The place's name as the HUD shows it, e.g. "Level 1: Fork".
    const std::string& LevelNameText() const;
    // Every room built in this level, oldest first, including those already cleared away.
    const std::vector<BuiltRoom>& BuiltRooms() const { return _builtRooms; }
    // The built pieces, oldest first: the fork a room was chosen from, when it stood alone, then
    // the tunnel, its room and the room's fork, in that order.
    const std::vector<Ref<GameObject>>& ObjectsToDelete() const { return _objectsToDelete; }

    // A kind drawn by weight among those that may come at the current place, leaving out the
    // kinds in `shown` (alike in title and rank): the odds of drawing until the kind differs from
    // them, without the redraws. Never nullptr while the level has a kind not shown.
    RoomData* GetRandomRoom(std::span<RoomData* const> shown = {});
    // The kind the draw picks for `roll`, a number between 0 and DrawTotal(shown). A roll that
    // passes every weight (it lands on the total) takes the last candidate, and a place with no
    // candidate the first kind of the list, so a fork always fills its doors; nullptr only when
    // every kind that may come is in `shown`.
    RoomData* PickRoom(float roll, std::span<RoomData* const> shown = {});
    // The sum of the weights of the kinds not in `shown` that may come at the current place.
    float DrawTotal(std::span<RoomData* const> shown = {}) const;
    // The first kind titled exactly `name`, or nullptr.
    RoomData* GetRoom(std::string_view name);

    // Raises the kind's rank by one and lowers a new tunnel onto `placePoint` (the chosen fork
    // door's grandparent), carrying a room of the kind and, at the room's far end, the next fork.
    // The fork built with the level's last room is its finish. Room and fork stay hidden until
    // the tunnel has docked; then the fork the player stands in joins the built pieces, the
    // chosen `door` (if any) opens and shows that a room has docked, the room is told its kind,
    // both are shown, and the three pieces stand on their own in the scene, handed to the level.
    // The steps up to the start of the descent run within this call.
    void CreateRoom(RoomData& roomData, GameObject& placePoint, RoomUnlockDoor* door);

    // The player enters the room built last, and its tunnel closes behind the player.
    void ActivateRoom();
    // The current room's task is over: its block turns complete.
    void CompleteRoom();
    // The player enters the next fork.
    void ActivateFork();
    // Shows the built pieces near the player and hides the far ones.
    void HideObjects();
    // Destroys every built piece but the newest three.
    void ClearObjects();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnTick() override { HideObjects(); }

private:
    Routine CreateRoomE(RoomData& roomData, Ref<GameObject> placePoint, Ref<RoomUnlockDoor> door);
    // The tunnel has come down at `dock`: the chosen door opens, the room starts as the active one
    // and the pieces, shown again, join the level's navigation and its pieces to clear away.
    void DockRoom(const RoomData& roomData, GameObject& tunnel, GameObject& room, GameObject& fork,
                  glm::vec3 dock, RoomUnlockDoor* door);
    // The level number in saved progress; a store that has not counted a level yet plays level 1.
    int Level() const;
    void NameCurrentPlace(std::string_view place);
    // The kinds that may come at the current place, heaviest first, equal weights in list order.
    std::vector<RoomData*> Candidates(std::span<RoomData* const> shown) const;
    // Whether the kind may come at the current place and is unlike every kind in `shown`.
    bool MayCome(const RoomData& room, std::span<RoomData* const> shown) const;

    int _roomCountDefault = 5;
    Ref<LevelBar> _bar;
    Ref<TextLabel> _levelName;
    TemplateRef _tunnelPrefab;
    TemplateRef _roomForkPrefab;
    std::vector<const RoomData*> _roomData;
    // The level's own copies of `_roomData`, in the same order; the authored records never change.
    std::vector<std::unique_ptr<RoomData>> _rooms;
    int _roomCurrent = 0;
    Ref<PlayerController> _playerController;
    Ref<RoomController> _activeRoom;
    Ref<RoomTunnel> _activeTunnel;
    std::vector<Ref<GameObject>> _objectsToDelete;
    std::vector<BuiltRoom> _builtRooms;
};

} // namespace roomfall
