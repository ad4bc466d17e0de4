#pragma once

namespace engine {

class Engine;

// What a program runs the engine on: the headless backend (fixed frame time, scripted input,
// recorded sound) or the desktop window.
class Backend {
public:
    virtual ~Backend() = default;

    // Binds the engine's clock, input, sound and drawing to this backend.
    virtual void Attach(Engine& engine) = 0;
    // Waits until the next frame is due; false when the backend can run no more frames.
    virtual bool WaitForFrame() = 0;

    // Ticks the engine until it quits, the backend ends, or `frames` frames ran (no limit when
    // negative); returns the frames run.
    int Run(Engine& engine, int frames);

protected:
    // Has the engine's texts measured with the fonts they are drawn with (FontTextMetrics), so that
    // their layout sizes agree with their drawing.
    static void MeasureTextsWithFonts(Engine& engine);
};

} // namespace engine
