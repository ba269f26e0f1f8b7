#pragma once

#include <cstddef>
#include <cstdint>

class CBitmap;

// Bytes of an I420 frame: the Y plane, then the Cb and the Cr plane at half size each way.
std::size_t I420Size(int width, int height);

// Converts a frame (even width and height) to I420 with the integer studio-range formulas: Y per
// pixel, Cb and Cr per 2 x 2 block from the sums over the block.
void ConvertToI420(const CBitmap& frame, std::uint8_t* out);
