#include "tests/fuzz/FuzzTypes.h"

#include "engine/core/TypeBuilder.h"
#ifdef ZORVEL_FUZZ_GAME_TYPES
#include "main/Program.h"
#else
#include "engine/core/Camera.h"
#include "engine/core/MeshRenderer.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#endif

namespace zorvel
{
ZV_DEFINE_TYPE(FuzzEntry)
ZV_DEFINE_TYPE(FuzzFields)

void FuzzEntry::registerType(TypeBuilder<FuzzEntry>& t)
{
    t.field("count", &FuzzEntry::count);
    t.field("label", &FuzzEntry::label);
    t.field("target", &FuzzEntry::target);
    t.field("weights", &FuzzEntry::weights);
}

void FuzzFields::registerType(TypeBuilder<FuzzFields>& t)
{
    t.field("flag", &FuzzFields::flag);
    t.field("count", &FuzzFields::count);
    t.field("small", &FuzzFields::small);
    t.field("amount", &FuzzFields::amount);
    t.field("text", &FuzzFields::text);
    t.field("offset", &FuzzFields::offset);
    t.field("tint", &FuzzFields::tint);
    t.field("mode", &FuzzFields::mode);
    t.field("target", &FuzzFields::target);
    t.field("camera", &FuzzFields::camera);
    t.field("counts", &FuzzFields::counts);
    t.field("targets", &FuzzFields::targets);
    t.field("fixed", &FuzzFields::fixed);
    t.field("entry", &FuzzFields::entry);
    t.field("entries", &FuzzFields::entries);
    t.field("hidden", &FuzzFields::hidden, Field::Private);
    t.staticField("shared", &FuzzFields::shared);
    t.staticField("table", &FuzzFields::table);
    t.property("doubled", "int", [](const FuzzFields& f) { return Value(f.count * 2); });
}

bool FuzzFields::onLoaded(std::string& err)
{
    if (count >= 0)
        return true;
    err = "count must not be negative";
    return false;
}

bool registerFuzzTypes()
{
    if (Registry::find("FuzzFields"))
        return Registry::errors().empty();
#ifdef ZORVEL_FUZZ_GAME_TYPES
    // The replay in the test build links the whole game anyway: its corpus loads the game's types too.
    registerAllTypes();
#else
    // The libFuzzer build links the engine folders whose types check scene data of their own (the
    // button bindings) and no more: the game's types cost a long build and reached no more of the
    // loader in a short run.
    Registry::add<Camera>("Camera");
    Registry::add<MeshRenderer>("MeshRenderer");
    Registry::add<Joystick>("Joystick");
    Registry::add<UiElement>("UiElement");
    Registry::add<Text>("Text");
    Registry::add<Image>("Image");
    Registry::add<RawImage>("RawImage");
    Registry::addData<PersistentCall>("PersistentCall");
    Registry::add<Button>("Button");
    Registry::add<Slider>("Slider");
#endif
    Registry::addData<FuzzEntry>("FuzzEntry");
    Registry::add<FuzzFields>("FuzzFields");
    return Registry::finish();
}
} // namespace zorvel
