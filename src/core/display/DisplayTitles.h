#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace velmora {

class Db;

// One published title, as the confirmation list and the board's title page
// show it.
struct PublishedTitle {
    int id = 0;
    QString title;
    bool displayable = false;
    bool isNew = false;
    QString createTime;
    QString operatorName;
};

// One line of a publication, as the board shows it.
struct DisplayLine {
    QString runway; // heat/lane
    QString name;
    QString unit;
    QString mark;
    QString place;
    QString remark;

    bool operator==(const DisplayLine&) const = default;
};

// What the board shows: the displayed title and its lines; no id when none
// is displayed.
struct BoardContent {
    std::optional<int> id;
    QString title;
    QList<DisplayLine> lines;

    bool operator==(const BoardContent&) const = default;
    // {"id": …, "title": …, "lines": [{"runway", "name", "unit", "mark",
    // "place", "remark"}, …]}; id null when nothing is displayed.
    QJsonObject toJson() const;
};

// Every published title, newest first.
std::vector<PublishedTitle> publishedTitles(Db& db);
// The newest displayed title; none when no title is displayed.
std::optional<PublishedTitle> displayedTitle(Db& db);
// The title's lines in the order they were published.
QList<DisplayLine> titleLines(Db& db, int titleId);

// Makes exactly this title displayed and new, every other one neither, in
// one statement; boards on other workstations hear of it at once. Refuses an
// unknown title and changes nothing then.
void confirmDisplay(Db& db, int titleId);

// The board's reads: each one statement run read-only, so the board can
// never change the database.
BoardContent readBoardContent(Db& db);
std::vector<PublishedTitle> readPublishedTitles(Db& db);

} // namespace velmora
