#pragma once

#include <QString>

#include <vector>

namespace velmora {

class Db;

struct MeetChoice {
    int gameId;
    QString name;
};

// Meets still in progress, newest first: the main window's meet list.
std::vector<MeetChoice> openMeets(Db& db);

} // namespace velmora
