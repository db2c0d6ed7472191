#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace velmora {

class Db;
class Prompter;
class Sheet;

// The "导出设置：" options of the draw window, with its defaults.
struct OrderBookOptions {
    bool noGrid = true;               // "不要网格"
    bool noBlankRows = true;          // "不要间行"
    bool fieldWithoutHeadings = true; // "田赛不显示组道"
    bool eventTime = false;           // "带项目时间"
};

// How far the export has come: over the events, and over the entrants of
// the heat being placed.
struct OrderBookProgress {
    std::function<void(int done, int total)> events;
    std::function<void(int done, int total)> entrants;
};

// The order book of the meet ("按场次设置导出秩序册到Excel"): asks whether to
// export the events placed in sessions (none when the operator cancels),
// then lays out every (session, event) pair with its heats and lanes.
// Raises velmora::Error "您尚未设置任何场次…" when nothing is placed in a session.
std::optional<Sheet> orderBook(Db& db, Prompter& prompter, int meetId,
                               const OrderBookOptions& options,
                               const OrderBookProgress& progress = {});

} // namespace velmora
