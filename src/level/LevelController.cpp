/*
 * Builds the level's chain of forks and rooms piece by piece and tracks where the player is in it.
 * A kind is drawn by weight, CreateRoom builds its tunnel, room and next fork and flies them in
 * over several physics ticks, and DockRoom fixes them in place and opens the door. ActivateRoom
 * and ActivateFork then each advance _roomCurrent by one, which decides the bar's block, the kinds
 * that may come and which fork is last. CompleteRoom belongs between the two, while the count is
 * one past the room. Docked pieces wait in _objectsToDelete, oldest first, until ClearObjects
 * removes them.
 */
#include "level/LevelController.h"

#include "level/LevelBar.h"
#include "level/RoomController.h"
#include "level/RoomFork.h"
#include "level/RoomTunnel.h"
#include "level/RoomUnlockDoor.h"
#include "platform/navigation/NavigationSurface.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/TextLabel.h"
#include "player/PlayerController.h"
#include "vocabulary/RoomData.h"
#include "vocabulary/SavedProgress.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

namespace roomfall {

namespace {

// Adds the floors of a piece that has taken its place to the scene's navigation.
void JoinNavigation(GameObject& piece) {
    if (auto* surface = piece.GetComponent<NavigationSurface>()) {
        surface->Build();
    }
}

// Puts a freshly built piece on its anchor: the anchor's place and turn exactly.
void PlaceAtAnchor(GameObject& piece) {
    // Local values are relative to the parent, so the piece must already be a child of its anchor.
    piece.GetTransform().SetLocalPosition(glm::vec3(0.0f));
    piece.GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

} // namespace

void LevelController::Describe(TypeBuilder& type) {
    type.Field("_roomCountDefault", &LevelController::_roomCountDefault)
        .Within(1, MaxRoomCount)
        .Field("_bar", &LevelController::_bar)
        .Required()
        .Field("_levelName", &LevelController::_levelName)
        .Required()
        .Field("_tunnelPrefab", &LevelController::_tunnelPrefab)
        .Field("_roomForkPrefab", &LevelController::_roomForkPrefab)
        .Field("_roomData", &LevelController::_roomData);
}

void LevelController::OnCreate() {
    _playerController = GetScene().FindObjectOfType<PlayerController>(true);
    const int level = Level();
    _rooms.clear();
    for (const RoomData* authored : _roomData) {
        // The level works on its own copies, because CreateRoomE raises ranks during play and the
        // authored records must keep theirs. An authored rank of 2 becomes 4 at level 3.
        auto copy = std::make_unique<RoomData>(*authored);
        copy->Rank = authored->Rank + level - 1;
        // An authored rank of 0 at level 1 gives 0 and is lifted to 1.
        if (copy->Rank == 0) {
            copy->Rank = 1;
        }
        _rooms.push_back(std::move(copy));
    }
}

void LevelController::OnStart() {
    // One more room every four levels.
    const int rooms = _roomCountDefault + (Level() - 1) / 4;
    // From here on the field counts places, not rooms: each room has a fork before it, and one
    // fork ends the chain. A default of 5 at level 9 gives 5 + 8 / 4 = 7 rooms and so 15 places.
    _roomCountDefault = 2 * rooms + 1;
    _bar->SetRoomCount(_roomCountDefault);
    // The fork the scene starts with stands in its place from the start.
    for (RoomFork* fork : GetScene().FindObjectsOfType<RoomFork>()) {
        JoinNavigation(fork->Owner());
    }
    // Comes after SetRoomCount, since it colours a block that must already exist.
    ActivateFork();
}

int LevelController::Level() const {
    // The clamp keeps a stored level below 1 from lowering ranks or the room count.
    return std::clamp(GetScene().Services().Store.GetInt(TotalLevelKey), 1, HighestLevel);
}

void LevelController::NameCurrentPlace(std::string_view place) {
    _levelName->SetText("Level " + std::to_string(Level()) + ": " + std::string(place));
}

std::vector<RoomData*> LevelController::Candidates(std::span<RoomData* const> shown) const {
    std::vector<RoomData*> candidates;
    for (const auto& room : _rooms) {
        if (MayCome(*room, shown)) {
            candidates.push_back(room.get());
        }
    }
    // Heaviest first; the stable sort keeps equal weights in list order, so the same roll picks
    // the same kind.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const RoomData* a, const RoomData* b) { return a->SpawnChance > b->SpawnChance; });
    return candidates;
}

RoomController* LevelController::ActiveRoom() const {
    return _activeRoom.Get();
}

const LevelBar& LevelController::Bar() const {
    return *_bar;
}

const std::string& LevelController::LevelNameText() const {
    return _levelName->Text();
}

float LevelController::DrawTotal(std::span<RoomData* const> shown) const {
    float total = 0.0f;
    for (const auto& room : _rooms) {
        // Uses the same filter as Candidates, so the roll's range matches the weights PickRoom
        // walks through.
        if (MayCome(*room, shown)) {
            total += room->SpawnChance;
        }
    }
    return total;
}

bool LevelController::MayCome(const RoomData& room, std::span<RoomData* const> shown) const {
    const bool isShown = std::any_of(shown.begin(), shown.end(), [&](const RoomData* other) {
        // Title and rank must both match for a kind to count as shown; the same title at another
        // rank may still come.
        return other->Title == room.Title && other->Rank == room.Rank;
    });
    return room.RoomCountMin <= _roomCurrent && !isShown;
}

RoomData* LevelController::GetRandomRoom(std::span<RoomData* const> shown) {
    return PickRoom(GetScene().Services().Rng.Range(0.0f, DrawTotal(shown)), shown);
}

// Walks the weights, taking each one passed off the roll. With weights 5, 3 and 2, a roll of 6
// passes the first, leaves 1, and picks the second because 3 is greater than 1.
RoomData* LevelController::PickRoom(float roll, std::span<RoomData* const> shown) {
    const std::vector<RoomData*> candidates = Candidates(shown);
    if (candidates.empty()) {
        // With nothing shown yet, the first kind is offered even if its RoomCountMin is not
        // reached; otherwise the caller gets null and must handle it.
        return _rooms.empty() || !shown.empty() ? nullptr : _rooms.front().get();
    }
    for (RoomData* candidate : candidates) {
        if (candidate->SpawnChance > roll) {
            return candidate;
        }
        roll -= candidate->SpawnChance;
    }
    // Reached when the roll is not below the sum of the weights, which rounding can also cause.
    return candidates.back();
}

RoomData* LevelController::GetRoom(std::string_view name) {
    for (const auto& room : _rooms) {
        if (room->Title == name) {
            return room.get();
        }
    }
    return nullptr;
}

// Returns before the room is docked, as the routine waits between ticks. It keeps roomData by
// reference throughout, so the record must outlive it.
void LevelController::CreateRoom(RoomData& roomData, GameObject& placePoint, RoomUnlockDoor* door) {
    StartRoutine(CreateRoomE(roomData, Ref<GameObject>(placePoint), Ref<RoomUnlockDoor>(door)));
}

Routine LevelController::CreateRoomE(RoomData& roomData, Ref<GameObject> placePoint,
                                     Ref<RoomUnlockDoor> door) {
    // Content may leave a piece out; then no room is built, rather than one without its tunnel
    // or its next fork.
    if (!_tunnelPrefab || !_roomForkPrefab || !roomData.RoomPrefab) {
        co_return;
    }
    // Raised before the fork is built, so doors filled below are drawn against the new rank, and
    // Init later receives it as well.
    roomData.Rank += 1;
    Scene& scene = GetScene();
    GameObject& tunnel = scene.Instantiate(*_tunnelPrefab, placePoint.Get());
    PlaceAtAnchor(tunnel);
    GameObject& room = scene.Instantiate(*roomData.RoomPrefab, tunnel.FindChild(RoomAnchorName));
    PlaceAtAnchor(room);
    // The fork is built while the room is still live, so that it is created, and fills its doors,
    // now, at the place the player chose from; then both wait hidden for the tunnel to dock.
    GameObject& fork = scene.Instantiate(*_roomForkPrefab, room.FindChild(ForkAnchorName));
    // The new room takes place _roomCurrent and the new fork the one after. With 5 places and the
    // count at 3, the fork takes place 4, the last one.
    if (_roomCountDefault == _roomCurrent + 2) {
        if (auto* last = fork.GetComponent<RoomFork>()) {
            last->SetFinishRoom();
        }
    }
    PlaceAtAnchor(fork);
    fork.SetActive(false);
    room.SetActive(false);
    // The tunnel can be destroyed during a wait. This reference reveals that, and the routine then
    // ends before touching the tunnel, or the room and fork that hang below it.
    Ref<GameObject> tunnelRef(tunnel);
    Transform& tunnelPlace = tunnel.GetTransform();
    tunnelPlace.SetLocalPosition(tunnelPlace.LocalPosition() + glm::vec3(0.0f, TunnelRise, 0.0f));

    const glm::quat turn = glm::angleAxis(glm::radians(DescentTurnDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
    const auto distance = [&] {
        return glm::distance(tunnelPlace.Position(), placePoint->GetTransform().Position());
    };
    // Each tick covers a share of the distance left, so the tunnel slows as it nears. The loop
    // therefore ends at a set distance, and DockRoom supplies the exact place.
    while (distance() > DescentEndDistance) {
        const glm::vec3 position = tunnelPlace.Position();
        tunnelPlace.SetPosition(position + (placePoint->GetTransform().Position() - position) * DescentShare);
        tunnelPlace.SetLocalRotation(tunnelPlace.LocalRotation() * turn);
        co_await NextPhysicsTick{};
        if (!tunnelRef) {
            co_return;
        }
    }
    // The second stretch moves without turning and uses its own share; the turn left over from the
    // descent stays until DockRoom resets it.
    while (distance() > DockDistance) {
        const glm::vec3 position = tunnelPlace.Position();
        tunnelPlace.SetPosition(position +
                                (placePoint->GetTransform().Position() - position) * ApproachShare);
        co_await NextPhysicsTick{};
        if (!tunnelRef) {
            co_return;
        }
    }
    DockRoom(roomData, tunnel, room, fork, placePoint->GetTransform().Position(), door.Get());
}

void LevelController::DockRoom(const RoomData& roomData, GameObject& tunnel, GameObject& room,
                               GameObject& fork, glm::vec3 dock, RoomUnlockDoor* door) {
    // The fork the player stands in goes with the pieces, to be cleared away in its turn.
    if (const std::vector<RoomFork*> forks = GetScene().FindObjectsOfType<RoomFork>(); forks.size() == 1) {
        _objectsToDelete.emplace_back(forks.front()->Owner());
    }
    if (door) {
        door->StartDoorOpen();
        door->Connected();
    }
    _activeRoom = room.GetComponent<RoomController>();
    // Init runs while the room is still inactive, so it has its kind and rank before it goes live.
    _activeRoom->Init(roomData);
    _builtRooms.push_back({roomData.Title, roomData.Rank});
    Transform& tunnelPlace = tunnel.GetTransform();
    tunnelPlace.SetPosition(dock);
    // Must come before the pieces leave their parents: here no local rotation means the anchor's
    // own turn, but on a detached tunnel it would mean the world's.
    tunnelPlace.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    _activeTunnel = tunnel.GetComponent<RoomTunnel>();
    if (RoomTunnel* docked = _activeTunnel.Get()) {
        docked->Connect();
    }
    room.SetActive(true);
    fork.SetActive(true);
    for (GameObject* piece : {&tunnel, &room, &fork}) {
        piece->SetParent(nullptr);
        // Navigation is built once the piece stands at its final place, so its floors are added
        // where the player will walk.
        JoinNavigation(*piece);
        _objectsToDelete.emplace_back(*piece);
    }
}

void LevelController::ActivateRoom() {
    ClearObjects();
    if (RoomTunnel* tunnel = _activeTunnel.Get()) {
        tunnel->CloseBehind();
    }
    // The bar takes the index of the place being entered, so the count is advanced after this
    // call; ActivateFork keeps the same order.
    _bar->NextRoom(_roomCurrent);
    ++_roomCurrent;
    const roomfall::RoomData* kind = _activeRoom ? _activeRoom->RoomData() : nullptr;
    NameCurrentPlace(kind ? kind->Title : std::string());
    if (_activeRoom) {
        _activeRoom->Activate();
    }
}

void LevelController::CompleteRoom() {
    _bar->RoomDone(_roomCurrent);
}

void LevelController::ActivateFork() {
    _bar->NextRoom(_roomCurrent);
    ++_roomCurrent;
    NameCurrentPlace("Fork");
}

void LevelController::HideObjects() {
    if (!_playerController) {
        return;
    }
    const glm::vec3 player = _playerController->Owner().GetTransform().Position();
    for (const Ref<GameObject>& piece : _objectsToDelete) {
        if (piece) {
            // Switches pieces both ways, so one hidden earlier shows again when the player comes
            // back within the distance.
            piece->SetActive(glm::distance(piece->GetTransform().Position(), player) < ShowDistance);
        }
    }
}

// Removes from the front, where the oldest pieces are. A piece leaves the list at once but is
// destroyed after a delay, so HideObjects no longer switches it in the meantime. Entries whose
// object is already gone still count toward the size and are simply dropped.
void LevelController::ClearObjects() {
    while (_objectsToDelete.size() > PiecesKept) {
        if (GameObject* oldest = _objectsToDelete.front().Get()) {
            GetScene().Destroy(*oldest, PieceDestroyDelay);
        }
        _objectsToDelete.erase(_objectsToDelete.begin());
    }
}

} // namespace roomfall
