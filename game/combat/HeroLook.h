#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// The hero's own body: of the bodies in `looks`, one per character of the selection screen, shows
/// the one chosen there (saved "SelectedHorse") and hides the others, as the level loads.
class HeroLook : public zorvel::Component
{
    ZV_COMPONENT(HeroLook)
public:
    /// The bodies by the selection screen's order.
    std::vector<zorvel::Ref<zorvel::GameObject>> looks;

    void awake() override;
};
