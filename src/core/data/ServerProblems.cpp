/*
 * Turns a connection error's English text into an operator message. It tries each pattern of
 * kProblems in order, ignoring case, and returns the first match's message with any captured name
 * filled in. When nothing matches, it returns an empty string.
 */
#include "core/data/ServerProblems.h"

#include <QRegularExpression>

#include <array>

namespace velmora {

namespace {

struct Problem {
    const char* pattern; // on the client library's and server's English text
    const char16_t* said; // %1: the first group of the pattern, if any
};

// Order matters because the first match wins. "terminating connection due to administrator
// command" reaches the shutting-down entry before the broader "terminating connection" of the last
// one.
constexpr std::array kProblems{
    Problem{"password authentication failed|no password supplied|authentication failed for user",
            u"用户名或密码不正确。"},
    Problem{"database \"([^\"]*)\" does not exist", u"服务器上没有名为 %1 的数据库。"},
    Problem{"role \"([^\"]*)\" does not exist", u"服务器上没有名为 %1 的用户。"},
    Problem{"no pg_hba\\.conf entry", u"服务器不接受来自这台电脑的连接，请检查服务器的访问设置。"},
    Problem{"shutting down|terminating connection due to administrator command",
            u"数据库服务器正在关闭。"},
    Problem{"starting up|in recovery mode|not yet accepting connections", u"数据库服务器正在启动，请稍后再试。"},
    Problem{"too many clients|remaining connection slots", u"数据库服务器的连接已满，请稍后再试。"},
    Problem{"could not translate host name \"([^\"]*)\"", u"找不到服务器 %1，请检查服务器名称和网络。"},
    Problem{"Connection refused", u"服务器没有在这个地址和端口上接受连接，请检查服务器是否已经启动。"},
    Problem{"timeout expired|timed out", u"连接服务器超时，请检查网络和服务器。"},
    Problem{"server closed the connection|connection to server was lost|could not receive data|"
            "could not send data|SSL SYSCALL error|no connection to the server|terminating connection",
            u"与数据库服务器的连接被中断了。"},
};

} // namespace

QString serverProblem(const QString& serverText)
{
    for (const Problem& p : kProblems) {
        const QRegularExpression pattern(QString::fromLatin1(p.pattern), QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = pattern.match(serverText);
        if (!m.hasMatch())
            continue;
        const QString said = QString::fromUtf16(p.said);
        // For 'database "meets" does not exist', group 1 holds meets, which replaces %1; a pattern
        // without a group leaves the message as it is.
        return pattern.captureCount() > 0 ? said.arg(m.captured(1)) : said;
    }
    return {};
}

} // namespace velmora
