# The saved settings store: commands and expressions see the same keys; quit ends the script.
expect Store::has.Tank1 == false
expect Store::int.Tank1 == 0
expect Store::text.Name == ""
store set-int Tank1 3
store set-text Name "Red Fox"
expect Store::has.Tank1 == true
expect Store::int.Tank1 == 3
expect Store::text.Name == "Red Fox"
set Store::int.Cash 250
expect Store::int.Cash > 200
store int Tank1
store text Name
store has Cash
store clear
expect Store::has.Tank1 == false
expect Store::has.Cash == false
store set-int Tank1 5
quit
# Never reached: quit ends the script with its closing line.
expect Store::int.Tank1 == 99
