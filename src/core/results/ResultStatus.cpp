/*
 * Maps between the single status an official picks and the four independent flags stored on an
 * entry. kStatuses ties each caption, command word and status together, and its order is the flag
 * order that flagCaptions indexes by.
 */
#include "core/results/ResultStatus.h"

namespace velmora {

namespace {

struct Named {
    const char16_t* caption;
    const char* word;
    ResultStatus status;
};
// Entries 0 to 3 must stay abandon, foul, dropped-out and trial to match the flag array in
// flagCaptions.
const Named kStatuses[] = {{u"弃权", "abandon", ResultStatus::Abandon},
                           {u"犯规", "foul", ResultStatus::Foul},
                           {u"中退", "dropped-out", ResultStatus::DroppedOut},
                           {u"测试", "trial", ResultStatus::Trial}};

} // namespace

void setStatus(ResultDraft& draft, ResultStatus status)
{
    // All four flags are assigned, so Clear writes false to each rather than leaving them unset,
    // and any other status sets exactly one.
    draft.abandon = status == ResultStatus::Abandon;
    draft.fault = status == ResultStatus::Foul;
    draft.midOut = status == ResultStatus::DroppedOut;
    draft.isTest = status == ResultStatus::Trial;
}

std::optional<ResultStatus> statusNamed(const QString& name)
{
    if (name.isEmpty())
        return ResultStatus::Clear;
    for (const Named& n : kStatuses)
        if (name == QStringView(n.caption) || name == QLatin1String(n.word))
            return n.status;
    return std::nullopt;
}

QStringList flagCaptions(bool abandon, bool fault, bool midOut, bool isTest)
{
    const bool set[] = {abandon, fault, midOut, isTest};
    QStringList captions;
    for (int i = 0; i < 4; ++i)
        if (set[i])
            captions << QString::fromUtf16(kStatuses[i].caption);
    return captions;
}

} // namespace velmora
