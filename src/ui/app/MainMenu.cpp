/*
 * Declares the main menu as data. buildMenu() lists the items in menu order through two helpers:
 * window() for task windows and command() for actions. mainMenuItems() builds that list once and
 * hands the same vector to every caller. An item's target names a task window key or a companion
 * program, and its rightsMenu names the caption whose rights govern it.
 */
#include "ui/app/MainMenu.h"

namespace velmora {

namespace {

// Rights and placing come from the caller. rightsMenu falls back to the item's own caption, so
// rights are looked up under that caption unless another is named.
MenuItemDef window(const char* menu, const char* caption, int group, const char* target,
                   bool rights, bool placed, CaptionRule rule, bool hidden = false,
                   const char* rightsMenu = nullptr)
{
    const QString c = QString::fromUtf8(caption);
    return {QString::fromUtf8(menu), c, group, hidden, MenuAction::Window,
            QString::fromLatin1(target), rights, placed, rule,
            rightsMenu ? QString::fromUtf8(rightsMenu) : c};
}

// Command items never pass buttons through rights and are never placed; they always keep their own
// caption rule. Like windows, they fall back to their own caption for rightsMenu.
MenuItemDef command(const char* menu, const QString& caption, int group, MenuAction action,
                    const char* target = "", bool hidden = false, const QString& rightsMenu = {})
{
    return {QString::fromUtf8(menu), caption, group, hidden, action, QString::fromLatin1(target),
            false, false, CaptionRule::Own, rightsMenu.isEmpty() ? caption : rightsMenu};
}

std::vector<MenuItemDef> buildMenu()
{
    using R = CaptionRule;
    const char* sys = "系统";
    const char* before = "赛前准备";
    const char* during = "赛中业务";
    const char* after = "赛后业务";
    const char* help = "帮助";
    const char* timing = "电计接口";
    // The group argument follows MenuItemDef: 1 for items needing a right, 2 for items always
    // available, 0 for the ungrouped help and timing companion items. Items passed hidden = true
    // are still listed.
    return {
        window(sys, "系统参数", 1, "TFrmSystemSetting", true, false, R::WithMeet),
        // Whoever may change the system's parameters may move it to another database.
        command(sys, QStringLiteral("数据库连接设置"), 1, MenuAction::ConnectionSettings, "", false,
                QStringLiteral("系统参数")),
        window(sys, "竞赛项目及最高纪录", 1, "TFrmTrackFieldDic", true, true, R::Own),
        window(sys, "用户权限管理", 1, "TFrmUserRight", true, true, R::Own),
        command(sys, QStringLiteral("更改帐号密码"), 2, MenuAction::ChangePassword),
        command(sys, QStringLiteral("重新登录"), 2, MenuAction::LoginAgain),
        command(sys, QStringLiteral("退出系统"), 2, MenuAction::Exit),

        window(before, "大会信息", 1, "TFrmGame", true, true, R::Own),
        window(before, "单位信息", 1, "TFrmSchool", true, true, R::Own),
        window(before, "运动员资料", 1, "TFrmPlayer", true, true, R::WithMeet),
        window(before, "比赛项目及参赛单位", 1, "TFrmGameItems", true, true, R::WithMeet),
        window(before, "比赛场次设置", 1, "TFrmScene", true, false, R::Own),
        window(before, "运动员报名", 1, "TFrmGamePlayer", true, true, R::WithMeet),
        window(before, "生成网络报名数据库", 1, "TFrmEnterforExport", true, false, R::WithMeet, true),
        window(before, "接收网络报名数据库", 1, "TFrmEnterforImport", true, false, R::WithMeet),
        window(before, "赛程表", 1, "TFrmGameSchedule", true, false, R::WithMeet, true),
        window(before, "秩序册", 1, "TFrmRunOrder", true, false, R::WithMeet),
        window(before, "检录卡", 1, "TFrmCheckRecordCard", true, false, R::WithMeet),
        window(before, "高度成绩记录表", 1, "TFrmRecordCard_HighJump", true, false, R::WithMeet),
        window(before, "远度成绩记录表", 1, "TFrmRecordCard_LongJump", true, false, R::WithMeet),
        window(before, "趣味项目成绩记录卡", 1, "TFrmTeamList", false, false, R::OwnWithMeet),
        window(before, "代表队名单", 2, "TFrmGameSchedule", true, false, R::ScheduleMeet, false,
               "赛程表"),

        window(during, "比赛成绩录入", 1, "TFrmFillRecord", true, true, R::WithMeet),
        window(during, "场次成绩报表", 1, "TFrmScenePrint", true, false, R::WithMeet),
        window(during, "各项目参赛体名次列表", 1, "TFrmItemOrder", true, false, R::WithMeet),
        window(during, "各项目参赛单位获得分数", 1, "TFrmSchoolGetRecord", true, false, R::WithMeet),
        window(during, "等级运动员证明", 2, "TFrmSporterClass", true, false, R::WithMeet, true),

        window(after, "参赛单位得分排名表", 1, "TFrmSchoolStort", true, true, R::WithMeet),
        window(after, "破记录情况列表", 1, "TFrmNewRecord", true, false, R::WithMeet),
        window(after, "空白证书打印", 1, "TFrmBlankCertificate", true, false, R::WithMeet, true),
        window(after, "证书打印", 1, "TFrmCertificate", true, true, R::WithMeet),
        window(after, "生成赛果网络发布", 1, "TFrmGameOver", true, false, R::WithMeet, true),
        command(after, QStringLiteral("数据库备份与恢复"), 1, MenuAction::Companion, "Backup"),
        window(after, "成绩册", 2, "TFrmResults", false, false, R::WithMeet),

        command(help, QStringLiteral("操作手册"), 0, MenuAction::Companion, "Help"),
        command(help, QStringLiteral("关于"), 0, MenuAction::About),

        // Enters results, so results entry's rights govern it.
        window(timing, "计时接口", 1, "TFrmTiming", false, false, R::WithMeet, false, "比赛成绩录入"),
        command(timing, timingVendor() + QStringLiteral("（无线）"), 0, MenuAction::Companion,
                "Quentawireless"),
        command(timing, timingVendor() + QStringLiteral("（有线）"), 0, MenuAction::Companion,
                "Quentawired", true),
    };
}

} // namespace

const std::vector<MenuItemDef>& mainMenuItems()
{
    // A function-local static, initialised exactly once on the first call even when several
    // threads make it at once; every caller gets the same vector.
    static const std::vector<MenuItemDef> items = buildMenu();
    return items;
}

QString timingVendor()
{
    // Forms the two timing companion captions, which, naming no other caption, are also their own
    // rightsMenu.
    return QStringLiteral("Quenta电子计时");
}

} // namespace velmora
