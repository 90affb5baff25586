/*
 * Lays out interface boxes on one shared canvas, finds what lies under a point, and turns presses
 * into calls of named operations. Boxes are computed on demand by walking up the object tree, so
 * nothing is cached when a parent or the canvas changes; the canvas must be set before boxes or
 * hit tests are asked for. A binding is matched to a component and operation at load or at its
 * first run, then runCalls executes it. Buttons count fingers by hold number: pointerDown hands
 * out a number, and pointerUp or releaseAll ends it. Numbers read from data pass through clamps
 * before layout or drawing code uses them.
 */
#include "engine/ui/Ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace zorvel
{
ZV_DEFINE_TYPE(UiElement)
ZV_DEFINE_TYPE(Text)
ZV_DEFINE_TYPE(Image)
ZV_DEFINE_TYPE(RawImage)
ZV_DEFINE_TYPE(PersistentCall)
ZV_DEFINE_TYPE(Button)
ZV_DEFINE_TYPE(Slider)

namespace
{
/// A float that scene files and scripts both write through the component's setter, so the clamp
/// of fillAmount and of a slider's value holds whichever way the number arrives. TypeBuilder's
/// property() is read-only for scene files, hence this hand-made field.
template <class T>
void setterField(TypeBuilder<T>& t, std::string name, float (T::*getter)() const, std::function<void(T&, float)> setter,
                 std::function<void(T&, float)> loader)
{
    FieldInfo f;
    f.name = std::move(name);
    f.kind = Codec<float>::kind();
    // The registry's pointer is a Component address, so the cast goes through Component first;
    // casting void* straight to T* would skip any base offset.
    auto self = [](void* p) { return static_cast<T*>(static_cast<Component*>(p)); };
    f.get = [getter](const void* p)
    { return Codec<float>::toValue((static_cast<const T*>(static_cast<const Component*>(p))->*getter)()); };
    f.set = [self, setter](void* p, const Value& v, std::string& err)
    {
        float x = 0.0f;
        if (!Codec<float>::fromValue(v, x, err))
            return false;
        setter(*self(p), x);
        return true;
    };
    // Loading has its own callback because a scene file may give a field before the others its
    // setter depends on. Slider uses that to store the raw number; Image passes the same function
    // for both.
    f.load = [self, loader](void* p, const Json& j, LoadContext& ctx, std::string& err)
    {
        float x = 0.0f;
        if (!Codec<float>::fromJson(j, x, ctx, err))
            return false;
        loader(*self(p), x);
        return true;
    };
    // A duplicate name is reported, yet the field is still added below.
    for (const FieldInfo& o : t.info().fields)
        if (o.name == f.name)
            Registry::reportError(t.info().name + ": field " + f.name + " registered twice");
    t.info().fields.push_back(std::move(f));
}

/// Clamp that tolerates an inverted range and NaN (both come from data, never crash on them).
float clampTo(float v, float lo, float hi)
{
    // NaN has to be caught first: its comparisons are all false, so std::max and std::min below
    // would hand it back unchanged.
    if (std::isnan(v))
        return lo;
    // With lo 5 and hi 2 the formula below would give 2; an inverted range gives lo instead, here
    // 5.
    if (hi < lo)
        return lo;
    return std::min(std::max(v, lo), hi);
}

// Texts are quoted so that an error tells the text "5" from the number 5.
std::string describe(const Value& v)
{
    return v.isText() ? "\"" + v.asText() + "\"" : v.toString();
}

/// Whether a button's argument can be passed to an operation argument of that kind. Only the
/// kinds a scene file can write as a plain JSON value are accepted.
bool argumentFits(const std::string& kind, const Value& v, std::string& err)
{
    if (kind == "int")
    {
        // A float without a fraction counts as an int: 3.0 fits, 3.5 does not.
        if (v.isInt() || (v.isFloat() && v.asNumber() == std::floor(v.asNumber())))
            return true;
        err = "expects an int, got " + v.kindName() + " " + describe(v);
        return false;
    }
    if (kind == "float")
    {
        if (v.isNumber())
            return true;
        err = "expects a number, got " + v.kindName() + " " + describe(v);
        return false;
    }
    if (kind == "bool")
    {
        if (v.isBool())
            return true;
        err = "expects a bool, got " + v.kindName() + " " + describe(v);
        return false;
    }
    if (kind == "text")
    {
        if (v.isText())
            return true;
        err = "expects a text, got " + v.kindName() + " " + describe(v);
        return false;
    }
    if (kind == "enum")
    {
        // Only the kind of value is checked here, not whether the enum has that name or number.
        if (v.isText() || v.isInt())
            return true;
        err = "expects a value name or number, got " + v.kindName() + " " + describe(v);
        return false;
    }
    err = "takes a " + kind + " argument, which a button cannot pass (only numbers, bools and texts)";
    return false;
}
} // namespace

// ----------------------------------------------------------------------------- Codec<Value>

bool Codec<Value>::fromJson(const Json& j, Value& out, LoadContext&, std::string& err)
{
    switch (j.type())
    {
    case Json::value_t::null:
        out = Value();
        return true;
    case Json::value_t::boolean:
        out = Value(j.get<bool>());
        return true;
    case Json::value_t::number_integer:
        out = Value(j.get<std::int64_t>());
        return true;
    // The JSON parser stores non-negative integers as unsigned, so a plain 5 arrives here and not
    // in the case above. Values past INT64_MAX, from 9223372036854775808 on, are refused because
    // the cast would turn them negative.
    case Json::value_t::number_unsigned:
        if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        {
            err = "integer " + j.dump() + " is too large";
            return false;
        }
        out = Value(static_cast<std::int64_t>(j.get<std::uint64_t>()));
        return true;
    case Json::value_t::number_float:
        out = Value(j.get<double>());
        return true;
    case Json::value_t::string:
        out = Value(j.get<std::string>());
        return true;
    default:
        err = "expected a number, bool, text or null, got " + detail::jsonKind(j);
        return false;
    }
}

// ----------------------------------------------------------------------------- UiElement

void UiElement::registerType(TypeBuilder<UiElement>& t)
{
    t.field("anchor", &UiElement::anchor);
    t.field("x", &UiElement::x);
    t.field("y", &UiElement::y);
    t.field("width", &UiElement::width);
    t.field("height", &UiElement::height);
    t.field("color", &UiElement::color);
}

namespace
{
// The one canvas all elements share. It starts with the reference size on first use, and outside
// code can change it only through setCanvas, since canvas() returns it const.
UiCanvas& canvasState()
{
    static UiCanvas c;
    return c;
}

// Finds the nearest ancestor object with a UI element, passing over objects that have none, so a
// plain grouping object does not cut an element off from its UI parent. Null means the element is
// a root, laid out against the canvas.
const UiElement* uiParentOf(const UiElement& e)
{
    for (GameObject* o = e.gameObject() ? e.gameObject()->parent() : nullptr; o; o = o->parent())
        if (auto* p = o->getComponent<UiElement>())
            return p;
    return nullptr;
}
} // namespace

const UiCanvas& UiElement::canvas()
{
    return canvasState();
}

void UiElement::setCanvas(const UiCanvas& c)
{
    canvasState() = c;
}

// Looks only at the element's own object, not at its parents. An element without an object counts
// as on screen.
bool UiElement::onScreen() const
{
    const GameObject* o = gameObject();
    return !o || !o->getComponent<MeshRenderer>();
}

// Differs from canvasRect only for a root Stretch. On a 1280 wide canvas whose safe area starts at
// 40 and is 1200 wide, such an element covers 0 to 1280 while its children are laid out within 40
// to 1240; x and y shift both boxes alike.
UiRect UiElement::layoutRect() const
{
    if (anchor == Anchor::Stretch && !uiParentOf(*this))
    {
        const UiRect& safe = canvas().safe;
        return {safe.x + x, safe.y + y, safe.w, safe.h};
    }
    return canvasRect();
}

// Recurses through the UI parents: each level asks its parent's layoutRect, which comes back here
// for anything but a root Stretch. The cost therefore grows with nesting depth on every call.
UiRect UiElement::canvasRect() const
{
    const UiElement* up = uiParentOf(*this);
    const UiCanvas& c = canvas();
    UiRect parent = up ? up->layoutRect() : c.safe;
    if (!up && anchor == Anchor::Stretch)
        parent = {0.0f, 0.0f, c.width, c.height};

    // The anchor names the same point of the parent's box and of this box; x, y move this box
    // from there. fx, fy: where that point lies across a box, 0 = left/top, 1 = right/bottom.
    float fx = 0.5f, fy = 0.5f;
    // Edge anchors change one axis only and leave the other at 0.5, so Top hangs from the middle
    // of the top edge.
    switch (anchor)
    {
    case Anchor::Center:
        break;
    case Anchor::Top:
        fy = 0.0f;
        break;
    case Anchor::Bottom:
        fy = 1.0f;
        break;
    case Anchor::Left:
        fx = 0.0f;
        break;
    case Anchor::Right:
        fx = 1.0f;
        break;
    case Anchor::TopLeft:
        fx = 0.0f;
        fy = 0.0f;
        break;
    case Anchor::TopRight:
        fx = 1.0f;
        fy = 0.0f;
        break;
    case Anchor::BottomLeft:
        fx = 0.0f;
        fy = 1.0f;
        break;
    case Anchor::BottomRight:
        fx = 1.0f;
        fy = 1.0f;
        break;
    case Anchor::Stretch:
        // The size comes from the parent, and x and y move the box without shrinking it: x = 10 in
        // a parent spanning 0 to 1280 gives 10 to 1290.
        return {parent.x + x, parent.y + y, parent.w, parent.h};
    }
    UiRect r;
    r.w = width;
    r.h = height;
    // Example: BottomRight in a 1280 x 720 parent at 0, 0 with x = -20, y = -10 and size 200 x 50
    // gives 1280 - 20 - 200 = 1060 and 720 - 10 - 50 = 660, so the box ends 20 px from the right
    // edge and 10 px from the bottom.
    r.x = parent.x + fx * parent.w + x - fx * width;
    r.y = parent.y + fy * parent.h + y - fy * height;
    return r;
}

// ----------------------------------------------------------------------------- Text, images

void Text::registerType(TypeBuilder<Text>& t)
{
    t.base<UiElement>();
    t.field("text", &Text::text);
    t.field("fontSize", &Text::fontSize);
    t.field("alignment", &Text::alignment);
    t.field("backing", &Text::backing);
}

bool Text::onLoaded(std::string& err)
{
    if (alignment != "left" && alignment != "center" && alignment != "right")
    {
        err = "alignment \"" + alignment + "\" is not one of \"left\", \"center\", \"right\"";
        return false;
    }
    if (fontSize <= 0)
    {
        err = "fontSize " + std::to_string(fontSize) + " must be above 0";
        return false;
    }
    return true;
}

void Image::registerType(TypeBuilder<Image>& t)
{
    t.base<UiElement>();
    t.field("sprite", &Image::sprite);
    t.field("fillMethod", &Image::fillMethod);
    t.field("slice", &Image::slice);
    t.field("spin", &Image::spin);
    // One function serves scripts and loading, because the 0 to 1 range is fixed and does not
    // depend on fields that may be read later.
    auto set = [](Image& i, float f) { i.setFillAmount(f); };
    setterField<Image>(t, "fillAmount", &Image::fillAmount, set, set);
}

void Image::setFillAmount(float f)
{
    m_fillAmount = clampTo(f, 0.0f, 1.0f);
}

void RawImage::registerType(TypeBuilder<RawImage>& t)
{
    t.base<UiElement>();
    t.field("texture", &RawImage::texture);
}

// ----------------------------------------------------------------------------- Button

void PersistentCall::registerType(TypeBuilder<PersistentCall>& t)
{
    t.field("target", &PersistentCall::target);
    t.field("operation", &PersistentCall::operation);
    t.field("argument", &PersistentCall::argument);
}

void Button::registerType(TypeBuilder<Button>& t)
{
    t.base<UiElement>();
    t.field("interactable", &Button::interactable);
    t.field("onClick", &Button::onClick);
    t.field("onPointerDown", &Button::onPointerDown);
    t.field("onPointerUp", &Button::onPointerUp);
    t.field("key", &Button::key);
    t.field("lastPressed", &Button::lastPressed, Field::Private);
}

// The first live component with an operation of that name decides the outcome: if its forms do not
// suit the argument, the search ends with an error and later components are not tried. Both
// results are cleared first and set only on success, so a failed binding stays unresolved and
// runCalls tries it again next time.
bool Button::resolve(PersistentCall& call, std::string& err)
{
    call.resolvedComponent = nullptr;
    call.resolvedOp = nullptr;
    GameObject* target = call.target.get();
    if (!target)
    {
        err = "no target object for the operation \"" + call.operation + "\"";
        return false;
    }
    if (call.operation.empty())
    {
        err = "no operation named for the target \"" + target->path() + "\"";
        return false;
    }
    for (const auto& c : target->components())
    {
        if (c->isDestroyed())
            continue;
        const std::vector<const OperationInfo*> forms = c->type().overloads(call.operation);
        if (forms.empty())
            continue;
        const std::string what =
            "operation \"" + call.operation + "\" of " + c->type().name + " on \"" + target->path() + "\"";
        // Of several forms under one name, the one that takes what the binding passes.
        const OperationInfo* op = forms.front();
        // A null argument picks the form without arguments; otherwise the first listed
        // one-argument form that accepts the value wins. With forms for int and float, 2.5 can
        // only match float, while 3 matches whichever is listed first.
        if (forms.size() > 1)
        {
            op = nullptr;
            for (const OperationInfo* f : forms)
            {
                std::string why;
                if (call.argument.isNull()
                        ? f->argKinds.empty()
                        : f->argKinds.size() == 1 && argumentFits(f->argKinds[0], call.argument, why))
                {
                    op = f;
                    break;
                }
            }
            if (!op)
            {
                err = what + " has no form that takes " +
                      (call.argument.isNull() ? std::string("no argument") : describe(call.argument));
                return false;
            }
        }
        // These checks matter for an operation with a single form, which was taken above without
        // looking at its arguments; a form picked from several already passes them.
        if (op->argKinds.size() > 1)
        {
            err = what + " takes " + std::to_string(op->argKinds.size()) + " arguments; a button passes at most one";
            return false;
        }
        if (op->argKinds.empty() && !call.argument.isNull())
        {
            err = what + " takes no argument, got " + describe(call.argument);
            return false;
        }
        if (op->argKinds.size() == 1)
        {
            if (call.argument.isNull())
            {
                err = what + " takes one " + op->argKinds[0] + " argument, none given";
                return false;
            }
            std::string why;
            if (!argumentFits(op->argKinds[0], call.argument, why))
            {
                err = what + " " + why;
                return false;
            }
        }
        call.resolvedComponent = c.get();
        call.resolvedOp = op;
        return true;
    }
    err = "unknown operation \"" + call.operation + "\": no component on \"" + target->path() + "\" has it";
    return false;
}

// Stops at the first failure; entries before it keep their resolved component and operation.
bool Button::resolveAll(std::vector<PersistentCall>& bound, const char* listName, std::string& err)
{
    for (std::size_t i = 0; i < bound.size(); ++i)
    {
        std::string why;
        if (!resolve(bound[i], why))
        {
            err = std::string(listName) + "[" + std::to_string(i) + "]: " + why;
            return false;
        }
    }
    return true;
}

bool Button::onLoaded(std::string& err)
{
    return resolveAll(onClick, "onClick", err) && resolveAll(onPointerDown, "onPointerDown", err) &&
           resolveAll(onPointerUp, "onPointerUp", err);
}

bool Button::takesClicks() const
{
    return gameObject() && gameObject()->activeInHierarchy() && enabled() && interactable;
}

// If a press binding ends the hold, for instance through releaseAll, pointerUp no longer finds the
// number, so no click runs and the result is false.
bool Button::press()
{
    const std::uint64_t hold = pointerDown();
    return hold != 0 && pointerUp(hold, true);
}

std::uint64_t Button::pointerDown()
{
    // Shared by all buttons, so a hold number given by one never matches a hold on another.
    // Counting up before use makes the first number 1 and leaves 0 to mean refused.
    static std::uint64_t lastHold = 0;
    if (!takesClicks())
        return 0;
    const std::uint64_t hold = ++lastHold;
    // Recorded before the bindings run, so that one which disables the button finds a hold to
    // release.
    m_holds.push_back(hold);
    lastPressed = Time::unscaledTime;
    if (m_holds.size() == 1)
        runCalls(onPointerDown, "Button " + gameObject()->path() + " onPointerDown");
    return hold;
}

// Example: with holds 4 and 5, ending 4 runs no release bindings because 5 remains, though with
// click set the click bindings still run. Ending 5 then runs the release bindings. Ending 4 again
// returns false.
bool Button::pointerUp(std::uint64_t hold, bool click)
{
    const auto it = std::find(m_holds.begin(), m_holds.end(), hold);
    if (it == m_holds.end())
        return false;
    // Removed before any binding runs, so a releaseAll triggered from inside one does not run the
    // release bindings a second time for this hold.
    m_holds.erase(it);
    // The operations may hide the button or load a scene: keep what is needed first.
    const std::string where = "Button " + gameObject()->path();
    if (m_holds.empty())
        runCalls(onPointerUp, where + " onPointerUp");
    // Asked after the release bindings, since one of them may have hidden the button or made it
    // not interactable.
    if (click && takesClicks())
    {
        lastPressed = Time::unscaledTime;
        runCalls(onClick, where + " onClick");
    }
    return true;
}

void Button::releaseAll()
{
    if (m_holds.empty())
        return;
    // Cleared before the bindings run: if one of them disables the button, the nested releaseAll
    // finds no holds and returns at once.
    m_holds.clear();
    runCalls(onPointerUp, "Button " + (gameObject() ? gameObject()->path() : std::string("?")) + " onPointerUp");
}

// interactable is a plain field that can change without any call, so the change is noticed here
// rather than when it is written.
void Button::lateUpdate()
{
    if (!interactable)
        releaseAll();
}

void Button::onDisable()
{
    releaseAll();
}

void Button::runCalls(std::vector<PersistentCall>& bound, const std::string& where)
{
    // An operation may rebind or destroy the caller (a scene load, a panel swap), so run a copy.
    std::vector<PersistentCall> calls = bound;
    for (std::size_t i = 0; i < calls.size(); ++i)
    {
        PersistentCall& call = calls[i];
        const std::string entry = where + "[" + std::to_string(i) + "] " + call.operation;
        // Copies made at run time and lists written by scripts arrive unresolved: resolve them now.
        if (!call.resolvedOp)
        {
            std::string err;
            if (!resolve(call, err))
            {
                log(entry + ": skipped, " + err);
                continue;
            }
            // Stores the result in the caller's list so the next run skips the lookup, but only if
            // that entry still names the same operation and target; an earlier operation may have
            // put another binding there.
            if (i < bound.size() && bound[i].operation == call.operation && bound[i].target == call.target)
            {
                bound[i].resolvedComponent = call.resolvedComponent;
                bound[i].resolvedOp = call.resolvedOp;
            }
        }
        // Checked when this entry's turn comes, because an operation run earlier in the same list
        // may have destroyed the component.
        Component* c = call.resolvedComponent.get();
        if (!c || c->isDestroyed())
        {
            log(entry + ": skipped, its component is gone");
            continue;
        }
        std::vector<Value> args;
        // resolve accepts operations with at most one argument, so a single value is enough. A
        // failed call is logged and the remaining bindings still run.
        if (!call.resolvedOp->argKinds.empty())
            args.push_back(call.argument);
        std::string err;
        if (!call.resolvedOp->call(c, args, err))
            log(entry + ": " + err);
    }
}

// ----------------------------------------------------------------------------- Slider

void Slider::registerType(TypeBuilder<Slider>& t)
{
    t.base<UiElement>();
    t.field("minValue", &Slider::minValue);
    t.field("maxValue", &Slider::maxValue);
    // Scripts go through the clamp, but loading stores the raw number. With the default range 0 to
    // 1, a value of 50 listed before a maxValue of 100 would otherwise be cut to 1; onLoaded
    // clamps it once the range is known.
    setterField<Slider>(
        t, "value", &Slider::value, [](Slider& s, float v) { s.setValue(v); },
        [](Slider& s, float v) { s.m_value = v; });
}

void Slider::setValue(float v)
{
    m_value = clampTo(v, minValue, maxValue);
}

float Slider::normalizedValue() const
{
    // Written as a negated comparison so that a NaN bound also gives 0, along with an empty range,
    // which would divide by zero. For a range of 10 to 20, the value 15 gives 0.5.
    if (!(maxValue > minValue))
        return 0.0f;
    return (m_value - minValue) / (maxValue - minValue);
}

bool Slider::onLoaded(std::string& err)
{
    // Tested before the clamp, which would accept an inverted range and quietly return minValue.
    // Equal bounds are allowed and pin the value.
    if (minValue > maxValue)
    {
        err = "minValue " + formatFloat(minValue) + " is above maxValue " + formatFloat(maxValue);
        return false;
    }
    setValue(m_value);
    return true;
}

// ----------------------------------------------------------------------------- hit tests

std::vector<Component*> uiHitTest(float x, float y)
{
    // Tests every active element's own box, so a child reaching outside its parent can still be
    // hit there. Elements drawn by the world are left out.
    std::vector<Component*> hits;
    for (Component* c : World::get().componentsOfType(typeOf<UiElement>(), false))
        if (c->isActiveAndEnabled() && static_cast<UiElement*>(c)->onScreen() &&
            static_cast<UiElement*>(c)->canvasRect().contains(x, y))
            hits.push_back(c);
    // Elements are collected in hierarchy order, where later ones draw on top, so reversing puts
    // the topmost first.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

std::vector<const Button*> heldButtons()
{
    std::vector<const Button*> out;
    for (Component* c : World::get().componentsOfType(typeOf<Button>(), false))
        if (static_cast<Button*>(c)->held())
            out.push_back(static_cast<Button*>(c));
    return out;
}

Button* uiButtonAt(float x, float y)
{
    const auto hits = uiHitTest(x, y);
    if (hits.empty())
        return nullptr;
    // Only the topmost hit is followed upward; elements below it are never considered. Unlike the
    // parent search used for layout, this walk stops at the first object without a UI element.
    for (GameObject* o = hits.front()->gameObject(); o; o = o->parent())
    {
        // A disabled button is passed over and the walk goes on to its parents. One that is merely
        // not interactable is still returned; pointerDown then refuses it with 0.
        if (auto* b = o->getComponent<Button>(); b && b->isActiveAndEnabled())
            return b;
        if (!o->getComponent<UiElement>())
            break;
    }
    return nullptr;
}
} // namespace zorvel
