#pragma once

#include "core/spreadsheet/CellAddress.h"
#include "core/spreadsheet/CellFormat.h"
#include "core/spreadsheet/PrintSetup.h"

#include <QList>
#include <QString>

#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace velmora {

// Empty, text or a number.
using CellValue = std::variant<std::monostate, QString, double>;

// One worksheet built by the spreadsheet operations the workbook writers
// use, in the order they use them: later operations override earlier ones
// cell by cell, as in a spreadsheet program. Cells and rows count from 1.
class Sheet {
public:
    // The alignment of every cell; it replaces what cells were given before.
    void setSheetAlignment(Horizontal horizontal, Vertical vertical);

    // Text starting with an apostrophe is kept as the text after it, as a
    // spreadsheet keeps typed text; empty text empties the cell. A line
    // break makes the cell wrap.
    void setCell(int row, int column, const QString& text);
    void setCell(int row, int column, double number);
    CellValue cell(int row, int column) const;
    // The value as text (numbers as the spreadsheet shows them), to append to.
    QString cellText(int row, int column) const;

    // The range becomes one cell showing its top-left value; the others are
    // emptied. A merge overlapping earlier ones takes them in.
    void merge(const CellRange& range);
    void setAlignment(const CellRange& range, Horizontal horizontal);
    void setAlignment(const CellRange& range, Vertical vertical);
    void setFont(const CellRange& range, const FontChange& font);
    void setRowHeight(const CellRange& range, double points);
    void setColumnWidth(const CellRange& range, double characters);
    // Thin lines on every edge of every cell of the range.
    void drawInnerLines(const CellRange& range, Rgb colour = kBlack);
    // A medium frame around the range.
    void drawOutline(const CellRange& range, Rgb colour = kBlack);
    // The colour of one edge of every cell of the range; an edge without a
    // line gets a thin one, as the spreadsheet draws a coloured edge.
    void setEdgeColour(const CellRange& range, Edge edge, Rgb colour);

    // How the sheet prints: its tab's name, the header over each page and
    // the title rows each page repeats.
    void setPrintSetup(const PrintSetup& setup) { printSetup_ = setup; }
    const PrintSetup& printSetup() const { return printSetup_; }
    // The last column holding a value or a format of its own.
    int lastColumn() const;

    // The cell's format resolved from every operation applied to it.
    CellFormat format(Cell cell) const;

    // The cells holding a value or a format of their own, by row then column.
    QList<Cell> usedCells() const;
    // For the writer: the same cells in the same order, each handed over
    // with its value and resolved format:
    // visit(Cell, const CellValue&, const CellFormat&).
    template <typename Visit>
    void visitUsedCells(Visit visit) const
    {
        for (std::size_t row = 1; row < rows_.size(); ++row)
            for (std::size_t column = 1; column < rows_[row].size(); ++column)
                if (const std::optional<Entry>& entry = rows_[row][column])
                    visit(Cell{int(row), int(column)}, entry->value, resolved(*entry));
    }
    const QList<CellRange>& merges() const { return merges_; }
    const std::map<int, double>& rowHeights() const { return rowHeights_; }
    const std::map<int, double>& columnWidths() const { return columnWidths_; }

private:
    struct Entry {
        CellValue value;
        CellFormat format;
    };

    Entry& entry(Cell cell);
    const Entry* findEntry(Cell cell) const;
    CellFormat resolved(const Entry& entry) const;
    template <typename Change>
    void forEachCell(const CellRange& range, Change change);
    void setValue(int row, int column, CellValue value);
    std::optional<qsizetype> overlappingMerge(const CellRange& range) const;
    void indexMerges();

    std::optional<Horizontal> horizontal_;
    std::optional<Vertical> vertical_;
    // Row by row, each a slot per column up to its last used one; index 0
    // of both stays empty so a cell's numbers index it directly. A sheet is
    // filled row after row, so this keeps the writer's walk in order
    // without a search per cell.
    std::vector<std::vector<std::optional<Entry>>> rows_;
    // The widest row so far: a new row gets room for as many cells, as the
    // rows of one sheet tend to share their width.
    std::size_t widestRow_ = 0;
    QList<CellRange> merges_;
    // Where each merge starts, and the tallest of them: a new merge is
    // checked against the merges near its rows only, as a book holds
    // thousands of them.
    std::multimap<int, qsizetype> mergesByFirstRow_;
    int tallestMerge_ = 0;
    std::map<int, double> rowHeights_;
    std::map<int, double> columnWidths_;
    PrintSetup printSetup_;
};

} // namespace velmora
