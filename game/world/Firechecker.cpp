#include "game/world/Firechecker.h"
#include "engine/core/TypeBuilder.h"

using namespace zorvel;

ZV_DEFINE_TYPE(Firechecker)

bool Firechecker::Firecheck = false;

void Firechecker::registerType(TypeBuilder<Firechecker>& t)
{
    t.staticField("Firecheck", &Firechecker::Firecheck);
}

// Entries are not counted: with overlapping zones, leaving either one clears the flag.
void Firechecker::onTriggerEnter(Component& other)
{
    if (other.compareTag("Player"))
        Firecheck = true;
}

void Firechecker::onTriggerExit(Component& other)
{
    if (other.compareTag("Player"))
        Firecheck = false;
}
