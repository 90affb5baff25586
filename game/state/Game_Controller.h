#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Ui.h"

/// Turns the level index into a level of the one gameplay scene: its enemy group, the player's
/// spawn point and starting health, the mission text; keeps a kill count against the level's
/// quota and holds the scripted failure of level index 4, where a building burns first.
class Game_Controller : public zorvel::Component
{
    ZV_COMPONENT(Game_Controller)
public:
    /// One enemy group per level index.
    std::vector<zorvel::Ref<zorvel::GameObject>> Enemyplayer;

private:
    /// Enemies counted so far.
    std::int32_t enemycount = 0;
    /// Kill quota of the current level.
    std::int32_t totalenemy = 0;

public:
    /// The player; carries the Health_Bar whose HP is set per level.
    zorvel::Ref<zorvel::GameObject> player;
    /// Extra time display of level indices 4 and 7.
    zorvel::Ref<zorvel::GameObject> timetext;
    zorvel::Ref<zorvel::Text> missionstatement;
    /// One spawn point per level index.
    std::vector<zorvel::Ref<zorvel::GameObject>> playerpos;
    /// The camera that films the burning building.
    zorvel::Ref<zorvel::GameObject> smoothcamera;
    /// The building that burns; its renderer's first material is replaced.
    zorvel::Ref<zorvel::GameObject> building;
    /// The fire effect on the building.
    zorvel::Ref<zorvel::GameObject> fire;
    zorvel::AssetRef<zorvel::AudioClip> firesound;
    /// The burnt material (its colour).
    glm::vec4 mat{0.0f, 0.0f, 0.0f, 1.0f};

    void start() override;

    void set_totalenemy();
    void Counter_enemy();
    void onfailcondition();
    void playeffectonbuild();
    void changebuildmat();
};
