/*
 * Turns a text such as /Door.position.y into an ExprPlace: a value, its kind, and a way to write
 * it or the reason it cannot be written. Resolver finds the starting point (object path, tag,
 * component type or static value), then applies one step after another, each replacing the place
 * reached so far. Writing a part of a vector, record or list changes a copy of the whole and hands
 * it to the write of the place before it. Values are read during evaluation, while writes happen
 * later and look their object up again. The functions at the end read numbers and vectors from
 * text for the script commands.
 */
#include "engine/app/Expr.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Registry.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"

namespace zorvel
{
namespace
{
// The characters that begin a step and so end a name. The closing bracket is not one of them;
// readIndex() looks for it by itself.
bool isDelimiter(char c)
{
    return c == '.' || c == ':' || c == '[';
}

std::string inQuotes(std::string_view s)
{
    // Built by appending: `"\"" + std::string(s)` inlined here made GCC 12 warn of overlapping copies
    // (-Wrestrict) that cannot happen.
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    out += s;
    out += '"';
    return out;
}

std::string countOf(std::size_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

/// Strips "list of " / "array of " so an element gets its own kind.
std::string elementKind(const std::string& kind)
{
    // "list of int" gives "int", and "list of list of int" gives "list of int", since one prefix
    // is removed. Other kinds give an empty text, which tells index() to use the element's own
    // kind.
    for (const char* prefix : {"list of ", "array of "})
    {
        const std::string p = prefix;
        if (kind.rfind(p, 0) == 0)
            return kind.substr(p.size());
    }
    return {};
}

template <class T> bool convert(const Value& v, T& out, std::string& err)
{
    return Codec<T>::fromValue(v, out, err);
}

/// A place that only reads.
ExprPlace readOnlyPlace(Value v, std::string why)
{
    ExprPlace p;
    // The kind must be read before the next line moves the value away.
    p.kind = v.kindName();
    p.value = std::move(v);
    p.readOnly = std::move(why);
    return p;
}

ExprPlace objectPlace(const GameObject* o)
{
    return readOnlyPlace(Value::object(o), "an object itself cannot be set; set one of its properties");
}

ExprPlace componentPlace(const Component* c)
{
    ExprPlace p = readOnlyPlace(Value::component(c), "a component itself cannot be set; set one of its fields");
    // Replaces the general kind with the name of the component's type, which tells more about what
    // the place holds.
    p.kind = c->type().name;
    return p;
}

/// Writes that go to a live object: the handle is checked at the write, not captured as a pointer.
using ObjectWrite = std::function<bool(GameObject&, const Value&, std::string&)>;
ExprPlace objectProperty(GameObject* o, Value v, std::string kind, ObjectWrite write)
{
    ExprPlace p;
    p.value = std::move(v);
    p.kind = std::move(kind);
    // The handle and the write function are captured by value, because the place outlives this
    // call and may be written after the object has gone.
    p.write = [ref = Ref<GameObject>(o), write](const Value& nv, std::string& err)
    {
        GameObject* obj = ref.get();
        // Both tests are needed: the handle may give null, or it may still give an object that is
        // already marked as destroyed.
        if (!obj || obj->isDestroyed())
        {
            err = "the object is gone";
            return false;
        }
        return write(*obj, nv, err);
    };
    return p;
}

/// A layer reads as its name; an unnamed layer as its number.
std::string layerName(int layer)
{
    const std::string n = Layers::name(layer);
    return n.empty() ? std::to_string(layer) : n;
}

/// The properties every object has, by the names scripts use.
bool objectMember(GameObject* o, const std::string& name, ExprPlace& out)
{
    // Returns false for a name outside this chain and leaves out as it was, so the callers can go
    // on looking or report the name themselves.
    if (name == "active")
        out = objectProperty(o, Value(o->activeSelf()), "bool",
                             [](GameObject& g, const Value& v, std::string& err)
                             {
                                 bool b = false;
                                 if (!convert(v, b, err))
                                     return false;
                                 g.setActive(b);
                                 return true;
                             });
    else if (name == "activeInHierarchy")
        out = readOnlyPlace(Value(o->activeInHierarchy()),
                            "activeInHierarchy follows the object's own and its parents' active flags; set active");
    else if (name == "name")
        out = objectProperty(o, Value(o->name()), "text",
                             [](GameObject& g, const Value& v, std::string& err)
                             {
                                 std::string s;
                                 if (!convert(v, s, err))
                                     return false;
                                 g.setName(s);
                                 return true;
                             });
    else if (name == "tag")
        out = objectProperty(o, Value(o->tag()), "text",
                             [](GameObject& g, const Value& v, std::string& err)
                             {
                                 std::string s;
                                 if (!convert(v, s, err))
                                     return false;
                                 g.setTag(s);
                                 return true;
                             });
    else if (name == "layer")
        out = objectProperty(o, Value(Value::Enum{o->layer(), layerName(o->layer())}), "enum",
                             [](GameObject& g, const Value& v, std::string& err)
                             {
                                 // Starts as no layer. A value of another kind, such as true, or a
                                 // number like 32 leaves it at -1 and meets the refusal below.
                                 int layer = -1;
                                 if (v.isText())
                                     layer = Layers::index(v.asText());
                                 else if ((v.isInt() || v.isEnum()) && v.asInt() >= 0 && v.asInt() < 32)
                                     layer = static_cast<int>(v.asInt()); // checked first: 4294967297 is no layer 1
                                 if (layer < 0 || layer >= 32)
                                 {
                                     err = "a layer is a layer name or a number from 0 to 31, got " + v.toString();
                                     return false;
                                 }
                                 g.setLayer(layer);
                                 return true;
                             });
    else if (name == "position" || name == "localPosition" || name == "rotation" || name == "localRotation" ||
             name == "localScale")
    {
        // Reads the value by the same name that the write function tests later; a property added
        // to one chain needs its partner in the other. Both rotations are given as Euler angles,
        // so a script sees three numbers.
        glm::vec3 now{0.0f};
        if (name == "position")
            now = o->position();
        else if (name == "localPosition")
            now = o->localPosition();
        else if (name == "rotation")
            now = o->eulerAngles();
        else if (name == "localRotation")
            now = o->localEulerAngles();
        else
            now = o->localScale();
        out = objectProperty(o, Value(now), "vector",
                             [name](GameObject& g, const Value& v, std::string& err)
                             {
                                 glm::vec3 vec{0.0f};
                                 if (!convert(v, vec, err))
                                     return false;
                                 if (name == "position")
                                     g.setPosition(vec);
                                 else if (name == "localPosition")
                                     g.setLocalPosition(vec);
                                 else if (name == "rotation")
                                     g.setEulerAngles(vec);
                                 else if (name == "localRotation")
                                     g.setLocalEulerAngles(vec);
                                 else
                                     g.setLocalScale(vec);
                                 return true;
                             });
    }
    else if (name == "parent")
        out = readOnlyPlace(Value::object(o->parent()), "parent cannot be set from a script");
    else
        return false;
    return true;
}

/// A field of a component, through its registered getter and setter.
ExprPlace fieldPlace(Component* c, const FieldInfo& f)
{
    ExprPlace p;
    p.value = f.get(static_cast<const Component*>(c));
    p.kind = f.kind;
    // The component is held through a handle, but the field description by reference: it belongs
    // to the registered type and must stay in place for as long as the place can be written.
    p.write = [ref = Ref<Component>(c), &f](const Value& v, std::string& err)
    {
        Component* live = ref.get();
        if (!live || live->isDestroyed())
        {
            err = "the component is gone";
            return false;
        }
        return f.set(live, v, err);
    };
    return p;
}

/// A property the component's type serves by a name no field lists (Animator param.NAME).
bool namedProperty(Component* c, const std::string& name, ExprPlace& out)
{
    const TypeInfo* owner = nullptr;
    // Climbs from the component's own type to its bases and stops at the first that reads named
    // properties. A derived type with its own reader therefore hides the reader of its base.
    for (const TypeInfo* t = &c->type(); t && !owner; t = t->base)
        if (t->readNamed)
            owner = t;
    Value v;
    if (!owner || !owner->readNamed(*c, name, v))
        return false;
    // Cleared only after the read has succeeded. member() tries this on several components with
    // the same place, and a miss must leave that place untouched.
    out = ExprPlace{};
    out.kind = v.kindName();
    out.value = std::move(v);
    if (!owner->writeNamed)
    {
        out.readOnly = name + " can only be read";
        return true;
    }
    out.write = [ref = Ref<Component>(c), name, owner](const Value& nv, std::string& err)
    {
        Component* live = ref.get();
        if (!live || live->isDestroyed())
        {
            err = "the component is gone";
            return false;
        }
        return owner->writeNamed(*live, name, nv, err);
    };
    return true;
}

// The enabled flag is reached through enabled() and setEnabled(), not through a registered field,
// so it gets its own place with the same check for a component that is gone.
ExprPlace enabledPlace(Component* c)
{
    ExprPlace p;
    p.value = Value(c->enabled());
    p.kind = "bool";
    p.write = [ref = Ref<Component>(c)](const Value& v, std::string& err)
    {
        Component* live = ref.get();
        if (!live || live->isDestroyed())
        {
            err = "the component is gone";
            return false;
        }
        bool b = false;
        if (!convert(v, b, err))
            return false;
        live->setEnabled(b);
        return true;
    };
    return p;
}

// Walks once over one expression. m_pos marks the first character not yet read, and the functions
// that read a part leave it right behind that part. The text is a view, so the caller's string
// must outlive the resolver.
class Resolver
{
public:
    explicit Resolver(std::string_view text) : m_text(text) {}

    // For /Door.position.y the base finds the object, ".position" replaces it by a vector and ".y"
    // replaces that by a number. When a later step fails, out may still hold the place reached
    // before it, so it has a meaning only when the result is true.
    bool run(ExprPlace& out, std::string& err)
    {
        if (m_text.empty())
        {
            err = "empty expression";
            return false;
        }
        if (!base(out, err))
            return false;
        while (m_pos < m_text.size())
        {
            // Kept for the messages: the text before it is the part that was resolved, and adding
            // 1 gives the column as a reader counts it.
            const std::size_t stepStart = m_pos;
            const char c = m_text[m_pos];
            bool ok = false;
            if (c == '[')
            {
                std::size_t i = 0;
                ok = readIndex(i, err) && index(out, i, stepStart, err);
            }
            else
            {
                // Steps over the '.' or ':'; readName() would stop at once on a delimiter.
                ++m_pos;
                const std::string name(readName());
                // Catches a delimiter at the end or two in a row, as in /Door..active.
                if (name.empty())
                {
                    err = std::string(m_text) + ": a name must follow '" + c + "' at column " +
                          std::to_string(stepStart + 1);
                    return false;
                }
                ok = c == '.' ? member(out, name, stepStart, err) : component(out, name, stepStart, err);
            }
            if (!ok)
                return false;
        }
        return true;
    }

private:
    std::string upTo(std::size_t pos) const { return std::string(m_text.substr(0, pos)); }

    std::string_view readName()
    {
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && !isDelimiter(m_text[m_pos]))
            ++m_pos;
        return m_text.substr(start, m_pos - start);
    }

    // Expects m_pos on the '['. "[12]" gives 12 and leaves m_pos behind the ']'.
    bool readIndex(std::size_t& i, std::string& err)
    {
        const std::size_t start = m_pos;
        const std::size_t close = m_text.find(']', start);
        const std::string_view digits =
            close == std::string_view::npos ? std::string_view{} : m_text.substr(start + 1, close - start - 1);
        const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), i);
        // The number must fill the brackets. "[-1]", "[1x]", "[]" and a number too large for
        // size_t are refused, and a missing ']' arrives here as empty digits.
        if (digits.empty() || res.ec != std::errc() || res.ptr != digits.data() + digits.size())
        {
            err = std::string(m_text) + ": expected [N] with a whole number at column " + std::to_string(start + 1);
            return false;
        }
        m_pos = close + 1;
        return true;
    }

    /// An optional [i] right after a tag or type name.
    bool optionalIndex(std::size_t& i, std::string& err)
    {
        // Without an index the first match is meant: #Enemy is the same as #Enemy[0].
        i = 0;
        if (m_pos < m_text.size() && m_text[m_pos] == '[')
            return readIndex(i, err);
        return true;
    }

    bool base(ExprPlace& out, std::string& err)
    {
        const char c = m_text[0];
        if (c == '/')
            return basePath(out, err);
        if (c == '#')
            return baseTag(out, err);
        if (c == '@')
            return baseType(out, err);
        // A static value needs a plain name before the "::". If a delimiter stands earlier, as in
        // a.b::c, the text is no expression, and the same goes for one that begins with the
        // colons.
        const std::size_t colons = m_text.find("::");
        if (colons != std::string_view::npos && colons > 0)
        {
            bool plain = true;
            for (std::size_t i = 0; i < colons; ++i)
                plain = plain && !isDelimiter(m_text[i]);
            if (plain)
                return baseStatic(colons, out, err);
        }
        err = inQuotes(m_text) + " is not an expression (one starts with /, #, @ or Type::)";
        return false;
    }

    bool basePath(ExprPlace& out, std::string& err)
    {
        // Names may hold dots or brackets ("Level 1.5", "Item[2]"): the longest prefix that names an
        // object wins, and what follows it is read as fields.
        std::vector<std::size_t> ends;
        // Collects the places where the path could end, from left to right, with the end of the
        // text last. For /Level 1.5/Door.active the loop below tries the whole text, then "Level
        // 1.5/Door", which names the object and leaves ".active" to be read as a property.
        for (std::size_t i = 1; i < m_text.size(); ++i)
            if (isDelimiter(m_text[i]))
                ends.push_back(i);
        ends.push_back(m_text.size());
        for (auto it = ends.rbegin(); it != ends.rend(); ++it)
        {
            // The path is looked up without its leading slash, hence the start at 1 and the length
            // one less than the end.
            const std::string_view path = m_text.substr(1, *it - 1);
            if (path.empty())
                continue;
            if (GameObject* o = World::get().find(path))
            {
                // Hands the rest of the text to the loop in run(), which continues at this
                // delimiter.
                m_pos = *it;
                out = objectPlace(o);
                return true;
            }
        }
        // Names the shortest candidate, so /Door.active reports /Door. The list holds at least the
        // end of the text, so front() exists.
        err = "no object at " + upTo(ends.front());
        return false;
    }

    bool baseTag(ExprPlace& out, std::string& err)
    {
        m_pos = 1;
        const std::string tag(readName());
        if (tag.empty())
        {
            err = std::string(m_text) + ": a tag must follow '#'";
            return false;
        }
        // The index is read before the search, so a malformed one is reported even when no object
        // has the tag.
        std::size_t i = 0;
        if (!optionalIndex(i, err))
            return false;
        // Inactive objects count: scripts look at hidden panels by their tag.
        std::vector<GameObject*> found;
        World::get().forEachObject(
            [&](GameObject* o)
            {
                if (o->tag() == tag)
                    found.push_back(o);
            });
        if (found.empty())
        {
            err = "no loaded object is tagged " + tag;
            return false;
        }
        // Counting starts at 0: with two tagged objects [1] is the last, and [2] is answered with
        // how many there are. The order is the one in which forEachObject() visits them.
        if (i >= found.size())
        {
            err = upTo(m_pos) + ": only " + countOf(found.size(), "loaded object is", "loaded objects are") +
                  " tagged " + tag;
            return false;
        }
        out = objectPlace(found[i]);
        return true;
    }

    bool baseType(ExprPlace& out, std::string& err)
    {
        m_pos = 1;
        const std::string name(readName());
        if (name.empty())
        {
            err = std::string(m_text) + ": a type name must follow '@'";
            return false;
        }
        const TypeInfo* t = Registry::find(name);
        // The registry also holds data types. They have no instances on objects, so they are
        // answered like an unknown name.
        if (!t || !t->isComponent)
        {
            err = "unknown component type " + inQuotes(name);
            return false;
        }
        std::size_t i = 0;
        if (!optionalIndex(i, err))
            return false;
        const std::vector<Component*> found = World::get().componentsOfType(*t, true);
        if (found.empty())
        {
            err = "no loaded object carries " + name;
            return false;
        }
        if (i >= found.size())
        {
            err = upTo(m_pos) + ": only " + countOf(found.size(), "loaded object carries", "loaded objects carry") +
                  " " + name;
            return false;
        }
        // The index follows the order in which the World lists the components.
        out = componentPlace(found[i]);
        return true;
    }

    bool baseStatic(std::size_t colons, ExprPlace& out, std::string& err)
    {
        const std::string type(m_text.substr(0, colons));
        // Steps over both colons, so the name starts right behind them.
        m_pos = colons + 2;
        const std::string name(readName());
        if (name.empty())
        {
            err = std::string(m_text) + ": a name must follow " + type + "::";
            return false;
        }
        // Time, Scene, Store and Process are answered here before the registry is asked, so a
        // registered type with one of these names would not be reached by this form.
        if (type == "Time")
            return timeValue(name, out, err);
        if (type == "Scene")
        {
            if (name == "name")
                out = readOnlyPlace(Value(Scenes::get().activeName()), "load a scene to change it");
            else if (name == "buildIndex")
                out = readOnlyPlace(Value(Scenes::get().activeBuildIndex()), "load a scene to change it");
            else
            {
                err = "Scene has no value " + inQuotes(name) + " (Scene::name, Scene::buildIndex)";
                return false;
            }
            return true;
        }
        if (type == "Store")
            return storeValue(name, out, err);
        if (type == "Process")
            return processValue(name, out, err);
        const TypeInfo* t = Registry::find(type);
        if (!t)
        {
            err = "unknown type " + inQuotes(type);
            return false;
        }
        const FieldInfo* f = t->field(name);
        if (!f || !f->isStatic)
        {
            err = type + " has no static value " + inQuotes(name);
            return false;
        }
        // A static field has no instance, so its getter and setter receive null. For the same
        // reason the write function needs no check for a live component and captures the field
        // description alone.
        out.value = f->get(nullptr);
        out.kind = f->kind;
        out.write = [f](const Value& v, std::string& e) { return f->set(nullptr, v, e); };
        return true;
    }

    bool timeValue(const std::string& name, ExprPlace& out, std::string& err)
    {
        const char* why = "the driver owns the clock: use frames, seconds, game-seconds or steps";
        if (name == "timeScale")
        {
            out.value = Value(Time::timeScale);
            out.kind = "float";
            out.write = [](const Value& v, std::string& e)
            {
                float scale = 0.0f;
                // The kind is tested before the number is read. Negative values are refused, and
                // so is one like 1e39, which exceeds the range of a float; the message below then
                // replaces the one the conversion wrote.
                if (!v.isNumber() || v.asNumber() < 0.0 || !detail::floatFromDouble(v.asNumber(), scale, e))
                {
                    e = "Time::timeScale takes a number of at least 0 that a float can hold, got " + v.toString();
                    return false;
                }
                Time::timeScale = scale;
                return true;
            };
        }
        else if (name == "time")
            out = readOnlyPlace(Value(Time::time), why);
        else if (name == "unscaledTime")
            out = readOnlyPlace(Value(Time::unscaledTime), why);
        else if (name == "deltaTime")
            out = readOnlyPlace(Value(Time::deltaTime), why);
        else if (name == "unscaledDeltaTime")
            out = readOnlyPlace(Value(Time::unscaledDeltaTime), why);
        else if (name == "fixedTime")
            out = readOnlyPlace(Value(Time::fixedTime), why);
        else if (name == "fixedDeltaTime")
            out = readOnlyPlace(Value(Time::fixedDeltaTime), "the physics step is fixed");
        else if (name == "frameCount")
            out = readOnlyPlace(Value(Time::frameCount), why);
        else if (name == "physicsSteps")
            out = readOnlyPlace(Value(Time::physicsSteps), why);
        else
        {
            err = "Time has no value " + inQuotes(name) +
                  " (timeScale, time, unscaledTime, deltaTime, unscaledDeltaTime, fixedTime, fixedDeltaTime, "
                  "frameCount, physicsSteps)";
            return false;
        }
        return true;
    }

    /// The game process's memory as the system counts it (MB): what it holds now, and the most it has
    /// held, for the memory figures of windowed runs.
    bool processValue(const std::string& name, ExprPlace& out, std::string& err)
    {
        // VmRSS is the memory resident now and VmHWM its highest value so far, as Linux reports
        // them in /proc/self/status.
        const char* key = name == "residentMB" ? "VmRSS:" : name == "peakResidentMB" ? "VmHWM:" : nullptr;
        if (!key)
        {
            err = "Process has no value " + inQuotes(name) + " (residentMB, peakResidentMB)";
            return false;
        }
        std::FILE* f = std::fopen("/proc/self/status", "r");
        if (!f)
        {
            err = "Process::" + name + ": this system does not tell a process its memory";
            return false;
        }
        char line[256];
        // Stays negative if the line is not found, which is how the check after the loop tells a
        // missing figure from a real one. strtol skips the blanks and stops before the unit, so
        // "VmRSS:   2048 kB" gives 2048, and the division below turns it into 2 MB.
        long kb = -1;
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, key, std::strlen(key)) == 0)
                kb = std::strtol(line + std::strlen(key), nullptr, 10);
        // Closed before the result is judged, so both ways out below leave no open file.
        std::fclose(f);
        if (kb < 0)
        {
            err = "Process::" + name + ": this system does not tell a process its memory";
            return false;
        }
        out = readOnlyPlace(Value(static_cast<double>(kb) / 1024.0), "the system measures it");
        return true;
    }

    bool storeValue(const std::string& what, ExprPlace& out, std::string& err)
    {
        if (what != "int" && what != "text" && what != "has")
        {
            err = "Store has no value " + inQuotes(what) + " (Store::int.KEY, Store::text.KEY, Store::has.KEY)";
            return false;
        }
        // Needs a dot with at least one character behind it: Store::int and Store::int. both lack
        // a key.
        if (m_pos >= m_text.size() || m_text[m_pos] != '.' || m_pos + 1 >= m_text.size())
        {
            err = std::string(m_text) + ": a key must follow, as in Store::" + what + ".KEY";
            return false;
        }
        // The key is the rest of the expression: store keys may hold dots.
        const std::string key(m_text.substr(m_pos + 1));
        // Marks the whole text as read, so run() takes no further step. In Store::text.a.length
        // the key is "a.length", not the length of the text under "a".
        m_pos = m_text.size();
        Store* s = Store::current();
        if (!s)
        {
            err = "no saved settings store is open";
            return false;
        }
        if (what == "has")
        {
            out = readOnlyPlace(Value(s->has(key)), "write the key with Store::int or Store::text");
            return true;
        }
        if (what == "int")
        {
            out.value = Value(s->getInt(key));
            out.kind = "int";
            // Captures the key and asks for the current store again at the write, so no pointer to
            // the store read above is kept beyond this call.
            out.write = [key](const Value& v, std::string& e)
            {
                std::int32_t i = 0;
                if (!convert(v, i, e))
                    return false;
                if (Store* st = Store::current())
                    st->setInt(key, i);
                return true;
            };
            return true;
        }
        out.value = Value(s->getText(key));
        out.kind = "text";
        out.write = [key](const Value& v, std::string& e)
        {
            std::string t;
            if (!convert(v, t, e))
                return false;
            if (Store* st = Store::current())
                st->setText(key, t);
            return true;
        };
        return true;
    }

    /// `.name` after what has been resolved so far.
    bool member(ExprPlace& p, const std::string& name, std::size_t stepStart, std::string& err)
    {
        const std::string where = upTo(stepStart);
        // A reference into the place itself. The branches below must take what they need from v
        // before they assign p, because the assignment replaces the value it refers to.
        const Value& v = p.value;
        if (v.isList() || v.isText())
        {
            if (name != "length")
            {
                err = where + " is a " + v.kindName() + ": only .length" + (v.isList() ? " or [i]" : "") +
                      " can follow it";
                return false;
            }
            // Counted into a local first, since the next line overwrites the list or text. A text
            // is measured in bytes, so a letter that UTF-8 stores in two bytes counts as 2.
            const std::size_t n = v.isList() ? v.asList().items.size() : v.asText().size();
            p = readOnlyPlace(Value(static_cast<std::int64_t>(n)), "a length cannot be set");
            return true;
        }
        if (v.isRecord())
            return recordMember(p, name, where, err);
        if (v.isVec3() || v.isVec4())
            return vectorMember(p, name, where, err);
        if (v.isComponent())
        {
            Component* c = v.asComponent();
            // A value can be of the component kind and still lead nowhere, so the pointer is
            // tested before a member is looked up; objects get the same test below.
            if (!c)
            {
                err = where + " is null (nothing there, or destroyed), so it has no ." + name;
                return false;
            }
            return componentMember(c, name, where, p, err);
        }
        if (v.isObject())
        {
            GameObject* o = v.asObject();
            if (!o)
            {
                err = where + " is null (nothing there, or destroyed), so it has no ." + name;
                return false;
            }
            // The object's own properties come first: a component field called name or tag is
            // hidden here and needs the component step, as in /Door:Type.name.
            if (objectMember(o, name, p))
                return true;
            // An object's own components answer for it: /Canvas/Score.text reads its Text.
            for (const auto& c : o->components())
                if (!c->isDestroyed())
                    if (const FieldInfo* f = c->type().field(name); f && !f->isStatic)
                    {
                        p = fieldPlace(c.get(), *f);
                        return true;
                    }
            // A second pass, so a registered field on a later component wins over a named property
            // on an earlier one.
            for (const auto& c : o->components())
                if (!c->isDestroyed() && namedProperty(c.get(), name, p))
                    return true;
            err = "object " + inQuotes(o->path()) + " has no property " + inQuotes(name) +
                  ", nor has any of its components a field of that name";
            return false;
        }
        if (v.isNull())
            err = where + " is null, so it has no ." + name;
        else
            err = where + " is " + describeKind(v) + " (" + v.toString() + "), so it has no ." + name;
        return false;
    }

    // Looks in a fixed order: registered fields, enabled, named properties, named properties of
    // two segments, then the properties of the object that carries the component. A field
    // therefore hides a later source of the same name, and @Camera.position reaches the object's
    // position if the type has nothing by that name.
    bool componentMember(Component* c, const std::string& name, const std::string& where, ExprPlace& p,
                         std::string& err)
    {
        if (const FieldInfo* f = c->type().field(name))
        {
            p = fieldPlace(c, *f);
            return true;
        }
        if (name == "enabled")
        {
            p = enabledPlace(c);
            return true;
        }
        if (namedProperty(c, name, p))
            return true;
        // Dotted property names such as param.Speed: try the next segment with this one.
        if (m_pos < m_text.size() && m_text[m_pos] == '.')
        {
            // For @Animator.param.Speed, name is "param" and the next segment "Speed", which are
            // tried together as "param.Speed". On success m_pos stays behind both segments.
            const std::size_t save = m_pos;
            ++m_pos;
            const std::string next(readName());
            if (!next.empty() && namedProperty(c, name + "." + next, p))
                return true;
            // The second segment was not part of this name and must be read again as a step of its
            // own: in @Animator.position.x the object's position may be found below, and ".x" then
            // follows it.
            m_pos = save;
        }
        if (objectMember(c->gameObject(), name, p))
            return true;
        err = where + ": " + c->type().name + " on " + inQuotes(c->gameObject()->path()) +
              " has no field or property " + inQuotes(name);
        return false;
    }

    bool recordMember(ExprPlace& p, const std::string& name, const std::string& where, std::string& err)
    {
        const Value::Record& r = p.value.asRecord();
        // The type lists the names and the record holds the values in the same order, so one index
        // serves both. The second bound covers a record with fewer values than its type has
        // fields.
        if (r.type)
            for (std::size_t i = 0; i < r.type->fields.size() && i < r.fields.size(); ++i)
                if (r.type->fields[i].name == name)
                {
                    ExprPlace next;
                    next.value = r.fields[i];
                    next.kind = r.type->fields[i].kind;
                    // Writing a field writes the whole record: the record as it was read, with
                    // field i replaced, goes to the parent's write. Parents nest, so a field
                    // within a record within a list passes through each level until a setter is
                    // reached.
                    if (p.write)
                        next.write = [parent = p.write, record = p.value, i](const Value& v, std::string& e)
                        {
                            // The captured record stays as it was read, so the write function can
                            // be called again with another value.
                            Value copy = record;
                            copy.asRecord().fields[i] = v;
                            return parent(copy, e);
                        };
                    else
                        next.readOnly = p.readOnly;
                    // Assigned last, because r and the values taken from it lie inside p.
                    p = std::move(next);
                    return true;
                }
        err = where + ": " + (r.type ? r.type->name : std::string("the record")) + " has no field " + inQuotes(name);
        return false;
    }

    bool vectorMember(ExprPlace& p, const std::string& name, const std::string& where, std::string& err)
    {
        // Colour names are accepted for four-part vectors alone; .r on a three-part one is
        // refused.
        const bool four = p.value.isVec4();
        int axis = -1;
        if (name == "x" || (four && name == "r"))
            axis = 0;
        else if (name == "y" || (four && name == "g"))
            axis = 1;
        else if (name == "z" || (four && name == "b"))
            axis = 2;
        else if (four && (name == "w" || name == "a"))
            axis = 3;
        if (axis < 0)
        {
            err = where + " is a " + p.value.kindName() + ": only " +
                  (four ? ".r .g .b .a (.x .y .z .w)" : ".x .y .z") + " can follow it";
            return false;
        }
        // A three-part vector is widened with 0 so both sizes share the code below. The write cuts
        // it back to three parts, and the added 0 never reaches the parent.
        const glm::vec4 v = four ? p.value.asVec4() : glm::vec4(p.value.asVec3(), 0.0f);
        ExprPlace next;
        next.value = Value(static_cast<double>(v[axis]));
        next.kind = "float";
        if (p.write)
            next.write = [parent = p.write, v, four, axis](const Value& nv, std::string& e)
            {
                float f = 0.0f;
                if (!convert(nv, f, e))
                    return false;
                glm::vec4 copy = v;
                // With a position of (1, 2, 3), setting .y to 5 hands (1, 5, 3) to the parent's
                // write; the other axes keep the values they had when the expression was read.
                copy[axis] = f;
                return parent(four ? Value(copy) : Value(glm::vec3(copy)), e);
            };
        else
            next.readOnly = p.readOnly;
        p = std::move(next);
        return true;
    }

    // Accepts a component on the left as well as an object: asObject() then gives the object that
    // carries it, so one can step from a component to its neighbour, as in @Camera:Animator.
    bool component(ExprPlace& p, const std::string& typeName, std::size_t stepStart, std::string& err)
    {
        const std::string where = upTo(stepStart);
        if (!p.value.isObject() && !p.value.isComponent())
        {
            err = where + " is " + describeKind(p.value) + ", not an object, so it has no :" + typeName;
            return false;
        }
        GameObject* o = p.value.asObject();
        if (!o)
        {
            err = where + " is null (nothing there, or destroyed), so it has no :" + typeName;
            return false;
        }
        const TypeInfo* t = Registry::find(typeName);
        if (!t || !t->isComponent)
        {
            err = "unknown component type " + inQuotes(typeName);
            return false;
        }
        // componentOn() writes the reason into err when it finds no component, so nothing is added
        // here.
        Component* c = detail::componentOn(o, *t, err);
        if (!c)
            return false;
        p = componentPlace(c);
        return true;
    }

    bool index(ExprPlace& p, std::size_t i, std::size_t stepStart, std::string& err)
    {
        const std::string where = upTo(stepStart);
        if (!p.value.isList())
        {
            err = where + " is " + describeKind(p.value) + ", not a list, so it has no [" + std::to_string(i) + "]";
            return false;
        }
        const auto& items = p.value.asList().items;
        // With 3 items [2] is the last; [3] is refused with the count in the message.
        if (i >= items.size())
        {
            err = where + " has " + countOf(items.size(), "item", "items") + ", so [" + std::to_string(i) +
                  "] is past its end";
            return false;
        }
        ExprPlace next;
        next.value = items[i];
        // The list's declared kind tells more than the element's value, for example when an
        // element is null. The value's own kind is used if the list's kind names no element.
        next.kind = elementKind(p.kind);
        if (next.kind.empty())
            next.kind = next.value.kindName();
        // An element cannot be set alone: with the list 4, 5, 6, setting [1] to 9 hands 4, 9, 6 to
        // the write of the place that holds the list. A list that can only be read passes its
        // reason on to its elements.
        if (p.write)
            next.write = [parent = p.write, list = p.value, i](const Value& v, std::string& e)
            {
                Value copy = list;
                copy.asList().items[i] = v;
                return parent(copy, e);
            };
        else
            next.readOnly = p.readOnly;
        p = std::move(next);
        return true;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};
} // namespace

bool evaluateExpr(std::string_view text, ExprPlace& out, std::string& err)
{
    // Clears a place the caller may have used before, so an old write function or reason cannot
    // mix with the new result.
    out = ExprPlace{};
    Resolver r(text);
    return r.run(out, err);
}

std::string describeKind(const Value& v)
{
    // A handle that leads nowhere is described as null, since its kind would suggest that
    // something is there.
    const bool gone = (v.isObject() && !v.asObject()) || (v.isComponent() && !v.asComponent());
    if (v.isNull() || gone)
        return "null";
    const std::string kind = v.kindName();
    return (kind[0] == 'a' || kind[0] == 'e' || kind[0] == 'i' || kind[0] == 'o' || kind[0] == 'u' ? "an " : "a ") +
           kind;
}

// Judges by the form alone, without looking anything up: /x passes even if no such object exists.
// A single "/", "#" or "@" is an ordinary word, and so is one that begins with "::".
bool looksLikeExpr(std::string_view word)
{
    if (word.size() < 2)
        return false;
    if (word[0] == '/' || word[0] == '#' || word[0] == '@')
        return true;
    const std::size_t colons = word.find("::");
    return colons != std::string_view::npos && colons > 0;
}

// Checks the form by hand instead of leaving it to strtod, which would also take "inf", "nan",
// hexadecimal and leading blanks. "+3", "5." and ".5" are numbers here; "1e", "." and "0x10" are
// not. out is written only on success.
bool parseNumberText(std::string_view s, Value& out)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        ++i;
    std::size_t digits = 0;
    // Decides the kind of the result: "3" becomes an integer, while "3.0" and "3e0" become
    // doubles. Callers rely on it, as store set-int does when it asks for a whole number.
    bool integral = true;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.')
    {
        integral = false;
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E'))
    {
        integral = false;
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+'))
            ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i, ++expDigits;
        if (expDigits == 0)
            return false;
    }
    // Characters left over, such as the unit in "5s", mean that the text is no number.
    if (i != s.size())
        return false;
    // from_chars takes no leading plus, so it is removed. The text has a digit by now, so s[0]
    // exists.
    const std::string text(s[0] == '+' ? s.substr(1) : s);
    if (integral)
    {
        std::int64_t v = 0;
        const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
        // A whole number beyond int64, such as 9223372036854775808, is not refused but goes on to
        // be read as a double.
        if (res.ec == std::errc() && res.ptr == text.data() + text.size())
        {
            out = Value(v);
            return true;
        }
    }
    const double d = std::strtod(text.c_str(), nullptr);
    // A text like 1e999 has the right form but overflows to infinity, and is refused here.
    if (!std::isfinite(d))
        return false;
    out = Value(d);
    return true;
}

// Reads "(1, 2, 3)" as a three-part vector and "(1, 2, 3, 4)" as a four-part one, with blanks
// allowed around the parts. Other counts fail, and out keeps its old value on failure.
bool parseVectorText(std::string_view s, Value& out)
{
    auto trim = [](std::string_view t)
    {
        while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
            t.remove_prefix(1);
        while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
            t.remove_suffix(1);
        return t;
    };
    s = trim(s);
    if (s.size() < 2 || s.front() != '(' || s.back() != ')')
        return false;
    s = s.substr(1, s.size() - 2);
    std::vector<float> parts;
    while (true)
    {
        const std::size_t comma = s.find(',');
        Value n;
        // Without a further comma the rest of the text is the last part, as substr() takes npos to
        // mean up to the end. An empty part, as in "(1,,3)" or "(1, 2, 3,)", holds no digit and
        // fails here.
        if (!parseNumberText(trim(s.substr(0, comma)), n))
            return false;
        parts.push_back(static_cast<float>(n.asNumber()));
        if (comma == std::string_view::npos)
            break;
        // Continues behind the comma. When it was the last character an empty text remains, which
        // the next round refuses.
        s = s.substr(comma + 1);
    }
    if (parts.size() == 3)
        out = Value(glm::vec3(parts[0], parts[1], parts[2]));
    else if (parts.size() == 4)
        out = Value(glm::vec4(parts[0], parts[1], parts[2], parts[3]));
    else
        return false;
    return true;
}
} // namespace zorvel
