# static values, which resolve with no object in the world
expect FuzzFields::shared == 0
get FuzzFields::table[1].weights[0]
expect FuzzFields::table.length == 2
expect FuzzFields::table[0].label.length == 5
set FuzzFields::table[1].count 3
expect Time::frameCount >= 0
expect Scene::buildIndex == -1
expect Store::has.Tank1 == false
expect Store::text.Name == "a \"quoted\" name"
expect "(1.5, -2, 3e2)" ~= (1, 2, 3, 4) 0.5
