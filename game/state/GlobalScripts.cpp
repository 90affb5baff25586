/*
 * Holds the game's process-wide variables and the Prefs functions that read and write saved
 * settings. The variables are plain statics that nothing here saves; what must outlast the process
 * goes through Prefs. Each Prefs call asks for Store::current() again, so a store opened later is
 * picked up by the next call.
 */
#include "game/state/GlobalScripts.h"

#include "engine/core/TypeBuilder.h"
#include "engine/store/Store.h"

using namespace zorvel;

std::int32_t GlobalScripts::mainmenu_checkbt = 0;
GameState GlobalScripts::gameState = GameState::GameReady;
float GlobalScripts::damage_player = 0.0f;
bool GlobalScripts::HeadShot = false;
std::int32_t GlobalScripts::DimndCount = 0;
// Survives scene loads, which is how a chosen level reaches the gameplay scene. Both level
// controllers index their tables with it and check its range first.
std::int32_t GlobalScripts::CurrLevelIndex = 0;
std::int32_t GlobalScripts::LevelIndex0 = 0;
std::int32_t GlobalScripts::LevelIndex1 = 0;
std::int32_t GlobalScripts::LevelIndex2 = 0;
std::int32_t GlobalScripts::LevelIndex3 = 0;
std::int32_t GlobalScripts::LevelIndex4 = 0;
bool GlobalScripts::currIndex = false;

namespace Prefs
{
// Without a store (a unit test that opened none) reads give their defaults and writes go nowhere.
int GetInt(const char* key, int defaultValue)
{
    Store* s = Store::current();
    return s ? s->getInt(key, defaultValue) : defaultValue;
}
void SetInt(const char* key, int value)
{
    // With no store the value is dropped without a report: a counter such as RateSeen would read
    // 0, write 1 and read 0 again.
    if (Store* s = Store::current())
        s->setInt(key, value);
}
std::string GetString(const char* key, const std::string& defaultValue)
{
    Store* s = Store::current();
    return s ? s->getText(key, defaultValue) : defaultValue;
}
void SetString(const char* key, const std::string& value)
{
    if (Store* s = Store::current())
        s->setText(key, value);
}
bool HasKey(const char* key)
{
    Store* s = Store::current();
    // No store counts as no key; the null test must stay on the left of the call.
    return s && s->has(key);
}
} // namespace Prefs

ZV_DEFINE_TYPE(GlobalScriptsType)

void GlobalScriptsType::registerType(TypeBuilder<GlobalScriptsType>& t)
{
    // These entries point at the GlobalScripts statics themselves, since GlobalScriptsType has no
    // data of its own.
    t.staticField("mainmenu_checkbt", &GlobalScripts::mainmenu_checkbt);
    t.staticField("gameState", &GlobalScripts::gameState);
    t.staticField("damage_player", &GlobalScripts::damage_player);
    t.staticField("HeadShot", &GlobalScripts::HeadShot);
    t.staticField("DimndCount", &GlobalScripts::DimndCount);
    t.staticField("CurrLevelIndex", &GlobalScripts::CurrLevelIndex);
    t.staticField("LevelIndex0", &GlobalScripts::LevelIndex0);
    t.staticField("LevelIndex1", &GlobalScripts::LevelIndex1);
    t.staticField("LevelIndex2", &GlobalScripts::LevelIndex2);
    t.staticField("LevelIndex3", &GlobalScripts::LevelIndex3);
    t.staticField("LevelIndex4", &GlobalScripts::LevelIndex4);
    t.staticField("currIndex", &GlobalScripts::currIndex);
}
