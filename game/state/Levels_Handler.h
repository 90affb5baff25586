#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Ui.h"

/// What an objective asks of the player. Only Kill counts anything; the others advance by checkpoints.
enum class ObjectiveTypes : std::int32_t
{
    Secure = 0,
    Kill = 1,
    Rescue = 2,
};
template <> struct zorvel::EnumNames<ObjectiveTypes>
{
    static std::vector<std::pair<int, const char*>> entries() { return {{0, "Secure"}, {1, "Kill"}, {2, "Rescue"}}; }
};

/// A scene object that belongs to an objective: shown when the objective starts.
struct AssociatedObject
{
    ZV_DATA(AssociatedObject)
public:
    /// Hide this object once its objective is left behind.
    bool DisableOnNext = false;
    zorvel::Ref<zorvel::GameObject> AObject;
};

struct Objective
{
    ZV_DATA(Objective)
public:
    ObjectiveTypes type = ObjectiveTypes::Secure;
    /// For a Kill objective, also the enemies to defeat.
    std::vector<AssociatedObject> AsociatedObjects;
};

struct Level
{
    ZV_DATA(Level)
public:
    /// The objectives, in the order they are played.
    std::vector<Objective> All;
};

/// Walks the current level's chain of objectives: shows what belongs to each, counts defeats for
/// kill objectives, hides each change behind a fade and ends the level after the last one.
class Levels_Handler : public zorvel::Component
{
    ZV_COMPONENT(Levels_Handler)
public:
    /// The live handler; the next gameplay scene load replaces it.
    static zorvel::Ref<Levels_Handler> instance;
    /// One entry per level index.
    std::vector<Level> AllObjectives;
    /// Full-screen overlay faded in and out around each change of objective.
    zorvel::Ref<zorvel::Image> toFade;

private:
    /// The level index as it was when the level began.
    std::int32_t currentLevel = 0;
    /// The fade runs only once the objectives have started.
    bool Started = false;

public:
    zorvel::Ref<zorvel::GameObject> malestretcher;
    /// Index of the current objective.
    std::int32_t Progress = 0;
    /// Enemies still to defeat in the current kill objective.
    std::int32_t Enemies = 0;
    /// The hint text; its parent object is the highlighted box.
    zorvel::Ref<zorvel::Text> lastcheckpointtext;

private:
    bool fading = false;
    bool fadeIn = false;
    bool fadeOut = false;

public:
    void awake() override;
    void start() override;
    void update() override;

    void InitObjeiveMech();
    void Progressed();
    void EnemyKilled();
    void settextontext(const std::string& settext);
    void on_highlightedtext();
    void off_highlightedtext();

private:
    /// settextontext for the texts of the chain itself, which are not std::strings.
    void showObjectiveText(std::string_view settext);
    /// The chain of the level being played; null when the designers gave that index none.
    const Level* level() const;
    /// The objectives of the level being played; empty when the designers gave that index none.
    const std::vector<Objective>& objectives() const;
    const Objective* objective(std::int32_t index) const;
    /// Steps 1 to 5 of an advance, shared by checkpoints and the last defeat of a kill objective.
    void advance();
    void fadeInStep();
    void fadeOutStep();
    void swapObjective();
    void showHintBox(bool visible);
    /// Whether the level's first frame has run (it takes the copy of the level index).
    bool firstFrameDone = false;
};
