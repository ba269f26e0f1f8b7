#pragma once

// What a show renders for: the sink a finished frame goes to and the canvas pixel format.
enum RenderMode : int {
    RENDER_PICTURE_PREVIEW = 0,  // one picture's transition and effect, painted to a window
    RENDER_SHOW_PREVIEW = 1,     // a whole slideshow, painted to a window
    RENDER_PRODUCTION = 2,       // converted to I420 and encoded
};

// Result codes of the render operations.
enum RenderResult : int {
    RENDER_GO_ON = 0,
    RENDER_SETUP_FAILED = 1,
    RENDER_STOPPED = 2,
    // Any other value is an error code of the encoder module.
};
