#pragma once

namespace velmora {

class Db;
class Prompter;

// "删除分项": asks "确认删除分项:" PlayItem "吗?" (Yes/No) and on Yes deletes
// that component result row. Returns whether it deleted; refuses an unknown row.
bool deleteComponentResult(Db& db, Prompter& prompter, int componentResultId);

} // namespace velmora
