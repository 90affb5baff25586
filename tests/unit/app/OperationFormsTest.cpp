// Operations that share a name: the arguments of a binding, a delayed call or a script's `call` pick
// the form, as the game's own overloads (Health_Bar.OnHit) need.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Automation.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Ui.h"
#include "main/Program.h"

using namespace zorvel;

namespace
{
/// Five forms of one operation; each says which one ran.
class FormsProbe : public Component
{
    ZV_COMPONENT(FormsProbe)
public:
    // Holds the text of the latest form to run. A fresh probe starts with it empty, and that is
    // how the script test proves that a refused call ran nothing.
    std::string last;
    void Hit() { last = "Hit()"; }
    void HitAmount(int n) { last = "Hit(" + std::to_string(n) + ")"; }
    void HitText(std::string s) { last = "Hit(\"" + s + "\")"; }
    void HitCollider(Collider* c)
    {
        last = "Hit(collider " + (c ? c->gameObject()->name() : std::string("null")) + ")";
    }
    void HitEffect(int n, GameObject* effect, glm::vec3 at, glm::vec3 turn)
    {
        last = "Hit(" + std::to_string(n) + ", " + (effect ? effect->name() : std::string("null")) + ", " +
               Value(at).toString() + ", " + Value(turn).toString() + ")";
    }
};
ZV_DEFINE_TYPE(FormsProbe)

void FormsProbe::registerType(TypeBuilder<FormsProbe>& t)
{
    t.field("last", &FormsProbe::last);
    // The five forms take 0, 1, 1, 1 and 4 arguments under one name. The count alone settles the
    // first and the last; the three forms with one argument can only be told apart by what the
    // argument is.
    t.operation("Hit", &FormsProbe::Hit);
    t.operation("Hit", &FormsProbe::HitAmount);
    t.operation("Hit", &FormsProbe::HitText);
    t.operation("Hit", &FormsProbe::HitCollider);
    t.operation("Hit", &FormsProbe::HitEffect);
}

// Box has a collider and Spark has none, so /P/Box fits the collider form while /P/Spark fits no
// form with one argument.
const char* const kTree = R"({"name": "P", "components": [{"type": "FormsProbe"}], "children": [)"
                          R"({"name": "Box", "components": [{"type": "BoxCollider"}]}, {"name": "Spark"}]})";

class OperationForms : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        registerAllTypes();
        // The registry outlives the suite, so the type is added only if an earlier set-up in the
        // same process has not done so.
        if (!Registry::find("FormsProbe"))
            Registry::add<FormsProbe>("FormsProbe");
        Registry::finish();
    }
    void SetUp() override
    {
        World::get().clear();
        Time::reset();
        Log::setEcho(false);
        Log::clearCaptured();
    }
    void TearDown() override
    {
        World::get().clear();
        Log::setEcho(true);
    }
    static FormsProbe* spawnProbe()
    {
        std::string err;
        GameObject* o = Scenes::get().spawn(Json::parse(kTree), err);
        // ASSERT_NE cannot be used in a function that returns a value. The failure is recorded
        // here and null goes back to the callers, which stop on it themselves.
        EXPECT_NE(o, nullptr) << err;
        return o ? o->getComponent<FormsProbe>() : nullptr;
    }
};
} // namespace

TEST_F(OperationForms, a_scripts_call_takes_the_form_its_arguments_fit)
{
    struct Case
    {
        const char* args;
        const char* ran; ///< the form that ran; empty: a script error
        // Part of the message expected in the output; read only when ran is empty.
        const char* error = "";
    };
    const Case cases[] = {
        {"", "Hit()"},
        {" 5", "Hit(5)"},
        {" \"five\"", "Hit(\"five\")"},
        {" /P/Box", "Hit(collider Box)"},
        {" 5 /P/Spark \"(1, 2, 3)\" \"(0, 90, 0)\"", "Hit(5, Spark, (1, 2, 3), (0, 90, 0))"},
        {" /P/Spark", "", "no form of Hit with 1 argument(s) takes these"},
        {" 1 2", "", "Hit takes 0, 1 or 4 argument(s), got 2"},
    };
    for (const Case& c : cases)
    {
        // Each case gets a new probe, so a text left by the case before cannot pass for this one's
        // result.
        World::get().clear();
        FormsProbe* p = spawnProbe();
        ASSERT_NE(p, nullptr);
        // The arguments bring their own leading space: " 5" gives "call /P:FormsProbe Hit 5", and
        // an empty string gives a call without arguments.
        std::istringstream in(std::string("call /P:FormsProbe Hit") + c.args + "\n");
        std::ostringstream out;
        const int code = runScript(in, "t.zs", out, engineServices());
        if (*c.ran)
        {
            EXPECT_EQ(code, 0) << c.args << "\n" << out.str();
            EXPECT_EQ(p->last, c.ran) << c.args;
        }
        else
        {
            EXPECT_EQ(code, 2) << c.args;
            EXPECT_NE(out.str().find(c.error), std::string::npos) << c.args << "\n" << out.str();
            EXPECT_EQ(p->last, "") << "nothing ran for" << c.args;
        }
    }
}

TEST_F(OperationForms, a_button_binding_takes_the_form_of_its_argument_and_a_delayed_call_the_one_without)
{
    struct Case
    {
        // Pasted straight after the "operation" member of the JSON, so a text that is not empty
        // must start with a comma.
        const char* argument; ///< as the scene file writes it; empty: none
        const char* ran;      ///< empty: the scene does not load
    };
    const Case cases[] = {
        {"", "Hit()"},
        {R"(, "argument": 7)", "Hit(7)"},
        {R"(, "argument": "go")", "Hit(\"go\")"},
        {R"(, "argument": true)", ""},
    };
    for (const Case& c : cases)
    {
        World::get().clear();
        FormsProbe* p = spawnProbe();
        ASSERT_NE(p, nullptr);
        std::string err;
        // The binding names P, which lies outside the button's own tree, so the probe is spawned
        // first. The form is chosen while the scene loads: an argument of true fails here and not
        // at the press.
        GameObject* b = Scenes::get().spawn(
            Json::parse(std::string(R"({"name": "Btn", "components": [{"type": "Button", "onClick": [{"target": "P", )"
                                    R"("operation": "Hit")") +
                        c.argument + "}]}]}"),
            err);
        if (!*c.ran)
        {
            EXPECT_EQ(b, nullptr) << c.argument;
            EXPECT_NE(err.find("has no form that takes true"), std::string::npos) << err;
            continue;
        }
        ASSERT_NE(b, nullptr) << c.argument << ": " << err;
        World::get().frame(1.0f / 60.0f);
        ASSERT_TRUE(b->getComponent<Button>()->press());
        EXPECT_EQ(p->last, c.ran) << c.argument;
    }

    World::get().clear();
    FormsProbe* p = spawnProbe();
    ASSERT_NE(p, nullptr);
    // The delayed call passes a name and a delay but no argument, so only Hit() can fit.
    ASSERT_TRUE(World::get().invoke(p, "Hit", 0.05f));
    // Ten frames of 1/60 s make about 0.167 s, well past the delay of 0.05 s.
    for (int i = 0; i < 10; ++i)
        World::get().frame(1.0f / 60.0f);
    EXPECT_EQ(p->last, "Hit()");
}
