#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace velmora {

class Db;

// The check-list item that counts every age group.
inline constexpr char16_t kAllAgeGroups[] = u"所有组别合计";

// "总分", "男子总分", "女子总分", "混合总分".
enum class StandingsSex { Total, Male, Female, Mixed };

// The events' Sex the choice counts ("男子" …); empty for "总分".
QString standingsSexWord(StandingsSex sex);

// The ticked age groups joined by "," (none when "所有组别合计" is among
// them) and the sex word: what a standings title names.
QString standingsChoice(const QStringList& ageGroups, StandingsSex sex);

// The age groups the standings window offers: "所有组别合计", then the
// meet's distinct age groups in order.
QStringList standingsAgeGroups(Db& db, int meetId);

// "统计": for every unit of the meet (its GameSchool row) computes, over the
// meet's events of the ticked age groups (every group when "所有组别合计" is
// among them) and of the chosen sex: RunTotal, the sum of its entries'
// points; Breaks, its entries that broke a record; NO1 … NO8, its entries
// holding places 1 … 8 in scoring events (shared places count for each
// entry). One transaction of set-based statements; a unit without entries
// there gets zeros. Refuses with "您必须选择至少一个组别进行统计" when no age
// group is ticked.
void computeStandings(Db& db, int meetId, const QStringList& ageGroups, StandingsSex sex);

// The figures "统计" computes, as a query to read from (one row per unit of
// the meet: StandingKey, Total, Breaks, NO1 … NO8); its parameters are
// appended to params. Refuses as computeStandings does.
QString standingsFiguresSql(int meetId, const QStringList& ageGroups, StandingsSex sex, QVariantList& params);

} // namespace velmora
