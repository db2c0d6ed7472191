#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace velmora {

enum class Horizontal { Left, Centre, Right };
enum class Vertical { Top, Centre, Bottom };
enum class Line { None, Thin, Medium };
// A cell's edges, numbered as the spreadsheet numbers them (1 to 4).
enum class Edge { Left = 1, Right = 2, Top = 3, Bottom = 4 };

// A colour as 0xAARRGGBB, opaque unless said otherwise; the same value Qt
// Gui's QRgb holds, without the core depending on Qt Gui for it.
using Rgb = std::uint32_t;

constexpr Rgb rgb(int red, int green, int blue)
{
    return 0xFF000000u | (Rgb(red & 0xFF) << 16) | (Rgb(green & 0xFF) << 8) | Rgb(blue & 0xFF);
}

inline constexpr Rgb kBlack = rgb(0, 0, 0);

struct Border {
    Line line = Line::None;
    Rgb colour = kBlack;

    auto operator<=>(const Border&) const = default;
};

// What a font operation changes; what it leaves unset stays as it was.
struct FontChange {
    std::optional<double> size; // points
    std::optional<bool> bold;
    std::optional<bool> italic;
};

inline constexpr double kDefaultFontSize = 11;

// Everything one cell is written with. Unset alignments are the
// spreadsheet's own (general, bottom).
struct CellFormat {
    std::optional<Horizontal> horizontal;
    std::optional<Vertical> vertical;
    double fontSize = kDefaultFontSize;
    bool bold = false;
    bool italic = false;
    bool wrap = false;
    std::array<Border, 4> borders{}; // indexed by Edge - 1

    Border& border(Edge edge) { return borders[static_cast<int>(edge) - 1]; }
    const Border& border(Edge edge) const { return borders[static_cast<int>(edge) - 1]; }

    auto operator<=>(const CellFormat&) const = default;
};

} // namespace velmora
