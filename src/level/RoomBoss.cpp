/*
 * Picks one boss among the room's children, wakes it at the start and activates it with the room's
 * data once the room is activated. The start step gathers the children that hold a boss and
 * chooses by name or, failing that, by chance; it leaves the other variants as they stand.
 * Activate needs both the boss found there and the room's data, and does nothing if either is
 * missing.
 */
#include "level/RoomBoss.h"

#include "enemies/BossController.h"
#include "enemies/EnemyController.h"
#include "platform/content/TemplateInstance.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace roomfall {

namespace {

// A boss variant is a child carrying a boss, or placing a copy of a boss template.
bool HoldsBoss(const GameObject& child) {
    if (child.GetComponentInChildren<BossController>(true)) {
        return true;
    }
    // A holder that has not placed its copy yet has no boss below it, so the template is examined
    // instead, though only for a boss on its root object.
    const auto* instance = child.GetComponent<TemplateInstance>();
    return instance && instance->Template() && instance->Template().Get()->GetComponent<BossController>();
}

} // namespace

void RoomBoss::Describe(TypeBuilder& type) {
    RoomController::Describe(type);
    type.Field("_bossChoice", &RoomBoss::_bossChoice).Needs<EnemyController>();
}

// Applies the same test as OnStart, so the names listed are those `_bossChoice` can match.
std::vector<std::string> RoomBoss::VariantNames(const GameObject& room) {
    std::vector<std::string> names;
    for (std::size_t index = 0; index < room.ChildCount(); ++index) {
        if (HoldsBoss(room.Child(index))) {
            names.push_back(room.Child(index).Name());
        }
    }
    return names;
}

void RoomBoss::OnStart() {
    _enemyController = Owner().GetComponent<EnemyController>();
    if (EnemyController* controller = _enemyController.Get()) {
        controller->Init();
    }
    for (std::size_t index = 0; index < Owner().ChildCount(); ++index) {
        if (HoldsBoss(Owner().Child(index))) {
            _bossVariants.emplace_back(Owner().Child(index));
        }
    }
    if (_bossVariants.empty()) {
        return;
    }
    auto chosen = std::find_if(_bossVariants.begin(), _bossVariants.end(),
                               [&](const Ref<GameObject>& holder) { return holder->Name() == _bossChoice; });
    // No variant has the chosen name, so one is drawn. The upper bound is exclusive: three
    // variants give an index from 0 to 2.
    if (chosen == _bossVariants.end()) {
        const int count = static_cast<int>(_bossVariants.size());
        chosen = _bossVariants.begin() + GetScene().Services().Rng.Range(0, count);
    }
    _bossVariant = (*chosen)->Name();
    _boss = Wake(**chosen);
}

BossController* RoomBoss::Wake(GameObject& holder) {
    // Activating the holder places its template's copy, which may itself come inactive.
    holder.SetActive(true);
    // The search includes inactive objects, or a copy that came inactive would not be found and
    // woken.
    BossController* boss = holder.GetComponentInChildren<BossController>(true);
    if (boss) {
        boss->Owner().SetActive(true);
    }
    return boss;
}

BossController* RoomBoss::Boss() const {
    return _boss.Get();
}

void RoomBoss::Activate() {
    if (BossController* boss = _boss.Get(); boss && RoomData()) {
        boss->ActivateBoss(*RoomData());
    }
}

} // namespace roomfall
