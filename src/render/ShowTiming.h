#pragma once

// How a show's seconds become frames. The defaults are the desktop projects' rule: whole frames
// per second (29 at 29.97) and a lead-in that is the first picture's whole appearance.
struct ShowTiming {
    // The first picture is also held for its display time after the lead-in.
    bool holdFirstPicture = false;
    // Frames per second as a fraction (30000/1001 at 29.97): each segment ends on the frame
    // nearest its time, so the video lasts the seconds asked. 0: whole frames per second.
    double exactRate = 0.0;
};
