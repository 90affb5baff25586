#pragma once
#include "engine/core/Registry.h"

/// Shows and hides the scrollable privacy text on the main menu.
class privacypolicy : public zorvel::Component
{
    ZV_COMPONENT(privacypolicy)
public:
    zorvel::Ref<zorvel::GameObject> scrollview;
    zorvel::Ref<zorvel::GameObject> crossbt;
    zorvel::Ref<zorvel::GameObject> privacyButton;

    void start() override;

    void OnPrivacyButtonClicked();
    void OnExitButtonClicked();
};
