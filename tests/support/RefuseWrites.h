#pragma once

// Makes writes to a table fail, to show that a command leaves nothing
// half-written.
#include "core/data/Db.h"
#include "support/TestDb.h"

namespace velmora::test {

// Makes every statement of kind ("INSERT", "UPDATE", "DELETE") on table fail;
// with when (a condition on NEW), only for the rows that meet it.
inline void refuseWrites(Db& db, const QString& table, const QString& kind, const QString& when = {})
{
    const QString condition = when.isEmpty() ? QString() : QStringLiteral(" WHEN (%1)").arg(when);
    if (isPostgres()) {
        db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION refuse_write() RETURNS trigger "
                               "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$"));
        db.exec(QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %2 ON %1 FOR EACH ROW%3 "
                               "EXECUTE FUNCTION refuse_write()")
                    .arg(table, kind, condition));
    } else {
        db.exec(QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %2 ON %1 FOR EACH ROW%3 "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                    .arg(table, kind, condition));
    }
}

// Undoes refuseWrites().
inline void allowWrites(Db& db, const QString& table, const QString& kind)
{
    const QString trigger = QStringLiteral("refuse_%1_%2").arg(table, kind);
    db.exec(isPostgres() ? QStringLiteral("DROP TRIGGER %1 ON %2").arg(trigger, table)
                         : QStringLiteral("DROP TRIGGER %1").arg(trigger));
}

} // namespace velmora::test
