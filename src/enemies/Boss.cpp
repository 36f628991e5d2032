/*
 * Hits are passed to the BossController on the same object and slowing is ignored; without a
 * controller a hit does nothing and reports false.
 */
#include "enemies/Boss.h"

#include "enemies/BossController.h"
#include "platform/scene/GameObject.h"

namespace roomfall {

Boss::Boss(GameObject& transform, float hp)
    : Enemy(transform, hp), _controller(transform.GetComponent<BossController>()) {
    _enemyClassType = roomfall::EnemyClassType::Boss;
}

void Boss::GetSlow(float, float) {
}

bool Boss::GetDamage(float dmg, bool isCrit) {
    BossController* controller = _controller.Get();
    return controller && controller->GetDamage(dmg, isCrit);
}

} // namespace roomfall
