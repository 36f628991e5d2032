#pragma once

#include "level/DoorDoubleDefault.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace roomfall {

class BoxCollider;
class Collider;
class DoorInfoPanel;
class PlayerView;
class RoomData;
class WorldText;

// A fork's door. It offers one room kind, shown by its icon and rank label, and is chosen by
// standing in the box in front of it until the HUD's interact bar is full; leaving the box starts
// the fill over. While the player stands in the box, the HUD's door panel tells the kind's title,
// rank and description, also once the door is chosen and the player waits for the room. The
// chosen door waits, shut, until the level has docked the room's tunnel onto it and opened it;
// once the player has passed it finishes as a double door does.
class RoomUnlockDoor final : public DoorDoubleDefault {
public:
    // Standing in the box fills the choice at this rate, per second.
    static constexpr float DefaultProgressSpeed = 0.8f;
    // The icon and rank stand low enough to stay under the HUD's top rows while the fork is seen
    // from its entrance; as the player comes up to the door they rise this far, so that the
    // health bar over the player's head leaves them in view. The rise starts at the first
    // distance from the door and is complete at the second, before the player reaches the box.
    static constexpr float LabelLift = 2.2f;
    static constexpr float LiftStartDistance = 5.0f;
    static constexpr float LiftFullDistance = 2.6f;

    static void Describe(TypeBuilder& type);

    // The door's rank label for a room of `rank`.
    static std::string RankText(int rank);

    // Shows the kind's icon and rank on the door, and keeps what the door panel tells of it.
    void SetRoom(const RoomData& room);
    // Hides the stand-here box; a full disable also hides the icon and stops the door.
    void Disable(bool isFullDisable);
    // Shows the sign that a room has docked.
    void Connected();
    // Shows the slot's barrier and hides the door's part, door and all, when the fork has no room
    // for this door.
    void Bar();
    void StartDoorClose() override;

    float ProgressTotal() const { return _progressTotal; }
    // What the door panel shows for this door: the heading with the rank the door shows, and the
    // kind's description.
    const std::string& InfoHeading() const { return _infoHeading; }
    const std::string& InfoDescription() const { return _infoDescription; }
    // The label that shows the offered kind's rank over the door.
    const WorldText* RankLabel() const;
    // The stand-here box; its object is switched off once a door of the fork is chosen.
    const BoxCollider* StandBox() const;

protected:
    // Finds the player's view as well as what the double door needs.
    void OnStart() override;
    // Finishes the open door once passed, else reports to the door panel and fills the choice
    // while the player stands in the box. The lock plays no part here.
    void OnTick() override;

private:
    bool PlayerInBox();
    // Raises the icon and rank by the share of the lift the player's distance calls for; the icon's
    // copy on the floor stays where it lies.
    void LiftLabels(float distance);

    Ref<WorldText> _icon;
    Ref<WorldText> _rank;
    Ref<BoxCollider> _collider;
    // The icon's copy on the floor, which stays down while the icon lifts.
    Ref<WorldText> _floorIcon;
    // The sign that a room has docked, hidden until then.
    Ref<GameObject> _docked;
    // The barrier that stands in the slot instead of the door, and the part holding the door.
    Ref<GameObject> _barrier;
    Ref<GameObject> _doorPart;
    float _progressSpeed = DefaultProgressSpeed;
    float _progressTotal = 0.0f;
    Ref<PlayerView> _playerView;
    Ref<DoorInfoPanel> _infoPanel;
    std::string _infoHeading;
    std::string _infoDescription;
    // Where the labels stand before any lift, in their parents' space.
    glm::vec3 _iconRest{0.0f};
    glm::vec3 _floorIconRest{0.0f};
    glm::vec3 _rankRest{0.0f};
    std::vector<Collider*> _found;
};

} // namespace roomfall
