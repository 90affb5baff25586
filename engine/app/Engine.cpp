/*
 * Joins the engine's parts for the program: it fills the type registry, gives the World its
 * systems, collects the services for the script driver and prints how long the stages of a frame
 * took. The set-up functions return nothing, because their effect lies in shared objects such as
 * Registry, World and AdNetworks. The timing report reads the totals that World and PhysicsWorld
 * keep and changes none of them.
 */
#include "engine/app/Engine.h"

#include <ostream>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/audio/Audio.h"
#include "engine/core/Camera.h"
#include "engine/core/Environment.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Scenes.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/kits/BeamEmitter.h"
#include "engine/kits/DamageReceiver.h"
#include "engine/kits/Launcher.h"
#include "engine/kits/RotationTween.h"
#include "engine/kits/TimedEffect.h"
#include "engine/kits/TriggerBinding.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/AdNetworks.h"
#include "engine/services/ServicesSystem.h"
#include "engine/services/SimulatedAds.h"
#include "engine/ui/Ui.h"

namespace zorvel
{
namespace
{
/// An engine component: scripts and the validator tell these from the game's own.
template <class T> void builtIn(std::string_view name)
{
    // The registration returns the type's entry, and the mark is set on it at once, so a component
    // added here cannot miss it.
    Registry::add<T>(name).builtIn = true;
}
} // namespace

// The names are part of what scripts write: expressions such as @Camera or /Door:Animator look
// types up in the registry by these texts. Renaming one here breaks the scripts that use it, even
// if the C++ class keeps its name.
void registerEngineTypes()
{
    // core
    builtIn<Camera>("Camera");
    builtIn<MeshRenderer>("MeshRenderer");
    builtIn<Environment>("Environment");
    // physics
    builtIn<Rigidbody>("Rigidbody");
    builtIn<Collider>("Collider");
    builtIn<BoxCollider>("BoxCollider");
    builtIn<SphereCollider>("SphereCollider");
    builtIn<CapsuleCollider>("CapsuleCollider");
    builtIn<MeshCollider>("MeshCollider");
    // navigation
    builtIn<NavMeshAgent>("NavMeshAgent");
    // animation
    builtIn<Animator>("Animator");
    builtIn<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    builtIn<BoneFollower>("BoneFollower");
    // audio
    builtIn<AudioSource>("AudioSource");
    // input
    builtIn<Joystick>("Joystick");
    builtIn<TouchPad>("TouchPad");
    // user interface
    builtIn<UiElement>("UiElement");
    builtIn<Text>("Text");
    builtIn<Image>("Image");
    builtIn<RawImage>("RawImage");
    // Registered as data, not as a component, so it does not pass through builtIn() and does not
    // get that mark.
    Registry::addData<PersistentCall>("PersistentCall");
    builtIn<Button>("Button");
    builtIn<Slider>("Slider");
    // kits
    builtIn<ProjectileLauncher>("ProjectileLauncher");
    builtIn<RotationTween>("RotationTween");
    builtIn<DamageReceiver>("DamageReceiver");
    builtIn<BeamEmitter>("BeamEmitter");
    builtIn<TimedEffect>("TimedEffect");
    builtIn<TriggerBinding>("TriggerBinding");
}

// The slot given to setSystem() says where in the frame a system belongs; the order of these lines
// does not. Ad networks that should replace the simulated ones must be installed before this runs,
// because the check at the end is made once.
void startEngineSystems()
{
    World& w = World::get();
    w.setSystem(FrameSlot::Physics, &PhysicsWorld::get());
    w.setSystem(FrameSlot::Navigation, &Navigation::get());
    w.setSystem(FrameSlot::Animation, &AnimSystem::get());
    w.setSystem(FrameSlot::Services, &servicesSystem());
    w.setSystem(FrameSlot::Input, &inputFrames());
    w.setSystem(FrameSlot::Scenes, &Scenes::get());
    // The desktop build has no ad SDKs: the simulated networks stand in for them.
    if (!AdNetworks::installed())
        SimulatedAds::get().install();
}

void printFrameStages(std::ostream& out)
{
    const World& w = World::get();
    const std::int64_t n = w.timedFrames();
    // With no timed frames there is nothing to print, and the means below would divide by zero.
    if (n <= 0)
        return;
    const FrameTimes& t = w.frameTimeTotals();
    // The totals are in microseconds: 2500 becomes 2.5 ms.
    const double physicsMs = t.physics / 1000.0;
    // A copy of the latest step alone. The second line of the report therefore puts a sum over the
    // whole run next to a single sample, and the two should not be compared directly.
    const PhysicsWorld::StepTimes s = PhysicsWorld::get().stats().lastStep;
    // Divides by frames, not by physics steps: 1000 us over 4 frames is 250, however many steps
    // those frames ran.
    auto mean = [n](double us) { return us / static_cast<double>(n); };
    out << "frame: " << n << " frames, " << t.physicsSteps << " physics steps; mean us a frame:"
        << " starts " << mean(t.starts) << ", step calls " << mean(t.fixedCalls) << ", physics " << mean(t.physics)
        << ", update " << mean(t.update) << ", navigation " << mean(t.navigation) << ", animation " << mean(t.animation)
        << ", services " << mean(t.services) << ", delayed calls " << mean(t.delayedCalls) << ", routines "
        << mean(t.routines) << ", late update " << mean(t.lateUpdate) << ", end of frame " << mean(t.endOfFrame)
        << "\n";
    out << "frame: physics " << physicsMs << " ms in all; the last step (us): sync " << s.sync << ", bullet "
        << s.bullet << ", write-back " << s.writeBack << ", pairs " << s.pairs << ", handlers " << s.handlers << "\n";
}

// The struct carries plain pointers, so copies of it share the same services.
// Driver::callServices() tests outside for null before it uses it; the other members are filled
// here in the same way.
DriverServices engineServices()
{
    DriverServices s;
    s.ui = &uiService();
    s.input = &inputService();
    s.animation = &animationService();
    s.outside = &outsideService();
    return s;
}
} // namespace zorvel
