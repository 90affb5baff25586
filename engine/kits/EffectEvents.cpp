/*
 * Shows an effect object and plays a sound on one call, and hides the object on another. Both
 * parts are optional, and a missing one doesn't hold back the other. Nothing here times the
 * effect, so it stays shown until something hides it.
 */
#include "engine/kits/EffectEvents.h"

#include "engine/core/TypeBuilder.h"

namespace zorvel
{
ZV_DEFINE_TYPE(EffectEvents)

void EffectEvents::registerType(TypeBuilder<EffectEvents>& t)
{
    t.field("effect", &EffectEvents::effect);
    t.field("sound", &EffectEvents::sound);
    t.field("plays", &EffectEvents::plays, Field::Private);
    t.operation("PlayEffect", &EffectEvents::PlayEffect);
    t.operation("StopEffect", &EffectEvents::StopEffect);
}

void EffectEvents::PlayEffect()
{
    // Counts calls, even when neither effect nor sound is set.
    ++plays;
    if (GameObject* o = effect.get())
        o->setActive(true);
    if (!sound.get())
        return;
    if (AudioSource* source = getComponent<AudioSource>())
        source->playOneShot(sound);
    else
        Audio::playClipAtPoint(sound, gameObject()->position());
}

// Hides the object only; a sound already started is not touched here.
void EffectEvents::StopEffect()
{
    if (GameObject* o = effect.get())
        o->setActive(false);
}
} // namespace zorvel
