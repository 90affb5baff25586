#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/services/AdNetworks.h"

namespace zorvel
{
/// The desktop and test stand-in for the three ad networks. Loads complete after a latency of real
/// seconds counted by advance() on the main loop (the services module calls it every frame with the
/// frame's unscaled delta), and fill or fail as configured. It keeps what is on screen (banner views
/// with their anchor or rectangle, full-screen ads, native ads whose registered objects are showing)
/// and records every call the game makes, so scripts and tests can see both.
///
/// Recorded calls read `NETWORK OBJECT OPERATION [ARGS]`: NETWORK is admob, fan or vexlo; OBJECT the
/// name the game gave the ad object (`sdk` for the networks themselves, the placement for the video
/// network); OPERATION one of initialize, create, load, show, hide, dispose, ready?; ARGS the
/// placement id where one is passed (`""` when empty), and for the video network's initialize its
/// game id and test-mode flag.
class SimulatedAds
{
public:
    enum class Network
    {
        Admob = 0,
        Fan = 1,
        Vexlo = 2,
    };
    static constexpr double kDefaultLatency = 0.5; ///< s of real time from a load request to its callback

    /// What the simulated AdMob native ads carry (picture names and texts).
    struct NativeContent
    {
        std::string icon = "native_icon";
        std::vector<std::string> images = {"native_image"};
        std::string adChoices = "native_adchoices";
        std::string headline = "Test Ad: Zorvel";
        std::string callToAction = "Install";
        std::string advertiser = "Zorvel Studio";
    };

    static SimulatedAds& get();

    /// Installs the simulated networks as the ones in use (AdNetworks).
    void install();
    std::shared_ptr<AdmobSdk> admob();
    std::shared_ptr<AudienceNetworkSdk> audienceNetwork();
    std::shared_ptr<VideoAdSdk> video();

    /// Runs the callbacks that are due once `realSeconds` more have passed.
    void advance(double realSeconds);

    /// Whether the network's later load requests fill (all on at start).
    void setFill(Network n, bool fill);
    /// Real seconds from a later load request to its callback.
    void setLatency(Network n, double seconds);
    /// Readiness of a video placement, now (it overrides the readiness the network reaches after it
    /// starts). False for a placement the network does not have.
    bool setVideoReady(const std::string& placement, bool ready);
    /// The screen size in Audience Network units that later deviceWidth/deviceHeight calls read.
    void setScreen(double width, double height);
    void setNativeContent(NativeContent c);

    /// Every ad on screen now, one line each, sorted: `NETWORK KIND PLACEMENT_ID WHERE`.
    std::vector<std::string> shown() const;
    /// The player closes the topmost full-screen ad: its network's close callbacks run (a video
    /// closed early counts as skipped). False with err when no full-screen ad is on screen.
    bool close(std::string& err);
    /// The player taps the topmost full-screen ad (its clicked callback runs).
    bool click(std::string& err);
    /// The system tears down the topmost full-screen ad's activity without the player closing it.
    bool destroyActivity(std::string& err);
    /// The video network ends the latest video on screen with this result.
    bool result(ShowResult r, std::string& err);

    /// Calls made since the last takeCalls (oldest first), without forgetting them.
    const std::vector<std::string>& calls() const;
    std::vector<std::string> takeCalls();

    /// Back to the state at start: default fill and latency, nothing loaded or shown, no calls. Ad
    /// objects made before stay harmless: they belong to the old state and never call back.
    void reset();
    ~SimulatedAds();

    static bool networkFromName(const std::string& name, Network& out);

    struct State;

private:
    SimulatedAds();
    std::shared_ptr<State> m_state;
};
} // namespace zorvel
