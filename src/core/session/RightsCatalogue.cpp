#include "core/session/RightsCatalogue.h"

#include <algorithm>
#include <iterator>

namespace velmora {

namespace {

struct CatalogueRow {
    int modelId;
    const char* parentMenu;
    const char* modelName;
    const char* buttonName;
};

// Grouped by menu in menu order. Every rights-governed menu item has one
// "BtnNone" row: granting it is what enables the menu item at login. The
// other rows name the window buttons whose enabling follows a right. IDs are
// stored in user rights, so an existing row never changes its number; new
// rows take numbers after the last one.
const CatalogueRow kCatalogue[] = {
    // System menu.
    {1, "系统参数", "系统参数", "BtnNone"},
    {2, "系统参数", "确定", "BtnOK"},

    {3, "竞赛项目及最高纪录", "竞赛项目及最高纪录", "BtnNone"},
    {4, "竞赛项目及最高纪录", "新增", "BtnNew"},
    {5, "竞赛项目及最高纪录", "修改", "BtnEdit"},
    {6, "竞赛项目及最高纪录", "删除", "BtnDelete"},
    {7, "竞赛项目及最高纪录", "打印", "BtnPrint"},
    {8, "竞赛项目及最高纪录", "导出", "BtnExport"},

    {9, "用户权限管理", "用户权限管理", "BtnNone"},
    {10, "用户权限管理", "新增", "BtnNew"},
    {11, "用户权限管理", "修改", "BtnEdit"},
    {12, "用户权限管理", "删除", "BtnDelete"},
    {13, "用户权限管理", "保存权限", "BtnSaveRight"},

    // Before the meet.
    {14, "大会信息", "大会信息", "BtnNone"},
    {15, "大会信息", "新增", "BtnNew"},
    {16, "大会信息", "修改", "BtnEdit"},
    {17, "大会信息", "删除", "BtnDelete"},
    {18, "大会信息", "打印", "BtnPrint"},
    {19, "大会信息", "导出", "BtnExport"},

    {20, "单位信息", "单位信息", "BtnNone"},
    {21, "单位信息", "新增", "BtnNew"},
    {22, "单位信息", "修改", "BtnEdit"},
    {23, "单位信息", "删除", "BtnDelete"},
    {24, "单位信息", "打印", "BtnPrint"},
    {25, "单位信息", "导出", "BtnExport"},

    {26, "运动员资料", "运动员资料", "BtnNone"},
    {27, "运动员资料", "新增", "BtnNew"},
    {28, "运动员资料", "修改", "BtnEdit"},
    {29, "运动员资料", "删除", "BtnDelete"},
    {30, "运动员资料", "打印", "BtnPrint"},
    {31, "运动员资料", "导出", "BtnExport"},

    // The participating-units tab of this window reuses these rights.
    {32, "比赛项目及参赛单位", "比赛项目及参赛单位", "BtnNone"},
    {33, "比赛项目及参赛单位", "新增", "BtnNew"},
    {34, "比赛项目及参赛单位", "修改", "BtnEdit"},
    {35, "比赛项目及参赛单位", "删除", "BtnDelete"},
    {36, "比赛项目及参赛单位", "打印", "BtnPrint"},
    {37, "比赛项目及参赛单位", "导出", "BtnExport"},

    {38, "比赛场次设置", "比赛场次设置", "BtnNone"},

    {39, "运动员报名", "运动员报名", "BtnNone"},
    {40, "运动员报名", "新增", "BtnNew"},
    {41, "运动员报名", "修改", "BtnEdit"},
    {42, "运动员报名", "删除", "BtnDelete"},
    {43, "运动员报名", "打印", "BtnPrint"},
    {44, "运动员报名", "导出", "BtnExport"},

    {45, "生成网络报名数据库", "生成网络报名数据库", "BtnNone"},
    {46, "接收网络报名数据库", "接收网络报名数据库", "BtnNone"},

    // Also governs the window when it is opened as 代表队名单.
    {47, "赛程表", "赛程表", "BtnNone"},
    {48, "赛程表", "生成", "BtnGenerate"},

    {49, "秩序册", "秩序册", "BtnNone"},
    {50, "秩序册", "排秩序", "BtnRunOrder"},
    {51, "秩序册", "手工调整组道", "BtnAdjust"},
    {52, "秩序册", "重排序该组", "SpeedButton1"},
    {53, "秩序册", "导出秩序册", "BtnExcel"},

    {54, "检录卡", "检录卡", "BtnNone"},
    {55, "检录卡", "打印检录卡", "BtnBlankCard"},
    {56, "检录卡", "导出检录纸", "BtnCard"},

    {57, "高度成绩记录表", "高度成绩记录表", "BtnNone"},
    {58, "高度成绩记录表", "打印记录表", "BtnRecordCard"},

    {59, "远度成绩记录表", "远度成绩记录表", "BtnNone"},
    {60, "远度成绩记录表", "打印记录表", "BtnRecordCard"},

    // The start-up repair inserts exactly this row when it is missing, so its
    // number is fixed; numbering continues after it.
    {70, "趣味项目成绩记录卡", "趣味项目成绩记录卡", "BtnNone"},

    // During the meet. The combined-event tab reuses the edit, print and export
    // rights of the results window.
    {71, "比赛成绩录入", "比赛成绩录入", "BtnNone"},
    {72, "比赛成绩录入", "修改", "BtnEdit"},
    {73, "比赛成绩录入", "打印", "BtnPrint"},
    {74, "比赛成绩录入", "导出", "BtnExport"},
    {75, "比赛成绩录入", "排名次", "BtnRank"},
    {76, "比赛成绩录入", "系统派分", "BtnGetPay"},
    {77, "比赛成绩录入", "名次报表", "BtnPlaceReport"},
    {78, "比赛成绩录入", "复决赛设置", "BtnPlayAgain"},

    {79, "场次成绩报表", "场次成绩报表", "BtnNone"},
    {80, "各项目参赛体名次列表", "各项目参赛体名次列表", "BtnNone"},
    {81, "各项目参赛单位获得分数", "各项目参赛单位获得分数", "BtnNone"},

    // Always-available menu item, so only its buttons are catalogued.
    {82, "等级运动员证明", "查询", "Button1"},
    {83, "等级运动员证明", "打印", "Button2"},
    {84, "等级运动员证明", "导出", "Button4"},

    // After the meet.
    {85, "参赛单位得分排名表", "参赛单位得分排名表", "BtnNone"},
    {86, "破记录情况列表", "破记录情况列表", "BtnNone"},
    {87, "空白证书打印", "空白证书打印", "BtnNone"},
    {88, "证书打印", "证书打印", "BtnNone"},
    {89, "生成赛果网络发布", "生成赛果网络发布", "BtnNone"},
    {90, "数据库备份与恢复", "数据库备份与恢复", "BtnNone"},
};

constexpr int kFunEventCardId = 70;

RightEntry toEntry(const CatalogueRow& row)
{
    return RightEntry{row.modelId, QString::fromUtf8(row.parentMenu),
                      QString::fromUtf8(row.modelName), QString::fromUtf8(row.buttonName)};
}

} // namespace

const std::vector<RightEntry>& rightsCatalogue()
{
    static const std::vector<RightEntry> entries = [] {
        std::vector<RightEntry> out;
        out.reserve(std::size(kCatalogue));
        for (const CatalogueRow& row : kCatalogue)
            out.push_back(toEntry(row));
        return out;
    }();
    return entries;
}

std::vector<RightEntry> rightsOfMenu(const QString& parentMenu)
{
    std::vector<RightEntry> out;
    for (const RightEntry& e : rightsCatalogue())
        if (e.parentMenu == parentMenu)
            out.push_back(e);
    return out;
}

const RightEntry& funEventCardRight()
{
    static const RightEntry& entry = *std::find_if(
        rightsCatalogue().begin(), rightsCatalogue().end(),
        [](const RightEntry& e) { return e.modelId == kFunEventCardId; });
    return entry;
}

} // namespace velmora
