/*
 * Makes the record's one list available to content under its field name.
 */
#include "enemies/EnemyList.h"

#include "platform/scene/ComponentRegistry.h"

namespace roomfall {

void EnemyList::Describe(TypeBuilder& type) {
    type.Field("AllStandardEnemies", &EnemyList::AllStandardEnemies);
}

} // namespace roomfall
