#pragma once

#include <QRgb>

#include <array>
#include <optional>

namespace velmora {

enum class Horizontal { Left, Centre, Right };
enum class Vertical { Top, Centre, Bottom };
enum class Line { None, Thin, Medium };
// A cell's edges, numbered as the spreadsheet numbers them (1 to 4).
enum class Edge { Left = 1, Right = 2, Top = 3, Bottom = 4 };

inline constexpr QRgb kBlack = qRgb(0, 0, 0);

struct Border {
    Line line = Line::None;
    QRgb colour = kBlack;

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
