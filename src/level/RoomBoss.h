#pragma once

#include "level/RoomController.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace roomfall {

class BossController;
class GameObject;
class TypeBuilder;

// The room of a boss fight. The room's template holds its bosses as inactive children, each a
// boss placed by hand or a TemplateInstance of a boss template: a boss variant, named by that
// child. When the built room is first shown it prepares its enemy controller and wakes one
// variant, drawn uniformly (or the one `_bossChoice` names), which then joins the controller's
// registry. The player walking in starts the fight at the room's rank. The room is done when the
// registry empties: the boss and every enemy it summoned are dead.
class RoomBoss : public RoomController {
public:
    static void Describe(TypeBuilder& type);

    // The names of the boss variants among the children of `room`, a room in the scene or a room
    // template, in child order.
    static std::vector<std::string> VariantNames(const GameObject& room);

    // Starts the woken boss's fight. The base room's Activate is not called.
    void Activate() override;
    // Names the variant to wake instead of a random one; an empty name draws at random.
    void SetBossChoice(std::string name) { _bossChoice = std::move(name); }

    // The woken boss; nullptr before the room is first shown.
    BossController* Boss() const;
    const std::string& BossVariant() const { return _bossVariant; }

protected:
    void OnStart() override;

private:
    // Wakes the variant held by `holder` and returns its boss.
    BossController* Wake(GameObject& holder);

    std::vector<Ref<GameObject>> _bossVariants;
    Ref<BossController> _boss;
    std::string _bossVariant;
    std::string _bossChoice;
};

} // namespace roomfall
