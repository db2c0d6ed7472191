#include "core/results/ResultStatus.h"

namespace velmora {

void setStatus(ResultDraft& draft, ResultStatus status)
{
    draft.abandon = status == ResultStatus::Abandon;
    draft.fault = status == ResultStatus::Foul;
    draft.midOut = status == ResultStatus::DroppedOut;
    draft.isTest = status == ResultStatus::Trial;
}

std::optional<ResultStatus> statusNamed(const QString& name)
{
    struct Named {
        const char16_t* caption;
        const char* word;
        ResultStatus status;
    };
    static const Named known[] = {{u"弃权", "abandon", ResultStatus::Abandon},
                                  {u"犯规", "foul", ResultStatus::Foul},
                                  {u"中退", "dropped-out", ResultStatus::DroppedOut},
                                  {u"测试", "trial", ResultStatus::Trial}};
    if (name.isEmpty())
        return ResultStatus::Clear;
    for (const Named& n : known)
        if (name == QStringView(n.caption) || name == QLatin1String(n.word))
            return n.status;
    return std::nullopt;
}

} // namespace velmora
