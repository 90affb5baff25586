/*
 * Turns the ad networks' text lines into boxes on the canvas and decides what a tap on them does.
 * Each `update` rebuilds the list through `layoutAd`, and `fullScreen` and `tap` answer from that
 * list until the next update; a tap asks SimulatedAds to click or close but leaves the list as it
 * is. What carries over between updates is the video's line, its time left and whether its end was
 * reported.
 */
#include "engine/render/AdOverlay.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/services/SimulatedAds.h"

namespace zorvel
{
namespace
{
// The whole word has to be a number: "12px" stops strtod at the "p" and fails. An empty string
// leaves `end` on its terminator and would look fully read, hence the last check.
bool number(const std::string& s, double& out)
{
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && !s.empty();
}
} // namespace

// The line splits at whitespace into network, kind, placement, then a place name or four numbers
// (x, y, width, height). On false `out` may be half filled, so use it only after true.
bool layoutAd(const std::string& line, double screenW, double screenH, AdOnScreen& out)
{
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string word; in >> word;)
        w.push_back(word);
    if (w.size() < 4)
        return false;
    out = AdOnScreen{};
    out.network = w[0];
    out.kind = w[1];
    out.placement = w[2];
    const float kW = UiElement::canvas().width;
    const float kH = UiElement::canvas().height;
    // The negated form also catches NaN, along with the zero and negative sizes that would spoil
    // the divisions below.
    if (!(screenW > 0.0) || !(screenH > 0.0))
    {
        screenW = 800.0;
        screenH = 360.0;
    }
    // The networks place views in their own screen units; the canvas covers the same screen (the
    // window tells the networks its size in their units, so both scales agree).
    const float kx = kW / static_cast<float>(screenW);
    const float ky = kH / static_cast<float>(screenH);
    const std::string& where = w[3];
    if (where == "fullscreen" || where == "panel")
    {
        // A "panel" covers the canvas too but is not flagged, so it sorts among the banners and
        // `tap` gives it no close button.
        out.fullScreen = where == "fullscreen";
        out.rect = {0.0f, 0.0f, kW, kH};
        return true;
    }
    if (w.size() == 7)
    {
        double x = 0, y = 0, width = 0, height = 0;
        if (!number(w[3], x) || !number(w[4], y) || !number(w[5], width) || !number(w[6], height))
            return false;
        out.rect = {static_cast<float>(x) * kx, static_cast<float>(y) * ky, static_cast<float>(width) * kx,
                    static_cast<float>(height) * ky};
        return true;
    }
    // AdMob's own sizes, in its units.
    float dw = 320.0f, dh = 50.0f;
    if (out.kind == "medium-rectangle")
    {
        dw = 300.0f;
        dh = 250.0f;
    }
    else if (out.kind == "smart-banner")
    {
        dw = static_cast<float>(screenW);
        dh = screenH <= 400.0 ? 32.0f : screenH <= 720.0 ? 50.0f : 90.0f;
    }
    // With an 800 x 360 screen on a 1600 x 720 canvas both scales are 2: a 320 x 50 banner becomes
    // 640 x 100, at x = 480 when centred and y = 620 at the bottom.
    const float bw = dw * kx, bh = dh * ky;
    float x = 0.5f * (kW - bw), y = 0.0f;
    if (where == "top")
        y = 0.0f;
    else if (where == "bottom")
        y = kH - bh;
    else if (where == "top-left")
        x = 0.0f;
    else if (where == "top-right")
        x = kW - bw;
    else if (where == "bottom-left")
    {
        x = 0.0f;
        y = kH - bh;
    }
    else if (where == "bottom-right")
    {
        x = kW - bw;
        y = kH - bh;
    }
    else
        return false;
    out.rect = {x, y, bw, bh};
    return true;
}

void AdOverlay::update(const std::vector<std::string>& shownLines, double screenW, double screenH, float dt,
                       bool reportResults)
{
    m_ads.clear();
    std::string video;
    for (const std::string& line : shownLines)
    {
        AdOnScreen ad;
        if (!layoutAd(line, screenW, screenH, ad))
            continue;
        // The native ad is the game's own panel: its pictures and texts are the game's objects.
        if (ad.kind == "native")
            continue;
        if (ad.kind == "video")
            video = line;
        m_ads.push_back(ad);
    }
    // Full-screen ads go last, so they draw over the banners.
    std::stable_partition(m_ads.begin(), m_ads.end(), [](const AdOnScreen& a) { return !a.fullScreen; });

    if (video.empty())
    {
        // Forgetting the line lets the same video start a fresh countdown when it is shown again
        // later.
        m_video.clear();
        return;
    }
    // The whole line identifies the video: an unchanged line keeps its countdown, a different one
    // restarts it.
    if (video != m_video)
    {
        m_video = video;
        m_videoRemaining = kVideoSeconds;
        m_videoReported = false;
    }
    m_videoRemaining = std::max(0.0f, m_videoRemaining - std::max(dt, 0.0f));
    if (m_videoRemaining <= 0.0f && reportResults && !m_videoReported)
    {
        // Set before the call, so a report that fails is logged once and not repeated on every
        // update.
        m_videoReported = true;
        std::string err;
        if (!SimulatedAds::get().result(ShowResult::Finished, err))
            log("ads: the video could not report its end: " + err);
    }
}

const AdOnScreen* AdOverlay::fullScreen() const
{
    // Searched from the back because later ads draw on top. The pointer points into `m_ads` and
    // lasts until the next `update`.
    for (auto it = m_ads.rbegin(); it != m_ads.rend(); ++it)
        if (it->fullScreen)
            return &*it;
    return nullptr;
}

UiRect AdOverlay::closeButton()
{
    return {UiElement::canvas().width - 96.0f, 16.0f, 80.0f, 80.0f};
}

AdOverlay::Tap AdOverlay::tap(float x, float y)
{
    std::string err;
    // A full-screen ad takes every tap, so the banners under it are not tested.
    if (fullScreen())
    {
        if (closeButton().contains(x, y))
        {
            if (!SimulatedAds::get().close(err))
                log("ads: close: " + err);
            return Tap::Closed;
        }
        if (!SimulatedAds::get().click(err))
            log("ads: click: " + err);
        return Tap::Consumed;
    }
    for (const AdOnScreen& a : m_ads)
        if (a.rect.contains(x, y))
            return Tap::Consumed;
    return Tap::Missed;
}
} // namespace zorvel
