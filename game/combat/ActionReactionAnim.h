#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// Plays the six combo attacks on a player object, facing an opponent: animation only, no strike.
class ActionReactionAnim : public zorvel::Component
{
    ZV_COMPONENT(ActionReactionAnim)
public:
    /// The object whose animator plays the attacks.
    zorvel::Ref<zorvel::GameObject> player;
    /// The opponents; the player faces the last one.
    std::vector<zorvel::Ref<zorvel::GameObject>> enemy;

    /// Without an opponent to face the buttons have nothing to play against.
    bool onLoaded(std::string& err) override;

    void PunchButton1();
    void PunchButton2();
    void PunchButton3();
    void KickButton1();
    void KickButton2();
    void KickButton3();
    void ResetHitNumber();

private:
    void playAttack(std::int32_t hitNumber);
};
