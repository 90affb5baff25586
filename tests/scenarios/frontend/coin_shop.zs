# The coin shop over five characters priced 0, 100, 250, 400 and 600.

# It opens on character 0, which is owned, with the buying controls hidden; a balance of 0 shows "$0".
load Player_Selection
clear-scene
spawn {"name": "Shop", "components": [{"type": "Player_Selection", "Players": ["Shop/C0", "Shop/C1", "Shop/C2", "Shop/C3", "Shop/C4"], "Players_Price": [0, 100, 250, 400, 600], "Player_Selection_Panel": "Shop/Panel", "Player_Price_Text": "Shop/Panel/Price", "Total_Currency": "Shop/Panel/Coins", "LockButton": "Shop/Panel/Lock", "buy_Button": "Shop/Panel/Buy", "NextButton": "Shop/Panel/Next", "Are_You_Sure": "Shop/Sure", "NoEnoughMoney": "Shop/Poor"}], "children": [{"name": "C0"}, {"name": "C1"}, {"name": "C2"}, {"name": "C3"}, {"name": "C4"}, {"name": "Panel", "children": [{"name": "Price", "components": [{"type": "Text", "text": ""}]}, {"name": "Coins", "components": [{"type": "Text", "text": ""}]}, {"name": "Lock"}, {"name": "Buy", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Shop", "operation": "onBuyButtonPressed"}]}]}, {"name": "Next", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Shop", "operation": "OnNext"}]}]}, {"name": "Right", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Shop", "operation": "Right_Pressed"}]}]}, {"name": "Left", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Shop", "operation": "Left_Pressed"}]}]}, {"name": "Back", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Shop", "operation": "OnBack"}]}]}]}, {"name": "Sure", "active": false, "children": [{"name": "Yes", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Shop", "operation": "onYesButtonPressed"}]}]}, {"name": "No", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Shop", "operation": "onNoButtonPressed"}]}]}]}, {"name": "Poor", "active": false}]}
expect @Player_Selection.purchased == false
frames 1
expect Store::int.MyPlayers == 0
expect Store::int.PlayerPrice == 0
expect /Shop/C0.active == true
expect /Shop/C1.active == false
expect /Shop/C4.active == false
expect /Shop/Panel/Price:Text.enabled == false
expect /Shop/Panel/Buy.active == false
expect /Shop/Panel/Lock.active == false
expect /Shop/Panel/Coins:Text.text == "$0"

# With a balance of 0 every other character shows its price, locked, without the next button.
press /Shop/Panel/Right
expect Store::int.MyPlayers == 1
expect Store::int.PlayerPrice == 1
expect /Shop/C1.active == true
expect /Shop/C0.active == false
expect /Shop/Panel/Price:Text.text == "$100"
expect /Shop/Panel/Price:Text.enabled == true
expect /Shop/Panel/Buy.active == true
expect /Shop/Panel/Lock.active == true
expect /Shop/Panel/Next.active == false
press /Shop/Panel/Right
expect /Shop/Panel/Price:Text.text == "$250"
press /Shop/Panel/Right
expect /Shop/Panel/Price:Text.text == "$400"
press /Shop/Panel/Right
expect /Shop/C4.active == true
expect /Shop/Panel/Price:Text.text == "$600"
expect /Shop/Panel/Buy.active == true

# Paging wraps: right from character 4 shows character 0 (owned), left from 0 shows 4.
press /Shop/Panel/Right
expect Store::int.MyPlayers == 0
expect /Shop/C0.active == true
expect /Shop/C4.active == false
expect /Shop/Panel/Next.active == true
expect /Shop/Panel/Buy.active == false
press /Shop/Panel/Left
expect Store::int.MyPlayers == 4
expect Store::int.PlayerPrice == 4
expect /Shop/C4.active == true

# Buy with too few coins only shows the notice, for half a second, and changes nothing.
press /Shop/Panel/Buy
expect /Shop/Poor.active == true
expect /Shop/Sure.active == false
expect /Shop/Panel.active == true
game-seconds 0.45
expect /Shop/Poor.active == true
game-seconds 0.1
expect /Shop/Poor.active == false
expect Store::int.Total_Currency == 0
expect Store::has.PlayerPurchased == false

# Buying character 2 with more than its price leaves the balance minus the price and owns 1 and 2.
store set-int Total_Currency 300
press /Shop/Panel/Left
press /Shop/Panel/Left
expect Store::int.PlayerPrice == 2
log-clear
press /Shop/Panel/Buy
expect-log "PlayerPriceonBuy250"
expect-log "TotalCurrencyonBuy300"
expect /Shop/Sure.active == true
expect /Shop/Panel.active == false
press /Shop/Sure/Yes
expect @Player_Selection.purchased == true
expect Store::int.Total_Currency == 50
expect Store::int.PlayerPurchased == 2
expect-log "purchased2"
expect /Shop/Panel/Coins:Text.text == "50"
expect /Shop/Sure.active == false
expect /Shop/Panel.active == true
expect /Shop/Panel/Buy.active == false
expect /Shop/Panel/Lock.active == false
expect /Shop/Panel/Next.active == true
frames 1
expect Store::int.Buyed == 2
expect /Shop/Panel/Coins:Text.text == "$50"
press /Shop/Panel/Left
expect /Shop/Panel/Buy.active == false
expect /Shop/Panel/Next.active == true
press /Shop/Panel/Right
press /Shop/Panel/Right
expect Store::int.PlayerPrice == 3
expect /Shop/Panel/Buy.active == true

# No closes the confirmation and buys nothing.
store set-int Total_Currency 400
press /Shop/Panel/Buy
expect /Shop/Sure.active == true
press /Shop/Sure/No
expect /Shop/Sure.active == false
expect /Shop/Panel.active == true
expect Store::int.Total_Currency == 400
expect Store::int.PlayerPurchased == 2

# A balance exactly equal to the price is enough.
press /Shop/Panel/Buy
press /Shop/Sure/Yes
expect Store::int.Total_Currency == 0
expect Store::int.PlayerPurchased == 3

# A confirmation that arrives without a buy the balance covers changes nothing.
press /Shop/Panel/Right
expect Store::int.PlayerPrice == 4
call @Player_Selection onYesButtonPressed
expect Store::int.Total_Currency == 0
expect Store::int.PlayerPurchased == 3
expect /Shop/Poor.active == true
# ...nor does one for a character already owned: it would charge again and lower what is owned.
store set-int Total_Currency 1000
frames 1
press /Shop/Panel/Left
press /Shop/Panel/Left
expect Store::int.PlayerPrice == 2
call @Player_Selection onYesButtonPressed
expect Store::int.Total_Currency == 1000
expect Store::int.PlayerPurchased == 3

# Opening the shop again starts on character 0, and what was bought stays owned.
load Player_Selection
clear-scene
spawn {"name": "Shop", "components": [{"type": "Player_Selection", "Players": ["Shop/C0", "Shop/C1", "Shop/C2", "Shop/C3", "Shop/C4"], "Players_Price": [0, 100, 250, 400, 600], "Player_Selection_Panel": "Shop/Panel", "Player_Price_Text": "Shop/Panel/Price", "Total_Currency": "Shop/Panel/Coins", "LockButton": "Shop/Panel/Lock", "buy_Button": "Shop/Panel/Buy", "NextButton": "Shop/Panel/Next", "Are_You_Sure": "Shop/Sure", "NoEnoughMoney": "Shop/Poor"}], "children": [{"name": "C0"}, {"name": "C1"}, {"name": "C2"}, {"name": "C3"}, {"name": "C4"}, {"name": "Panel", "children": [{"name": "Price", "components": [{"type": "Text", "text": ""}]}, {"name": "Coins", "components": [{"type": "Text", "text": ""}]}, {"name": "Lock"}, {"name": "Buy", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Shop", "operation": "onBuyButtonPressed"}]}]}, {"name": "Next", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Shop", "operation": "OnNext"}]}]}, {"name": "Right", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Shop", "operation": "Right_Pressed"}]}]}, {"name": "Left", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Shop", "operation": "Left_Pressed"}]}]}, {"name": "Back", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Shop", "operation": "OnBack"}]}]}]}, {"name": "Sure", "active": false, "children": [{"name": "Yes", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Shop", "operation": "onYesButtonPressed"}]}]}, {"name": "No", "components": [{"type": "Button", "interactable": true, "onClick": [{"target": "Shop", "operation": "onNoButtonPressed"}]}]}]}, {"name": "Poor", "active": false}]}
frames 1
expect Store::int.MyPlayers == 0
expect /Shop/C0.active == true
expect /Shop/C3.active == false
expect Store::int.Buyed == 3
press /Shop/Panel/Right
expect /Shop/Panel/Next.active == true
expect /Shop/Panel/Buy.active == false
press /Shop/Panel/Right
press /Shop/Panel/Right
expect /Shop/Panel/Next.active == true
press /Shop/Panel/Right
expect /Shop/Panel/Buy.active == true
expect /Shop/Panel/Lock.active == true
