/*
 * Runs a level as a list of objectives indexed by Progress. InitObjeiveMech shows the first
 * objective's objects at once; after that Progressed and the last EnemyKilled both lead to
 * advance(), which moves Progress on and either reports success or starts a fade. update() drives
 * that fade: the overlay turns opaque, swapObjective() exchanges the objects, and the overlay
 * clears. Progress therefore already names the new objective while the old objects are still on
 * screen. No fade runs until InitObjeiveMech has set Started.
 */
#include "game/state/Levels_Handler.h"

#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "game/state/Game_PlayScript.h"
#include "game/state/GlobalScripts.h"
#include "game/state/LevelFlow.h"

using namespace zorvel;

ZV_DEFINE_TYPE(AssociatedObject)
ZV_DEFINE_TYPE(Objective)
ZV_DEFINE_TYPE(Level)
ZV_DEFINE_TYPE(Levels_Handler)

Ref<Levels_Handler> Levels_Handler::instance;

void AssociatedObject::registerType(TypeBuilder<AssociatedObject>& t)
{
    t.field("DisableOnNext", &AssociatedObject::DisableOnNext);
    t.field("AObject", &AssociatedObject::AObject);
}

void Objective::registerType(TypeBuilder<Objective>& t)
{
    t.field("type", &Objective::type);
    t.field("AsociatedObjects", &Objective::AsociatedObjects);
}

void Level::registerType(TypeBuilder<Level>& t)
{
    t.field("All", &Level::All);
}

void Levels_Handler::registerType(TypeBuilder<Levels_Handler>& t)
{
    t.staticField("instance", &Levels_Handler::instance);
    t.field("AllObjectives", &Levels_Handler::AllObjectives);
    t.field("toFade", &Levels_Handler::toFade);
    t.field("currentLevel", &Levels_Handler::currentLevel, Field::Private);
    t.field("Started", &Levels_Handler::Started, Field::Private);
    t.field("malestretcher", &Levels_Handler::malestretcher);
    t.field("Progress", &Levels_Handler::Progress);
    t.field("Enemies", &Levels_Handler::Enemies);
    t.field("lastcheckpointtext", &Levels_Handler::lastcheckpointtext);
    t.field("fading", &Levels_Handler::fading, Field::Private);
    t.field("fadeIn", &Levels_Handler::fadeIn, Field::Private);
    t.field("fadeOut", &Levels_Handler::fadeOut, Field::Private);

    t.operation("InitObjeiveMech", &Levels_Handler::InitObjeiveMech);
    t.operation("Progressed", &Levels_Handler::Progressed);
    t.operation("EnemyKilled", &Levels_Handler::EnemyKilled);
    t.operation("settextontext", &Levels_Handler::settextontext);
    t.operation("on_highlightedtext", &Levels_Handler::on_highlightedtext);
    t.operation("off_highlightedtext", &Levels_Handler::off_highlightedtext);
}

namespace
{
const char* const kLastObjectiveText = "Get the Key to Unlock the Door";
constexpr std::size_t kObjectiveTextCapacity = 64; ///< characters; every objective line is shorter

/// Hint texts of particular levels, by the objective an advance has just reached.
struct ScenarioText
{
    std::int32_t levelIndex;
    std::int32_t progress;
    const char* text;
};
// A row shows when an advance brings Progress to its number, so a row with progress 0 would never
// appear: InitObjeiveMech sets 0 without reading this table.
constexpr ScenarioText kScenarioTexts[] = {
    {4, 1, "Get Key from Office to Unlock Main Gate"},
    {2, 1, "Get The Key"},
    {2, 2, "Go and Unlock the Door"},
};
} // namespace

void Levels_Handler::awake()
{
    instance = this;
}

void Levels_Handler::start()
{
    // Started is left as it is: the level intro may have started the chain while the scene was being
    // created, before this first frame, and clearing it would leave the chain without its fades.
    firstFrameDone = true;
    currentLevel = GlobalScripts::CurrLevelIndex;
    // Room for the longest objective line, so that showing one mid-level allocates nothing.
    if (Text* label = lastcheckpointtext.get())
        label->text.reserve(kObjectiveTextCapacity);
}

void Levels_Handler::update()
{
    if (!Started || !fading)
        return;
    // fadeInStep() clears fadeIn and sets fadeOut in the same call, so the overlay starts to clear
    // on the following frame.
    if (fadeIn)
        fadeInStep();
    else if (fadeOut)
        fadeOutStep();
}

const Level* Levels_Handler::level() const
{
    if (currentLevel < 0 || currentLevel >= static_cast<std::int32_t>(AllObjectives.size()))
        return nullptr;
    return &AllObjectives[static_cast<std::size_t>(currentLevel)];
}

const std::vector<Objective>& Levels_Handler::objectives() const
{
    // Static, so the returned reference stays valid when no level matches and callers can loop or
    // take size() without a null check.
    static const std::vector<Objective> none;
    const Level* l = level();
    return l ? l->All : none;
}

const Objective* Levels_Handler::objective(std::int32_t index) const
{
    const auto& all = objectives();
    // Null is a normal result here: once the chain is complete, Progress equals the list size.
    if (index < 0 || index >= static_cast<std::int32_t>(all.size()))
        return nullptr;
    return &all[static_cast<std::size_t>(index)];
}

void Levels_Handler::InitObjeiveMech()
{
    // Before start() has run, currentLevel does not hold the chosen index yet, so it is copied
    // here. Later calls keep the first frame's copy, even if the global index has moved on since.
    if (!firstFrameDone)
        currentLevel = GlobalScripts::CurrLevelIndex;
    Started = true;
    Progress = 0;
    const Objective* first = objective(0);
    if (!first)
        return;
    // Each associated object counts as one enemy: four entries take four EnemyKilled calls, 4 to
    // 0, before the chain advances.
    if (first->type == ObjectiveTypes::Kill)
        Enemies = static_cast<std::int32_t>(first->AsociatedObjects.size());
    for (const AssociatedObject& a : first->AsociatedObjects)
        LevelFlow::setActive(a.AObject, true);
}

void Levels_Handler::Progressed()
{
    // A level index the designers gave no chain has nothing to advance; winning it on a stray
    // checkpoint would end the level for no reason.
    if (!level())
        return;
    advance();
}

void Levels_Handler::EnemyKilled()
{
    // Defeats during a Secure or Rescue objective leave Enemies untouched.
    const Objective* current = objective(Progress);
    if (!current || current->type != ObjectiveTypes::Kill)
        return;
    Enemies -= 1;
    if (Enemies > 0)
        return;
    advance();
}

void Levels_Handler::advance()
{
    Progress += 1;

    for (const ScenarioText& s : kScenarioTexts)
        if (s.levelIndex == currentLevel && s.progress == Progress)
            showObjectiveText(s.text);

    const auto count = static_cast<std::int32_t>(objectives().size());
    // True when the objective just reached is the last one. With three objectives, the second
    // advance makes Progress 2 and 3 == 2 + 1 holds; the third makes it 3 and ends the level
    // below. This text is written after any scenario text, so it replaces that one when both
    // apply.
    if (count == Progress + 1)
    {
        if (lastcheckpointtext)
            lastcheckpointtext->text = kLastObjectiveText;
        invoke("on_highlightedtext", 2.0f);
        invoke("off_highlightedtext", 6.0f);
    }

    if (Progress >= count)
    {
        // Completion starts no fade: the success dialog follows.
        if (Game_PlayScript* flow = Game_PlayScript::instance.get())
            flow->OnSuccessAfter();
        return;
    }

    if (toFade)
        toFade->gameObject()->setActive(true);
    // Only the flags are set here; the objects change later, in update(). An advance during a
    // fade-out turns it back into a fade-in from the alpha reached so far.
    fading = true;
    fadeIn = true;
    fadeOut = false;
}

void Levels_Handler::fadeInStep()
{
    Image* overlay = toFade.get();
    // Alpha grows by the frame delta, so a fade from 0 takes about one second of game time. The
    // swap waits for a frame that starts with alpha at 1 or more, which hides the change; without
    // an overlay it happens at once.
    if (overlay && overlay->color.a < 1.0f)
    {
        overlay->color.a += Time::deltaTime;
        return;
    }
    fadeIn = false;
    fadeOut = true;
    swapObjective();
}

void Levels_Handler::swapObjective()
{
    // Progress has already moved on, so the objective being left is at Progress - 1. Hiding comes
    // before showing, so an object listed in both objectives ends up visible. Objects without
    // DisableOnNext stay as they are.
    if (const Objective* previous = objective(Progress - 1))
        for (const AssociatedObject& a : previous->AsociatedObjects)
            if (a.DisableOnNext)
                LevelFlow::setActive(a.AObject, false);
    // A defeat during the fade may already have completed the chain; then there is nothing to show.
    const Objective* current = objective(Progress);
    if (!current)
        return;
    for (const AssociatedObject& a : current->AsociatedObjects)
        LevelFlow::setActive(a.AObject, true);
    if (current->type == ObjectiveTypes::Kill)
        Enemies = static_cast<std::int32_t>(current->AsociatedObjects.size());
}

void Levels_Handler::fadeOutStep()
{
    Image* overlay = toFade.get();
    // The overlay object is switched off only after alpha has reached 0 or less; advance()
    // switches it on again for the next change.
    if (overlay && overlay->color.a > 0.0f)
    {
        overlay->color.a -= Time::deltaTime;
        return;
    }
    fading = false;
    fadeIn = false;
    fadeOut = false;
    if (overlay)
        overlay->gameObject()->setActive(false);
}

void Levels_Handler::settextontext(const std::string& settext)
{
    showObjectiveText(settext);
}

void Levels_Handler::showObjectiveText(std::string_view settext)
{
    if (lastcheckpointtext)
        lastcheckpointtext->text.assign(settext);
    // The text changes at once, but the box opens after 0.1 s and closes at 5 s, so it stays up
    // for about 4.9 s. The strings match the operation names in registerType; renaming a method
    // means changing both.
    invoke("on_highlightedtext", 0.1f);
    invoke("off_highlightedtext", 5.0f);
}

void Levels_Handler::showHintBox(bool visible)
{
    Text* label = lastcheckpointtext.get();
    // The parent is toggled rather than the label, so the whole highlighted box appears and
    // disappears with its text.
    GameObject* box = label ? label->gameObject()->parent() : nullptr;
    if (box)
        box->setActive(visible);
}

void Levels_Handler::on_highlightedtext()
{
    showHintBox(true);
}

void Levels_Handler::off_highlightedtext()
{
    showHintBox(false);
}
