// On-screen buttons, fill images, sliders and the layout the window draws and clicks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Ui.h"
#include "main/Program.h"

using namespace zorvel;

namespace
{
// Shared log of the probe calls, in the order they happen. The tests compare it whole, so a
// missing, extra or misplaced call fails them. SetUp empties it, and a test that checks several
// stages clears it between them.
std::vector<std::string> g_calls;

/// What buttons call: each operation notes itself and its argument.
class UiProbe : public Component
{
    ZV_COMPONENT(UiProbe)
public:
    // The entry starts with the object's name as it is at the time of the call, so two probes of
    // the same type can be told apart, and so can a renamed copy and its original.
    void Ping() { g_calls.push_back(name() + ".Ping"); }
    void Add(int n) { g_calls.push_back(name() + ".Add " + std::to_string(n)); }
    void Say(std::string s) { g_calls.push_back(name() + ".Say " + s); }
    // Written through formatFloat so that a whole value prints without decimals: 2 is logged as
    // "Target.Scale 2", whereas std::to_string would give "2.000000".
    void Scale(float f) { g_calls.push_back(name() + ".Scale " + formatFloat(f)); }
    void Flag(bool b) { g_calls.push_back(name() + ".Flag " + (b ? "true" : "false")); }
    // Registered so that the loader has something to refuse: a binding carries at most one
    // argument, and this operation needs two.
    void Pair(int, int) { g_calls.push_back(name() + ".Pair"); }
    // The same for a parameter type that a binding's JSON argument cannot supply.
    void Aim(GameObject*) { g_calls.push_back(name() + ".Aim"); }
};
ZV_DEFINE_TYPE(UiProbe)

void UiProbe::registerType(TypeBuilder<UiProbe>& t)
{
    // The string is the name that a binding's "operation" must match; the C++ method name plays no
    // part in the lookup.
    t.operation("Ping", &UiProbe::Ping);
    t.operation("Add", &UiProbe::Add);
    t.operation("Say", &UiProbe::Say);
    t.operation("Scale", &UiProbe::Scale);
    t.operation("Flag", &UiProbe::Flag);
    t.operation("Pair", &UiProbe::Pair);
    t.operation("Aim", &UiProbe::Aim);
}

class UiTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The engine's own types must be registered before a test spawns a tree, because the JSON
        // names components by type.
        registerAllTypes();
        // The registry outlives the suite, and this function can run again in the same process,
        // for example with --gtest_repeat, so the probe is added just once.
        if (!Registry::find("UiProbe"))
            Registry::add<UiProbe>("UiProbe");
    }
    void SetUp() override
    {
        // World, Time and Log are process-wide, so whatever an earlier test left in them would be
        // visible here. The canvas size set through UiElement::setCanvas is not reset here; a test
        // that changes it has to put it back itself.
        World::get().clear();
        Time::reset();
        Log::clearCaptured();
        g_calls.clear();
    }
    void TearDown() override { World::get().clear(); }

    static GameObject* spawn(const std::string& json)
    {
        std::string err;
        GameObject* o = Scenes::get().spawn(Json::parse(json), err);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return void and cannot be used in a
        // function that returns a value. After a failed load the caller therefore still receives
        // null.
        EXPECT_NE(o, nullptr) << err;
        return o;
    }

    /// A canvas holding a probe named Target and a button whose onClick list is `bindings`.
    static std::string panelWith(const std::string& bindings)
    {
        // `bindings` is pasted in as raw JSON, so it must be a complete array including its
        // brackets. Both objects sit directly under Canvas, which is why the tests address the
        // probe as "Canvas/Target".
        return R"({"name": "Canvas", "children": [
                    {"name": "Target", "components": [{"type": "UiProbe"}]},
                    {"name": "Btn", "components": [{"type": "Button", "onClick": )" +
               bindings + "}]}]}";
    }

    static bool loggedContaining(const std::string& part)
    {
        // A substring match, so a test need not know the prefix or the rest of the line. It sees
        // the lines captured since SetUp cleared the log.
        for (const auto& l : Log::captured())
            if (l.find(part) != std::string::npos)
                return true;
        return false;
    }
};
} // namespace

TEST_F(UiTest, bindings_call_operations_by_name_in_order_with_their_argument)
{
    // Two arguments differ in form from their parameter: 2 is written as an integer for a float,
    // and 7.0 as a fraction for an int. Both are accepted because no value is lost, and 7.0
    // arrives as "Add 7". Add is bound twice with 5 and 7, which shows that an argument belongs to
    // its binding and not to the operation.
    GameObject* canvas = spawn(panelWith(R"([
        {"target": "Canvas/Target", "operation": "Ping"},
        {"target": "Canvas/Target", "operation": "Add", "argument": 5},
        {"target": "Canvas/Target", "operation": "Say", "argument": "Level_Selection"},
        {"target": "Canvas/Target", "operation": "Scale", "argument": 2},
        {"target": "Canvas/Target", "operation": "Flag", "argument": false},
        {"target": "Canvas/Target", "operation": "Add", "argument": 7.0}])"));
    auto* button = canvas->findChild("Btn")->getComponent<Button>();
    ASSERT_NE(button, nullptr);

    EXPECT_TRUE(button->press());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Target.Ping", "Target.Add 5", "Target.Say Level_Selection",
                                                 "Target.Scale 2", "Target.Flag false", "Target.Add 7"}));

    // The driver's press goes the same way and says the button reacted.
    g_calls.clear();
    bool clicked = false;
    std::string err;
    // Two results come back: the return value says whether the request was valid, and `clicked`
    // whether the button reacted. A disabled button gives true and false, an object without a
    // Button gives false and an error.
    EXPECT_TRUE(uiService().press(canvas->findChild("Btn"), clicked, err)) << err;
    EXPECT_TRUE(clicked);
    EXPECT_EQ(g_calls.size(), 6u);
}

TEST_F(UiTest, a_button_ignores_clicks_while_inactive_disabled_or_not_interactable)
{
    // `make` brings about one reason for refusing a click and `undo` takes away exactly that one,
    // so that a case cannot pass because of some other condition.
    struct Case
    {
        const char* what;
        std::function<void(GameObject* canvas, Button* b)> make;
        std::function<void(GameObject* canvas, Button* b)> undo;
    };
    const Case cases[] = {
        {"its object inactive", [](GameObject*, Button* b) { b->gameObject()->setActive(false); },
         [](GameObject*, Button* b) { b->gameObject()->setActive(true); }},
        {"a parent inactive", [](GameObject* c, Button*) { c->setActive(false); },
         [](GameObject* c, Button*) { c->setActive(true); }},
        {"the Button disabled", [](GameObject*, Button* b) { b->setEnabled(false); },
         [](GameObject*, Button* b) { b->setEnabled(true); }},
        {"not interactable", [](GameObject*, Button* b) { b->interactable = false; },
         [](GameObject*, Button* b) { b->interactable = true; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The cases all spawn a root named Canvas, and the bindings find their target by a path
        // from that name, so the previous tree has to go first.
        World::get().clear();
        g_calls.clear();
        GameObject* canvas = spawn(panelWith(R"([{"target": "Canvas/Target", "operation": "Ping"}])"));
        GameObject* btnObject = canvas->findChild("Btn");
        auto* b = btnObject->getComponent<Button>();
        c.make(canvas, b);

        EXPECT_FALSE(b->press());
        // Starts as true so that the check below proves the service wrote false, and did not just
        // leave the variable alone.
        bool clicked = true;
        std::string err;
        EXPECT_TRUE(uiService().press(btnObject, clicked, err)) << err;
        EXPECT_FALSE(clicked);
        EXPECT_TRUE(g_calls.empty());
        // A negative lastPressed means the button has not been pressed yet; a refused click must
        // not stamp it.
        EXPECT_LT(b->lastPressed, 0.0);

        // Put back, the same button reacts: the refusal came from that one condition.
        c.undo(canvas, b);
        EXPECT_TRUE(b->press());
        EXPECT_EQ(g_calls, (std::vector<std::string>{"Target.Ping"}));
    }
}

TEST_F(UiTest, a_bad_binding_fails_the_load_naming_the_operation_and_its_target)
{
    // `mustMention` lists fragments and not the full message, so the wording may change as long as
    // the binding's index, the operation, the target or the reason can still be read from it.
    struct Case
    {
        const char* bindings;
        std::vector<const char*> mustMention;
    };
    // The second case has a valid first binding, so its error must count to onClick[1]. The
    // argument checks are strict: 2.5 is refused for an int although 7.0 would pass, and 1 is not
    // taken as a bool. An argument that is missing, or given to an operation that takes none, is
    // an error as well.
    const Case cases[] = {
        {R"([{"target": "Canvas/Target", "operation": "OnTapNowhere"}])",
         {"onClick[0]", "OnTapNowhere", "/Canvas/Target"}},
        {R"([{"target": "Canvas/Target", "operation": "Ping"}, {"target": "Canvas", "operation": "Ping"}])",
         {"onClick[1]", "Ping", "/Canvas"}},
        {R"([{"operation": "Ping"}])", {"no target", "Ping"}},
        {R"([{"target": "Canvas/Target", "operation": "Ping", "argument": 3}])", {"Ping", "takes no argument"}},
        {R"([{"target": "Canvas/Target", "operation": "Add"}])", {"Add", "none given"}},
        {R"([{"target": "Canvas/Target", "operation": "Add", "argument": "five"}])", {"Add", "expects an int"}},
        {R"([{"target": "Canvas/Target", "operation": "Add", "argument": 2.5}])", {"Add", "expects an int"}},
        {R"([{"target": "Canvas/Target", "operation": "Flag", "argument": 1}])", {"Flag", "expects a bool"}},
        {R"([{"target": "Canvas/Target", "operation": "Pair", "argument": 1}])", {"Pair", "at most one"}},
        {R"([{"target": "Canvas/Target", "operation": "Aim", "argument": "Canvas"}])", {"Aim", "cannot pass"}},
        {R"([{"target": "Canvas/Target", "operation": "Say", "argument": [1, 2]}])", {"argument", "a list"}},
        {R"([{"target": "Canvas/Nobody", "operation": "Ping"}])", {"Canvas/Nobody"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bindings);
        std::string err;
        // Calls Scenes directly, because the fixture's spawn() reports a null result as a test
        // failure and here null is the expected outcome.
        GameObject* o = Scenes::get().spawn(Json::parse(panelWith(c.bindings)), err);
        EXPECT_EQ(o, nullptr);
        for (const char* part : c.mustMention)
            EXPECT_NE(err.find(part), std::string::npos) << "error was: " << err;
        // Loading is all or nothing: one bad binding deep in the tree also keeps the root and the
        // valid siblings out of the world.
        EXPECT_EQ(World::get().find("Canvas"), nullptr) << "a refused tree must not reach the world";
    }
}

TEST_F(UiTest, pressing_an_object_without_a_button_is_an_error_naming_it)
{
    GameObject* o = spawn(R"({"name": "Plain", "components": [{"type": "UiProbe"}]})");
    // Set to true beforehand so that the error path must actively reset it.
    bool clicked = true;
    std::string err;
    EXPECT_FALSE(uiService().press(o, clicked, err));
    EXPECT_FALSE(clicked);
    EXPECT_NE(err.find("no Button on \"/Plain\""), std::string::npos) << err;
}

TEST_F(UiTest, a_binding_whose_component_is_gone_is_skipped_with_a_log_line_and_the_rest_run)
{
    GameObject* canvas = spawn(R"({"name": "Canvas", "children": [
        {"name": "Gone", "components": [{"type": "UiProbe"}]},
        {"name": "Kept", "components": [{"type": "UiProbe"}]},
        {"name": "Btn", "components": [{"type": "Button", "onClick": [
            {"target": "Canvas/Gone", "operation": "Ping"},
            {"target": "Canvas/Kept", "operation": "Ping"}]}]}]})");
    // Removes just the component; the object named Gone stays. The binding was valid at load time,
    // so this is a target lost while running and not a load error. flushDestroyed carries out the
    // removal before the press.
    World::get().destroy(canvas->findChild("Gone")->getComponent<UiProbe>());
    World::get().flushDestroyed();

    // The press still counts as a reaction even though one of its two bindings could not run.
    EXPECT_TRUE(canvas->findChild("Btn")->getComponent<Button>()->press());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Kept.Ping"}));
    EXPECT_TRUE(loggedContaining("Button /Canvas/Btn onClick[0] Ping: skipped")) << "no log line for the gone target";
}

TEST_F(UiTest, a_copied_button_calls_the_copy_of_its_target)
{
    GameObject* canvas = spawn(panelWith(R"([{"target": "Canvas/Target", "operation": "Add", "argument": 1}])"));
    GameObject* copy = World::get().instantiate(canvas);
    ASSERT_NE(copy, nullptr);
    // Renamed after the copy was made, so the log shows who was called: a binding that still
    // pointed at the original would write "Target.Add 1". It also shows that the copied binding
    // does not look its target up by name when pressed.
    copy->findChild("Target")->setName("TargetCopy");

    EXPECT_TRUE(copy->findChild("Btn")->getComponent<Button>()->press());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"TargetCopy.Add 1"}));
}

TEST_F(UiTest, fill_amount_stays_within_0_and_1_however_it_is_written)
{
    // One table serves three ways of writing the value: the scene file, the reflected field and
    // the setter. They must agree, for example 1.7 ends as 1 through each of them.
    const struct
    {
        double written;
        float expected;
    } cases[] = {{-0.5, 0.0f}, {0.0, 0.0f}, {0.25, 0.25f}, {1.0, 1.0f}, {1.7, 1.0f}, {-1e9, 0.0f}};
    const FieldInfo* field = typeOf<Image>().field("fillAmount");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->isPublic) << "scene files must be able to set fillAmount";

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.written);
        World::get().clear();
        // Scene file
        GameObject* o = spawn(R"({"name": "Bar", "components": [{"type": "Image", "fillAmount": )" +
                              formatFloat(c.written) + "}]}");
        auto* img = o->getComponent<Image>();
        EXPECT_FLOAT_EQ(img->fillAmount(), c.expected);
        // Script (the driver's set)
        img->setFillAmount(0.5f);
        std::string err;
        // The field was at 0.5 just before, a value no case expects, so a set that did nothing
        // would be noticed. An out-of-range number is clamped and still reported as a success, not
        // as an error.
        EXPECT_TRUE(field->set(static_cast<Component*>(img), Value(c.written), err)) << err;
        EXPECT_FLOAT_EQ(img->fillAmount(), c.expected);
        EXPECT_NEAR(field->get(static_cast<const Component*>(img)).asNumber(), c.expected, 1e-6);
        // Game code
        img->setFillAmount(static_cast<float>(c.written));
        EXPECT_FLOAT_EQ(img->fillAmount(), c.expected);
    }

    // An Image without a GameObject or a world: the default and the clamping must work without
    // either.
    Image plain;
    EXPECT_FLOAT_EQ(plain.fillAmount(), 1.0f) << "a fresh image is full";
    // NaN compares false with both limits, so an ordinary clamp would let it through. The setter
    // has to catch it, and the result is 0, an empty image.
    plain.setFillAmount(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(plain.fillAmount(), 0.0f);
    // Five blows of 0.2 in single precision leave a sliver, not zero.
    plain.setFillAmount(1.0f);
    for (int i = 0; i < 5; ++i)
        plain.setFillAmount(plain.fillAmount() - 0.2f);
    // The clamp does not round tiny positive values down to 0. Game code that tests for exactly 0
    // after such steps would miss the end, so it has to compare against a small threshold.
    EXPECT_GT(plain.fillAmount(), 0.0f);
    EXPECT_LT(plain.fillAmount(), 1e-6f);
}

TEST_F(UiTest, a_slider_value_stays_within_its_range_whatever_order_the_file_gives)
{
    // The value is listed ahead of its limits. Clamped on reading against the default maximum of
    // 1, the 20 would be lost before maxValue 5 was known; the result of 5 shows that the final
    // range is applied.
    GameObject* o =
        spawn(R"({"name": "S", "components": [{"type": "Slider", "value": 20, "minValue": 2, "maxValue": 5}]})");
    auto* s = o->getComponent<Slider>();
    EXPECT_FLOAT_EQ(s->value(), 5.0f);

    const struct
    {
        float written;
        float expected;
    } cases[] = {{3.5f, 3.5f}, {1.0f, 2.0f}, {9.0f, 5.0f}, {5.0f, 5.0f}};
    const FieldInfo* field = typeOf<Slider>().field("value");
    ASSERT_NE(field, nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.written);
        s->setValue(c.written);
        EXPECT_FLOAT_EQ(s->value(), c.expected);
        std::string err;
        // Moves the slider to 3, which no case expects, so the field write below has to change it.
        s->setValue(3.0f);
        EXPECT_TRUE(field->set(static_cast<Component*>(s), Value(c.written), err)) << err;
        EXPECT_FLOAT_EQ(s->value(), c.expected);
    }
    s->setValue(3.5f);
    // The position within the range and not value / maxValue: (3.5 - 2) / (5 - 2) = 0.5.
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.5f);

    // A loading bar fills at a fixed rate and its own maximum stops it.
    GameObject* bar = spawn(R"({"name": "Loading", "components": [{"type": "Slider"}]})");
    auto* loading = bar->getComponent<Slider>();
    EXPECT_FLOAT_EQ(loading->value(), 0.0f);
    // One step is 0.0099, so the value reaches the default maximum of 1 after about 102 steps. The
    // remaining ones push against the limit and must leave it at 1.
    for (int i = 0; i < 200; ++i)
        loading->setValue(loading->value() + 0.1f * 0.099f);
    EXPECT_FLOAT_EQ(loading->value(), 1.0f);

    std::string err;
    // An inverted range leaves no value to clamp to, so the load is refused and the limits are not
    // swapped.
    EXPECT_EQ(
        Scenes::get().spawn(
            Json::parse(R"({"name": "Bad", "components": [{"type": "Slider", "minValue": 3, "maxValue": 1}]})"), err),
        nullptr);
    EXPECT_NE(err.find("minValue 3 is above maxValue 1"), std::string::npos) << err;
}

TEST_F(UiTest, a_text_with_an_unknown_alignment_fails_the_load)
{
    // An unknown word is an error and does not fall back to a default alignment, so a typing
    // mistake in a scene file shows up on loading. The second spawn checks that a known word still
    // loads.
    std::string err;
    EXPECT_EQ(Scenes::get().spawn(
                  Json::parse(R"({"name": "Label", "components": [{"type": "Text", "alignment": "middle"}]})"), err),
              nullptr);
    EXPECT_NE(err.find("alignment \"middle\""), std::string::npos) << err;
    GameObject* ok =
        spawn(R"({"name": "Label", "components": [{"type": "Text", "text": "Level 1", "alignment": "left"}]})");
    EXPECT_EQ(ok->getComponent<Text>()->text, "Level 1");
}

TEST_F(UiTest, elements_lay_out_against_their_ui_parent_or_the_canvas)
{
    // The panel is 400 x 200 centred on the 1280 x 720 canvas: its box starts at (440, 260).
    GameObject* panel = spawn(R"({"name": "Panel", "components": [{"type": "Image", "width": 400, "height": 200}],
        "children": [{"name": "Child", "components": [{"type": "Image", "width": 40, "height": 20}]}]})");
    // Centred means half of the space left over: (1280 - 400) / 2 = 440 and (720 - 200) / 2 = 260.
    EXPECT_FLOAT_EQ(panel->getComponent<Image>()->canvasRect().x, 440.0f);
    EXPECT_FLOAT_EQ(panel->getComponent<Image>()->canvasRect().y, 260.0f);

    // The anchor picks the point of the parent's box and x and y are added to it, with y growing
    // downwards, so negative offsets move inwards from the right and bottom edges. Center gives
    // 440 + (400 - 40) / 2 = 620; BottomRight gives 440 + 400 - 40 - 10 = 790 and 260 + 200 - 20 -
    // 5 = 435. Stretch takes the parent's box and ignores the child's own 40 x 20.
    const struct
    {
        Anchor anchor;
        float x, y;
        UiRect expected;
    } cases[] = {
        {Anchor::Center, 0, 0, {620, 350, 40, 20}},    {Anchor::TopLeft, 10, 5, {450, 265, 40, 20}},
        {Anchor::Top, 0, 5, {620, 265, 40, 20}},       {Anchor::BottomRight, -10, -5, {790, 435, 40, 20}},
        {Anchor::Left, 0, 0, {440, 350, 40, 20}},      {Anchor::BottomLeft, 0, 0, {440, 440, 40, 20}},
        {Anchor::Stretch, 0, 0, {440, 260, 400, 200}},
    };
    auto* child = panel->findChild("Child")->getComponent<Image>();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        // Plain field writes with no frame in between: canvasRect() must work from the current
        // values and not from an earlier layout.
        child->anchor = c.anchor;
        child->x = c.x;
        child->y = c.y;
        const UiRect r = child->canvasRect();
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.w, c.expected.w);
        EXPECT_FLOAT_EQ(r.h, c.expected.h);
    }

    // Without a UI parent the canvas itself is the box.
    GameObject* corner = spawn(
        R"({"name": "Corner", "components": [{"type": "Text", "anchor": "TopRight", "width": 100, "height": 50}]})");
    // 1280 - 100 = 1180: the anchor aligns the element's own right edge with the canvas edge.
    EXPECT_FLOAT_EQ(corner->getComponent<Text>()->canvasRect().x, 1180.0f);
    EXPECT_FLOAT_EQ(corner->getComponent<Text>()->canvasRect().y, 0.0f);
}

TEST_F(UiTest, a_click_reaches_the_topmost_element_and_a_label_passes_it_to_its_button)
{
    // Label stretches over the whole of Play, so it lies above the button wherever the button can
    // be hit. Hidden comes last among the siblings and would be on top, but it starts inactive.
    GameObject* root = spawn(R"({"name": "Canvas", "children": [
        {"name": "Back", "components": [{"type": "Image", "width": 600, "height": 600}]},
        {"name": "Play", "components": [{"type": "Button", "width": 200, "height": 80}], "children": [
            {"name": "Label", "components": [{"type": "Text", "anchor": "Stretch"}]}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Image", "width": 1280, "height": 720}]}]})");
    auto* play = root->findChild("Play")->getComponent<Button>();

    // The hits come topmost first: a child lies above its parent, and a later sibling above an
    // earlier one. The inactive Hidden is left out although its box contains the point.
    const auto hits = uiHitTest(640, 360);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0]->gameObject()->name(), "Label");
    EXPECT_EQ(hits[1]->gameObject()->name(), "Play");
    EXPECT_EQ(hits[2]->gameObject()->name(), "Back");
    EXPECT_EQ(uiButtonAt(640, 360), play);

    // Beside the button only the background is hit, and it is no button.
    EXPECT_EQ(uiHitTest(900, 360).size(), 1u);
    EXPECT_EQ(uiButtonAt(900, 360), nullptr);
    EXPECT_TRUE(uiHitTest(10, 10).empty());

    // Shown, the full-screen image lies on top and covers the button.
    root->findChild("Hidden")->setActive(true);
    EXPECT_EQ(uiHitTest(640, 360).front()->gameObject()->name(), "Hidden");
    // Play is still under the point, but the search does not go on past a covering element that
    // belongs to no button. Label let the click through because its parent is one.
    EXPECT_EQ(uiButtonAt(640, 360), nullptr);
}

TEST_F(UiTest, a_finger_runs_the_press_list_going_down_and_the_release_list_then_the_click_coming_up)
{
    // The three lists call the same operation with 1, 2 and 3, so the log shows directly which
    // list ran and in what order.
    GameObject* canvas = spawn(R"({"name": "Canvas", "children": [
        {"name": "Target", "components": [{"type": "UiProbe"}]},
        {"name": "Btn", "components": [{"type": "Button",
            "onPointerDown": [{"target": "Canvas/Target", "operation": "Add", "argument": 1}],
            "onPointerUp": [{"target": "Canvas/Target", "operation": "Add", "argument": 2}],
            "onClick": [{"target": "Canvas/Target", "operation": "Add", "argument": 3}]}]}]})");
    auto* b = canvas->findChild("Btn")->getComponent<Button>();

    // A click is the three lists in turn.
    EXPECT_TRUE(b->press());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Target.Add 1", "Target.Add 2", "Target.Add 3"}));

    // Two fingers: the first down presses, the last up releases; each finger that lifts on the
    // button clicks; a finger that slid off lifts without a click.
    g_calls.clear();
    // pointerDown returns an id for this finger's hold, and pointerUp needs it back. An id of 0
    // means the button did not take the finger.
    const std::uint64_t first = b->pointerDown();
    const std::uint64_t second = b->pointerDown();
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, first);
    EXPECT_TRUE(b->held());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Target.Add 1"}));
    // The second argument says whether the finger lifted on the button. The result is true because
    // the hold was still live, even though no list ran: another finger remains, and this one had
    // slid off.
    EXPECT_TRUE(b->pointerUp(first, false));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Target.Add 1"}));
    EXPECT_TRUE(b->pointerUp(second, true));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Target.Add 1", "Target.Add 2", "Target.Add 3"}));
    EXPECT_FALSE(b->held());
    // A hold that has ended runs nothing when its finger comes up again.
    EXPECT_FALSE(b->pointerUp(second, true));
    EXPECT_EQ(g_calls.size(), 3u);
}

TEST_F(UiTest, a_held_button_lets_go_when_hidden_made_not_interactable_or_released_all_at_once)
{
    GameObject* canvas = spawn(R"({"name": "Canvas", "children": [
        {"name": "Target", "components": [{"type": "UiProbe"}]},
        {"name": "Btn", "components": [{"type": "Button",
            "onPointerDown": [{"target": "Canvas/Target", "operation": "Add", "argument": 1}],
            "onPointerUp": [{"target": "Canvas/Target", "operation": "Add", "argument": 2}],
            "onClick": [{"target": "Canvas/Target", "operation": "Add", "argument": 3}]}]}]})");
    GameObject* o = canvas->findChild("Btn");
    auto* b = o->getComponent<Button>();
    // No "Target.Add 3" in the expected list: a button that is made to let go runs its release
    // list but does not count as clicked.
    const std::vector<std::string> pressedAndLetGo{"Target.Add 1", "Target.Add 2"};

    // Hidden while held: released, no click, and the finger's later lift does nothing.
    std::uint64_t hold = b->pointerDown();
    // Deactivating the object releases the button within this call; no frame has to pass first.
    o->setActive(false);
    EXPECT_EQ(g_calls, pressedAndLetGo);
    EXPECT_FALSE(b->held());
    o->setActive(true);
    // The id was given up when the button was hidden, so showing the button again does not revive
    // it.
    EXPECT_FALSE(b->pointerUp(hold, true));
    EXPECT_EQ(g_calls, pressedAndLetGo);

    // Made not interactable: let go at the end of that frame, and no new finger takes it.
    g_calls.clear();
    hold = b->pointerDown();
    b->interactable = false;
    // `interactable` is a plain field, so writing it cannot trigger the release. The button
    // notices the change while the world runs a frame, and until then the hold goes on.
    World::get().frame(1.0f / 60.0f);
    EXPECT_EQ(g_calls, pressedAndLetGo);
    EXPECT_EQ(b->pointerDown(), 0u);
    EXPECT_FALSE(b->press());
    b->interactable = true;

    // Every finger at once (the window lost focus): one release, no click.
    g_calls.clear();
    b->pointerDown();
    b->pointerDown();
    // Two fingers were down, yet the lists run once each: they follow the button going from free
    // to held and back, not the number of fingers.
    b->releaseAll();
    EXPECT_EQ(g_calls, pressedAndLetGo);
}

TEST_F(UiTest, a_script_holds_and_releases_a_button_and_is_told_what_it_got_wrong)
{
    GameObject* canvas = spawn(R"({"name": "Canvas", "children": [
        {"name": "Target", "components": [{"type": "UiProbe"}]},
        {"name": "Btn", "components": [{"type": "Button",
            "onPointerDown": [{"target": "Canvas/Target", "operation": "Add", "argument": 1}],
            "onPointerUp": [{"target": "Canvas/Target", "operation": "Add", "argument": 2}],
            "onClick": [{"target": "Canvas/Target", "operation": "Add", "argument": 3}]}]}]})");
    GameObject* o = canvas->findChild("Btn");
    UiService& ui = uiService();
    bool took = false;
    std::string err;

    ASSERT_TRUE(ui.hold(o, took, err)) << err;
    EXPECT_TRUE(took);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Target.Add 1"}));
    // A script has one finger per button, so a second hold is an error. `took` is not used for
    // that; it tells whether the button accepted a valid request.
    EXPECT_FALSE(ui.hold(o, took, err));
    EXPECT_NE(err.find("already held"), std::string::npos) << err;
    // Releasing counts as lifting the finger on the button, so the click list follows the release
    // list.
    ASSERT_TRUE(ui.release(o, took, err)) << err;
    EXPECT_TRUE(took);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Target.Add 1", "Target.Add 2", "Target.Add 3"}));

    err.clear();
    EXPECT_FALSE(ui.release(o, took, err));
    EXPECT_NE(err.find("no finger of the script holds \"/Canvas/Btn\""), std::string::npos) << err;

    // A hold the game ended (the button hidden) releases quietly, without a second release list.
    g_calls.clear();
    ASSERT_TRUE(ui.hold(o, took, err)) << err;
    o->setActive(false);
    // Succeeds with `took` false, unlike the release above that had no hold before it. The service
    // still remembers the script's finger after the button has let go, so a script need not know
    // that the game ended its hold.
    ASSERT_TRUE(ui.release(o, took, err)) << err;
    EXPECT_FALSE(took);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Target.Add 1", "Target.Add 2"}));
    o->setActive(true);

    EXPECT_FALSE(ui.hold(canvas->findChild("Target"), took, err));
    EXPECT_NE(err.find("no Button"), std::string::npos) << err;
}

TEST_F(UiTest, the_layout_keeps_to_the_safe_area_of_a_screen_of_any_shape_and_world_bars_are_not_screen_ui)
{
    // A 20:9 phone with a notch on the left: 1600 x 720 canvas px, 80 of them kept clear.
    UiElement::setCanvas({1600.0f, 720.0f, {80.0f, 0.0f, 1520.0f, 700.0f}});
    GameObject* root = spawn(R"({"name": "Root", "children": [
        {"name": "Stick", "components": [{"type": "Image", "anchor": "BottomLeft", "x": 40, "y": -40,
                                          "width": 180, "height": 180}]},
        {"name": "Pause", "components": [{"type": "Button", "anchor": "TopRight", "x": -24, "y": 104,
                                          "width": 72, "height": 72}]},
        {"name": "Dim", "components": [{"type": "Image", "anchor": "Stretch"}], "children": [
            {"name": "Resume", "components": [{"type": "Button", "anchor": "TopRight", "width": 100, "height": 100}]}]},
        {"name": "Enemy", "children": [
            {"name": "Bar", "components": [{"type": "MeshRenderer"}, {"type": "Image"}]}]}]})");
    // Looks the component up by its base type, so one helper serves images and buttons alike.
    auto rect = [&](const char* path) { return root->findChild(path)->getComponent<UiElement>()->canvasRect(); };
    auto expectRect = [](UiRect r, float x, float y, float w, float h)
    {
        EXPECT_FLOAT_EQ(r.x, x);
        EXPECT_FLOAT_EQ(r.y, y);
        EXPECT_FLOAT_EQ(r.w, w);
        EXPECT_FLOAT_EQ(r.h, h);
    };
    // BottomLeft starts from the safe area's corner and not the screen's: 80 + 40 = 120 across,
    // and 700 - 40 - 180 = 480 down.
    expectRect(rect("Stick"), 120, 700 - 40 - 180, 180, 180);
    expectRect(rect("Pause"), 1600 - 24 - 72, 104, 72, 72);
    // The dimmer covers the whole screen, notch and all; what is on it keeps to the safe area.
    expectRect(rect("Dim"), 0, 0, 1600, 720);
    // Resume's parent is Dim, whose box is the full screen, but it is still placed against the
    // safe area: 1600 - 100 = 1500.
    expectRect(rect("Dim/Resume"), 1500, 0, 100, 100);
    // An opponent's bar in the world is not under the middle of the screen for clicks.
    EXPECT_FALSE(root->findChild("Enemy/Bar")->getComponent<UiElement>()->onScreen());
    // (800, 360) is the centre of this canvas, where an Image without an anchor would lie if it
    // were laid out on the screen. Other elements such as Dim may be hit here.
    for (Component* c : uiHitTest(800.0f, 360.0f))
        EXPECT_NE(c->gameObject()->name(), "Bar");
    // The canvas is static state that SetUp does not touch. Left at 1600 x 720, it would shift the
    // positions in the tests that count on the default 1280 x 720.
    UiElement::setCanvas(UiCanvas{});
}
