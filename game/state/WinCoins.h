#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/ui/Ui.h"

/// The coins a won level pays, on the success panel: when the panel opens it credits the coins of
/// the level just won to the saved balance ("Total_Currency", which the shop spends) and shows what
/// was earned and the new total. The panel opens once per level load, so each win pays once.
class WinCoins : public zorvel::Component
{
    ZV_COMPONENT(WinCoins)
public:
    /// Coins per level index; a level past the end of the list pays nothing.
    std::vector<std::int32_t> coins;
    /// Shows "+N coins".
    zorvel::Ref<zorvel::Text> earnedText;
    /// Shows the balance after the win (the number beside the coin).
    zorvel::Ref<zorvel::Text> totalText;

    void onEnable() override;

private:
    /// This level load has been paid for.
    bool credited = false;
};
