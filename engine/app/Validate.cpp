/*
 * Checks the scenes of the build list and reports what would go wrong in play, one problem per
 * line of text. A scene that loads is walked object by object: empty references, lists shorter
 * than the length rules and button presses without a release are reported from the live
 * components. A scene the loader refuses yields the loader's error, and its JSON is then walked
 * separately for object paths that do not resolve. Both walks collect into a Checker, which stamps
 * the scene name on each problem, and the exit code follows from whether the combined list is
 * empty.
 */
#include "engine/app/Validate.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scenes.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Ui.h"

namespace zorvel
{
// Each rule gives a component type, a list field, the minimum length and the slots that must be
// filled. An empty slot list means every index below the minimum. For "FreeFall" the minimum is 8
// with slots 0, 2, 3, 4, 6 and 7, so entries 1 and 5 may be empty without a report.
const std::vector<LengthRule>& validateLengthRules()
{
    // The level and character screens, the player's hit volumes, the rescue sets and the per-level
    // tables: each is read by index, and a short list would only show up when that index is played.
    static const std::vector<LengthRule> rules{
        {"Levels_Selection", "levelsContent", 10, {}},
        {"LevelSelection", "levelsContent", 3, {}},
        {"Player_Selection", "Players", 5, {}},
        {"Player_Selection", "Players_Price", 5, {}},
        {"Players_Selection", "GOList", 4, {}},
        {"Players_Selection", "powerimg", 4, {}},
        {"Players_Selection", "playerunlock", 4, {}},
        {"PlayerUnlockSelection", "levelsContent", 7, {}},
        {"BasicBehaviour", "p_hitcol", 14, {}},
        {"RescueController", "B_FreeFall", 24, {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 15, 19, 20, 21, 22, 23}},
        {"RescueController", "Firerescue", 20, {}},
        {"RescueController", "Level1", 10, {}},
        {"RescueController", "Hangwithwall", 10, {}},
        {"RescueController", "FreeFall", 8, {0, 2, 3, 4, 6, 7}},
        {"RescueController", "LayonGround", 7, {0, 4, 6}},
        {"Game_Controller", "Enemyplayer", 12, {}},
        {"Game_Controller", "playerpos", 12, {}},
        {"Levels_Handler", "AllObjectives", 12, {}},
    };
    return rules;
}

// An entry silences the empty-reference report for that field on the named type and on types
// derived from it. It has no effect on the length rules, which do not consult this table.
const std::vector<OptionalRef>& validateOptionalRefs()
{
    // Fields that are declared for the designers but read by no operation, or tested before use.
    static const std::vector<OptionalRef> optional{
        {"Players_Selection", "nextbtn"},
        {"Players_Selection", "Selectbtn"},
        {"Players_Selection", "GOLocationSpot"},
        {"AdsScript", "vexlo"},
    };
    return optional;
}

namespace
{
struct Checker
{
    std::string scene;
    std::vector<ValidateProblem> problems;

    void report(std::string place, std::string problem)
    {
        problems.push_back({scene, std::move(place), std::move(problem)});
    }
};

// Null for an unknown name and for a registered type that is not a component, so a table entry
// naming such a type matches nothing instead of failing.
const TypeInfo* registeredComponent(std::string_view name)
{
    const TypeInfo* t = Registry::find(name);
    return t && t->isComponent ? t : nullptr;
}

// The field name is compared first because it is the cheap test; the type lookup runs only for
// entries whose field matches.
bool isOptional(const TypeInfo& type, const std::string& field)
{
    for (const OptionalRef& o : validateOptionalRefs())
        if (field == o.field)
            if (const TypeInfo* t = registeredComponent(o.type); t && type.derivesFrom(*t))
                return true;
    return false;
}

// True only for a value of object or component kind that points at nothing. Numbers, texts and
// lists give false, so a list field with empty entries passes here and is examined only where a
// length rule covers it.
bool isEmptyReference(const Value& v)
{
    return (v.isObject() && !v.asObject()) || (v.isComponent() && !v.asComponent());
}

// Climbs from the object to its root, putting each name in front of what is already there: for C
// under B under A the path grows "/C", "/B/C", "/A/B/C". A null object gives an empty path.
std::string objectPath(const GameObject* o)
{
    std::string path;
    for (; o; o = o->parent())
        path = "/" + o->name() + path;
    return path;
}

// ---------------------------------------------------------------------------- scenes that load

void checkComponent(Checker& c, const GameObject& o, const Component& comp)
{
    const TypeInfo& type = comp.type();
    const std::string where = objectPath(&o) + " " + type.name + ".";
    for (const FieldInfo* f : type.allFields())
    {
        // Private and static fields are left out, and a field without a getter has no value to
        // look at.
        if (!f->isPublic || f->isStatic || !f->get)
            continue;
        const Value v = f->get(&comp);
        // Engine components keep their own defaults; the game's references are scene data.
        if (!type.builtIn && isEmptyReference(v) && !isOptional(type, f->name))
        {
            // Picks the article from the first letter of the kind, so the message reads "an
            // object" but "a Button".
            const bool vowel = !f->kind.empty() && std::string("aeiouAEIOU").find(f->kind[0]) != std::string::npos;
            c.report(where + f->name,
                     "reference is empty (it needs " + std::string(vowel ? "an " : "a ") + f->kind + ")");
        }
    }
    for (const LengthRule& rule : validateLengthRules())
    {
        // Rules apply to derived components as well, so one component can be subject to rules
        // written for several of its base types.
        const TypeInfo* ruleType = registeredComponent(rule.type);
        if (!ruleType || !type.derivesFrom(*ruleType))
            continue;
        const FieldInfo* f = type.field(rule.field);
        if (!f || !f->get)
            continue;
        const Value v = f->get(&comp);
        if (!v.isList())
            continue;
        const auto& items = v.asList().items;
        const int n = static_cast<int>(items.size());
        if (n < rule.minLength)
            c.report(where + rule.field,
                     "has " + std::to_string(n) + " entries, the game uses " + std::to_string(rule.minLength));
        // A copy, since the default case fills it in and the shared rule table must stay
        // unchanged.
        std::vector<int> slots = rule.usedSlots;
        if (slots.empty())
            for (int i = 0; i < rule.minLength; ++i)
                slots.push_back(i);
        // Slots past the end are skipped because the length report above already covers them. With
        // 5 entries where 7 are needed, the one length problem is reported and only indices 0 to 4
        // are tested for empty references.
        for (int i : slots)
            if (i < n && isEmptyReference(items[static_cast<std::size_t>(i)]))
                c.report(where + rule.field + "[" + std::to_string(i) + "]", "reference is empty");
    }
}

/// The operation that lets go of what a press operation starts ("flybtndown" and "flybtnup"), when
/// the target has one: "" otherwise.
std::string releaseOf(const PersistentCall& call)
{
    const std::string& op = call.operation;
    constexpr std::string_view down = "down";
    // The name must be longer than the suffix, so an operation called just "down" is not treated
    // as a press.
    if (op.size() <= down.size() || op.compare(op.size() - down.size(), down.size(), down) != 0)
        return {};
    // "flybtndown" has 10 characters; dropping the last 4 leaves "flybtn", and the release looked
    // for is "flybtnup".
    const std::string up = op.substr(0, op.size() - down.size()) + "up";
    // The name alone does not make a hold: some component on the target that is not destroyed must
    // really offer the release operation. Without a target or such a component the press is taken
    // as an ordinary one.
    if (const GameObject* target = call.target.get())
        for (const auto& comp : target->components())
            if (!comp->isDestroyed() && comp->type().operation(up))
                return up;
    return {};
}

/// A button that starts a hold (flight, sprint, aim) must also end it: on its own list for the
/// finger going down, with the matching release on the list for the finger coming up.
void checkHolds(Checker& c, const GameObject& o, const Button& b)
{
    const std::string where = objectPath(&o) + " Button.";
    for (std::size_t i = 0; i < b.onClick.size(); ++i)
        if (const std::string up = releaseOf(b.onClick[i]); !up.empty())
            c.report(where + "onClick[" + std::to_string(i) + "]",
                     "binds \"" + b.onClick[i].operation +
                         "\", a press that needs its release (bind it in onPointerDown and \"" + up +
                         "\" in onPointerUp)");
    for (std::size_t i = 0; i < b.onPointerDown.size(); ++i)
    {
        const PersistentCall& call = b.onPointerDown[i];
        const std::string up = releaseOf(call);
        if (up.empty())
            continue;
        // Both the operation and the target object must match, since releasing the same operation
        // on another object would leave this one held.
        const bool released = std::any_of(b.onPointerUp.begin(), b.onPointerUp.end(),
                                          [&](const PersistentCall& u)
                                          { return u.operation == up && u.target.get() == call.target.get(); });
        if (!released)
            c.report(where + "onPointerDown[" + std::to_string(i) + "]",
                     "binds \"" + call.operation + "\" but onPointerUp does not bind \"" + up +
                         "\" on the same target, so the button is never let go");
    }
}

// Depth first: an object's own button and components are reported before those of its children.
void checkTree(Checker& c, const GameObject& o)
{
    if (const auto* b = o.getComponent<Button>())
        checkHolds(c, o, *b);
    for (const auto& comp : o.components())
        checkComponent(c, o, *comp);
    for (const GameObject* child : o.children())
        checkTree(c, *child);
}

// ---------------------------------------------------------------- files the loader refuses
// The loader stops at its first error; this pass reads the file's JSON itself so that every other
// object path that names nothing is reported in the same run.

const Json* findObject(const Json& objects, std::string_view path)
{
    // Leading slashes are dropped at each level of the recursion, so "/A/B" and "A/B" resolve
    // alike. A path with no name left finds nothing.
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    if (path.empty() || !objects.is_array())
        return nullptr;
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const Json& o : objects)
    {
        if (!o.is_object() || !o.contains("name") || !o["name"].is_string() || o["name"].get<std::string>() != first)
            continue;
        if (rest.empty())
            return &o;
        // Siblings may share a name. When the rest of the path is not found below this one, the
        // loop goes on to the next sibling of that name, so "/A/B" is found even if only the
        // second "A" has a child "B".
        if (o.contains("children"))
            if (const Json* hit = findObject(o["children"], rest))
                return hit;
    }
    return nullptr;
}

// A component of a derived type satisfies a reference to its base type. Entries with an
// unregistered type are passed over.
bool carries(const Json& object, const TypeInfo& want)
{
    if (!object.contains("components") || !object["components"].is_array())
        return false;
    for (const Json& comp : object["components"])
        if (comp.is_object() && comp.contains("type") && comp["type"].is_string())
            if (const TypeInfo* t = registeredComponent(comp["type"].get<std::string>()); t && t->derivesFrom(want))
                return true;
    return false;
}

/// The referenced kind of a field kind ("object", a component type), looking through lists.
std::string elementKind(const std::string& kind)
{
    // Strips one prefix per call and recurses, so "list of array of object" becomes "array of
    // object" and then "object".
    for (const char* prefix : {"list of ", "array of "})
        if (kind.rfind(prefix, 0) == 0)
            return elementKind(kind.substr(std::string(prefix).size()));
    return kind;
}

// Declared ahead because values and records call each other: a record's fields are values, and a
// value may itself be a record.
void checkJsonValue(Checker& c, const Json& roots, const std::string& place, const FieldInfo& f, const Json& value);

// Keys that match no field of the type are skipped; this pass looks only for references that lead
// nowhere.
void checkJsonRecord(Checker& c, const Json& roots, const std::string& place, const TypeInfo& type, const Json& j)
{
    if (!j.is_object())
        return;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (const FieldInfo* f = type.field(it.key()))
            checkJsonValue(c, roots, place + "." + it.key(), *f, it.value());
}

void checkJsonValue(Checker& c, const Json& roots, const std::string& place, const FieldInfo& f, const Json& value)
{
    if (value.is_array())
    {
        // The elements are checked against the same field, whose list prefixes are stripped once a
        // non-array value is reached. Nested arrays therefore work, and the place gains one index
        // per level, as in "[2][0]".
        for (std::size_t i = 0; i < value.size(); ++i)
            checkJsonValue(c, roots, place + "[" + std::to_string(i) + "]", f, value[i]);
        return;
    }
    const std::string kind = elementKind(f.kind);
    const TypeInfo* t = Registry::find(kind);
    // An object value whose kind is a registered type other than a component is a nested record,
    // and its fields may hold references of their own.
    if (value.is_object() && t && !t->isComponent)
    {
        checkJsonRecord(c, roots, place, *t, value);
        return;
    }
    // Only text in a field of object or component kind is a path to resolve. Numbers, nulls and
    // text in other fields end here without a report.
    if (!value.is_string() || (kind != "object" && !(t && t->isComponent)))
        return;
    const std::string path = value.get<std::string>();
    const Json* target = findObject(roots, path);
    if (!target)
        c.report(place, "no object at \"" + path + "\"");
    else if (t && t->isComponent && !carries(*target, *t))
        c.report(place, "\"" + path + "\" has no " + t->name);
}

// Takes the full root list beside the current level, because reference paths are resolved from the
// roots however deep the referring object sits. An object without a usable name appears as "?" in
// reported places.
void checkJsonObjects(Checker& c, const Json& roots, const Json& objects, const std::string& parentPath)
{
    if (!objects.is_array())
        return;
    for (const Json& o : objects)
    {
        if (!o.is_object())
            continue;
        const std::string path =
            parentPath + "/" + (o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>() : "?");
        if (o.contains("components") && o["components"].is_array())
            for (const Json& comp : o["components"])
            {
                if (!comp.is_object() || !comp.contains("type") || !comp["type"].is_string())
                    continue;
                const TypeInfo* t = registeredComponent(comp["type"].get<std::string>());
                if (!t)
                    continue;
                for (auto it = comp.begin(); it != comp.end(); ++it)
                    if (const FieldInfo* f = t->field(it.key()))
                        checkJsonValue(c, roots, path + " " + t->name + "." + it.key(), *f, it.value());
            }
        if (o.contains("children"))
            checkJsonObjects(c, roots, o["children"], path);
    }
}

/// Whether the loader's own message already says what one of ours says (same path, same field).
bool sameAsLoaderError(const std::string& loaderError, const ValidateProblem& p)
{
    // For the place "/Menu/Play Button.onClick[0]" the text after the last space is
    // "Button.onClick[0]", and cutting at the bracket leaves "Button.onClick". The problem is
    // compared from its first quote on, so the wording before the path need not agree with the
    // loader's. Both parts must occur in the loader's message for the problem to count as a
    // repeat.
    const auto space = p.place.rfind(' ');
    const std::string field = space == std::string::npos ? p.place : p.place.substr(space + 1);
    const auto quote = p.problem.find('"');
    const std::string quoted = quote == std::string::npos ? p.problem : p.problem.substr(quote);
    const std::string fieldName = field.substr(0, field.find('['));
    return loaderError.find(fieldName) != std::string::npos && loaderError.find(quoted) != std::string::npos;
}
} // namespace

std::vector<ValidateProblem> validateSceneFile(const std::string& scene, const std::filesystem::path& file)
{
    Checker c;
    c.scene = scene;
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be queried is reported as missing
    // too.
    if (!std::filesystem::exists(file, ec))
    {
        c.report(file.string(), "the scene file does not exist");
        return c.problems;
    }
    std::string sceneName, err;
    std::vector<GameObject*> roots;
    if (SceneLoader::parseFile(file, sceneName, roots, err))
    {
        // A differing name inside the file is reported, but the objects are still checked.
        if (sceneName != scene)
            c.report(file.string(), "the file names its scene \"" + sceneName + "\"");
        for (const GameObject* r : roots)
            checkTree(c, *r);
        // The parsed objects are released only after the walk. The problems hold their own
        // strings, so they stay valid afterwards.
        SceneLoader::discard(roots);
        return c.problems;
    }

    // The loader's message already names the file and the place in it.
    c.report("", err);
    std::string text, ignored;
    // A file that cannot be read again adds nothing here, since the loader's error is already in
    // the list.
    if (!readWholeFile(file, kMaxSceneFileBytes, text, ignored))
        return c.problems;
    // With exceptions turned off, malformed JSON comes back as a discarded value, leaving the
    // loader's error as the only problem.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("objects"))
        return c.problems;
    // Collected apart from the main list so that each entry can be compared with the loader's
    // error before it is added.
    Checker more;
    more.scene = scene;
    checkJsonObjects(more, j["objects"], j["objects"], "");
    for (ValidateProblem& p : more.problems)
        if (!sameAsLoaderError(err, p))
            c.problems.push_back(std::move(p));
    return c.problems;
}

// Keeps the order of the build list, with each scene's problems together.
std::vector<ValidateProblem> validateBuildList()
{
    std::vector<ValidateProblem> all;
    for (const std::string& name : Scenes::get().buildList())
    {
        auto problems = validateSceneFile(name, Scenes::get().fileOf(name));
        all.insert(all.end(), std::make_move_iterator(problems.begin()), std::make_move_iterator(problems.end()));
    }
    return all;
}

// Returns 0 when no problem was found and 1 otherwise, whatever the number. The place is left out
// with its colon when it is empty, as it is for loader errors.
int runValidate(std::ostream& out)
{
    const auto problems = validateBuildList();
    for (const ValidateProblem& p : problems)
        out << p.scene << ": " << (p.place.empty() ? "" : p.place + ": ") << p.problem << "\n";
    out << Scenes::get().buildList().size() << " scenes checked, " << problems.size() << " problems\n";
    return problems.empty() ? 0 : 1;
}
} // namespace zorvel
