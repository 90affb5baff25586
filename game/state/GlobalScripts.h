#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Registry.h"

/// Whether a level is waiting or running; declared for the level flow, no component reads it yet.
enum class GameState : std::int32_t
{
    GameReady = 0,
    GamePlaying = 1,
};
template <> struct zorvel::EnumNames<GameState>
{
    static std::vector<std::pair<int, const char*>> entries() { return {{0, "GameReady"}, {1, "GamePlaying"}}; }
};

/// What the whole game shares across scene loads. It lives for the process and starts at zero.
struct GlobalScripts
{
    static std::int32_t mainmenu_checkbt;
    static GameState gameState;
    static float damage_player;
    static bool HeadShot;
    static std::int32_t DimndCount;
    /// The level being played or about to be played, zero-based: level button 1 stores 0.
    static std::int32_t CurrLevelIndex;
    static std::int32_t LevelIndex0;
    static std::int32_t LevelIndex1;
    static std::int32_t LevelIndex2;
    static std::int32_t LevelIndex3;
    static std::int32_t LevelIndex4;
    static bool currIndex;
};

/// The saved settings keys, exactly as the store holds them.
namespace Keys
{
inline constexpr const char* Tank1 = "Tank1";
inline constexpr const char* LevelOpen = "LevelOpen";
inline constexpr const char* Rated = "Rated";
inline constexpr const char* RateSeen = "RateSeen";
inline constexpr const char* InventoryStoredToLoad = "InventoryStoredToLoad";
inline constexpr const char* Cash = "Cash";
inline constexpr const char* Total_Currency = "Total_Currency";
inline constexpr const char* PlayerPurchased = "PlayerPurchased";
inline constexpr const char* Buyed = "Buyed";
inline constexpr const char* MyPlayers = "MyPlayers";
inline constexpr const char* PlayerPrice = "PlayerPrice";
inline constexpr const char* SelectedHorse = "SelectedHorse";
inline constexpr const char* Playerselect1 = "Playerselect1";
inline constexpr const char* start = "start";
} // namespace Keys

/// Scene names of the build list; "Game_Play" comes after "Level_Selection".
namespace Scenes_
{
inline constexpr const char* Startup = "Startup";
inline constexpr const char* Main_Menu = "Main_Menu";
inline constexpr const char* Player_Selection = "Player_Selection";
inline constexpr const char* Level_Selection = "Level_Selection";
inline constexpr const char* Game_Play = "Game_Play";
} // namespace Scenes_

/// The saved settings store as game code uses it: every read passes its default.
namespace Prefs
{
int GetInt(const char* key, int defaultValue = 0);
void SetInt(const char* key, int value);
std::string GetString(const char* key, const std::string& defaultValue = "");
void SetString(const char* key, const std::string& value);
bool HasKey(const char* key);
} // namespace Prefs

/// Holder type so scripts can read GlobalScripts::CurrLevelIndex.
class GlobalScriptsType : public zorvel::Component
{
    ZV_COMPONENT(GlobalScriptsType)
};
