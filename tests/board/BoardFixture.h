#pragma once

// Two publications of a long jump on the test's database, and confirmation
// from another process, as a workstation would make it.
#include "core/display/Publication.h"
#include "core/results/ResultsFixture.h"
#include "support/CliRun.h"

#include <QtTest>

namespace velmora::test {

// A start list (title 1) and results (title 2).
struct PublishedLongJump {
    std::unique_ptr<Db> db = freshDb();
    ResultsFixture meet{*db};

    PublishedLongJump()
    {
        const int event = meet.event();
        const int unit = meet.unit(QStringLiteral("一中"));
        meet.entry(event, unit, {.record = QStringLiteral("6.10"), .place = QStringLiteral("1"),
                                 .runGroup = QStringLiteral("1"), .runWay = QStringLiteral("2")});
        PublicationRequest r;
        r.eventId = event;
        r.eventTitle = QStringLiteral("甲组男子跳远");
        publishToDisplay(*db, r, QStringLiteral("管理员"));
        r.list = DisplayList::Results;
        r.eventTitle = QStringLiteral("甲组男子<跳远>");
        publishToDisplay(*db, r, QStringLiteral("管理员"));
    }
};

inline void confirmFromAnotherProcess(int title)
{
    const CliRun run = cli({QStringLiteral("display"), QStringLiteral("confirm"), QStringLiteral("--title"),
                            QString::number(title)});
    QCOMPARE(run.code, 0);
}

} // namespace velmora::test
