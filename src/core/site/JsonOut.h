#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velmora {

// Compact JSON written straight into bytes, keys in the order written: the
// site's documents are large (a whole meet) and read again after every
// commit, so they skip building a tree first. Every text is escaped;
// "<", ">" and "&" go out as \u escapes too, so a document is never read as
// markup even by a careless reader.
class JsonOut {
public:
    JsonOut() { bytes_.reserve(4096); }

    JsonOut& open() { return separate().put('{', true); }
    JsonOut& close() { return put('}', false); }
    JsonOut& openArray() { return separate().put('[', true); }
    JsonOut& closeArray() { return put(']', false); }
    // An object's key; the value follows.
    JsonOut& key(const char* name)
    {
        separate();
        bytes_ += '"';
        bytes_ += name;
        bytes_ += "\":";
        first_ = true; // the value needs no comma
        return *this;
    }

    JsonOut& value(const QString& text);
    JsonOut& value(const char* text) { return value(QString::fromUtf8(text)); }
    JsonOut& value(int number) { return separate().append(QByteArray::number(number)); }
    JsonOut& value(double number);
    JsonOut& value(bool flag) { return separate().append(flag ? "true" : "false"); }
    JsonOut& null() { return separate().append("null"); }
    JsonOut& texts(const QStringList& list);
    // A value already written as JSON.
    JsonOut& raw(const QByteArray& json) { return separate().append(json); }

    template <typename T>
    JsonOut& field(const char* name, const T& v)
    {
        key(name);
        return value(v);
    }

    const QByteArray& bytes() const { return bytes_; }
    QByteArray take() { return std::move(bytes_); }

private:
    JsonOut& separate()
    {
        if (!first_)
            bytes_ += ',';
        first_ = false;
        return *this;
    }
    JsonOut& put(char c, bool opening)
    {
        bytes_ += c;
        first_ = opening;
        return *this;
    }
    JsonOut& append(const QByteArray& b)
    {
        bytes_ += b;
        return *this;
    }
    JsonOut& append(const char* b)
    {
        bytes_ += b;
        return *this;
    }

    QByteArray bytes_;
    bool first_ = true;
};

} // namespace velmora
