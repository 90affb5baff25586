#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Ui.h"

/// The sequential kill mission of the first three level indices: one enemy at a time is revealed
/// and pointed at by the guide arrow, and the level is won when the quota is met.
class Ironman_Controler : public zorvel::Component
{
    ZV_COMPONENT(Ironman_Controler)
public:
    /// The enemies in the order they are revealed.
    std::vector<zorvel::Ref<zorvel::GameObject>> Enemyplayer;

private:
    /// Enemies counted so far, also the index of the next one to reveal.
    std::int32_t enemycount = 0;
    /// Quota.
    std::int32_t totalenemy = 0;

public:
    /// The guide arrow; its TargetPod's arrowTarget is set to the enemy to fight.
    zorvel::Ref<zorvel::GameObject> Arrow;
    zorvel::Ref<zorvel::Text> missionstatement;

    void start() override;

    void set_totalenemy();
    void Counter_enemy();

private:
    void pointArrowAt(zorvel::GameObject* enemy);
};
