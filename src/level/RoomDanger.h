#pragma once

#include "level/RoomController.h"
#include "platform/content/TemplateRef.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace roomfall {

class DangerController;
class GameObject;
class PlayerController;
class TypeBuilder;

// A room with no enemies but moving hazards. When the room is built it places one hazard on each
// child of `_dangerPoints` (the hazard spots), in order, each drawn uniformly among the variants
// allowed at the room's rank; the hazards start moving and hurting when the room is shown. The
// room is done, and its exit door unlocks, once the player has come within DoneDistance of the
// exit door.
class RoomDanger : public RoomController {
public:
    // One hazard the room may place: a template whose root carries a DangerController.
    struct DangerVariant {
        static void Describe(TypeBuilder& type);

        TemplateRef Prefab;
    };

    // Within this distance of the exit door the player has made it through the room.
    static constexpr float DoneDistance = 7.0f;

    static void Describe(TypeBuilder& type);

    // The hazard a variant places, or nullptr for a variant without one.
    static const DangerController* HazardOf(const DangerVariant& variant);
    // Whether the variant may be placed in a room of `rank`.
    static bool IsAllowed(const DangerVariant& variant, int rank);

    // Places the hazards, after locking the exit door.
    void Init(const roomfall::RoomData& data) override;

    const std::vector<DangerVariant>& DangerVariants() const { return _dangerVariants; }
    // The placed hazards, in spot order.
    const std::vector<Ref<DangerController>>& Dangers() const { return _dangers; }
    bool IsDone() const { return _isDone; }

protected:
    void OnStart() override;
    // Finishes the room once the player is near its exit door.
    void OnTick() override;

private:
    // A variant allowed at `rank`, drawn uniformly: drawn again while the drawn one is not
    // allowed. A room with no variant allowed at its rank places nothing, where the redraw would
    // never end; content checks reject such a room.
    const DangerVariant* DrawVariant(int rank);

    std::vector<DangerVariant> _dangerVariants;
    Ref<GameObject> _dangerPoints;
    Ref<PlayerController> _player;
    std::vector<Ref<DangerController>> _dangers;
    bool _isDone = false;
};

} // namespace roomfall
