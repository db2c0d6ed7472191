/*
 * Builds the export window from ProduceFileWindow's produce-file flow. It hands that base the
 * window texts, the site key and the entries exchange with its .ddb filter and suffix. It then
 * adds a red, word-wrapped warning label to the base window's body.
 */
#include "ui/setup/UnitEnterforExport.h"

#include "ui/shared/Named.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace velmora;

TFrmEnterforExport::TFrmEnterforExport(WindowContext& context, QWidget* parent)
    : ProduceFileWindow(context,
                        {QStringLiteral("FrmEnterforExport"), QStringLiteral("生成网络报名数据库"),
                         QStringLiteral("1、先按【生成】按钮，产生网络报名数据库。"), QStringLiteral("2、再登录"),
                         QStringLiteral("上载这个报名数据库供各个参赛单位报名。"), QStringLiteral("EntrySiteUrl"),
                         QStringLiteral("生成")},
                        {ExchangeKind::Entries, QStringLiteral("网络报名数据库 (*.ddb)"), QStringLiteral(".ddb"),
                         QStringLiteral("上载到网络报名网站，供各个参赛单位网上报名。")},
                        parent)
{
    // The label is parented to this window and added to body() last, so it is appended after
    // whatever the base window already put there.
    auto* warning = named(new QLabel(QStringLiteral(
                                         "特别注意：当你上传这个报名数据库，并在互联网上开通报名，在接收报名数据库之前的"
                                         "这段时间内，请不要用本程序进行任何数据的增加、删除或修改操作，以避免导致数据的"
                                         "不一致、重复或丢失。"),
                                     this),
                          "PanelWarning");
    warning->setWordWrap(true);
    warning->setMargin(8);
    warning->setStyleSheet(QStringLiteral("background-color: #c00000; color: white; font-weight: bold;"));
    warning->setMinimumWidth(460);
    body()->addWidget(warning);
}
