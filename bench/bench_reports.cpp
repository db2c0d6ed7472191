// Every entry of a large synthetic meet (15,000 entries drawn into heats)
// as a check-in card: reading the cards, laying out the pages, and laying
// them out and writing the PDF, on SQLite and (with VELMORA_BENCH_PG)
// PostgreSQL.
#include "BenchDb.h"
#include "Registration.h"
#include "SyntheticMeet.h"
#include "core/data/Db.h"
#include "core/documents/CheckInCardReport.h"
#include "core/documents/CheckInCards.h"
#include "core/report/ReportLayout.h"
#include "core/report/ReportRenderer.h"
#include "core/scheduling/DrawEvents.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <map>

using namespace velmora;

namespace {

struct BenchMeet {
    std::unique_ptr<Db> db;
    QList<int> events;
};

// One meet per backend, made on first use; it lives in main, so its
// connection closes before the application does.
using Meets = std::map<std::string, BenchMeet>;

// Every event counted as a track event, so that every entry gets a card.
BenchMeet& benchMeet(Meets& meets, const std::string& backend)
{
    BenchMeet& m = meets[backend];
    if (m.db)
        return m;
    m.db = bench::freshBenchDb(backend);
    const MeetSize size = requestedMeetSize();
    const SyntheticMeet meet = generateSyntheticMeet(*m.db, size);
    std::vector<EventDraw> draws;
    for (int e = 0; e < size.events; ++e) {
        m.events << meet.firstEventId + e;
        draws.push_back({meet.firstEventId + e, std::nullopt});
    }
    DrawSettings settings;
    settings.seed = 20260504;
    drawEvents(*m.db, draws, settings);
    m.db->exec(QStringLiteral("UPDATE GameItems SET Kind='径赛' WHERE GameID=?"), {meet.gameId});
    return m;
}

const CardTitle kTitle{QStringLiteral("2026年全区中小学生\n田径运动会"), 11};

void readCards(benchmark::State& state, Meets* meets, std::string backend)
{
    BenchMeet& m = benchMeet(*meets, backend);
    size_t cards = 0;
    for (auto _ : state)
        cards = checkInCards(*m.db, m.events).size();
    state.counters["cards"] = double(cards);
}

void layOutCards(benchmark::State& state, Meets* meets, std::string backend)
{
    BenchMeet& m = benchMeet(*meets, backend);
    size_t pages = 0;
    for (auto _ : state)
        pages = report::layOut(checkInCardReport(checkInCards(*m.db, m.events), kTitle)).pages.size();
    state.counters["pages"] = double(pages);
}

void cardsPdf(benchmark::State& state, Meets* meets, std::string backend)
{
    BenchMeet& m = benchMeet(*meets, backend);
    QTemporaryDir dir;
    for (auto _ : state)
        report::writePdf(report::layOut(checkInCardReport(checkInCards(*m.db, m.events), kTitle)),
                         dir.filePath(QStringLiteral("cards.pdf")), QStringLiteral("检录卡"));
}

} // namespace

int main(int argc, char** argv)
{
    takeScaleArgument(argc, argv);
    // Fonts and the PDF writer need the GUI application, not a screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Meets meets;
    for (const std::string& backend : bench::backendNames()) {
        bench::timed("check_in_cards_read", backend, 3, readCards, &meets, backend);
        bench::timed("check_in_cards_layout", backend, 3, layOutCards, &meets, backend);
        bench::timed("check_in_cards_pdf", backend, 1, cardsPdf, &meets, backend);
    }
    return bench::runRegistered(argc, argv);
}
