#pragma once
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace zorvel
{
class ScriptHost;

struct WindowOptions
{
    int width = 1280;        ///< window px at start
    int height = 720;        ///< window px at start
    bool fullscreen = false; ///< the whole desktop, at its own resolution
    /// window px along each edge that the interface keeps clear of (a phone's notch, its corners)
    int safeLeft = 0;
    int safeTop = 0;
    int safeRight = 0;
    int safeBottom = 0;
    bool vsync = true; ///< wait for the display between frames
    /// Frames a second the game is paced to when vsync does not pace it (a virtual display has none),
    /// or at most when set; 0: the display's own rate, 60 when it does not say.
    int fps = 0;
    bool hidden = false;            ///< an off-screen window: drawing and screenshots without a display
    std::filesystem::path fontFile; ///< the font every text is drawn in
};

/// The game's window: an OpenGL context, the renderer, and the player's hands. The mouse acts as
/// one finger on the on-screen controls, touch screens give several fingers, and the keyboard and
/// mouse feed the input the game reads. Escape (the phone's back key) presses the screen's pause
/// or back button; losing focus during play presses pause.
class Window
{
public:
    /// Null with `why` when there is no display to open a window on, or no usable OpenGL.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& why);
    ~Window();

    /// Handles the events that arrived since the last call. False once the player closed the window.
    bool pumpEvents();
    /// Draws the world as it is now and shows it.
    void present();
    /// Draws the world as it is now and writes the picture as a PNG.
    bool screenshot(const std::string& path, std::string& err);

    /// Scripts run in the window through the host this returns: every frame the driver runs is
    /// drawn and shown, `screenshot` writes the window's picture, and `input window ...` sends real
    /// window events (clicks, keys, touches, focus) through the same path as the player's hands. The
    /// window is the driver's while the host lives.
    std::unique_ptr<ScriptHost> hostScripts();

    /// Plays the game until the player quits: the start-up scene (build index 0, or `scene`),
    /// real frame times, drawing after each frame. With `screenshotPath` it stops after
    /// `screenshotAfter` s and writes the picture. Returns the exit code.
    int play(const std::string& scene, const std::string& screenshotPath, double screenshotAfter);

    /// Frame times and start-up, printed when ZORVEL_FRAME_STATS is set.
    void printFrameStats(std::ostream& out) const;

    struct Impl;

private:
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m;
};

/// Whether a display looks reachable (X11 or Wayland); `why` says what is missing when not.
bool displayAvailable(std::string& why);
} // namespace zorvel
