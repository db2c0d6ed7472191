/*
 * Sets up the shared file-producing window to build the current meet's results database. The
 * constructor only supplies texts: the window name and caption, the two-step instruction, the site
 * key and the button caption. It also supplies the Results exchange kind, the *.fdb filter and
 * extension, and the upload note. The base window does the producing.
 */
#include "ui/awards/UnitGameOver.h"

using namespace velmora;

TFrmGameOver::TFrmGameOver(WindowContext& context, QWidget* parent)
    : ProduceFileWindow(context,
                        {QStringLiteral("FrmGameOver"), QStringLiteral("生成赛果网络发布"),
                         QStringLiteral("1、先按【生成】按钮，产生赛果数据库。"), QStringLiteral("2、再登录"),
                         QStringLiteral("上载这个赛果数据库供各个参赛单位查看。"), QStringLiteral("ResultsSiteUrl"),
                         QStringLiteral("生成")},
                        {ExchangeKind::Results, QStringLiteral("赛果数据库 (*.fdb)"), QStringLiteral(".fdb"),
                         QStringLiteral("上载到赛果发布网站，供各个参赛单位查询成绩。")},
                        parent)
{
}
