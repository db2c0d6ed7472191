#pragma once

#include <QByteArray>
#include <QString>

#include <map>

namespace velmora::board {

// The results site's pages, style sheet and script (web/site/), by file
// name: the same for every meet, the meet's data coming from data/*.json
// beside them. The board serves them under /site/; "velmora-cli site
// export" writes them into a folder. Each page is web/site/frame.html (the
// head, navigation and footer every page shares) around its own part,
// web/site/pages/NAME.html: a <title> line, then what goes into <main>.
std::map<QString, QByteArray> siteAssets();

} // namespace velmora::board
