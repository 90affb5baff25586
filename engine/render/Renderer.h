#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/Lighting.h"

namespace zorvel
{
class AdOverlay;
class Button;

/// What the window tells the renderer about the frame to draw beyond the world itself.
struct FrameView
{
    int width = 1280;                ///< drawable px
    int height = 720;                ///< drawable px
    float pixelRatio = 1.0f;         ///< drawable px per window px (2 on a high-density screen)
    CanvasView canvas;               ///< the canvas in window px
    std::vector<const Button*> held; ///< buttons a finger or the mouse is holding down now
    const AdOverlay* ads = nullptr;
};

/// Draws the world: every active mesh, the characters as figures, the effects as particles, then
/// the user interface canvas and the ads on top. Needs the window's OpenGL context to be current
/// while it is made, used and destroyed. Shaders keep to what OpenGL ES 3.0 also has, so the same
/// drawing runs on phones.
class Renderer
{
public:
    /// Null with `err` when the context lacks what the shaders need. `fontFile` is the TrueType
    /// font of every text (missing: texts are not drawn, and the log says so once).
    static std::unique_ptr<Renderer> create(const std::filesystem::path& fontFile, std::string& err);
    ~Renderer();

    /// Draws the current state of the world into the bound framebuffer; drawing changes nothing
    /// in the world, so drawing twice draws the same picture.
    void drawFrame(const FrameView& view);

    /// Draws the frame into a picture of the view's size instead of the window, rgba, top row
    /// first. A picture of its own has the depth buffer the drawing needs whatever the window's
    /// framebuffer has (an off-screen window may have none). False with `err` when the driver
    /// cannot make one.
    bool capture(const FrameView& view, std::vector<std::uint8_t>& rgba, std::string& err);

    /// Adds drawing to the sun's shadow pass (figures the renderer does not draw itself); called
    /// every frame that has a camera, after the renderer's own casters.
    void addShadowCaster(ShadowCaster caster);

    /// Measures of the last frame, for the frame-time tools.
    struct Stats
    {
        int drawCalls = 0;
        int meshes = 0;
        int figures = 0;
        int skinned = 0; ///< characters drawn as skinned meshes
        int particles = 0;
        int uiElements = 0;
        int cachedTexts = 0;
    };
    const Stats& stats() const;

    struct Impl;

private:
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m;
};

/// Writes rgba pixels (top row first) as a PNG; false with `err` when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba, std::string& err);
} // namespace zorvel
