#pragma once

// JSON text whose object keys keep the order they were added in. QJsonObject
// sorts its keys; stored and exchanged documents with a fixed key order are
// written through this instead.

#include <QByteArray>
#include <QJsonValue>
#include <QStringList>
#include <vector>

namespace ledgra::json {

class OrderedJson {
public:
    // A scalar: null, boolean, number or text. Arrays and objects given as
    // QJsonValue are written as Qt writes them (object keys sorted).
    OrderedJson(const QJsonValue& scalar = QJsonValue());  // NOLINT: implicit on purpose
    OrderedJson(const QString& text) : OrderedJson(QJsonValue(text)) {}
    OrderedJson(const char* text) : OrderedJson(QJsonValue(QString::fromUtf8(text))) {}
    OrderedJson(bool value) : OrderedJson(QJsonValue(value)) {}
    OrderedJson(int value) : OrderedJson(QJsonValue(value)) {}
    OrderedJson(qint64 value) : OrderedJson(QJsonValue(value)) {}
    OrderedJson(double value) : OrderedJson(QJsonValue(value)) {}

    static OrderedJson object();
    static OrderedJson array();

    // Adds a member to an object, after those already there (a repeated key
    // replaces the earlier value in its place).
    OrderedJson& set(const QString& key, OrderedJson value);
    // Adds an element to an array.
    OrderedJson& append(OrderedJson value);

    // Compact UTF-8 text, as QJsonDocument::Compact writes it.
    QByteArray toCompactJson() const;

private:
    enum class Kind { scalar, object, array };
    void write(QByteArray& out) const;

    Kind m_kind = Kind::scalar;
    QJsonValue m_scalar;
    QStringList m_keys;                 // objects: member names, in order
    std::vector<OrderedJson> m_values;  // objects: member values; arrays: elements
};

}  // namespace ledgra::json
