#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Ui.h"

/// The player's transformation into the large robot form and back: the transformation animation,
/// 2.5 seconds with the controls hidden, then the body (and rig) of the chosen character.
class RobotTransformManager : public zorvel::Component
{
    ZV_COMPONENT(RobotTransformManager)
public:
    zorvel::Ref<zorvel::Image> player_transformbar;
    /// The large form is active (set at the start of a transformation, before the body changes).
    static bool isHulk;

private:
    float decrease_transform_rate = 0.0f;

public:
    /// The small (normal) body.
    zorvel::Ref<zorvel::GameObject> simplehulk;
    /// The four large bodies, one per character.
    zorvel::Ref<zorvel::GameObject> bighulk;
    zorvel::Ref<zorvel::GameObject> bigpanther;
    zorvel::Ref<zorvel::GameObject> bighulk123;
    zorvel::Ref<zorvel::GameObject> bigantman;
    /// Transform buttons; only the first is offered.
    zorvel::Ref<zorvel::GameObject> transformbtn;
    zorvel::Ref<zorvel::GameObject> transformbtnpan;
    zorvel::Ref<zorvel::GameObject> transformbtnant;
    zorvel::Ref<zorvel::GameObject> transformbtnhulk;
    /// Rigs (the animator's avatar) of the small body and of the large ones.
    std::string smipleavatar;
    std::string bigavatar;
    std::string bigavatarpanther;
    std::string bigavatarhulk;
    std::string bigavatarantman;

private:
    /// The next press of the transform button turns large.
    bool Robot = true;

public:
    void start() override;

    void Robot_transform();
    void playertransformation();
    void playertransformbighulk();
    void onlargeplayer();
    void onsmallplayer();

private:
    /// The animation, the controls hidden and the large form flagged; the body follows after `delay` s.
    void turnLarge(float delay);
    /// The walking gaits of the transformed player.
    void setGaits();
};
