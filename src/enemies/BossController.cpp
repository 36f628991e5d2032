/*
 * Runs what bosses have in common: registration with the room's enemies, the start of the fight,
 * taking hits, dying, dropping pickups and hurting the player. OnStart makes the registry entry,
 * ActivateBoss scales the health and builds the bar, and GetDamage lowers both until the health
 * reaches zero and Dead closes the fight. Derived bosses hook into these steps and share
 * _isActive, which tells whether the fight is on, and _progressBar, which they fill themselves.
 */
#include "enemies/BossController.h"

#include "enemies/Boss.h"
#include "enemies/DamageRoll.h"
#include "enemies/EnemyController.h"
#include "platform/graphics/HitFlash.h"
#include "platform/physics/Collider.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "player/PlayerController.h"
#include "progression/PickableController.h"
#include "vocabulary/FightSounds.h"
#include "vocabulary/GameScreen.h"
#include "vocabulary/LevelRoom.h"
#include "vocabulary/RankGrowth.h"
#include "vocabulary/RoomData.h"
#include "vocabulary/SceneContract.h"

namespace roomfall {

namespace {

// A boss's critical numbers are smaller than a regular enemy's: the boss is a big target already.
constexpr float CriticalNumberScale = 1.3f;

} // namespace

void BossController::Describe(TypeBuilder& type) {
    type.Field("_drop", &BossController::_drop)
        .Field("_bossName", &BossController::_bossName)
        .Field("_hpBar", &BossController::_hpBar)
        .Field("_mask", &BossController::_mask)
        .Field("_fx", &BossController::_fx)
        .Field("_hp", &BossController::_hp)
        .Field("_rotorMain", &BossController::_rotorMain)
        .Field("_scalePerRankHealth", &BossController::_scalePerRankHealth)
        .Field("_boostRankReward", &BossController::_boostRankReward)
        .Field("_isFire", &BossController::_isFire);
}

void BossController::OnStart() {
    _boss = std::make_shared<Boss>(Owner(), _hp);
    _enemyController = EnemyController::Find(Owner());
    _player = GetScene().FindObjectOfType<PlayerController>(true);
    if (EnemyController* controller = _enemyController.Get()) {
        controller->AddEnemy(_boss);
    }
}

void BossController::OnDestroy() {
    _shotPools.DestroyAll(GetScene());
    if (Slider* bar = _hpBarCopy.Get()) {
        GetScene().Destroy(bar->Owner());
    }
}

// The order matters: BoostPerRank reads _roomData, SetBarHP takes the scaled health as the bar's
// maximum, and SetBarProgress searches the copy SetBarHP made. The bar stays hidden until all of
// this is done. Only a pointer to the room data is kept, so the data must outlive its use here.
void BossController::ActivateBoss(const roomfall::RoomData& data) {
    _roomData = &data;
    BoostPerRank();
    SetBarHP();
    SetBarProgress();
    _isActive = true;
    _fightStart = GetScene().GetTime().Now();
    if (Slider* bar = _hpBarCopy.Get()) {
        bar->Owner().SetActive(true);
    }
}

void BossController::BoostPerRank() {
    _hp = RankGrowth(_roomData->Rank).Scaled(_hp, _scalePerRankHealth);
}

// Without a bar template or a game canvas no copy is made, and the fight goes on without a bar;
// later users of _hpBarCopy check for that.
void BossController::SetBarHP() {
    const GameScreen* canvas = GetScene().FindObjectOfType<GameScreen>();
    if (!_hpBar || !canvas) {
        return;
    }
    GameObject& copy = GetScene().Instantiate(*_hpBar, &canvas->Owner());
    if (TextLabel* label = copy.GetComponentInChildren<TextLabel>(true)) {
        label->SetText(_bossName);
    }
    copy.SetSiblingIndex(0);
    copy.SetActive(false);
    _hpBarCopy = copy.GetComponent<Slider>();
    if (Slider* bar = _hpBarCopy.Get()) {
        bar->SetMaxValue(_hp);
        bar->SetValue(_hp);
    }
}

void BossController::SetBarProgress() {
    const Slider* bar = _hpBarCopy.Get();
    if (!bar) {
        return;
    }
    if (const GameObject* progress = bar->Owner().FindChild(ProgressBarName)) {
        _progressBar = progress->GetComponent<Slider>();
    }
}

bool BossController::GetDamage(float dmg, bool isCrit) {
    if (_hp <= 0.0f) {
        return false;
    }
    // From here on dmg includes the player's bonus, so the health, the hit count and the floating
    // number all use the same figure.
    dmg = DamageRoll::AgainstKind(dmg, _player.Get(), EnemyClassType::Boss);
    _hp -= dmg;
    if (HitFlash* flash = Owner().GetComponent<HitFlash>()) {
        flash->Play();
    }
    if (Slider* bar = _hpBarCopy.Get()) {
        bar->SetValue(_hp);
    }
    if (EnemyController* controller = _enemyController.Get()) {
        controller->CountHit(nullptr, dmg);
        FightSounds::Play(controller->GetScene(), GameSound::EnemyHit);
        controller->ShowHit(Owner(), dmg, isCrit, CriticalNumberScale);
    }
    // Health may end below zero: 30 left and a hit of 40 give -10. Dead still runs only once,
    // because the check at the top turns away later hits.
    if (_hp <= 0.0f) {
        Dead();
        return true;
    }
    return false;
}

// Disabling the collider marks the boss dead for its room, and the move to the Default layer is
// what BossGatling's bullets watch to end their flight. The drops are rolled first, while the boss
// is otherwise unchanged.
void BossController::Dead() {
    RollDrops();
    if (roomfall::Collider* collider = Owner().GetComponent<roomfall::Collider>()) {
        collider->SetEnabled(false);
    }
    Owner().SetLayer(Layers::Default);
    if (Slider* bar = _hpBarCopy.Get()) {
        GetScene().Destroy(bar->Owner());
    }
    if (GameObject* fx = _fx.Get()) {
        fx->SetActive(true);
    }
    _isActive = false;
    // From now on FightSeconds measures up to this moment and stops growing.
    _fightEnd = GetScene().GetTime().Now();
    if (EnemyController* controller = _enemyController.Get()) {
        controller->CountKill(nullptr);
    }
}

void BossController::RollDrops() {
    PickableController* pickables = GetScene().FindObjectOfType<PickableController>();
    Random& random = GetScene().Services().Rng;
    // The scatter is drawn before the check for a pickable controller, so these two draws are
    // taken from the shared generator whether or not anything can drop. One offset serves all the
    // drops.
    glm::vec3 offset(0.0f);
    offset.x = random.Range(-DropScatter, DropScatter);
    offset.z = random.Range(-DropScatter, DropScatter);
    if (!pickables) {
        return;
    }
    const glm::vec3 position = Owner().GetTransform().Position() + offset;
    const int rank = Rank();
    for (const PickableDrop& drop : _drop) {
        const int rolls = PickableDrop::RollCount(_boostRankReward, rank, drop.Value);
        for (int roll = 0; roll < rolls; ++roll) {
            // Chance is a percentage and each roll stands alone: at a chance of 25 with three
            // rolls, a drop can appear from zero to three times. A chance of 0 never drops.
            if (random.Range(0.0f, 100.0f) < drop.Chance) {
                pickables->AddResource(drop.Type, position, 1.0f, false);
            }
        }
    }
}

// An inactive target, or one without a PlayerController, is neither hurt nor counted. What gets
// counted is the damage passed in, not what the player's health actually lost.
void BossController::HurtPlayer(GameObject& target, float damage) {
    if (!target.ActiveInHierarchy()) {
        return;
    }
    if (PlayerController* player = target.GetComponent<PlayerController>()) {
        FightSounds::Play(player->GetScene(), GameSound::EnemyBlow);
        player->GetDamage(damage, "Boss");
        _damageToPlayer += damage;
        if (EnemyController* controller = _enemyController.Get()) {
            controller->CountDamageToPlayer(nullptr, damage);
        }
    }
}

double BossController::FightSeconds() const {
    if (!_fightStart) {
        return 0.0;
    }
    // A fight started at 12 seconds and ended by death at 40 gives 28, however much later it is
    // asked.
    return _fightEnd.value_or(GetScene().GetTime().Now()) - *_fightStart;
}

int BossController::Rank() const {
    const LevelRoom* room = LevelRoom::Nearest(Owner());
    return room ? room->Rank() : 1;
}

} // namespace roomfall
