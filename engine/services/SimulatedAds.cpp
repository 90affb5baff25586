/*
 * Simulates three ad networks in memory, with one shared State standing for clock, screen and call
 * log. The SDK objects create ads; loading an ad queues a callback in State, and advance() runs it
 * once the clock reaches its due time. Ads that are up are found through State's views, nativeAds
 * and fullScreen lists: shown() reads them, while close(), click(), destroyActivity() and result()
 * act on the full-screen stack as the player or system would. SDK objects look up the current
 * State on each call, so they carry on after reset(), whereas an ad keeps the State it was created
 * with.
 */
#include "engine/services/SimulatedAds.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Value.h"

namespace zorvel
{
namespace
{
// These spellings start the recorded call lines and are also what networkFromName() accepts, so
// changing one changes both the log and the input.
const char* networkName(SimulatedAds::Network n)
{
    switch (n)
    {
    case SimulatedAds::Network::Admob:
        return "admob";
    case SimulatedAds::Network::Fan:
        return "fan";
    case SimulatedAds::Network::Vexlo:
        return "vexlo";
    }
    return "?";
}

/// A placement id as one word of a recorded line: scripts match lines word by word.
std::string word(const std::string& s)
{
    // An empty id still has to fill its position in the line, so it is written as a pair of
    // quotes.
    if (s.empty())
        return "\"\"";
    if (s.find_first_of(" \t\r\n") == std::string::npos)
        return s;
    // An id with blanks is quoted, and tabs and line breaks become spaces so the record stays on
    // one line: a, tab, b comes out as "a b".
    std::string out = "\"";
    for (char c : s)
        out += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
    return out + "\"";
}

// The placements that can become ready: initialize() fills in these and setVideoReady() refuses
// others, so a show of another id fails.
constexpr const char* kVideoPlacements[] = {VideoAdSdk::kDefaultPlacement, "rewardedVideo"};
} // namespace

/// Something on the full-screen stack: an interstitial or a video.
struct FullScreenAd
{
    virtual ~FullScreenAd() = default;
    virtual std::string line() const = 0;
    // result() uses this to pick out the ad it ends, so finish() is called from there on videos
    // alone.
    virtual bool isVideo() const { return false; }
    /// Taken off the screen by the player: the close callbacks run.
    virtual void closedByPlayer() = 0;
    // The empty defaults let an ad ignore events it has no callback for; click() on such an ad
    // still succeeds.
    virtual void clicked() {}
    virtual void activityDestroyed() {}
    virtual void finish(ShowResult) {}
};

/// A view that may be on screen (a banner or a native ad).
struct ScreenItem
{
    virtual ~ScreenItem() = default;
    /// The `ads shown` line when on screen.
    virtual bool onScreen(std::string& line) const = 0;
};

// Held by shared_ptr from SimulatedAds and from the ads themselves. An ad that outlives reset()
// goes on writing to its old State, whose queue later advance() calls do not visit, so its new
// loads do not complete.
struct SimulatedAds::State
{
    double clock = 0.0; ///< real s since start, as counted by advance()
    // Goes up by one per scheduled callback. It settles the order of callbacks due at the same
    // moment and lets advance() tell older entries from those added while it runs.
    std::uint64_t seq = 0;
    struct Pending
    {
        // A point on the clock's scale, not a remaining delay.
        double due;
        std::uint64_t seq;
        std::function<void()> run;
    };
    std::vector<Pending> pending;
    // This array and latency are indexed by the Network value cast to int, so the enumerators must
    // stay within 0 to 2.
    bool fill[3] = {true, true, true};
    double latency[3] = {kDefaultLatency, kDefaultLatency, kDefaultLatency};
    // Grows until takeCalls() empties it or reset() replaces the State.
    std::vector<std::string> calls;
    /// Native views live until destroyed or disposed, whether or not the game still holds them.
    std::vector<std::shared_ptr<ScreenItem>> views;
    // Weak, because whoever received the ad from the load handler owns it. Expired entries stay in
    // the list and shown() skips them.
    std::vector<std::weak_ptr<ScreenItem>> nativeAds;
    std::vector<std::shared_ptr<FullScreenAd>> fullScreen; ///< bottom first
    double screenWidth = 800.0;                            ///< a 2400 x 1080 phone at density 3, held sideways
    double screenHeight = 360.0;
    // Copied into a native ad at the moment it fills, so a later change affects later fills and
    // not ads already delivered.
    NativeContent native;
    // Kept apart from videoReady: a video can be shown when the SDK has been initialized and its
    // placement is marked ready, in either order.
    bool videoStarted = false;
    // A placement without an entry counts as not ready.
    std::map<std::string, bool> videoReady;
    /// Placements whose readiness a script set: it holds, before or after the network has
    /// fetched, until the script sets it again.
    std::set<std::string> videoReadySet;

    /// What is on screen holds the state it was made by, so a state going away lets go of it first.
    void release()
    {
        // Queued callbacks are dropped without running, so a load in progress reports neither
        // success nor failure.
        pending.clear();
        views.clear();
        nativeAds.clear();
        fullScreen.clear();
    }

    // Builds "network object op" plus the arguments when hasArgs is set: network Admob, object
    // top, op create and args abc give "admob top create abc".
    void record(Network n, const std::string& object, const std::string& op, const std::string& args = {},
                bool hasArgs = false)
    {
        std::string line = std::string(networkName(n)) + " " + object + " " + op;
        if (hasArgs)
            line += " " + args;
        calls.push_back(std::move(line));
    }
    // Turns a delay into a due time: at clock 2.0 a delay of 0.5 is due at 2.5, and a negative
    // delay counts as 0. The callback does not run from here, even with no delay; it waits for
    // advance().
    void schedule(double delay, std::function<void()> fn)
    {
        pending.push_back({clock + std::max(0.0, delay), seq++, std::move(fn)});
    }
    /// A load of `placement`: it fills when the network fills, and never for an empty placement id.
    void scheduleLoad(Network n, const std::string& placement, std::function<void(bool filled)> fn)
    {
        // The outcome is fixed when the load is requested, so a setFill() made while it is under
        // way does not alter it. The callback runs on a failed load too, which lets an ad report
        // the failure.
        const bool filled = fill[static_cast<int>(n)] && !placement.empty();
        schedule(latency[static_cast<int>(n)], [fn = std::move(fn), filled] { fn(filled); });
    }
    // Can release the last reference to the view, so destroy() and dispose() call it as their
    // final step and touch no member afterwards.
    void removeView(const ScreenItem* v)
    {
        views.erase(std::remove_if(views.begin(), views.end(), [v](auto& p) { return p.get() == v; }), views.end());
    }
    // Does nothing when the ad is not on the stack, which is the case when close() has popped it
    // before calling closedByPlayer().
    void removeFullScreen(const FullScreenAd* a)
    {
        fullScreen.erase(std::remove_if(fullScreen.begin(), fullScreen.end(), [a](auto& p) { return p.get() == a; }),
                         fullScreen.end());
    }
    bool onStack(const FullScreenAd* a) const
    {
        return std::any_of(fullScreen.begin(), fullScreen.end(), [a](auto& p) { return p.get() == a; });
    }
};

namespace
{
using State = SimulatedAds::State;
using Network = SimulatedAds::Network;

/// Callbacks of an Audience Network object reach the game only while its registered object lives.
class Registration
{
public:
    // Once this has been called, alive() depends on the object, even if the pointer passed was
    // null.
    void registerWith(GameObject* o)
    {
        m_registered = true;
        m_object = o;
    }
    // An ad that was not registered counts as alive, so its callbacks are delivered without any
    // object to tie them to.
    bool alive() const { return !m_registered || m_object.get() != nullptr; }

private:
    bool m_registered = false;
    Ref<GameObject> m_object;
};

// ------------------------------------------------------------------------------------ AdMob

class SimAdmobBanner final : public AdmobBannerView,
                             public ScreenItem,
                             public std::enable_shared_from_this<SimAdmobBanner>
{
public:
    SimAdmobBanner(std::shared_ptr<State> s, std::string name, std::string id, AdmobSize size, AdmobPosition pos)
        : m_state(std::move(s)), m_name(std::move(name)), m_id(std::move(id)), m_size(size), m_position(pos)
    {
    }
    // Handlers add up rather than replace one another; one added twice runs twice per fill.
    void onAdLoaded(LoadedHandler handler) override { m_handlers.push_back(std::move(handler)); }
    void loadAd(const AdRequest&) override
    {
        // Recorded ahead of the destroyed check, so the log holds what the game asked for even
        // when the call has no effect. The other ad methods follow the same order.
        m_state->record(Network::Admob, m_name, "load");
        if (m_destroyed)
            return;
        // The queue must not keep the banner alive, so the callback holds a weak pointer and
        // checks it on delivery. shared_from_this() needs the banner to be owned by a shared_ptr,
        // as createBannerView() arranges.
        std::weak_ptr<SimAdmobBanner> self = shared_from_this();
        m_state->scheduleLoad(Network::Admob, m_id,
                              [self](bool filled)
                              {
                                  // A failed load is silent and leaves an earlier successful one
                                  // in force. The locked pointer also keeps the banner alive while
                                  // its handlers run, should one of them destroy it.
                                  auto s = self.lock();
                                  if (!s || s->m_destroyed || !filled)
                                      return;
                                  s->m_loaded = true;
                                  // Iterates over a copy because a handler may call onAdLoaded(),
                                  // which could reallocate the vector. A handler added that way is
                                  // first called on the next fill.
                                  auto handlers = s->m_handlers;
                                  for (auto& h : handlers)
                                      if (h)
                                          h(s.get(), AdEventArgs{});
                              });
    }
    void show() override
    {
        m_state->record(Network::Admob, m_name, "show");
        // Merely a flag, so show() and hide() may come before the load finishes and take effect
        // once it does.
        m_visible = true;
    }
    void hide() override
    {
        m_state->record(Network::Admob, m_name, "hide");
        m_visible = false;
    }
    void destroy() override
    {
        m_state->record(Network::Admob, m_name, "dispose");
        m_destroyed = true;
        m_state->removeView(this);
    }
    bool onScreen(std::string& line) const override
    {
        // Visibility is worked out from the flags on each query instead of being stored, so no
        // step has to keep it up to date.
        if (!m_loaded || !m_visible || m_destroyed)
            return false;
        // A loaded banner with id abc at the bottom reads "admob banner abc bottom".
        line = "admob " + std::string(kind()) + " " + word(m_id) + " " + where();
        return true;
    }

private:
    const char* kind() const
    {
        switch (m_size)
        {
        case AdmobSize::Banner:
            return "banner";
        case AdmobSize::MediumRectangle:
            return "medium-rectangle";
        case AdmobSize::SmartBanner:
            return "smart-banner";
        }
        return "banner";
    }
    const char* where() const
    {
        switch (m_position)
        {
        case AdmobPosition::Top:
            return "top";
        case AdmobPosition::Bottom:
            return "bottom";
        case AdmobPosition::TopLeft:
            return "top-left";
        case AdmobPosition::TopRight:
            return "top-right";
        case AdmobPosition::BottomLeft:
            return "bottom-left";
        case AdmobPosition::BottomRight:
            return "bottom-right";
        }
        return "top";
    }

    std::shared_ptr<State> m_state;
    std::string m_name;
    std::string m_id;
    AdmobSize m_size;
    AdmobPosition m_position;
    std::vector<LoadedHandler> m_handlers;
    bool m_visible = true; ///< the SDK shows a new view once loaded unless told otherwise
    bool m_loaded = false;
    bool m_destroyed = false;
};

class SimAdmobInterstitial final : public AdmobInterstitial,
                                   public FullScreenAd,
                                   public std::enable_shared_from_this<SimAdmobInterstitial>
{
public:
    SimAdmobInterstitial(std::shared_ptr<State> s, std::string name, std::string id)
        : m_state(std::move(s)), m_name(std::move(name)), m_id(std::move(id))
    {
    }
    void loadAd(const AdRequest&) override
    {
        m_state->record(Network::Admob, m_name, "load");
        if (m_destroyed)
            return;
        // State takes no reference to an interstitial until it is shown, so if the game lets go of
        // it during the load, the lock fails and the fill is lost.
        std::weak_ptr<SimAdmobInterstitial> self = shared_from_this();
        m_state->scheduleLoad(Network::Admob, m_id,
                              [self](bool filled)
                              {
                                  // Loading again after a show sets m_loaded, but m_shown stays
                                  // set and still blocks a second show; a new object is needed.
                                  if (auto s = self.lock(); s && !s->m_destroyed && filled)
                                      s->m_loaded = true;
                              });
    }
    bool isLoaded() override
    {
        m_state->record(Network::Admob, m_name, "ready?");
        // Turns false as soon as the ad is shown, although m_loaded remains true.
        return m_loaded && !m_shown && !m_destroyed;
    }
    void show() override
    {
        m_state->record(Network::Admob, m_name, "show");
        // A show that comes too early is recorded and dropped, unlike a banner's, which is
        // remembered until the load completes.
        if (!m_loaded || m_shown || m_destroyed)
            return;
        m_shown = true;
        // The stack's reference keeps the ad alive while it is up, even if the game drops its own.
        m_state->fullScreen.push_back(shared_from_this());
    }
    void destroy() override
    {
        m_state->record(Network::Admob, m_name, "dispose");
        m_destroyed = true;
        m_state->removeFullScreen(this);
    }
    std::string line() const override { return "admob interstitial " + word(m_id) + " fullscreen"; }
    // There is no close callback to run on this type, so leaving the stack is all that closing
    // does.
    void closedByPlayer() override { m_state->removeFullScreen(this); }

private:
    std::shared_ptr<State> m_state;
    std::string m_name;
    std::string m_id;
    bool m_loaded = false;
    bool m_shown = false; ///< an AdMob interstitial shows once
    bool m_destroyed = false;
};

class SimNativeAd final : public AdmobNativeAd, public ScreenItem
{
public:
    SimNativeAd(std::string id, SimulatedAds::NativeContent c) : m_id(std::move(id)), m_content(std::move(c)) {}
    std::string getIconTexture() const override { return m_content.icon; }
    std::vector<std::string> getImageTextures() const override { return m_content.images; }
    std::string getAdChoicesLogoTexture() const override { return m_content.adChoices; }
    std::string getHeadlineText() const override { return m_content.headline; }
    std::string getCallToActionText() const override { return m_content.callToAction; }
    std::string getAdvertiserText() const override { return m_content.advertiser; }
    // The five register methods feed one list: which role an object plays has no bearing on
    // whether the ad counts as shown.
    bool registerIconImageGameObject(GameObject* o) override { return add(o); }
    bool registerAdChoicesLogoGameObject(GameObject* o) override { return add(o); }
    bool registerHeadlineTextGameObject(GameObject* o) override { return add(o); }
    bool registerCallToActionGameObject(GameObject* o) override { return add(o); }
    bool registerAdvertiserTextGameObject(GameObject* o) override { return add(o); }
    /// On screen while one of the objects that carry it shows.
    bool onScreen(std::string& line) const override
    {
        // One active object is enough, and an ad with nothing registered is not on screen. The
        // reference is checked each time because a registered object may have gone since.
        for (const auto& r : m_objects)
            if (GameObject* o = r.get(); o && o->activeInHierarchy())
            {
                line = "admob native " + word(m_id) + " panel";
                return true;
            }
        return false;
    }

private:
    // False means the object was null and nothing was added. Registering the same object again is
    // harmless, as onScreen() stops at the first active one.
    bool add(GameObject* o)
    {
        if (!o)
            return false;
        m_objects.emplace_back(o);
        return true;
    }
    std::string m_id;
    SimulatedAds::NativeContent m_content;
    std::vector<Ref<GameObject>> m_objects;
};

class SimNativeLoader final : public AdmobNativeLoader, public std::enable_shared_from_this<SimNativeLoader>
{
public:
    SimNativeLoader(std::shared_ptr<State> s, std::string name, std::string id)
        : m_state(std::move(s)), m_name(std::move(name)), m_id(std::move(id))
    {
    }
    void onUnifiedNativeAdLoaded(LoadedHandler handler) override { m_handlers.push_back(std::move(handler)); }
    void loadAd(const AdRequest&) override
    {
        m_state->record(Network::Admob, m_name, "load");
        std::weak_ptr<SimNativeLoader> self = shared_from_this();
        // The callback sits in State's own queue, so capturing a shared_ptr here would make State
        // hold itself alive.
        std::weak_ptr<State> state = m_state;
        m_state->scheduleLoad(Network::Admob, m_id,
                              [self, state](bool filled)
                              {
                                  auto s = self.lock();
                                  auto st = state.lock();
                                  if (!s || !st || !filled)
                                      return;
                                  // Each fill makes a separate ad. State keeps it weakly, so it
                                  // lives on after the handlers below only if one of them stores
                                  // the pointer from the arguments.
                                  auto ad = std::make_shared<SimNativeAd>(s->m_id, st->native);
                                  st->nativeAds.push_back(ad);
                                  UnifiedNativeAdEventArgs args{ad};
                                  // Copied so that a handler can register another without
                                  // disturbing this loop.
                                  auto handlers = s->m_handlers;
                                  for (auto& h : handlers)
                                      if (h)
                                          h(s.get(), args);
                              });
    }

private:
    std::shared_ptr<State> m_state;
    std::string m_name;
    std::string m_id;
    std::vector<LoadedHandler> m_handlers;
};

class SimAdmobSdk final : public AdmobSdk
{
public:
    // Takes a function and not a State, so each call reaches the State in force at that time and
    // the SDK object need not be rebuilt after reset().
    explicit SimAdmobSdk(std::function<std::shared_ptr<State>()> state) : m_state(std::move(state)) {}
    void initialize(std::function<void()> onComplete) override
    {
        auto st = m_state();
        st->record(Network::Admob, "sdk", "initialize");
        // Zero delay still means a later advance(), so onComplete does not run inside
        // initialize(). Called from a callback, it waits for the advance() after the current one.
        st->schedule(0.0,
                     [onComplete = std::move(onComplete)]
                     {
                         if (onComplete)
                             onComplete();
                     });
    }
    std::shared_ptr<AdmobBannerView> createBannerView(const std::string& name, const std::string& adUnitId,
                                                      AdmobSize size, AdmobPosition position) override
    {
        auto st = m_state();
        st->record(Network::Admob, name, "create", word(adUnitId), true);
        auto v = std::make_shared<SimAdmobBanner>(st, name, adUnitId, size, position);
        st->views.push_back(v);
        return v;
    }
    std::shared_ptr<AdmobInterstitial> createInterstitial(const std::string& name, const std::string& adUnitId) override
    {
        auto st = m_state();
        st->record(Network::Admob, name, "create", word(adUnitId), true);
        // Not stored in State, unlike a banner: the caller has to hold the result at least until
        // it is shown.
        return std::make_shared<SimAdmobInterstitial>(st, name, adUnitId);
    }
    std::shared_ptr<AdmobNativeLoader> createNativeLoader(const std::string& name, const std::string& adUnitId,
                                                          NativeAdType) override
    {
        auto st = m_state();
        st->record(Network::Admob, name, "create", word(adUnitId), true);
        return std::make_shared<SimNativeLoader>(st, name, adUnitId);
    }

private:
    std::function<std::shared_ptr<State>()> m_state;
};

// ------------------------------------------------------------------------------ Audience Network

class SimFanView final : public FanAdView, public ScreenItem, public std::enable_shared_from_this<SimFanView>
{
public:
    SimFanView(std::shared_ptr<State> s, std::string name, std::string id, FanAdSize size)
        : m_state(std::move(s)), m_name(std::move(name)), m_id(std::move(id)), m_size(size)
    {
    }
    void registerWithObject(GameObject* o) override { m_registration.registerWith(o); }
    void setAdViewDidLoad(std::function<void()> callback) override { m_didLoad = std::move(callback); }
    void loadAd() override
    {
        m_state->record(Network::Fan, m_name, "load");
        if (m_disposed)
            return;
        std::weak_ptr<SimFanView> self = shared_from_this();
        m_state->scheduleLoad(Network::Fan, m_id,
                              [self](bool filled)
                              {
                                  auto s = self.lock();
                                  if (!s || s->m_disposed || !filled)
                                      return;
                                  // The ad counts as loaded even if its registered object has
                                  // gone; only the callback is withheld.
                                  s->m_loaded = true;
                                  if (s->m_registration.alive() && s->m_didLoad)
                                  {
                                      // The callback may call setAdViewDidLoad() and so replace
                                      // the function being run; the copy keeps the running one
                                      // intact.
                                      auto cb = s->m_didLoad;
                                      cb();
                                  }
                              });
    }
    bool show(double x, double y, double width, double height) override
    {
        m_state->record(Network::Fan, m_name, "show");
        // Returns false and forgets the request when the view is not loaded, so the caller must
        // show it again after the load. A repeated show of a loaded view replaces its rectangle.
        if (!m_loaded || m_disposed)
            return false;
        m_onScreen = true;
        m_rect[0] = x;
        m_rect[1] = y;
        m_rect[2] = width;
        m_rect[3] = height;
        return true;
    }
    void dispose() override
    {
        m_state->record(Network::Fan, m_name, "dispose");
        m_disposed = true;
        m_state->removeView(this);
    }
    bool onScreen(std::string& line) const override
    {
        // Needs no loaded check, because show() sets m_onScreen on a loaded view alone.
        if (!m_onScreen || m_disposed)
            return false;
        line = std::string("fan ") + (m_size == FanAdSize::Banner50 ? "banner" : "medium-rectangle") + " " + word(m_id);
        // The numbers follow the id in the order x, y, width, height.
        for (double v : m_rect)
            line += " " + formatFloat(v);
        return true;
    }

private:
    std::shared_ptr<State> m_state;
    std::string m_name;
    std::string m_id;
    FanAdSize m_size;
    Registration m_registration;
    std::function<void()> m_didLoad;
    bool m_loaded = false;
    bool m_onScreen = false;
    bool m_disposed = false;
    double m_rect[4] = {0, 0, 0, 0};
};

class SimFanInterstitial final : public FanInterstitial,
                                 public FullScreenAd,
                                 public std::enable_shared_from_this<SimFanInterstitial>
{
public:
    SimFanInterstitial(std::shared_ptr<State> s, std::string name, std::string id)
        : m_state(std::move(s)), m_name(std::move(name)), m_id(std::move(id))
    {
    }
    void registerWithObject(GameObject* o) override { m_registration.registerWith(o); }
    void setInterstitialAdDidLoad(std::function<void()> cb) override { m_didLoad = std::move(cb); }
    void setInterstitialAdDidFailWithError(std::function<void(const std::string&)> cb) override
    {
        m_didFail = std::move(cb);
    }
    void setInterstitialAdWillLogImpression(std::function<void()> cb) override { m_impression = std::move(cb); }
    void setInterstitialAdDidClick(std::function<void()> cb) override { m_didClick = std::move(cb); }
    void setInterstitialAdDidClose(std::function<void()> cb) override { m_didClose = std::move(cb); }
    void setInterstitialAdActivityDestroyed(std::function<void()> cb) override { m_activityDestroyed = std::move(cb); }
    void loadAd() override
    {
        m_state->record(Network::Fan, m_name, "load");
        if (m_disposed)
            return;
        std::weak_ptr<SimFanInterstitial> self = shared_from_this();
        m_state->scheduleLoad(Network::Fan, m_id,
                              [self](bool filled)
                              {
                                  auto s = self.lock();
                                  // A failed load is not turned away here, as it is for the ad
                                  // view, because this type has a callback for it.
                                  if (!s || s->m_disposed)
                                      return;
                                  if (filled)
                                  {
                                      s->m_loaded = true;
                                      s->fire(s->m_didLoad);
                                  }
                                  else if (s->m_registration.alive() && s->m_didFail)
                                  {
                                      auto cb = s->m_didFail;
                                      // An empty id and a network set not to fill both arrive as
                                      // filled == false; looking at the id again tells which
                                      // message applies.
                                      cb(s->m_id.empty() ? "Invalid placement id" : "No fill");
                                  }
                              });
    }
    bool show() override
    {
        m_state->record(Network::Fan, m_name, "show");
        if (!m_loaded || m_disposed)
            return false;
        // A second show while it is up keeps the one activity on screen.
        if (!m_state->onStack(this))
        {
            // Already up by the time show() returns, while the impression callback waits for a
            // later advance(). Closing the ad in between does not cancel the impression; disposing
            // of it does.
            m_state->fullScreen.push_back(shared_from_this());
            std::weak_ptr<SimFanInterstitial> self = shared_from_this();
            m_state->schedule(0.0,
                              [self]
                              {
                                  if (auto s = self.lock(); s && !s->m_disposed)
                                      s->fire(s->m_impression);
                              });
        }
        return true;
    }
    void dispose() override
    {
        m_state->record(Network::Fan, m_name, "dispose");
        // Set before the ad leaves the stack, and checked in fire(), so disposing of an ad on
        // screen takes it down without a close callback.
        m_disposed = true;
        m_state->removeFullScreen(this);
    }
    std::string line() const override { return "fan interstitial " + word(m_id) + " fullscreen"; }
    void closedByPlayer() override
    {
        // A handler may drop the last outside reference to this ad; this one keeps the members
        // valid for the second fire() below.
        auto keep = shared_from_this();
        m_state->removeFullScreen(this);
        // Cleared before the callbacks run, so a handler that calls show() gets false and one that
        // calls loadAd() starts a fresh load.
        m_loaded = false; // an interstitial shows once
        fire(m_didClose);
        // Closing ends the activity too; a handler that disposed the ad hears nothing more.
        fire(m_activityDestroyed);
    }
    void clicked() override { fire(m_didClick); }
    void activityDestroyed() override
    {
        // Same protection as in closedByPlayer(), but the close callback is left out: the activity
        // went away without the player closing the ad.
        auto keep = shared_from_this();
        m_state->removeFullScreen(this);
        m_loaded = false;
        fire(m_activityDestroyed);
    }

private:
    // Conditions are tested at each call and not once per event, so what one handler does, such as
    // disposing of the ad or destroying its object, is seen by the next.
    void fire(const std::function<void()>& cb)
    {
        if (m_disposed || !m_registration.alive() || !cb)
            return;
        auto copy = cb; // the callback may replace the callbacks of this object
        copy();
    }

    std::shared_ptr<State> m_state;
    std::string m_name;
    std::string m_id;
    Registration m_registration;
    std::function<void()> m_didLoad;
    std::function<void(const std::string&)> m_didFail;
    std::function<void()> m_impression;
    std::function<void()> m_didClick;
    std::function<void()> m_didClose;
    std::function<void()> m_activityDestroyed;
    bool m_loaded = false;
    bool m_disposed = false;
};

class SimFanSdk final : public AudienceNetworkSdk
{
public:
    explicit SimFanSdk(std::function<std::shared_ptr<State>()> state) : m_state(std::move(state)) {}
    void initialize() override { m_state()->record(Network::Fan, "sdk", "initialize"); }
    // Read from State on each call, so a setScreen() made after initialization is picked up.
    double deviceWidth() override { return m_state()->screenWidth; }
    double deviceHeight() override { return m_state()->screenHeight; }
    std::shared_ptr<FanAdView> createAdView(const std::string& name, const std::string& placementId,
                                            FanAdSize size) override
    {
        auto st = m_state();
        st->record(Network::Fan, name, "create", word(placementId), true);
        auto v = std::make_shared<SimFanView>(st, name, placementId, size);
        st->views.push_back(v);
        return v;
    }
    std::shared_ptr<FanInterstitial> createInterstitial(const std::string& name,
                                                        const std::string& placementId) override
    {
        auto st = m_state();
        st->record(Network::Fan, name, "create", word(placementId), true);
        return std::make_shared<SimFanInterstitial>(st, name, placementId);
    }

private:
    std::function<std::shared_ptr<State>()> m_state;
};

// ------------------------------------------------------------------------------ video network

class SimVideoShow final : public FullScreenAd
{
public:
    // Holds no State and does not take itself off the stack: close() and result() remove it before
    // it reports.
    SimVideoShow(std::string placement, std::function<void(ShowResult)> cb)
        : m_placement(std::move(placement)), m_callback(std::move(cb))
    {
    }
    std::string line() const override { return "vexlo video " + word(m_placement) + " fullscreen"; }
    bool isVideo() const override { return true; }
    // Leaving a video early counts as skipped; any other outcome has to come through result().
    void closedByPlayer() override { finish(ShowResult::Skipped); }
    void finish(ShowResult r) override
    {
        if (m_callback)
        {
            // Moved out before the call so that a show reports once at most, even if the callback
            // leads back here. The explicit null is needed because a moved-from std::function has
            // no guaranteed content.
            auto cb = std::move(m_callback);
            m_callback = nullptr;
            cb(r);
        }
    }

private:
    std::string m_placement;
    std::function<void(ShowResult)> m_callback;
};

class SimVideoSdk final : public VideoAdSdk
{
public:
    explicit SimVideoSdk(std::function<std::shared_ptr<State>()> state) : m_state(std::move(state)) {}
    void initialize(const std::string& gameId, bool testMode) override
    {
        auto st = m_state();
        st->record(Network::Vexlo, "sdk", "initialize", word(gameId) + (testMode ? " true" : " false"), true);
        // Set ahead of the fill check, so a script can make a video ready with setVideoReady()
        // even when the network does not fill.
        st->videoStarted = true;
        // Without a game id the network has nothing to fetch for.
        if (!st->fill[static_cast<int>(Network::Vexlo)] || gameId.empty())
            return;
        // Both placements have a video ready once the network has fetched them, unless a script
        // set their readiness, at any time.
        std::weak_ptr<State> weak = st;
        // Fill and latency are read now, so changing them after initialize() has no effect on this
        // fetch. The weak pointer keeps State's queue from owning State.
        st->schedule(st->latency[static_cast<int>(Network::Vexlo)],
                     [weak]
                     {
                         auto s = weak.lock();
                         if (!s)
                             return;
                         // A placement in videoReadySet is skipped whatever its value: one set to
                         // not ready stays so after the fetch.
                         for (const char* p : kVideoPlacements)
                             if (!s->videoReadySet.count(p))
                                 s->videoReady[p] = true;
                     });
    }
    // Goes through the other overload, so the log line names the default placement.
    bool isReady() override { return isReady(kDefaultPlacement); }
    bool isReady(const std::string& placementId) override
    {
        auto st = m_state();
        st->record(Network::Vexlo, word(placementId), "ready?");
        return ready(*st, placementId);
    }
    void show() override
    {
        auto st = m_state();
        st->record(Network::Vexlo, kDefaultPlacement, "show");
        // This form takes no callback, so neither a refused show nor the end of the video is
        // reported to the game.
        if (ready(*st, kDefaultPlacement))
            st->fullScreen.push_back(std::make_shared<SimVideoShow>(kDefaultPlacement, nullptr));
    }
    void show(const std::string& placementId, const ShowOptions& options) override
    {
        auto st = m_state();
        st->record(Network::Vexlo, word(placementId), "show");
        if (ready(*st, placementId))
        {
            // Showing does not use up readiness: the same placement stays ready for another show
            // until a script says otherwise.
            st->fullScreen.push_back(std::make_shared<SimVideoShow>(placementId, options.resultCallback));
            return;
        }
        // Failure is delivered by a later advance() so that the callback does not run inside
        // show(). Without a callback nothing is queued.
        if (auto cb = options.resultCallback)
            st->schedule(0.0, [cb] { cb(ShowResult::Failed); });
    }

private:
    // Looks up with find() because a query must not add an entry for an unknown placement.
    static bool ready(const State& st, const std::string& p)
    {
        auto it = st.videoReady.find(p);
        return st.videoStarted && it != st.videoReady.end() && it->second;
    }
    std::function<std::shared_ptr<State>()> m_state;
};

// Null until the SimulatedAds constructor fills them in. They are kept across reset(), so pointers
// the game has stored remain usable.
std::shared_ptr<SimAdmobSdk> g_admob;
std::shared_ptr<SimFanSdk> g_fan;
std::shared_ptr<SimVideoSdk> g_video;
} // namespace

// Built on the first call, which also creates the SDK objects.
SimulatedAds& SimulatedAds::get()
{
    static SimulatedAds s;
    return s;
}

SimulatedAds::SimulatedAds() : m_state(std::make_shared<State>())
{
    // Captures this and reads m_state when called. Capturing the pointer itself would tie the SDKs
    // to the first State and defeat reset().
    auto current = [this] { return m_state; };
    g_admob = std::make_shared<SimAdmobSdk>(current);
    g_fan = std::make_shared<SimFanSdk>(current);
    g_video = std::make_shared<SimVideoSdk>(current);
}

// Registers the same three objects that the accessors below return.
void SimulatedAds::install()
{
    AdNetworks::install(g_admob, g_fan, g_video);
}

std::shared_ptr<AdmobSdk> SimulatedAds::admob()
{
    return g_admob;
}
std::shared_ptr<AudienceNetworkSdk> SimulatedAds::audienceNetwork()
{
    return g_fan;
}
std::shared_ptr<VideoAdSdk> SimulatedAds::video()
{
    return g_video;
}

void SimulatedAds::advance(double realSeconds)
{
    auto st = m_state; // a callback may reset the simulation
    // NaN, infinite, zero and negative times leave the clock alone, but callbacks already due
    // still run, so advance(0) delivers those scheduled with no delay.
    if (std::isfinite(realSeconds) && realSeconds > 0.0)
        st->clock += realSeconds;
    // Only what was due before this call runs now; callbacks that schedule more wait for a later one.
    const std::uint64_t limit = st->seq;
    // Searches afresh for each callback, since the one just run may have added entries or cleared
    // the queue. With one entry due at 0.5 and a later-added one due at 0.2, advance(1.0) from
    // clock 0 runs the 0.2 one first.
    for (;;)
    {
        auto best = st->pending.end();
        // The small margin absorbs rounding in the summed clock: ten steps of 0.1 add up to
        // slightly less than 1.0, yet must reach a callback due at 1.0.
        for (auto it = st->pending.begin(); it != st->pending.end(); ++it)
            if (it->seq < limit && it->due <= st->clock + 1e-9 &&
                (best == st->pending.end() || it->due < best->due || (it->due == best->due && it->seq < best->seq)))
                best = it;
        if (best == st->pending.end())
            return;
        // Taken out and erased before it runs, because the callback may grow the vector and
        // invalidate the iterator. If it calls reset(), the queue is emptied and the next search
        // ends the loop.
        auto run = std::move(best->run);
        st->pending.erase(best);
        if (run)
            run();
    }
}

void SimulatedAds::setFill(Network n, bool fill)
{
    // Applies to loads requested from now on; those already queued keep their outcome.
    m_state->fill[static_cast<int>(n)] = fill;
}

void SimulatedAds::setLatency(Network n, double seconds)
{
    // A negative latency becomes 0, while NaN or infinity falls back to the default. Loads already
    // queued keep their due time.
    m_state->latency[static_cast<int>(n)] = std::isfinite(seconds) ? std::max(0.0, seconds) : kDefaultLatency;
}

bool SimulatedAds::setVideoReady(const std::string& placement, bool ready)
{
    // Compares contents, not pointers, and returns false without changing anything when the id is
    // not in the list.
    if (std::find_if(std::begin(kVideoPlacements), std::end(kVideoPlacements),
                     [&](const char* p) { return placement == p; }) == std::end(kVideoPlacements))
        return false;
    m_state->videoReady[placement] = ready;
    // Noted even when ready is false, which is what stops a later fetch from turning the placement
    // ready.
    m_state->videoReadySet.insert(placement);
    return true;
}

// Changes what the Audience Network SDK reports as device size; views already placed keep their
// rectangles.
void SimulatedAds::setScreen(double width, double height)
{
    m_state->screenWidth = width;
    m_state->screenHeight = height;
}

void SimulatedAds::setNativeContent(NativeContent c)
{
    m_state->native = std::move(c);
}

std::vector<std::string> SimulatedAds::shown() const
{
    std::vector<std::string> lines;
    std::string line;
    // The line is reused between items, since onScreen() writes it when it returns true.
    for (const auto& v : m_state->views)
        if (v->onScreen(line))
            lines.push_back(line);
    for (const auto& w : m_state->nativeAds)
        if (auto n = w.lock(); n && n->onScreen(line))
            lines.push_back(line);
    // Ads covered by another full-screen ad are listed as well, not just the top one.
    for (const auto& f : m_state->fullScreen)
        lines.push_back(f->line());
    // Sorting makes the result independent of creation order, so it does not tell which
    // full-screen ad is on top.
    std::sort(lines.begin(), lines.end());
    return lines;
}

bool SimulatedAds::close(std::string& err)
{
    if (m_state->fullScreen.empty())
    {
        err = "no full-screen ad on screen to close";
        return false;
    }
    // Holds the ad while its callbacks run. It is popped first so that a callback showing another
    // ad puts it on a stack the closed one has already left.
    auto top = m_state->fullScreen.back();
    m_state->fullScreen.pop_back();
    top->closedByPlayer();
    return true;
}

bool SimulatedAds::click(std::string& err)
{
    if (m_state->fullScreen.empty())
    {
        err = "no full-screen ad on screen to tap";
        return false;
    }
    // A tap leaves the ad up. The copied pointer keeps it alive if its click handler disposes of
    // it.
    auto top = m_state->fullScreen.back();
    top->clicked();
    return true;
}

bool SimulatedAds::destroyActivity(std::string& err)
{
    if (m_state->fullScreen.empty())
    {
        err = "no full-screen ad on screen";
        return false;
    }
    // Works like close() but sends activityDestroyed(), so an ad can tell the two apart; a video
    // gets no result from it.
    auto top = m_state->fullScreen.back();
    m_state->fullScreen.pop_back();
    top->activityDestroyed();
    return true;
}

bool SimulatedAds::result(ShowResult r, std::string& err)
{
    auto& stack = m_state->fullScreen;
    // Searches from the top down and ends the uppermost video, even when another kind of ad covers
    // it.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if ((*it)->isVideo())
        {
            auto video = *it;
            // erase() needs a forward iterator, and base() of a reverse one points one past its
            // element, hence the step. With a video below an interstitial, next(it) is rend(),
            // whose base() is begin(), the video. The copy above is needed because this
            // invalidates it.
            stack.erase(std::next(it).base());
            video->finish(r);
            return true;
        }
    err = "no video on screen to end";
    return false;
}

const std::vector<std::string>& SimulatedAds::calls() const
{
    // The reference belongs to the current State, so it must not be kept across reset().
    return m_state->calls;
}

std::vector<std::string> SimulatedAds::takeCalls()
{
    std::vector<std::string> out;
    // Hands the lines over and leaves the log empty, so successive calls return separate stretches
    // of it.
    out.swap(m_state->calls);
    return out;
}

void SimulatedAds::reset()
{
    // Comes first because views hold their State and State holds the views: replacing the pointer
    // alone would leave both alive. The new State starts at clock 0 with default fill and latency,
    // and with video not initialized.
    m_state->release();
    m_state = std::make_shared<State>();
}

// Breaks the same cycle between State and its views at shutdown.
SimulatedAds::~SimulatedAds()
{
    if (m_state)
        m_state->release();
}

// Needs an exact, lower-case match; on failure out keeps its earlier value.
bool SimulatedAds::networkFromName(const std::string& name, Network& out)
{
    for (Network n : {Network::Admob, Network::Fan, Network::Vexlo})
        if (name == networkName(n))
        {
            out = n;
            return true;
        }
    return false;
}
} // namespace zorvel
