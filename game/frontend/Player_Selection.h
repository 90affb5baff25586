#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/ui/Ui.h"

/// The coin shop over five characters: pages through them, prices the ones not owned and buys
/// with the coin balance after a confirmation. Owning follows a bought-up-to rule: every character
/// up to the last one bought is owned, and character 0 always is.
class Player_Selection : public zorvel::Component
{
    ZV_COMPONENT(Player_Selection)
public:
    std::vector<zorvel::Ref<zorvel::GameObject>> Players;
    /// Coins each character costs, in the order of Players.
    std::vector<std::int32_t> Players_Price;
    zorvel::Ref<zorvel::GameObject> Player_Selection_Panel;
    zorvel::Ref<zorvel::Text> Player_Price_Text;
    zorvel::Ref<zorvel::Text> Total_Currency;
    zorvel::Ref<zorvel::GameObject> LockButton;
    zorvel::Ref<zorvel::GameObject> buy_Button;
    zorvel::Ref<zorvel::GameObject> NextButton;
    zorvel::Ref<zorvel::GameObject> Are_You_Sure;
    zorvel::Ref<zorvel::GameObject> NoEnoughMoney;
    bool purchased = false;

    void awake() override;
    void start() override;
    void update() override;

    void Right_Pressed();
    void Left_Pressed();
    void onBuyButtonPressed();
    void onYesButtonPressed();
    void onNoButtonPressed();
    void No_Enough_Money();
    void OnNext();
    void OnBack();
    void All_Player_Off();
    void All_text_Buttons_Off();
    void Conditions();

private:
    void Page(int d);
    /// Price of the character at "PlayerPrice"; false when the price list has no such entry.
    bool ShownPrice(std::int32_t& price) const;
    bool ShownIsOwned() const;
    void ShowOwned(bool owned);
    void ShowNotEnoughMoney();
};
