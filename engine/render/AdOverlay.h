#pragma once
#include <string>
#include <vector>

#include "engine/ui/Ui.h"

namespace zorvel
{
/// One ad on screen as the window shows it, in canvas px.
struct AdOnScreen
{
    std::string network;   ///< admob, fan or vexlo
    std::string kind;      ///< banner, smart-banner, medium-rectangle, interstitial, video, native
    std::string placement; ///< the placement id
    UiRect rect;           ///< where it is drawn (the whole canvas for full-screen ads)
    bool fullScreen = false;
};

/// What the networks have on screen, laid out on the canvas, and the player's taps on it. The
/// networks say where their views are (an anchor, or a rectangle in their screen units); this
/// turns that into boxes over the game's own controls, and runs the close button and the video
/// countdown of full-screen ads.
class AdOverlay
{
public:
    /// s a video plays before it reports that it finished.
    static constexpr float kVideoSeconds = 5.0f;

    /// Reads the networks' `ads shown` lines. `screenW`/`screenH` are the screen in the Audience
    /// Network's units (its rectangles are in them). `dt` real seconds since the last call run a
    /// video's countdown; with `reportResults` a video that has played to the end is reported as
    /// finished (scripts leave that to their own `ads result`).
    void update(const std::vector<std::string>& shownLines, double screenW, double screenH, float dt,
                bool reportResults);

    const std::vector<AdOnScreen>& ads() const { return m_ads; }
    /// The full-screen ad on top, or null.
    const AdOnScreen* fullScreen() const;
    /// The close button of the full-screen ad on top.
    static UiRect closeButton();
    /// s left of the video on screen (0 once it has played through).
    float videoRemaining() const { return m_videoRemaining; }

    enum class Tap
    {
        Missed,   ///< no ad there: the game gets the tap
        Consumed, ///< an ad took the tap (a banner, the body of a full-screen ad)
        Closed,   ///< the close button: the network's close callbacks ran
    };
    /// A finger or the mouse went down at a canvas point.
    Tap tap(float x, float y);

private:
    std::vector<AdOnScreen> m_ads;
    std::string m_video; ///< the video line being counted down
    float m_videoRemaining = 0.0f;
    bool m_videoReported = false;
};

/// Lays out one `ads shown` line on the canvas (UiElement::canvas()); false for a line it cannot read.
bool layoutAd(const std::string& line, double screenW, double screenH, AdOnScreen& out);
} // namespace zorvel
