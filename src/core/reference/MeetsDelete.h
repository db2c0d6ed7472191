#pragma once

namespace velmora {

class Db;
class Prompter;

// Deletes a whole meet after asking "确认把整个运动会的相关信息都删除吗？"
// (Yes/No): its events' combined-event components, points tables and session
// assignments, its entries and their team members, its units' participation,
// its athletes, its events and the meet itself, in one transaction. Sessions
// (Scene), component results and display publications are left alone.
// Returns false when the operator says No; refuses (velmora::Error) a meet
// that does not exist.
bool deleteMeet(Db& db, Prompter& prompter, int gameId);

} // namespace velmora
