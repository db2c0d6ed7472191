/*
 * Redirects the process's standard error into an anonymous temporary file for the object's
 * lifetime and restores the saved descriptor on destruction. text() reads back everything written
 * so far, and reportsFailure() searches that text for the words error or failed.
 */
#include "core/exchange/LibraryChatter.h"

#include <QByteArray>
#include <QRegularExpression>

#include <unistd.h>

namespace velmora {

LibraryChatter::LibraryChatter()
{
    // Text already buffered goes to the real standard error, not into the sink.
    std::fflush(stderr);
    sink_ = std::tmpfile();
    if (!sink_)
        return; // nothing to catch it in: the library's text shows as before
    saved_ = ::dup(STDERR_FILENO);
    // If either step fails, the object is left with no sink, so the destructor and text() do
    // nothing.
    if (saved_ < 0 || ::dup2(::fileno(sink_), STDERR_FILENO) < 0) {
        if (saved_ >= 0)
            ::close(saved_);
        saved_ = -1;
        std::fclose(sink_);
        sink_ = nullptr;
    }
}

LibraryChatter::~LibraryChatter()
{
    if (!sink_)
        return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    std::fclose(sink_);
}

QString LibraryChatter::text() const
{
    if (!sink_)
        return {};
    std::fflush(stderr);
    QByteArray said;
    const long end = std::ftell(sink_);
    std::rewind(sink_);
    said.resize(end > 0 ? end : 0);
    if (!said.isEmpty())
        said.resize(qsizetype(std::fread(said.data(), 1, size_t(said.size()), sink_)));
    // Back to the end, so later writes append after what has just been read.
    std::fseek(sink_, 0, SEEK_END);
    return QString::fromLocal8Bit(said).trimmed();
}

bool LibraryChatter::reportsFailure() const
{
    static const QRegularExpression failure(QStringLiteral("\\berror\\b|\\bfailed\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return failure.match(text()).hasMatch();
}

} // namespace velmora
