#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Services.h"

namespace zorvel
{
/// Where a UI element's box hangs from its parent's box (the canvas is 1280 x 720 reference pixels).
enum class Anchor
{
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    Stretch,
};
template <> struct EnumNames<Anchor>
{
    static std::vector<std::pair<int, const char*>> entries()
    {
        return {{0, "Center"},  {1, "Top"},      {2, "Bottom"},     {3, "Left"},        {4, "Right"},
                {5, "TopLeft"}, {6, "TopRight"}, {7, "BottomLeft"}, {8, "BottomRight"}, {9, "Stretch"}};
    }
};

/// A box on the canvas, reference pixels, y down from the top-left corner.
struct UiRect
{
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

/// The screen the interface is laid out on, in canvas px: the shorter side of the screen is always
/// 720 of them, the other follows the screen's shape. The safe area is where controls may go.
struct UiCanvas
{
    float width = 1280.0f;
    float height = 720.0f;
    UiRect safe{0.0f, 0.0f, 1280.0f, 720.0f};
};

/// Base of every drawable UI element: its box relative to the parent element's box.
/// A UI element with no UI parent is laid out against the canvas's safe area, except a Stretch one,
/// which covers the whole screen (a backdrop or a dimmer) while its children keep to the safe area.
/// An element on an object that is drawn in the world (a MeshRenderer: an opponent's health bar)
/// is not screen UI: the world draws it.
class UiElement : public Component
{
    ZV_COMPONENT(UiElement)
public:
    Anchor anchor = Anchor::Center;
    float x = 0.0f;        ///< px from the anchor point, right positive
    float y = 0.0f;        ///< px from the anchor point, down positive
    float width = 100.0f;  ///< px (ignored horizontally for Stretch)
    float height = 100.0f; ///< px (ignored vertically for Stretch)
    glm::vec4 color{1.0f}; ///< tint, rgba 0..1

    /// The element's box on the canvas.
    UiRect canvasRect() const;
    /// The box its children are laid out against: its own, kept to the safe area for a root Stretch.
    UiRect layoutRect() const;
    /// False for an element the world draws (its object has a MeshRenderer).
    bool onScreen() const;
    /// The reference canvas, until a window says otherwise (headless runs keep it).
    static constexpr float kCanvasWidth = 1280.0f;
    static constexpr float kCanvasHeight = 720.0f;
    static const UiCanvas& canvas();
    /// The window sets this before drawing and before it hands the frame its input.
    static void setCanvas(const UiCanvas& c);
};

class Text : public UiElement
{
    ZV_COMPONENT(Text)
public:
    std::string text;
    int fontSize = 28;                ///< px on the reference canvas
    std::string alignment = "center"; ///< "left", "center" or "right"
    /// A plate drawn behind the words where they stand, rgba 0..1 (alpha 0: none), so a text
    /// stays readable over a bright sky; nothing is drawn while the text is empty.
    glm::vec4 backing{0.0f};

    /// A misspelt alignment would silently draw centred, so the load refuses it.
    bool onLoaded(std::string& err) override;
};

enum class FillMethod
{
    None,
    Horizontal,
    Vertical,
    Radial360,
};
template <> struct EnumNames<FillMethod>
{
    static std::vector<std::pair<int, const char*>> entries()
    {
        return {{0, "None"}, {1, "Horizontal"}, {2, "Vertical"}, {3, "Radial360"}};
    }
};

class Image : public UiElement
{
    ZV_COMPONENT(Image)
public:
    std::string sprite; ///< picture name (assets/sprites), empty: a plain box
    FillMethod fillMethod = FillMethod::None;
    /// Picture px kept unstretched at each edge (drawn as as many canvas px): a rounded card keeps
    /// round corners on a box of any size. 0 stretches the whole picture.
    float slice = 0.0f;
    float spin = 0.0f; ///< degrees a second (unscaled time) the picture turns, clockwise: a loading ring
    float fillAmount() const { return m_fillAmount; }
    /// Kept within 0 to 1.
    void setFillAmount(float f);

private:
    float m_fillAmount = 1.0f;
};

class RawImage : public UiElement
{
    ZV_COMPONENT(RawImage)
public:
    std::string texture; ///< picture name, empty: a plain box
};

/// One bound click: the operation by name on the target object's component that has it.
struct PersistentCall
{
    ZV_DATA(PersistentCall)
public:
    Ref<GameObject> target; ///< the object whose component has the operation
    std::string operation;  ///< the operation's registered name, e.g. "OnTapPause"
    Value argument;         ///< null: no argument
    /// Resolved when the scene loads (or at the first click of a copy): the component that has
    /// the operation, a handle so a destroyed target is skipped rather than called.
    Ref<Component> resolvedComponent;
    const OperationInfo* resolvedOp = nullptr; ///< owned by the registry, lives for the run
};

class Button : public UiElement
{
    ZV_COMPONENT(Button)
public:
    bool interactable = true;            ///< false: drawn greyed and deaf to clicks (locked levels)
    std::vector<PersistentCall> onClick; ///< run in order on each click
    /// Run in order when a finger goes down on the button (the first finger, when several hold it).
    std::vector<PersistentCall> onPointerDown;
    /// Run in order when the last finger holding it lets go: it lifts, slides off, is cancelled, the
    /// window loses focus, or the button is hidden or made not interactable while held.
    std::vector<PersistentCall> onPointerUp;
    /// A keyboard key (as the input names keys: "j", "1", "t") that holds the button as a finger
    /// would while it is down; empty: none.
    std::string key;

    /// A player's click, a finger going down and up on it: nothing when not active in the hierarchy
    /// or not interactable; otherwise its press bindings, then its release bindings, then its click
    /// bindings run. True when it reacted.
    bool press();
    /// A finger goes down on the button and stays. 0 when the button does not take it (not active
    /// in the hierarchy or not interactable); otherwise the hold's number for pointerUp.
    std::uint64_t pointerDown();
    /// That finger lets go: the release bindings run if it was the last finger holding the button,
    /// then, with `click` and the button still taking clicks, the click bindings. False (and nothing
    /// runs) when that hold has already ended.
    bool pointerUp(std::uint64_t hold, bool click);
    /// Every finger lets go at once, without a click.
    void releaseAll();
    /// Whether a finger (or a key, or a script) holds it down now.
    bool held() const { return !m_holds.empty(); }
    /// Last time (unscaled s) the button was pressed, for the pressed look.
    double lastPressed = -1.0;

    bool onLoaded(std::string& err) override;
    /// A held button that stops taking clicks lets go.
    void lateUpdate() override;
    /// A hidden button is not held.
    void onDisable() override;
    /// Resolves one binding against its target's components.
    static bool resolve(PersistentCall& call, std::string& err);
    /// Resolves every binding of a list when a scene loads; the error names the first that fails as
    /// `listName[i]`.
    static bool resolveAll(std::vector<PersistentCall>& bound, const char* listName, std::string& err);
    /// Runs bound operations in order, as a click does; a binding that cannot run is logged with
    /// `where` and skipped. Also used by the trigger volumes that call operations.
    static void runCalls(std::vector<PersistentCall>& bound, const std::string& where);

private:
    bool takesClicks() const;
    std::vector<std::uint64_t> m_holds; ///< the fingers holding it now, by hold number
};

class Slider : public UiElement
{
    ZV_COMPONENT(Slider)
public:
    float minValue = 0.0f; ///< value at the left end
    float maxValue = 1.0f; ///< value at the right end; a loading bar stops here
    float value() const { return m_value; }
    /// Kept within min and max.
    void setValue(float v);
    /// Where the value sits between min and max, 0..1 (0 when the range is empty): the handle's place.
    float normalizedValue() const;

    /// A scene file may list value before its range, so the value is clamped once the whole
    /// component is read; a range with min above max fails the load.
    bool onLoaded(std::string& err) override;

private:
    float m_value = 0.0f; ///< within minValue..maxValue except while the scene file is being read
};

/// The UI elements under a screen point (canvas px), topmost first: for the window's clicks.
/// Only elements that are active in the hierarchy and enabled count; later in hierarchy order
/// draws later, so it is on top.
std::vector<Component*> uiHitTest(float x, float y);

/// The button a click at that point reaches: the topmost element's own button or that of a UI
/// parent (a button's label passes the click on); null when the topmost element is not part of a
/// button, since it covers whatever lies below.
Button* uiButtonAt(float x, float y);

/// Values understood by scene files and scripts for Value fields (the button's argument).
template <> struct Codec<Value>
{
    static std::string kind() { return "value"; }
    static Value toValue(const Value& v) { return v; }
    static bool fromValue(const Value& v, Value& out, std::string&)
    {
        out = v;
        return true;
    }
    static bool fromJson(const Json& j, Value& out, LoadContext&, std::string& err);
};

/// Every button held down now (by a finger, a key or a script), for the pressed look.
std::vector<const Button*> heldButtons();

/// Scripts' `press`, `hold` and `release`: a button pressed as a player would.
UiService& uiService();
} // namespace zorvel
