/*
 * Runs a coin shop that keeps its page position and purchases in Prefs, so paging, pricing and
 * buying all work from saved keys. A page step moves MyPlayers and PlayerPrice together, wraps
 * them, then shows the model, price and buttons for the new index. Buying takes two calls:
 * onBuyButtonPressed checks the balance and swaps the panel for the confirmation, and
 * onYesButtonPressed checks again before it moves coins. PlayerPurchased holds the last index
 * bought; update copies it to Buyed once a frame, and the ownership test reads that copy.
 */
#include "game/frontend/Player_Selection.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/frontend/FrontendUtil.h"
#include "game/state/GlobalScripts.h"

using namespace zorvel;

ZV_DEFINE_TYPE(Player_Selection)

namespace
{
/// The shop pages over characters 0 to 4.
constexpr int kLastCharacter = 4;
/// How long the low-balance notice stays up (game time).
constexpr float kNoticeSeconds = 0.5f;

std::string Dollars(int amount)
{
    // Appended rather than `"$" + std::to_string(amount)`, which GCC 12 at -O3 takes for a copy that
    // may overlap itself (-Wrestrict).
    std::string text = "$";
    text += std::to_string(amount);
    return text;
}

// Switches the text component only, not its object, and skips a text that is not set.
void SetTextEnabled(const Ref<Text>& text, bool enabled)
{
    if (auto* t = text.get())
        t->setEnabled(enabled);
}
} // namespace

void Player_Selection::registerType(TypeBuilder<Player_Selection>& t)
{
    t.field("Players", &Player_Selection::Players);
    t.field("Players_Price", &Player_Selection::Players_Price);
    t.field("Player_Selection_Panel", &Player_Selection::Player_Selection_Panel);
    t.field("Player_Price_Text", &Player_Selection::Player_Price_Text);
    t.field("Total_Currency", &Player_Selection::Total_Currency);
    t.field("LockButton", &Player_Selection::LockButton);
    t.field("buy_Button", &Player_Selection::buy_Button);
    t.field("NextButton", &Player_Selection::NextButton);
    t.field("Are_You_Sure", &Player_Selection::Are_You_Sure);
    t.field("NoEnoughMoney", &Player_Selection::NoEnoughMoney);
    t.field("purchased", &Player_Selection::purchased);

    // These strings are the names under which scene bindings and delayed calls find the methods.
    // Renaming a method must leave its string alone, or every user of the name has to change with
    // it.
    t.operation("Right_Pressed", &Player_Selection::Right_Pressed);
    t.operation("Left_Pressed", &Player_Selection::Left_Pressed);
    t.operation("onBuyButtonPressed", &Player_Selection::onBuyButtonPressed);
    t.operation("onYesButtonPressed", &Player_Selection::onYesButtonPressed);
    t.operation("onNoButtonPressed", &Player_Selection::onNoButtonPressed);
    t.operation("No_Enough_Money", &Player_Selection::No_Enough_Money);
    t.operation("OnNext", &Player_Selection::OnNext);
    t.operation("OnBack", &Player_Selection::OnBack);
    t.operation("All_Player_Off", &Player_Selection::All_Player_Off);
    t.operation("All_text_Buttons_Off", &Player_Selection::All_text_Buttons_Off);
    t.operation("Conditions", &Player_Selection::Conditions);
}

void Player_Selection::awake()
{
    purchased = false;
}

void Player_Selection::start()
{
    // The shop always opens on character 0, which everybody owns, with the buying controls hidden.
    All_Player_Off();
    // NextButton is not touched here; only ShowOwned switches it, on a page step or after a
    // purchase.
    All_text_Buttons_Off();
    // Both keys go to 0 together because Page adds the same step to each and relies on them being
    // equal.
    Prefs::SetInt(Keys::MyPlayers, 0);
    Prefs::SetInt(Keys::PlayerPrice, 0);
    Conditions();
    Frontend::SetActiveAt(Players, Prefs::GetInt(Keys::MyPlayers), true);
}

void Player_Selection::update()
{
    // Read again each frame because other code, such as the credit for a rewarded video, writes
    // the same key.
    if (auto* t = Total_Currency.get())
        t->text = Dollars(Prefs::GetInt(Keys::Total_Currency));
    // Buyed trails PlayerPurchased by up to one frame, so code that runs right after a purchase
    // must not rely on it.
    Prefs::SetInt(Keys::Buyed, Prefs::GetInt(Keys::PlayerPurchased));
}

void Player_Selection::Right_Pressed()
{
    Page(+1);
}

void Player_Selection::Left_Pressed()
{
    Page(-1);
}

// Moves the shop by d, which is +1 or -1. Everything is hidden first, so the old model needs no
// tracking. Conditions has to run before anything reads the keys, since a step from 0 to the left
// leaves them at -1 until it wraps them.
void Player_Selection::Page(int d)
{
    All_Player_Off();
    All_text_Buttons_Off();
    Prefs::SetInt(Keys::MyPlayers, Prefs::GetInt(Keys::MyPlayers) + d);
    Prefs::SetInt(Keys::PlayerPrice, Prefs::GetInt(Keys::PlayerPrice) + d);
    Conditions();
    Frontend::SetActiveAt(Players, Prefs::GetInt(Keys::MyPlayers), true);
    std::int32_t price = 0;
    // Without a price entry the label keeps its former text.
    if (auto* t = Player_Price_Text.get(); t && ShownPrice(price))
        t->text = Dollars(price);
    ShowOwned(ShownIsOwned());
}

bool Player_Selection::ShownPrice(std::int32_t& price) const
{
    // The price list is filled in the scene and may be shorter than the five characters. With
    // three prices, indexes 3 and 4 give false and price stays as the caller set it.
    const int p = Prefs::GetInt(Keys::PlayerPrice);
    if (p < 0 || p >= static_cast<int>(Players_Price.size()))
        return false;
    price = Players_Price[static_cast<std::size_t>(p)];
    return true;
}

bool Player_Selection::ShownIsOwned() const
{
    // With Buyed at 2, characters 0, 1 and 2 are owned and 3 and 4 are not. Index 0 is tested
    // separately, so it counts as owned whatever Buyed holds.
    const int p = Prefs::GetInt(Keys::PlayerPrice);
    return p == 0 || p <= Prefs::GetInt(Keys::Buyed);
}

// Price, buy button and lock go together, and the next button is their opposite, so the player can
// move on only with an owned character on show.
void Player_Selection::ShowOwned(bool owned)
{
    SetTextEnabled(Player_Price_Text, !owned);
    Frontend::SetActive(buy_Button, !owned);
    Frontend::SetActive(LockButton, !owned);
    Frontend::SetActive(NextButton, owned);
}

void Player_Selection::ShowNotEnoughMoney()
{
    Frontend::SetActive(NoEnoughMoney, true);
    // The notice is taken down by a delayed call to the operation of this name, which must match
    // the string in registerType.
    invoke("No_Enough_Money", kNoticeSeconds);
}

// Opens the confirmation and changes no saved value; the coins move in onYesButtonPressed.
void Player_Selection::onBuyButtonPressed()
{
    std::int32_t price = 0;
    if (!ShownPrice(price))
    {
        log("Player_Selection: no price for character " + std::to_string(Prefs::GetInt(Keys::PlayerPrice)));
        return;
    }
    const int balance = Prefs::GetInt(Keys::Total_Currency);
    // A balance equal to the price is enough: 500 coins buy a character for 500 and leave 0.
    if (balance < price)
    {
        ShowNotEnoughMoney();
        return;
    }
    log("PlayerPriceonBuy" + std::to_string(price));
    log("TotalCurrencyonBuy" + std::to_string(balance));
    Frontend::SetActive(Player_Selection_Panel, false);
    Frontend::SetActive(Are_You_Sure, true);
}

void Player_Selection::onYesButtonPressed()
{
    // Checked again here: only a buy the balance covers opens the confirmation, but nothing else keeps
    // a yes from arriving without one, and coins must never go below zero nor an owned character be
    // sold again (which would also lower the bought-up-to mark and take characters away).
    // "Buyed" catches up with a purchase only on the next frame, so the last purchase is asked too.
    std::int32_t price = 0;
    const bool priced = ShownPrice(price);
    const int p = Prefs::GetInt(Keys::PlayerPrice);
    const bool owned = ShownIsOwned() || p <= Prefs::GetInt(Keys::PlayerPurchased);
    const int balance = Prefs::GetInt(Keys::Total_Currency);
    if (!priced || owned || balance < price)
    {
        Frontend::SetActive(Are_You_Sure, false);
        Frontend::SetActive(Player_Selection_Panel, true);
        // With a price found and the character not owned, a short balance is the only reason left
        // for the refusal, so only then does the notice fit.
        if (priced && !owned)
            ShowNotEnoughMoney();
        return;
    }
    purchased = true;
    // Raising the mark also makes the characters below it owned: going from 1 to 3 brings 2 along
    // for the price of 3 alone.
    Prefs::SetInt(Keys::PlayerPurchased, Prefs::GetInt(Keys::PlayerPrice));
    // Uses the balance that passed the check above, so the result cannot be negative: 700 coins
    // less a price of 500 leaves 200.
    Prefs::SetInt(Keys::Total_Currency, balance - price);
    if (auto* t = Total_Currency.get())
        t->text = std::to_string(Prefs::GetInt(Keys::Total_Currency));
    log("purchased" + std::to_string(Prefs::GetInt(Keys::PlayerPurchased)));
    Frontend::SetActive(Are_You_Sure, false);
    Frontend::SetActive(Player_Selection_Panel, true);
    // Passed as a plain true because ShownIsOwned would still read the old Buyed in this frame.
    ShowOwned(true);
}

void Player_Selection::onNoButtonPressed()
{
    Frontend::SetActive(Are_You_Sure, false);
    Frontend::SetActive(Player_Selection_Panel, true);
}

void Player_Selection::No_Enough_Money()
{
    Frontend::SetActive(NoEnoughMoney, false);
}

void Player_Selection::OnNext()
{
    Scenes::get().loadScene(Scenes_::Level_Selection);
}

void Player_Selection::OnBack()
{
    Scenes::get().loadScene(Scenes_::Main_Menu);
}

void Player_Selection::All_Player_Off()
{
    Frontend::SetAllActive(Players, false);
}

void Player_Selection::All_text_Buttons_Off()
{
    // With fewer than two prices the controls keep the state they have.
    if (Players_Price.size() < 2)
        return;
    SetTextEnabled(Player_Price_Text, false);
    Frontend::SetActive(buy_Button, false);
    Frontend::SetActive(LockButton, false);
}

void Player_Selection::Conditions()
{
    // Both keys stay equal, wrapping over 0 to 4.
    const char* keys[] = {Keys::MyPlayers, Keys::PlayerPrice};
    for (const char* key : keys)
    {
        // A step left from 0 gives -1 and lands on 4; a step right from 4 gives 5 and lands on 0.
        // Both keys take the same branch because they hold the same number.
        if (Prefs::GetInt(key) < 0)
            Prefs::SetInt(key, kLastCharacter);
        if (Prefs::GetInt(key) > kLastCharacter)
            Prefs::SetInt(key, 0);
    }
}
