#pragma once

#include <QString>

#include <stdexcept>

namespace velmora {

// The one failure type of core: what the operator reads (Chinese), the
// message-box caption, and the technical detail (server text, SQL).
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, const QString& caption = QStringLiteral("提示"),
                   const QString& detail = {})
        : std::runtime_error(message.toStdString()), message_(message), caption_(caption),
          detail_(detail)
    {
    }

    const QString& message() const { return message_; }
    const QString& caption() const { return caption_; }
    const QString& detail() const { return detail_; }

    // Message followed by the detail, for places that show both.
    QString fullText() const
    {
        return detail_.isEmpty() ? message_ : message_ + QStringLiteral("\n") + detail_;
    }

private:
    QString message_;
    QString caption_;
    QString detail_;
};

} // namespace velmora
