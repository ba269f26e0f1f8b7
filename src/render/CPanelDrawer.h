#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CBitmap;

// Where a vertical piece of a picture lands: a parallelogram with vertical sides at `left` and
// `right` whose top edge runs from (left, topLeft) to (right, topRight), as tall as the picture.
// `right` may lie left of `left`, which mirrors the piece.
struct PanelPlace {
    float left, right;
    float topLeft, topRight;
};

// Draws columns of an opaque picture into a panel place on a canvas with direct row loops: the
// piece is sampled bilinearly and its edges are blended by their coverage (source-over), which is
// what a smooth parallelogram draw gives. Keeps its buffers from one draw to the next.
class CPanelDrawer {
public:
    // Columns [sourceX, sourceX + sourceWidth) of every row of `source` into `place`. `shade`
    // (0 to 255) scales the colour toward black: 255 keeps it, 0 draws black.
    void Draw(CBitmap& canvas, const CBitmap& source, int sourceX, int sourceWidth, const PanelPlace& place,
              int shade = 255);

private:
    struct Column {
        int first, second;          // source columns
        std::uint32_t cover;        // horizontal coverage, 0 to 256
        int topWhole;               // floor of the top edge at the column's centre
        std::uint32_t topFraction;  // its fraction, 0 to 256
    };

    void PlaceColumns(int from, int to, int sourceX, int sourceWidth, const PanelPlace& place, int shade);
    // Columns [from, to) of a source row, resampled and shaded.
    void Resample(const std::uint32_t* row, std::uint32_t* out, std::size_t from, std::size_t to);
    void DrawUnslanted(CBitmap& canvas, const CBitmap& source, int top);
    void DrawSlanted(CBitmap& canvas, const CBitmap& source);
    void DrawSlantedBlock(CBitmap& canvas, std::size_t from, std::size_t to);

    static constexpr std::size_t kBlockColumns = 64;

    int firstColumn = 0;
    bool copies = false;  // columns map one to one onto source columns, unshaded
    std::vector<Column> columns;
    // Per byte of a resampled row: the weights of the first and second source column, shade included.
    std::vector<std::uint16_t> firstWeights, secondWeights;
    // Per byte of a block row: the weights of the rows above and below a target pixel's centre.
    std::vector<std::uint16_t> upperWeights, lowerWeights;
    std::vector<std::uint32_t> firstPixels, secondPixels;
    std::vector<std::uint32_t> scratch;      // resampled rows
    std::vector<const std::uint32_t*> rows;  // of the source
};
